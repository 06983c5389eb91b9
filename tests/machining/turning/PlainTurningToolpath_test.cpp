// Plain turning: the machining area, the toolpath against golden traces and
// the independent gouge check, the generation gate and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "TurningMotionTrace.h"
#include "common/GoldenTrace.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace detail_plainTurningTest {

using turning_test::Chain;
using turning_test::Points;

// The fixture: blank radius 25 from Z 2 to -100, part shaft with a
// shoulder at Z -40.
struct PlainFixture {
    // The drawing, set-up and tool are owned here and handed to an operation as plain pointers in
    // Generate, so the fixture has to stay alive as long as an operation under test may use them.
    CEntityList drawing;
    CWorkSetUp setUp;
    CToolExtZeza tool;
    int partId = 0;
    // Points are given as Z in x and radius in y. The part has radius 15 down to Z -40 and radius
    // 20 behind it, which makes the shoulder run from 15 to 20. The blank starts 2 in front of the
    // part's face and ends 20 behind it.
    Points part{{0, 0, 0}, {0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}, {-80, 0, 0}};
    Points blank{{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}};

    // The defaults give a sharp tool on turret 1, the setting the worked numbers in these tests
    // are based on. The golden traces are named rear for turret 1 and front for turret 0.
    explicit PlainFixture(double noseRadius = 0.0, int turret = 1)
    {
        SetGeometryTolerance(0.001);
        turning_test::AppendBlankAndPart(drawing, blank, part);
        partId = 7;
        turning_test::SetTurningClearances(setUp);
        tool.nToolNumber = 3;
        tool.dToolNoseRadius = noseRadius;
        tool.dToolNoseAngle = 80.0;
        tool.dCuttingAngle = 95.0;
        tool.strISOHolderStyle = "L";
        tool.dCuttingLength = 12.9;
        tool.dHolderWidth = 25.0;
        tool.dHolderLength = 150.0;
        tool.iToolHand = 0;
        tool.nTurretPosition = turret;
    }

    // The set-up operation with the tool and the sections taken straight
    // from the fixture's contours, in the operation's frame.
    void SetupWithSections(CMachPlainZeza& op)
    {
        // For tests that call the single steps, such as AdjustMachiningPoints and
        // BuildFinishBoundary, without GenerateToolpath. There is no context to bring the tool and
        // contours in, so they are put into the operation directly. The orientation code is set
        // last, once the tool and both sections are in place.
        Setup(op);
        op.AssignTool(tool);
        op.m_BlankSection.Copy(*Chain(blank));
        op.m_PartSection.Copy(*Chain(part));
        op.SetOrientationCode();
    }

    // Fills in a valid external turning from which each test changes only what it examines. It
    // gives the operation a tool number but no tool; that comes with the context in Generate, or
    // from SetupWithSections.
    void Setup(CMachPlainZeza& op) const
    {
        op.m_nOperationType = CMachPlainZeza::PLAIN_TURN;
        op.m_nPickedContourId = partId;
        op.SetName("Plain turn");
        op.AssignToolNumber(3);
        op.m_StartPoint = {0.0, 10.0, 0.0};
        // The start lies on the part's front face (radius 0 to 15 at Z 0) and the end on the
        // shoulder (radius 15 to 20 at Z -40). The corner is where the cylinder of radius 15 meets
        // the shoulder. Both ends are therefore flagged as on the part below.
        op.m_EndPoint = {-40.0, 17.0, 0.0};
        op.m_CornerPoint = {-40.0, 15.0, 0.0};
        op.m_nStartOnPart = 1;
        op.m_nEndOnPart = 1;
        op.m_dSafeApproachX = 1.0;
        op.m_dSafeApproachZ = 1.0;
        op.m_dRetractDistance = 0.5;
        op.m_dDepthOfCut = 2.0;
        // The allowances move the machined corner from (-40, 15) to (-39.8, 15.5): 15 + 0.5 in
        // radius and -40 + 0.2 in Z. Most expected values below follow from this corner.
        op.m_dFinishAllowanceX = 0.5;
        op.m_dFinishAllowanceZ = 0.2;
        op.m_dRoughCuttingSpeed = 200.0;
        op.m_dFinishCuttingSpeed = 240.0;
        op.m_dRoughFeedRate = 0.3;
        op.m_dFinishFeedRate = 0.1;
        op.m_nProcess = 5;
    }

