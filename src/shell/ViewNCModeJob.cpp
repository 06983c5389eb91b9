/*
 * Gives the NC program mode its access to the open job by passing calls on through the view to its
 * document and that document's job. Nothing is cached here: the document is asked for again on
 * each call, and the references handed out are the job's own objects, so changes made through them
 * land in the job directly. Entering the simulation display is the one longer task; it works on
 * the frame's panes as well as on the view.
 */
#include "shell/ViewNCModeJob.h"

#include <QMetaObject>
#include <QPointer>
#include <QTabWidget>

#include "shell/ShellCommandIds.h"
#include "platform/ui/ToolpathModeDisplay.h"
#include "shell/CommandTable.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandContext.h"

// The target holds plain pointers into the document's job, so it must not be used after that
// document is gone. Without a document it comes back as constructed, with nothing filled in.
CNCSimTarget ViewNCModeJob::ReaderTarget()
{
    CNCSimTarget target;
    CTAVODoc* doc = view_.GetDocument();
    if (doc == nullptr)
        return target;
    target.operations = &doc->Job().Operations();
    target.drawing = &doc->Job().Drawing();
    target.workSetUp = &doc->Job().WorkSetUp();
    target.post = &doc->Job().PostProcessor();
    target.tools = &doc->Job().ToolAssignments();
    target.diameterOffsets = &doc->Job().DiameterOffsets();
    target.lengthOffsets = &doc->Job().LengthOffsets();
    target.workOffsets = &doc->Job().WorkOffsets();
    target.toolNumbers = &doc->Job().ProgramToolNumbers();
    // The lambda keeps the document pointer and looks up the job only when it is called, so it too
    // needs the document to be alive at that time.
    target.fillDefaultAssignments = [doc] { doc->Job().ResetAssignments(); };
    return target;
}

// Precondition of the calls that go straight through GetDocument(): the view has a document.
// ReaderTarget and IsNCProgram are the two that also answer without one.
CConfigureToolList& ViewNCModeJob::ConfigureTools() { return view_.GetDocument()->Job().ToolAssignments(); }
std::vector<unsigned>& ViewNCModeJob::ProgramToolNumbers() { return view_.GetDocument()->Job().ProgramToolNumbers(); }
ncgen::CPostProcessor& ViewNCModeJob::Post() { return view_.GetDocument()->Job().PostProcessor(); }
int ViewNCModeJob::ArcOutputForm() const { return view_.GetDocument()->Job().ArcFormat(); }
std::string ViewNCModeJob::MachineFile() const { return view_.GetDocument()->Job().MachineFile(); }
bool ViewNCModeJob::IsNCProgram() const
{
    const CTAVODoc* doc = view_.GetDocument();
    return doc != nullptr && doc->GetDocumentKind() == CTAVODoc::KIND_NC_PROGRAM;
}
std::string ViewNCModeJob::PathName() const { return view_.GetDocument()->GetPathName(); }
void ViewNCModeJob::SetModified() { view_.GetDocument()->SetModifiedFlag(1); }
void ViewNCModeJob::ToolListChanged() { view_.GetDocument()->ToolListChanged(); }
int ViewNCModeJob::BlankKind() const { return view_.GetDocument()->Job().BlankKind(); }
void ViewNCModeJob::ClearToolpathDisplay() { view_.ClearToolpathDisplay(); }

// The view enters the simulation display with its extents; the program's
// text stays in front of the simulation page that entering adds beside it
// (and brings forward through the queue), and the error pane keeps the
// check's result in front of its own simulation page.
void ViewNCModeJob::PrepareSimulationView()
{
    // The cast gives null when the frame services are not a CMainFrame, and the pane steps below
    // are then skipped. The shown pages must be noted before ShowProgram, which changes them;
    // QPointer turns null if a page is deleted meanwhile.
    auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
    CTAVODockBarSheet* sheet = frame != nullptr ? frame->GetDockBarSheet() : nullptr;
    QPointer<QWidget> shown = sheet != nullptr ? sheet->GetActivePage() : nullptr;
    QTabWidget* errors = frame != nullptr ? frame->GetErrorSheet() : nullptr;
    QPointer<QWidget> shownError = errors != nullptr ? errors->currentWidget() : nullptr;
    if (CToolpathModeDisplay* display = commands::Registry().Service<CToolpathModeDisplay>())
        display->ShowProgram(view_.Context());
    if (errors != nullptr && shownError != nullptr) {
        errors->setCurrentWidget(shownError);
        // The queued call runs after events posted earlier, so it also undoes a page change that
        // ShowProgram left in the queue. With the tab widget as context, the call is dropped if
        // the widget is destroyed first.
        QMetaObject::invokeMethod(
            errors, [errors, shownError] {
                if (shownError)
                    errors->setCurrentWidget(shownError);
            },
            Qt::QueuedConnection);
    }
    if (sheet != nullptr && shown != nullptr) {
        sheet->SetActivePage(shown);
        QMetaObject::invokeMethod(
            sheet, [sheet, shown] {
                if (shown)
                    sheet->SetActivePage(shown);
            },
            Qt::QueuedConnection);
    }
    // A standard blank is fitted to the view by a command sent through the frame; for another kind
    // of blank, or with no frame, a repaint is enough.
    if (BlankKind() == CJob::BLANK_STANDARD && frame != nullptr)
        frame->SendCommand(cmd::kZoomAll);
    else
        view_.Invalidate();
}
