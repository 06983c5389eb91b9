/*
 * Connects the NC program mode's commands to the main window, the job and the syntax checker.
 * RegisterNCModeCommands enters handlers, enabling rules and hooks in the registry; each handler
 * fetches the services it needs from the command context and does nothing when a required one is
 * absent. What must last between commands is kept in a FrameState found through StateOf, one for
 * each window. A syntax check runs through SyntaxHost, which passes the reading of the result on
 * to ReaderHost, while the single motions run through a MotionHost. Tool assignment goes through
 * the replaceable runner RunConfigure, whether the user or the reader asks for it.
 */
#include "ncmode/ui/NCModeCommandsUi.h"

#include <QObject>
#include <QTabWidget>

#include <cctype>
#include <filesystem>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/OperationCommandView.h"
#include "machining/motions/ui/MotionCommandView.h"
#include "machining/motions/ui/SingleMotionCommandsUi.h"
#include "ncgen/motiontext/NCTextEditor.h"
#include "ncgen/ui/CNCMotionCommands.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "ncmode/CSyntaxStatus.h"
#include "ncmode/InterpretedCompensation.h"
#include "ncmode/ui/CCompileStatusPage.h"
#include "ncmode/ui/NCProgramFileCommands.h"
#include "ncmode/ui/CNCConfigureSheet.h"
#include "ncmode/ui/CNCFindDlg.h"
#include "ncmode/ui/CNCPreferencesDlg.h"
#include "ncmode/ui/CSyntaxCheckDlg.h"
#include "ncmode/ui/CValidateMotionsDlg.h"
#include "ncmode/ui/NCModeFrame.h"
#include "ncmode/ui/NCModeJob.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandContextObjects.h"
#include "ncmode/ui/NCModeCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/Dialog.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/model/CToolData.h"

namespace detail_ncmodecommandsui {

constexpr unsigned kToolsCommand = cmd::kTools;
constexpr unsigned kSyntaxCommand = cmd::kSyntax;

// What the NC program mode keeps for one main window; a child of the
// window, so it goes with it.
class FrameState : public QObject {
public:
    // StateOf finds the state again by this object name, so no other direct child of the window
    // may carry it.
    static constexpr const char* kName = "ncmodeFrameState";
    explicit FrameState(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(kName)); }
    CCompileStatusPage* page = nullptr;
    CSyntaxStatus status;
    // Handed to the reader by address at each reading, so the ids outlast the SyntaxHost of a
    // single check.
    std::vector<int> patternIds;
    // The set-up's position is used here for X and Z only, so the Y from Preferences is kept with
    // the window.
    double toolChangeY = 0.0;
    // The Find/Replace dialog is a child window of the frame.
    CNCFindReplaceDlg* replace = nullptr;
    // The Find/Replace dialog holds a bare pointer to this object; it must not be exchanged once
    // that dialog exists.
    std::unique_ptr<NCSearchText> search;
};

// Gives the editor its three prompts: find, go to line, and find and replace. The lambdas keep
// bare pointers to the editor, the state and the window, so they must not be called after the
// window is gone. A frame without an editor gets no prompts and no search object.
void AttachFindDialogs(CNCModeFrame& frame, FrameState& state)
{
    QWidget* edit = frame.Editor();
    if (edit == nullptr)
        return;
    state.search = frame.MakeEditorSearch();
    FrameState* kept = &state;
    QWidget* window = frame.Window();
    frame.SetEditorPrompts(
        [edit](std::string& text, int& matchCase, int& wholeWord) {
            // The dialog works on copies; the caller's text and options change only after OK, so
            // Cancel leaves the last search as it was.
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
        },
        [edit](int& line) {
            CNCFindDlg dialog(edit);
            dialog.m_bGoToLine = 1;
            dialog.m_nLine = line;
            if (dialog.DoModal() != platform::IDOK)
                return false;
            // The dialog ends with OK only for a line number of at least 1, but whether the text
            // has that many lines is not tested here.
            line = dialog.m_nLine;
            return true;
        },
        // Made when first asked for: the window starts without it.
        [kept, window] {
            // The dialog is made once and then only shown again. InitDialog is likewise run a
            // single time, as a modeless dialog does not pass through DoModal.
            if (kept->replace == nullptr) {
                kept->replace = new CNCFindReplaceDlg(window);
                kept->replace->SetEditor(kept->search.get());
            }
            CNCFindReplaceDlg* replace = kept->replace;
            if (!replace->IsInitialised())
                replace->InitDialog();
            replace->show();
            replace->raise();
        });
}

