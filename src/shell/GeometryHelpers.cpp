/*
 * Stateless helpers that compare, swap and test values, leaving the circle and quadrant tests to
 * the math core.
 */
#include "shell/GeometryHelpers.h"

#include <utility>

#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"

double MinWithTolerance(double a, double b, double tolerance)
{
    // Nearness is tested first, so the order of the arguments matters: 5.001 and 5.0 with
    // tolerance 0.01 give 5.001, not the smaller value.
    if (IsNearlyEqual(a, b, tolerance))
        return a;
    return a < b ? a : b;
}

int IsInRange(double value, double lower, double upper)
{
    // Both bounds count as inside; with lower above upper the result is 0 for every value.
    return lower <= value && value <= upper ? 1 : 0;
}

int IsPointOnCircle(const arctype_record& arc, const rxyzcoord_record& point)
{
    circle_record circle;
    circle.cx = arc.cx;
    circle.cy = arc.cy;
    circle.cz = arc.cz;
    circle.radius = arc.radius;
    return IsPointOnCircle(circle, point);
}

int IsDirectionInQuadrant(const rxyzcoord_record& first, const rxyzcoord_record& second,
                          int side, int half)
{
    return IsInQuadrant(first, second, side, half);
}

void SwapInts(int& a, int& b) { std::swap(a, b); }
void SwapSegments(segment_record& a, segment_record& b) { std::swap(a, b); }
void SwapArcRecords(arctype_record& a, arctype_record& b) { std::swap(a, b); }
int IsEqualInt(int a, int b) { return a == b ? 1 : 0; }
