#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavPoint.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachCenterDrill.h"
#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachTap.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_holeToolpathTest {

constexpr double kUnset = CMachHoleMachining::kUnset;

class RecordingMessages : public GenerationMessages {
public:
    void Report(const std::string& text, unsigned, int) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// The system variables an operation hands to the post-processor.
class RecordingPost : public CMachineTimeData {
public:
    void SetSysVarValue(int id, double value) override { values[id] = value; }
    std::map<int, double> values;
};
constexpr int kFinalDepthVariable = 52028;

class CountingProgress : public GenerationProgress {
public:
    void Show() override { ++shown; }
    void Step() override { ++steps; }
    void Hide() override { ++hidden; }
    int shown = 0;
    int steps = 0;
    int hidden = 0;
};

// A drawing of single points (each one a hole) with ids from 1, a drill of
// diameter 10 and a metric radius-programmed set-up.
struct Fixture {
    CEntityList drawing;
    CToolDrill tool;
    CWorkSetUp setUp;
    RecordingMessages messages;
    CountingProgress progress;

    Fixture()
    {
        tool.dDiameter = 10.0;
        tool.dNoseAngle = 118.0;
        setUp.m_nProgramMode = 0;
        setUp.m_nUnits = 0;
    }
    int AddPoint(double x, double y)
    {
        CTavEntity* point = drawing.Append(std::make_unique<CTavPoint>(x, y, 0.0));
        const int id = drawing.GetCount();
        point->SetId(id);
        return id;
    }
    void Pick(CMachHoleMachining& op, const std::vector<std::pair<int, int>>& idsAndGroups)
    {
        CSelectedEntityList selected;
        for (const auto& [id, group] : idsAndGroups)
            selected.push_back(std::make_unique<CSelectedEntity>(id, group));
        op.SetEntityLists(selected, COmittedEntityList{}, &drawing);
    }
    int Generate(CMachHoleMachining& op, CToolData* withTool = nullptr)
    {
        CToolpathContext context;
        context.tool = withTool != nullptr ? withTool : &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 4;
        context.messages = &messages;
        context.progress = &progress;
        op.SetValidationState(1);
        return op.GenerateToolpath(context);
    }
};

// The first-coordinate moves between consecutive motions of a list, from
// a start value.
std::vector<double> AxialMoves(const CCLRecordList& list, double start)
{
    std::vector<double> moves;
    double at = start;
    for (const auto& record : list) {
        if (record->GetType() != CL_LINEAR && record->GetType() != CL_RAPID)
            continue;
        const double x = record->GetStoredPoint().x;
        if (x == kUnset)
            continue;
        moves.push_back(std::round((x - at) * 1e6) / 1e6);
        at = x;
    }
    return moves;
}

int CountOfType(const CCLRecordList& list, int type)
{
    int n = 0;
    for (const auto& record : list)
        n += record->GetType() == type ? 1 : 0;
    return n;
}

}  // namespace detail_holeToolpathTest