// Returns the window's state and makes it at the first call, together with the status page and the
// editor's prompts. Callers may use it at any time and in any order; later calls only look it up.
FrameState& StateOf(CNCModeFrame& frame)
{
    QWidget* window = frame.Window();
    // FrameState declares no Q_OBJECT, so findChild cannot search for its type. The search is by
    // name on QObject, and the cast relies on that name being used for nothing else.
    auto* state = static_cast<FrameState*>(
        window->findChild<QObject*>(QString::fromLatin1(FrameState::kName), Qt::FindDirectChildrenOnly));
    if (state == nullptr) {
        // The constructor sets both parent and name, which is what lets the next call find this
        // object and not build a second page.
        state = new FrameState(window);
        QTabWidget* sheet = frame.ErrorSheet();
        state->page = new CCompileStatusPage(sheet);
        if (sheet != nullptr)
            sheet->insertTab(0, state->page, QStringLiteral("Syntax status"));
        state->page->SetHighlightHandler(frame.LineHighlighter());
        AttachFindDialogs(frame, *state);
    }
    return *state;
}

// The job's machine data file; the common Fanuc lathe dialect shipped in
// the program folder while none is chosen. A machine whose file is a
// post-processor (.gpt) has the machine data file of the same name for the
// interpreter, else the common dialect: the interpreter reads no post file.
std::string MachineDataOf(const CNCModeJob& job)
{
    namespace fs = std::filesystem;
    // The result is a file name, not its content. With "Turn.gpt" chosen it is "Turn.tfg" if the
    // program folder has that file, else "FanucLathe.tfg"; "Turn.TFG" comes back unchanged, as
    // only the copy of the extension is put into lower case.
    const std::string kCommon = "FanucLathe.tfg";
    const std::string file = job.MachineFile();
    if (file.empty())
        return kCommon;
    std::string extension = fs::path(file).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".tfg" || extension == ".mfg")
        return file;
    const std::string sameName = fs::path(file).replace_extension(".tfg").string();
    std::string folder;
    platform::GetAppDirectory(folder);
    std::error_code ec;
    // With the error code given, a path that cannot be examined counts as missing and does not
    // throw, so the common dialect is used.
    return fs::is_regular_file(fs::path(folder) / sameName, ec) ? sameName : kCommon;
}

// The job's initial tool position (X as a diameter) by its turret.
void InitialPosition(const CWorkSetUp& setUp, double& x, double& z)
{
    // Turret 1 takes the rear values, every other number the front ones. OnPreferences makes the
    // same choice when it stores the position, and the two must stay alike, or the edited values
    // would go to the other turret.
    const bool rear = setUp.m_nDefaultTurret == 1;
    x = rear ? setUp.m_dRearToolChangeX : setUp.m_dFrontToolChangeX;
    z = rear ? setUp.m_dRearToolChangeZ : setUp.m_dFrontToolChangeZ;
}

// The default behind RunConfigure. True means the sheet was closed with OK; without a job or an
// operation list there is nothing to assign, which counts like Cancel. A missing frame only leaves
// the sheet without a parent.
bool RunConfigureSheet(CommandContext& context)
{
    CNCModeJob* job = context.Service<CNCModeJob>();
    COperationList* operations = context.Service<COperationList>();
    CNCModeFrame* frame = context.Service<CNCModeFrame>();
    if (job == nullptr || operations == nullptr)
        return false;
    CNCConfigureSheet sheet(job->ConfigureTools(), *operations, frame != nullptr ? frame->Window() : nullptr);
    sheet.SetToolNumbers(job->ProgramToolNumbers());
    // Capturing the context by reference is enough here, since the sheet is a local object and
    // DoModal returns before the context can go away.
    sheet.m_toolPage.m_selectTool = [&context] { return ncmodeui::ChooseTool()(context); };
    sheet.m_toolPage.m_typeName = [](const CToolData& tool) {
        std::string name;
        CToolTypeTable(nullptr).GetToolTypeName(tool.nToolTypeId, name);
        return name;
    };
    return sheet.DoModal() == platform::IDOK;
}

