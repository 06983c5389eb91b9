// Threading: the pass schedule, the pass geometry of an M20x1.5 thread, the
// cut direction from hand and spindle whatever the chaining, taper threads,
// the archive and the failures that leave no toolpath.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "TurningMotionTrace.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachThread.h"
#include "platform/base/Archive.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolIntThread.h"

namespace detail_threadingTest {

using turning_test::Motion;
using turning_test::Points;

struct Recorder : GenerationMessages {
    std::vector<std::string> texts;
    void Report(const std::string& text, unsigned, int) override { texts.push_back(text); }
};

struct ThreadFixture {
    CEntityList drawing;
    CWorkSetUp setUp;
    CToolExtThread tool;
    Recorder messages;

    // The thread ends in a relief groove down to radius 9, below its root,
    // wide enough for the run-out and run-up of either hand.
    explicit ThreadFixture(Points part = {{0, 0, 0}, {0, 10, 0}, {-20, 10, 0}, {-20, 9, 0},
                                          {-26, 9, 0}, {-26, 15, 0}, {-40, 15, 0}, {-40, 0, 0}})
    {
        SetGeometryTolerance(0.001);
        turning_test::AppendBlankAndPart(drawing, {{2, 0, 0}, {2, 16, 0}, {-50, 16, 0}, {-50, 0, 0}},
                                         part);
        turning_test::SetTurningClearances(setUp);
        tool.nToolNumber = 5;
        tool.dThreadAngle = 60.0;
        tool.dMaxThreadDepth = 2.0;
        tool.dMinDepthOfCut = 0.0;
        tool.nSpindleDirection = 0;
        tool.nTurretPosition = 1;
    }

    // The M20x1.5 thread of the tests.
    static void Setup(CMachThread& op, rxyzcoord_record first, rxyzcoord_record second)
    {
        op.SetName("External thread");
        op.m_nPickedObjectId = 7;
        op.ptFirstPick = first;
        op.ptSecondPick = second;
        op.dThreadPitch = 1.5;
        op.dThreadDepth = 0.92;
        op.nNumberOfStarts = 1;
        op.nCuttingPasses = 5;
        op.nIdlePasses = 1;
        op.nInfeedMode = 0;
        op.dEntryDistance = 3.0;
        op.dExitDistance = 1.0;
        op.dSafeApproach = 1.0;
        op.nThreadHand = 1;
        op.nApproachMode = 0;
        op.dCuttingSpeed = 100.0;
    }

    int Generate(CMachThread& op, int mode = 4)
    {
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = mode;
        context.messages = &messages;
        return op.GenerateToolpath(context);
    }
};

// The pass of each thread motion: the feed point before it, its end.
struct Pass {
    Motion start;
    Motion end;
};

std::vector<Pass> Passes(const CMachThread& op)
{
    const std::vector<Motion> motions = turning_test::Motions(op.GetMainList());
    std::vector<Pass> passes;
    for (std::size_t i = 1; i < motions.size(); ++i) {
        if (motions[i].type != CL_THREAD_MOTION)
            continue;
        std::size_t j = i;
        while (j > 0 && motions[j - 1].type != CL_LINEAR)
            --j;
        passes.push_back({motions[j - 1], motions[i]});
    }
    return passes;
}

TEST(ThreadingSchedule, EqualAreaAndEqualDepthAndTheMinimumDepthRule)
{
    struct Case {
        int infeed;
        int passes;
        double minimum;
        std::vector<double> depths;
    };
    const Case cases[] = {
        {0, 4, 0.0, {0.5, 0.70711, 0.86603, 1.0}},
        {1, 4, 0.0, {0.25, 0.5, 0.75, 1.0}},
        // Pass 4 would cut only 0.134: the next pass goes to the full depth.
        {0, 4, 0.15, {0.5, 0.70711, 0.86603, 1.0}},
        {0, 9, 0.15, {0.33333, 0.48333, 0.63333, 0.78333, 0.93333, 1.0}},
        {2, 4, 0.0, {}},
        {0, 0, 0.0, {}},
    };
    for (const Case& c : cases) {
        CMachThread op;
        op.nInfeedMode = c.infeed;
        op.nCuttingPasses = c.passes;
        op.dMinDepthOfCut = c.minimum;
        const std::vector<double> depths = op.PassDepths(1.0);
        ASSERT_EQ(depths.size(), c.depths.size()) << c.infeed << " " << c.passes;
        for (std::size_t i = 0; i < depths.size(); ++i)
            EXPECT_NEAR(depths[i], c.depths[i], 1e-4) << i;
    }
}

TEST(ThreadingToolpath, MetricThreadPassesFollowTheSchedule)
{
    ThreadFixture fixture;
    CMachThread op;
    ThreadFixture::Setup(op, {0, 10, 0}, {-20, 10, 0});
    ASSERT_EQ(fixture.Generate(op), 1);
    EXPECT_NEAR(op.dFirstCutDepth, 0.41144, 1e-5);
    EXPECT_DOUBLE_EQ(op.dFeed, 1.5);
    const double depths[] = {0.41144, 0.58186, 0.71263, 0.82287, 0.92, 0.92};
    const std::vector<Pass> passes = Passes(op);
    ASSERT_EQ(passes.size(), 6u);
    const double m = std::tan(60.0 * 3.141592653589793 / 180.0);
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const double y = 10.0 - depths[i];
        // The records keep four decimals.
        EXPECT_NEAR(passes[i].start.y, y, 6e-5) << i;
        EXPECT_NEAR(passes[i].start.x, 3.0 + (0.92 - depths[i]) / m, 6e-5) << i;
        EXPECT_NEAR(passes[i].end.x, -21.0, 1e-9) << i;
        EXPECT_NEAR(passes[i].end.y, y, 6e-5) << i;
        EXPECT_DOUBLE_EQ(passes[i].end.feed, 1.5);
    }
    EXPECT_NEAR(passes[0].start.x, 3.29362, 6e-5);
    EXPECT_NEAR(passes[4].start.x, 3.0, 1e-9);
    EXPECT_NEAR(passes[4].start.y, 9.08, 1e-9);

