#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "machining/framework/cl/CCLToolChange.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/ToolpathOracle.h"
#include "machining/turning/TurningMotionTrace.h"
#include "platform/base/MessageService.h"

namespace detail_contourTurningFaultsTest {

using namespace turning_test;

const std::vector<Step> kShaftBlank{{2, 25}, {-100, 25}, {-100, 0}};
const std::vector<Step> kShaft{{-40, 15}, {-40, 20}, {-80, 20}};
const std::vector<Step> kRecess{{-20, 25}, {-25, 18}, {-45, 18}, {-50, 25}, {-80, 25}};

int Generate(CMachContourZeza& op, Drawing& drawing, CToolData& tool, int mode = 4)
{
    CWorkSetUp setUp = MakeSetUp();
    GenerationContext context{&tool, &setUp, &drawing.list, mode, 0};
    return op.GenerateToolpath(context);
}


TEST(ContourTurningFaults, EveryJoinApproachesTheStartWithAToolChange)
{
    for (int startJoin : {0, 1}) {
        for (int endJoin : {0, 1}) {
            SCOPED_TRACE(startJoin * 10 + endJoin);
            platform::ScopedRecordingMessages messages;
            Drawing drawing({2, 0, 0}, kShaftBlank, {0, 15, 0}, kShaft);
            auto tool = ExternalTool(0.0, 1);
            CMachContourZeza op;
            SetUpOperation(op, 20208, {0, 15, 0}, {-80, 20, 0});
            op.m_nStartJoin = startJoin;
            op.m_nEndJoin = endJoin;
            if (startJoin == 1 && endJoin == 0) {
                // Along the radius at the bar's end and along the axis back
                // from the collar, the joins cross over the neck: refused.
                EXPECT_EQ(Generate(op, drawing, *tool), 0);
                ASSERT_EQ(messages->texts().size(), 1u);
                EXPECT_EQ(messages->texts()[0].rfind("The joins of operation Contour turn cross at Z0.000 X40.000:", 0), 0u)
                    << messages->texts()[0];
                EXPECT_TRUE(op.GetMainList().IsEmpty());
                continue;
            }
            ASSERT_EQ(Generate(op, drawing, *tool), 1);
            const CCLRecordList& list = op.GetMainList();
            std::size_t change = list.GetCount();
            for (std::size_t i = 0; i < list.GetCount() && change == list.GetCount(); ++i)
                if (list.GetAt(i)->GetType() == 17)
                    change = i;
            ASSERT_LT(change, list.GetCount());
            for (std::size_t i = 0; i < change; ++i)
                EXPECT_EQ(list.GetAt(i)->GetType(), 14) << i;
            EXPECT_GT(change, 0u);
            EXPECT_EQ(static_cast<const CCLToolChange*>(list.GetAt(change))->GetPassKind(), 0);
        }
    }
}

TEST(ContourTurningFaults, UnequalAllowancesOffsetARecessUniformlyEvenAsAStep)
{
    platform::ScopedRecordingMessages messages;
    Drawing drawing({2, 0, 0}, kShaftBlank, {0, 25, 0}, kRecess);
    auto tool = NeutralTool(0.0, 1);
    CMachContourZeza op;
    SetUpOperation(op, 20208, {-20, 25, 0}, {-50, 25, 0});
    op.m_nAreaShape = 0;  // Step, as the user may force it
    op.m_nStartJoin = 1;
    op.m_nEndJoin = 1;
    op.m_dFinishAllowanceX = 0.3;
    op.m_dFinishAllowanceZ = 0.1;
    ASSERT_EQ(Generate(op, drawing, *tool), 1);
    // The roughing profile (frame 101 is the drawing frame; no nose radius)
    // keeps at least the smaller allowance from every wall of the part.
    toolpath_oracle::Outline part{{0, 0, 0}};
    for (const auto& p : toolpath_oracle::SampleContour(*drawing.part))
        part.push_back(p);
    part.push_back({-100, 25, 0});
    part.push_back({-100, 0, 0});
    const auto profile = toolpath_oracle::SampleContour(op.m_MachiningProfile);
    ASSERT_FALSE(profile.empty());
    double nearest = 1e300;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int k = 0; k <= 20; ++k) {
            const rxyzcoord_record p{profile[i].x + (profile[i + 1].x - profile[i].x) * k / 20,
                                     profile[i].y + (profile[i + 1].y - profile[i].y) * k / 20, 0};
            if (p.y > 25.0 - 1e-9)
                continue;  // the closing lines along the blank surface
            for (std::size_t j = 0; j < part.size(); ++j) {
                const auto& a = part[j];
                const auto& b = part[(j + 1) % part.size()];
                const double dx = b.x - a.x, dy = b.y - a.y;
                double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
                t = std::clamp(t, 0.0, 1.0);
                nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
            }
        }
    }
    EXPECT_GE(nearest, 0.1 - 1e-3);
}