// Answers the simulation file reader while it runs. It is made for a single reading and keeps
// references only, so the reader must not hold on to it afterwards.
class ReaderHost : public CNCSimHost {
public:
    ReaderHost(CommandContext& context, CNCModeFrame& frame, CNCModeJob& job)
        : m_context(context), m_frame(frame), m_job(job)
    {
    }
    void EnableToolsCommand(bool enable) override { m_frame.EnableMenuItem(kToolsCommand, enable); }
    // Uses the same replaceable runner as the Tools command, so a runner set there also serves a
    // reading that needs tools.
    bool AssignTools() override { return ncmodeui::RunConfigure()(m_context); }
    void MarkModified() override { m_job.ToolListChanged(); }
    bool ValidationProgress(int validated, int total) override
    {
        // The window is made at the first report and shown without the delay that
        // InstallValidationWindow applies. At the end it is hidden, not destroyed, so a second
        // validation in the same reading uses it again.
        if (!m_dialog)
            m_dialog = std::make_unique<CValidateMotionsDlg>(m_frame.Window());
        const bool goOn = m_dialog->Update(validated, total);
        if (validated >= total)
            m_dialog->hide();
        return goOn;
    }
    // The Define blank dialog opens with the blank around the toolpath,
    // once the Syntax command has ended.
    void ProposeBlank(const NCBlankProposal& blank) override
    {
        CEntityList* drawing = m_context.Service<CEntityList>();
        CWorkSetUp* setUp = m_context.Service<CWorkSetUp>();
        // A blank the user already has is not overwritten: the proposal is dropped when the job's
        // blank kind is 1 or the drawing holds a blank contour.
        if (drawing == nullptr || setUp == nullptr || m_job.BlankKind() == 1 ||
            drawing->GetBlankContour() != nullptr)
            return;
        setUp->m_dBlankDiameter = blank.diameter;
        setUp->m_dBlankLength = blank.length;
        setUp->m_dBlankFaceZ = blank.startZ;
        // The values are in the set-up before the command is posted, as the dialog runs later and
        // this proposal no longer exists then.
        m_frame.PostCommand(cmd::kDefineBlank);
    }

private:
    CommandContext& m_context;
    CNCModeFrame& m_frame;
    CNCModeJob& m_job;
    std::unique_ptr<CValidateMotionsDlg> m_dialog;
};

