// Contour turning along the part: the pass offsets, the toolpaths against
// golden traces and the independent gouge check, and the mended faults.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "common/GoldenTrace.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_multipassTest {

using turning_test::Chain;
using turning_test::Points;

// Gives each test its own drawing, set-up, tool, part and blank, so nothing the set-up or drawing
// keeps from one run reaches another test. Setup fills an operation with values that suit the
// blank and tool here, a test then overrides what it is about, and Generate runs it.
struct MultipassFixture {
    CEntityList drawing;
    CWorkSetUp setUp;
    CToolExtZeza tool;
    Points part;
    // x runs along the axis and y is the radius. The bar stands 2 in front of the part's face at x
    // = 0 and has radius 23, which leaves 3 over the shaft's radius 20, the same as the total
    // depth in Setup, and 8 over its radius 15.
    Points blank{{2, 0, 0}, {2, 23, 0}, {-100, 23, 0}, {-100, 0, 0}};

    explicit MultipassFixture(Points partPoints, int turret = 1) : part(std::move(partPoints))
    {
        // Set before the chains are built, and through a free function, so the value does not
        // belong to the fixture.
        SetGeometryTolerance(0.001);
        turning_test::AppendBlankAndPart(drawing, blank, part);
        turning_test::SetTurningClearances(setUp);
        // Must agree with the number Setup assigns to the operation.
        tool.nToolNumber = 4;
        tool.dToolNoseAngle = 80.0;
        tool.dCuttingAngle = 95.0;
        tool.strISOHolderStyle = "L";
        tool.dCuttingLength = 12.9;
        tool.dHolderWidth = 25.0;
        tool.dHolderLength = 150.0;
        tool.iToolHand = 0;
        // The golden file names pair 1 with the rear turret and 0 with the front one.
        tool.nTurretPosition = turret;
    }

    // Writes to the operation alone, so a test may change fields after this call and before
    // Generate; values set earlier for the same fields are lost.
    void Setup(CMachMultipass& op, const rxyzcoord_record& start, const rxyzcoord_record& end) const
    {
        op.m_nOperationType = CMachMultipass::CONTOUR_TURN_ALONG_PART;
        // The id of the part contour in the drawing. A test that builds its own part has to give
        // it this id as well.
        op.m_nPickedContourId = 7;
        op.SetName("Contour turn - along part");
        op.AssignToolNumber(4);
        op.m_StartPoint = start;
        op.m_EndPoint = end;
        op.m_nStartJoin = 0;
        op.m_nEndJoin = 1;
        op.m_nAreaShape = 0;
        op.m_dSafeApproachX = 1.0;
        op.m_dSafeApproachZ = 1.0;
        op.m_dRetractDistance = 0.5;
        op.m_dDepthOfCut = 1.0;
        op.m_dTotalDepth = 3.0;
        op.m_dRoughCuttingSpeed = 200.0;
        op.m_dFinishCuttingSpeed = 240.0;
        op.m_dRoughFeedRate = 0.3;
        op.m_dFinishFeedRate = 0.1;
        op.m_nProcess = 5;
        // With 2 the nose offset is worked out by software, with 0 it is left to the control; the
        // compensation test compares the two.
        op.m_nNoseRadiusCompensation = 2;
    }

    // Returns the operation's own result, 1 when a toolpath was made. The context lives for this
    // call, while the tool, set-up and drawing it points to are the fixture's, so changes a test
    // makes to them count in the next run.
    int Generate(CMachMultipass& op, int mode = 4)
    {
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = mode;
        return op.GenerateToolpath(context);
    }
};

// One step up at x = -40, from radius 15 to 20. Both profiles start and end on the axis, so they
// enclose the part's section.
const Points kShaft{{0, 0, 0}, {0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}, {-80, 0, 0}};
// A recess 10 wide and 3 deep, from x = -20 to -30, whose far wall climbs again in the feed
// direction.
const Points kRecess{{0, 0, 0},    {0, 18, 0},   {-20, 18, 0}, {-20, 15, 0},
                     {-30, 15, 0}, {-30, 18, 0}, {-60, 18, 0}, {-60, 0, 0}};

}  // namespace detail_multipassTest