    // Unlike the parting fixture, this leaves the validation state as it is, so a second call on
    // the same operation shows whether the earlier result is reused. A test that wants a forced
    // run sets the state to 1 itself.
    int Generate(CMachPlainZeza& op, int mode = 4)
    {
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = mode;
        return op.GenerateToolpath(context);
    }
};

// Writes each member as start->end with the six decimals of std::to_string and a space after it,
// which is why expected strings end in a space. Only end points are shown, so an arc would read
// like its chord. Member order and direction count in a comparison.
std::string Points2(const CContour& c)
{
    std::string out;
    for (const auto& m : c.GetMemberList().Entities()) {
        rxyzcoord_record s, e;
        m->GetStartPoint(s);
        m->GetEndPoint(e);
        out += "(" + std::to_string(s.x) + "," + std::to_string(s.y) + ")->(" +
               std::to_string(e.x) + "," + std::to_string(e.y) + ") ";
    }
    return out;
}

}  // namespace detail_plainTurningTest



TEST(PlainTurning, FinishBoundaryOfTheFixtureCarriesThePointsToTheBlank)
{
    detail_plainTurningTest::PlainFixture f;
    CMachPlainZeza op;
    f.Setup(op);
    // Records what the operation reports, so a failed generation can print its reason. last() is
    // null when nothing was reported, hence the test before its text is read.
    platform::ScopedRecordingMessages messages;
    ASSERT_EQ(f.Generate(op), 1) << (messages->last() ? messages->last()->text : "");
    // The machined shape: the blank with the area's corner cut out.
    const std::string shape = detail_plainTurningTest::Points2(op.GetContour());
    // The start point on the part's face at Z 0 is carried forward to the blank's face at Z 2, and
    // the shoulder line is carried out to the blank's radius 25.
    EXPECT_NE(shape.find("(2.000000,15.500000)->(-39.800000,15.500000)"), std::string::npos) << shape;
    EXPECT_NE(shape.find("(-39.800000,15.500000)->(-39.800000,25.000000)"), std::string::npos) << shape;
    // Spindle speeds from the mean diameter 25 + 15.5 of the shape, rounded.
    EXPECT_DOUBLE_EQ(op.m_dSpindleSpeed1, 1572.0);
    // With a mean diameter of 40.5, 1000 * 200 / (pi * 40.5) gives 1571.9 for roughing, and 240 in
    // place of 200 gives 1886.3 for finishing. Both are rounded to whole revolutions.
    EXPECT_DOUBLE_EQ(op.m_dSpindleSpeed2, 1886.0);
    // The boundary before the nose offset: (2,15.5) (-39.8,15.5) (-39.8,25).
    CMachPlainZeza area;
    // A second operation is stepped through by hand, because the profile is wanted as
    // BuildFinishBoundary leaves it. The points have to be adjusted first, since the boundary runs
    // between the points carried out to the blank.
    f.SetupWithSections(area);
    ASSERT_EQ(area.AdjustMachiningPoints(), 1);
    ASSERT_EQ(area.BuildFinishBoundary(), 1);
    EXPECT_EQ(detail_plainTurningTest::Points2(area.m_MachiningProfile),
              "(2.000000,15.500000)->(-39.800000,15.500000) "
              "(-39.800000,15.500000)->(-39.800000,25.000000) ");
}

