#pragma once
// Contour radius: one typed radius at every corner of a picked contour, on
// the side chosen by clicking one of two circles; the rounded copy is added.
#include "core/PointRecord.h"

class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace contourradius {

enum : int { kContourRadius = 20438 };

void ContourRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                       int kind);

}  // namespace contourradius