// Supplies the syntax check with its inputs and carries out its results. One host serves one
// check: it owns the progress dialog, so the abort flag starts as false each time and the window
// goes when the command ends.
class SyntaxHost : public CNCSyntaxHost {
public:
    SyntaxHost(CommandContext& context, CNCModeFrame& frame, CNCModeJob& job, FrameState& state)
        : m_context(context), m_frame(frame), m_job(job), m_state(state), m_progress(frame.Window())
    {
    }
    std::string ProgramFolder() override
    {
        std::string folder;
        platform::GetAppDirectory(folder);
        return folder;
    }
    std::string WorkingFolder() override { return platform::GetTempDirectory(); }
    std::string ProgramText() override { return m_frame.ProgramText(); }
    std::string ProgramFile() override { return m_frame.WholeProgramFile(); }
    std::string MachineDataName() override { return MachineDataOf(m_job); }
    int BlockSkip() override { return m_frame.Setting(CNCModeFrame::kEnableSkip); }
    int ImplementCRC() override { return m_frame.Setting(CNCModeFrame::kImplementCRC); }
    const TAVOFanucProgress* Progress() override { return m_progress.Progress(); }
    bool ReadsIntoDocument() override { return m_job.IsNCProgram(); }
    void ClearToolpathDisplay() override
    {
        // The progress window is hidden before the view is cleared and marked for redrawing.
        m_progress.hide();
        m_job.ClearToolpathDisplay();
        m_context.Invalidate();
    }
    void ShowErrorPane() override
    {
        m_frame.ShowErrorPane();
        if (QTabWidget* sheet = m_frame.ErrorSheet())
            sheet->setCurrentWidget(m_state.page);
    }
    void LoadErrorList() override
    {
        // When the file cannot be loaded the method returns before ShowStatus, so the page is not
        // refreshed with a list that was not read.
        if (!m_state.status.LoadErrorFile(WorkingFolder())) {
            platform::DoMessageBox("Unable to open file : Error.sim", platform::MB_OK | platform::MB_ICONEXCLAMATION);
            platform::WriteErrorLog("NCCompileStatusPage", __LINE__, "Unable to open file");
            return;
        }
        m_state.page->ShowStatus(m_state.status);
    }
    void MarkCheckAborted() override
    {
        m_state.status.m_bAborted = true;
        m_state.page->ShowStatus(m_state.status);
    }
    void ClearMachiningSequence() override
    {
        COperationList* list = m_context.Service<COperationList>();
        if (list == nullptr)
            return;
        // Deletes from the end and asks for the last operation afresh in each round, so no pointer
        // to a deleted one is kept. The loop ends only because each call removes the operation it
        // names.
        while (list->GetLastOperation() != nullptr)
            list->DeleteOperation(list->GetLastOperation()->GetId());
    }
    void ReadInterpretedProgram() override
    {
        CWorkSetUp* setUp = m_context.Service<CWorkSetUp>();
        if (setUp == nullptr)
            return;
        // The job supplies the target, and the fields set below complete it: the pattern ids of
        // this window, the reading by motion spans and the start position of the active turret.
        // All must be set before the reader is called.
        CNCSimTarget target = m_job.ReaderTarget();
        target.readerPatternIds = &m_state.patternIds;
        // A program of any length is read in the same memory.
        target.motionSpans = true;
        InitialPosition(*setUp, target.initialX, target.initialZ);
        // The reader calls back into this host during ReadSimulationFile, for tools, progress and
        // the blank. Its messages gather in the window's status, which the page shows once the
        // reading has returned.
        ReaderHost host(m_context, m_frame, m_job);
        CNCSimFile reader;
        reader.ReadSimulationFile(WorkingFolder(), target, host, m_state.status);
        m_state.page->ShowStatus(m_state.status);
    }
    void ConvertToCompensatedMotions() override
    {
        CWorkSetUp* setUp = m_context.Service<CWorkSetUp>();
        COperationList* list = m_context.Service<COperationList>();
        CEntityList* drawing = m_context.Service<CEntityList>();
        if (setUp == nullptr || list == nullptr || drawing == nullptr)
            return;
        // The page is refreshed only for a result above 0; otherwise it keeps showing what the
        // reading left there.
        if (CompensateInterpretedMotions(*list, *setUp, *drawing, m_state.status) > 0)
            m_state.page->ShowStatus(m_state.status);
    }
    // The program just read can be simulated at once.
    void PrepareSimulationView() override { m_job.PrepareSimulationView(); }

private:
    CommandContext& m_context;
    CNCModeFrame& m_frame;
    CNCModeJob& m_job;
    FrameState& m_state;
    CSyntaxCheckDlg m_progress;
};