TEST(ContourTurningFaults, AFailedRunGivesBackTheAllowancesAndTheCompensation)
{
    platform::ScopedRecordingMessages messages;
    // The blank's face reaches down to radius 22 only: no line to the
    // blank from the profile start.
    Drawing drawing({2, 22, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 15, 0}, kShaft);
    auto tool = ExternalTool(0.0, 0);
    CMachContourZeza op;
    SetUpOperation(op, 20208, {0, 15, 0}, {-80, 20, 0});
    op.SetName("Op 7");
    op.m_nAreaShape = 1;
    op.m_nStartJoin = 0;
    op.m_nEndJoin = 0;
    op.m_dFinishAllowanceX = 0.5;
    op.m_dFinishAllowanceZ = 0.2;
    op.m_nNoseRadiusCompensation = 0;  // swapped for the run on the front turret
    EXPECT_EQ(Generate(op, drawing, *tool), 0);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0],
              "Unable to determine raw material for operation Op 7. Reselect the machining area. "
              "Error no. 1002");
    EXPECT_DOUBLE_EQ(op.m_dFinishAllowanceX, 0.5);
    EXPECT_DOUBLE_EQ(op.m_dFinishAllowanceZ, 0.2);
    EXPECT_EQ(op.m_nNoseRadiusCompensation, 0);
}

