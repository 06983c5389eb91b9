/*
 * Checks the plane geometry helpers: the direction from one point to another, points on a circle,
 * comparisons with a tolerance, and the two ends of an arc. Most cases sit in tables that name the
 * angle unit along with the input. The helpers share state between calls: GlGetStatus tells how
 * the last computation went, and computing a polar point also changes the tolerance used by the
 * comparisons. A test that depends on the tolerance must therefore set it first, whatever ran
 * before.
 */
#include "opengl/GlHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gl_helpers_test {

// Unit 1 gives the angle in degrees, 0 in radians. The start point is the origin in all cases.
struct AngleCase {
    int unit;
    rxyzcoord_record to;
    double expected;
};

TEST(OpenGLHelpers, DirectionAngles)
{
    const rxyzcoord_record origin{0, 0, 0};
    // Angles run counterclockwise from the positive x axis and are not negative, which leaves -1
    // free to mean that there is no direction. A tiny difference counts as none: a y of 0.00001 at
    // x = 3 would be about 0.0002 degrees, yet 0 is expected.
    const AngleCase cases[] = {
        {1, {0.00005, -0.00005, 0}, -1.0},  // coinciding points, also in degrees
        {0, {0, 0, 0}, -1.0},
        {1, {-1, -1, 0}, 225.0},
        {1, {1, 1, 0}, 45.0},
        {1, {1, -1, 0}, 315.0},
        {1, {-1, 1, 0}, 135.0},
        {1, {0, 2, 0}, 90.0},
        {1, {0, -2, 0}, 270.0},
        {1, {-3, 0, 0}, 180.0},
        {1, {3, 0.00001, 0}, 0.0},
        {0, {0, 1, 0}, 1.5707963265},
        {0, {-1, 0, 0}, 3.141592653},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(GlGetAngle(c.unit, origin, c.to), c.expected, 1e-7)
            << "to " << c.to.x << "," << c.to.y << " unit " << c.unit;
}

struct PolarCase {
    unsigned char mode;
    double angle;
    double x, y;
};

TEST(OpenGLHelpers, PolarPoints)
{
    const rxyzcoord_record centre{10, 20, 7};
    // Mode 2 counts quadrants, and between whole numbers it is not linear in the angle: 0.5 gives
    // the direction (0.6, 0.8), so the point is (13, 24) and not the one at 45 degrees.
    const PolarCase cases[] = {
        {0, 0.0, 15, 20},     {0, 90.0, 10, 25},   {0, 180.0, 5, 20},  {0, 270.0, 10, 15},
        {0, 360.0, 15, 20},   // reduced by a whole turn
        {0, -90.0, 10, 15},   // negative angles are not reduced: same point as 270
        {0, 45.0, 10 + 5 * std::sqrt(0.5), 20 + 5 * std::sqrt(0.5)},
        {1, 3.141592653, 5, 20},
        {2, 0.0, 15, 20},     {2, 1.0, 10, 25},    {2, 2.0, 5, 20},    {2, 3.0, 10, 15},
        {2, 0.5, 10 + 5 * 0.6, 20 + 5 * 0.8},  // q = 2 atan 0.5
    };
    for (const PolarCase& c : cases) {
        // z starts as -1, unlike the centre's 7, so a copied z would be noticed.
        rxyzcoord_record out{0, 0, -1};
        GlGetPolarPoint(c.mode, centre, 5.0, c.angle, out);
        EXPECT_EQ(GlGetStatus(), 0);
        EXPECT_NEAR(out.x, c.x, 1e-6) << int(c.mode) << " " << c.angle;
        EXPECT_NEAR(out.y, c.y, 1e-6) << int(c.mode) << " " << c.angle;
        EXPECT_EQ(out.z, -1) << "z stays untouched";
    }
}

TEST(OpenGLHelpers, HugeAnglesAreReducedWithoutEndlessTurning)
{
    const rxyzcoord_record centre{0, 0, 0};
    // At 1e300 taking off one turn does not change a double at all, so a loop of subtractions
    // would never end. The direction has no meaning at such sizes; just the distance from the
    // centre is checked.
    for (double angle : {1e300, 1e20, 3.6e9}) {
        for (unsigned char mode : {0, 1}) {
            rxyzcoord_record out;
            GlGetPolarPoint(mode, centre, 2.0, angle, out);
            EXPECT_NEAR(std::hypot(out.x, out.y), 2.0, 1e-9) << angle << " mode " << int(mode);
        }
    }
    rxyzcoord_record out{1, 2, 3};
    GlGetPolarPoint(1, centre, 2.0, HUGE_VAL, out);  // returns; no point to speak of
    EXPECT_FALSE(std::isfinite(out.x));
    // Some turns are still taken off one by one, as always.
    GlGetPolarPoint(0, centre, 2.0, 3600.0 + 90.0, out);
    EXPECT_NEAR(out.x, 0.0, 1e-6);
    EXPECT_NEAR(out.y, 2.0, 1e-6);
}

TEST(OpenGLHelpers, PolarPointFailuresLeaveThePoint)
{
    const rxyzcoord_record centre{0, 0, 0};
    rxyzcoord_record out{1, 2, 3};
    // Quadrant values stop short of 4, so 4.0 is refused with status 19; an unknown mode gives 1.
    // The point is checked after both calls.
    GlGetPolarPoint(2, centre, 5.0, 4.0, out);
    EXPECT_EQ(GlGetStatus(), 19);
    GlGetPolarPoint(7, centre, 5.0, 1.0, out);
    EXPECT_EQ(GlGetStatus(), 1);
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.y, 2);
}