// The NC program's single motions, for one command context.
class MotionHost : public CNCMotionHost, public NCTextEditor {
public:
    // Plays two parts for the motion commands: the host they ask for services, and the text editor
    // they write blocks to. Services are looked up at each call and not stored.
    explicit MotionHost(CommandContext& context) : m_context(context), m_commands(*this) {}
    // The job is used without a null test, as are the two views below, because MotionsOf hands out
    // this host only while all three are present.
    ncgen::CPostProcessor& Post() override { return m_context.Service<CNCModeJob>()->Post(); }
    NCTextEditor& Editor() override { return *this; }
    void ReplaceSelection(const std::string& text) override
    {
        // Without a frame there is no editor to write to, and the text is dropped.
        if (CNCModeFrame* frame = m_context.Service<CNCModeFrame>())
            frame->InsertInEditor(text);
    }
    int ArcOutputForm() const override { return m_context.Service<CNCModeJob>()->ArcOutputForm(); }
    int ProgramMode() const override
    {
        const CWorkSetUp* setUp = m_context.Service<CWorkSetUp>();
        // Without a set-up the program mode counts as 1.
        return setUp != nullptr ? setUp->m_nProgramMode : 1;
    }
    CEntityList* Drawing() override { return m_context.Service<CEntityList>(); }
    double PickAperture() const override { return m_context.Service<CMotionCommandView>()->Aperture(); }
    void Done() override { m_context.Done(); }
    void SetInputMode(int mode) override
    {
        // Modes 1 and 2 start the current command again in that mode before the view is told; any
        // other mode, or no current command, only reaches the view. With command 20055, mode 2
        // leads to StartCommand(20055, 2, ...) and then SetInputMode(2), while mode 0 leads to
        // SetInputMode(0) alone.
        const int command = m_commands.m_nCurrentCommand;
        if ((mode == 1 || mode == 2) && command > 0)
            m_context.StartCommand(command, mode, 0, true, 0);
        m_context.Service<COperationCommandView>()->SetInputMode(mode);
    }
    void SetPrompt(unsigned stringId) override
    {
        if (m_context.Service<CNCModeFrame>() != nullptr)
            m_context.SetPrompt(stringId);
    }
    void PostCommand(int commandId) override
    {
        if (CNCModeFrame* frame = m_context.Service<CNCModeFrame>())
            frame->PostCommand(static_cast<unsigned>(commandId));
    }
    QWidget* DialogParent() override
    {
        CNCModeFrame* frame = m_context.Service<CNCModeFrame>();
        return frame != nullptr ? frame->Window() : nullptr;
    }
    CNCMotionCommands& Commands() { return m_commands; }

private:
    // Must stay declared before m_commands: members are built in this order, and m_commands is
    // given the host while the host is still under construction.
    CommandContext& m_context;
    CNCMotionCommands m_commands;
};

// The context's NC single motions; null without a job or a view for them.
MotionHost* MotionsOf(CommandContext& context)
{
    // The test is made at every call, not just when the host is made, since a service may be
    // absent later. Motion and MotionStep both treat null as nothing to do.
    auto* objects = context.Service<CommandContextObjects>();
    if (objects == nullptr || context.Service<CNCModeJob>() == nullptr ||
        context.Service<COperationCommandView>() == nullptr || context.Service<CMotionCommandView>() == nullptr)
        return nullptr;
    return &objects->Get<MotionHost>(context);
}

void OnSyntax(CommandContext& context)
{
    CNCModeFrame* frame = context.Service<CNCModeFrame>();
    CNCModeJob* job = context.Service<CNCModeJob>();
    if (frame == nullptr || job == nullptr)
        return;
    // The state comes from the window and outlives the check, while the host ends with this
    // function. Errors and pattern ids therefore remain after the progress dialog has gone.
    FrameState& state = StateOf(*frame);
    SyntaxHost host(context, *frame, *job, state);
    CNCSyntaxCheck::OnSyntax(host);
}

// Tools is off until the syntax check of the new program lists its tools;
// the errors of the program before are not this one's.
void ForgetProgramTools(CommandContext& context)
{
    CNCModeFrame* frame = context.Service<CNCModeFrame>();
    if (frame == nullptr)
        return;
    frame->EnableMenuItem(kToolsCommand, false);
    FrameState& state = StateOf(*frame);
    // The counts are set after Clear. A real count is never negative, so -1 keeps a program that
    // has not been checked apart from one with 0 errors.
    state.status.Clear();
    state.status.m_nErrorCount = -1;
    state.status.m_nWarningCount = -1;
    state.page->ShowStatus(state.status);
}