TEST(PlainTurning, FixtureToolpathsMatchTheGoldenTracesAndDoNotGouge)
{
    struct Case {
        const char* golden;
        double noseRadius;
        int turret;
        int endOfCut;
    };
    const Case cases[] = {
        {"machining/turning/plain_turn_r0_rear.txt", 0.0, 1, 0},
        {"machining/turning/plain_turn_r08_rear.txt", 0.8, 1, 0},
        {"machining/turning/plain_turn_r0_front.txt", 0.0, 0, 0},
        {"machining/turning/plain_turn_rapid_retract.txt", 0.0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        detail_plainTurningTest::PlainFixture f(c.noseRadius, c.turret);
        CMachPlainZeza op;
        f.Setup(op);
        op.m_nEndOfCutMotion = c.endOfCut;
        platform::ScopedRecordingMessages messages;
        // Read before generating, as the run gets the set-up through a pointer that lets it change
        // the position. The oracle needs the place from which the first move sets out.
        const rxyzcoord_record start = f.setUp.GetCurrentToolPosition();
        ASSERT_EQ(f.Generate(op), 1);
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceCLRecords(op.GetMainList()), c.golden));
        // The toolpath oracle: nothing cut into the part, no rapid through
        // the stock, nothing left above the finished corner.
        toolpath_oracle::Setting s;
        s.tool = &f.tool;
        s.part = {f.part};
        s.blank = f.blank;
        // One value has to hold for the cylinder, left with 0.5, and for the shoulder, left with
        // 0.2, so the smaller is given.
        s.roughAllowance = 0.2;
        // The plain area ends at the allowances: (-39.8, 15.5) is its corner.
        s.leftAllowance = 0.5;
        s.start = start;
        s.turretPosition = c.turret;
        // The region checked for leftover stock: Z -1 to -39.8 between the finished radius 15.5
        // and the blank's 25.
        s.window = {{{-1, 15.5, 0}, {-1, 25, 0}, {-39.8, 25, 0}, {-39.8, 15.5, 0}}};
        const toolpath_oracle::Report report = toolpath_oracle::Check(op.GetMainList(), s);
        EXPECT_EQ(report.Faults(), "");
        // Levels at 23, 21, 19 and 17, then the finish at 15.5.
        if (c.noseRadius == 0.0 && c.endOfCut == 0 && c.turret == 1) {
            // Each cut goes 2 deeper from radius 25. After 17 the next level would be 15, below
            // the finished 15.5, so the finish takes the last 1.5. The spaces around each value
            // keep " Y=23 " from matching a longer number such as 23.5.
            const std::string trace = TraceCLRecords(op.GetMainList());
            for (const char* level : {" Y=23 ", " Y=21 ", " Y=19 ", " Y=17 ", " Y=15.5 "})
                EXPECT_NE(trace.find(level), std::string::npos) << level;
        }
    }
}

TEST(PlainTurning, DisplayRequestsGenerateOnceAndForcedRunsAgree)
{
    detail_plainTurningTest::PlainFixture f;
    CMachPlainZeza op;
    f.Setup(op);
    platform::ScopedRecordingMessages messages;
    ASSERT_EQ(f.Generate(op), 1);
    const std::string first = TraceCLRecords(op.GetMainList());
    // Emptying the list by hand makes a regeneration visible: a success with the list still empty
    // means that no new records were written.
    op.GetMainList().Clear();
    // The second display request is answered from the last run.
    ASSERT_EQ(f.Generate(op), 1);
    EXPECT_TRUE(op.GetMainList().IsEmpty());
    // State 1 marks the toolpath as out of date, so the same request now generates again. The tool
    // position is set explicitly before this run, and the trace must still equal the first one.
    op.SetValidationState(1);
    f.setUp.SetCurrentToolPosition(50.0, 40.0, 0.0);
    ASSERT_EQ(f.Generate(op), 1);
    EXPECT_EQ(TraceCLRecords(op.GetMainList()), first);
}

TEST(PlainTurning, NcOutputRegeneratesAnInvalidOrEmptyToolpath)
{
    detail_plainTurningTest::PlainFixture f;
    CMachPlainZeza op;
    f.Setup(op);
    platform::ScopedRecordingMessages messages;
    // Mode 5 is the output request. The operation is new and its list empty, so this call has to
    // generate.
    ASSERT_EQ(f.Generate(op, 5), 1);
    EXPECT_FALSE(op.GetMainList().IsEmpty());
    // The equal count shows that a repeated request does not append a second toolpath to the
    // first.
    const std::size_t count = op.GetMainList().GetCount();
    ASSERT_EQ(f.Generate(op, 5), 1);
    EXPECT_EQ(op.GetMainList().GetCount(), count);
}