// A bore Ø24 turned after a drill in a solid bar: drilling does not open
// the stock that turning works on, so the bar is stock from the bore down
// to the axis and the line from the bore's end finds no edge of raw
// material. The refusal said no more than an error number; it now says
// the cause and the way. In a tube the bore is turned.
TEST(ContourTurningFaults, ABoreInASolidBarIsRefusedSayingWhyAndWhatToDo)
{
    const std::string note = " The stock is solid from this bore down to the axis: drilled holes do not open the "
                             "stock that turning works on. Draw the blank with its bore (as a tube or a cored "
                             "blank) to turn the bore.";
    struct Case {
        const char* name;
        rxyzcoord_record blankStart;
        std::vector<Step> blank;
        int process;
        bool refused;
    } cases[] = {
        {"solid bar", {2, 0, 0}, kShaftBlank, 5, true},
        {"solid bar, finishing only", {2, 0, 0}, kShaftBlank, 1, true},
        {"tube", {-100, 8, 0}, {{2, 8}, {2, 25}, {-100, 25}}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedRecordingMessages messages;
        Drawing drawing(c.blankStart, c.blank, {0, 12, 0}, {{-30, 12}, {-30, 0}});
        auto tool = InternalTool(0.4, 1);
        CMachContourZeza op;
        SetUpOperation(op, 20208, {0, 12, 0}, {-30, 12, 0});
        op.SetName("Bore");
        op.m_nProcess = c.process;
        op.m_dFinishAllowanceX = op.m_dFinishAllowanceZ = 0.2;
        EXPECT_EQ(Generate(op, drawing, *tool), c.refused ? 0 : 1);
        if (!c.refused) {
            EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
            continue;
        }
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(messages->texts()[0],
                  "Unable to determine raw material for operation Bore. Reselect the machining area. Error no. 1002" +
                      note);
        EXPECT_EQ(messages->shown()[0].helpId, 200621u);
    }
}

// The tube Ø60/Ø20 of a bore turned from its mouth (a chamfer from Ø31, the
// core bore Ø28.376 to Z-22, a step to Ø26 and a chamfer down to Ø24) whose
// Ø24 runs on beyond the area's end at Z-45, drawn as a user draws it: the
// bore alone, or the tube's whole section from the back of the bore over
// the face to the outside, open or closed. The end's join down to the
// tube's bore runs through the bore's air whichever way the tube is drawn;
// drawn whole, it was refused as running through the part. A join along
// the axis from a groove's floor in the bore runs through the bore's wall,
// and is refused whichever way the tube is drawn: drawn whole, it was let
// through.
TEST(ContourTurningFaults, ABoresJoinsAreJudgedInItsWallWhicheverWayTheTubeIsDrawn)
{
    const std::vector<Step> bore{{-1.312, 14.188}, {-22, 14.188}, {-22, 13}, {-23, 12}, {-45, 12}, {-70, 12}};
    const std::vector<Step> groove{{-1, 15}, {-10, 15}, {-10, 16}, {-14, 16}, {-14, 15}, {-70, 15}};
    // The same section drawn whole: from the back of the bore to its mouth,
    // then over the face and along the outside (closed: back to the start).
    auto whole = [](rxyzcoord_record mouth, const std::vector<Step>& steps, bool closed, rxyzcoord_record& start) {
        std::vector<rxyzcoord_record> points{mouth};
        for (const Step& s : steps)
            points.push_back({s.x, s.y, 0});
        start = points.back();
        std::vector<Step> out;
        for (std::size_t i = points.size() - 1; i-- > 0;)
            out.push_back({points[i].x, points[i].y});
        out.push_back({0, 30});
        out.push_back({-70, 30});
        if (closed)
            out.push_back({start.x, start.y});
        return out;
    };
    struct Case {
        const char* name;
        const std::vector<Step>* steps;
        rxyzcoord_record mouth, from, to;
        int startJoin;
        bool refused;
    } cases[] = {
        {"the bore running on", &bore, {0, 15.5, 0}, {0, 15.5, 0}, {-45, 12, 0}, 0, false},
        {"a groove's floor", &groove, {0, 16, 0}, {-10, 16, 0}, {-14, 16, 0}, 0, true},
    };
    for (const Case& c : cases)
        for (int drawn : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.name) + (drawn == 0 ? ", the bore alone" : drawn == 1 ? ", whole" : ", closed"));
            platform::ScopedRecordingMessages messages;
            rxyzcoord_record start = c.mouth;
            const std::vector<Step> steps = drawn == 0 ? *c.steps : whole(c.mouth, *c.steps, drawn == 2, start);
            Drawing drawing({-70, 10, 0}, {{2, 10}, {2, 30}, {-70, 30}}, start, steps);
            auto tool = InternalTool(0.4, 1);
            tool->dBarDiameter = 12;
            CMachContourZeza op;
            SetUpOperation(op, 20208, c.from, c.to);
            op.m_nStartJoin = c.startJoin;
            op.m_nEndJoin = c.refused ? 0 : 1;
            op.m_dFinishAllowanceX = op.m_dFinishAllowanceZ = 0.2;
            EXPECT_EQ(Generate(op, drawing, *tool), c.refused ? 0 : 1) << ::testing::PrintToString(messages->texts());
            if (c.refused) {
                ASSERT_EQ(messages->texts().size(), 1u);
                EXPECT_NE(messages->texts()[0].find("to the raw material runs through the part"), std::string::npos)
                    << messages->texts()[0];
            } else {
                EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
            }
        }
}

TEST(ContourTurningFaults, TheDrawingsPartContourStaysAsItWas)
{
    platform::ScopedRecordingMessages messages;
    Drawing drawing({2, 0, 0}, kShaftBlank, {0, 25, 0}, kRecess);
    const auto before = toolpath_oracle::SampleContour(*drawing.part);
    const int members = drawing.part->GetMemberCount();
    auto tool = NeutralTool(0.4, 0);
    CMachContourZeza op;
    SetUpOperation(op, 20208, {-20, 25, 0}, {-50, 25, 0});
    op.m_nAreaShape = 1;
    op.m_nStartJoin = 1;
    op.m_nEndJoin = 1;
    op.m_nTrailingEdgeGougeCheck = 1;
    op.m_nCuttingEdgeGougeCheck = 1;
    ASSERT_EQ(Generate(op, drawing, *tool), 1);
    EXPECT_EQ(drawing.part->GetMemberCount(), members);
    const auto after = toolpath_oracle::SampleContour(*drawing.part);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
    }
}

