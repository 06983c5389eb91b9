#pragma once
// The groove shape's construction of its corner dimension. It rests only on
// the line and point functions of the geometry core; the groove shape of the
// shapes and point patterns reaches it here, below the commands.
#include "geometry/math/MathTypes.h"

// The corner dimension of a groove through the first, middle and last
// points: where a line through the middle point, halfway between the groove
// wall at angle (degrees) and the perpendicular, meets the bisectors of the
// two sides, then adjusted by mode (1 and 2), flag and the two offsets.
double ComputeGrooveDimension(int mode, const rxyzcoord_record& first,
                              const rxyzcoord_record& middle, const rxyzcoord_record& last,
                              double firstWidth, double secondWidth, double angle, int flag,
                              double firstOffset, double secondOffset);
