/*
 * Checks where lines, segments, circles and arcs meet, and the tangents from a point or between
 * two circles. The arc cases build on the circle ones: two circles may meet in two points, but
 * only those lying on both arcs are kept and counted. The kind argument selects which form of the
 * line is used, and the other forms are passed as fillers. The order of two solutions is fixed and
 * tested, since callers tell them apart by position alone. Counts start at -1 in many tests, so a
 * routine that fails to set them is noticed.
 */
#include "MathTestSupport.h"

#include <cmath>

using mathtest::Arc;
using mathtest::Circle;
using mathtest::MathTest;
using mathtest::Pt;

namespace {
// Fillers for the line forms that the chosen kind does not use.
const line_equation_record kNoLineEq;
const line_param_record kNoLineParam;
const rxyzcoord_record kZero;

// The direction is stored as given, without scaling, which lets a test pass one that is not of
// unit length.
line_param_record ParamLine(double x, double y, double ux, double uy)
{
    line_param_record l;
    l.x = x;
    l.y = y;
    l.ux = ux;
    l.uy = uy;
    return l;
}
}  // namespace

TEST_F(MathTest, LineCircleSolutionOrder)
{
    struct Case { int kind; rxyzcoord_record p1, p2; line_param_record line; circle_record c;
                  int count; double x1, y1, x2, y2; };
    // Kind 0 is the segment from p1 to p2 and kind 2 a line with point and direction. The circle
    // cuts the x axis at 3 and 7; p2 at 10 puts 7 first, and p2 at 4 leaves only 3. In the last
    // row the direction (0, 2) reaches y = -3 at parameter -1.5, ahead of y = 3 at 1.5.
    const Case cases[] = {
        {0, Pt(0, 0), Pt(10, 0), {}, Circle(5, 0, 2), 2, 7, 0, 3, 0},  // nearer to p2 first
        {0, Pt(0, 0), Pt(4, 0), {}, Circle(5, 0, 2), 1, 3, 0, 0, 0},
        {0, Pt(0, 5), Pt(10, 5), {}, Circle(5, 0, 2), 0, 0, 0, 0, 0},
        {2, kZero, kZero, ParamLine(0, 3, 1, 0), Circle(0, 0, 3), 1, 0, 3, 0, 0},  // touching
        {2, kZero, kZero, ParamLine(0, 0, 0, 2), Circle(0, 0, 3), 2, 0, -3, 0, 3},  // smaller parameter first
    };
    for (const Case& c : cases) {
        rxyzcoord_record o1, o2;
        int count = -1;
        IntersectLineCircle(c.kind, c.c, c.p1, c.p2, c.line, &o1, &o2, &count);
        ASSERT_EQ(count, c.count);
        if (count >= 1) EXPECT_XY(o1, c.x1, c.y1);
        if (count == 2) EXPECT_XY(o2, c.x2, c.y2);
    }
    EXPECT_EQ(GetLineNormalising(), 1);
    // Kind 3 rebuilds the circle from its coefficients.
    circle_record coeffs = Circle(0, 0, 0);
    // The centre is -D / 2 = 2 and the squared radius 4 - 3 = 1, so the zero radius stored in the
    // record plays no part.
    coeffs.D = -4;  // (x - 2)^2 + y^2 = 1
    coeffs.F = 3;
    rxyzcoord_record o1, o2;
    int count = 0;
    IntersectLineCircle(3, coeffs, kZero, kZero, ParamLine(0, 0, 1, 0), &o1, &o2, &count);
    ASSERT_EQ(count, 2);
    EXPECT_XY(o1, 1, 0);
}

