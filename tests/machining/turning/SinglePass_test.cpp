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

// Where the tool stands when the pass's first feed begins.
Motion BeforeFirstFeed(const CMachSinglePass& op)
{
    Motion at;
    for (const Motion& m : turning_test::Motions(op.GetMainList())) {
        if (m.type == CL_LINEAR)
            break;
        at = m;
    }
    return at;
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
    // The pass enters along its undershoot line, which starts on the
    // blank's face, so no join comes before it: the tool comes a safe
    // distance beyond that line at its level and feeds along it. Its end
    // has no overshoot and is joined up the shoulder to the blank as the
    // plain pass is.
    const std::vector<Motion> shootFeeds = Feeds(shoot);
    ASSERT_FALSE(shootFeeds.empty());
    const Motion before = BeforeFirstFeed(shoot);
    EXPECT_NEAR(before.x, 3.0, 1e-4);
    EXPECT_NEAR(before.y, 15.0, 1e-4);
    for (const Motion& m : shootFeeds)
        EXPECT_LE(m.x, 2.0 + 1e-4) << m.y;
    EXPECT_TRUE(std::any_of(shootFeeds.begin(), shootFeeds.end(), [](const Motion& m) { return m.y > 20.0; }));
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

// ---- the approach to the pass ------------------------------------------------------------

struct ApproachCase {
    const char* name;
    int side;       // 1 external, 2 internal
    int startJoin;  // 0 along the axis, 1 along the radius
    int endJoin;
    int code;
    int mode;
    double angle;   // the external tool's rotation
    int shape;      // 1 pocket
    std::vector<std::pair<double, double>> rapids;  // (Z, X)
};

// The profile (0,15)-(-40,15)-(-40,20) in the drawing frame: Z -40..0, X up
// to 20; safe approach Z 2 and X 1, clearance Z 50, OD 60, ID 5, the blank
// from Z -100.
std::vector<std::pair<double, double>> Approach(const ApproachCase& c, rxyzcoord_record& point)
{
    CMachSinglePass op;
    op.m_nToolSide = c.side;
    op.m_nStartJoin = c.startJoin;
    op.m_nEndJoin = c.endJoin;
    op.m_nApproachMode = c.mode;
    op.m_dToolOrientationAngle = c.angle;
    op.m_nAreaShape = c.shape;
    op.m_dSafeApproachZ = 2.0;
    op.m_dSafeApproachX = 1.0;
    op.m_dFrameClearanceX = 2.0;
    op.m_dClearanceZ = 50.0;
    op.m_dClearanceODRadius = 60.0;
    op.m_dClearanceIDRadius = 5.0;
    auto profile = turning_test::MakeContour({0, 15, 0}, {{-40, 15}, {-40, 20}});
    profile->SetOrientationCode(c.code);
    auto blank = turning_test::MakeContour({2, 25, 0}, {{-100, 25}, {-100, 0}});
    point = rxyzcoord_record{0, 15, 0};
    EXPECT_EQ(op.AddApproachMotions(*profile, *blank, point), 1);
    std::vector<std::pair<double, double>> rapids;
    for (const Motion& m : turning_test::OfType(turning_test::Motions(op.GetMainList()), {CL_RAPID}))
        rapids.emplace_back(m.x, m.y);
    return rapids;
}

TEST(SinglePassApproach, RapidsByJoinsCodeAndApproachMode)
{
    using R = std::vector<std::pair<double, double>>;
    const ApproachCase cases[] = {
        {"axis and radius joins, via OD", 1, 0, 1, 101, 1, 0.0, 0, R{{2, 60}, {2, 15}}},
        {"radius and axis joins, direct", 1, 1, 0, 101, 0, 0.0, 0, R{{2, 15}}},
        {"both along the radius, via OD", 1, 1, 1, 101, 1, 0.0, 0, R{{2, 60}, {0, 60}, {0, 15}}},
        {"both along the radius, direct", 1, 1, 1, 104, 0, 0.0, 0, R{{0, 15}}},
        {"both along the axis, 105 via OD", 1, 0, 0, 105, 1, 0.0, 0, R{{50, 21}, {50, 20}, {-40, 20}}},
        {"both along the axis, 106 mode 2", 1, 0, 0, 106, 2, 0.0, 0, R{{50, 60}, {-40, 5}, {-40, 15}}},
        {"both along the axis, 105 mode 3", 1, 0, 0, 105, 3, 0.0, 0,
         R{{50, 60}, {50, 5}, {50, 21}, {50, 20}, {-40, 20}}},
        {"both along the axis, 106 direct", 1, 0, 0, 106, 0, 0.0, 0, R{{-40, 15}}},
        {"both along the axis, 107 via OD round the blank", 1, 0, 0, 107, 1, 0.0, 0,
         R{{-102, 60}, {-102, 19}, {-102, 20}, {0, 20}}},
        {"both along the axis, 108 direct", 1, 0, 0, 108, 0, 0.0, 0, R{{0, 15}}},
        {"both along the axis, 101", 1, 0, 0, 101, 1, 0.0, 0, R{}},
        {"both along the axis, 102", 1, 0, 0, 102, 0, 0.0, 0, R{}},
        {"both along the axis, 103", 1, 0, 0, 103, 1, 0.0, 0, R{}},
        {"both along the axis, 104", 1, 0, 0, 104, 0, 0.0, 0, R{}},
        {"pocket, 102", 1, 0, 1, 102, 0, 0.0, 1, R{{0, 19}}},
        {"pocket, 103", 1, 0, 1, 103, 0, 0.0, 1, R{{-40, 21}}},
        {"tool turned back", 1, 0, 1, 101, 0, -5.0, 0, R{{2, 20}}},
        {"tool turned forward", 1, 0, 1, 101, 0, 5.0, 0, R{{-42, 20}}},
        {"internal, direct", 2, 0, 1, 101, 0, 0.0, 0, R{{2, 15}}},
        {"internal, via ID", 2, 0, 1, 101, 1, 0.0, 0, R{{2, 5}, {2, 15}}},
        {"internal, via OD and Z", 2, 0, 1, 101, 2, 0.0, 0, R{{50, 60}, {50, 15}, {2, 15}}},
        {"internal, via OD, ID and Z", 2, 0, 1, 101, 3, 0.0, 0, R{{50, 60}, {50, 5}, {2, 5}, {2, 15}}},
    };
    for (const ApproachCase& c : cases) {
        rxyzcoord_record point{};
        const R rapids = Approach(c, point);
        ASSERT_EQ(rapids.size(), c.rapids.size()) << c.name;
        for (std::size_t i = 0; i < rapids.size(); ++i) {
            EXPECT_NEAR(rapids[i].first, c.rapids[i].first, 1e-9) << c.name << " rapid " << i;
            EXPECT_NEAR(rapids[i].second, c.rapids[i].second, 1e-9) << c.name << " rapid " << i;
        }
        // The first cut point: the start of the cut, the drawn end for the
        // codes that walk the profile backwards.
        const bool reversed = c.code == 102 || c.code == 103 || c.code == 105 || c.code == 107;
        EXPECT_NEAR(point.x, reversed ? -40.0 : 0.0, 1e-9) << c.name;
        EXPECT_NEAR(point.y, reversed ? 20.0 : 15.0, 1e-9) << c.name;
    }
}

// ---- the ends of the pass on the blank ------------------------------------------------------

TEST(SinglePassSnap, AFirstLineFromOutsideIsDrawnBackOntoTheBlank)
{
    CMachSinglePass op;
    auto blank = turning_test::MakeContour({2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}});
    op.m_BlankSection.Copy(*blank);
    auto profile = turning_test::MakeContour({10, 15, 0}, {{-40, 15}, {-40, 20}});
    profile->SetOrientationCode(101);
    rxyzcoord_record old{};
    ASSERT_EQ(op.SnapEndToBlank(*profile, 1, old), 1);
    EXPECT_NEAR(old.x, 10.0, 1e-9);
    EXPECT_NEAR(gouge_points::Points(*profile).front().x, 2.0, 1e-6);
    EXPECT_NEAR(gouge_points::Points(*profile).front().y, 15.0, 1e-6);
    // The last line ends inside the blank: nothing to meet, the end stays.
    ASSERT_EQ(op.SnapEndToBlank(*profile, 2, old), 0);
    EXPECT_NEAR(old.x, -40.0, 1e-9);
    EXPECT_NEAR(old.y, 20.0, 1e-9);
    EXPECT_NEAR(gouge_points::Points(*profile).back().y, 20.0, 1e-9);
    CContour empty;
    EXPECT_EQ(op.SnapEndToBlank(empty, 1, old), 0);
}

TEST(SinglePassToolpath, AnOvershootThroughTheBlankRunsOutAndTheStartIsJoined)
{
    SinglePassFixture fixture;
    CMachSinglePass op;
    SetUpFinishTurn(op);
    // From the profile's end at X 15 up through the blank's surface at 25.
    op.m_dOvershootX = 12.0;
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Motion> feeds = Feeds(op);
    ASSERT_FALSE(feeds.empty());
    // The overshoot meets the blank: no join at the end, the pass leaves
    // along the whole overshoot line.
    EXPECT_TRUE(std::any_of(feeds.begin(), feeds.end(), [](const Motion& m) {
        return std::fabs(m.x + 40.0) < 1e-4 && m.y > 27.0 - 1e-4;
    })) << "no overshoot to X 27";
    // No undershoot: the start is joined along the axis to the blank's face
    // at Z 2, and the approach stands a safe distance beyond it.
    const Motion before = BeforeFirstFeed(op);
    EXPECT_NEAR(before.x, 3.0, 1e-4);
    EXPECT_NEAR(before.y, 15.0, 1e-4);
}

}  // namespace detail_singlePassTest
