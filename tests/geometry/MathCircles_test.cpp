/*
 * Checks how circles and arcs are built from points, sweeps, chords and radii, and how finished
 * arcs answer box, on-arc and distance queries. The routines write through an out-pointer and
 * report failure through the math status, so several cases load the result with odd values first
 * and expect them to survive a failure. Arcs run counter-clockwise from start to end angle, in
 * degrees here, and the end angle may lie below the start or beyond 360. ComputeArcEnds has to run
 * before GetArcBox, which takes the two end points from its caller.
 */
#include "MathTestSupport.h"

#include <cmath>

using mathtest::Arc;
using mathtest::Circle;
using mathtest::MathTest;
using mathtest::Pt;

TEST_F(MathTest, CircleFromPointsModes)
{
    struct Case { int mode; rxyzcoord_record p1, p2, p3; int status; double cx, cy, r; };
    // Mode 0 takes p1 and p2 as the ends of a diameter, mode 1 passes through three points, mode 2
    // inscribes the circle in the triangle and mode 3 in the square. The 3-4-5 triangle gives
    // radius (3 + 4 - 5) / 2 = 1. Mode 3 needs the lower left and upper right corners: (0, 10)
    // with (10, 0) spans a square too, but is refused.
    const Case cases[] = {
        {0, Pt(0, 0), Pt(4, 0), Pt(0, 0), 0, 2, 0, 2},
        {1, Pt(0, 0), Pt(2, 0), Pt(0, 2), 0, 1, 1, std::sqrt(2.0)},
        {1, Pt(0, 0), Pt(1, 1), Pt(2, 2), kMathSameLineOrCollinear, 0, 0, 0},
        {2, Pt(0, 0), Pt(4, 0), Pt(0, 3), 0, 1, 1, 1},
        {3, Pt(0, 0), Pt(10, 10), Pt(0, 0), 0, 5, 5, 5},
        {3, Pt(10, 10), Pt(0, 0), Pt(0, 0), 0, 5, 5, 5},  // corners in the other order: same square
        {3, Pt(0, 0), Pt(10, 8), Pt(0, 0), kMathNotASquare, 0, 0, 0},
        {3, Pt(0, 10), Pt(10, 0), Pt(0, 0), kMathNotASquare, 0, 0, 0},
        {4, Pt(0, 0), Pt(10, 0), Pt(0, 0), kMathUnknownMode, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " p2 " << c.p2.x << "," << c.p2.y);
        circle_record out = Circle(-1, -1, -1);
        // The centre z must survive success and failure alike, as only the values in the plane are
        // computed.
        out.cz = 9;
        CircleFromPoints(c.mode, c.p1, c.p2, c.p3, &out);
        // The cases share one status, so a success has to clear an earlier failure: the triangle
        // case runs straight after the collinear one.
        EXPECT_EQ(GetMathStatus(), c.status);
        EXPECT_EQ(GetAbsoluteDistances(), 0);  // put back on every way out
        EXPECT_EQ(out.cz, 9.0);
        if (c.status != 0) {
            EXPECT_EQ(out.radius, -1.0);
            continue;
        }
        EXPECT_XY(Pt(out.cx, out.cy), c.cx, c.cy);
        EXPECT_NEAR(out.radius, c.r, 1e-9);
        // F is the constant term of x^2 + y^2 + Dx + Ey + F = 0; centre (5, 5) with radius 5 gives
        // 25 + 25 - 25 = 25.
        EXPECT_NEAR(out.F, c.cx * c.cx + c.cy * c.cy - c.r * c.r, 1e-9);
    }
}

