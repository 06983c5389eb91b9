/*
 * Runs the transform commands as a small state machine on the host's step counter. Clicks at steps
 * 1 and 2 build the selection, a completion function then sets the step to 2, the click at step 3
 * gives the base point, and the one after it supplies the second point or typed value and commits.
 * The code relies on the step being raised by one before a click reaches its handler, so a refused
 * input lowers it by one to be asked again. The points travel in the host's m_firstPoint and
 * m_secondPoint, and Finish ends a committed command.
 */
#include "commands/TransformCommands.h"

#include <vector>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/EditCommands.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/MessageService.h"

namespace detail_transformcommands {

using namespace transformcommands;

// The input mode in which clicks are corners of a selection window instead of single picks.
constexpr int kWindowMode = 3;
// The smallest scale factor that ScaleStep accepts.
constexpr double kGeometryTolerance = 1e-05;
constexpr unsigned kScaleTooSmall = 40900;

// Steps 1 and 2: picks and windows add to the selection.
void SelectionStep(CCommandHost& host, const rxyzcoord_record& p)
{
    CEntityList* drawing = host.Drawing();
    const int command = host.CurrentCommand();
    const bool textsInWindow = command == kMove || command == kCopy;
    if (host.Step() == 1 && host.GetInputMode() == kWindowMode) {
        editcommands::WindowStep(host, p, {});
        return;
    }
    if (host.Step() == 2) {
        // Move and Copy pass 0 as the second value here, the other commands 1, so the window rule
        // depends on the running command.
        const int found = editcommands::WindowStep(host, p, {0, textsInWindow ? 0 : 1, 1});
        if (found <= 0)
            platform::ShowMessageId(40032, platform::MB_OK);
        host.m_bObjectsSelected = 1;
        // A negative result is shown as 0 objects found.
        host.EntryBar().SetPromptText(
            editcommands::SelectionPrompt(drawing->GetPickCount(), found < 0 ? 0 : found));
        return;
    }
    host.m_firstPoint = p;
    // Set before the pick, so hit or miss the next click starts again at step 1, and Complete,
    // which needs step 0, can run.
    host.Step() = 0;
    editcommands::PickRule rule;
    rule.stepBack = false;
    rule.noText8Only = command == kMirror;
    rule.nothingLeft = 40838;
    if (editcommands::PickOne(host, p, rule) == nullptr)
        return;
    host.m_pChosenEntity = nullptr;
    host.m_bObjectsSelected = 1;
    host.EntryBar().SetPromptText(editcommands::SelectionPrompt(drawing->GetPickCount(), 1));
}

// True when the click went to the selection (steps 1 and 2).
bool Selecting(CCommandHost& host, const rxyzcoord_record& p)
{
    if (host.Step() > 2)
        return false;
    SelectionStep(host, p);
    return true;
}

// Step 3 of a move or mirror: the base point, with relative entry from it.
void TakeBasePoint(CCommandHost& host, const rxyzcoord_record& p, unsigned prompt)
{
    host.m_firstPoint = p;
    host.SetRubberBand(1, p);
    host.EntryBar().SetPointEntryState(1, 1, 1, prompt, p.x, p.y, p.z);
    host.EntryBar().EnableRelativeEntry(1);
}

// Step 3 of a rotate or scale: the last step takes a typed value.
void AskTransformValue(CCommandHost& host, unsigned prompt)
{
    // The value typed here arrives in p.x of the next call, with kind 1.
    host.EntryBar().SetPrompt(prompt);
    host.EntryBar().EnablePointEntry(0);
    host.EntryBar().ShowValueEntry();
}

// Ends the selection phase. It acts only at step 0, so a call between two window corners or after
// the base point was asked for does nothing. Setting the step to 2 makes the next click step 3,
// the base point.
void Complete(CCommandHost& host, unsigned prompt, bool capture)
{
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || host.Step() != 0)
        return;
    host.Step() = 2;
    host.m_bObjectsSelected = 0;
    host.EntryBar().SetPointEntryState(1, 1, 0, prompt, 0.0, 0.0, 0.0);
    host.EntryBar().EnableRelativeEntry(0);
    host.SetInputMode(1);
    // The old chain is emptied before the pending objects join it, so the transform does not pick
    // up objects of an earlier selection.
    drawing->DeleteChainEntities();
    drawing->AppendPendingToChain();
    if (capture)
        drawing->BasePointPending() = 1;
}

// The common end of a committed transform. With no changed ids the change notice is skipped, but
// the rubber band is still removed and the command still ends.
void Finish(CCommandHost& host, const std::vector<unsigned>& ids)
{
    if (!ids.empty())
        host.EntitiesChanged(ids);
    if (CEntityList* d = host.Drawing())
        d->InvalidateDisplayList();
    host.SetRubberBand(-1, host.m_firstPoint);
    host.Done();
    host.Invalidate();
}

// Yes keeps the originals (copies), No replaces them, Cancel ends unchanged.
int AskRetain(CCommandHost& host)
{
    // The result is handed on as the replace argument: 0 for Yes, 1 for No. On Cancel the command
    // has already been ended here, so a caller that gets -1 must simply return.
    const int answer = platform::ShowMessageId(50033, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (answer == platform::IDCANCEL) {
        host.SetRubberBand(-1, host.m_firstPoint);
        host.Done();
        host.Invalidate();
        return -1;
    }
    return answer == platform::IDYES ? 0 : 1;
}

}  // namespace detail_transformcommands

