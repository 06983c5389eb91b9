#pragma once
// The turning cut geometry orients and trims a profile for, by the
// operation kind that asks.
#include "geometry/contour/Contour.h"

namespace opkind {
// Other for kinds that are no contour, finish or plain turning kind.
CContour::TurningCut TurningCutOf(int kind);
}  // namespace opkind