    // Each pass: rapid above its start, feed to it, thread, rapid up.
    const std::vector<Motion> motions = turning_test::OfType(
        turning_test::Motions(op.GetMainList()),
        {CL_RAPID, CL_LINEAR, CL_THREAD_MOTION, CL_TOOL_CHANGE, CL_END_OF_PASS});
    ASSERT_GE(motions.size(), 3u);
    EXPECT_EQ(motions[0].type, CL_RAPID);
    EXPECT_NEAR(motions[0].x, 3.0, 1e-9);
    EXPECT_NEAR(motions[0].y, 11.0, 1e-9);
    EXPECT_EQ(motions[1].type, CL_TOOL_CHANGE);
    std::size_t at = 2;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        ASSERT_LT(at + 3, motions.size());
        EXPECT_EQ(motions[at].type, CL_RAPID);
        EXPECT_NEAR(motions[at].x, passes[i].start.x, 1e-9);
        EXPECT_NEAR(motions[at].y, 11.0, 1e-9);
        EXPECT_EQ(motions[at + 1].type, CL_LINEAR);
        EXPECT_EQ(motions[at + 2].type, CL_THREAD_MOTION);
        EXPECT_EQ(motions[at + 3].type, CL_RAPID);
        EXPECT_NEAR(motions[at + 3].x, -21.0, 1e-9);
        EXPECT_NEAR(motions[at + 3].y, 11.0, 1e-9);
        at += 4;
    }
    ASSERT_LT(at, motions.size());
    EXPECT_EQ(motions[at].type, CL_END_OF_PASS);
    EXPECT_EQ(motions.size(), at + 1);
    EXPECT_NEAR(op.ptCutStart.x, 3.0, 1e-9);
    EXPECT_NEAR(op.ptCutEnd.x, -21.0, 1e-9);
    EXPECT_NEAR(op.m_dSpindleSpeed1, std::round(100.0 * 1000.0 / (20.0 * 3.141592653)), 1e-9);
    EXPECT_EQ(op.GetValidationState(), 0);
}

TEST(ThreadingToolpath, TheFinishAllowanceIsCutByAPassOfItsOwn)
{
    // The passes stop 0.1 short of the thread; a finishing pass takes the
    // thread to its full depth and the idle pass repeats that one.
    ThreadFixture fixture;
    CMachThread op;
    ThreadFixture::Setup(op, {0, 10, 0}, {-20, 10, 0});
    op.dFinishAllowance = 0.1;
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Pass> passes = Passes(op);
    ASSERT_EQ(passes.size(), 7u);
    EXPECT_NEAR(passes[4].end.y, 10.0 - 0.82, 6e-5);
    EXPECT_NEAR(passes[5].end.y, 10.0 - 0.92, 6e-5);
    EXPECT_NEAR(passes[6].end.y, 10.0 - 0.92, 6e-5);
    EXPECT_NEAR(passes[5].start.x, passes[6].start.x, 1e-9);
    const std::vector<Motion> ends = turning_test::OfType(turning_test::Motions(op.GetMainList()),
                                                          {CL_END_OF_PASS});
    EXPECT_EQ(ends.size(), 1u);
}

