#pragma once
// The automatic object snap: the nearest end, mid, centre or intersection
// point of the object under the cursor, or the nearest grid point, as the
// snap settings allow.
#include "commands/CommandHost.h"

namespace autosnap {

// Snap kinds (also the marker shapes).
enum : int { kEnd = 1, kMid = 2, kCentre = 3, kIntersection = 4 };

// 1 with the point and its kind when a snap point was found.
int FindAutoSnapPoint(CEntityList& drawing, const CCommandHost::SnapSettings& settings,
                      const rxyzcoord_record& p, rxyzcoord_record& out, int& kind);

}  // namespace autosnap