TEST(OpenGLHelpers, ComparisonsAreExactUntilAPolarPointIsComputed)
{
    GlSetTolerance(0.0);  // as when the library is loaded
    // With equal values both tests answer true, so despite their names they include equality.
    EXPECT_TRUE(GlIsGreater(1.0, 1.0));
    EXPECT_TRUE(GlIsLess(1.0, 1.0));
    EXPECT_FALSE(GlIsEqual(1.0, 1.00001));
    rxyzcoord_record out;
    GlGetPolarPoint(0, rxyzcoord_record{}, 1.0, 10.0, out);
    // The polar point has left a tolerance behind: a gap of 0.00005 now passes as equal, one of
    // 0.0002 does not.
    EXPECT_TRUE(GlIsEqual(1.0, 1.00001));
    EXPECT_TRUE(GlIsGreaterOrEqual(0.99995, 1.0));
    EXPECT_FALSE(GlIsGreaterOrEqual(0.9998, 1.0));
    EXPECT_TRUE(GlIsLessOrEqual(1.00005, 1.0));
}

TEST(OpenGLHelpers, ArcEndsFollowTheAngleUnit)
{
    arctype_record arc;
    arc.cx = 1;
    arc.cy = 1;
    arc.radius = 2;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = 90;
    arc.end_angle = 180;
    rxyzcoord_record s, e;
    // From the centre (1, 1) with radius 2, 90 degrees leads to (1, 3) and 180 to (-1, 1).
    GlComputeArcEnds(arc, s, e);
    EXPECT_NEAR(s.x, 1, 1e-7);
    EXPECT_NEAR(s.y, 3, 1e-7);
    EXPECT_NEAR(e.x, -1, 1e-7);
    EXPECT_NEAR(e.y, 1, 1e-7);

    arc.unit = GL_ARC_UNIT_QUADRANT;
    arc.start_angle = 4.5;  // out of range: the end point is not computed
    rxyzcoord_record s2{9, 9, 9}, e2{8, 8, 8};
    GlComputeArcEnds(arc, s2, e2);
    EXPECT_EQ(GlGetStatus(), 19);
    EXPECT_EQ(e2.x, 8);

    arc.unit = 5;  // no defined mode
    GlComputeArcEnds(arc, s2, e2);
    EXPECT_EQ(GlGetStatus(), 1);
    EXPECT_EQ(s2.x, 9);
}

}  // namespace test
