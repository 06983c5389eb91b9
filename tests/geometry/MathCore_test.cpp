/*
 * Pins down the numeric base of the geometry code: tolerant comparisons, the working tolerance and
 * status kept for each thread, and the conversions between angles, quadrant parameters and points.
 * Two tolerances are in play, a geometry tolerance and a working one, and GetPolarPoint and
 * ComputeArcEnds leave the working one set to the geometry value. Status and tolerance outlive the
 * call that set them, so the tests read them straight after the call they check. A quadrant
 * parameter counts quarter turns from 0 up to, but not including, 4.
 */
#include "MathTestSupport.h"

#include <cmath>
#include <cstring>
#include <thread>

using mathtest::Arc;
using mathtest::MathTest;
using mathtest::Pt;

TEST_F(MathTest, ComparisonsCombineAbsoluteEqualityWithRelativeBand)
{
    struct Case { double a; bool eq, ge, gt, le, lt; };
    // With tolerance 1e-05, equality allows an absolute gap of 1e-05, while the ordering tests
    // allow 100 * 1e-05 = 0.001. 99.9995 is 0.0005 off: too far to be equal, yet inside the band,
    // so it is both greater and less. Callers must not treat IsGreater and IsLess as opposites.
    const Case cases[] = {
        {100.000005, true, true, false, true, false},
        {99.9995, false, true, true, true, true},   // inside the relative band 0.001
        {99.998, false, false, false, true, true},
        {100.0015, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(IsEqual(c.a, 100.0), c.eq);
        EXPECT_EQ(IsGreaterOrEqual(c.a, 100.0), c.ge);
        EXPECT_EQ(IsGreater(c.a, 100.0), c.gt);
        EXPECT_EQ(IsLessOrEqual(c.a, 100.0), c.le);
        EXPECT_EQ(IsLess(c.a, 100.0), c.lt);
    }
    // A value exactly as large as the tolerance still counts as zero.
    EXPECT_TRUE(IsZero(1e-05));
    EXPECT_FALSE(IsPositive(1e-05));
    EXPECT_TRUE(IsNotPositive(1e-05));
    EXPECT_TRUE(IsNotNegative(-1e-05));
    EXPECT_TRUE(IsNegative(-2e-05));
    EXPECT_TRUE(IsNotEqualRel(100.002, 100.0));
    EXPECT_FALSE(IsNotEqualRel(100.0005, 100.0));
    // A divisor that counts as zero gives 0 rather than a huge quotient.
    EXPECT_EQ(SafeReciprocal(1e-07), 0.0);
    // The two values count as equal, so the result is the second argument and not the slightly
    // larger first one.
    EXPECT_EQ(TolerantMax(100.000005, 100.0), 100.0);
    // The bounds may come in either order.
    EXPECT_TRUE(IsBetween(5.0, 10.0, 0.0));
}

TEST_F(MathTest, WorkingToleranceAndStatusBelongToTheThread)
{
    SetMathStatus(0x1FF);
    EXPECT_EQ(GetMathStatus(), 0xFF);  // low 8 bits
    SetMathStatus(0);
    bool exactAtStart = false;
    double workerTolerance = -1.0;
    std::thread worker([&] {
        // A new thread starts with working tolerance 0, which makes its comparisons exact: even a
        // gap of 1e-12 separates two values.
        exactAtStart = !IsEqual(1.0, 1.0 + 1e-12) && IsZero(0.0);
        workerTolerance = GetTolerance();
        rxyzcoord_record s, e;
        // Unit 2 takes quadrant parameters, so 400 is out of range. The failure and the tolerance
        // set next must stay inside the worker.
        ComputeArcEnds(Arc(0, 0, 1, 0, 400, 2), &s, &e);  // status 19
        SetTolerance(0.5);
    });
    // The captured locals may be read only after the join, which orders the worker's writes before
    // the checks.
    worker.join();
    EXPECT_TRUE(exactAtStart);
    EXPECT_EQ(workerTolerance, 0.0);
    EXPECT_EQ(GetTolerance(), 1e-05);
    EXPECT_EQ(GetMathStatus(), 0);
}

// The box test takes the bounds with the comparisons' relative band: far
// from the origin a point just outside still counts as inside.
TEST_F(MathTest, BoxInBoxIncludesItsBounds)
{
    SetTolerance(1e-05);
    const rxyzcoord_record lower = Pt(0, 0), upper = Pt(1000, 10);
    EXPECT_EQ(BoxInBox(lower, upper, Pt(1000, 10, 99)), 1);
    // The band grows with the size of the bound: at 1000 it is 1000 * 1e-05 = 0.01, so 0.005
    // outside passes and 0.02 does not. At 0 it shrinks to almost nothing and at 10 it is 0.0001,
    // so 0.001 outside fails at both.
    EXPECT_EQ(BoxInBox(lower, upper, Pt(1000.005, 5)), 1);
    EXPECT_EQ(BoxInBox(lower, upper, Pt(1000.02, 5)), 0);
    EXPECT_EQ(BoxInBox(lower, upper, Pt(-0.001, 5)), 0);
    EXPECT_EQ(BoxInBox(lower, upper, Pt(500, 10.001)), 0);
}

TEST_F(MathTest, SamePointAndMidPoint)
{
    // x and y are compared one at a time and z is ignored: this point is about 1.41e-05 away, but
    // neither coordinate differs by more than 1e-05.
    EXPECT_TRUE(IsSamePoint(Pt(0, 0, 5), Pt(1e-05, -1e-05, -5), 1e-05));
    EXPECT_FALSE(IsSamePoint(Pt(0, 0), Pt(1.1e-05, 0), 1e-05));
    rxyzcoord_record m = Pt(9, 9, 3);
    // The middle x of 5e-07 is below the tolerance and becomes exactly 0; z stays as the caller
    // left it.
    MidPoint(Pt(0, 0), Pt(1e-06, 2), &m);
    EXPECT_EQ(m.x, 0.0);
    EXPECT_EQ(m.y, 1.0);
    EXPECT_EQ(m.z, 3.0);
}

TEST_F(MathTest, GetAngleCases)
{
    struct Case { double x, y; int unit; double expected; };
    // When both differences are this small there is no direction, and -1 says so in degrees and
    // radians alike.
    const Case cases[] = {
        {0, 0.00005, 1, -1.0},
        {0, 0.00005, 0, -1.0},
        {-1, -1, 1, 225.0},
        {1, -1, 1, 315.0},
        {0, 1, 0, kMathHalfPi},
        {-1, 0, 0, kMathPi},
        {-1, 5e-05, 0, kMathPi - std::fabs(std::atan(-5e-05))},  // tiny dy counts on the -x side
        {1, 5e-05, 0, 0.0},                                        // but not on the +x side
        {1e-04, 1, 0, 0.0},                                        // dx exactly on the threshold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " unit " << c.unit);
        EXPECT_NEAR(GetAngle(c.unit, Pt(0, 0), Pt(c.x, c.y)), c.expected, 1e-7);  // truncated pi
    }
}

TEST_F(MathTest, PolarPointModes)
{
    struct Case { int mode; double angle, x, y; };
    // Mode 0 takes degrees, mode 1 radians and mode 2 a quadrant parameter. Its whole part picks
    // the quadrant and its fraction t gives cosine (1 - t^2) / (1 + t^2) and sine 2t / (1 + t^2):
    // for 0.5 these are 0.6 and 0.8, hence (6, 8). 3.5 is the same point turned by 270 degrees,
    // (8, -6).
    const Case cases[] = {
        {0, 360, 10, 0}, {0, -90, 0, -10}, {0, 135, -7.0710678, 7.0710678},
        {1, kMathPi, -10, 0},
        {2, 0, 10, 0}, {2, 1, 0, 10}, {2, 2, -10, 0}, {2, 3, 0, -10}, {2, 0.5, 6, 8}, {2, 3.5, 8, -6},
        {2, 1 - 1e-08, 0, 10},  // just below a whole parameter stays in the lower quadrant
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " angle " << c.angle);
        rxyzcoord_record out;
        SetTolerance(0.0);
        GetPolarPoint(c.mode, Pt(1, 2, 4), 10, c.angle, &out);
        EXPECT_EQ(GetMathStatus(), 0);
        // The working tolerance of 0 set above is not restored; callers that need their own value
        // must set it again.
        EXPECT_EQ(GetTolerance(), GetGeometryTolerance());
        EXPECT_XY(out, 1 + c.x, 2 + c.y);
        EXPECT_EQ(out.z, 4.0);
    }
    // With the metric tolerance a parameter just past 2 is still on the -x side.
    SetGeometryTolerance(0.001);
    rxyzcoord_record out;
    GetPolarPoint(2, Pt(0, 0), 10, 2.0015, &out);
    EXPECT_NEAR(out.x, -10.0, 1e-3);
}

