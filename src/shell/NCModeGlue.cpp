/*
 * Connects the NC program mode's syntax check, tool assignment, preferences and single motions to
 * the main window, its view and its document. State that must outlive one command sits in two
 * lazily made QObjects found again by object name: FrameState under the frame and MotionHost under
 * the view. A syntax run builds a SyntaxHost on the stack and hands it to CNCSyntaxCheck, which
 * calls back for text, folders, machine data and display. When it asks for the interpreted program
 * to be read, the host fills a CNCSimTarget with the document's lists and gives the reader a
 * ReaderHost for questions and progress. The tools command can send the syntax command afterwards,
 * so the two paths meet there.
 */
#include "shell/NCModeGlue.h"

#include <QPointer>
#include <QTabWidget>
#include <QTextCursor>

#include <cctype>
#include <filesystem>

#include "machining/framework/operations/COperationList.h"
#include "machining/motions/RadiusCompensation.h"
#include "ncgen/motiontext/NCTextEditor.h"
#include "ncgen/ui/CNCMotionCommands.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "ncmode/CSyntaxStatus.h"
#include "ncmode/ui/CCompileStatusPage.h"
#include "ncmode/ui/CNCConfigureSheet.h"
#include "ncmode/ui/CNCFindDlg.h"
#include "ncmode/ui/CNCPreferencesDlg.h"
#include "ncmode/ui/CSyntaxCheckDlg.h"
#include "ncmode/ui/CValidateMotionsDlg.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "platform/ui/CommandIds.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVODockPane.h"
#include "shell/CTAVOView.h"
#include "shell/SimulationHosting.h"
#include "shell/ViewCommandContext.h"
#include "machining/motions/ui/SingleMotionCommandsUi.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/model/CToolData.h"

namespace detail_NCModeGlue {

// Menu item that the reader switches on or off through ReaderHost::EnableToolsCommand.
constexpr int kToolsCommand = 20413;
// Sent to the frame by OnTools, so a run after a tool change takes the same route as the user's
// own command.
constexpr int kSyntaxCommand = 32793;

// What the NC program mode keeps for one main window; a child of the
// window, so it goes with it.
class FrameState : public QObject {
public:
    // StateOf finds the object by this name and casts without a check, so no other direct child of
    // the frame may carry it.
    static constexpr const char* kName = "ncmodeFrameState";
    explicit FrameState(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(kName)); }
    // Null until StateOf has made the page, which it does right after constructing the state; code
    // that goes through StateOf can rely on it.
    CCompileStatusPage* page = nullptr;
    CSyntaxStatus status;
    // The reader gets the address of this vector. It lives here because SyntaxHost ends with each
    // command, while these ids have to last until the next run.
    std::vector<int> patternIds;
    // Y of the tool change position, kept per window and starting at 0; InitialPosition and
    // OnPreferences take just X and Z from the document's work set-up.
    double toolChangeY = 0.0;
    // The Find/Replace dialog is a child window of the frame.
    CNCFindReplaceDlg* replace = nullptr;
    // The replace dialog is given the raw pointer, so exchanging this object requires another
    // SetEditor call.
    std::unique_ptr<NCSearchText> search;
};

// The view is not used: the frame comes from the registered frame services. The result is null
// when these are missing or are not a CMainFrame, so callers test it before use.
CMainFrame* FrameOf(CTAVOView&) { return dynamic_cast<CMainFrame*>(GetFrameServices()); }

// The NC program text as the find dialogs see it.
class EditSearch : public NCSearchText {
public:
    // Keeps a reference, so the edit control has to outlive this object.
    explicit EditSearch(CNCProgramEditCtrl& edit) : m_edit(edit) {}
    void SetSearch(const std::string& text, int matchCase, int wholeWord) override
    {
        m_edit.m_strFindText = text;
        m_edit.m_bMatchCase = matchCase;
        m_edit.m_bWholeWord = wholeWord;
    }
    // A result of 1 from the control means a match; any other value counts as not found.
    bool FindNext() override { return m_edit.FindNext() == 1; }
    void ReplaceSelection(const std::string& text) override
    {
        // insertText replaces the selected text, or inserts at the cursor when nothing is
        // selected. The cursor is a copy, but it edits the control's own document.
        m_edit.textCursor().insertText(QString::fromStdString(text));
    }

private:
    CNCProgramEditCtrl& m_edit;
};

