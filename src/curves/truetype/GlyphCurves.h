#pragma once
// Turns a glyph's outline (on-curve points and quadratic control points)
// into chains of on-curve points only: every run of control points becomes
// a dense piece of B-spline between the on-curve points around it.
#include "curves/truetype/CGlyphPoint.h"

// Appends the on-curve chains to result and empties points: 1 on success;
// -1 when the curve library fails (a message is shown, the points appended
// so far stay in result and points is left as it was).
int BuildGlyphCurves(CGlyphPointList& points, CGlyphPointList& result);