namespace transformcommands {

// Step 3 stores the base point; a later step moves the selection from it to the new point. The
// commit passes mode 4 and no drawing target, where DragPreview passes mode 3 and its target.
void MoveStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    using namespace detail_transformcommands;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || Selecting(host, p))
        return;
    const int step = host.Step();
    if (step == 3) {
        TakeBasePoint(host, p, 50032);
        return;
    }
    host.m_secondPoint = p;
    std::vector<unsigned> ids;
    drawing->MoveSelection(host.m_firstPoint, host.m_secondPoint, nullptr, 4, host.CurrentCommand(),
                           kind, &ids);
    Finish(host, ids);
}

// Sharing the code works because the selection rule and MoveSelection both take the host's current
// command, which tells a copy from a move.
void CopyStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind)
{
    MoveStep(host, p, dc, kind);
}

// Takes the centre at step 3, then an angle that is either typed in p.x or given by a point. Both
// points get z 0.
void RotateStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    using namespace detail_transformcommands;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || Selecting(host, p))
        return;
    int& step = host.Step();
    if (step == 3) {
        host.m_firstPoint = p;
        host.m_firstPoint.z = 0.0;
        host.SetRubberBand(1, host.m_firstPoint);
        AskTransformValue(host, 50034);
        return;
    }
    // A typed angle must lie strictly between 0 and 360: 359.5 passes, while 360 and 0 are
    // refused. The step is a reference into the host, so lowering it from 4 to 3 brings the next
    // entry back here with the centre kept.
    if (kind == 1 && p.x >= 360.0) {
        platform::ShowMessageId(40553, platform::MB_OK);
        --step;
        return;
    }
    if (kind == 1 && p.x <= 0.0) {
        platform::ShowMessageId(40552, platform::MB_OK);
        --step;
        return;
    }
    host.m_secondPoint = p;
    host.m_secondPoint.z = 0.0;
    // The band is removed before the question is shown.
    host.SetRubberBand(-1, host.m_firstPoint);
    const int replace = AskRetain(host);
    if (replace < 0)
        return;
    std::vector<unsigned> ids;
    drawing->RotateSelection(host.m_firstPoint, host.m_secondPoint, nullptr, 4, kRotate, kind,
                             replace, &ids);
    Finish(host, ids);
}

// Takes two points and then asks whether to keep the originals. Unlike a rotation it ignores kind,
// so typed and clicked points are treated alike.
void MirrorStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    using namespace detail_transformcommands;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || Selecting(host, p))
        return;
    const int step = host.Step();
    if (step == 3) {
        TakeBasePoint(host, p, 50041);
        return;
    }
    host.m_secondPoint = p;
    host.SetRubberBand(-1, host.m_firstPoint);
    const int replace = AskRetain(host);
    if (replace < 0)
        return;
    std::vector<unsigned> ids;
    drawing->MirrorSelection(host.m_firstPoint, host.m_secondPoint, nullptr, 4, kMirror, replace,
                             &ids);
    Finish(host, ids);
}

// Takes the base point at step 3 and then only a typed factor, which reaches ApplyScale in
// m_secondPoint.x; a clicked point is refused and asked for again.
void ScaleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    using namespace detail_transformcommands;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || Selecting(host, p))
        return;
    int& step = host.Step();
    if (step == 3) {
        host.m_firstPoint = p;
        AskTransformValue(host, 50038);
        return;
    }
    if (kind != 1) {
        platform::ShowMessageId(40073, platform::MB_OK);
        --step;
        return;
    }
    // Also refuses zero and negative factors: 0.5 passes, 0 and -2 do not.
    if (p.x < kGeometryTolerance) {
        platform::ShowMessageId(kScaleTooSmall, platform::MB_OK);
        --step;
        return;
    }
    host.m_secondPoint = p;
    std::vector<unsigned> ids;
    drawing->ApplyScale(host.m_firstPoint, host.m_secondPoint, kScale, &ids);
    Finish(host, ids);
}

void CompleteMoveSelection(CCommandHost& host, platform::DeviceContext*)
{
    detail_transformcommands::Complete(host, 50031, true);
}

void CompleteRotateSelection(CCommandHost& host, platform::DeviceContext*)
{
    detail_transformcommands::Complete(host, 50031, true);
}

void CompleteMirrorSelection(CCommandHost& host, platform::DeviceContext*)
{
    detail_transformcommands::Complete(host, 50040, true);
}

// Scale passes false, so BasePointPending is not set as it is for the other three.
void CompleteScaleSelection(CCommandHost& host, platform::DeviceContext*)
{
    detail_transformcommands::Complete(host, 50039, false);
}

// Uses mode 3 with the cursor as second point, and kind 2 so that the cursor is not read as a
// typed value. No ids are collected, and Scale falls to the default and shows nothing.
void DragPreview(CCommandHost& host, const rxyzcoord_record& cursor, platform::DrawingTarget* gl)
{
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || host.Step() != 3)
        return;
    switch (host.CurrentCommand()) {
    case kMove:
    case kCopy:
        drawing->MoveSelection(host.m_firstPoint, cursor, gl, 3, host.CurrentCommand(), 2, nullptr);
        break;
    case kRotate:
        drawing->RotateSelection(host.m_firstPoint, cursor, gl, 3, kRotate, 2, 1, nullptr);
        break;
    case kMirror:
        drawing->MirrorSelection(host.m_firstPoint, cursor, gl, 3, kMirror, 1, nullptr);
        break;
    default: break;
    }
}

}  // namespace transformcommands
