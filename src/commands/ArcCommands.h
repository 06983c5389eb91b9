#pragma once
// The step handlers of the arc commands built from points, a radius and
// angles, and the arc rule that both the preview and the last step use.
#include "core/ArcRecords.h"
#include "core/PointRecord.h"

class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace arccommands {

enum : int {
    kArc3Points = 20144,
    kArcStartEndRadius = 20047,
    kArcStartCenterEnd = 20048,
    kArcStartCenterAngle = 20046,
    kArcStartCenterChord = 20049,
    kArcStartEndAngle = 20145,
    kArcStartEndDirection = 20146,
    kArcCenterRadiusAngles = 20150,
    kArcStartRadiusAngles = 20151,
    kArcEndRadiusAngles = 20152,
};

// The arc of the running command from the host's points, with s the fixed
// point of the preview and e the cursor (or the last input). 0 when the
// command has no such rule or the points give no arc.
int ArcRule(CCommandHost& host, const rxyzcoord_record& s, const rxyzcoord_record& e,
            arctype_record& out);

// (host, point, device context, input kind 1 typed / 2 mouse).
void Arc3PointsStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void ArcStartEndRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                           int kind);
void ArcStartCenterEndStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                           int kind);
void ArcStartCenterAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                             int kind);
void ArcStartCenterChordStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                             int kind);
void ArcStartEndAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                          int kind);
void ArcStartEndDirectionStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                              int kind);
void ArcCenterRadiusAnglesStep(CCommandHost& host, rxyzcoord_record p,
                               platform::DeviceContext* dc, int kind);
void ArcStartRadiusAnglesStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                              int kind);
void ArcEndRadiusAnglesStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                            int kind);

}  // namespace arccommands