TEST_F(MathTest, ArcThroughThreePointsKeepsTheMiddlePointOnTheArc)
{
    const double s3 = std::sqrt(3.0) / 2.0;
    struct Case { rxyzcoord_record p1, p2, p3; double start, end; };
    // In the second row the points run clockwise, so the ends are exchanged: the arc starts at p3,
    // whose 0 degrees is written as 360, and reaches p1 at 180 by way of 90. In the third, p1 is
    // at 300, the middle point at 350 and p3 at 20, which becomes 380 so that the end stays above
    // the start.
    const Case cases[] = {
        {Pt(1, 0), Pt(0, 1), Pt(-1, 0), 0, 180},
        {Pt(-1, 0), Pt(0, 1), Pt(1, 0), 360, 180},
        {Pt(0.5, -s3), Pt(std::cos(-10 * kMathPi / 180), std::sin(-10 * kMathPi / 180)),
         Pt(std::cos(20 * kMathPi / 180), std::sin(20 * kMathPi / 180)), 300, 380},
    };
    for (const Case& c : cases) {
        arctype_record arc;
        ArcThroughThreePoints(c.p1, c.p2, c.p3, &arc);
        EXPECT_EQ(GetMathStatus(), 0);
        EXPECT_XY(Pt(arc.cx, arc.cy), 0, 0);
        EXPECT_NEAR(arc.radius, 1.0, 1e-9);
        EXPECT_EQ(arc.unit, 1);
        EXPECT_NEAR(arc.start_angle, c.start, 1e-5);
        EXPECT_NEAR(arc.end_angle, c.end, 1e-5);
    }
    // Collinear points: a failure status and no arc, never NaN angles.
    arctype_record arc = Arc(7, 7, 7, 7, 7);
    ArcThroughThreePoints(Pt(0, 0), Pt(1, 1), Pt(2, 2), &arc);
    EXPECT_EQ(GetMathStatus(), kMathSameLineOrCollinear);
    EXPECT_EQ(arc.radius, 7.0);
    EXPECT_EQ(arc.start_angle, 7.0);
}

TEST_F(MathTest, ArcFromSweepAndChord)
{
    struct Sweep { double sweep, start, end; };
    // Sweeps are in radians, the stored angles in degrees. A full turn has to stay 0 to 360, since
    // folding 360 back to 0 would make it look like the zero sweep beside it.
    const Sweep sweeps[] = {
        {kMathHalfPi, 0, 90}, {kMathTwoPi, 0, 360}, {0, 0, 0},
        {-kMathHalfPi, 270, 0},  // clockwise: the same quarter as a counter-clockwise arc
    };
    for (const Sweep& s : sweeps) {
        SCOPED_TRACE(s.sweep);
        SetTolerance(0.25);
        arctype_record arc;
        ArcFromStartCentreSweep(Pt(10, 0), Pt(0, 0), s.sweep, &arc);
        EXPECT_EQ(GetTolerance(), 0.25);  // the caller's tolerance comes back
        EXPECT_NEAR(arc.radius, 10.0, 1e-12);
        EXPECT_NEAR(arc.start_angle, s.start, 1e-6);
        EXPECT_NEAR(arc.end_angle, s.end, 1e-6);
    }
    struct Chord { double chord, end; };
    // The end angle is 2 * asin(chord / (2 * radius)): chord 10 on radius 10 gives 2 * asin(0.5) =
    // 60 degrees. Chord 30 exceeds the diameter of 20 and is held at the half turn.
    const Chord chords[] = {{10, 60}, {20, 180}, {30, 180}};
    for (const Chord& c : chords) {
        arctype_record arc;
        ArcFromStartCentreChord(Pt(10, 0), Pt(0, 0), c.chord, &arc);
        EXPECT_EQ(arc.start_angle, 0.0);
        EXPECT_NEAR(arc.end_angle, c.end, 1e-6) << c.chord;
    }
    // A zero chord leaves the end angle as the caller set it.
    arctype_record arc = Arc(0, 0, 0, 5, 77);
    ArcFromStartCentreChord(Pt(10, 0), Pt(0, 0), 0.0, &arc);
    EXPECT_EQ(arc.end_angle, 77.0);
}