TEST(HoleCycles, PeckDrillMovesAndOneFlagAtTheBoundary)
{
    using namespace detail_holeToolpathTest;
    struct Case {
        double tipDepth;
        double peck;
        std::vector<double> moves;
    };
    const Case cases[] = {
        {10.0, 3.0, {-5.0, 1.0, -4.0, 1.0, -4.0, 1.0, -2.0, 12.0}},
        // Peck at least the depth: one feed to the bottom.
        {10.0, 12.0, {-12.0, 12.0}},
        // A peck within the tolerance above the depth makes no peck, and the
        // last move starts at the approach level, where the tool is (the CL
        // points keep four decimals).
        {10.00001, 10.0, {-12.0, 12.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipDepth);
        Fixture f;
        CMachPeckDrill op;
        op.m_dWorkSurfaceZ = 0.0;
        op.m_dSafeApproach = 2.0;
        op.m_dToolTipDepth = c.tipDepth;
        op.m_dPeckDepth = c.peck;
        op.m_dPeckReduction = 0.0;
        op.m_dRetractAfterPeck = 1.0;
        op.m_dFeedRate = 0.1;
        op.m_dCuttingSpeed = 100.0;
        f.Pick(op, {{f.AddPoint(0.0, 0.0), 0}});
        ASSERT_EQ(f.Generate(op), 1);
        EXPECT_EQ(AxialMoves(op.GetSecondaryList(), 2.0), c.moves);
    }
}

// "Dwell at hole bottom" of a peck drilling: one dwell, where the last
// feed ends at the tool tip depth; the pecks above only break the chip.
TEST(HoleCycles, PeckDrillDwellsOnceAtTheHoleBottom)
{
    using namespace detail_holeToolpathTest;
    Fixture f;
    CMachPeckDrill op;
    op.m_dSafeApproach = 2.0;
    op.m_dToolTipDepth = 10.0;
    op.m_dPeckDepth = 3.0;
    op.m_dRetractAfterPeck = 1.0;
    op.m_dDwellAtBottom = 0.5;
    op.m_nDwellUnit = 0;
    op.m_dFeedRate = 0.1;
    op.m_dCuttingSpeed = 100.0;
    f.Pick(op, {{f.AddPoint(0.0, 0.0), 0}});
    ASSERT_EQ(f.Generate(op), 1);
    const CCLRecordList& cycle = op.GetSecondaryList();
    ASSERT_EQ(CountOfType(cycle, CL_DWELL), 1);
    int lastFeed = -1, dwellAt = -1, i = 0;
    for (const auto& record : cycle) {
        if (record->GetType() == CL_LINEAR)
            lastFeed = i;
        if (record->GetType() == CL_DWELL)
            dwellAt = i;
        ++i;
    }
    EXPECT_EQ(dwellAt, lastFeed + 1);
}

TEST(HoleToolpath, ThreeHolesPlaceTheCycleOnceAndTheMainListFrames)
{
    using namespace detail_holeToolpathTest;
    Fixture f;
    CMachDrill op;
    op.m_dSafeApproach = 2.0;
    op.m_dToolTipDepth = 5.0;
    op.m_dCuttingSpeed = 100.0;
    op.m_dFeedRate = 0.2;
    op.m_dReturnZ = kUnset;
    f.Pick(op, {{f.AddPoint(0.0, 0.0), 0}, {f.AddPoint(0.0, 10.0), 0}, {f.AddPoint(0.0, 20.0), 0}});
    ASSERT_EQ(f.Generate(op), 1);
    EXPECT_TRUE(f.messages.texts.empty());
    const CCLRecordList& secondary = op.GetSecondaryList();
    EXPECT_EQ(CountOfType(secondary, CL_LINEAR), 1);
    // The cycle's retract, then two positioning rapids made incremental.
    ASSERT_EQ(CountOfType(secondary, CL_RAPID), 3);
    EXPECT_EQ(secondary.GetTail()->GetType(), CL_RAPID);
    EXPECT_EQ(secondary.GetTail()->GetMode(), CL_INCREMENTAL);
    EXPECT_EQ(secondary.GetTail()->GetStoredPoint().y, 10.0);
    EXPECT_EQ(op.m_nHolesOutput, 3);

    std::vector<int> types;
    for (const auto& record : op.GetMainList())
        types.push_back(record->GetType());
    const std::vector<int> expected = {CL_SPINDLE_SPEED, CL_RAPID, CL_TOOL_CHANGE,
                                       CL_SECONDARY_TOOLPATH_END, CL_SECONDARY_TOOLPATH_CALL,
                                       CL_END_OF_PASS, CL_RAPID};
    EXPECT_EQ(types, expected);
    const auto* speed = dynamic_cast<const CCLSpindleSpeed*>(op.GetMainList().GetHead());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(op.GetMainList().GetTail()->GetStoredPoint().x, 2.0);
    EXPECT_EQ(op.m_ptFirstHole.y, 0.0);
    EXPECT_EQ(f.progress.shown, 1);
    EXPECT_EQ(f.progress.hidden, 1);
    EXPECT_GT(f.progress.steps, 3);
    EXPECT_EQ(op.GetValidationState(), 0);
}

TEST(HoleToolpath, GroupedPatternsGetPatternListsAndCalls)
{
    using namespace detail_holeToolpathTest;
    Fixture f;
    CMachDrill op;
    op.m_dSafeApproach = 2.0;
    op.m_dToolTipDepth = 5.0;
    op.m_dCuttingSpeed = 100.0;
    op.m_dFeedRate = 0.2;
    f.Pick(op, {{f.AddPoint(0.0, 5.0), 1}, {f.AddPoint(0.0, 15.0), 2}, {f.AddPoint(0.0, 25.0), 0}});
    ASSERT_EQ(f.Generate(op), 1);
    ASSERT_NE(op.FindSubprogramToolpath(2), nullptr);
    ASSERT_NE(op.FindSubprogramToolpath(3), nullptr);
    std::vector<int> calls;
    for (const auto& record : op.GetSecondaryList()) {
        if (const auto* call = dynamic_cast<const CCLSubprogramToolpathCall*>(record.get()))
            calls.push_back(call->GetNumber());
    }
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
    // Each pattern list: the positioning rapid and the call of the cycle.
    EXPECT_EQ(CountOfType(op.FindSubprogramToolpath(3)->GetList(), CL_SUBPROGRAM_CALL), 1);
    // The ungrouped point replaces the first hole of the grouped pattern.
    EXPECT_EQ(op.m_ptFirstHole.y, 25.0);
}

TEST(HoleToolpath, NoHoleIsReportedWithItsNumberAndFailsWithSpeedsRestored)
{
    using namespace detail_holeToolpathTest;
    Fixture f;
    CMachDrill op;
    op.SetName("D1");
    op.m_dCuttingSpeed = 100.0;
    op.m_dFeedRate = 0.2;
    CSelectedEntityList selected;
    selected.push_back(std::make_unique<CSelectedEntity>(42, 0));
    op.SetEntityLists(selected, COmittedEntityList{}, nullptr);
    EXPECT_EQ(f.Generate(op), 0);
    ASSERT_EQ(f.messages.texts.size(), 1u);
    EXPECT_EQ(f.messages.texts[0],
              "Unable to determine raw material for operation D1. Reselect the machining area. "
              "Error no. 1");
    EXPECT_EQ(op.m_dCuttingSpeed, 100.0);
    EXPECT_EQ(f.progress.hidden, 1);
    EXPECT_NE(op.GetValidationState(), 0);
}

TEST(HoleToolpath, OptimisedMotionStillVisitsEveryHole)
{
    using namespace detail_holeToolpathTest;
    Fixture f;
    CMachDrill op;
    op.m_bOptimizeMotion = 1;
    op.m_dToolTipDepth = 5.0;
    f.Pick(op, {{f.AddPoint(0.0, 0.0), 0}, {f.AddPoint(0.0, 8.0), 0}});
    ASSERT_EQ(f.Generate(op), 1);
    EXPECT_EQ(op.m_nHolesOutput, 2);
}

TEST(HoleCycles, ReturnZBelowTheApproachLevelIsNotUsed)
{
    using namespace detail_holeToolpathTest;
    for (int centre = 0; centre < 2; ++centre) {
        Fixture f;
        std::unique_ptr<CMachCounterSink> op =
            centre != 0 ? std::make_unique<CMachCenterDrill>() : std::make_unique<CMachCounterSink>();
        op->m_dWorkSurfaceZ = 0.0;
        op->m_dSafeApproach = 2.0;
        op->m_dToolTipDepth = 3.0;
        op->m_dReturnZ = -1.0;  // below the approach level, inside the material
        f.Pick(*op, {{f.AddPoint(-5.0, 0.0), 0}});
        ASSERT_EQ(f.Generate(*op), 1);
        // Cycle: feed to -3, rapid back to the approach level.
        EXPECT_EQ(AxialMoves(op->GetSecondaryList(), 2.0), (std::vector<double>{-5.0, 5.0}));
        EXPECT_EQ(op->GetMainList().GetTail()->GetStoredPoint().x, 2.0);

        op->m_dReturnZ = 10.0;
        ASSERT_EQ(f.Generate(*op), 1);
        EXPECT_EQ(AxialMoves(op->GetSecondaryList(), 2.0), (std::vector<double>{-5.0, 13.0}));
        EXPECT_EQ(op->GetMainList().GetTail()->GetStoredPoint().x, 10.0);
    }
}

TEST(HoleCycles, FinishBoreAxisFollowsTheProgrammingMode)
{
    using namespace detail_holeToolpathTest;
    for (int diameterMode = 0; diameterMode < 2; ++diameterMode) {
        Fixture f;
        f.setUp.m_nProgramMode = diameterMode;
        CMachFinishBore op;
        op.m_dBoreDiameter = 30.0;
        op.m_dHoleDepth = 10.0;
        op.m_dSafeApproach = 1.0;
        op.m_dCuttingSpeed = 100.0;
        f.Pick(op, {{f.AddPoint(0.0, 0.0), 0}});
        ASSERT_EQ(f.Generate(op), 1);
        EXPECT_EQ(op.m_dToolAxisX, diameterMode != 0 ? 30.0 : 15.0);
        // The working radius is the bore radius in both modes.
        EXPECT_EQ(op.m_dToolAxisRadius, 15.0);
    }
}

// A lathe turns the part under a drill that stands still: a hole whose tool
// axis lies off the spindle axis would cut a ring, so it is refused with a
// message, whether the page's tool axis X or a picked hole puts it there
// (a grouped pattern's holes too); on the axis it is drilled.
TEST(HoleCycles, ALatheRefusesAHoleOffTheTurningAxis)
{
    using namespace detail_holeToolpathTest;
    struct Case {
        const char* what;
        double toolAxisX;
        double holeZ, holeR;
        int group;
        const char* message;  // empty: drilled
    };
    const Case cases[] = {
        {"tool axis X", 80.0, 0.0, 0.0, 0, "Drilling lies off the turning axis (tool axis X 80)"},
        {"picked hole", 0.0, -10.0, 20.0, 0, "Drilling at Z-10 X40 lies off the turning axis"},
        // A pattern's rotation leaves arithmetic noise in Z: the place is read as a machinist writes it.
        {"picked hole a hair off the face", 0.0, -1.02068e-10, 20.0, 0, "Drilling at Z0 X40 lies off the turning axis"},
        {"grouped pattern", 0.0, -10.0, 20.0, 1, "Drilling at Z-10 X40 lies off the turning axis"},
        {"on the axis", 0.0, -10.0, 0.0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.setUp.m_nProgramMode = 1;
        CMachDrill op;
        op.SetName("Drilling");
        op.m_dToolTipDepth = 20.0;
        op.m_dToolAxisX = c.toolAxisX;
        f.Pick(op, {{f.AddPoint(c.holeZ, c.holeR), c.group}});
        const bool refused = c.message[0] != '\0';
        EXPECT_EQ(f.Generate(op), refused ? 0 : 1);
        ASSERT_EQ(f.messages.texts.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_NE(f.messages.texts[0].find(c.message), std::string::npos) << f.messages.texts[0];
        }
    }
}

// Every hole on a lathe lies on its one turning axis and is drilled from
// the work face: a second hole of the operation (picked twice, or another
// point on the axis) would drill it again from where it was picked, so it is
// refused with its place. A machining centre drills each picked hole.
TEST(HoleCycles, ALatheDrillsOneHoleOnItsAxisInAnOperation)
{
    using namespace detail_holeToolpathTest;
    struct Case {
        const char* what;
        int programMode;
        std::vector<double> holeZ;  // on the axis; the same Z twice is one point picked twice
        const char* message;        // empty: drilled
    };
    const Case cases[] = {
        {"two points on the axis", 1, {0.0, -10.0}, "Drilling drills a second hole on the turning axis, at Z-10 X0"},
        {"one point picked twice", 1, {0.0, 0.0}, "Drilling drills a second hole on the turning axis, at Z0 X0"},
        {"one point", 1, {0.0}, ""},
        {"two points, machining centre", 0, {0.0, -10.0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.setUp.m_nProgramMode = c.programMode;
        CMachDrill op;
        op.SetName("Drilling");
        op.m_dToolTipDepth = 20.0;
        std::vector<std::pair<int, int>> picks;
        int id = 0;
        for (std::size_t i = 0; i < c.holeZ.size(); ++i) {
            if (i == 0 || c.holeZ[i] != c.holeZ[i - 1])
                id = f.AddPoint(c.holeZ[i], 0.0);
            picks.push_back({id, 0});
        }
        f.Pick(op, picks);
        const bool refused = c.message[0] != '\0';
        EXPECT_EQ(f.Generate(op), refused ? 0 : 1);
        ASSERT_EQ(f.messages.texts.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_NE(f.messages.texts[0].find(c.message), std::string::npos) << f.messages.texts[0];
        } else {
            EXPECT_EQ(op.m_nHolesOutput, static_cast<int>(c.holeZ.size()));
        }
    }
}

// Countersinking and centre drilling with no tool tip depth go as deep as
// the tool cuts the chamfer diameter: a countersink and a drill as their
// pages take it, a centre drill down its tip and primary chamfer. With no
// depth to take (no chamfer diameter, or one the tool never reaches) the
// operation is refused: a cycle to the work face drills nothing.
TEST(HoleCycles, ChamferingWithoutATipDepthGoesWhereTheToolCutsTheChamferDiameter)
{
    using namespace detail_holeToolpathTest;
    CToolCenterDrill centre;
    centre.dTipDiameter = 3.0;
    centre.dTipLength = 4.0;
    centre.dTipAngle = 118.0;
    centre.dPriChamferAngle = 60.0;
    centre.dShankDiameter = 8.0;
    CToolCountersink sink;
    sink.dSmallDiameter = 4.0;
    sink.dLargeDiameter = 20.0;
    sink.dNoseAngle = 90.0;
    CToolDrill drill;
    drill.dDiameter = 10.0;
    drill.dNoseAngle = 90.0;
    struct Case {
        const char* what;
        CToolData* tool;
        double chamferDiameter, tipDepth;
        double depth;  // below 0: refused
    };
    const Case cases[] = {
        {"centre drill, on its chamfer", &centre, 4.0, 0.0, 4.0 + 0.5 / std::tan(30.0 * M_PI / 180.0)},
        {"centre drill, on its tip", &centre, 2.0, 0.0, 1.0 / std::tan(59.0 * M_PI / 180.0)},
        {"countersink", &sink, 12.0, 0.0, 4.0},
        {"drill", &drill, 6.0, 0.0, 3.0},
        {"a tip depth given", &centre, 4.0, 2.5, 2.5},
        {"no chamfer diameter", &centre, 0.0, 0.0, -1.0},
        {"beyond the shank", &centre, 9.0, 0.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        CMachCenterDrill op;
        op.SetName("Centre drilling");
        op.m_dHoleDepth = c.chamferDiameter;
        op.m_dToolTipDepth = c.tipDepth;
        op.m_dSafeApproach = 2.0;
        op.m_dFeedRate = 0.1;
        op.m_dCuttingSpeed = 20.0;
        f.Pick(op, {{f.AddPoint(0.0, 0.0), 0}});
        if (c.depth < 0.0) {
            EXPECT_EQ(f.Generate(op, c.tool), 0);
            ASSERT_EQ(f.messages.texts.size(), 1u);
            EXPECT_NE(f.messages.texts[0].find("Centre drilling has no tool tip depth"), std::string::npos)
                << f.messages.texts[0];
            continue;
        }
        ASSERT_EQ(f.Generate(op, c.tool), 1);
        EXPECT_TRUE(f.messages.texts.empty());
        // The feed of the cycle, from the approach level 2 above the face.
        const std::vector<double> moves = AxialMoves(op.GetSecondaryList(), 2.0);
        ASSERT_FALSE(moves.empty());
        EXPECT_NEAR(moves.front(), -2.0 - c.depth, 1e-4);
        RecordingPost post;
        op.SetPostVariables(post);
        ASSERT_EQ(post.values.count(kFinalDepthVariable), 1u);
        EXPECT_NEAR(post.values[kFinalDepthVariable], -c.depth, 1e-4);
    }
}

TEST(HoleCycles, TappingAndCombinationRefuseAToolOfAnotherKind)
{
    using namespace detail_holeToolpathTest;
    Fixture f;
    CMachTap tap;
    tap.m_dHoleDepth = 5.0;
    f.Pick(tap, {{f.AddPoint(0.0, 0.0), 0}});
    EXPECT_EQ(f.Generate(tap), 0);
    ASSERT_EQ(f.messages.texts.size(), 1u);
    EXPECT_EQ(f.messages.texts[0], "Invalid tool for tapping operation");
    EXPECT_TRUE(tap.GetMainList().IsEmpty());

    CMachCombinationHole combination;
    f.Pick(combination, {{1, 0}});
    EXPECT_EQ(f.Generate(combination), 0);
    EXPECT_EQ(f.messages.texts.size(), 2u);
}

TEST(HoleCycles, CombinationStepSpeedsStayOutOfTheStoredLimit)
{
    using namespace detail_holeToolpathTest;
    EXPECT_NEAR(CMachCombinationHole::ToolTipDepth(10.0, 8.0, 118.0), 12.40344, 5e-6);
    Fixture f;
    CToolCombination steps;
    steps.nNumOfSteps = 2;
    steps.dStep1Diameter = 8.0;
    steps.dStep2Diameter = 12.0;
    steps.dStep1Length = 4.0;
    steps.dStep2Length = 6.0;
    CMachCombinationHole op;
    op.m_dToolTipDepth = 12.0;
    op.m_bSeparateStepSpeeds = 1;
    op.m_dCuttingSpeed = 100.0;
    op.m_dFeedRate = 0.1;
    op.m_dStepValues[0] = 80.0;
    op.m_dStepValues[1] = 0.15;
    op.SetSpindleSpeedLimit(3000.0);
    f.Pick(op, {{f.AddPoint(0.0, 0.0), 0}});
    ASSERT_EQ(f.Generate(op, &steps), 1);
    EXPECT_EQ(op.GetSpindleSpeedLimit(), 3000.0);
    EXPECT_EQ(op.m_dCuttingSpeed, 100.0);
    std::vector<double> speeds;
    for (const auto& record : op.GetSecondaryList()) {
        if (const auto* s = dynamic_cast<const CCLSpindleSpeed*>(record.get()))
            speeds.push_back(s->GetSpeed());
    }
    ASSERT_EQ(speeds.size(), 2u);
    // Step 1: 1000 x 100 / (8 pi) = 3978.9, capped at the limit.
    EXPECT_EQ(speeds[0], 3000.0);
    EXPECT_NEAR(speeds[1], 1000.0 * 80.0 / (12.0 * 3.141592653), 1e-6);
}

// A step drill of three steps whose last step has no cutting data of its
// own: the cycle feeds along the lathe's axis step by step from the approach
// level to the tip depth, and the last step cuts with the speed and feed of
// the step before it rather than with 0.
TEST(HoleCycles, CombinationStepsFeedAlongTheAxisAndAnEmptyStepTakesTheOneBefore)
{
    using namespace detail_holeToolpathTest;
    Fixture f;
    CToolCombination steps;
    steps.nNumOfSteps = 3;
    steps.dStep1Diameter = 8.0;
    steps.dStep2Diameter = 10.0;
    steps.dStep3Diameter = 12.0;
    steps.dStep1Length = 4.0;
    steps.dStep2Length = 3.0;
    steps.dStep3Length = 3.0;
    CMachCombinationHole op;
    op.m_dSafeApproach = 2.0;
    op.m_dToolTipDepth = 12.0;
    op.m_bSeparateStepSpeeds = 1;
    op.m_dCuttingSpeed = 100.0;
    op.m_dFeedRate = 0.1;
    op.m_dStepValues[0] = 80.0;
    op.m_dStepValues[1] = 0.15;
    f.Pick(op, {{f.AddPoint(0.0, 0.0), 0}});
    ASSERT_EQ(f.Generate(op, &steps), 1);
    EXPECT_EQ(AxialMoves(op.GetSecondaryList(), 2.0), (std::vector<double>{-6.0, -3.0, -3.0, -2.0, 14.0}));
    for (const auto& record : op.GetSecondaryList()) {
        if (record->GetType() == CL_LINEAR || record->GetType() == CL_RAPID) {
            EXPECT_EQ(record->GetStoredPoint().z, kUnset);
        }
    }
    std::vector<double> speeds, feeds;
    for (const auto& record : op.GetSecondaryList()) {
        if (const auto* s = dynamic_cast<const CCLSpindleSpeed*>(record.get()))
            speeds.push_back(std::round(s->GetSpeed() * 100.0) / 100.0);
        if (const auto* r = dynamic_cast<const CCLFeedRate*>(record.get()))
            feeds.push_back(r->GetFeed());
    }
    // 1000 v / (pi d): step 1 100 on 8, step 2 80 on 10, step 3 80 on 12.
    EXPECT_EQ(speeds, (std::vector<double>{3978.87, 2546.48, 2122.07}));
    EXPECT_EQ(feeds, (std::vector<double>{0.1, 0.15}));
}
