// The single finishing pass: one pass along the picked contour, its shoot
// lines, the archive and the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ContourTurningFixture.h"
#include "TurningMotionTrace.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/turning/CMachSinglePass.h"
#include "platform/base/Archive.h"

namespace detail_singlePassTest {

using turning_test::Motion;
using turning_test::Step;

struct SinglePassFixture {
    turning_test::Drawing drawing{{2, 0, 0},
                                  {{2, 25}, {-100, 25}, {-100, 0}},
                                  {0, 0, 0},
                                  {{0, 15}, {-40, 15}, {-40, 20}, {-80, 20}, {-80, 0}}};
    std::unique_ptr<CToolExtZeza> tool = turning_test::ExternalTool(0.0, 1);
    CWorkSetUp setUp = turning_test::MakeSetUp();

    SinglePassFixture() { SetGeometryTolerance(0.001); }

    int Generate(CMachSinglePass& op)
    {
        CToolpathContext context;
        context.tool = tool.get();
        context.workSetUp = &setUp;
        context.drawing = &drawing.list;
        context.mode = 4;
        op.SetValidationState(1);
        return op.GenerateToolpath(context);
    }
};

void SetUpFinishTurn(CMachSinglePass& op)
{
    turning_test::SetUpOperation(op, CMachSinglePass::FINISH_TURN, {0, 15, 0}, {-40, 15, 0});
    op.SetName("Finish turn");
    op.m_nProcess = 1;
    op.m_dFinishAllowanceX = 0.0;
    op.m_dFinishAllowanceZ = 0.0;
}

std::vector<Motion> Feeds(const CMachSinglePass& op)
{
    return turning_test::OfType(turning_test::Motions(op.GetMainList()), {CL_LINEAR});
}

TEST(SinglePassToolpath, OnePassAlongTheContourAndItsUndershoot)
{
    SinglePassFixture fixture;
    CMachSinglePass op;
    SetUpFinishTurn(op);
    op.m_nProcess = 5;  // the single pass never roughs
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Motion> feeds = Feeds(op);
    ASSERT_FALSE(feeds.empty());
    EXPECT_TRUE(std::any_of(feeds.begin(), feeds.end(), [](const Motion& m) {
        return std::fabs(m.x + 40.0) < 1e-4 && std::fabs(m.y - 15.0) < 1e-4;
    }));
    // No roughing level below the blank's top other than the contour itself.
    for (const Motion& m : feeds)
        EXPECT_GE(m.y, 15.0 - 1e-4);
    EXPECT_EQ(op.m_nProcess, 5);

    CMachSinglePass shoot;
    SetUpFinishTurn(shoot);
    shoot.m_dUndershootZ = 2.0;
    ASSERT_EQ(fixture.Generate(shoot), 1);
    // The pass runs along the profile and its shoot line only: it enters
    // on the shoot line's level and is not joined up the shoulder.
    const std::vector<Motion> shootFeeds = Feeds(shoot);
    ASSERT_FALSE(shootFeeds.empty());
    EXPECT_GE(shootFeeds.front().x, 2.0 - 1e-4);
    EXPECT_NEAR(shootFeeds.front().y, 15.0, 1e-4);
    for (const Motion& m : shootFeeds)
        EXPECT_LT(m.y, 20.0) << m.x;
    EXPECT_TRUE(std::any_of(feeds.begin(), feeds.end(),
                            [](const Motion& m) { return m.y > 20.0; }));
}

TEST(SinglePassOperation, ArchiveAndDefaults)
{
    CMachSinglePass op;
    SetUpFinishTurn(op);
    op.m_dOvershootZ = -2.0;
    op.m_dUndershootX = 1.5;
    platform::Archive ar;
    op.Serialize(ar);
    ASSERT_TRUE(ar.Ok());
    CMachSinglePass back;
    platform::Archive in(ar.GetBuffer());
    back.Serialize(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_EQ(back.m_dOvershootZ, -2.0);
    EXPECT_EQ(back.m_dOvershootX, 0.0);
    EXPECT_EQ(back.m_dUndershootZ, 0.0);
    EXPECT_EQ(back.m_dUndershootX, 1.5);

    auto tool = turning_test::ExternalTool(0.4, 1);
    CWorkSetUp setUp;
    setUp.m_dLimitingSpindleSpeed = 2200.0;
    CTavSinglepassFaceDefaults face;
    CMachSinglePass fresh;
    fresh.m_dOvershootZ = 3.0;
    fresh.InitializeFromDefaults(nullptr, &face, tool.get(), &setUp);
    EXPECT_EQ(fresh.GetName(), "Finish face");
    EXPECT_EQ(fresh.m_nNoseRadiusCompensation, 2);
    EXPECT_EQ(fresh.m_dOvershootZ, 0.0);

    // Its one pass is a finishing pass: the time study reads that pass's
    // feed and speed, whatever process the operation was stored with.
    fresh.m_dFinishFeedRate = 0.1;
    fresh.m_dFinishCuttingSpeed = 250.0;
    double feed = 0.0, speed = 0.0;
    fresh.GetCuttingData(&feed, &speed, -1);
    EXPECT_EQ(feed, 0.1);
    EXPECT_EQ(speed, 250.0);

    CMachSinglePass next;
    op.AssignToolNumber(tool->nToolNumber);
    next.InitializeFromDefaults(&op, &face, tool.get(), &setUp);
    EXPECT_EQ(next.m_dOvershootZ, -2.0);
    EXPECT_EQ(next.m_dUndershootX, 1.5);
    EXPECT_EQ(next.GetName(), "Finish turn");
}

}  // namespace detail_singlePassTest
