#pragma once
// The step handlers of the circle commands built from a centre and a radius
// or diameter, from two or three points, and from two points and a radius.
#include "core/ArcRecords.h"
#include "core/PointRecord.h"

class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace circlecommands {

enum : int {
    kCircleCenterRadius = 20050,
    kCircleCenterDiameter = 20190,
    kCircle2Points = 20052,
    kCircle3Points = 20051,
    kCirclePointPointRadius = 20154,
};

// The circle of the running command's preview with e the cursor: 0 when the
// command has none or the points give no circle.
int CircleRule(CCommandHost& host, const rxyzcoord_record& e, arctype_record& out);

void CenterRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                      int kind);
void CenterDiameterStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                        int kind);
void TwoPointsStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void ThreePointsStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                     int kind);
void PointPointRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                          int kind);

}  // namespace circlecommands