TEST_F(MathTest, CircleCircleIntersections)
{
    // Half the centre distance is 4, and sqrt(25 - 16) = 3 gives the height of both points.
    circle_record a = Circle(0, 0, 5), b = Circle(8, 0, 5);
    rxyzcoord_record o1, o2;
    int count = -1;
    IntersectCircles(0, &a, &b, &o1, &o2, &count);
    ASSERT_EQ(count, 2);
    EXPECT_XY(o1, 4, -3);  // right of the direction from the first centre to the second
    EXPECT_XY(o2, 4, 3);

    b = Circle(10, 0, 5);
    IntersectCircles(0, &a, &b, &o1, &o2, &count);
    ASSERT_EQ(count, 1);
    EXPECT_XY(o1, 5, 0);
    b = Circle(20, 0, 5);
    IntersectCircles(0, &a, &b, &o1, &o2, &count);
    EXPECT_EQ(count, 0);
    // Centres closer than the tolerance count as one, even though the radii 5 and 3 differ.
    b = Circle(1e-06, 0, 3);
    IntersectCircles(0, &a, &b, &o1, &o2, &count);
    EXPECT_EQ(GetMathStatus(), kMathConcentric);

    circle_record c = Circle(0, 0, 0);
    // The squared radius is 1 + 4 - F. F = 5 makes it 0, a single point, and F = 6 makes it -1;
    // each outcome has its own status.
    c.D = -2; c.E = -4; c.F = 5;  // (x-1)^2 + (y-2)^2 = 0
    CircleFromCoefficients(&c);
    EXPECT_EQ(GetMathStatus(), kMathPointCircle);
    c.F = 6;
    CircleFromCoefficients(&c);
    EXPECT_EQ(GetMathStatus(), kMathNoRealCircle);
}

