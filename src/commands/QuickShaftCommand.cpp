/*
 * Draws a shaft outline as a chain of lines that alternate between horizontal and vertical. Step 1
 * shows four arrows at the start point, step 2 turns a click on one into a direction, and each
 * later step adds a line and flips the direction. QuickShaftStep passes the step number to
 * QuickShaft as its mode. Between calls m_thirdPoint holds the current end of the chain and
 * m_dArcValue the direction of the next line. UndoQuickShaftLine reverses one line and has to
 * restore both of these and the step.
 */
#include "commands/QuickShaftCommand.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"

namespace detail_QuickShaftCommand {

constexpr double kArrowLength = 50.0;
constexpr double kHeadLength = 10.0;
constexpr std::size_t kLinesPerArrow = 3;
struct Arrow {
    double angle;
    int code;
    double head1, head2;
};
// Head strokes leave the tip at the arrow's angle plus 150 and plus 210 degrees: for 180 that
// gives 330 and 390, which is 30. Mode 2 finds the code by position in this table, so its order
// must match the order of drawing.
constexpr Arrow kArrows[] = {{0.0, quickshaft::DIR_PLUS_X, 150.0, 210.0},
                             {90.0, quickshaft::DIR_PLUS_Y, 240.0, 300.0},
                             {180.0, quickshaft::DIR_MINUS_X, 30.0, 330.0},
                             {270.0, quickshaft::DIR_MINUS_Y, 60.0, 120.0}};

bool IsHorizontal(int code) { return code == quickshaft::DIR_PLUS_X || code == quickshaft::DIR_MINUS_X; }

// The direction code is kept between the steps in the host's step value.
int Direction(const CCommandHost& host) { return static_cast<int>(host.m_dArcValue); }
// The codes are small whole numbers, so the trip through the double member is exact.
void SetDirection(CCommandHost& host, int code) { host.m_dArcValue = code; }

}  // namespace detail_QuickShaftCommand

