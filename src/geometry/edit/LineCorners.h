#pragma once
// The corner of two lines filleted or bevelled, both lines trimmed to it:
// the corners of the parametric shapes and the tool paths of the turning
// operations are made the same way.
#include "geometry/math/MathTypes.h"

class CTavLine;

// Orients both lines towards their common corner and computes the arc of
// the radius touching both. When the math status (GetMathStatus) is not 0,
// or the arc's ends do not lie on the lines, the arc comes back as it was
// computed and the lines stay untrimmed; otherwise the lines end at the
// arc's ends and the arc's angles are in degrees (unit 1).
arctype_record RoundLineCorner(CTavLine& line1, CTavLine& line2, double radius);

// Orients both lines towards their common corner and cuts each back by the
// distance from the corner; the bevel runs from the end of line 1 to the
// end of line 2.
void ChamferLineCorner(CTavLine& line1, CTavLine& line2, double distance,
                       rxyzcoord_record& bevelStart, rxyzcoord_record& bevelEnd);

// Whether RoundLineCorner trimmed the lines: the status of its last call on
// this thread (0 trimmed, else the math status or -1 when the arc's ends did
// not lie on the lines).
int GetLastCornerStatus();
