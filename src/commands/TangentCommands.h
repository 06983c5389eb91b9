#pragma once
// The step handlers of the arcs and circles of a typed radius tangent to
// picked objects: the semicircle at a point, through a point, and tangent to
// two objects. Solutions to choose from are kept in the host's candidate
// list until a click chooses one.
#include "core/PointRecord.h"

class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace tangentcommands {

enum : int {
    kArcTangentSemicircle = 20147,
    kArcTangentPointRadius = 20148,
    kArcTangentTangentRadius = 20149,
    kCircleTangentTangentRadius = 20053,
    kCircleTangentPointRadius = 20153,
};

void ArcTangentSemicircleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                              int kind);
void ArcTangentPointRadiusStep(CCommandHost& host, rxyzcoord_record p,
                               platform::DeviceContext* dc, int kind);
void CircleTangentPointRadiusStep(CCommandHost& host, rxyzcoord_record p,
                                  platform::DeviceContext* dc, int kind);
void ArcTangentTangentRadiusStep(CCommandHost& host, rxyzcoord_record p,
                                 platform::DeviceContext* dc, int kind);
void CircleTangentTangentRadiusStep(CCommandHost& host, rxyzcoord_record p,
                                    platform::DeviceContext* dc, int kind);

}  // namespace tangentcommands
