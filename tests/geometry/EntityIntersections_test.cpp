// Intersections of two drawing entities as the drawing, editing and turning
// code ask for them: the segment and carrier-line cases, the end points and
// the outer tangency that the general solvers miss, and which of two points
// comes first.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/MathCore.h"

namespace entityintersections_test {

rxyzcoord_record P(double x, double y) { return rxyzcoord_record{x, y, 0.0}; }

CTavArc Arc(double cx, double cy, double r, double startDeg, double endDeg)
{
    arctype_record a;
    a.cx = cx;
    a.cy = cy;
    a.radius = r;
    a.unit = GL_ARC_UNIT_DEGREES;
    a.start_angle = startDeg;
    a.end_angle = endDeg;
    return CTavArc(a);
}

void ExpectPoint(const rxyzcoord_record& p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-6) << what;
    EXPECT_NEAR(p.y, y, 1e-6) << what;
}

TEST(EntityIntersections, LinesAsSegmentsAndAsCarriers)
{
    SetTolerance(1e-05);
    struct Case {
        const char* what;
        CTavLine a, b;
        int flag;
        int count;
        double x, y;
    } cases[] = {
        {"parallel segments", {0, 0, 10, 0}, {0, 1, 10, 1}, 0, 0, 0, 0},
        {"collinear, touching end to end", {0, 0, 5, 0}, {5, 0, 9, 0}, 0, 1, 5, 0},
        {"crossing segments", {0, 0, 10, 10}, {0, 10, 10, 0}, 0, 1, 5, 5},
        {"would cross when extended", {0, 0, 1, 1}, {0, 10, 1, 9}, 0, 0, 0, 0},
        {"the same, as whole lines", {0, 0, 1, 1}, {0, 10, 1, 9}, 1, 1, 5, 5},
    };
    for (Case& c : cases) {
        rxyzcoord_record p1 = P(-99, -99), p2 = P(-77, -77);
        EXPECT_EQ(IntersectLineLine(c.a, c.b, p1, p2, c.flag), c.count) << c.what;
        if (c.count == 1)
            ExpectPoint(p1, c.x, c.y, c.what);
        EXPECT_EQ(IntersectEntityPair(&c.a, &c.b, p1, p2, c.flag), c.count) << c.what;
    }
}

TEST(EntityIntersections, LineAndArc)
{
    SetTolerance(1e-05);
    const CTavArc circle = Arc(0, 0, 5, 0, 360);
    rxyzcoord_record p1, p2;

    // Crossing twice: the point nearer to the line's end comes first, for
    // either direction of the line and with the entities either way round.
    CTavLine rightwards(-10, 0, 10, 0);
    ASSERT_EQ(IntersectLineArc(rightwards, circle, p1, p2, 0), 2);
    ExpectPoint(p1, 5, 0, "nearer to the end (10, 0)");
    ExpectPoint(p2, -5, 0, "the other");
    CTavLine leftwards(10, 0, -10, 0);
    ASSERT_EQ(IntersectArcLine(circle, leftwards, p1, p2, 0), 2);
    ExpectPoint(p1, -5, 0, "nearer to the end (-10, 0)");

    // A segment short of the circle meets it only as a whole line.
    CTavLine shortLine(-2, 0, 2, 0);
    EXPECT_EQ(IntersectLineArc(shortLine, circle, p1, p2, 0), 0);
    ASSERT_EQ(IntersectLineArc(shortLine, circle, p1, p2, 1), 2);
    ExpectPoint(p1, 5, 0, "the carrier line, nearer to its end");

    // An arc from 0 to 90 degrees and a segment that starts at the arc's end
    // point and leads away from the circle: that one shared point.
    const CTavArc quarter = Arc(0, 0, 5, 0, 90);
    CTavLine fromEnd(0, 5, -4, 9);
    ASSERT_EQ(IntersectLineArc(fromEnd, quarter, p1, p2, 0), 1);
    ExpectPoint(p1, 0, 5, "the line's start at the arc's end");
    CTavLine toStart(9, -4, 5, 0);
    ASSERT_EQ(IntersectEntityPair(&toStart, const_cast<CTavArc*>(&quarter), p1, p2, 0), 1);
    ExpectPoint(p1, 5, 0, "the line's end at the arc's start");
}

TEST(EntityIntersections, TwoArcs)
{
    SetTolerance(1e-05);
    rxyzcoord_record p1, p2;

    // Two circles crossing: the point nearer to the first arc's end first.
    const CTavArc first = Arc(0, 0, 5, 0, 90);  // ends at (0, 5)
    const CTavArc second = Arc(6, 0, 5, 0, 360);
    ASSERT_EQ(IntersectArcArc(Arc(0, 0, 5, -90, 90), second, p1, p2), 2);
    ExpectPoint(p1, 3, 4, "nearer to the end (0, 5) of the first arc");
    ExpectPoint(p2, 3, -4, "the other");
    ASSERT_EQ(IntersectArcArc(first, second, p1, p2), 1);
    ExpectPoint(p1, 3, 4, "only the upper crossing lies on the quarter");

    // Touching from outside: one point on the line of the centres.
    const CTavArc left = Arc(0, 0, 2, 0, 360);
    const CTavArc right = Arc(5, 0, 3, 0, 360);
    ASSERT_EQ(IntersectArcArc(left, right, p1, p2), 1);
    ExpectPoint(p1, 2, 0, "outer tangency");
    ASSERT_EQ(IntersectArcArc(Arc(0, 0, 2, -90, 90), Arc(5, 0, 3, 90, 270), p1, p2), 1);
    ExpectPoint(p1, 2, 0, "outer tangency of two half circles");
    EXPECT_EQ(IntersectArcArc(Arc(0, 0, 2, 90, 270), Arc(5, 0, 3, 90, 270), p1, p2), 0)
        << "the touching point is not on the first arc";

    // Two full circles touching from inside both start at the touching point.
    ASSERT_EQ(IntersectArcArc(Arc(0, 0, 5, 0, 360), Arc(3, 0, 2, 0, 360), p1, p2), 1);
    ExpectPoint(p1, 5, 0, "the shared start");

    // Arcs of one circle that meet end to end: the shared end points.
    ASSERT_EQ(IntersectArcArc(Arc(0, 0, 5, 0, 90), Arc(0, 0, 5, 90, 180), p1, p2), 1);
    ExpectPoint(p1, 0, 5, "the first arc's end is the second's start");
    ASSERT_EQ(IntersectArcArc(Arc(0, 0, 5, 0, 180), Arc(0, 0, 5, 180, 360), p1, p2), 2);
    ExpectPoint(p1, 5, 0, "the first arc's start first");
    ExpectPoint(p2, -5, 0, "then its end");
}

}  // namespace entityintersections_test