TEST(ThreadingToolpath, CutDirectionComesFromHandAndSpindleNotFromChaining)
{
    // Picked left to right, and the part chained the other way round: the
    // toolpath is the same as for the right-to-left pick.
    ThreadFixture reference;
    CMachThread expected;
    ThreadFixture::Setup(expected, {0, 10, 0}, {-20, 10, 0});
    ASSERT_EQ(reference.Generate(expected), 1);

    ThreadFixture reversed({{-40, 0, 0}, {-40, 15, 0}, {-26, 15, 0}, {-26, 9, 0}, {-20, 9, 0},
                            {-20, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    CMachThread op;
    ThreadFixture::Setup(op, {-20, 10, 0}, {0, 10, 0});
    ASSERT_EQ(reversed.Generate(op), 1);
    const std::vector<Pass> a = Passes(expected);
    const std::vector<Pass> b = Passes(op);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].start.x, b[i].start.x, 1e-9);
        EXPECT_NEAR(a[i].end.x, b[i].end.x, 1e-9);
    }

    // A left-hand thread with the same spindle cuts the other way: run-up
    // beyond the left end, run-out beyond the right one.
    ThreadFixture left;
    CMachThread leftHand;
    ThreadFixture::Setup(leftHand, {0, 10, 0}, {-20, 10, 0});
    leftHand.nThreadHand = 0;
    ASSERT_EQ(left.Generate(leftHand), 1);
    const std::vector<Pass> c = Passes(leftHand);
    ASSERT_FALSE(c.empty());
    EXPECT_NEAR(c.back().start.x, -23.0, 1e-9);
    EXPECT_NEAR(c.back().end.x, 1.0, 1e-9);
}

TEST(ThreadingToolpath, TaperThreadWithRadialInfeedStartsOnTheTaper)
{
    // The relief is wide enough for the flat form of a radial infeed.
    ThreadFixture fixture({{0, 0, 0}, {0, 10, 0}, {-20, 9, 0}, {-20, 8, 0}, {-32, 8, 0},
                           {-32, 15, 0}, {-40, 15, 0}, {-40, 0, 0}});
    CMachThread op;
    ThreadFixture::Setup(op, {0, 10, 0}, {-20, 9, 0});
    fixture.tool.dThreadAngle = 180.0;
    ASSERT_EQ(fixture.Generate(op), 1);
    const double k = 0.05;
    const std::vector<Pass> passes = Passes(op);
    ASSERT_EQ(passes.size(), 6u);
    for (const Pass& p : passes) {
        EXPECT_NEAR(p.start.x, 3.0, 1e-9);
        // The pass start and end lie on one line parallel to the taper.
        const double depth = 10.0 + k * p.start.x - p.start.y;
        EXPECT_NEAR(p.end.y, 10.0 + k * p.end.x - depth, 2e-4);
    }
}

TEST(ThreadingToolpath, RefusedSettingsAndFailuresLeaveNoToolpath)
{
    ThreadFixture fixture;
    CMachThread op;
    ThreadFixture::Setup(op, {0, 10, 0}, {-20, 10, 0});
    ASSERT_EQ(fixture.Generate(op), 1);
    ASSERT_GT(op.GetMainList().GetCount(), 0u);

    op.nCuttingPasses = 0;
    op.SetValidationState(1);
    EXPECT_EQ(fixture.Generate(op), 0);
    EXPECT_EQ(op.GetMainList().GetCount(), 0u);
    EXPECT_NE(op.GetValidationState(), 0);

    op.nCuttingPasses = 5;
    op.nInfeedMode = 2;
    EXPECT_EQ(fixture.Generate(op), 0);
    EXPECT_EQ(op.GetMainList().GetCount(), 0u);

    // A depth beyond the tool warns and goes on.
    op.nInfeedMode = 0;
    fixture.tool.dMaxThreadDepth = 0.5;
    EXPECT_EQ(fixture.Generate(op), 1);
    EXPECT_EQ(fixture.messages.texts.size(), 1u);
}