TEST(Multipass, RoughingOffsetsRunFromTheTotalDepthInToTheProfile)
{
    struct Case {
        double total, depth, allowanceX, allowanceZ;
        std::vector<double> offsets;
    };
    // Each pass steps in by the depth of cut and the last one lands on 0: 2.5 with steps of 1
    // gives 1.5, 0.5 and a shorter last step. A depth of 2 over a total of 1.5 leaves the single
    // pass at 0. In the last row the 0.3 allowance comes off first, 3.3 - 0.3 = 3; taking off 0.1
    // would start at 2.2.
    const Case cases[] = {
        {3.0, 1.0, 0.0, 0.0, {2.0, 1.0, 0.0}},
        {2.5, 1.0, 0.0, 0.0, {1.5, 0.5, 0.0}},
        {1.5, 2.0, 0.0, 0.0, {0.0}},
        {3.3, 1.0, 0.3, 0.1, {2.0, 1.0, 0.0}},
    };
    for (const Case& c : cases) {
        CMachMultipass op;
        op.m_dTotalDepth = c.total;
        op.m_dDepthOfCut = c.depth;
        op.m_dFinishAllowanceX = c.allowanceX;
        op.m_dFinishAllowanceZ = c.allowanceZ;
        const auto offsets = op.RoughingOffsets();
        // Stops the test on a wrong count, since the loop below indexes the expected list by the
        // size of the result.
        ASSERT_EQ(offsets.size(), c.offsets.size()) << c.total;
        for (std::size_t i = 0; i < offsets.size(); ++i)
            EXPECT_NEAR(offsets[i], c.offsets[i], 1e-9);
    }
}

TEST(Multipass, ToolpathsMatchTheGoldenTracesAndDoNotGouge)
{
    struct Case {
        const char* golden;
        detail_multipassTest::Points part;
        rxyzcoord_record start, end;
        double allowanceX, allowanceZ;
        int turret;
    };
    const Case cases[] = {
        {"machining/turning/multipass_shaft_rear.txt", detail_multipassTest::kShaft, {0, 15, 0}, {-80, 20, 0}, 0.0, 0.0, 1},
        {"machining/turning/multipass_shaft_front.txt", detail_multipassTest::kShaft, {0, 15, 0}, {-80, 20, 0}, 0.0, 0.0, 0},
        {"machining/turning/multipass_recess_unequal.txt", detail_multipassTest::kRecess, {0, 18, 0}, {-60, 18, 0}, 0.5, 0.2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        detail_multipassTest::MultipassFixture f(c.part, c.turret);
        CMachMultipass op;
        f.Setup(op, c.start, c.end);
        op.m_dFinishAllowanceX = c.allowanceX;
        op.m_dFinishAllowanceZ = c.allowanceZ;
        op.m_nProcess = 0;
        platform::ScopedRecordingMessages messages;
        // Read before the run, because generation may move the position in the set-up and the
        // check has to start where the toolpath did.
        const rxyzcoord_record start = f.setUp.GetCurrentToolPosition();
        ASSERT_EQ(f.Generate(op), 1) << (messages->last() ? messages->last()->text : "");
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceCLRecords(op.GetMainList()), c.golden));
        toolpath_oracle::Setting s;
        s.tool = &f.tool;
        s.part = {c.part};
        s.blank = f.blank;
        // The check takes one allowance for both directions, so it gets the smaller: with 0.5 and
        // 0.2 a roughing pass may properly leave just 0.2 on one side, and 0.5 would report that
        // as a fault.
        s.roughAllowance = std::min(c.allowanceX, c.allowanceZ);
        s.start = start;
        s.turretPosition = c.turret;
        const toolpath_oracle::Report report = toolpath_oracle::Check(op.GetMainList(), s);
        // This has to be empty for the recess too, although its far wall is cut into; the
        // intrusion is therefore left out here and compared separately below.
        EXPECT_EQ(report.Faults(0.001, false), "");
        // With gouge prevention off the 80 degree insert's trailing edge
        // cuts into the recess's far wall: the generation says so.
        EXPECT_EQ(report.intrusion.depth > 0.001, !op.GetGenerationWarning().empty())
            << report.Faults();
        // (The generation measures from the roughed shape, the allowance
        // further out than the part.)
        EXPECT_NEAR(op.GetInsertIntrusion(), report.intrusion.depth,
                    0.1 * report.intrusion.depth + std::max(c.allowanceX, c.allowanceZ) + 0.001);
    }
}

TEST(Multipass, FinishingOnlyPlacesItsMotionsByTheFinishingSection)
{
    detail_multipassTest::MultipassFixture f(detail_multipassTest::kShaft);
    CMachMultipass op;
    f.Setup(op, {0, 15, 0}, {-80, 20, 0});
    op.m_nProcess = 1;
    platform::ScopedRecordingMessages messages;
    ASSERT_EQ(f.Generate(op), 1);
    // No motion goes to the unset marker of an empty section.
    for (const auto& record : op.GetMainList()) {
        rxyzcoord_record p;
        int mode = 0;
        // Records that return 0 have no end point, and p would hold nothing to check.
        if (record->GetEndPoint(p, mode) != 0) {
            // The part ends at x = -80, so the limits are far wider than any real motion and catch
            // just the marker value.
            EXPECT_GT(p.x, -1000.0);
            EXPECT_LT(std::fabs(p.y), 1000.0);
        }
    }
    EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceCLRecords(op.GetMainList()),
                                            "machining/turning/multipass_finish_only.txt"));
}

