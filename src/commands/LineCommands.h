#pragma once
// The step handlers of the point-based line commands: Point - point,
// Multiline, Horizontal, Vertical and Point - angle.
#include "core/PointRecord.h"

class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace linecommands {

enum : int {
    kLinePointPoint = 20041,
    kMultiline = 20042,
    kLinePointAngle = 20158,
    kLineHorizontal = 20159,
    kLineVertical = 20160,
};

// (host, point, device context, input kind 1 typed / 2 mouse).
void PointPointStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void MultilineStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
// Undo while Multiline runs: takes back the last line and steps back to its
// start; 0 (nothing done) while only the start point is on the stack.
int MultilineUndo(CCommandHost& host);
void HorizontalStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void VerticalStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void PointAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);

}  // namespace linecommands
