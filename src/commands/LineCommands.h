#pragma once
// The step handlers of the line commands: the point-based ones (Point -
// point, Multiline, Horizontal, Vertical, Point - angle) and the ones built
// on picked lines, arcs and circles.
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
    kLinePerpendicularPoint = 20088,
    kLinePerpendicularLength = 20168,
    kLineParallel = 20111,
    kLinePointTangent = 20155,
    kLineTangentAngle = 20157,
    kLinePerpendicularTangent = 20156,
    kLineTangentTangent = 20045,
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
void PerpendicularPointStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                            int kind);
void PerpendicularLengthStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                             int kind);
void ParallelStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void PointTangentStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void TangentAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void PerpendicularTangentStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                              int kind);
void TangentTangentStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                        int kind);

}  // namespace linecommands
