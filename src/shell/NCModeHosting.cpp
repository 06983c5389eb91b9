/*
 * Adapts the main window and the main view to the service interfaces that the NC mode's commands
 * work with, so those commands need not know the shell's own classes. MainFrameNCMode forwards to
 * the frame and its program editor, ViewNCModeJob to the view and its document. Both hold plain
 * references and own nothing, so they must not outlive the window or view they wrap. The editor
 * and the document are fetched anew on each call and never cached here.
 */
#include "shell/NCModeHosting.h"

#include <QMetaObject>
#include <QPointer>
#include <QTextCursor>

#include "ncmode/ui/CNCFindDlg.h"
#include "ncmode/ui/NCModeCommandsUi.h"
#include "platform/ui/CommandIds.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVODockPane.h"
#include "shell/CTAVOView.h"
#include "shell/SimulationHosting.h"

namespace detail_ncmodehosting {

// The NC program text as the find dialogs see it.
class EditSearch : public NCSearchText {
public:
    explicit EditSearch(CNCProgramEditCtrl& edit) : edit_(edit) {}
    void SetSearch(const std::string& text, int matchCase, int wholeWord) override
    {
        edit_.m_strFindText = text;
        edit_.m_bMatchCase = matchCase;
        edit_.m_bWholeWord = wholeWord;
    }
    // The control reports a hit as the number 1; any other result counts as not found.
    bool FindNext() override { return edit_.FindNext() == 1; }
    void ReplaceSelection(const std::string& text) override
    {
        // Qt's insertText replaces the cursor's selection, so the match just found gives way to
        // the text; with nothing selected it inserts at the cursor.
        edit_.textCursor().insertText(QString::fromStdString(text));
    }

private:
    // Borrowed from the main window: the search object must be gone before the edit control is.
    CNCProgramEditCtrl& edit_;
};

}  // namespace detail_ncmodehosting

QWidget* MainFrameNCMode::Window() { return &frame_; }
QTabWidget* MainFrameNCMode::ErrorSheet() { return frame_.GetErrorSheet(); }

void MainFrameNCMode::ShowErrorPane()
{
    // The shown flag is set only together with a pane that exists, so without one the call changes
    // nothing.
    if (frame_.GetRightPane() != nullptr) {
        frame_.GetRightPane()->show();
        frame_.m_bErrorPaneShown = 1;
    }
}

std::function<void(int line)> MainFrameNCMode::LineHighlighter()
{
    // The function captures the frame and not this adapter, so it can be kept after the adapter is
    // gone, but not after the frame.
    CMainFrame* owner = &frame_;
    return [owner](int line) { owner->HighlightNCProgramLine(line); };
}

std::string MainFrameNCMode::ProgramText() { return frame_.GetNCProgramText(); }
QWidget* MainFrameNCMode::Editor() { return frame_.GetNCProgramEdit(); }

void MainFrameNCMode::SetEditorPrompts(FindPrompt find, LinePrompt line, std::function<void()> replace)
{
    if (CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit()) {
        edit->SetFindPrompt(std::move(find));
        edit->SetLinePrompt(std::move(line));
        edit->SetReplacePrompt(std::move(replace));
    }
}

std::unique_ptr<NCSearchText> MainFrameNCMode::MakeEditorSearch()
{
    // Callers must expect null: there is nothing to search while the window has no program editor.
    CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit();
    if (edit == nullptr)
        return nullptr;
    return std::make_unique<detail_ncmodehosting::EditSearch>(*edit);
}

void MainFrameNCMode::InsertInEditor(const std::string& text)
{
    if (CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit())
        edit->textCursor().insertText(QString::fromStdString(text));
}

void MainFrameNCMode::EnableMenuItem(unsigned id, bool enable) { frame_.EnableMenuItem(static_cast<int>(id), enable); }
void MainFrameNCMode::PostCommand(unsigned id) { frame_.PostCommand(id); }
void MainFrameNCMode::SendCommand(unsigned id) { frame_.SendCommand(static_cast<int>(id)); }