TEST(ThreadingOperation, ArchiveKeepsFieldsAndDefaultsGiveRightHandSixtyDegrees)
{
    CMachThread op;
    ThreadFixture::Setup(op, {0, 10, 0}, {-20, 10, 0});
    op.nThreadTypeId = 12;
    op.dThreadAngle = 55.0;
    platform::Archive ar;
    op.Serialize(ar);
    ASSERT_TRUE(ar.Ok());
    CMachThread loaded;
    platform::Archive in(ar.GetBuffer());
    loaded.Serialize(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_EQ(loaded.nThreadTypeId, 12);
    EXPECT_DOUBLE_EQ(loaded.dThreadPitch, 1.5);
    EXPECT_DOUBLE_EQ(loaded.ptSecondPick.x, -20.0);
    EXPECT_EQ(loaded.nIdlePasses, 1);
    EXPECT_DOUBLE_EQ(loaded.dThreadAngle, 55.0);

    CToolExtThread tool;
    tool.nToolNumber = 5;
    CTavZezaThreadingDefaults defaults;
    defaults.m_nHand = 0;
    defaults.m_dSafeApproach = 2.0;
    CWorkSetUp setUp;
    setUp.m_dLimitingSpindleSpeed = 2500.0;
    CMachThread fresh;
    fresh.InitFromDefaults(nullptr, &defaults, &tool, &setUp);
    EXPECT_EQ(fresh.nThreadHand, 1);
    EXPECT_DOUBLE_EQ(fresh.dThreadAngle, 60.0);
    EXPECT_DOUBLE_EQ(fresh.dSafeApproach, 2.0);
    EXPECT_DOUBLE_EQ(fresh.GetLimitingSpindleSpeed(), 2500.0);
    // The thread itself is left for the user: the dialog refuses these zeros.
    EXPECT_EQ(fresh.nCuttingPasses, 0);
    EXPECT_EQ(fresh.nNumberOfStarts, 0);
    EXPECT_DOUBLE_EQ(fresh.dThreadPitch, 0.0);
    EXPECT_DOUBLE_EQ(fresh.dThreadDepth, 0.0);
    EXPECT_DOUBLE_EQ(fresh.dFinishAllowance, 0.0);
}

}  // namespace detail_threadingTest

