/*
 * Checks line equations and parametric lines, the conversions between them, and the segment tests
 * for boxes, crossings and distances. A line is held either as a*x + b*y + c = 0 or as a point
 * with a direction, and a mode or kind number says which arguments count. Signs matter throughout:
 * they fix the direction of a line, the side on which a distance is positive, and whether two
 * equations count as the same line. Some tests are absolute and others grow with the coordinates,
 * so the same point can pass one and fail another.
 */
#include "MathTestSupport.h"

#include <cmath>

using mathtest::MathTest;
using mathtest::Pt;

namespace {
const line_equation_record kNoLine;
const line_param_record kNoParam;
const rxyzcoord_record kOrigin;
}  // namespace

TEST_F(MathTest, LineEquationForms)
{
    line_param_record par;
    // Form 1 fills only the parametric record and form 0 only the equation, so the other pointer
    // may be null.
    GetLineEquation(1, Pt(0, 0), Pt(10, 0), nullptr, &par);
    EXPECT_XY(Pt(par.x, par.y), 0, 0);
    EXPECT_XY(Pt(par.ux, par.uy), -1, 0);  // points from p2 towards p1

    struct Case { rxyzcoord_record p1, p2; double a, b, c; };
    // The normal (a, b) has unit length, and c follows from a point on the line: for x = 3 it is
    // -3. In the last row x + y = 1 is scaled by -sqrt(0.5), which leaves c positive.
    const Case cases[] = {
        {Pt(0, 0), Pt(0, 5), 1, 0, 0},
        {Pt(3, 0), Pt(3, 5), 1, 0, -3},
        {Pt(0, 0), Pt(5, 0), 0, -1, 0},  // b keeps the sign of p1 - p2
        {Pt(0, 1), Pt(1, 0), -std::sqrt(0.5), -std::sqrt(0.5), std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        line_equation_record eq;
        GetLineEquation(0, c.p1, c.p2, &eq, nullptr);
        EXPECT_EQ(GetMathStatus(), 0);
        EXPECT_NEAR(eq.a, c.a, 1e-12);
        EXPECT_NEAR(eq.b, c.b, 1e-12);
        EXPECT_NEAR(eq.c, c.c, 1e-12);
    }
    line_equation_record untouched{7, 7, 7};
    // The points are 1e-06 apart, less than the tolerance, so they define no line and the equation
    // is not written.
    GetLineEquation(0, Pt(1, 1), Pt(1, 1.000001), &untouched, nullptr);
    EXPECT_EQ(GetMathStatus(), kMathCoincidentLinePoints);
    EXPECT_EQ(untouched.a, 7.0);
}

TEST_F(MathTest, NormaliseConvertAndPerpendiculars)
{
    line_equation_record eq{0, 2, -4};
    NormaliseLine(0, &eq, nullptr);
    EXPECT_XY(Pt(eq.b, eq.c), 1, -2);
    // Normalising also turns the signs so that c is not positive, and -c is then the distance from
    // the origin. GetLineEquation does not keep to this rule.
    eq = {0, 2, 4};
    NormaliseLine(0, &eq, nullptr);
    EXPECT_XY(Pt(eq.b, eq.c), -1, -2);
    eq = {0, 0, 4};
    NormaliseLine(0, &eq, nullptr);
    EXPECT_EQ(GetMathStatus(), kMathZeroNormal);

    line_param_record par;
    eq = {0, 1, -2};  // y = 2
    // The point chosen on the line is the one nearest the origin.
    ConvertLine(0, &eq, &par);
    EXPECT_XY(Pt(par.x, par.y), 0, 2);
    EXPECT_XY(Pt(par.ux, par.uy), 1, 0);

    line_equation_record bis;
    PerpendicularBisector(Pt(0, 0), Pt(4, 0), &bis);  // x = 2
    EXPECT_NEAR(bis.a * 2 + bis.c, 0.0, 1e-12);
    // Only the size of a is fixed here; the sign of the normal is left open.
    EXPECT_NEAR(std::fabs(bis.a), 1.0, 1e-12);

    line_equation_record perp;
    PerpendicularLineThroughPoint(line_equation_record{0, 1, -2}, Pt(3, 7), &perp);
    EXPECT_NEAR(perp.a * 3 + perp.b * 7 + perp.c, 0.0, 1e-12);
    EXPECT_EQ(perp.b, 0.0);
}

TEST_F(MathTest, SlopeAndPerpendicularity)
{
    double slope = 0;
    // A vertical line gets a huge slope as well as a status, so the value alone must not be used
    // in arithmetic.
    GetSlope(Pt(1, 1), Pt(1, 5), &slope);
    EXPECT_EQ(slope, 1.7e+308);
    EXPECT_EQ(GetMathStatus(), kMathVerticalLine);
    GetSlope(Pt(1, 1), Pt(1, 1), &slope);
    EXPECT_EQ(GetMathStatus(), kMathCoincidentPoints);
    GetSlope(Pt(0, 0), Pt(2, 1), &slope);
    EXPECT_EQ(slope, 0.5);

    EXPECT_TRUE(ArePerpendicular(Pt(0, 0), Pt(2, 1), Pt(0, 0), Pt(-1, 2)));
    // A vertical line has no usable slope, so a product of slopes equal to -1 cannot settle this
    // pair.
    EXPECT_TRUE(ArePerpendicular(Pt(0, 0), Pt(0, 3), Pt(0, 0), Pt(4, 0)));
    EXPECT_FALSE(ArePerpendicular(Pt(0, 0), Pt(0, 3), Pt(1, 0), Pt(1, 3)));
}

TEST_F(MathTest, SegmentBoxVersusRect)
{
    const rxyzcoord_record a = Pt(1000, 0), b = Pt(1000, 10), q = Pt(1000.005, 5);
    EXPECT_FALSE(IsPointInSegmentRect(a, b, q));  // absolute test across the axis
    EXPECT_TRUE(IsPointInSegmentBox(a, b, q));    // relative band 0.01
    // A segment without length still has a box one tolerance band wide: 2 * 1e-05 covers 0.000009
    // but not 0.0001.
    EXPECT_TRUE(IsPointInSegmentBox(Pt(2, 2), Pt(2, 2), Pt(2.000009, 2)));
    EXPECT_FALSE(IsPointInSegmentBox(Pt(2, 2), Pt(2, 2), Pt(2.0001, 2)));
    EXPECT_TRUE(IsPointInSegmentRect(Pt(0, 10), Pt(10, 0), Pt(5, 5)));

    box_record box;
    GetSegmentBox(Pt(5, -1), Pt(1, 3), &box);
    EXPECT_XY(box.lower_left, 1, -1);
    EXPECT_XY(box.upper_right, 5, 3);
    GetSegmentBox(Pt(5, -1), Pt(5, -1), &box);
    EXPECT_EQ(GetMathStatus(), kMathCoincidentLinePoints);
}

TEST_F(MathTest, SegmentIntersectionFlags)
{
    struct Case { rxyzcoord_record p3, p4; int flag; double x, y; };
    // Flag 0 means the segments cross, 1 that they are parallel, and 2 that only their extended
    // lines meet; a point is checked for flag 0 alone.
    const Case cases[] = {
        {Pt(10, -5), Pt(10, 5), 0, 10, 0},  // t = 1 counts as inside
        {Pt(11, -5), Pt(11, 5), 2, 0, 0},
        {Pt(0, 1), Pt(10, 1), 1, 0, 0},
        {Pt(4, -2), Pt(4, 2), 0, 4, 0},
    };
    for (const Case& c : cases) {
        rxyzcoord_record out;
        int flag = -1;
        IntersectSegments(Pt(0, 0), Pt(10, 0), c.p3, c.p4, &out, &flag);
        EXPECT_EQ(flag, c.flag);
        if (flag == 0) EXPECT_XY(out, c.x, c.y);
    }
    // Relation 1 is a crossing and 2 means apart. For segments on one line, 3 says the first lies
    // within the second and 6 that it covers the second.
    EXPECT_EQ(SegmentRelation(Pt(0, -1), Pt(0, 1), Pt(-5, 0), Pt(5, 0)), 1);
    EXPECT_EQ(SegmentRelation(Pt(0, 1), Pt(0, 2), Pt(-5, 0), Pt(5, 0)), 2);
    EXPECT_EQ(SegmentRelation(Pt(1, 0), Pt(2, 0), Pt(0, 0), Pt(5, 0)), 3);
    EXPECT_EQ(SegmentRelation(Pt(-1, 0), Pt(6, 0), Pt(0, 0), Pt(5, 0)), 6);
}

TEST_F(MathTest, IntersectEntitiesSettlesSegmentsBeforeSolving)
{
    struct Case { const char* name; rxyzcoord_record p1, p2, p3, p4; int count; double x, y; };
    // Kind 3 compares two segments. A shared end or an end lying on the other segment counts as
    // one point, but an overlap along a common line has no single point and counts as 0. In the
    // last row the extended lines meet at (2.5, 2.5), outside both segments.
    const Case cases[] = {
        {"shared end", Pt(0, 0), Pt(10, 0), Pt(10, 0), Pt(10, 5), 1, 10, 0},
        {"collinear overlap", Pt(0, 0), Pt(10, 0), Pt(5, 0), Pt(15, 0), 0, 0, 0},
        {"T: p3 on p1p2", Pt(0, 0), Pt(10, 0), Pt(4, 0), Pt(4, 5), 1, 4, 0},
        {"T: p1 on p3p4", Pt(4, 0), Pt(4, 5), Pt(0, 0), Pt(10, 0), 1, 4, 0},
        {"crossing", Pt(0, 0), Pt(10, 10), Pt(0, 10), Pt(10, 0), 1, 5, 5},
        {"apart", Pt(0, 0), Pt(1, 1), Pt(5, 0), Pt(6, -1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rxyzcoord_record out;
        int count = -1;
        IntersectEntities(3, kNoLine, kNoLine, kNoParam, kNoParam, c.p1, c.p2, c.p3, c.p4, &out, &count);
        EXPECT_EQ(count, c.count);
        if (count == 1) EXPECT_XY(out, c.x, c.y);
    }
    // Lines whose coefficients differ only in sign are parallel, not the same.
    rxyzcoord_record out;
    int count = -1;
    IntersectEntities(0, line_equation_record{1, 0, -3}, line_equation_record{-1, 0, 3}, kNoParam,
                      kNoParam, kOrigin, kOrigin, kOrigin, kOrigin, &out, &count);
    EXPECT_EQ(GetMathStatus(), kMathParallelLines);
    EXPECT_EQ(count, 0);
    IntersectEntities(0, line_equation_record{1, 0, -3}, line_equation_record{1, 0, -3}, kNoParam,
                      kNoParam, kOrigin, kOrigin, kOrigin, kOrigin, &out, &count);
    EXPECT_EQ(GetMathStatus(), kMathSameLineOrCollinear);
}

TEST_F(MathTest, LineAgainstSegmentKeepsOnlyPointsOnTheSegment)
{
    const line_equation_record x3{1, 0, -3};  // x = 3
    rxyzcoord_record out;
    int count = -1;
    // Kind 4 cuts the line given by the first equation with the segment from p1 to p2; the
    // remaining arguments are fillers.
    IntersectEntities(4, x3, kNoLine, kNoParam, kNoParam, Pt(0, 1), Pt(6, 1), kOrigin, kOrigin, &out, &count);
    EXPECT_EQ(count, 1);
    EXPECT_XY(out, 3, 1);
    IntersectEntities(4, x3, kNoLine, kNoParam, kNoParam, Pt(4, 1), Pt(6, 1), kOrigin, kOrigin, &out, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetTolerance(), GetGeometryTolerance());
}

TEST_F(MathTest, DistanceToSegmentLineAndParametricLine)
{
    struct Case { rxyzcoord_record p; double d; };
    // Kind 2 measures to the nearer end only when the point is in line with the segment. Off that
    // line it measures to the extended line: (15, 3) gives 3, not the sqrt(25 + 9) to the end.
    const Case cases[] = {{Pt(15, 0), 5}, {Pt(5, 3), 3}, {Pt(15, 3), 3}, {Pt(-2, 0), 2}, {Pt(5, 0), 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(DistanceBetweenEntities(2, c.p, Pt(0, 0), Pt(10, 0), kNoLine, kNoParam), c.d, 1e-12);
    EXPECT_NEAR(DistanceBetweenEntities(2, Pt(0, 0), Pt(0, 2), Pt(2, 0), kNoLine, kNoParam), std::sqrt(2.0), 1e-12);

    const line_equation_record y2{0, 1, -2};
    // The distance to an equation keeps its sign: 0 + 0 - 2 = -2.
    EXPECT_EQ(DistanceBetweenEntities(0, Pt(0, 0), kOrigin, kOrigin, y2, kNoParam), -2.0);
    line_param_record slanted{0, 0, 3, 4};
    // The direction (3, 4) has length 5 and is scaled first: (4 * 4 + 3 * 3) / 5 = 5, where the
    // raw vector would give 25.
    EXPECT_NEAR(DistanceBetweenEntities(1, Pt(4, -3), kOrigin, kOrigin, kNoLine, slanted), 5.0, 1e-12);
    // A line without direction returns 1.0, which looks like a real distance, so the status has to
    // be read too.
    EXPECT_EQ(DistanceBetweenEntities(1, Pt(4, -3), kOrigin, kOrigin, kNoLine, kNoParam), 1.0);
    EXPECT_EQ(GetMathStatus(), kMathZeroDirection);
}
