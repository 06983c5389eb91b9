#pragma once
// One point of a glyph outline: on the curve, or the control point of a
// quadratic piece; the last point of each contour carries the end mark.
#include <vector>

class CGlyphPoint {
public:
    CGlyphPoint() = default;
    CGlyphPoint(double px, double py, int onCurve, int endOfContour)
        : x(px), y(py), isOnCurve(onCurve), isEndOfContour(endOfContour)
    {
    }

    double x = 0.0;
    double y = 0.0;
    int isOnCurve = 1;       // 1 on the curve, 0 a quadratic control point
    int isEndOfContour = 0;  // 1 for the last point of its contour
};

using CGlyphPointList = std::vector<CGlyphPoint>;