namespace quickshaft {

namespace dq = detail_QuickShaftCommand;

int QuickShaft(CEntityList& drawing, CEntityList& shown, const rxyzcoord_record& p, const rxyzcoord_record& q,
               int commandId, double aperture, int mode)
{
    if (mode == 1) {
        drawing.DeleteTemporaryEntities();
        shown.DeleteAll();
        // Leaves twelve entities in shown, three per arrow with the main line first; mode 2
        // depends on this layout.
        for (const dq::Arrow& a : dq::kArrows) {
            rxyzcoord_record tip{};
            GetPolarPoint(0, p, dq::kArrowLength, a.angle, &tip);
            shown.AddLineEntity(p, tip, 0, 1, CEntityList::kHighlightColor);
            for (double head : {a.head1, a.head2}) {
                rxyzcoord_record end{};
                GetPolarPoint(0, tip, dq::kHeadLength, head, &end);
                shown.AddLineEntity(tip, end, 0, 1, CEntityList::kHighlightColor);
            }
        }
        return 1;
    }
    if (mode == 2) {
        // Only the main lines (every third entity, from the first) point.
        double best = 99999.999;
        int result = NO_ARROW;
        std::size_t index = 0;
        for (const auto& e : shown.Entities()) {
            // Entity 3 is the main line of arrow 1, the +y one; entities 4 and 5 are its head
            // strokes and are skipped.
            const std::size_t arrow = index / dq::kLinesPerArrow;
            // The increment stands in the first operand so that it runs for every entity, skipped
            // ones included.
            if (index++ % dq::kLinesPerArrow != 0 || arrow >= std::size(dq::kArrows))
                continue;
            rxyzcoord_record near{};
            e->GetNearestPoint(near, p);
            const double d = Distance2D(near, p);
            // The reach is twice the aperture, so an aperture of 3 accepts distances below 6. The
            // strict comparison keeps the earlier arrow on a tie: a click equally far from +x and
            // +y gives +x.
            if (d < 2.0 * aperture && d < best) {
                best = d;
                result = dq::kArrows[arrow].code;
            }
        }
        // After a miss the arrows stay, so the user can click again.
        if (result != NO_ARROW)
            shown.DeleteAll();
        return result;
    }
    // Only the first line clears the temporary entities; from mode 4 on the earlier lines of the
    // chain must survive.
    if (mode == 3)
        drawing.DeleteTemporaryEntities();
    // The line's start goes on the point stack, where UndoQuickShaftLine pops it to become the
    // current end again.
    drawing.PushTemporaryPoint(p);
    drawing.AddLineOnLayer(p, q, commandId, 1, 0);
    return 1;
}

void QuickShaftStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* /*dc*/, int kind)
{
    CEntityList& drawing = *host.Drawing();
    const int step = host.Step();
    if (step == 1) {
        host.m_firstPoint = point;
        // The chain starts here: step 3 reads m_thirdPoint as the start of its line.
        host.m_thirdPoint = point;
        QuickShaft(drawing, host.m_tempEntities, point, point, kQuickShaft, host.Aperture(), 1);
        host.EntryBar().SetReferencePoint(point.x, point.y, point.z);
        // The direction is one of the arrows, clicked: no point is typed here.
        host.EntryBar().EnablePointEntry(0);
        host.EntryBar().EnableSideEntry(1);
        host.EntryBar().SetPrompt(50141);
        host.Invalidate();
        return;
    }
    if (step == 2) {
        // A typed pair is a place, not a pick: taken as a click it would
        // choose whichever arrow happened to lie there.
        if (kind == kTypedInput) {
            platform::ShowMessageId(40001, platform::MB_OK);
            host.Step() = 1;
            return;
        }
        host.m_secondPoint = point;
        const int code = QuickShaft(drawing, host.m_tempEntities, point, point, kQuickShaft, host.Aperture(), 2);
        if (code == NO_ARROW) {
            host.Step() = 1;
            return;
        }
        dq::SetDirection(host, code);
        host.SetRubberBand(1, host.m_firstPoint);
        host.EntryBar().SetPrompt(dq::IsHorizontal(code) ? 50064 : 50065);
        host.EntryBar().AskCoordinate(dq::IsHorizontal(code) ? 'Z' : 'X');
        host.Invalidate();
        return;
    }
    const bool horizontal = dq::IsHorizontal(dq::Direction(host));
    // Only one coordinate of the input counts. From (0, 0) with a horizontal direction, (-30, 7)
    // ends at (-30, 0); the next line is vertical, and (5, 12) takes it to (-30, 12). The sign of
    // the picked arrow does not restrict the input.
    const rxyzcoord_record start = host.m_thirdPoint;
    rxyzcoord_record end = start;
    if (horizontal)
        end.x = point.x;
    else
        end.y = point.y;
    dq::SetDirection(host, horizontal ? DIR_PLUS_Y : DIR_PLUS_X);
    host.EntryBar().SetPrompt(horizontal ? 50065 : 50064);
    host.EntryBar().AskCoordinate(horizontal ? 'X' : 'Z');
    host.m_firstPoint = start;
    host.m_secondPoint = end;
    QuickShaft(drawing, host.m_tempEntities, start, end, kQuickShaft, host.Aperture(), step);
    host.m_bObjectsSelected = 1;
    host.m_thirdPoint = end;
    host.EntryBar().SetReferencePoint(end.x, end.y, end.z);
    host.SetRubberBand(1, end);
    host.Invalidate();
}

int UndoQuickShaftLine(CCommandHost& host)
{
    CEntityList* drawing = host.Drawing();
    // Before step 3 no line has been drawn, so there is nothing for this command to undo.
    if (drawing == nullptr || host.CurrentCommand() != kQuickShaft || host.Step() < 3 ||
        drawing->GetTemporaryCount() == 0)
        return 0;
    drawing->Undo(nullptr);
    const rxyzcoord_record back = drawing->PopLastPoint();
    host.m_secondPoint = back;
    host.m_thirdPoint = back;
    host.EntryBar().SetReferencePoint(back.x, back.y, back.z);
    host.SetRubberBand(1, back);
    // The stored direction belongs to the next line, so flipping it gives back that of the removed
    // one: after a horizontal line it is vertical, and undo makes it horizontal and asks for Z
    // again.
    const bool wasHorizontal = dq::IsHorizontal(dq::Direction(host));
    dq::SetDirection(host, wasHorizontal ? DIR_PLUS_Y : DIR_PLUS_X);
    host.EntryBar().SetPrompt(wasHorizontal ? 50065 : 50064);
    host.EntryBar().AskCoordinate(wasHorizontal ? 'X' : 'Z');
    // Keeps the step in line with the number of lines; with the first line undone, the next input
    // is step 3 again and clears the temporary entities.
    --host.Step();
    host.Invalidate();
    return 1;
}

}  // namespace quickshaft