// "After opening file": the program just opened is checked at once.
void CheckOpenedProgram(CommandContext& context)
{
    CNCModeFrame* frame = context.Service<CNCModeFrame>();
    // The check is sent as the Syntax command, the one the menu uses, and only for a setting of
    // exactly 1.
    if (frame != nullptr && frame->Setting(CNCModeFrame::kAfterOpeningFile) == 1)
        frame->SendCommand(kSyntaxCommand);
}

void OnTools(CommandContext& context)
{
    CNCModeFrame* frame = context.Service<CNCModeFrame>();
    CNCModeJob* job = context.Service<CNCModeJob>();
    if (frame == nullptr || job == nullptr)
        return;
    // Called for its effect alone: it makes the window's state and status page if they do not
    // exist yet.
    StateOf(*frame);
    // A check that stopped for want of tools read nothing of the program:
    // once they are assigned it reads it, whatever the setting, or Start
    // would find nothing to run and say nothing.
    const COperationList* operations = context.Service<COperationList>();
    // Worked out before the sheet opens, because the sheet is given this same operation list. With
    // tools 1 and 3 listed and no operations the program counts as unread, and OK starts a check
    // even if the setting is 0; once operations exist, the setting alone decides.
    const bool unread = operations != nullptr && operations->GetSequence().empty() &&
                        !job->ProgramToolNumbers().empty();
    if (!ncmodeui::RunConfigure()(context))
        return;
    // A progress note in the log, not an error; it is written each time the sheet ends with OK.
    platform::WriteErrorLog("MainFrmNC", __LINE__, "Saving tools to file");
    job->ToolListChanged();
    // The job must know of the changed tool list before the check is sent. A program without a
    // path is not checked from here.
    if (!job->PathName().empty() && (frame->Setting(CNCModeFrame::kAfterSelectingTools) == 1 || unread))
        frame->SendCommand(kSyntaxCommand);
}

void OnPreferences(CommandContext& context)
{
    CNCModeFrame* frame = context.Service<CNCModeFrame>();
    CNCModeJob* job = context.Service<CNCModeJob>();
    CWorkSetUp* setUp = context.Service<CWorkSetUp>();
    if (frame == nullptr || job == nullptr || setUp == nullptr)
        return;
    // Everything the dialog edits is copied in first and written back only after OK, so Cancel
    // changes neither the frame's settings nor the set-up, even after "Load from machine".
    FrameState& state = StateOf(*frame);
    CNCPreferencesDlg dialog(frame->Window());
    dialog.m_bAfterOpening = frame->Setting(CNCModeFrame::kAfterOpeningFile);
    dialog.m_bAfterTools = frame->Setting(CNCModeFrame::kAfterSelectingTools);
    dialog.m_bCRC = frame->Setting(CNCModeFrame::kImplementCRC);
    dialog.m_bBlockSkip = frame->Setting(CNCModeFrame::kEnableSkip);
    InitialPosition(*setUp, dialog.m_dX, dialog.m_dZ);
    dialog.m_dY = state.toolChangeY;
    // The name is fixed when the dialog opens and captured by value, so the callback needs neither
    // the job nor the context.
    const std::string machine = MachineDataOf(*job);
    dialog.m_loadFromMachine = [machine](double& x, double& y, double& z) {
        std::string folder;
        platform::GetAppDirectory(folder);
        CNCSyntaxCheck::ReadToolChangePosition(folder, machine, x, y, z);
    };
    if (dialog.DoModal() != platform::IDOK)
        return;
    // Setting gives access to the stored value itself, which is why it can stand on the left of an
    // assignment.
    frame->Setting(CNCModeFrame::kAfterOpeningFile) = dialog.m_bAfterOpening;
    frame->Setting(CNCModeFrame::kAfterSelectingTools) = dialog.m_bAfterTools;
    frame->Setting(CNCModeFrame::kImplementCRC) = dialog.m_bCRC;
    frame->Setting(CNCModeFrame::kEnableSkip) = dialog.m_bBlockSkip;
    // Only the default turret's position is replaced. With m_nDefaultTurret at 1 the rear X and Z
    // take the dialog's values and the front ones stay as they are.
    const bool rear = setUp->m_nDefaultTurret == 1;
    (rear ? setUp->m_dRearToolChangeX : setUp->m_dFrontToolChangeX) = dialog.m_dX;
    (rear ? setUp->m_dRearToolChangeZ : setUp->m_dFrontToolChangeZ) = dialog.m_dZ;
    state.toolChangeY = dialog.m_dY;
}

