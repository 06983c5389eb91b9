/*
 * Turns the points and typed values of the line commands into lines in the drawing. Each handler
 * is called once per input and branches on the host's step counter, which is 1 for the first
 * input; lowering the counter makes the next input repeat the same step. Earlier inputs wait in
 * the host's m_firstPoint to m_fourthPoint until the last one arrives. The point-based commands
 * work out their ends here, while those on picked objects pick through commandsteps and leave the
 * geometry to the drawing, whose result code decides between finishing and asking again.
 */
#include "commands/LineCommands.h"

#include "commands/ArcCommandsSupport.h"
#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/MessageService.h"

namespace detail_linecommands {

// Shortest length accepted for a typed line length.
constexpr double kGeometryTolerance = 1e-05;

// Step 1 of the two-point lines: the anchor, its rubber band, the next prompt.
void TakeFirstPoint(CCommandHost& host, const rxyzcoord_record& p, unsigned prompt)
{
    host.m_firstPoint = p;
    host.EntryBar().SetPointEntryState(1, 1, 0, prompt, p.x, p.y, p.z);
    host.SetRubberBand(1, p);
}

// The rubber band is taken off before the command ends; the point passed along with -1 is just the
// last anchor.
void Finish(CCommandHost& host)
{
    host.SetRubberBand(-1, host.m_firstPoint);
    host.Done();
    host.Invalidate();
}

// Shape 0 ends the line at the point itself, 1 keeps the first point's y and 2 keeps its x. From
// (10, 20) with a second point (50, 35), shape 1 ends at (50, 20) and shape 2 at (10, 35). Both of
// these also keep the first point's z.
void TwoPointLine(CCommandHost& host, const rxyzcoord_record& p, int command, int shape)
{
    if (host.Step() == 1) {
        TakeFirstPoint(host, p, 50000);
        return;
    }
    host.m_secondPoint = p;
    rxyzcoord_record end = p;
    if (shape == 1)
        end = {p.x, host.m_firstPoint.y, host.m_firstPoint.z};
    else if (shape == 2)
        end = {host.m_firstPoint.x, p.y, host.m_firstPoint.z};
    // Without a drawing no line is made, but the command still ends and the rubber band goes away.
    if (CEntityList* drawing = host.Drawing())
        drawing->AddLineOnLayer(host.m_firstPoint, end, command, 1, 0);
    Finish(host);
}

}  // namespace detail_linecommands

namespace linecommands {

void PointPointStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_linecommands::TwoPointLine(host, p, kLinePointPoint, 0);
}

void HorizontalStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_linecommands::TwoPointLine(host, p, kLineHorizontal, 1);
}

void VerticalStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_linecommands::TwoPointLine(host, p, kLineVertical, 2);
}

// Draws a chain of lines, each starting where the last one ended. The temporary points serve as
// the stack for MultilineUndo: the start point goes on once at step 1, then the start of each line
// as it is drawn. After lines A-B and B-C the stack holds A, A, B.
void MultilineStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1) {
        detail_linecommands::TakeFirstPoint(host, p, 50001);
        if (drawing) {
            drawing->DeleteTemporaryEntities();
            drawing->PushTemporaryPoint(p);
        }
        return;
    }
    host.m_secondPoint = p;
    if (drawing) {
        drawing->AddLineOnLayer(host.m_firstPoint, p, kMultiline, 1, 0);
        // The start of the line is pushed, not its end, because that is where Undo has to go back
        // to. This must happen before m_firstPoint moves on to p.
        drawing->PushTemporaryPoint(host.m_firstPoint);
    }
    host.Invalidate();
    // Set back to 1, the counter reaches 2 with the next point, so that point ends another line
    // instead of starting a new chain.
    host.Step() = 1;
    host.m_firstPoint = p;
    host.SetRubberBand(1, p);
    host.EntryBar().SetReferencePoint(p.x, p.y, p.z);
}

// With A, A, B on the stack, the first call removes line B-C and goes on from B, the second
// removes A-B and goes on from A. One point then remains and a third call gives 0.
int MultilineUndo(CCommandHost& host)
{
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || host.CurrentCommand() != kMultiline || drawing->GetTemporaryCount() <= 1)
        return 0;
    drawing->Undo(nullptr);
    const rxyzcoord_record back = drawing->PopLastPoint();
    host.m_firstPoint = back;
    host.EntryBar().SetReferencePoint(back.x, back.y, back.z);
    host.SetRubberBand(1, back);
    // The next point must come in as step 2 and draw a line from the point just restored.
    host.Step() = 1;
    host.Invalidate();
    return 1;
}

void PointAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    using detail_linecommands::kGeometryTolerance;
    int& step = host.Step();
    if (step == 1) {
        host.m_firstPoint = p;
        host.MarkPoint(p);
        host.EntryBar().SetPrompt(50053);
        host.EntryBar().ShowValueEntry();
        return;
    }
    if (kind != 1) {
        platform::ShowMessageId(40073, platform::MB_OK);
        --step;
        return;
    }
    if (step == 2) {
        if (p.x < 0.0) {
            platform::ShowMessageId(40245, platform::MB_OK);
            --step;
            return;
        }
        // The range is half open: 359.9 passes and 360 is refused, as it is the same direction as
        // 0.
        if (p.x >= 360.0) {
            platform::ShowMessageId(40548, platform::MB_OK);
            --step;
            return;
        }
        host.m_secondPoint = p;
        host.EntryBar().SetPrompt(50045);
        host.EntryBar().ShowValueEntry();
        return;
    }
    if (p.x < kGeometryTolerance) {
        platform::ShowMessageId(40546, platform::MB_OK);
        --step;
        return;
    }
    host.m_thirdPoint = p;
    if (CEntityList* drawing = host.Drawing())
        drawing->AddLineAtAngle(host.m_firstPoint, host.m_secondPoint.x, p.x, kLinePointAngle);
    host.Done();
    host.Invalidate();
}

}  // namespace linecommands

// ---- lines on picked lines, arcs and circles --------------------------------------

namespace detail_linecommands {

// Object kinds that PickObject is told to accept.
constexpr unsigned kLines = 1, kArcs = 2;

// Angle and length of the typed line commands: typed only, angle 0 to
// below 360, length not below the tolerance. False when refused.
bool TakeAngle(CCommandHost& host, const rxyzcoord_record& p, int kind)
{
    // A mouse point is refused because its p.x is a coordinate and not an angle.
    if (kind != commandsteps::kTyped) {
        commandsteps::Refuse(host, 40073);
        return false;
    }
    if (p.x < 0.0) {
        commandsteps::Refuse(host, 40245);
        return false;
    }
    if (p.x >= 360.0) {
        commandsteps::Refuse(host, 40548);
        return false;
    }
    return true;
}

// The length stands in p.x. A value of 0.00001 still passes; anything smaller, negative ones
// included, is refused.
bool TakeLength(CCommandHost& host, const rxyzcoord_record& p, int kind)
{
    if (kind != commandsteps::kTyped) {
        commandsteps::Refuse(host, 40073);
        return false;
    }
    if (p.x < kGeometryTolerance) {
        commandsteps::Refuse(host, 40546);
        return false;
    }
    return true;
}

}  // namespace detail_linecommands

namespace linecommands {

using detail_linecommands::kArcs;
using detail_linecommands::kLines;

// Picks the line first, then hands the point to the drawing, which works from the picked line. If
// no line can be made the step goes back, so another point can be given without picking the line
// again.
void PerpendicularPointStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1) {
        host.m_firstPoint = p;
        if (commandsteps::PickObject(host, p, kLines, 40096))
            host.EntryBar().SetPrompt(50042);
        return;
    }
    host.m_secondPoint = p;
    if (drawing == nullptr || drawing->LinePerpendicularFromPoint(p) != 1) {
        --host.Step();
        return;
    }
    commandsteps::Finish(host);
}

// Four inputs: the line, a point near it, the side and the length. The drawing gets the last three
// together, with the second one already moved onto the picked line.
void PerpendicularLengthStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                             int kind)
{
    CEntityList* drawing = host.Drawing();
    CEntryBar& bar = host.EntryBar();
    switch (host.Step()) {
    case 1:
        host.m_firstPoint = p;
        if (commandsteps::PickObject(host, p, kLines, 40096)) {
            bar.SetPrompt(50043);
            bar.EnablePointEntry(1);
        }
        return;
    case 2: {
        // The line is to start on the picked line, so the nearest point on it is kept and marked
        // instead of the point given.
        rxyzcoord_record foot{};
        if (drawing == nullptr || drawing->NearestPointOnPicked(p, foot) != 1) {
            --host.Step();
            return;
        }
        host.m_secondPoint = foot;
        host.MarkPoint(foot);
        bar.EnablePointEntry(0);
        bar.EnableSideEntry(1);
        bar.SetPrompt(50044);
        return;
    }
    case 3:
        host.m_thirdPoint = p;
        bar.SetPrompt(50045);
        bar.ShowValueEntry();
        return;
    default:
        break;
    }
    // Only a typed value is a length in p.x; a mouse point goes on unchecked here, and kind tells
    // the drawing which of the two it got.
    if (kind == commandsteps::kTyped && p.x < commandsteps::kGeometryTolerance) {
        commandsteps::Refuse(host, 40546);
        return;
    }
    host.m_fourthPoint = p;
    if (drawing == nullptr ||
        drawing->LinePerpendicularWithLength(host.m_secondPoint, host.m_thirdPoint, p, &kind) != 1) {
        --host.Step();
        return;
    }
    commandsteps::Finish(host);
}

void ParallelStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    CEntityList* drawing = host.Drawing();
    CEntryBar& bar = host.EntryBar();
    if (host.Step() == 1) {
        host.m_firstPoint = p;
        if (commandsteps::PickObject(host, p, kLines, 40096))
            bar.SetPrompt(50044);
        return;
    }
    // This point only tells the side. The last input may be a typed value or a point, so it goes
    // to the drawing together with its kind.
    if (host.Step() == 2) {
        host.m_secondPoint = p;
        bar.EnablePointEntry(0);
        bar.SetPrompt(50047);
        bar.EnableSideEntry(1);
        bar.ShowValueEntry();
        return;
    }
    host.m_thirdPoint = p;
    if (drawing != nullptr)
        drawing->LineParallel(host.m_secondPoint, p, &kind);
    commandsteps::Finish(host);
}

// Here the point comes first and the arc or circle second. The pick point is passed on along with
// the start point.
void PointTangentStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1) {
        host.m_firstPoint = p;
        host.EntryBar().EnablePointEntry(0);
        host.EntryBar().SetPrompt(50046);
        host.MarkPoint(p);
        return;
    }
    if (commandsteps::PickObject(host, p, kArcs, 40097) == nullptr)
        return;
    host.m_secondPoint = p;
    const int result = drawing->LinePointTangent(host.m_firstPoint, p);
    if (result == 1) {
        host.Step() = 0;
        commandsteps::Finish(host);
        return;
    }
    // The arc just picked is dropped from the selection, so the next attempt starts with a fresh
    // pick.
    drawing->ClearSelection(0);
    commandsteps::Refuse(host, result == 3 ? 40011 : 40097);
}

// The arc is picked first, then angle and length are typed; TakeAngle and TakeLength have already
// refused a bad value when they give false. The pick point on the arc is kept for the drawing.
void TangentAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    CEntityList* drawing = host.Drawing();
    CEntryBar& bar = host.EntryBar();
    if (host.Step() == 1) {
        if (commandsteps::PickObject(host, p, kArcs, 40097) == nullptr)
            return;
        host.m_firstPoint = p;
        bar.SetPrompt(50053);
        bar.ShowValueEntry();
        return;
    }
    if (host.Step() == 2) {
        if (!detail_linecommands::TakeAngle(host, p, kind))
            return;
        host.m_secondPoint = p;
        bar.SetPrompt(50045);
        bar.ShowValueEntry();
        return;
    }
    if (!detail_linecommands::TakeLength(host, p, kind))
        return;
    host.m_thirdPoint = p;
    if (drawing == nullptr ||
        drawing->LineTangentAngle(host.m_firstPoint, &host.m_secondPoint.x, &p.x) != 1) {
        // The drawing could not make the line: only the length is asked for again, while the arc
        // and the angle stay.
        --host.Step();
        return;
    }
    commandsteps::Finish(host);
}

// The line must be picked before the arc, as both stay on the pick list and the drawing reads them
// from there; only the arc's pick point is handed over.
void PerpendicularTangentStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                              int)
{
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1) {
        host.m_firstPoint = p;
        if (commandsteps::PickObject(host, p, kLines, 40096))
            host.EntryBar().SetPrompt(50046);
        return;
    }
    if (commandsteps::PickObject(host, p, kArcs, 50046) == nullptr)
        return;
    host.m_secondPoint = p;
    const int result = drawing->LinePerpendicularTangent(p);
    if (result == 1) {
        commandsteps::Finish(host);
        return;
    }
    // The arc goes off the pick list again, so that the next pick is the second object.
    drawing->UnpickEntity(drawing->GetPickList().back());
    if (result == 4)
        commandsteps::Refuse(host, 40546);
    else if (result == 6)
        commandsteps::Refuse(host, 50046);
    else
        --host.Step();
}

// Both objects must be arcs or circles. Their pick points are kept and passed on together once the
// second pick succeeds, and a result other than 1 is refused with a message chosen by the code.
void TangentTangentStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1) {
        if (commandsteps::PickObject(host, p, kArcs, 40097) == nullptr)
            return;
        host.m_firstPoint = p;
        host.EntryBar().SetPrompt(50046);
        return;
    }
    if (commandsteps::PickObject(host, p, kArcs, 40097) == nullptr)
        return;
    host.m_secondPoint = p;
    const int result = drawing->LineTangentTangent(host.m_firstPoint, p);
    if (result == 1) {
        commandsteps::Finish(host);
        return;
    }
    commandsteps::Refuse(host, result == 6 ? 40097 : 40545);
}

}  // namespace linecommands