TEST_F(MathTest, LineAndSegmentAgainstArc)
{
    struct Case { const char* name; int kind; arctype_record arc; rxyzcoord_record p1, p2;
                  line_equation_record eq; int count; double x1, y1, x2, y2; };
    // Kind 0 is a segment and kind 2 the line a*x + b*y + c = 0, so {0, 1, 0} is the x axis. Ends
    // belong to the arc, as the second row shows. In the last row the angles are radians: read as
    // degrees, 3.14 to 4.71 would miss the hit at the half turn.
    const Case cases[] = {
        {"segment through quarter", 0, Arc(0, 0, 5, 0, 90), Pt(-10, 3), Pt(10, 3), {}, 1, 4, 3, 0, 0},
        {"segment ends on arc start", 0, Arc(0, 0, 5, 0, 90), Pt(5, 0), Pt(10, 0), {}, 1, 5, 0, 0, 0},
        {"segment misses box", 0, Arc(0, 0, 5, 0, 90), Pt(-10, -3), Pt(10, -3), {}, 0, 0, 0, 0, 0},
        {"line through full circle", 2, Arc(0, 0, 5, 0, 360), kZero, kZero, {0, 1, 0}, 2, -5, 0, 5, 0},
        {"line, arc past 0 degrees", 2, Arc(0, 0, 5, 270, 90), kZero, kZero, {0, 1, 0}, 1, 5, 0, 0, 0},
        // An arc through three points may end beyond 360: the hit past 0 degrees counts.
        {"arc ending at 380", 2, Arc(0, 0, 5, 300, 380), kZero, kZero, {0, 1, 0}, 1, 5, 0, 0, 0},
        {"arc in radians", 2, Arc(0, 0, 5, kMathPi, 1.5 * kMathPi, 0), kZero, kZero, {0, 1, 0}, 1, -5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rxyzcoord_record o1, o2;
        int count = -1;
        IntersectWithArc(c.kind, c.arc, c.p1, c.p2, c.eq, kNoLineParam, &o1, &o2, &count);
        ASSERT_EQ(count, c.count);
        if (count >= 1) EXPECT_XY(o1, c.x1, c.y1);
        if (count == 2) EXPECT_XY(o2, c.x2, c.y2);
    }
}

TEST_F(MathTest, ArcArcIntersectionsKeepOnlyPointsOnBoth)
{
    rxyzcoord_record o1, o2;
    int count = -1;
    // Circles meet at (4, -3) and (4, 3); only (4, 3) lies on the upper arc.
    IntersectArcs(Arc(0, 0, 5, 0, 180), Arc(8, 0, 5, 0, 360), &o1, &o2, &count);
    ASSERT_EQ(count, 1);
    EXPECT_XY(o1, 4, 3);
    IntersectArcs(Arc(0, 0, 5, 0, 360), Arc(8, 0, 5, 0, 360), &o1, &o2, &count);
    ASSERT_EQ(count, 2);
    EXPECT_XY(o1, 4, -3);
    // The circles still meet, but both points are about 37 degrees off the x axis and so outside
    // the first arc.
    IntersectArcs(Arc(0, 0, 5, 90, 180), Arc(8, 0, 5, 270, 360), &o1, &o2, &count);
    EXPECT_EQ(count, 0);
}

TEST_F(MathTest, TangentsFromAPoint)
{
    segment_record t1, t2;
    int count = -1;
    // Each segment starts at the given point, z included. The touching points lie at x = r^2 /
    // distance = 1 / 2 and y = sqrt(1 - 1/4) on either side.
    TangentsFromPoint(Circle(0, 0, 1), Pt(2, 0, 4), &t1, &t2, &count);
    ASSERT_EQ(count, 2);
    EXPECT_XY(t1.start, 2, 0);
    EXPECT_EQ(t1.start.z, 4.0);
    EXPECT_XY(t1.end, 0.5, -std::sqrt(0.75));  // left of the direction P -> centre
    EXPECT_XY(t2.end, 0.5, std::sqrt(0.75));
    // A point on the circle has one tangent, returned as a segment without length, so no direction
    // can be taken from its ends.
    TangentsFromPoint(Circle(0, 0, 1), Pt(1, 0), &t1, &t2, &count);
    ASSERT_EQ(count, 1);
    EXPECT_XY(t1.end, 1, 0);
    TangentsFromPoint(Circle(0, 0, 1), Pt(0.5, 0), &t1, &t2, &count);
    EXPECT_EQ(GetMathStatus(), kMathPointInsideCircle);
    EXPECT_EQ(count, 0);
    TangentsFromPoint(Circle(0, 0, 1), Pt(0, 0), &t1, &t2, &count);
    EXPECT_EQ(GetMathStatus(), kMathPointIsCentre);

    EXPECT_TRUE(TangentsFromPointToCircle(Pt(2, 0), Circle(0, 0, 1), &t1, &t2));
    EXPECT_XY(t1.end, 0.5, -std::sqrt(0.75));
    // This variant is true only when there are two tangents; for a point on the circle it says
    // false where TangentsFromPoint counts one.
    EXPECT_FALSE(TangentsFromPointToCircle(Pt(1, 0), Circle(0, 0, 1), &t1, &t2));
}

TEST_F(MathTest, CommonTangentsCountWhatIsWritten)
{
    struct Case { const char* name; circle_record a, b; int count; };
    const Case cases[] = {
        {"apart", Circle(0, 0, 1), Circle(10, 0, 1), 4},
        {"crossing", Circle(0, 0, 5), Circle(8, 0, 5), 2},
        {"touching outside", Circle(0, 0, 1), Circle(2, 0, 1), 3},
        {"touching inside", Circle(0, 0, 2), Circle(1, 0, 1), 2},  // the crossing tangent does not exist
        {"nested", Circle(0, 0, 5), Circle(1, 0, 1), 0},
        {"concentric", Circle(0, 0, 5), Circle(0, 0, 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment_record t[4];
        // The marks show which slots get written: the results fill from the front, and slots at or
        // beyond the count stay untouched.
        for (segment_record& s : t) s.start = s.end = Pt(99, 99);
        int count = -1;
        CommonTangents(c.a, c.b, &count, &t[0], &t[1], &t[2], &t[3]);
        ASSERT_EQ(count, c.count);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t[i].start.x == 99.0, i >= count) << i;
    }

    segment_record t[4];
    int count = 0;
    CommonTangents(Circle(10, 0, 1), Circle(0, 0, 1), &count, &t[0], &t[1], &t[2], &t[3]);
    ASSERT_EQ(count, 4);
    EXPECT_XY(t[0].start, 0, 1);  // from the circle with the smaller centre x
    EXPECT_XY(t[0].end, 10, 1);
    EXPECT_XY(t[1].start, 0, -1);
    EXPECT_XY(t[1].end, 10, -1);
    for (int i = 2; i < 4; ++i) {  // crossing tangents pass the centre line at x = 5
        const segment_record& s = t[i];
        // Follows the tangent to y = 0. Equal radii put the crossing halfway between the centres,
        // and the ends lie on opposite sides of the axis, so the divisor is not 0.
        const double x = s.start.x - s.start.y * (s.end.x - s.start.x) / (s.end.y - s.start.y);
        EXPECT_NEAR(x, 5.0, 1e-9);
    }
    CommonTangents(Circle(0, 0, 1), Circle(2, 0, 1), &count, &t[0], &t[1], &t[2], &t[3]);
    EXPECT_XY(t[2].start, 1, 0);  // the tangent at the touching point
    EXPECT_XY(t[2].end, 1, 0);
}