// Runs once, when StateOf creates the state. The NC program edit must exist by then: without it
// the prompts are not set, search and replace stay null, and later StateOf calls do not come back
// here.
void AttachFindDialogs(CMainFrame& frame, FrameState& state)
{
    CNCProgramEditCtrl* edit = frame.GetNCProgramEdit();
    if (edit == nullptr)
        return;
    // The arguments work both ways: they preset the dialog and are written back after OK. Cancel
    // returns false and leaves the caller's text and options as they were.
    edit->SetFindPrompt([edit](std::string& text, int& matchCase, int& wholeWord) {
        CNCFindDlg dialog(edit);
        dialog.m_strFind = text;
        dialog.m_bMatchCase = matchCase;
        dialog.m_bWholeWord = wholeWord;
        if (dialog.DoModal() != platform::IDOK)
            return false;
        text = dialog.m_strFind;
        matchCase = dialog.m_bMatchCase;
        wholeWord = dialog.m_bWholeWord;
        return true;
    });
    edit->SetLinePrompt([edit](int& line) {
        CNCFindDlg dialog(edit);
        // The same dialog class serves as the line prompt; this flag selects that use, and m_nLine
        // carries the number in and out.
        dialog.m_bGoToLine = 1;
        dialog.m_nLine = line;
        if (dialog.DoModal() != platform::IDOK)
            return false;
        line = dialog.m_nLine;
        return true;
    });
    state.search = std::make_unique<EditSearch>(*edit);
    // One modeless dialog is kept for the life of the window, unlike the two prompts above, which
    // build a modal dialog for each call.
    state.replace = new CNCFindReplaceDlg(&frame);
    state.replace->SetEditor(state.search.get());
    CNCFindReplaceDlg* replace = state.replace;
    edit->SetReplacePrompt([replace] {
        // InitDialog runs before the first showing only; later calls bring the existing dialog
        // forward with its contents kept.
        if (!replace->IsInitialised())
            replace->InitDialog();
        replace->show();
        replace->raise();
    });
}

// Gets the window's state, making it on first use together with the status page and the find
// dialogs. FrameState has no Q_OBJECT, so the lookup goes by object name among direct children and
// the cast relies on that name being unique.
FrameState& StateOf(CMainFrame& frame)
{
    auto* state = static_cast<FrameState*>(
        frame.findChild<QObject*>(QString::fromLatin1(FrameState::kName), Qt::FindDirectChildrenOnly));
    if (state == nullptr) {
        state = new FrameState(&frame);
        state->page = new CCompileStatusPage(frame.GetErrorSheet());
        if (QTabWidget* sheet = frame.GetErrorSheet())
            sheet->insertTab(0, state->page, QStringLiteral("Syntax status"));
        CMainFrame* owner = &frame;
        // The page reports a program line and the frame highlights it in the NC program text.
        state->page->SetHighlightHandler([owner](int line) { owner->HighlightNCProgramLine(line); });
        AttachFindDialogs(frame, *state);
    }
    return *state;
}

// The document's machine data file; the common Fanuc lathe dialect shipped
// in the program folder while none is chosen. A machine whose file is a
// post-processor (.gpt) has the machine data file of the same name for the
// interpreter, else the common dialect: the interpreter reads no post file.
std::string MachineDataOf(const CTAVODoc& doc)
{
    namespace fs = std::filesystem;
    const std::string kCommon = "FanucLathe.tfg";
    const std::string& file = doc.m_strPostprocessor;
    if (file.empty())
        return kCommon;
    // The extension is lowered for the comparison, so "LATHE.TFG" is accepted too; the name
    // returned keeps its own spelling. The cast to unsigned char is needed because tolower is
    // undefined for negative values.
    std::string extension = fs::path(file).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A machine data file is returned as it stands, with no test that it exists.
    if (extension == ".tfg" || extension == ".mfg")
        return file;
    // For example "Lathe1.gpt" gives "Lathe1.tfg" when that file is in the program folder,
    // otherwise "FanucLathe.tfg". If the document holds an absolute path, joining it to the folder
    // yields that absolute path, so the file is looked for beside the post-processor.
    const std::string sameName = fs::path(file).replace_extension(".tfg").string();
    std::string folder;
    platform::GetAppDirectory(folder);
    // With the error_code overload a failing file query does not throw; it counts as no file and
    // leads to the common dialect.
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder) / sameName, ec) ? sameName : kCommon;
}