namespace detail_threadingTest {

// A new thread as the dialog first shows it (it showed pitch, depth, passes
// and starts 0 and an exit of -15): on the walk's M20 line with its relief
// Ø17 from Z-22 to Z-25 before a Ø30 shoulder, the coarse M20 (pitch 2.5,
// depth 0.61343 P, 10 passes, one start); with the spindle clockwise the
// passes run towards the chuck from a run-up of 2 in front of the face into
// a run-out of 1 in the relief, and the toolpath is made. With the spindle
// counter-clockwise a right-hand thread is cut from the relief outwards:
// its run-up in the relief is shortened until the form clears the
// shoulder. A nut's bore Ø17.294 gets the M20 nut's pitch and depth.
TEST(ThreadingOperation, ANewThreadIsProposedFromTheCoarseSeriesAndFittedToThePart)
{
    const Points walk{{0, 0, 0},     {0, 9, 0},     {-1, 10, 0},  {-22, 10, 0}, {-22, 8.5, 0},
                      {-25, 8.5, 0}, {-25, 15, 0}, {-60, 15, 0}, {-60, 0, 0}};
    for (int spindle : {0, 1}) {
        SCOPED_TRACE(spindle == 0 ? "CW" : "CCW");
        ThreadFixture f(walk);
        f.tool.dMaxThreadDepth = 3.0;
        f.tool.nSpindleDirection = spindle;
        CTavZezaExternalThreadingDefaults defaults;
        CMachThread op;
        op.InitFromDefaults(nullptr, &defaults, &f.tool, &f.setUp);
        op.m_nPickedObjectId = 7;
        op.ptFirstPick = {-1, 10, 0};
        op.ptSecondPick = {-22, 10, 0};
        op.dCuttingSpeed = 100.0;
        const auto* part = dynamic_cast<const CContour*>(f.drawing.FindById(7));
        ASSERT_NE(part, nullptr);
        op.ProposeThread(*part, f.tool, 0);
        EXPECT_EQ(op.nNumberOfStarts, 1);
        EXPECT_DOUBLE_EQ(op.dThreadPitch, 2.5);
        EXPECT_DOUBLE_EQ(op.dThreadDepth, 1.5336);
        EXPECT_EQ(op.nCuttingPasses, 10);
        EXPECT_DOUBLE_EQ(op.dLead, 2.5);
        if (spindle == 0) {
            EXPECT_DOUBLE_EQ(op.dEntryDistance, 2.0);
            EXPECT_DOUBLE_EQ(op.dExitDistance, 1.0);
        } else {
            EXPECT_GT(op.dEntryDistance, 0.0);
            EXPECT_LT(op.dEntryDistance, 1.0);
            EXPECT_DOUBLE_EQ(op.dExitDistance, 1.0);
        }
        op.SetValidationState(1);
        ASSERT_EQ(f.Generate(op), 1) << (f.messages.texts.empty() ? "" : f.messages.texts[0]);
        const std::vector<Pass> passes = Passes(op);
        ASSERT_FALSE(passes.empty());
        for (const Pass& p : passes) {
            if (spindle == 0) {
                EXPECT_NEAR(p.end.x, -23.0, 1e-9);
                EXPECT_GT(p.start.x, 0.99);
            } else {
                EXPECT_GT(p.end.x, -0.01);
                EXPECT_LT(p.start.x, -22.0);
            }
        }
        // A shorter entry or exit is refused by none, a longer one into the
        // shoulder by the check the proposal passed.
        op.dExitDistance = spindle == 0 ? 2.0 : op.dExitDistance;
        op.dEntryDistance = spindle == 0 ? op.dEntryDistance : 2.0;
        op.SetValidationState(1);
        EXPECT_EQ(f.Generate(op), 0);
    }
    ThreadFixture nut({{-40, 0, 0}, {-40, 20, 0}, {0, 20, 0}, {0, 8.647, 0}, {-30, 8.647, 0}, {-30, 0, 0}});
    CToolIntThread internal;
    internal.dThreadAngle = 60.0;
    internal.dMaxThreadDepth = 2.0;
    internal.nTurretPosition = 1;
    CTavZezaInternalThreadingDefaults defaults;
    CMachThread op;
    op.InitFromDefaults(nullptr, &defaults, &internal, &nut.setUp);
    op.m_nPickedObjectId = 7;
    op.ptFirstPick = {-30, 8.647, 0};
    op.ptSecondPick = {0, 8.647, 0};
    const auto* part = dynamic_cast<const CContour*>(nut.drawing.FindById(7));
    ASSERT_NE(part, nullptr);
    op.ProposeThread(*part, internal, 0);
    EXPECT_DOUBLE_EQ(op.dThreadPitch, 2.5);
    EXPECT_DOUBLE_EQ(op.dThreadDepth, 1.3532);
    // An inch document gets no metric pitch.
    CMachThread inch;
    inch.InitFromDefaults(nullptr, &defaults, &internal, &nut.setUp);
    inch.ptFirstPick = op.ptFirstPick;
    inch.ptSecondPick = op.ptSecondPick;
    inch.ProposeThread(*part, internal, 1);
    EXPECT_DOUBLE_EQ(inch.dThreadPitch, 0.0);
    EXPECT_EQ(inch.nNumberOfStarts, 1);
}

}  // namespace detail_threadingTest

namespace detail_threadingTest {

// A thread whose run-up does not fit where the tool's spindle puts it.
struct RunUpRow {
    const char* name;
    Points blank, part;
    rxyzcoord_record first, second;
    bool internal;
    double exit;
    // What the refusal says, the spindle direction that gives the run-up
    // asked for, the exit distance that fits that way and the Z the passes
    // then start from.
    std::vector<std::string> says;
    int otherSpindle;
    double exitThen;
    double startsAt;
};

}  // namespace detail_threadingTest

