/*
 * Exports entities picked in the drawing to a file relative to a reference point, and reads such a
 * file back at a picked point. The export runs in two phases kept in the view's m_nStep: clicks
 * collect entities until the completion handler calls BeginFormToolReference, and the next point
 * writes the file. The import chooses its file first, keeps the path on the view and reads it when
 * the point is given. Both end the command through OnDone.
 */
#include "shell/FormToolCommands.h"

#include "commands/CompletionTable.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CFileListDlg.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"
#include "shell/model/FormToolFile.h"

namespace detail_FormToolCommands {

constexpr int kExport = 20272;
constexpr int kImport = 20273;
constexpr int kWindowSelection = 3;
constexpr int kWindowBand = 4;

// Only a host that belongs to a view can go on to the reference point; for another host the cast
// gives null and nothing happens.
void Complete(CCommandHost& host, platform::DeviceContext*)
{
    if (auto* viewHost = dynamic_cast<ViewCommandHost*>(&host))
        formtoolcommands::BeginFormToolReference(viewHost->View());
}

// The chosen form tool file, or "" after Cancel.
std::string ChooseFile(CTAVOView& view, bool open)
{
    CFileListDlg dialog(&view);
    platform::GetAppDirectory(dialog.m_strFolder);
    dialog.m_strExtension = "ft";
    dialog.m_bOpenMode = open ? 1 : 0;
    dialog.m_strCaption = platform::LoadString(open ? 25583 : 25582);
    if (drawtools::RunModalDialog(dialog) != platform::IDOK)
        return std::string();
    return dialog.GetFilePath();
}

// Only a positive pick result counts, so a click that finds nothing leaves the flag and the frame
// as they were. BeginFormToolReference takes both back.
void NoteEntryCommand(CTAVOView& view, int picked)
{
    if (picked <= 0)
        return;
    view.m_bEntryCommandFlag = 1;
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetEntryCommand(1, kExport);
}

// Folds every nonzero unit setting to 1, so that writing and reading get the same 0 or 1.
int InchUnits(CTAVODoc& doc) { return doc.m_WorkSetUp.m_nUnits != 0 ? 1 : 0; }

// A single pick is handled at step 1 and puts the step back to 0. In window mode the first corner
// returns with the step still at 1, so the following click arrives with a different value and
// falls through to the second corner.
void SelectStep(CTAVOView& view, CTAVODoc& doc, const rxyzcoord_record& p, platform::DeviceContext* dc)
{
    CEntityList& drawing = doc.m_EntityList;
    const auto colour = static_cast<platform::COLORREF>(CTAVOView::GetSelectedObjectColor());
    if (view.m_nStep == 1 && view.GetInputMode() == kWindowSelection) {
        view.CommandHost().SetRubberBand(kWindowBand, p);
        view.CommandHost().ShowPrompt(50005);
        return;
    }
    if (view.m_nStep == 1) {
        view.m_ptAnchor = p;
        NoteEntryCommand(view, drawing.PickAndHighlight(p, dc, view.m_dPickDistance, colour, 0, 0, 0, kExport, 0, 0));
        view.m_nStep = 0;
        return;
    }
    // The window's second corner.
    view.m_ptSecond = p;
    view.m_nRubberBand = -1;
    view.m_TempLine.SetEndPoint(p.x, p.y, p.z);
    NoteEntryCommand(view, drawing.SelectInWindow(view.m_ptAnchor, p, dc, colour, 0, 0, kExport, 0, 0));
    view.CommandHost().ShowPrompt(50017);
    // Back at 0 more entities can be selected, and BeginFormToolReference accepts the end of the
    // selection, which it refuses at any other step.
    view.m_nStep = 0;
    // Mode 2 is not the window mode, so the next click picks a single entity again.
    view.SetInputMode(2);
    view.Invalidate();
}

void ReferenceStep(CTAVOView& view, CTAVODoc& doc, const rxyzcoord_record& r)
{
    const std::string path = ChooseFile(view, false);
    if (!path.empty()) {
        const platform::FileException failure = formtool::WriteFormToolFile(path, InchUnits(doc), doc.m_EntityList, r);
        if (failure.Failed())
            platform::ShowFileException(failure);
    }
    // Reached after a written file, a failed write and Cancel alike: the chain filled for the
    // export is emptied and the command ends, so another try starts with a new selection.
    doc.m_EntityList.DeleteChainEntities();
    view.OnDone();
    view.Invalidate();
}

}  // namespace detail_FormToolCommands

namespace formtoolcommands {

namespace d = detail_FormToolCommands;

void OnFormToolExport(CTAVOView& view)
{
    completions::Register(d::kExport, &d::Complete);
    view.StartCommand(d::kExport, 1, 3, true, 50017);
}

void FormToolExportStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    // BeginFormToolReference leaves the step at 2 and the reference click is handled at 3; other
    // values belong to the selection.
    if (view.m_nStep == 3)
        d::ReferenceStep(view, *doc, point);
    else
        d::SelectStep(view, *doc, point, dc);
}

void BeginFormToolReference(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    // Step 0 means that the selection is at rest. Between the two corners of a window, or once the
    // reference point is being asked for, the call does nothing.
    if (doc == nullptr || view.m_nCurrentCommand != d::kExport || view.m_nStep != 0)
        return;
    view.m_nStep = 2;
    view.m_bEntryCommandFlag = 0;
    CEntryBar& bar = view.CommandHost().EntryBar();
    bar.EnablePointEntry(1);
    bar.EnablePolarEntry(0);
    bar.EnableRelativeEntry(0);
    view.CommandHost().ShowPrompt(50031);
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetEntryCommand(0, d::kExport);
    // The old chain goes before the pending entities are appended; otherwise entities of an
    // earlier chain would mix with the present selection.
    doc->m_EntityList.DeleteChainEntities();
    doc->m_EntityList.AppendPendingToChain();
    view.SetInputMode(1);
    view.Invalidate();
}

void OnFormToolImport(CTAVOView& view)
{
    view.StartCommand(d::kImport, 1, 3, true);
    // The command is already running while the dialog is open, so Cancel has to end it with
    // OnDone.
    const std::string path = d::ChooseFile(view, true);
    if (path.empty()) {
        view.OnDone();
        return;
    }
    view.m_strFormToolFile = path;
    CEntryBar& bar = view.CommandHost().EntryBar();
    bar.EnablePointEntry(1);
    bar.EnableAbsoluteEntry(1);
    bar.EnablePolarEntry(0);
    bar.EnableRelativeEntry(0);
    bar.EnableValueEntry(0);
    view.CommandHost().ShowPrompt(50206);
}

void FormToolImportStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr || view.m_nStep != 1)
        return;
    const formtool::ReadOutcome outcome =
        formtool::ReadFormToolFile(view.m_strFormToolFile, d::InchUnits(*doc), doc->m_EntityList, point);
    if (outcome.warning != 0)
        platform::ShowMessageId(outcome.warning, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // A message equal to the warning is not shown twice. With a warning and message 0 the user
    // sees the warning and the drawing is marked modified; with any nonzero message it is not
    // marked.
    if (outcome.message != 0 && outcome.message != outcome.warning)
        platform::ShowMessageId(outcome.message, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    else if (outcome.message == 0)
        doc->m_EntityList.SetModified(1);
    view.OnDone();
    view.Invalidate();
}

}  // namespace formtoolcommands