// A registered handler receives the context but no command id, so the id is made part of the
// function: Motion<cmd::kNCRapidTraverse> calls Run(20055). Each motion command thus has a
// function of its own.
template <int Id>
void Motion(CommandContext& context)
{
    if (MotionHost* host = MotionsOf(context))
        host->Commands().Run(Id);
}

// The counterpart of Motion for the points picked while the command runs. It goes to the same
// context's host and passes the id on again; the device context is not used.
template <int Id>
void MotionStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    if (MotionHost* host = MotionsOf(context))
        host->Commands().NCMotionPickStep(point, Id, kind);
}

// Syntax is off while a simulation steps through the program.
void SyntaxRule(const UpdateUIContext& c, CmdUI& ui)
{
    // Like the other rules here, this one only ever switches the command off and otherwise leaves
    // the state it was given. Both conditions must hold, so Syntax is not held back outside the
    // Toolpath mode.
    if (c.workingMode == commandrules::kModeToolpath && c.currentCommand == cmd::kStartSimulation)
        ui.Enable(false);
}

// Tools is off until the syntax check has listed the program's tools.
void ToolsRule(const UpdateUIContext& c, CmdUI& ui)
{
    // Unlike the toolbar buttons, the menu command follows the program's tool list in every
    // working mode.
    if (c.programToolsEmpty)
        ui.Enable(false);
}

// The main toolbar's Tools buttons stand for Tools. They follow the program
// only in the Toolpath mode, where it runs: off while the single-step
// simulation runs and while the program has no tools listed. The drawing
// and machining modes leave them on.
void ToolsButtonRule(const UpdateUIContext& c, CmdUI& ui)
{
    // Leaving early here keeps the buttons as they are in the other modes, even when the program
    // has no tools listed.
    if (c.workingMode != commandrules::kModeToolpath)
        return;
    if (c.currentCommand == cmd::kStartSimulation || c.programToolsEmpty)
        ui.Enable(false);
}

// The syntax status page is the error pane's first page from the start.
void MakeStatusPage(CommandServices& window)
{
    // The first StateOf call does the work. Made from the frame hook, it puts the page in place
    // before any command has run.
    if (CNCModeFrame* frame = window.Service<CNCModeFrame>())
        StateOf(*frame);
}

}  // namespace detail_ncmodecommandsui

// Makes the window's state if need be, so it can be called before any command; the page belongs to
// the window's state and must not be deleted by the caller.
CCompileStatusPage* ncmodeui::StatusPage(CNCModeFrame& frame) { return detail_ncmodecommandsui::StateOf(frame).page; }

// Returns a reference, so a caller can put another chooser in place for the whole process. The
// sheet looks the chooser up at each choice, and a change takes effect at once.
ncmodeui::ToolChoice& ncmodeui::ChooseTool()
{
    // ToolSheet() is asked anew in each call and not stored, so a tool sheet exchanged later is
    // the one used.
    static ToolChoice choice = [](CommandContext& context) { return motionui::ToolSheet()(context, nullptr); };
    return choice;
}

// One runner serves both OnTools and the reader's AssignTools. A replacement must return true only
// when the tools were accepted, since OnTools then reports the changed list and may start a check.
ncmodeui::ConfigureRunner& ncmodeui::RunConfigure()
{
    static ConfigureRunner runner = &detail_ncmodecommandsui::RunConfigureSheet;
    return runner;
}