TEST(ContourTurningFaults, TheFinishContourGoesOnlyIntoTheListItIsGiven)
{
    platform::ScopedRecordingMessages messages;
    Drawing drawing({2, 0, 0}, kShaftBlank, {0, 15, 0}, kShaft);
    auto tool = ExternalTool(0.0, 0);
    CMachContourZeza op;
    SetUpOperation(op, 20208, {0, 15, 0}, {-80, 20, 0});
    ASSERT_EQ(Generate(op, drawing, *tool), 1);
    const std::string own = TraceCLRecords(op.GetMainList());
    const rxyzcoord_record position = op.GetCurrentPosition();
    CCLRecordList forward, backward;
    op.OutputFinishContour(&forward, 1);
    op.OutputFinishContour(&backward, 0);
    EXPECT_EQ(TraceCLRecords(op.GetMainList()), own);
    EXPECT_EQ(op.GetCurrentPosition().x, position.x);
    EXPECT_EQ(op.GetCurrentPosition().y, position.y);
    ASSERT_GT(forward.GetCount(), 3u);
    EXPECT_EQ(forward.GetCount(), backward.GetCount());
    // Forward from the closing point at the face, backward from the end.
    EXPECT_DOUBLE_EQ(forward.GetAt(0)->GetStoredPoint().x, 2.0);
    EXPECT_DOUBLE_EQ(forward.GetAt(0)->GetStoredPoint().y, -15.0);
    EXPECT_NEAR(backward.GetAt(0)->GetStoredPoint().x, -80.0, 1e-9);
    EXPECT_NEAR(backward.GetAt(0)->GetStoredPoint().y, -25.0, 1e-9);
}

// A flange's stock ends at Z-14, where the flange's back face stands: the
// profile runs along the stock's face from radius 42 down to 32, and the
// levels there meet the stock and the profile at one point, with no
// material between. Each was taken as a pass; the body's first level below
// then followed the profile from its end back up to that point, against
// the profile's run, and the run was refused: "Unable to determine raw
// material ... Error no. 1010".
TEST(ContourTurningFaults, LevelsWhereTheProfileRunsAlongTheStocksFaceAreNoPasses)
{
    platform::ScopedRecordingMessages messages;
    Drawing drawing({2, 0, 0}, {{2, 42}, {-14, 42}, {-14, 32}, {-100, 32}, {-100, 0}}, {0, 40, 0},
                    {{-14, 40}, {-14, 30}, {-60, 30}});
    auto tool = ExternalTool(0.0, 0);
    CMachContourZeza op;
    SetUpOperation(op, 20208, {0, 40, 0}, {-50, 30, 0});
    op.m_nAreaShape = 1;
    op.m_nStartJoin = 1;
    op.m_nEndJoin = 1;
    op.m_nEndOfCutMotion = 0;
    ASSERT_EQ(Generate(op, drawing, *tool), 1) << (messages->texts().empty() ? "" : messages->texts()[0]);
    EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];
    // And the body is turned to size, with no rapid through the stock. (The
    // insert's trailing edge down the flange's back face is the gouge
    // check's matter, off here.)
    toolpath_oracle::Setting s;
    s.tool = tool.get();
    s.part = {toolpath_oracle::Around({{0, 0, 0}}, *drawing.part, {{-100, 30, 0}, {-100, 0, 0}})};
    s.blank = toolpath_oracle::SampleContour(*drawing.blank);
    s.window = {{{-15, 30, 0}, {-15, 32, 0}, {-49, 32, 0}, {-49, 30, 0}}};
    s.turretPosition = 0;
    s.start = {50.0, 40.0, 0.0};
    const toolpath_oracle::Report report = toolpath_oracle::Check(op.GetMainList(), s);
    EXPECT_EQ(report.Faults(0.001, false), "") << TraceCLRecords(op.GetMainList());
}