// The document's initial tool position (X as a diameter) by its turret.
void InitialPosition(CTAVODoc& doc, double& x, double& z)
{
    // Turret 1 is the rear one and every other value means the front. OnPreferences writes the
    // position back by the same test, so the two must be changed together.
    const bool rear = doc.m_WorkSetUp.m_nDefaultTurret == 1;
    x = rear ? doc.m_WorkSetUp.m_dRearToolChangeX : doc.m_WorkSetUp.m_dFrontToolChangeX;
    z = rear ? doc.m_WorkSetUp.m_dRearToolChangeZ : doc.m_WorkSetUp.m_dFrontToolChangeZ;
}

// The default behind RunConfigure. It returns false without a document or when the sheet is not
// closed with OK, and callers then treat the tools as not assigned.
bool RunConfigureSheet(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    CMainFrame* frame = FrameOf(view);
    if (doc == nullptr)
        return false;
    CNCConfigureSheet sheet(doc->m_ConfigureToolList, doc->m_OperationList, frame);
    sheet.SetToolNumbers(doc->m_ProgramToolNumbers);
    // ChooseTool is looked up when the user picks a tool, not when the sheet is built, so a
    // replaced choice takes effect here.
    sheet.m_toolPage.m_selectTool = [&view] { return ncmodeglue::ChooseTool()(view); };
    sheet.m_toolPage.m_typeName = [](const CToolData& tool) {
        std::string name;
        CToolTypeTable(nullptr).GetToolTypeName(tool.nToolTypeId, name);
        return name;
    };
    return sheet.DoModal() == platform::IDOK;
}

// Answers the reader during one ReadInterpretedProgram call; the progress dialog it may create
// goes with it.
class ReaderHost : public CNCSimHost {
public:
    ReaderHost(CTAVOView& view, CMainFrame& frame) : m_view(view), m_frame(frame) {}
    void EnableToolsCommand(bool enable) override { m_frame.EnableMenuItem(kToolsCommand, enable); }
    // Goes through the replaceable runner, so the reader and OnTools open the same sheet.
    bool AssignTools() override { return ncmodeglue::RunConfigure()(m_view); }
    void MarkModified() override
    {
        if (CTAVODoc* doc = m_view.GetDocument())
            doc->SetModifiedFlag(1);
    }
    bool ValidationProgress(int validated, int total) override
    {
        // Created at the first report, so a reading that validates nothing shows no dialog. It
        // hides once validated reaches total, for example at 50 of 50, and its answer tells the
        // reader whether to go on.
        if (!m_dialog)
            m_dialog = std::make_unique<CValidateMotionsDlg>(&m_frame);
        const bool goOn = m_dialog->Update(validated, total);
        if (validated >= total)
            m_dialog->hide();
        return goOn;
    }
    // The Define blank dialog opens with the blank around the toolpath,
    // once the Syntax command has ended.
    void ProposeBlank(const NCBlankProposal& blank) override
    {
        CTAVODoc* doc = m_view.GetDocument();
        // The proposal is dropped when the view's blank kind is 1 or the drawing already has a
        // blank contour, so an existing blank is not overwritten.
        if (doc == nullptr || m_view.m_nBlankKind == 1 || doc->m_EntityList.GetBlankContour() != nullptr)
            return;
        // The values go into the work set-up before the command is posted, so they are already in
        // place when Define blank runs.
        doc->m_WorkSetUp.m_dBlankDiameter = blank.diameter;
        doc->m_WorkSetUp.m_dBlankLength = blank.length;
        doc->m_WorkSetUp.m_dBlankFaceZ = blank.startZ;
        m_frame.PostCommand(cmd::kDefineBlank);
    }

private:
    CTAVOView& m_view;
    CMainFrame& m_frame;
    std::unique_ptr<CValidateMotionsDlg> m_dialog;
};

