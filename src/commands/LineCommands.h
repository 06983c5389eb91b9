#pragma once
// The step handlers of the point-based line commands: Point - point,
// Horizontal, Vertical and Point - angle.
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
void HorizontalStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void VerticalStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void PointAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);

}  // namespace linecommands
