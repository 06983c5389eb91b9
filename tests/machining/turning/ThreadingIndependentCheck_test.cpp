// An independent check of threading from the CL records alone: thread
// motions parallel to the thread line, depths and flank shifts, starts one
// pitch apart, the lead as feed, the direction from hand and spindle, and
// the tool's V swept over all passes filling the ideal thread groove without
// crossing its flanks (areas with the toolpath oracle).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TurningChainFixture.h"
#include "TurningMotionTrace.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ToolpathOracle.h"
#include "tools/model/turning/CToolExtThread.h"

namespace detail_threadingCheckTest {

using turning_test::Motion;

struct Cut {
    Motion start;  // where the feed in ends: the tool tip at the pass start
    Motion end;
    double feed = 0.0;
};

std::vector<Cut> Cuts(const CCLRecordList& list)
{
    const std::vector<Motion> m = turning_test::Motions(list);
    std::vector<Cut> cuts;
    for (std::size_t i = 1; i < m.size(); ++i) {
        if (m[i].type != CL_THREAD_MOTION)
            continue;
        std::size_t j = i - 1;
        while (j > 0 && m[j].type != CL_LINEAR)
            --j;
        cuts.push_back({m[j], m[i], m[i].feed});
    }
    return cuts;
}

// The V of the tool (included angle) with its tip at (x, y), up to height top.
toolpath_oracle::Outline V(double x, double y, double halfAngle, double top)
{
    const double w = (top - y) * std::tan(halfAngle);
    return {{x, y, 0}, {x + w, top, 0}, {x - w, top, 0}};
}

struct Fixture {
    CEntityList drawing;
    CWorkSetUp setUp;
    CToolExtThread tool;
    Fixture()
    {
        SetGeometryTolerance(0.001);
        turning_test::AppendBlankAndPart(drawing,
                                         {{2, 0, 0}, {2, 16, 0}, {-50, 16, 0}, {-50, 0, 0}},
                                         {{0, 0, 0}, {0, 10, 0}, {-20, 10, 0}, {-20, 9, 0},
                                          {-26, 9, 0}, {-26, 15, 0}, {-40, 15, 0}, {-40, 0, 0}});
        turning_test::SetTurningClearances(setUp);
        tool.nToolNumber = 5;
        tool.dThreadAngle = 60.0;
        tool.dMaxThreadDepth = 2.0;
        tool.nSpindleDirection = 0;
    }
    int Generate(CMachThread& op)
    {
        CToolpathContext context{&tool, &setUp, &drawing, 4, 0, nullptr};
        return op.GenerateToolpath(context);
    }
};

void SetUpThread(CMachThread& op, int starts, int hand)
{
    op.m_nPickedObjectId = 7;
    op.ptFirstPick = {0, 10, 0};
    op.ptSecondPick = {-20, 10, 0};
    op.dThreadPitch = 1.5;
    op.dThreadDepth = 0.92;
    op.nNumberOfStarts = starts;
    op.nCuttingPasses = 5;
    op.nIdlePasses = 1;
    op.dEntryDistance = 3.0;
    op.dExitDistance = 1.0;
    op.dSafeApproach = 1.0;
    op.nThreadHand = hand;
    op.nApproachMode = 0;
    op.dCuttingSpeed = 100.0;
}

TEST(ThreadingIndependentCheck, PassesFillTheIdealThreadWithoutCrossingItsFlanks)
{
    Fixture fixture;
    CMachThread op;
    SetUpThread(op, 2, 1);
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Cut> cuts = Cuts(op.GetMainList());
    ASSERT_EQ(cuts.size(), 12u);  // two starts of 5 cutting and 1 idle pass
    const double depth = 0.92;
    const double half = 30.0 * 3.14159265358979323846 / 180.0;
    const double surface = 10.0;  // the thread line
    const double schedule[] = {0.41144, 0.58186, 0.71263, 0.82287, 0.92, 0.92};
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const Cut& c = cuts[i];
        // Parallel to the thread line, towards -Z for right hand with CW.
        EXPECT_NEAR(c.end.y, c.start.y, 1e-9) << i;
        EXPECT_LT(c.end.x, c.start.x) << i;
        // Lead as feed.
        EXPECT_DOUBLE_EQ(c.feed, 3.0) << i;
        const double d = surface - c.start.y;
        EXPECT_NEAR(d, schedule[i % 6], 1e-4) << i;
        // Shifted along one flank from the root start of its thread start.
        const double root = 3.0 + (i / 6) * 1.5;
        EXPECT_NEAR(c.start.x - root, (depth - d) * std::tan(half), 1e-4) << i;
    }

    for (int start = 0; start < 2; ++start) {
        const double root = 3.0 + start * 1.5;
        std::vector<toolpath_oracle::Outline> swept;
        for (int i = 0; i < 6; ++i) {
            const Cut& c = cuts[static_cast<std::size_t>(start * 6 + i)];
            swept.push_back(V(c.start.x, c.start.y, half, surface));
        }
        const std::vector<toolpath_oracle::Outline> ideal{V(root, surface - depth, half, surface)};
        const double idealArea = toolpath_oracle::AreaOf(ideal);
        EXPECT_LT(toolpath_oracle::AreaOutside(ideal, swept), 1e-3 * idealArea) << start;
        EXPECT_LT(toolpath_oracle::AreaOutside(swept, ideal), 1e-3 * idealArea) << start;
    }
}

TEST(ThreadingIndependentCheck, LeftHandCutsTowardsPlusZ)
{
    Fixture fixture;
    CMachThread op;
    SetUpThread(op, 1, 0);
    ASSERT_EQ(fixture.Generate(op), 1);
    for (const Cut& c : Cuts(op.GetMainList()))
        EXPECT_GT(c.end.x, c.start.x);
}

}  // namespace detail_threadingCheckTest