// The syntax check's access to the window, made by OnSyntax for a single run. It holds references
// to the view, frame and state, and owns the progress dialog.
class SyntaxHost : public CNCSyntaxHost {
public:
    SyntaxHost(CTAVOView& view, CMainFrame& frame, FrameState& state)
        : m_view(view), m_frame(frame), m_state(state), m_progress(&frame)
    {
    }
    std::string ProgramFolder() override
    {
        std::string folder;
        platform::GetAppDirectory(folder);
        return folder;
    }
    std::string WorkingFolder() override { return platform::GetTempDirectory(); }
    std::string ProgramText() override { return m_frame.GetNCProgramText(); }
    std::string MachineDataName() override
    {
        CTAVODoc* doc = m_view.GetDocument();
        return doc != nullptr ? MachineDataOf(*doc) : std::string();
    }
    int BlockSkip() override { return m_frame.m_bEnableSkip; }
    int ImplementCRC() override { return m_frame.m_bImplementCRC; }
    const TAVOFanucProgress* Progress() override { return m_progress.Progress(); }
    void ClearToolpathDisplay() override
    {
        // The progress dialog is hidden before the toolpath is cleared and the view marked for
        // repainting.
        m_progress.hide();
        m_view.ClearToolpathDisplay();
        m_view.Invalidate();
    }
    void ShowErrorPane() override
    {
        if (m_frame.GetRightPane() != nullptr) {
            m_frame.GetRightPane()->show();
            m_frame.m_bErrorPaneShown = 1;
        }
        if (QTabWidget* sheet = m_frame.GetErrorSheet())
            sheet->setCurrentWidget(m_state.page);
    }
    void LoadErrorList() override
    {
        // If the error file cannot be loaded, the user is told, the failure is logged and the page
        // is not refreshed.
        if (!m_state.status.LoadErrorFile(WorkingFolder())) {
            platform::DoMessageBox("Unable to open file : Error.sim", platform::MB_OK | platform::MB_ICONEXCLAMATION);
            platform::WriteErrorLog("NCCompileStatusPage", __LINE__, "Unable to open file");
            return;
        }
        m_state.page->ShowStatus(m_state.status);
    }
    void ClearMachiningSequence() override
    {
        CTAVODoc* doc = m_view.GetDocument();
        if (doc == nullptr)
            return;
        COperationList& list = doc->m_OperationList;
        // The last operation is fetched anew each time because deleting changes the list. The loop
        // ends because each deletion is expected to remove that operation.
        while (list.GetLastOperation() != nullptr)
            list.DeleteOperation(list.GetLastOperation()->GetId());
    }
    void ReadInterpretedProgram() override
    {
        CTAVODoc* doc = m_view.GetDocument();
        if (doc == nullptr)
            return;
        // The target mostly holds addresses inside the document and the frame state, so the
        // document must stay open until ReadSimulationFile returns.
        CNCSimTarget target;
        target.operations = &doc->m_OperationList;
        target.drawing = &doc->m_EntityList;
        target.workSetUp = &doc->m_WorkSetUp;
        target.post = &doc->m_PostProcessor;
        target.tools = &doc->m_ConfigureToolList;
        target.diameterOffsets = &doc->m_DiameterOffsetList;
        target.lengthOffsets = &doc->m_LengthOffsetList;
        target.workOffsets = &doc->m_WorkOffsetList;
        target.toolNumbers = &doc->m_ProgramToolNumbers;
        target.readerPatternIds = &m_state.patternIds;
        InitialPosition(*doc, target.initialX, target.initialZ);
        target.fillDefaultAssignments = [doc] { doc->ResetAssignments(); };
        ReaderHost host(m_view, m_frame);
        CNCSimFile reader;
        // The reader shares the status object that LoadErrorList fills, and the page is shown
        // again afterwards to include what the reading changed.
        reader.ReadSimulationFile(WorkingFolder(), target, host, m_state.status);
        m_state.page->ShowStatus(m_state.status);
    }
    void ConvertToCompensatedMotions() override
    {
        if (CTAVODoc* doc = m_view.GetDocument())
            CRadiusCompensation(&doc->m_WorkSetUp).Apply(doc->m_OperationList);
    }
    // The program just read can be simulated at once: the view enters the
    // simulation display with its extents.
    void PrepareSimulationView() override
    {
        // The program's text stays in front of the simulation page that
        // entering adds beside it (and brings forward through the queue).
        CTAVODockBarSheet* sheet = m_frame.GetDockBarSheet();
        // A QPointer turns null if the page is deleted, which the queued call below depends on.
        QPointer<QWidget> shown = sheet != nullptr ? sheet->GetActivePage() : nullptr;
        simulationhost::PrepareSimulationView(m_view);
        if (sheet != nullptr && shown != nullptr) {
            sheet->SetActivePage(shown);
            // The page is restored twice: at once, and again from the event queue, to override the
            // activation that entering the simulation has queued. With sheet as the context
            // object, the call is dropped if the sheet is destroyed first.
            QMetaObject::invokeMethod(
                sheet, [sheet, shown] {
                    if (shown)
                        sheet->SetActivePage(shown);
                },
                Qt::QueuedConnection);
        }
        if (m_view.m_nBlankKind == 1)
            m_frame.SendCommand(cmd::kZoomAll);
        else
            m_view.Invalidate();
    }

private:
    CTAVOView& m_view;
    CMainFrame& m_frame;
    FrameState& m_state;
    CSyntaxCheckDlg m_progress;
};