TEST(PlainTurning, FailuresReportTheirMessages)
{
    platform::ScopedRecordingMessages messages;
    {
        // An allowance as high as the area is refused with 40817.
        detail_plainTurningTest::PlainFixture f;
        CMachPlainZeza op;
        f.Setup(op);
        // 15 + 10 reaches the blank's radius of 25, which leaves no height to machine.
        op.m_dFinishAllowanceX = 10.0;
        EXPECT_EQ(f.Generate(op), 0);
        ASSERT_NE(messages->last(), nullptr);
        EXPECT_NE(messages->last()->text.find("Allowance specified"), std::string::npos);
    }
    // Without this, the second case could pass on a message left over from the first.
    messages->clear();
    {
        // A start point on the part whose ray misses the blank: 40749.
        detail_plainTurningTest::PlainFixture f;
        CMachPlainZeza op;
        f.Setup(op);
        // The start is carried towards positive Z to reach the blank's face, as from 0 to 2 in the
        // regular case. From Z 5 that direction leads away from the blank.
        op.m_StartPoint = {5.0, 10.0, 0.0};
        EXPECT_EQ(f.Generate(op), 0);
        ASSERT_NE(messages->last(), nullptr);
        EXPECT_NE(messages->last()->text.find("Machining points are invalid in operation \"Plain turn\""),
                  std::string::npos);
    }
}

TEST(PlainTurning, CycleContourFollowsTheToolpathOvershoot)
{
    detail_plainTurningTest::PlainFixture f;
    CMachPlainZeza op;
    f.SetupWithSections(op);
    ASSERT_EQ(op.AdjustMachiningPoints(), 1);
    // The overshoot is set but not yet required, so the first copy must ignore it. The allowances
    // of 0.5 and 0.2 do not show either: this contour runs on the part's own corner (-40, 15).
    op.m_dOvershoot = 0.5;
    op.m_nOvershootRequired = 0;
    op.BuildFinishProfileCopy();
    EXPECT_EQ(detail_plainTurningTest::Points2(op.m_FinishProfileCopy),
              "(2.000000,15.000000)->(-40.000000,15.000000) "
              "(-40.000000,15.000000)->(-40.000000,25.000000) ");
    // Now the shoulder moves 0.5 deeper, from Z -40 to -40.5, while the radius stays 15. The
    // second build replaces the first contour instead of adding to it.
    op.m_nOvershootRequired = 1;
    op.BuildFinishProfileCopy();
    EXPECT_EQ(detail_plainTurningTest::Points2(op.m_FinishProfileCopy),
              "(2.000000,15.000000)->(-40.500000,15.000000) "
              "(-40.500000,15.000000)->(-40.500000,25.000000) ");
}

TEST(PlainTurning, RawMaterialCheckGivesTheAvailableAmounts)
{
    detail_plainTurningTest::PlainFixture f;
    CMachPlainZeza op;
    f.Setup(op);
    double x = 0.0, z = 0.0;
    // In radius 25 - 15 = 10 is available, and along Z from the blank's face at 2 to the shoulder
    // at -40 it is 42. The amounts come back through x and z.
    ASSERT_EQ(op.CheckRawMaterial(x, z, f.tool, *detail_plainTurningTest::Chain(f.blank), *detail_plainTurningTest::Chain(f.part)), 1);
    EXPECT_NEAR(x, 10.0, 1e-9);
    EXPECT_NEAR(z, 42.0, 1e-9);
}

TEST(PlainTurning, TrimBelowAxisDropsAndCutsMembers)
{
    CContour c;
    // Crosses the axis and is cut there, so it begins at (0, 0) instead of (0, -1).
    c.AppendLineFromPoints({0, -1, 0}, {0, 2, 0});
    c.AppendLineFromPoints({0, 2, 0}, {-5, 2, 0});
    // Starts a millionth above the axis and goes below it. Cutting it would leave a sliver of next
    // to no length, so the whole member is dropped.
    c.AppendLineFromPoints({-5, 0.000001, 0}, {-6, -1, 0});
    EXPECT_EQ(CMachPlainZeza::TrimBelowAxis(c), 1);
    EXPECT_EQ(detail_plainTurningTest::Points2(c), "(0.000000,0.000000)->(0.000000,2.000000) "
                          "(0.000000,2.000000)->(-5.000000,2.000000) ");
    // An empty contour is answered with 0, where the trimmed one gave 1.
    CContour empty;
    EXPECT_EQ(CMachPlainZeza::TrimBelowAxis(empty), 0);
}