// A flange Ø80 from Z0 to Z-12 over a body Ø60 falling to Ø56, in a casting
// whose flange stands Ø84 to Z-14 over a body Ø64: the contour over the
// flange and on down the body behind it. Neither insert's trailing edge can
// go down the flange's back face. The V insert's line from the flange's
// corner comes down on the body: it leaves the stock at Z-14 and comes back
// to it on the body, and the stock's face stood in for it there, down which
// the levels ran (the run was refused, the insert 3.8 into the flange). The
// 80 degree insert's line comes down on nothing of the profile: the wall
// was kept, and the run refused 8.2 deep. Each now leans the profile off
// the corner, keeps out of the part, rapids through no stock, comes down
// no stock face below the lean, finishes what it reaches and says what it
// leaves behind the flange.
TEST(ContourTurningFaults, AContourOverAFlangeLeansOffItsCornerAndSaysWhatItLeaves)
{
    using toolpath_oracle::Outline;
    struct Row {
        const char* insert;
        bool v;
        const char* left;
        double leanLeavesTheStock;      // the radius at which the lean leaves the stock's face at Z-14
        std::vector<Outline> finished;  // where the finishing pass leaves nothing it reaches
    };
    const Outline flangeTop{{-1, 43, 0}, {-1, 39, 0}, {-11, 39, 0}, {-11, 43, 0}};
    const Outline body{{-22, 33, 0}, {-22, 27, 0}, {-45, 27, 0}, {-45, 33, 0}};
    const Row rows[] = {
        {"35 degree V", true, "leaves up to 2.828 of material at Z-12.000 X60.000", 35.5, {flangeTop, body}},
        {"80 degree", false, "leaves up to 4.000 of material at Z-38.000 X56.000", 40.0, {flangeTop}},
    };
    for (const Row& row : rows)
        for (int turret : {1, 0})
            for (int process : {0, 5})
                for (int endOfCut : {0, 1})
                    for (int contouring : {0, 1}) {
                        SCOPED_TRACE(std::string(row.insert) + ", turret " + std::to_string(turret) + ", process " +
                                     std::to_string(process) + ", end of cut " + std::to_string(endOfCut) +
                                     ", contouring cut " + std::to_string(contouring));
                        platform::ScopedRecordingMessages messages;
                        Drawing drawing({2, 0, 0}, {{2, 42}, {-14, 42}, {-14, 32}, {-60, 32}, {-60, 0}}, {0, 40, 0},
                                        {{-12, 40}, {-12, 30}, {-38, 28}, {-50, 28}, {-50, 0}});
                        auto tool = row.v ? NeutralTool(0.4, turret) : ExternalTool(0.8, turret);
                        CMachContourZeza op;
                        SetUpOperation(op, 20208, {0, 40, 0}, {-50, 28, 0});
                        op.m_nAreaShape = 1;
                        op.m_nStartJoin = 1;
                        op.m_nEndJoin = 1;
                        op.m_nProcess = process;
                        op.m_nEndOfCutMotion = endOfCut;
                        op.m_nContouringCutInRoughing = contouring;
                        op.m_dFinishAllowanceX = 0.3;
                        op.m_dFinishAllowanceZ = 0.1;
                        op.m_nTrailingEdgeGougeCheck = 1;
                        op.m_nCuttingEdgeGougeCheck = 1;
                        op.m_dTrailingEdgeClearance = 1.5;
                        op.m_dCuttingEdgeClearance = 1.5;
                        CWorkSetUp setUp = MakeSetUp();
                        setUp.m_dClearanceOd = 100.0;
                        GenerationContext context{tool.get(), &setUp, &drawing.list, 4, 0};
                        ASSERT_EQ(op.GenerateToolpath(context), 1)
                            << (messages->texts().empty() ? "" : messages->texts()[0]);
                        EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];
                        EXPECT_NE(op.GetGenerationWarning().find(row.left), std::string::npos)
                            << op.GetGenerationWarning();
                        toolpath_oracle::Setting s;
                        s.tool = tool.get();
                        s.part = {toolpath_oracle::Around({}, *drawing.part, {})};
                        s.blank = toolpath_oracle::SampleContour(*drawing.blank);
                        s.turretPosition = turret;
                        s.roughAllowance = 0.1;
                        s.start = {50.0, 40.0, 0.0};
                        if (process == 5)
                            s.window = row.finished;
                        const toolpath_oracle::Report report = toolpath_oracle::Check(op.GetMainList(), s);
                        EXPECT_EQ(report.Faults(0.001), "") << TraceCLRecords(op.GetMainList());
                        // No motion comes down the stock's face at Z-14 below
                        // where the lean leaves it.
                        rxyzcoord_record from = s.start;
                        for (const Motion& m : Motions(op.GetMainList(), s.start)) {
                            const bool alongTheFace = std::fabs(from.x + 14.0) < 1e-6 && std::fabs(m.x + 14.0) < 1e-6;
                            EXPECT_FALSE(alongTheFace &&
                                         std::min(std::fabs(from.y), std::fabs(m.y)) < row.leanLeavesTheStock - 0.1)
                                << "Z-14 from R" << from.y << " to R" << m.y;
                            from = {m.x, m.y, 0.0};
                        }
                    }
}

}  // namespace detail_contourTurningFaultsTest
