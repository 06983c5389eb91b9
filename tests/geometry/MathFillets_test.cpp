/*
 * Checks the construction of rounding arcs and circles of a given radius that touch two lines, a
 * line and a circle, two circles, or a line while passing through a point. Wherever several
 * solutions exist, their order is part of the contract, because callers pick a centre by its
 * position. The count says how many result records hold an answer, so the tests settle it before
 * reading them. A failure is told by the status, and where a count is checked after one it is 0.
 */
#include "MathTestSupport.h"

#include <cmath>

using mathtest::Arc;
using mathtest::Circle;
using mathtest::MathTest;
using mathtest::Pt;

TEST_F(MathTest, CornerArcBetweenLines)
{
    struct Case { int mode; rxyzcoord_record p1, p2, p3, p4; double cx, cy, start, end; };
    // The first two rows share one circle, which touches the axes at (0, 2) and (2, 0). Mode 0
    // returns the quarter facing the corner and mode 1 the remaining three quarters, with the ends
    // exchanged.
    const Case cases[] = {
        {0, Pt(10, 0), Pt(20, 0), Pt(0, 10), Pt(0, 20), 2, 2, 180, 270},
        {1, Pt(10, 0), Pt(20, 0), Pt(0, 10), Pt(0, 20), 2, 2, 270, 180},
        // Rays at 10 and 300 degrees open through 0: the smaller angle is the later ray.
        {0, Pt(std::cos(0.174532925), std::sin(0.174532925)), Pt(0, 0),
         Pt(std::cos(5.235987756), std::sin(5.235987756)), Pt(0, 0), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        arctype_record arc;
        CornerArcBetweenLines(c.mode, c.p1, c.p2, c.p3, c.p4, 2, &arc);
        ASSERT_EQ(GetMathStatus(), 0);
        EXPECT_NEAR(arc.radius, 2.0, 1e-6);
        // A zero centre only marks the row whose expected values are worked out here.
        if (c.cx == 0 && c.cy == 0) {
            // centre on the bisector at 335 degrees; the fillet runs from the 10 degree ray back
            const double bis = 335.0 * kMathPi / 180.0;
            // The rays are 70 degrees apart, so the centre is 2 / sin(35 degrees), about 3.49,
            // from the corner. The touching points lie at right angles to the rays: 10 + 90 = 100
            // and 300 - 90 = 210.
            const double d = 2.0 / std::sin(35.0 * kMathPi / 180.0);
            EXPECT_XY(Pt(arc.cx, arc.cy), d * std::cos(bis), d * std::sin(bis));
            EXPECT_NEAR(arc.start_angle, 100.0, 1e-5);
            EXPECT_NEAR(arc.end_angle, 210.0, 1e-5);
            continue;
        }
        EXPECT_XY(Pt(arc.cx, arc.cy), c.cx, c.cy);
        EXPECT_NEAR(arc.start_angle, c.start, 1e-5);
        EXPECT_NEAR(arc.end_angle, c.end, 1e-5);
    }
    arctype_record arc = Arc(7, 7, 0, 7, 7);
    // The radius is stored even though the lines never meet, while the centre keeps its old value.
    // Only the status tells whether the arc can be used.
    CornerArcBetweenLines(0, Pt(0, 0), Pt(10, 0), Pt(0, 1), Pt(10, 1), 2, &arc);
    EXPECT_EQ(GetMathStatus(), kMathParallelLines);
    EXPECT_EQ(arc.radius, 2.0);
    EXPECT_EQ(arc.cx, 7.0);
}

TEST_F(MathTest, FilletCentresBetweenLines)
{
    int count = 0;
    circle_record c[4];
    FilletLines(Pt(0, 0), Pt(10, 0), Pt(0, 0), Pt(0, 10), 1, &count, &c[0], &c[1], &c[2], &c[3]);
    ASSERT_EQ(count, 4);
    // The lines count as endless, so each quadrant gets a circle. Seen along the two line
    // directions, the order is left of both, left of the first only, right of both, left of the
    // second only.
    const double expected[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_XY(Pt(c[i].cx, c[i].cy), expected[i][0], expected[i][1]);
        EXPECT_EQ(c[i].radius, 1.0);
    }
    // The count of 4 from the previous call must be reset by the failure.
    FilletLines(Pt(0, 0), Pt(10, 0), Pt(0, 1), Pt(10, 1), 1, &count, &c[0], &c[1], &c[2], &c[3]);
    EXPECT_EQ(GetMathStatus(), kMathParallelLines);
    EXPECT_EQ(count, 0);
    FilletLines(Pt(0, 0), Pt(0, 0), Pt(0, 1), Pt(10, 1), 1, &count, &c[0], &c[1], &c[2], &c[3]);
    EXPECT_EQ(GetMathStatus(), kMathCoincidentLinePoints);
}

TEST_F(MathTest, FilletCentresBetweenLineAndCircle)
{
    const double r5 = std::sqrt(5.0), r7 = std::sqrt(7.0);
    struct Case { int mode; circle_record circle; double rho; int status, count; double x1, y1, x2, y2; };
    // In the first row a centre must be 1 above the line and 2 + 1 = 3 from (5, 3), which puts it
    // sqrt(9 - 4) to either side of x = 5. In the row inside the circle the distance is 5 - 1 = 4
    // instead, giving sqrt(16 - 9). Raising the circle to y = 4 leaves one centre and y = 5 none.
    const Case cases[] = {
        {1, Circle(5, 3, 2), 1, 0, 2, 5 + r5, 1, 5 - r5, 1},
        {3, Circle(5, 3, 2), 1, kMathNoFillet, 0, 0, 0, 0, 0},
        {1, Circle(5, 5, 2), 1, kMathNoFillet, 0, 0, 0, 0, 0},
        {1, Circle(5, 4, 2), 1, 0, 1, 5, 1, 0, 0},  // just reaches: one centre
        {4, Circle(5, -2, 5), 1, 0, 2, 5 + r7, 1, 5 - r7, 1},  // inside the circle, across the line
        {7, Circle(5, 3, 2), 1, kMathUnknownMode, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " cy " << c.circle.cy);
        circle_record a, b;
        int count = -1;
        FilletLineArc(c.mode, Pt(0, 0), Pt(10, 0), c.circle, c.rho, &count, &a, &b);
        EXPECT_EQ(GetMathStatus(), c.status);
        ASSERT_EQ(count, c.count);
        if (count >= 1) EXPECT_XY(Pt(a.cx, a.cy), c.x1, c.y1);
        if (count == 2) EXPECT_XY(Pt(b.cx, b.cy), c.x2, c.y2);
        if (count >= 1) {
            EXPECT_EQ(a.radius, c.rho);
        }
    }
}

TEST_F(MathTest, FilletCentresBetweenCircles)
{
    circle_record a, b;
    int count = -1;
    // In mode 0 a centre is the sum of the radii from each circle: 3 from both here, so it is
    // sqrt(9 - 4) off the centre line. Radius 1 makes the sums just meet at (2, 0), and 0.5
    // reaches only 1.5 from each side of a gap of 4.
    FilletArcs(0, Circle(0, 0, 1), Circle(4, 0, 1), 2, &a, &b, &count);
    ASSERT_EQ(count, 2);
    EXPECT_XY(Pt(a.cx, a.cy), 2, std::sqrt(5.0));  // left of the direction between the centres
    EXPECT_XY(Pt(b.cx, b.cy), 2, -std::sqrt(5.0));
    EXPECT_EQ(a.radius, 2.0);
    FilletArcs(0, Circle(0, 0, 1), Circle(4, 0, 1), 1, &a, &b, &count);
    ASSERT_EQ(count, 1);
    EXPECT_XY(Pt(a.cx, a.cy), 2, 0);
    FilletArcs(0, Circle(0, 0, 1), Circle(4, 0, 1), 0.5, &a, &b, &count);
    EXPECT_EQ(GetMathStatus(), kMathNoFillet);
    FilletArcs(1, Circle(0, 0, 1), Circle(4, 0, 1), 1, &a, &b, &count);  // R1 = 0
    EXPECT_EQ(GetMathStatus(), kMathNoFillet);
    FilletArcs(0, Circle(0, 0, 1), Circle(0, 0, 2), 1, &a, &b, &count);
    EXPECT_EQ(GetMathStatus(), kMathConcentric);
    FilletArcs(5, Circle(0, 0, 1), Circle(4, 0, 1), 1, &a, &b, &count);
    EXPECT_EQ(GetMathStatus(), kMathUnknownMode);
    EXPECT_EQ(count, 0);
}

TEST_F(MathTest, CirclesThroughPointTouchingLine)
{
    struct Case { rxyzcoord_record p; int status, count; double x1, y1, x2, y2; };
    // The circle has radius 1 and lies on the point's side of the line. A point at height 1 allows
    // two centres, height 2 just one, and height 3 is beyond the diameter. A point on the line
    // gets a status of its own.
    const Case cases[] = {
        {Pt(0, 1), 0, 2, 1, 1, -1, 1},
        {Pt(0, 2), 0, 1, 0, 1, 0, 0},
        {Pt(0, -2), 0, 1, 0, -1, 0, 0},
        {Pt(0, 3), kMathPointTooFar, 0, 0, 0, 0, 0},
        {Pt(3, 0), kMathPointOnLine, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        circle_record a, b;
        int count = -1;
        CirclesThroughPointTangentToLine(1, c.p, Pt(10, 0), Pt(0, 0), &a, &b, &count);
        EXPECT_EQ(GetMathStatus(), c.status);
        ASSERT_EQ(count, c.count);
        if (count >= 1) EXPECT_XY(Pt(a.cx, a.cy), c.x1, c.y1);
        if (count == 2) EXPECT_XY(Pt(b.cx, b.cy), c.x2, c.y2);
    }
}