// An arc's ends are the polar points of its angles, bit for bit, and leave
// the working tolerance and the status as GetPolarPoint does: at quadrant
// borders, just off them by less and by more than the tolerance, past whole
// turns and far off.
TEST_F(MathTest, ArcEndsAreThePolarPointsOfTheirAngles)
{
    const double degrees[] = {0,     15,          90,         90 + 1e-6, 90 - 1e-3, 180 + 1e-7, 200,
                              270,   359.9999999, 360,        -45,       725,       5761,       -5761,
                              1e9,   -1e12,       1e-300,     4.0e300};
    for (const double tolerance : {1e-05, 0.001}) {
        SetGeometryTolerance(tolerance);
        for (const int unit : {1, 0}) {  // degrees, radians
            for (const double start : degrees) {
                const double angle = unit == 1 ? start : start * kMathPi / 180.0;
                SCOPED_TRACE(testing::Message() << "unit " << unit << " angle " << angle << " tol " << tolerance);
                arctype_record arc = Arc(1.5, -2.25, 3.0, angle, unit == 1 ? 200.0 : 3.5, unit);
                arc.cz = 0.5;
                rxyzcoord_record atStart, atEnd;
                // The numbering differs: arc unit 1, degrees, is polar mode 0, and arc unit 0,
                // radians, is polar mode 1.
                GetPolarPoint(unit == 1 ? 0 : 1, {arc.cx, arc.cy, arc.cz}, arc.radius, arc.start_angle, &atStart);
                GetPolarPoint(unit == 1 ? 0 : 1, {arc.cx, arc.cy, arc.cz}, arc.radius, arc.end_angle, &atEnd);
                // Spoiled only after the reference points are made, so the later checks prove that
                // ComputeArcEnds itself sets both the tolerance and the status.
                SetTolerance(0.25);
                SetMathStatus(7);
                rxyzcoord_record s{9, 9, 9}, e{9, 9, 9};
                ComputeArcEnds(arc, &s, &e);
                EXPECT_EQ(GetMathStatus(), 0);
                EXPECT_EQ(GetTolerance(), tolerance);
                // Comparing bytes is stricter than ==, as it also tells -0.0 from 0.0.
                EXPECT_EQ(std::memcmp(&s, &atStart, sizeof s), 0) << s.x << " " << s.y;
                EXPECT_EQ(std::memcmp(&e, &atEnd, sizeof e), 0) << e.x << " " << e.y;
            }
        }
    }
    rxyzcoord_record s, e;
    ComputeArcEnds(Arc(0, 0, 2, 90, 180), &s, &e);
    EXPECT_XY(s, 0, 2);
    EXPECT_XY(e, -2, 0);
}