// Hands out the frame's own field, so a caller's assignment changes the setting directly.
int& MainFrameNCMode::Setting(Preference which)
{
    switch (which) {
    case kAfterOpeningFile: return frame_.m_bAfterOpeningFile;
    case kAfterSelectingTools: return frame_.m_bAfterSelectingTools;
    case kImplementCRC: return frame_.m_bImplementCRC;
    // Leaves the switch for the return below, which also catches a value outside the enumeration,
    // so a valid reference comes back in every case.
    case kEnableSkip: break;
    }
    return frame_.m_bEnableSkip;
}

CNCSimTarget ViewNCModeJob::ReaderTarget()
{
    // Without a document the target goes back as constructed, with none of the job's lists
    // attached.
    CNCSimTarget target;
    CTAVODoc* doc = view_.GetDocument();
    if (doc == nullptr)
        return target;
    target.operations = &doc->m_OperationList;
    target.drawing = &doc->m_EntityList;
    target.workSetUp = &doc->m_WorkSetUp;
    target.post = &doc->m_PostProcessor;
    target.tools = &doc->m_ConfigureToolList;
    target.diameterOffsets = &doc->m_DiameterOffsetList;
    target.lengthOffsets = &doc->m_LengthOffsetList;
    target.workOffsets = &doc->m_WorkOffsetList;
    target.toolNumbers = &doc->m_ProgramToolNumbers;
    // The target holds pointers into the document and this function captures it too, so the target
    // must be dropped before the document is closed.
    target.fillDefaultAssignments = [doc] { doc->ResetAssignments(); };
    return target;
}

// The accessors from here to SetModified go straight through the document, so they may be called
// only while the view has one.
CConfigureToolList& ViewNCModeJob::ConfigureTools() { return view_.GetDocument()->m_ConfigureToolList; }
std::vector<unsigned>& ViewNCModeJob::ProgramToolNumbers() { return view_.GetDocument()->m_ProgramToolNumbers; }
ncgen::CPostProcessor& ViewNCModeJob::Post() { return view_.GetDocument()->m_PostProcessor; }
int ViewNCModeJob::ArcOutputForm() const { return view_.GetDocument()->m_nArcFormat; }
std::string ViewNCModeJob::MachineFile() const { return view_.GetDocument()->m_strPostprocessor; }
std::string ViewNCModeJob::PathName() const { return view_.GetDocument()->GetPathName(); }
void ViewNCModeJob::SetModified() { view_.GetDocument()->SetModifiedFlag(1); }
int ViewNCModeJob::BlankKind() const { return view_.m_nBlankKind; }
void ViewNCModeJob::ClearToolpathDisplay() { view_.ClearToolpathDisplay(); }

// The view enters the simulation display with its extents; the program's
// text stays in front of the simulation page that entering adds beside it
// (and brings forward through the queue).
void ViewNCModeJob::PrepareSimulationView()
{
    auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
    CTAVODockBarSheet* sheet = frame != nullptr ? frame->GetDockBarSheet() : nullptr;
    // Remembered before the simulation page is added; the guarded pointer turns null if the page
    // is destroyed before the queued call below runs.
    QPointer<QWidget> shown = sheet != nullptr ? sheet->GetActivePage() : nullptr;
    simulationhost::PrepareSimulationView(view_);
    if (sheet != nullptr && shown != nullptr) {
        sheet->SetActivePage(shown);
        // Posted after the view has been prepared, so it runs behind what that step queued. With
        // the sheet as context object, Qt drops the call if the sheet is destroyed first.
        QMetaObject::invokeMethod(
            sheet, [sheet, shown] {
                if (shown)
                    sheet->SetActivePage(shown);
            },
            Qt::QueuedConnection);
    }
    // Blank kind 1 gets a zoom to everything, which needs the frame; other kinds, or a missing
    // frame, get a plain redraw.
    if (view_.m_nBlankKind == 1 && frame != nullptr)
        frame->SendCommand(cmd::kZoomAll);
    else
        view_.Invalidate();
}

CCompileStatusPage* ncmodehosting::StatusPage(CMainFrame& frame)
{
    MainFrameNCMode ncmode(frame);
    return ncmodeui::StatusPage(ncmode);
}
