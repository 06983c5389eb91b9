#pragma once
// The step handlers of Radius (a fillet arc at the corner of two objects)
// and Chamfer; their options are the host's, set by their modeless dialogs.
#include <string>

#include "core/PointRecord.h"

class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace filletchamfer {

enum : int { kRadius = 20069, kChamfer = 20070 };

void RadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void ChamferStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);

// A dialog edit's text as its value: no digit or operator gives 0; an
// arithmetic expression is evaluated; else the decimal conversion.
double ReadOptionText(const std::string& text);

}  // namespace filletchamfer