TEST_F(MathTest, PolarPointAndArcEndFailuresWriteOnlyZ)
{
    rxyzcoord_record out = Pt(5, 5, 0);
    // Parameter 4.0 would be a full turn and is already out of range. z is copied from the centre
    // even so, which means a changed z is no sign of success.
    GetPolarPoint(2, Pt(0, 0, 7), 10, 4.0, &out);
    EXPECT_EQ(GetMathStatus(), kMathParameterRange);
    EXPECT_XY(out, 5, 5);
    EXPECT_EQ(out.z, 7.0);
    GetPolarPoint(9, Pt(0, 0, 7), 10, 1.0, &out);
    EXPECT_EQ(GetMathStatus(), kMathUnknownMode);

    arctype_record arc = Arc(0, 0, 10, 1, 4, 2);
    arc.cz = 3;
    rxyzcoord_record s, e = Pt(5, 5, 0);
    // The start parameter 1 is valid and gets written before the end parameter 4 fails, so one
    // good end can come with a failure status.
    ComputeArcEnds(arc, &s, &e);
    EXPECT_EQ(GetMathStatus(), kMathParameterRange);
    EXPECT_XY(s, 0, 10);
    EXPECT_XY(e, 5, 5);
    EXPECT_EQ(e.z, 3.0);
}

TEST_F(MathTest, ParameterToAngleAndQuadrants)
{
    struct Case { int mode; double t, angle; int status; };
    // Mode 0 answers in degrees and mode 1 in radians. 0.5 gives 2 * atan(0.5) = 53.13 degrees and
    // 1.5 adds a quarter turn. Unlike GetPolarPoint, this drops whole turns: 5.0 is read as 1.0
    // and gives 90.
    const Case cases[] = {
        {0, 0.5, 53.130102354, 0}, {0, 1.5, 143.130102354, 0}, {0, 5.0, 90.0, 0},
        {0, 1 - 1e-07, 90.0, 0}, {0, 0.0, 0.0, 0}, {0, -1.0, 0.0, kMathNegativeParameter},
        {1, 2.0, kMathPi, 0}, {7, 1.0, 0.0, kMathUnknownMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " t " << c.t);
        EXPECT_NEAR(ParameterToAngle(c.mode, c.t), c.angle, 1e-5);
        EXPECT_EQ(GetMathStatus(), c.status);
    }
    struct Q { int mode; double value, dx, dy; int quadrant; };
    // Mode 0 reads the signs of dx and dy, mode 1 a whole parameter, mode 2 degrees and mode 3
    // radians; 0 means no answer. Borders depend on the mode: 270 degrees belongs to quadrant 3,
    // but the direction (0, -1) to quadrant 4.
    const Q quadrants[] = {
        {0, 0, 1, 0, 1}, {0, 0, 0, 1, 1}, {0, 0, -1, 0, 2}, {0, 0, 0, -1, 4}, {0, 0, -1, -1, 3},
        {1, 2, 0, 0, 3}, {1, 2.5, 0, 0, 0}, {2, 90, 0, 0, 1}, {2, 91, 0, 0, 2}, {2, 270, 0, 0, 3},
        {2, -10, 0, 0, 4}, {2, 360, 0, 0, 1}, {3, kMathPi * 0.75, 0, 0, 2}, {9, 0, 0, 0, 0},
    };
    for (const Q& q : quadrants)
        EXPECT_EQ(GetQuadrant(q.mode, q.value, q.dx, q.dy), q.quadrant) << q.mode << " " << q.value;
}