TEST(Multipass, CompensationComesBackOnEveryExitAndNcOutputKeepsTheNoseOffset)
{
    detail_multipassTest::MultipassFixture f(detail_multipassTest::kShaft);
    CMachMultipass op;
    f.Setup(op, {0, 15, 0}, {-80, 20, 0});
    // Differs from the 2 that Setup writes, so a run that left its own working value behind would
    // be noticed.
    op.m_nNoseRadiusCompensation = 0;
    platform::ScopedRecordingMessages messages;
    // A failing run (the end line misses the blank) keeps the compensation side.
    op.m_nEndJoin = 0;
    // The joins and the two points are exchanged together, which turns the picked range round.
    op.m_nStartJoin = 1;
    op.m_StartPoint = {-80, 20, 0};
    op.m_EndPoint = {0, 15, 0};
    // The result is not asserted, as the test is about the field after the run.
    f.Generate(op, 6);
    EXPECT_EQ(op.m_nNoseRadiusCompensation, 0);
    // By software the NC run keeps the nose offset of the finishing pass;
    // with the control's compensation it gets the profile itself.
    auto motions = [](CMachMultipass& m) {
        // Keeps the records of types 13 and 15, so that differences between display and NC runs in
        // other records do not count.
        std::string out;
        for (const auto& record : m.GetMainList())
            if (record->GetType() == 13 || record->GetType() == 15)
                out += TraceCLRecord(*record) + "\n";
        return out;
    };
    std::string display, nc, control;
    // Run 0 is the display with software compensation, run 1 the NC output with the same setting,
    // run 2 the NC output with the control's compensation.
    for (int run = 0; run < 3; ++run) {
        detail_multipassTest::MultipassFixture g(detail_multipassTest::kShaft);
        // Without a nose radius the offset path and the profile would coincide, and the last
        // expectation could not hold.
        g.tool.dToolNoseRadius = 0.8;
        CMachMultipass m;
        g.Setup(m, {0, 15, 0}, {-80, 20, 0});
        m.m_nProcess = 1;
        m.m_nNoseRadiusCompensation = run == 2 ? 0 : 2;
        ASSERT_EQ(g.Generate(m, run == 0 ? 4 : 5), 1);
        (run == 0 ? display : run == 1 ? nc : control) = motions(m);
    }
    EXPECT_EQ(nc, display);
    EXPECT_NE(control, display);
}

TEST(Multipass, DisplayRequestsGenerateOnceAndForcedRunsAgree)
{
    detail_multipassTest::MultipassFixture f(detail_multipassTest::kShaft);
    CMachMultipass op;
    f.Setup(op, {0, 15, 0}, {-80, 20, 0});
    platform::ScopedRecordingMessages messages;
    ASSERT_EQ(f.Generate(op), 1);
    const std::string first = TraceCLRecords(op.GetMainList());
    const std::size_t count = op.GetMainList().GetCount();
    ASSERT_EQ(f.Generate(op), 1);
    // A second request that appended its records to the first ones would raise the count.
    EXPECT_EQ(op.GetMainList().GetCount(), count);
    op.SetValidationState(1);
    // The trace depends on where the tool starts, so the position is put back before the forced
    // run; otherwise the approach could differ although the generation agrees.
    f.setUp.SetCurrentToolPosition(50.0, 40.0, 0.0);
    ASSERT_EQ(f.Generate(op), 1);
    EXPECT_EQ(TraceCLRecords(op.GetMainList()), first);
}