// The NC program's single motions, for one view; a child of the view.
class MotionHost : public QObject, public CNCMotionHost, public NCTextEditor {
public:
    static constexpr const char* kName = "ncmodeMotionHost";
    // m_commands receives a reference to this host, and is declared after m_view so that the view
    // reference is already set by then.
    explicit MotionHost(CTAVOView& view) : QObject(&view), m_view(view), m_commands(*this)
    {
        setObjectName(QString::fromLatin1(kName));
    }
    // Uses the document without a test, as do the arc format and drawing accessors; RunMotion and
    // MotionPickStep check for a document before they reach the commands.
    ncgen::CPostProcessor& Post() override { return m_view.GetDocument()->m_PostProcessor; }
    NCTextEditor& Editor() override { return *this; }
    void ReplaceSelection(const std::string& text) override
    {
        if (CMainFrame* frame = FrameOf(m_view))
            if (CNCProgramEditCtrl* edit = frame->GetNCProgramEdit())
                edit->textCursor().insertText(QString::fromStdString(text));
    }
    int ArcOutputForm() const override { return m_view.GetDocument()->m_nArcFormat; }
    CEntityList* Drawing() override { return &m_view.GetDocument()->m_EntityList; }
    double PickAperture() const override { return m_view.m_dAperture; }
    void Done() override { m_view.OnDone(); }
    void SetInputMode(int mode) override
    {
        const int command = m_commands.m_nCurrentCommand;
        // Modes 1 and 2 restart the running motion command in the view, so that input reaches it
        // under that command's id. With another mode, or no current command, just the input mode
        // changes.
        if ((mode == 1 || mode == 2) && command > 0)
            m_view.StartCommand(command, mode, 0);
        m_view.SetInputMode(mode);
    }
    void SetPrompt(unsigned stringId) override
    {
        if (CMainFrame* frame = FrameOf(m_view))
            frame->SetPrompt(stringId);
    }
    void PostCommand(int commandId) override
    {
        if (CMainFrame* frame = FrameOf(m_view))
            frame->PostCommand(static_cast<unsigned>(commandId));
    }
    QWidget* DialogParent() override { return FrameOf(m_view); }
    CNCMotionCommands& Commands() { return m_commands; }

private:
    CTAVOView& m_view;
    CNCMotionCommands m_commands;
};

// One host per view, so the command state set up by RunMotion is still there when MotionPickStep
// delivers the picked points.
MotionHost& MotionsOf(CTAVOView& view)
{
    auto* host = static_cast<MotionHost*>(
        view.findChild<QObject*>(QString::fromLatin1(MotionHost::kName), Qt::FindDirectChildrenOnly));
    if (host == nullptr)
        host = new MotionHost(view);
    return *host;
}

}  // namespace detail_NCModeGlue

