/*
 * Answers small questions about points and plain numbers, as 1 or 0 where the result is a yes or
 * no, and exchanges values in place. The direction test turns two points into one angle in degrees
 * and checks it against half-plane ranges. The circle test goes through IsPointInCircle, so
 * calling it also resets the shared math status.
 */
#include "geometry/entities/PointHelpers.h"

#include <cmath>
#include <utility>

#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"

namespace detail_pointHelpers {

bool InRange(double angle, double lo, double hi)
{
    return IsGreaterOrEqual(angle, lo) && IsLessOrEqual(angle, hi);
}

}  // namespace detail_pointHelpers

int PointsCoincide(const rxyzcoord_record& a, const rxyzcoord_record& b, double tolerance)
{
    return IsSamePoint(a, b, tolerance) ? 1 : 0;
}

int IsNearlyEqual(double a, double b, double tolerance)
{
    // The comparison is strict, so a tolerance of 0 refuses even identical values.
    return std::fabs(a - b) < tolerance ? 1 : 0;
}

double MinWithTolerance(double a, double b, double tolerance)
{
    // Near-ties answer a even when b is slightly smaller: 1.0 and 0.999 with tolerance 0.01 give
    // 1.0, so the argument order matters.
    if (IsNearlyEqual(a, b, tolerance))
        return a;
    return a < b ? a : b;
}

int IsInRange(double value, double lower, double upper) { return lower <= value && value <= upper ? 1 : 0; }

int IsEqualInt(int a, int b) { return a == b ? 1 : 0; }

int IsInQuadrant(const rxyzcoord_record& p, const rxyzcoord_record& q, int xSide, int ySide)
{
    using detail_pointHelpers::InRange;
    const double angle = GetAngle(1, q, p);
    if (angle < 0.0)
        return 0;
    // The right side needs two ranges because it spans the wrap at 360. An angle of 90 lies in
    // both x sides, so neighbouring quadrants share their border directions.
    const bool xOk = xSide == 0 ? InRange(angle, 90.0, 270.0)
                                : InRange(angle, 270.0, 360.0) || InRange(angle, 0.0, 90.0);
    const bool yOk = ySide == 1 ? InRange(angle, 180.0, 360.0) : InRange(angle, 0.0, 180.0);
    return xOk && yOk ? 1 : 0;
}

int IsPointOnCircle(const circle_record& circle, const rxyzcoord_record& p)
{
    if (!IsPointInCircle(circle, p))
        return 0;
    const double d = std::sqrt(SumOfSquares(p.x - circle.cx, p.y - circle.cy));
    return IsEqual(d, circle.radius) ? 1 : 0;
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

int IsDirectionInQuadrant(const rxyzcoord_record& first, const rxyzcoord_record& second, int side, int half)
{
    return IsInQuadrant(first, second, side, half);
}

void SwapPoints(rxyzcoord_record& a, rxyzcoord_record& b) { std::swap(a, b); }
void SwapPoint3(rxyzcoord_record& a, rxyzcoord_record& b) { std::swap(a, b); }
void SwapDoubles(double& a, double& b) { std::swap(a, b); }
void SwapInts(int& a, int& b) { std::swap(a, b); }
void SwapSegments(segment_record& a, segment_record& b) { std::swap(a, b); }
void SwapArcRecords(arctype_record& a, arctype_record& b) { std::swap(a, b); }