TEST(PlainTurning, FacingAndBoringDoNotGouge)
{
    using detail_plainTurningTest::Points;
    struct Case {
        const char* golden;
        int command;
        int internal;
        Points part, blank;
        rxyzcoord_record start, end, corner;
        int startOnPart, endOnPart;
        double allowanceX, allowanceZ, depth;
        // Two opposite corners of the region the oracle checks for leftover stock. The bore's box
        // ends at radius 11.5, its 12 less the allowance of 0.5, and at Z -39.8.
        rxyzcoord_record boxMin, boxMax;
    };
    const Points shaft{{0, 0, 0}, {0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}, {-80, 0, 0}};
    const Points bar{{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}};
    const Points bored{{0, 12, 0}, {0, 25, 0}, {-100, 25, 0}, {-100, 10, 0}, {-40, 10, 0}, {-40, 12, 0}};
    const Points tube{{-100, 10, 0}, {2, 10, 0}, {2, 25, 0}, {-100, 25, 0}};
    const Case cases[] = {
        {"machining/turning/plain_face_external.txt", CMachPlainZeza::PLAIN_FACE, 0, shaft, bar,
         {2, 0, 0}, {0, 25, 0}, {0, 0, 0}, 0, 0, 0.0, 0.2, 0.5, {0.2, 0, 0}, {2, 25, 0}},
        {"machining/turning/plain_turn_bore.txt", CMachPlainZeza::PLAIN_TURN, 1, bored, tube,
         {0, 14, 0}, {-40, 11, 0}, {-40, 12, 0}, 1, 1, 0.5, 0.2, 0.5, {-39.8, 10, 0}, {2, 11.5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        detail_plainTurningTest::PlainFixture f;
        f.part = c.part;
        f.blank = c.blank;
        // The constructor has already put the shaft and its bar into the drawing. They are removed
        // first, or the operation would find two blanks and two parts.
        f.drawing.RemoveAll();
        turning_test::AppendBlankAndPart(f.drawing, c.blank, c.part);
        CToolIntZeza bar21;
        bar21.nToolNumber = 3;
        bar21.dToolNoseAngle = 80.0;
        bar21.dCutEdgeAngle = 95.0;
        bar21.dCutEdgeLength = 9.7;
        // The bar of diameter 16 has to enter the tube's bore of radius 10, that is diameter 20.
        bar21.dBarDiameter = 16.0;
        bar21.dBarLength = 150.0;
        bar21.dTipOffset = 8.0;
        bar21.strISOBarStyle = "S";
        bar21.iToolHand = 0;
        // The cast reaches the field as CToolData declares it, the one read by code that holds
        // only a CToolData pointer. The line above sets the field as seen from the derived class.
        static_cast<CToolData&>(bar21).iToolHand = 0;
        bar21.nTurretPosition = 1;
        CMachPlainZeza op;
        f.Setup(op);
        op.m_nOperationType = c.command;
        op.m_StartPoint = c.start;
        op.m_EndPoint = c.end;
        op.m_CornerPoint = c.corner;
        op.m_nStartOnPart = c.startOnPart;
        op.m_nEndOnPart = c.endOnPart;
        op.m_dFinishAllowanceX = c.allowanceX;
        op.m_dFinishAllowanceZ = c.allowanceZ;
        op.m_dDepthOfCut = c.depth;
        platform::ScopedRecordingMessages messages;
        const rxyzcoord_record start = f.setUp.GetCurrentToolPosition();
        CToolpathContext context;
        // The context is built here because the fixture's Generate passes its own external tool.
        // The cast gives both branches a common pointer type, which two different tool classes do
        // not have by themselves.
        context.tool = c.internal != 0 ? static_cast<CToolData*>(&bar21) : &f.tool;
        context.workSetUp = &f.setUp;
        context.drawing = &f.drawing;
        context.mode = 4;
        ASSERT_EQ(op.GenerateToolpath(context), 1) << (messages->last() ? messages->last()->text : "");
        EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceCLRecords(op.GetMainList()), c.golden));
        toolpath_oracle::Setting s;
        s.tool = context.tool;
        s.part = {c.part};
        s.blank = c.blank;
        // The facing has no X allowance, and a plain minimum would give 0 for it, so Z stands in
        // and the result is 0.2. The bore gives min(0.5, 0.2), also 0.2.
        s.roughAllowance =
            std::min(c.allowanceX == 0.0 ? c.allowanceZ : c.allowanceX, c.allowanceZ);
        s.start = start;
        s.window = {{c.boxMin, {c.boxMin.x, c.boxMax.y, 0}, c.boxMax, {c.boxMax.x, c.boxMin.y, 0}}};
        const toolpath_oracle::Report report = toolpath_oracle::Check(op.GetMainList(), s);
        EXPECT_EQ(report.Faults(), "");
    }
}

