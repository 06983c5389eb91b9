/*
 * Exercises cutter-location records mostly one at a time: resolving end points and centres, motion
 * time and distance, extents, drawing, picking, texts and archive reading. A typical test fills a
 * record through its setters and passes in a current position, which the call moves on to the
 * record's end; a position used again must therefore be reset first. Feed, spindle and offsets
 * come from a MotionState and the machine's limits from a CMachineTimeData, both kept across the
 * calls of a test. Drawing is observed through a device context that records what it is told. The
 * geometry tolerance and the legacy subprogram handler outlive a test, so the tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLCylindrical.h"
#include "machining/framework/cl/CCLDwell.h"
#include "machining/framework/cl/CCLHelical.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLRapid.h"
#include "machining/framework/cl/CCLTableRotation.h"
#include "machining/framework/cl/CCLThreadMotion.h"
#include "machining/framework/cl/CCLWorkCoordinates.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/CSimulationServices.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/CMachiningData.h"
#include "platform/base/Archive.h"
#include "platform/base/DeviceContext.h"

namespace detail_clRecordTest {
// An axis left at this value takes the current position's coordinate in absolute mode and adds
// nothing in incremental mode.
constexpr double U = kUndefinedCoordinate;

// The meaning of the stored point depends on the mode: for CL_POLAR its x is an angle in degrees
// and its y a distance, both taken from the current point.
struct EndPointCase {
    const char* what;
    rxyzcoord_record stored;
    int mode;
    rxyzcoord_record current;
    rxyzcoord_record expected;
};

void ExpectPoint(const rxyzcoord_record& p, const rxyzcoord_record& q, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

// Direction 1 is clockwise and 2 counter-clockwise. The z of end and centre is not given, so the
// arc stays at the height where it starts.
CCLCircular MakeArc(double ex, double ey, double cx, double cy, int direction)
{
    CCLCircular arc;
    arc.SetEndPoint(ex, ey, U, CL_ABSOLUTE);
    arc.SetCentre(cx, cy, U, CL_ABSOLUTE);
    arc.SetDirection(direction);
    return arc;
}
}  // namespace detail_clRecordTest

TEST(CLRecordEndPoint, CasesByMode)
{
    using namespace detail_clRecordTest;
    // Polar example: 90 degrees and distance 10 from (0, 0, 5) gives x = 0 + 10 cos 90 = 0 and y =
    // 0 + 10 sin 90 = 10, while z stays at the current 5 and not the stored 44.
    const EndPointCase cases[] = {
        {"absolute, nothing given stays", {U, U, U}, CL_ABSOLUTE, {1, 2, 3}, {1, 2, 3}},
        {"absolute, x given", {7, U, U}, CL_ABSOLUTE, {1, 2, 3}, {7, 2, 3}},
        {"incremental, x only", {5, U, U}, CL_INCREMENTAL, {1, 2, 3}, {6, 2, 3}},
        {"incremental, all", {1, -1, 2}, CL_INCREMENTAL, {1, 2, 3}, {2, 1, 5}},
        {"polar 90 deg, distance 10, stored z ignored", {90, 10, 44}, CL_POLAR, {0, 0, 5}, {0, 10, 5}},
        {"polar 180 deg", {180, 2, U}, CL_POLAR, {1, 1, 0}, {-1, 1, 0}},
        {"unknown mode keeps the stored point", {3, 4, 5}, 7, {1, 2, 3}, {3, 4, 5}},
        {"rounded to four decimals", {1.23456, -2.00004, 0.00005}, CL_ABSOLUTE, {0, 0, 0}, {1.2346, -2.0, 0.0001}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCLLinear line;
        line.SetEndPoint(c.stored, c.mode);
        // The comparison allows only 1e-9, so a result that was not rounded, such as 1.23456 in
        // place of 1.2346, fails.
        ExpectPoint(line.ComputeEndPoint(c.current), c.expected);
    }
}

TEST(CLRecordEndPoint, RoundingIsLocaleFreeAndExact)
{
    EXPECT_DOUBLE_EQ(CCLRecord::RoundCoordinate(1.23456), 1.2346);
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign of zero is not tested here but by
    // the byte comparison at the end.
    EXPECT_DOUBLE_EQ(CCLRecord::RoundCoordinate(-0.00004), -0.0);
    EXPECT_DOUBLE_EQ(CCLRecord::RoundCoordinate(-7.77777), -7.7778);
    // The value printed, not the value meant, decides: 123456.78915 is stored
    // just below its text.
    EXPECT_DOUBLE_EQ(CCLRecord::RoundCoordinate(123456.78915), 123456.7891);
    // Bit for bit the value its four-decimal text reads back as: ties, both
    // zeros, the smallest and the huge values among random doubles.
    auto throughText = [](double v) {
        // Fixed notation of the largest double takes 309 digits, plus sign, point and four
        // decimals, so 400 characters hold any finite value.
        char text[400];
        const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 4);
        double back = v;
        std::from_chars(text, written.ptr, back);
        return back;
    };
    std::vector<double> values = {0.0, -0.0, 0.00005, 0.00015, -0.00025, 2.5e-5, 5e-324, 1e15, -1e300};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        // Values halfway between two four-decimal numbers, up to about 100 either way. Most have
        // no exact double and lie slightly to one side, but some are true ties, such as 0.03125
        // from 312.5 / 10000.
        values.push_back((static_cast<double>(static_cast<long long>(random() % 2000001) - 1000000) + 0.5) / 10000.0);
        // A 53-bit integer fits a double exactly; scaling by 2 to the power -110 up to 9 spreads
        // the values from far below one rounding step to about 4.6e18.
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 110));
        const std::uint64_t bits = random();
        double any = 0.0;
        std::memcpy(&any, &bits, sizeof any);
        // Random bits can also form an infinity or a NaN, which have no four-decimal text to
        // compare with.
        if (std::isfinite(any)) values.push_back(any);
    }
    for (double v : values) {
        const double expected = throughText(v), rounded = CCLRecord::RoundCoordinate(v);
        // Comparing bytes tells -0.0 from 0.0 and allows no last-bit error. ASSERT ends the test
        // at the first mismatch, so one mistake does not print thousands of lines.
        ASSERT_EQ(std::memcmp(&expected, &rounded, sizeof rounded), 0) << std::hexfloat << v;
    }
}

// Only x follows the axial value; y and z pass through. 1.234567 has to come back with all its
// digits, unlike the linear record's end point, and an unknown mode leaves x where it was.
TEST(CLRecordEndPoint, CylindricalMovesOnlyAxiallyWithoutRounding)
{
    CCLCylindrical c;
    c.SetAxialValue(1.234567);
    c.SetAxialMode(CL_ABSOLUTE);
    detail_clRecordTest::ExpectPoint(c.ComputeEndPoint({0, 5, 6}), {1.234567, 5, 6});
    c.SetAxialMode(CL_INCREMENTAL);
    detail_clRecordTest::ExpectPoint(c.ComputeEndPoint({1, 5, 6}), {2.234567, 5, 6});
    c.SetAxialMode(9);
    detail_clRecordTest::ExpectPoint(c.ComputeEndPoint({1, 5, 6}), {1, 5, 6});
}

TEST(CLRecordEndPoint, HelicalRecordsItsStartHeight)
{
    CCLHelical h;
    h.SetEndPoint(10, 0, -5, CL_ABSOLUTE);
    // The returned point is ignored on purpose: the call is made for its side effect of storing
    // the current z, here 2.5, as the start height.
    h.ComputeEndPoint({0, 0, 2.5});
    EXPECT_DOUBLE_EQ(h.GetStartHeight(), 2.5);
}

TEST(CLRecordCentre, CentreModes)
{
    using namespace detail_clRecordTest;
    CCLCircular arc;
    arc.SetCentre(U, 3, 9, CL_ABSOLUTE);
    ExpectPoint(arc.ComputeCentre({1, 2, 0}), {1, 3, 9});
    arc.SetCentre(2, 3, 9, CL_INCREMENTAL);
    ExpectPoint(arc.ComputeCentre({1, 2, 0}), {3, 5, 9});
    arc.SetCentre(90, 4, U, CL_POLAR);
    // 90 degrees and distance 4 from (1, 2) gives (1, 6). Unlike an end point, a polar centre does
    // not take over the current z, which stays undefined.
    ExpectPoint(arc.ComputeCentre({1, 2, 0}), {1, 6, U});
}

TEST(CLRecordName, CircularNamesCarryTheDirection)
{
    using namespace detail_clRecordTest;
    EXPECT_EQ(MakeArc(0, 0, 1, 1, 1).GetName(), "Circular - CW");
    EXPECT_EQ(MakeArc(0, 0, 1, 1, 2).GetName(), "Circular - CCW");
    // A direction other than 1 or 2 adds no suffix. The helical record below leaves it out even
    // with a direction set.
    EXPECT_EQ(MakeArc(0, 0, 1, 1, 0).GetName(), "Circular");
    CCLHelical helical;
    helical.SetDirection(1);
    EXPECT_EQ(helical.GetName(), "Helical");
    EXPECT_EQ(CCLDwell().GetName(), "Dwell");
    EXPECT_EQ(CSubProgCall().GetName(), "");
}

TEST(CLRecordTime, DwellAndTableRotation)
{
    CMachineTimeData machine;
    MotionState state;
    rxyzcoord_record p{1, 2, 3};
    double distance = 0;
    CCLDwell dwell;
    dwell.SetDwellTime(30.0);
    // Dwell is stored in seconds and times are in minutes, so 30 gives 0.5. The position must not
    // move.
    EXPECT_DOUBLE_EQ(dwell.ComputeTime(p, distance, machine, state), 0.5);
    detail_clRecordTest::ExpectPoint(p, {1, 2, 3});

    CCLTableRotation rotation;
    rotation.SetAngle(90);
    // No rotation rate has been set yet, and the time is 0 rather than a division by zero. With a
    // rate of 180 degrees per minute, 90 degrees take 0.5.
    EXPECT_DOUBLE_EQ(rotation.ComputeTime(p, distance, machine, state), 0.0);
    machine.tableRotationRate = 180;
    EXPECT_DOUBLE_EQ(rotation.ComputeTime(p, distance, machine, state), 0.5);
}

TEST(CLRecordTime, RapidRampCases)
{
    CMachineTimeData machine;
    machine.rapidRateMetric = 10000;
    machine.rapidRampDistance = 10;
    machine.accelerationTime = 0.3;
    machine.decelerationTime = 0.3;
    machine.rapidAcceleration = 400;
    MotionState state;
    // From the ramp distance of 10 upwards, the time is the rest of the length at the rapid rate
    // plus both ramp times: for 110, 100 / 10000 + 0.6 / 60 = 0.02. Shorter moves use 2
    // sqrt(length / acceleration), so 4 gives 0.2. The length of exactly 10 pins the boundary to
    // the first rule.
    struct Case {
        double length;
        double expected;
    } cases[] = {
        {10.0, 0.6 / 60.0},
        {110.0, 100.0 / 10000.0 + 0.6 / 60.0},
        {4.0, 2.0 * std::sqrt(4.0 / 400.0)},
        {0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CCLRapid rapid;
        rapid.SetEndPoint(c.length, 0, 0, CL_ABSOLUTE);
        rxyzcoord_record p{0, 0, 0};
        // Starts at -1 so that the zero-length case shows the distance is written and not just
        // left at zero.
        double distance = -1;
        EXPECT_NEAR(rapid.ComputeTime(p, distance, machine, state), c.expected, 1e-12);
        EXPECT_DOUBLE_EQ(distance, c.length);
        EXPECT_DOUBLE_EQ(p.x, c.length);
    }
    machine.rapidRateMetric = 0;
    CCLRapid rapid;
    rapid.SetEndPoint(50, 0, 0, CL_ABSOLUTE);
    rxyzcoord_record p{0, 0, 0};
    double distance = 0;
    EXPECT_DOUBLE_EQ(rapid.ComputeTime(p, distance, machine, state), 0.0);
}

TEST(CLRecordTime, LinearFeedAndOffsets)
{
    CMachineTimeData machine;
    MotionState state;
    state.feedRate = 0.2;
    state.spindleSpeed = 1000;
    CCLLinear line;
    line.SetEndPoint(30, 40, 0, CL_ABSOLUTE);
    rxyzcoord_record p{0, 0, 0};
    double distance = 0;
    // In the default feed mode the feed is per revolution: 0.2 * 1000 = 200 per minute. The
    // 30-40-50 triangle gives length 50, hence 0.25 minutes.
    EXPECT_NEAR(line.ComputeTime(p, distance, machine, state), 50.0 / 200.0, 1e-12);
    EXPECT_DOUBLE_EQ(distance, 50.0);

    state.feedMode = 1;
    state.feedRate = 100;
    // The offset is added to the end point when the length is measured, but not to the start: (30,
    // 40) becomes (0, 0), where p already is, so length and time are zero.
    state.workOffset = {-30, -40, 0};
    p = {0, 0, 0};
    EXPECT_NEAR(line.ComputeTime(p, distance, machine, state), 0.0, 1e-12);
    detail_clRecordTest::ExpectPoint(p, {30, 40, 0});  // the position keeps no offsets

    state.feedRate = 0;
    // p is deliberately not reset. It stands at (30, 40) and the offset end is (0, 0), so the
    // length is 50 and the zero time comes from the zero feed alone.
    EXPECT_DOUBLE_EQ(line.ComputeTime(p, distance, machine, state), 0.0);
}

TEST(CLRecordTime, ZeroSpindleSpeedIsReportedNotInfinite)
{
    CMachineTimeData machine;
    MotionState state;
    state.feedRate = 0.2;
    state.spindleSpeed = 0;
    const double U = kUndefinedCoordinate;
    CCLLinear line;
    line.SetEndPoint(30, 0, 0, CL_ABSOLUTE);
    CCLCircular arc = detail_clRecordTest::MakeArc(10, 0, 5, 0, 2);
    CCLHelical helix;
    helix.SetEndPoint(10, 0, -3, CL_ABSOLUTE);
    helix.SetCentre(5, 0, U, CL_ABSOLUTE);
    helix.SetDirection(2);
    CCLCylindrical cylinder;
    cylinder.SetAxialValue(10);
    // With feed per revolution, a stopped spindle makes the feed per minute zero. Each of these
    // motion types divides by that feed, so each needs its own guard and appears here.
    CCLRecord* records[] = {&line, &arc, &helix, &cylinder};
    for (CCLRecord* record : records) {
        SCOPED_TRACE(record->GetType());
        rxyzcoord_record p{0, 0, 0};
        double distance = 0;
        const double time = record->ComputeTime(p, distance, machine, state);
        EXPECT_TRUE(std::isfinite(time));
        EXPECT_DOUBLE_EQ(time, 0.0);
    }
}

// The other divisors of the time rules: a machine without rapid
// acceleration and a constant-surface-speed motion without a surface speed.
TEST(CLRecordTime, ZeroAccelerationAndZeroSurfaceSpeedGiveNoInfiniteTime)
{
    CMachineTimeData machine;
    machine.rapidRateMetric = 10000;
    machine.rapidRampDistance = 50;
    machine.rapidAcceleration = 0;
    MotionState state;
    rxyzcoord_record p{0, 0, 0};
    double distance = 0;
    CCLRapid rapid;
    // A length of 10 is below the ramp distance of 50, so this takes the short-move rule, the one
    // that divides by the acceleration.
    rapid.SetEndPoint(10, 0, 0, CL_ABSOLUTE);
    double time = rapid.ComputeTime(p, distance, machine, state);
    EXPECT_TRUE(std::isfinite(time));
    EXPECT_DOUBLE_EQ(time, 0.0);

    machine.maximumSpindleSpeed = 2000;
    // Mode 1 is constant surface speed, where the spindle speed follows from the surface speed and
    // the radius, held in y. Only a finite result is required of the line and the arc, not a
    // certain value.
    state.spindleMode = 1;
    state.spindleSpeed = 2000;
    state.surfaceSpeed = 0;
    state.feedRate = 0.2;
    CCLLinear line;
    line.SetEndPoint(20, 40, 0, CL_ABSOLUTE);
    p = {0, 10, 0};
    time = line.ComputeTime(p, distance, machine, state);
    EXPECT_TRUE(std::isfinite(time));
    CCLCircular arc = detail_clRecordTest::MakeArc(10, 0, 5, 0, 2);
    p = {0, 0, 0};
    time = arc.ComputeTime(p, distance, machine, state);
    EXPECT_TRUE(std::isfinite(time));
}

TEST(CLRecordTime, ConstantSurfaceSpeedAtRadiusZeroRunsAtMaximumSpeed)
{
    CMachineTimeData machine;
    machine.maximumSpindleSpeed = 2000;
    MotionState state;
    state.feedRate = 0.1;
    state.spindleSpeed = 2000;
    state.surfaceSpeed = 200;
    state.spindleMode = 1;
    CCLLinear face;
    // The move runs along the axis at y = 0, where the surface speed would call for endless
    // revolutions. The maximum of 2000 applies instead: 10 / (2000 * 0.1) = 0.05 minutes.
    face.SetEndPoint(-10, 0, 0, CL_ABSOLUTE);
    rxyzcoord_record p{0, 0, 0};
    double distance = 0;
    EXPECT_NEAR(face.ComputeTime(p, distance, machine, state), 10.0 / (2000 * 0.1), 1e-12);

    // At radius 50 the surface speed limits the spindle to 200000 / (100 pi).
    CCLLinear turn;
    turn.SetEndPoint(-10, 50, 0, CL_ABSOLUTE);
    p = {0, 50, 0};
    // 200 metres per minute are 200000 mm, and the circumference at radius 50 is about 314.16 mm,
    // so n is about 636.6. That is below the maximum of 2000, so the limit does not hide the rule.
    const double n = 200000.0 / (50 * 6.283185306);
    EXPECT_NEAR(turn.ComputeTime(p, distance, machine, state), 10.0 / (n * 0.1), 1e-9);
}

TEST(CLRecordTime, ArcSweepsOfBothDirectionsAreComplementary)
{
    CMachineTimeData machine;
    MotionState state;
    // At a feed of 1 per minute the time equals the length, so the two times can be summed and
    // compared with the circumference.
    state.feedRate = 1;
    state.feedMode = 1;
    // Quarter circle from (10, 0) to (0, 10) about the origin.
    CCLCircular ccw = detail_clRecordTest::MakeArc(0, 10, 0, 0, 2);
    CCLCircular cw = detail_clRecordTest::MakeArc(0, 10, 0, 0, 1);
    rxyzcoord_record p{10, 0, 0};
    double d1 = 0, d2 = 0;
    const double t1 = ccw.ComputeTime(p, d1, machine, state);
    // The first call left p at the arc's end (0, 10); without this reset the second arc would
    // start there and have no quarter to complement.
    p = {10, 0, 0};
    const double t2 = cw.ComputeTime(p, d2, machine, state);
    const double circumference = 2 * 3.141592653 * 10;
    EXPECT_NEAR(d1, circumference / 4, 1e-6);
    EXPECT_NEAR(d2, circumference * 3 / 4, 1e-6);
    EXPECT_NEAR(t1 + t2, circumference, 1e-6);
}

TEST(CLRecordTime, SubprogramCallWithoutRepeatsTakesNoTime)
{
    // Stands in for the owner of the subprograms: each call reports 1.5 minutes and distance 2 and
    // is counted. It sets the distance instead of adding to it, so the total of 6 for three
    // repeats must come from the call record.
    struct Source : CSubprogramTimeSource {
        int calls = 0;
        double ComputeSubprogramTime(int, rxyzcoord_record&, double& distance,
                                     const CMachineTimeData&, MotionState&) override
        {
            ++calls;
            distance = 2;
            return 1.5;
        }
    } source;
    CMachineTimeData machine;
    MotionState state;
    state.subprograms = &source;
    CSubProgCall call;
    call.SetRepeatCount(0);
    rxyzcoord_record p{0, 0, 0};
    double distance = 0;
    EXPECT_DOUBLE_EQ(call.ComputeTime(p, distance, machine, state), 0.0);
    // With no repeats the subprogram must not even be asked, since asking could already move the
    // position.
    EXPECT_EQ(source.calls, 0);
    call.SetRepeatCount(3);
    EXPECT_DOUBLE_EQ(call.ComputeTime(p, distance, machine, state), 4.5);
    EXPECT_DOUBLE_EQ(distance, 6);
}

TEST(CLRecordExtents, LinesGrowRapidsMoveArcsGrowByTheirBox)
{
    // The box starts inside out, low corner above high corner, so the first point that is taken in
    // sets both.
    rxyzcoord_record lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    rxyzcoord_record p{0, 0, 0};
    CCLRapid rapid;
    rapid.SetEndPoint(-50, 80, 7, CL_ABSOLUTE);
    CCLLinear line;
    line.SetEndPoint(5, 2, 1, CL_INCREMENTAL);
    rapid.AdvancePosition(lo, hi, p);
    EXPECT_EQ(lo.x, 1e9);  // a rapid moves but does not grow the box
    detail_clRecordTest::ExpectPoint(p, {-50, 80, 7});
    line.AdvancePosition(lo, hi, p);
    // The low corner is the line's start, reached by the rapid. A cutting move takes in both of
    // its ends, so the rapid's target enters the box only once something cuts from there.
    detail_clRecordTest::ExpectPoint(lo, {-50, 80, 7});
    detail_clRecordTest::ExpectPoint(hi, {-45, 82, 8});

    // Half circle counter-clockwise from (10, 0) over the top to (-10, 0).
    CCLCircular arc = detail_clRecordTest::MakeArc(-10, 0, 0, 0, 2);
    rxyzcoord_record a{10, 0, 0};
    rxyzcoord_record alo{1e9, 1e9, 0}, ahi{-1e9, -1e9, 0};
    // The top of the circle at y = 10 is neither end point, so a box made from the ends alone
    // would miss it. x runs from -10 to 10.
    arc.AdvancePosition(alo, ahi, a);
    EXPECT_NEAR(alo.x, -10, 1e-6);
    EXPECT_NEAR(alo.y, 0, 1e-6);
    EXPECT_NEAR(ahi.x, 10, 1e-6);
    EXPECT_NEAR(ahi.y, 10, 1e-6);
    // Clockwise the same end points run under the axis.
    CCLCircular below = detail_clRecordTest::MakeArc(-10, 0, 0, 0, 1);
    a = {10, 0, 0};
    alo = {1e9, 1e9, 0};
    ahi = {-1e9, -1e9, 0};
    below.AdvancePosition(alo, ahi, a);
    EXPECT_NEAR(alo.y, -10, 1e-6);
    EXPECT_NEAR(ahi.y, 0, 1e-6);
}

TEST(CLRecordDrawing, WorkOffsetMovesTheFollowingMotion)
{
    CLDrawState state;  // no renderer: the walk only moves the state
    CCLWorkCoordinates work;
    work.SetEndPoint(10, 0, 0, CL_ABSOLUTE);
    CCLLinear line;
    line.SetEndPoint(5, 0, 0, CL_ABSOLUTE);
    // The order matters: the offset record changes the state, and the line drawn afterwards ends
    // at 10 + 5 = 15. The current position stays in programmed coordinates at 5, so the offset is
    // not added twice.
    EXPECT_EQ(work.DrawGL(state), 1);
    EXPECT_EQ(line.DrawGL(state), 0);
    detail_clRecordTest::ExpectPoint(state.lastDrawnPoint, {15, 0, 0});
    detail_clRecordTest::ExpectPoint(state.currentPosition, {5, 0, 0});
}

TEST(CLRecordPicking, TiesKeepTheFirstAndArcsReportCounterClockwiseAngles)
{
    CLPickContext context;
    context.pickPoint = {5, 5, 0};
    context.currentPosition = {0, 0, 0};
    CCLLinear first;
    first.SetEndPoint(10, 0, 0, CL_ABSOLUTE);
    CCLRapid up;
    up.SetEndPoint(10, 10, 0, CL_ABSOLUTE);
    // The first line passes the pick point (5, 5) at distance 5 and moves the context on to (10,
    // 0). The rapid then runs up x = 10, also at distance 5, and a tie does not replace the record
    // found first. Had the position not moved on, the rapid would run through (5, 5) itself and
    // win.
    first.TestProximity(context);
    up.TestProximity(context);
    EXPECT_EQ(context.nearestRecord, &first);
    EXPECT_DOUBLE_EQ(context.bestDistance, 5.0);

    CLPickContext arcContext;
    arcContext.pickPoint = {0, 10.5, 0};
    arcContext.currentPosition = {-10, 0, 0};
    CCLCircular cw = detail_clRecordTest::MakeArc(10, 0, 0, 0, 1);
    cw.TestProximity(arcContext);
    ASSERT_EQ(arcContext.nearestRecord, &cw);
    // Angles are measured counter-clockwise from +X around the centre: the start (-10, 0) is at
    // 180 and the end (10, 0) at 0. The clockwise direction does not swap the two.
    EXPECT_NEAR(arcContext.startAngle, 180.0, 1e-9);
    EXPECT_NEAR(arcContext.endAngle, 0.0, 1e-9);
    EXPECT_NEAR(arcContext.radius, 10.0, 1e-9);

    CCLHelical helix;
    helix.SetEndPoint(10, 0, 3, CL_ABSOLUTE);
    CCLCylindrical cylinder;
    // Even with nothing else to compete with, helical and cylindrical records never become the
    // nearest record.
    CLPickContext never;
    helix.TestProximity(never);
    cylinder.TestProximity(never);
    EXPECT_EQ(never.nearestRecord, nullptr);
}

TEST(CLRecordText, DiameterDisplayPrintsRadialValueFirst)
{
    CLPickContext context;
    context.diameterFactor = 2;
    context.nearestStart = {-3, 12.5, 0};
    context.nearestEnd = {0, 0, 0};
    CCLLinear line;
    // The texts use lathe axes: y is printed first as X, times the diameter factor, and x follows
    // as Z. So (-3, 12.5) reads X 25.00000, Z -3.00000.
    EXPECT_EQ(line.GetPropertyText(context),
              "Linear\n\nStart point X 25.00000, Z -3.00000 \nEnd point X 0.00000, Z 0.00000 ");
    // rfind with position 0 can only match at the start, so this checks the heading and not the
    // rest.
    EXPECT_EQ(CCLRapid().GetPropertyText(context).rfind("Rapid\n\n", 0), 0u);
    EXPECT_EQ(CCLHelical().GetPropertyText(context), "cld");
    EXPECT_EQ(CCLDwell().GetPropertyText(context), "cld");
    EXPECT_EQ(CCLThreadMotion().GetType(), 36);
}

TEST(CLRecordTime, HelixLengthFollowsTheCoil)
{
    CMachineTimeData machine;
    MotionState state;
    state.feedRate = 2;
    state.feedMode = 1;
    CCLHelical helix;
    helix.SetEndPoint(0, 10, 5, CL_ABSOLUTE);
    helix.SetCentre(0, 0, kUndefinedCoordinate, CL_ABSOLUTE);
    helix.SetDirection(2);
    rxyzcoord_record p{10, 0, 0};
    double distance = 0;
    // The path is the hypotenuse of the unrolled coil: a quarter turn at radius 10 is about 15.71
    // long and rises 5, giving about 16.48. At feed 2 that takes half as many minutes, so the
    // time's tolerance is half the distance's.
    const double expected = std::sqrt(std::pow(3.141592653 / 2 * 10, 2) + 25);
    EXPECT_NEAR(helix.ComputeTime(p, distance, machine, state), expected / 2, 1e-2);
    EXPECT_NEAR(distance, expected, 2e-2);
    detail_clRecordTest::ExpectPoint(p, {0, 10, 5});
}

TEST(CLRecordArchive, StoredSubprogramCallsReachTheLegacyHandler)
{
    struct Seen {
        int id = 0;
        int count = 0;
    } seen;
    // The handler is a plain function pointer, so the lambda captures nothing and reaches the
    // local result through the context pointer.
    CSubProgCall::SetLegacyHandler(
        [](void* context, int id, int count) {
            static_cast<Seen*>(context)->id = id;
            static_cast<Seen*>(context)->count = count;
        },
        &seen);
    const std::string name = "CSubProgCall";
    // Builds the stored object by hand: the class name follows its two-byte length, then come two
    // 32-bit integers with the low byte first, the id 7 and the count 3.
    std::vector<unsigned char> bytes{0xFF, 0xFF, 1, 0, static_cast<unsigned char>(name.size()), 0};
    bytes.insert(bytes.end(), name.begin(), name.end());
    for (unsigned char b : {7, 0, 0, 0, 3, 0, 0, 0})
        bytes.push_back(b);
    platform::Archive ar(bytes);
    auto call = ar.ReadOwnedObject<CSubProgCall>();
    // Cleared before the assertion, which can leave the test early; otherwise the handler would
    // keep pointing at a local that no longer exists.
    CSubProgCall::SetLegacyHandler(nullptr, nullptr);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->GetSubprogramId(), 7);
    EXPECT_EQ(seen.id, 7);
    EXPECT_EQ(seen.count, 3);

    platform::Archive out;
    call->Serialize(out);
    EXPECT_TRUE(out.GetBuffer().empty());  // records are never stored
}

namespace detail_clRecordTest {
// Records pens, moves and lines of the device-context drawing.
class RecordingDC : public platform::DeviceContext {
public:
    platform::Pen SelectPen(const platform::Pen& pen) override
    {
        pens.push_back(pen);
        platform::Pen previous = current;
        current = pen;
        return previous;
    }
    platform::Brush SelectBrush(const platform::Brush& b) override { return b; }
    platform::Font SelectFont(const platform::Font& f) override { return f; }
    int SetROP2(int mode) override { return mode; }
    int GetROP2() const override { return platform::R2_COPYPEN; }
    platform::COLORREF SetTextColor(platform::COLORREF c) override { return c; }
    platform::COLORREF SetBkColor(platform::COLORREF c) override { return c; }
    int SetBkMode(int mode) override { return mode; }
    unsigned SetTextAlign(unsigned flags) override { return flags; }
    platform::Point MoveTo(int x, int y) override
    {
        moves.push_back({x, y});
        return {};
    }
    void LineTo(int x, int y) override { lineEnds.push_back({x, y}); }
    void Rectangle(int, int, int, int) override { ++shapes; }
    void Ellipse(int, int, int, int) override { ++shapes; }
    void Arc(int, int, int, int, int, int, int, int) override { ++shapes; }
    void Polyline(const platform::Point*, int) override { ++shapes; }
    void SetPixel(int, int, platform::COLORREF) override {}
    void FillSolidRect(const platform::Rect&, platform::COLORREF) override {}
    void TextOut(int, int, const std::string&) override {}
    platform::Size GetTextExtent(const std::string&) const override { return {}; }
    int GetDeviceCaps(int) const override { return 96; }

    std::vector<platform::Pen> pens;
    // An unusual width and colour, so that a restored pen cannot be mistaken for one the drawing
    // code chose.
    platform::Pen current{platform::PS_SOLID, 3, 0x123456};
    std::vector<platform::Point> moves;
    std::vector<platform::Point> lineEnds;
    // Rectangles, ellipses, arcs and polylines share this one count; a test can tell that a shape
    // was drawn, but not which.
    int shapes = 0;
};
}  // namespace detail_clRecordTest

TEST(CLRecordDrawing, DeviceContextPensAndScaling)
{
    using detail_clRecordTest::RecordingDC;
    // The scaling is the start-up tolerance; earlier tests may have loaded a job.
    const double savedTolerance = GetGeometryTolerance();
    SetGeometryTolerance(1e-05);
    RecordingDC dc;
    rxyzcoord_record p{0, 0, 0};
    CCLLinear line;
    line.SetEndPoint(0.5, 0.25, 0, CL_ABSOLUTE);
    EXPECT_EQ(line.DrawGDI(p, 0, dc), 0);
    // One selection for the drawing pen and one to restore the old pen. Each drawn record
    // therefore adds two entries, and the rapid's own pen is found at index 2 below.
    ASSERT_EQ(dc.pens.size(), 2u);
    EXPECT_EQ(dc.pens[0], (platform::Pen{platform::PS_SOLID, 0, platform::RGB(0, 0, 255)}));
    EXPECT_EQ(dc.current, (platform::Pen{platform::PS_SOLID, 3, 0x123456}));  // restored
    ASSERT_EQ(dc.lineEnds.size(), 1u);
    // Divided by the tolerance 1e-05 and truncated.
    EXPECT_NEAR(dc.lineEnds[0].x, 50000, 1);
    // 0.25 / 1e-05 is 25000, but the division may land just below it and truncation then loses
    // one, hence the tolerance of 1.
    EXPECT_NEAR(dc.lineEnds[0].y, 25000, 1);
    EXPECT_DOUBLE_EQ(p.x, 0.5);

    CCLRapid rapid;
    rapid.SetEndPoint(1, 1, 0, CL_ABSOLUTE);
    rapid.DrawGDI(p, 0, dc);
    EXPECT_EQ(dc.pens[2], (platform::Pen{platform::PS_DOT, 0, platform::RGB(255, 128, 128)}));

    // The rapid left p at (1, 1), so this is a half circle of radius 1 about (0, 1). It shows up
    // as added line ends because it is drawn as short straight lines.
    CCLCircular arc = detail_clRecordTest::MakeArc(-1, 1, 0, 1, 2);
    const std::size_t before = dc.lineEnds.size();
    arc.DrawGDI(p, 0, dc);
    EXPECT_GT(dc.lineEnds.size(), before);
    EXPECT_DOUBLE_EQ(p.x, -1.0);

    CCLHelical helix;
    helix.SetEndPoint(5, 5, 5, CL_ABSOLUTE);
    const std::size_t pens = dc.pens.size();
    // A helical record selects no pen and does not move the position, so a record drawn after it
    // would start from where the arc ended.
    EXPECT_EQ(helix.DrawGDI(p, 0, dc), 0);
    EXPECT_EQ(dc.pens.size(), pens);
    EXPECT_DOUBLE_EQ(p.x, -1.0);
    SetGeometryTolerance(savedTolerance);
}

TEST(ToolpathMarker, StylesAndUnknownStyle)
{
    detail_clRecordTest::RecordingDC dc;
    const platform::Point centre{100, 50};
    // Style 9 is unknown and must return before selecting a pen, so nothing has to be restored.
    CMachiningData::DrawToolpathMarker(dc, centre, 9, 5, 0xFF);
    EXPECT_TRUE(dc.pens.empty());
    CMachiningData::DrawToolpathMarker(dc, centre, 0, 5, 0xFF);
    EXPECT_EQ(dc.lineEnds.size(), 2u);
    EXPECT_EQ(dc.pens[0], (platform::Pen{platform::PS_SOLID, 1, 0xFF}));
    CMachiningData::DrawToolpathMarker(dc, centre, 1, 5, 0xFF);
    CMachiningData::DrawToolpathMarker(dc, centre, 4, 5, 0xFF);
    // Styles 1 and 4 are checked by their sum: together they add two shapes and two lines to the
    // two lines of style 0.
    EXPECT_EQ(dc.shapes, 2);
    EXPECT_EQ(dc.lineEnds.size(), 4u);
    EXPECT_EQ(dc.current, (platform::Pen{platform::PS_SOLID, 3, 0x123456}));
}