namespace ncmodeglue {

// Like Status below, this creates the frame's state if needed, so a mere query can add the page to
// the error pane.
CCompileStatusPage* StatusPage(CMainFrame& frame) { return detail_NCModeGlue::StateOf(frame).page; }

CSyntaxStatus& Status(CMainFrame& frame) { return detail_NCModeGlue::StateOf(frame).status; }

// Returns a reference to a function-local static, so assigning to the result replaces the choice
// for all views until it is assigned again.
ToolChoice& ChooseTool()
{
    static ToolChoice choice = [](CTAVOView& view) { return motionui::ToolSheet()(view.Context(), nullptr); };
    return choice;
}

ConfigureRunner& RunConfigure()
{
    static ConfigureRunner runner = &detail_NCModeGlue::RunConfigureSheet;
    return runner;
}

void OnSyntax(CTAVOView& view)
{
    CMainFrame* frame = detail_NCModeGlue::FrameOf(view);
    if (frame == nullptr || view.GetDocument() == nullptr)
        return;
    detail_NCModeGlue::FrameState& state = detail_NCModeGlue::StateOf(*frame);
    // The host lives on the stack, so the check must not keep it after OnSyntax returns.
    detail_NCModeGlue::SyntaxHost host(view, *frame, state);
    CNCSyntaxCheck::OnSyntax(host);
}

void OnTools(CTAVOView& view)
{
    CMainFrame* frame = detail_NCModeGlue::FrameOf(view);
    CTAVODoc* doc = view.GetDocument();
    if (frame == nullptr || doc == nullptr)
        return;
    // Called for its effect: the status page and find dialogs are set up even if the sheet is then
    // cancelled.
    detail_NCModeGlue::StateOf(*frame);
    if (!RunConfigure()(view))
        return;
    platform::WriteErrorLog("MainFrmNC", __LINE__, "Saving tools to file");
    doc->SetModifiedFlag(1);
    // The syntax check follows when the document has a path and the preference is 1; an unsaved
    // document is just marked modified.
    if (!doc->GetPathName().empty() && frame->m_bAfterSelectingTools == 1)
        frame->SendCommand(detail_NCModeGlue::kSyntaxCommand);
}

void OnPreferences(CTAVOView& view)
{
    CMainFrame* frame = detail_NCModeGlue::FrameOf(view);
    CTAVODoc* doc = view.GetDocument();
    if (frame == nullptr || doc == nullptr)
        return;
    detail_NCModeGlue::FrameState& state = detail_NCModeGlue::StateOf(*frame);
    CNCPreferencesDlg dialog(frame);
    dialog.m_bAfterOpening = frame->m_bAfterOpeningFile;
    dialog.m_bAfterTools = frame->m_bAfterSelectingTools;
    dialog.m_bCRC = frame->m_bImplementCRC;
    dialog.m_bBlockSkip = frame->m_bEnableSkip;
    detail_NCModeGlue::InitialPosition(*doc, dialog.m_dX, dialog.m_dZ);
    dialog.m_dY = state.toolChangeY;
    // The name is copied into the handler below, which can then load the machine's tool change
    // position into the dialog without going back to the document.
    const std::string machine = detail_NCModeGlue::MachineDataOf(*doc);
    dialog.m_loadFromMachine = [machine](double& x, double& y, double& z) {
        std::string folder;
        platform::GetAppDirectory(folder);
        CNCSyntaxCheck::ReadToolChangePosition(folder, machine, x, y, z);
    };
    // The dialog works on copies, so leaving here on Cancel changes neither the frame's options
    // nor the work set-up, even after loading from the machine.
    if (dialog.DoModal() != platform::IDOK)
        return;
    frame->m_bAfterOpeningFile = dialog.m_bAfterOpening;
    frame->m_bAfterSelectingTools = dialog.m_bAfterTools;
    frame->m_bImplementCRC = dialog.m_bCRC;
    frame->m_bEnableSkip = dialog.m_bBlockSkip;
    CWorkSetUp& setUp = doc->m_WorkSetUp;
    // X and Z go to the default turret's fields, the other turret keeping its own; Y goes to the
    // window state.
    const bool rear = setUp.m_nDefaultTurret == 1;
    (rear ? setUp.m_dRearToolChangeX : setUp.m_dFrontToolChangeX) = dialog.m_dX;
    (rear ? setUp.m_dRearToolChangeZ : setUp.m_dFrontToolChangeZ) = dialog.m_dZ;
    state.toolChangeY = dialog.m_dY;
}

void RunMotion(CTAVOView& view, int commandId)
{
    // This test covers MotionHost, whose accessors need a document.
    if (view.GetDocument() == nullptr)
        return;
    detail_NCModeGlue::MotionsOf(view).Commands().Run(commandId);
}

void MotionPickStep(CTAVOView& view, rxyzcoord_record point, int commandId, int kind)
{
    if (view.GetDocument() == nullptr)
        return;
    detail_NCModeGlue::MotionsOf(view).Commands().NCMotionPickStep(point, commandId, kind);
}

}  // namespace ncmodeglue