// Fills the registry with this mode's commands. It also installs the validation window without a
// parent and with the default delay, so that window belongs to whichever window is active when it
// appears.
void ncmodeui::RegisterNCModeCommands(CommandRegistry& registry)
{
    using namespace detail_ncmodecommandsui;
    // Every validation of the program's tool motions shows its window.
    InstallValidationWindow();
    constexpr unsigned kNCMenu = menuplace::kNCProgramMenu;
    constexpr unsigned kJobMenu = menuplace::kJobMenu;
    // The path joins the parent and the text of the submenu entry added below. The motion commands
    // are placed by this string, so a change to one must be made in the other.
    constexpr const char* kMotions = "&NCprogram/&Single motions";
    // No pick step is given for this command: a check takes no points from the drawing.
    registry.Add(CommandRegistration{cmd::kSyntax, "Syntax", &OnSyntax, nullptr, kSnapInGeometryMode, &SyntaxRule}
                     .InMenu({kNCMenu, "", "S&yntax", 40})
                     .OnToolbar({toolbarplace::kMainBar, 80, "Syntax"}));
    registry.Add(CommandRegistration{cmd::kTools, "Tools", &OnTools, nullptr, kSnapInGeometryMode, &ToolsRule}
                     .InMenu({kNCMenu, "", "&Tools", 50}));
    // The button has no handler of its own; PassesOnAs sends it on to Tools, so OnTools serves the
    // menu entry and both buttons. Its id and rule are separate, which lets it stay enabled where
    // the menu entry is off.
    registry.Add(CommandRegistration{cmd::kToolsButton, "Tools", nullptr, nullptr, kSnapInGeometryMode,
                                     &ToolsButtonRule}
                     .PassesOnAs(cmd::kTools)
                     .OnToolbar({toolbarplace::kMainBar, 90, "Tools", true}));
    registry.Add(CommandRegistration{cmd::kToolsButton2, "Tools", nullptr, nullptr, kSnapInGeometryMode,
                                     &ToolsButtonRule}
                     .PassesOnAs(cmd::kTools)
                     .OnToolbar({toolbarplace::kMainBar, 100, "Tools"}));
    registry.Add(CommandRegistration{cmd::kPreferences, "Preferences", &OnPreferences}.InMenu(
        {kNCMenu, "&Simulate/&Configure", "&Preferences", 10}));
    // The submenu itself is entered before the four motions that are placed in it.
    registry.AddMenuEntry({kJobMenu, "&NCprogram", "&Single motions", 50});
    // Each motion registers a pair, one function to start the command and one to take picked
    // points. Both must be given the same id, or the points would be handled as another motion's.
    registry.Add(CommandRegistration{cmd::kNCRapidTraverse, "NC rapid traverse", &Motion<cmd::kNCRapidTraverse>,
                                     &MotionStep<cmd::kNCRapidTraverse>}
                     .InMenu({kJobMenu, kMotions, "&Rapid traverse", 0}));
    registry.Add(CommandRegistration{cmd::kNCFeedTraverse, "NC feed traverse", &Motion<cmd::kNCFeedTraverse>,
                                     &MotionStep<cmd::kNCFeedTraverse>}
                     .InMenu({kJobMenu, kMotions, "&Feed traverse", 10}));
    registry.Add(CommandRegistration{cmd::kNCCircularCw, "NC circular CW", &Motion<cmd::kNCCircularCw>,
                                     &MotionStep<cmd::kNCCircularCw>}
                     .InMenu({kJobMenu, kMotions, "&Circular CW", 20}));
    registry.Add(CommandRegistration{cmd::kNCCircularCcw, "NC circular CCW", &Motion<cmd::kNCCircularCcw>,
                                     &MotionStep<cmd::kNCCircularCcw>}
                     .InMenu({kJobMenu, kMotions, "Circular CC&W", 30}));
    // The hooks run without a menu choice: one when a window is set up, the others when a program
    // is opened or replaced. They use the same state and commands as the handlers above.
    registry.AddFrameHook(&MakeStatusPage);
    registry.AddJobHook(JobEvent::kProgramOpened, &CheckOpenedProgram);
    registry.AddJobHook(JobEvent::kProgramReplaced, &ForgetProgramTools);
    ncprogramfiles::RegisterNCProgramFileCommands(registry);
}