TEST(Multipass, AToolOfAnotherKindYieldsNoToolpathAndNoMessage)
{
    detail_multipassTest::MultipassFixture f(detail_multipassTest::kShaft);
    CMachMultipass op;
    f.Setup(op, {0, 15, 0}, {-80, 20, 0});
    CToolData drill;
    // Filled by hand because the fixture's Generate would pass its own turning tool.
    CToolpathContext context;
    context.tool = &drill;
    context.workSetUp = &f.setUp;
    context.drawing = &f.drawing;
    context.mode = 4;
    platform::ScopedRecordingMessages messages;
    EXPECT_EQ(op.GenerateToolpath(context), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(op.GetMainList().IsEmpty());
}

TEST(Multipass, TaperAndFilletDoNotGouge)
{
    // (0,10) -> taper -> (-10,15) -> (-20,15) -> fillet about (-20,20) -> (-25,20) -> (-60,20).
    detail_multipassTest::MultipassFixture f(detail_multipassTest::Points{});
    // The fixture's point lists describe straight chains, so the part with the fillet is built
    // here. Clearing the drawing removes the blank as well, which is why it is appended again.
    f.drawing.RemoveAll();
    turning_test::AppendChain(f.drawing, f.blank, CEntityList::LAYER_BLANK, 5);
    auto part = std::make_unique<CContour>();
    part->AppendLineFromPoints({0, 0, 0}, {0, 10, 0});
    part->AppendLineFromPoints({0, 10, 0}, {-10, 15, 0});
    part->AppendLineFromPoints({-10, 15, 0}, {-20, 15, 0});
    // The points are given from the far end of the fillet, centre in the middle, radius 5.
    // Orienting it from (-20, 15) makes it run on from the line before it.
    auto arc = std::make_unique<CTavArc>(rxyzcoord_record{-25, 20, 0}, rxyzcoord_record{-20, 20, 0},
                                         rxyzcoord_record{-20, 15, 0});
    arc->OrientFromPoint(1, {-20, 15, 0}, 1e-5);
    part->AppendEntity(std::move(arc));
    part->AppendLineFromPoints({-25, 20, 0}, {-60, 20, 0});
    part->AppendLineFromPoints({-60, 20, 0}, {-60, 0, 0});
    part->SetLayerId(CEntityList::LAYER_PART);
    part->SetId(7);
    // The drawing owns the contour from here on, so the pointer it returns is used instead of the
    // moved one.
    auto* partContour = static_cast<CContour*>(f.drawing.Append(std::move(part)));
    const toolpath_oracle::Outline outline = toolpath_oracle::SampleContour(*partContour);
    for (const int turret : {1, 0}) {
        SCOPED_TRACE(turret);
        f.tool.nTurretPosition = turret;
        // Both turrets share one set-up, so the second run would otherwise start where the first
        // ended.
        f.setUp.SetCurrentToolPosition(50.0, 40.0, 0.0);
        CMachMultipass op;
        f.Setup(op, {0, 10, 0}, {-60, 20, 0});
        op.m_nProcess = 5;
        platform::ScopedRecordingMessages messages;
        const rxyzcoord_record start = f.setUp.GetCurrentToolPosition();
        ASSERT_EQ(f.Generate(op), 1) << (messages->last() ? messages->last()->text : "");
        if (turret == 1) {
            EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceCLRecords(op.GetMainList()),
                                                    "machining/turning/multipass_taper_fillet.txt"));
        }
        toolpath_oracle::Setting s;
        s.tool = &f.tool;
        s.part = {outline};
        s.blank = f.blank;
        s.start = start;
        s.turretPosition = turret;
        // The ring between the part's largest radius 20 and the blank's 23, kept 1 inside the
        // part's ends at x = 0 and -60.
        s.window = {{{-1, 20, 0}, {-1, 23, 0}, {-59, 23, 0}, {-59, 20, 0}}};
        EXPECT_EQ(toolpath_oracle::Check(op.GetMainList(), s).Faults(), "");
    }
}

TEST(Multipass, TheDrawingsPartStaysAsItWasAndPointsMayLieInsideMembers)
{
    detail_multipassTest::MultipassFixture f(detail_multipassTest::kShaft);
    CContour* part = nullptr;
    for (auto& e : f.drawing.Entities())
        if (e->GetLayerId() == CEntityList::LAYER_PART)
            part = static_cast<CContour*>(e.get());
    ASSERT_NE(part, nullptr);
    // A copy taken before the run, to compare the drawing's own contour with afterwards.
    const CContour before(*part);
    CMachMultipass op;
    // The start lies within the line from (0, 15) to (-40, 15), not at one of its ends.
    f.Setup(op, {-5, 15, 0}, {-80, 20, 0});
    platform::ScopedRecordingMessages messages;
    ASSERT_EQ(f.Generate(op), 1) << (messages->last() ? messages->last()->text : "");
    EXPECT_EQ(part->IsEqual(before), 1);
    EXPECT_EQ(part->GetOrientationCode(), before.GetOrientationCode());
    // The machined shape leaves the blank at the face, runs in to the picked
    // point and along the part.
    CContour& shape = op.GetContour();
    // The face point is (2, 15), the blank's front at the start's radius, and the picked one (-5,
    // 15). Both ends of each member are tried, so the direction of the shape does not matter.
    bool face = false, picked = false;
    for (const auto& m : shape.GetMemberList().Entities()) {
        rxyzcoord_record s, e;
        m->GetStartPoint(s);
        m->GetEndPoint(e);
        face = face || (std::fabs(s.x - 2) < 1e-6 && std::fabs(s.y - 15) < 1e-6) ||
               (std::fabs(e.x - 2) < 1e-6 && std::fabs(e.y - 15) < 1e-6);
        picked = picked || (std::fabs(e.x + 5) < 1e-6 && std::fabs(e.y - 15) < 1e-6) ||
                 (std::fabs(s.x + 5) < 1e-6 && std::fabs(s.y - 15) < 1e-6);
    }
    EXPECT_TRUE(face);
    EXPECT_TRUE(picked);
}