// A roughing inserted before the facing turns the diameter down first (and
// perhaps the face to its allowance): the ends of the facing area picked on
// the bar now lie in the air. The facing takes the stock the roughing left,
// from the axis to the turned diameter, instead of refusing a raw material
// it cannot find.
TEST(PlainTurning, FacingTakesTheStockARoughingBeforeItLeft)
{
    using detail_plainTurningTest::Points;
    struct Case {
        const char* what;
        Points stock;
        double allowanceZ;
        // The Z of the stock's front face: 2 as sawn, or 0.1 once roughed. The window below
        // reaches from the allowance up to it.
        double face;
    };
    const Points shaft{{0, 0, 0}, {0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}, {-80, 0, 0}};
    const Case cases[] = {
        {"diameter turned, face left", {{2, 0, 0}, {2, 15.5, 0}, {-40, 15.5, 0}, {-40, 25, 0}, {-100, 25, 0}, {-100, 0, 0}}, 0.2, 2.0},
        {"diameter turned, no allowance", {{2, 0, 0}, {2, 15.5, 0}, {-40, 15.5, 0}, {-40, 25, 0}, {-100, 25, 0}, {-100, 0, 0}}, 0.0, 2.0},
        {"face roughed to its allowance", {{0.1, 0, 0}, {0.1, 15.5, 0}, {-40, 15.5, 0}, {-40, 25, 0}, {-100, 25, 0}, {-100, 0, 0}}, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Points& roughed = c.stock;
        detail_plainTurningTest::PlainFixture f;
        f.part = shaft;
        f.blank = roughed;
        f.drawing.RemoveAll();
        turning_test::AppendBlankAndPart(f.drawing, roughed, shaft);
        CMachPlainZeza op;
        f.Setup(op);
        op.SetName("Plain face");
        op.m_nOperationType = CMachPlainZeza::PLAIN_FACE;
        // These are the picks made on the full bar. The end at radius 25 is now 9.5 above the
        // turned stock of 15.5, and in the last case the start at Z 2 is also in front of the face
        // at 0.1.
        op.m_StartPoint = {2, 0, 0};
        op.m_EndPoint = {0, 25, 0};
        op.m_CornerPoint = {0, 0, 0};
        op.m_nStartOnPart = 0;
        op.m_nEndOnPart = 0;
        op.m_dFinishAllowanceX = 0.0;
        op.m_dFinishAllowanceZ = c.allowanceZ;
        op.m_dDepthOfCut = 0.5;
        platform::ScopedRecordingMessages messages;
        const rxyzcoord_record start = f.setUp.GetCurrentToolPosition();
        ASSERT_EQ(f.Generate(op), 1) << (messages->last() ? messages->last()->text : "");
        toolpath_oracle::Setting s;
        s.tool = &f.tool;
        s.part = {shaft};
        s.blank = roughed;
        s.roughAllowance = c.allowanceZ;
        s.start = start;
        s.window = {{{c.allowanceZ, 0, 0}, {c.allowanceZ, 15.5, 0}, {c.face, 15.5, 0}, {c.face, 0, 0}}};
        const toolpath_oracle::Report report = toolpath_oracle::Check(op.GetMainList(), s);
        EXPECT_EQ(report.Faults(), "");
        // The passes go no higher than the stock they face (with the safe
        // distance above it).
        double highest = 0.0;
        // Only feed moves are measured, since rapids may travel higher. The absolute value makes
        // the check independent of the side of the axis on which the tool works.
        for (const auto& m : turning_test::OfType(turning_test::Motions(op.GetMainList()), {CL_LINEAR}))
            highest = std::max(highest, std::fabs(m.y));
        // 15.5 is the stock's radius and 1.0 the safe approach in X from Setup. Passes that began
        // at the picked radius of 25 would fail here.
        EXPECT_LT(highest, 15.5 + 1.0 + 1e-6);
    }
}

// A tube faced down to the blank's bore without allowances: the area's
// edge along the bore lies on the blank's own edge. The stock handed on
// ran along the bore to the blank's old face and back to the new one, a
// fold in which the next operation's roughing found no raw material.
TEST(PlainTurning, AFaceDownToTheBlanksBoreHandsOnItsStockUnfolded)
{
    using detail_plainTurningTest::Points;
    detail_plainTurningTest::PlainFixture f;
    // The tube's bore of radius 10 is also the lower end of the area to be faced, so the two edges
    // coincide from Z 0 to Z 1. Only the drawing is replaced; the fixture's own part and blank are
    // not used in this test.
    const Points tube{{-70, 0, 0}, {-70, 10, 0}, {1, 10, 0}, {1, 30, 0}, {-70, 30, 0}};
    const Points part{{-60, 10, 0}, {-20, 10, 0}, {-20, 14.2, 0}, {-1, 14.2, 0}, {0, 15.2, 0},
                      {0, 28, 0}, {-1, 29, 0}, {-60, 29, 0}};
    f.drawing.RemoveAll();
    turning_test::AppendBlankAndPart(f.drawing, tube, part);
    CMachPlainZeza op;
    f.Setup(op);
    op.SetName("Plain face");
    op.m_nOperationType = CMachPlainZeza::PLAIN_FACE;
    op.m_StartPoint = {1, 10, 0};
    op.m_EndPoint = {1, 30, 0};
    op.m_CornerPoint = {0, 10, 0};
    op.m_nStartOnPart = 0;
    op.m_nEndOnPart = 0;
    op.m_dFinishAllowanceX = 0.0;
    op.m_dFinishAllowanceZ = 0.0;
    // The face goes from Z 1 to Z 0, so one cut of this depth takes all of it.
    op.m_dDepthOfCut = 1.0;
    platform::ScopedRecordingMessages messages;
    ASSERT_EQ(f.Generate(op), 1) << (messages->last() ? messages->last()->text : "");
    // Compared as a whole, so a leftover member running to Z 1 and back would fail. Only the face
    // has moved, from Z 1 to Z 0; the bore and the outside just end there.
    EXPECT_EQ(detail_plainTurningTest::Points2(op.GetContour()),
              "(-70.000000,0.000000)->(-70.000000,10.000000) (-70.000000,10.000000)->(0.000000,10.000000) "
              "(0.000000,10.000000)->(0.000000,30.000000) (0.000000,30.000000)->(-70.000000,30.000000) ");
}

// Plain turning and facing have no gouge prevention: their advanced
// settings hold positions and motions only. An insert that could not be
// checked was told to the user with "switch it on (Advanced, Cutting
// motions)", a switch their pages do not have.
TEST(PlainTurning, AnUncheckedInsertIsToldWithoutASwitchThePlainPagesLack)
{
    for (int command : {CMachPlainZeza::PLAIN_TURN, CMachPlainZeza::PLAIN_FACE}) {
        SCOPED_TRACE(command);
        detail_plainTurningTest::PlainFixture f(0.8);
        // An insert shape no table knows and no nose angle: no outline.
        f.tool.nInsertShape = 9;
        f.tool.dToolNoseAngle = 0.0;
        CMachPlainZeza op;
        f.Setup(op);
        op.SetName("Plain");
        // Setup describes a turning, so facing needs its own points, flags and depth. The Z
        // allowance of 0.2 is kept.
        if (command == CMachPlainZeza::PLAIN_FACE) {
            op.m_nOperationType = command;
            op.m_StartPoint = {2, 0, 0};
            op.m_EndPoint = {0, 25, 0};
            op.m_CornerPoint = {0, 0, 0};
            op.m_nStartOnPart = 0;
            op.m_nEndOnPart = 0;
            op.m_dFinishAllowanceX = 0.0;
            op.m_dDepthOfCut = 0.5;
        }
        platform::ScopedRecordingMessages messages;
        // An insert without an outline does not stop the generation: the toolpath is made, and the
        // lack of a check is told as a warning.
        ASSERT_EQ(f.Generate(op), 1) << (messages->last() ? messages->last()->text : "");
        // The full text is compared, so a hint about a switch added anywhere in it would fail for
        // both commands.
        EXPECT_EQ(op.GetGenerationWarning(),
                  "The insert of operation Plain could not be checked for gouges: the tool gives no insert "
                  "outline. Complete the tool's insert and holder data, or choose another tool.");
    }
}