TEST_F(MathTest, ArcCentreFromChordAndRadius)
{
    struct Case { double r; int status; double cx, cy, start, end; };
    // The centre lies left of the direction from the first point to the second. With radius 2 and
    // half chord 1 it is sqrt(4 - 1) above the chord, and the arc below it runs from 240 to 300.
    const Case cases[] = {
        {1, 0, 0, 0, 180, 0},
        {2, 0, 0, std::sqrt(3.0), 240, 300},
        {0.9, kMathNoArcOfRadius, 0, 0, 0, 0},  // chord longer than the diameter
        {-1, kMathNoArcOfRadius, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        arctype_record arc = Arc(9, 9, 9, 9, 9);
        GetArcCentre(Pt(-1, 0), Pt(1, 0), c.r, &arc);
        EXPECT_EQ(GetMathStatus(), c.status);
        if (c.status != 0) {
            EXPECT_EQ(arc.cx, 9.0);
            EXPECT_EQ(arc.start_angle, 9.0);
            continue;
        }
        EXPECT_XY(Pt(arc.cx, arc.cy), c.cx, c.cy);
        EXPECT_NEAR(arc.start_angle, c.start, 1e-6);
        EXPECT_NEAR(arc.end_angle, c.end, 1e-6);
    }
    arctype_record arc;
    GetArcCentre(Pt(1, 1), Pt(1, 1), 5, &arc);
    EXPECT_EQ(GetMathStatus(), kMathSameLineOrCollinear);
    EXPECT_FALSE(std::isnan(arc.cx));
}

TEST_F(MathTest, ArcBoxFollowsTheQuadrantsPassed)
{
    const double h = std::sqrt(0.5);
    struct Case { double start, end, llx, lly, urx, ury; };
    // Each axis direction the arc passes pushes that side out to the full radius; the other sides
    // come from the end points. 45 to 135 passes only 90, so just the top reaches 1, while 135 to
    // 45 passes 180, 270 and 0 and keeps its top at sqrt(0.5).
    const Case cases[] = {
        {45, 135, -h, h, h, 1},
        {135, 45, -1, -1, 1, h},
        {10, 20, std::cos(20 * kMathPi / 180), std::sin(10 * kMathPi / 180),
         std::cos(10 * kMathPi / 180), std::sin(20 * kMathPi / 180)},
        {20, 10, -1, -1, 1, 1},  // same quadrant, almost all the way round
        {0, 360, -1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        const arctype_record arc = Arc(0, 0, 1, c.start, c.end);
        rxyzcoord_record s, e;
        ComputeArcEnds(arc, &s, &e);
        box_record box;
        GetArcBox(arc, s, e, &box);
        EXPECT_XY(box.lower_left, c.llx, c.lly);
        EXPECT_XY(box.upper_right, c.urx, c.ury);
    }
}

TEST_F(MathTest, PointOnArcInCircleAndDistances)
{
    // The geometry tolerance is the allowed gap between point and arc: half of it still counts as
    // on the arc, twice does not.
    const double g = GetGeometryTolerance();
    EXPECT_FALSE(IsPointOnArc(Arc(0, 0, 5, 0, 90), Pt(5 + 2 * g, 0)));
    EXPECT_TRUE(IsPointOnArc(Arc(0, 0, 5, 0, 90), Pt(5 + 0.5 * g, 0)));
    EXPECT_TRUE(IsPointOnArc(Arc(0, 0, 5, 270, 90), Pt(5, 0)));
    EXPECT_FALSE(IsPointOnArc(Arc(0, 0, 5, 270, 90), Pt(-5, 0)));
    EXPECT_TRUE(IsPointOnArc(Arc(0, 0, 5, 0, 360), Pt(-5, 0)));

    // A circle without radius contains nothing, not even its own centre, and the status tells this
    // apart from an ordinary miss.
    EXPECT_FALSE(IsPointInCircle(Circle(0, 0, 0), Pt(0, 0)));
    EXPECT_EQ(GetMathStatus(), kMathZeroRadius);
    EXPECT_TRUE(IsPointInCircle(Circle(0, 0, 2), Pt(2, 0)));
    EXPECT_FALSE(IsPointInCircle(Circle(0, 0, 2), Pt(2.1, 0)));

    const arctype_record quarter = Arc(0, 0, 5, 0, 90);
    EXPECT_NEAR(DistancePointToArc(quarter, Pt(6, 8)), 5.0, 1e-9);          // through the arc
    // The point's direction, about 233 degrees, is outside the quarter, so the nearer end decides:
    // (5, 0) is sqrt(64 + 16) away, (0, 5) is sqrt(9 + 81).
    EXPECT_NEAR(DistancePointToArc(quarter, Pt(-3, -4)), std::sqrt(80.0), 1e-9);  // end (5, 0), not the far hit
    EXPECT_NEAR(DistancePointToArc(quarter, Pt(0, 0)), 5.0, 1e-9);          // the centre
    EXPECT_NEAR(DistanceToNearerArcEnd(quarter, Pt(5, 1)), 1.0, 1e-9);
}
