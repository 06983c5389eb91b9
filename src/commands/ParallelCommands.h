#pragma once
// The step handlers of the concentric copies of a picked arc or circle.
#include "core/PointRecord.h"

class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace parallelcommands {

enum : int { kArcParallel = 20166, kCircleParallel = 20169 };

void ArcParallelStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void CircleParallelStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                        int kind);

}  // namespace parallelcommands