// With the default CCW spindle a right-hand thread is cut from its relief
// towards the front: its run-up lies in the relief and the refusal of an
// entry distance of 3 only advised one of at most the relief's room (0.9
// on the walk's M20x1.5, 0.6 pitch, too short for the axis to reach the
// thread's feed). The other spindle direction cuts from the front and puts
// the run-up in front of the part, where the entry asked for fits: the
// refusal names that way, and with it the thread is made as asked.
TEST(ThreadingToolpath, ARefusedRunUpNamesTheSpindleDirectionThatGivesIt)
{
    using namespace detail_threadingTest;
    const RunUpRow rows[] = {
        {"M20x1.5 external",
         {{2, 0, 0}, {2, 17, 0}, {-70, 17, 0}, {-70, 0, 0}},
         {{0, 0, 0}, {0, 9, 0}, {-1, 10, 0}, {-22, 10, 0}, {-22, 8.5, 0}, {-25, 8.5, 0}, {-25, 15, 0},
          {-60, 15, 0}, {-60, 0, 0}},
         {-1, 10, 0},
         {-22, 10, 0},
         false,
         1.0,
         {"An entry distance of 3.0 does not fit there, one of at most 0.9 does: shorten the entry distance.",
          "The passes run from Z-22.000 towards Z-1.000 with the spindle CCW. With the spindle CW they run from "
          "Z-1.000 towards Z-22.000 and the run-up lies beyond Z-1.000, where an entry distance of 3.0 fits: give "
          "the threading tool the spindle direction CW."},
         0,
         1.0,
         2.0},
        // Cut from the front, the run-out goes into the relief: as far as
        // its room.
        {"M20x1.5 external, run-out 2",
         {{2, 0, 0}, {2, 17, 0}, {-70, 17, 0}, {-70, 0, 0}},
         {{0, 0, 0}, {0, 9, 0}, {-1, 10, 0}, {-22, 10, 0}, {-22, 8.5, 0}, {-25, 8.5, 0}, {-25, 15, 0},
          {-60, 15, 0}, {-60, 0, 0}},
         {-1, 10, 0},
         {-22, 10, 0},
         false,
         2.0,
         {"An entry distance of 3.0 does not fit there, one of at most 0.9 does: shorten the entry distance.",
          "With the spindle CW they run from Z-1.000 towards Z-22.000 and the run-up lies beyond Z-1.000, where an "
          "entry distance of 3.0 fits with an exit distance of at most 1.2: give the threading tool the spindle "
          "direction CW and shorten the exit distance."},
         0,
         1.2,
         2.0},
        {"M45x1.5 internal",
         {{-50, 18, 0}, {2, 18, 0}, {2, 30, 0}, {-50, 30, 0}},
         {{-40, 20, 0}, {-24, 20, 0}, {-24, 23, 0}, {-20, 23, 0}, {-20, 21.688, 0}, {0, 21.688, 0}},
         {0, 21.688, 0},
         {-20, 21.688, 0},
         true,
         1.0,
         {"An entry distance of 3.0 does not fit there, one of at most 2.5 does: shorten the entry distance.",
          "The passes run from Z-20.000 towards Z0.000 with the spindle CCW. With the spindle CW they run from "
          "Z0.000 towards Z-20.000 and the run-up lies beyond Z0.000, where an entry distance of 3.0 fits: give "
          "the threading tool the spindle direction CW."},
         0,
         1.0,
         3.0},
    };
    for (const RunUpRow& row : rows) {
        SCOPED_TRACE(row.name);
        SetGeometryTolerance(0.001);
        CEntityList drawing;
        turning_test::AppendBlankAndPart(drawing, row.blank, row.part);
        CWorkSetUp setUp;
        turning_test::SetTurningClearances(setUp);
        CToolExtThread external;
        CToolIntThread internal;
        CToolData& tool = row.internal ? static_cast<CToolData&>(internal) : static_cast<CToolData&>(external);
        external.dThreadAngle = internal.dThreadAngle = 60.0;
        external.dMaxThreadDepth = internal.dMaxThreadDepth = 3.0;
        tool.nToolNumber = 5;
        tool.nTurretPosition = 1;
        tool.nSpindleDirection = 1;
        CMachThread op;
        ThreadFixture::Setup(op, row.first, row.second);
        op.dThreadDepth = row.internal ? 0.812 : 0.92;
        op.dExitDistance = row.exit;
        Recorder messages;
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 4;
        context.messages = &messages;
        op.SetValidationState(1);
        EXPECT_EQ(op.GenerateToolpath(context), 0);
        ASSERT_EQ(messages.texts.size(), 1u);
        for (const std::string& part : row.says)
            EXPECT_NE(messages.texts[0].find(part), std::string::npos) << messages.texts[0];
        // The thread's line is the tool's own again after the other way was
        // tried: the same refusal once more.
        messages.texts.clear();
        EXPECT_EQ(op.GenerateToolpath(context), 0);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find(row.says.back()), std::string::npos) << messages.texts[0];

        messages.texts.clear();
        tool.nSpindleDirection = row.otherSpindle;
        op.dExitDistance = row.exitThen;
        op.SetValidationState(1);
        ASSERT_EQ(op.GenerateToolpath(context), 1) << (messages.texts.empty() ? "" : messages.texts[0]);
        const std::vector<Pass> passes = Passes(op);
        ASSERT_FALSE(passes.empty());
        EXPECT_NEAR(passes.back().start.x, row.startsAt, 1e-9);
    }
}
