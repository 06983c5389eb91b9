// The small point helpers: coincidence and comparisons, the half-plane
// direction test, a point on a circle and the exchanges.
#include <gtest/gtest.h>

#include "geometry/entities/PointHelpers.h"
#include "geometry/math/MathCore.h"

namespace enthelpers_test {

rxyzcoord_record P(double x, double y) { return rxyzcoord_record{x, y, 0.0}; }

TEST(PointHelpers, CoincidenceAndNearEquality)
{
    EXPECT_EQ(PointsCoincide(P(1, 1), rxyzcoord_record{1.000005, 0.999995, 7.0}, 1e-05), 1);
    EXPECT_EQ(PointsCoincide(P(1, 1), P(1.0001, 1), 1e-05), 0);
    EXPECT_EQ(IsNearlyEqual(1.0, 1.0 + 5e-06, 1e-05), 1);
    EXPECT_EQ(IsNearlyEqual(1.0, 1.5, 0.5), 0) << "the bound itself is not near";
}

TEST(PointHelpers, DirectionInQuadrant)
{
    SetTolerance(1e-05);
    struct Case {
        double x, y;
        int xSide, ySide, expected;
    } cases[] = {
        {-1, 1, 0, 0, 1},   // 135 degrees: left and above
        {-1, 1, 1, 0, 0},   // not right
        {1, -1, 1, 1, 1},   // 315: right and below
        {1, -1, 1, 0, 0},   // not above
        {-1, 0, 0, 0, 1},   // 180 lies on both bounds of the upper and the left half
        {-1, 0, 0, 1, 1},
        {0, 1, 0, 0, 1},    // 90 counts as left and right
        {0, 1, 1, 0, 1},
        {1, 0, 1, 1, 0},    // 0 degrees is not in 180..360 (no wrap)
        {0, 0, 0, 0, 0},    // no direction
    };
    const rxyzcoord_record q = P(0, 0);
    for (const Case& c : cases)
        EXPECT_EQ(IsInQuadrant(P(c.x, c.y), q, c.xSide, c.ySide), c.expected)
            << c.x << ", " << c.y << " sides " << c.xSide << c.ySide;
}

TEST(PointHelpers, PointOnCircle)
{
    SetTolerance(1e-05);
    circle_record circle;
    circle.cx = 2.0;
    circle.cy = 3.0;
    circle.radius = 5.0;
    EXPECT_EQ(IsPointOnCircle(circle, P(7, 3)), 1);
    EXPECT_EQ(IsPointOnCircle(circle, P(5, 7)), 1);
    EXPECT_EQ(IsPointOnCircle(circle, P(4, 3)), 0) << "inside";
    EXPECT_EQ(IsPointOnCircle(circle, P(8, 3)), 0) << "outside";
    circle.radius = 0.0;
    EXPECT_EQ(IsPointOnCircle(circle, P(2, 3)), 0);
}

TEST(PointHelpers, Exchanges)
{
    rxyzcoord_record a{1, 2, 3}, b{4, 5, 6};
    SwapPoint3(a, b);
    EXPECT_EQ(a.z, 6.0);
    EXPECT_EQ(b.x, 1.0);
    double u = 1.0, v = 2.0;
    SwapDoubles(u, v);
    EXPECT_EQ(u, 2.0);
}

TEST(PointHelpers, RangesAndTolerantMinimum)
{
    EXPECT_EQ(1, IsInRange(2.0, 2.0, 3.0));
    EXPECT_EQ(0, IsInRange(3.0000001, 2.0, 3.0));
    EXPECT_EQ(2.0, MinWithTolerance(2.0, 1.99999, 0.001));
    EXPECT_EQ(1.5, MinWithTolerance(2.0, 1.5, 0.001));
}

TEST(PointHelpers, DirectionQuadrantsAndCircles)
{
    const rxyzcoord_record origin{0.0, 0.0, 0.0};
    EXPECT_EQ(1, IsDirectionInQuadrant({1.0, 1.0, 0.0}, origin, 1, 0));   // 45 degrees
    EXPECT_EQ(0, IsDirectionInQuadrant({-1.0, 1.0, 0.0}, origin, 1, 0));  // 135 degrees
    EXPECT_EQ(1, IsDirectionInQuadrant({-1.0, -1.0, 0.0}, origin, 0, 1)); // 225 degrees
    arctype_record arc;
    arc.radius = 5.0;
    arc.start_angle = 0.0;
    arc.end_angle = 90.0;
    EXPECT_EQ(1, IsPointOnCircle(arc, {0.0, -5.0, 0.0})) << "the full circle counts";
    EXPECT_EQ(0, IsPointOnCircle(arc, {0.0, -4.0, 0.0}));
    int a = 1, b = 2;
    SwapInts(a, b);
    EXPECT_EQ(2, a);
    EXPECT_EQ(1, IsEqualInt(a, 2));
}

}  // namespace enthelpers_test
