// Every hole command on the axis of a turned part, as a user makes it: the
// Ø40 x 50 shaft in a Ø44 blank whose face is at Z 1. The toolpath that the
// views draw and the simulation replays (the main list with the cycle of
// the secondary list) reaches the depth with its pecks and retracts; the CL
// records are kept as golden traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/objects/patterns/RegisterPatterns.h"
#include "common/GoldenTrace.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationToolpathTrace.h"
#include "machining/framework/operations/SimulationEngine.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachBore.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/CMachTap.h"
#include "machining/holes/HoleCommands.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolCounterBore.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolTap.h"
#include "common/QuietSimulationHost.h"

namespace detail_holesOnTheAxisTest {

// Answers the tool dialog without a window. The tool comes from the factory in make, which has to
// be set before a command runs, because calling an empty std::function throws. Every tool gets the
// same cutting data, with different values for roughing and finishing.
class FakeToolSheet : public CToolSheetRunner {
public:
    std::function<std::unique_ptr<CToolData>()> make;
    std::unique_ptr<CToolData> RunNewTool(const std::string&, int, int) override
    {
        std::unique_ptr<CToolData> tool = make();
        tool->dCutSpeedRough = 30.0;
        tool->dFeedRateRough = 0.1;
        tool->dCutSpeedFinish = 60.0;
        tool->dFeedRateFinish = 0.08;
        return tool;
    }
    std::unique_ptr<CToolData> RunModifyTool(const std::string&, std::unique_ptr<CToolData> copy,
                                             int) override
    {
        // Hands the copy back unchanged, like a user who alters nothing.
        return copy;
    }
};

// The sheet: the user types the values of the case on top of the defaults.
class Sheets : public CHoleSheets {
public:
    std::function<void(CMachHoleMachining&)> type;
    int EditHoleSheet(CMachHoleMachining& op, CToolData&, const HoleSheetArgs&) override
    {
        // Puts the work surface on the blank's face at Z 1, so the depths of the cases count from
        // there: a depth of 30 ends at Z -29. It is set before the case types its values, which
        // could therefore still replace it.
        op.m_dWorkSurfaceZ = 1.0;
        type(op);
        return 1;
    }
};

// Supplies a hole command with everything it asks for: it owns the drawing, operations, set-up and
// defaults, answers the sheets through the two fakes and keeps the message ids for the test to
// check. An operation made by a command lives in this object's list, so it must not be used after
// the host is gone.
class Host : public CHoleCommandHost {
public:
    Host()
    {
        RegisterPatternClasses();
        SetGeometryTolerance(0.001);
        defaults.CreateFactoryDefaults(0);
        drawing.ResetLayers();
        // In these points the first coordinate is Z and the second the radius, so 22 makes the Ø44
        // blank, from Z 1 to Z -55. The outline starts and ends on the axis and is left open
        // there: four points give three lines.
        Append({{1, 0, 0}, {1, 22, 0}, {-55, 22, 0}, {-55, 0, 0}}, CEntityList::LAYER_BLANK, 5);
        Append({{0, 0, 0}, {0, 20, 0}, {-50, 20, 0}, {-50, 0, 0}}, CEntityList::LAYER_PART, 7);
    }
    void Append(const std::vector<rxyzcoord_record>& points, int layer, int id)
    {
        auto contour = std::make_unique<CContour>();
        // Writing the bound as i + 1 keeps an empty list out of the loop; size() - 1 would wrap
        // round to a huge unsigned number.
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            contour->AppendLineFromPoints(points[i], points[i + 1]);
        // Layer and id are set before the drawing takes ownership, since the local pointer is null
        // after the move.
        contour->SetLayerId(layer);
        contour->SetId(id);
        drawing.Append(std::move(contour));
    }
    CEntityList& Drawing() override { return drawing; }
    COperationList& Operations() override { return operations; }
    CWorkSetUp& WorkSetUp() override { return setUp; }
    CTavDefaultsList& Defaults() override { return defaults; }
    int InchUnits() const override { return 0; }
    double PickAperture() const override { return 1.0; }
    int CheckPartAndBlank() override { return 1; }
    CToolSheetRunner& ToolSheet() override { return toolSheet; }
    CHoleSheets& Sheets() override { return sheets; }
    void SetPrompt(unsigned) override {}
    void SetInputMode(int) override {}
    int GetInputMode() const override { return 1; }
    void ShowMessageId(unsigned id) override { messages.push_back(id); }
    // Every question a command asks is answered with no.
    bool Decide(const platform::Question&) override { return false; }
    void Done() override {}
    void Redraw() override {}

    CEntityList drawing;
    COperationList operations;
    CWorkSetUp setUp;
    CTavDefaultsList defaults;
    FakeToolSheet toolSheet;
    // The qualified name is needed because inside this class Sheets means the member function
    // above, which hides the type.
    detail_holesOnTheAxisTest::Sheets sheets;
    std::vector<unsigned> messages;
};

// The line simulation as its view receives the motions.
class LineSimulation : public QuietSimulationHost {
public:
    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        // Appends a copy of the motions, so several calls add up to one path in the order they
        // arrive.
        drawn.insert(drawn.end(), motions, motions + count);
    }
    std::vector<SimulatedMotion> drawn;
};

// An end point in lathe terms: z is the first coordinate of the stored point and x the second, as
// a radius.
struct Motion {
    int kind;
    double z;
    double x;
};

// The motions of the toolpath as the views draw it, with their end points.
std::vector<Motion> RunOrderMotions(CMachiningData& op)
{
    std::vector<Motion> motions;
    // Carries the end of one motion into the next, because a record may hold only part of a
    // position or an incremental move and is resolved from where the tool stands.
    rxyzcoord_record at{0.0, 0.0, 0.0};
    op.VisitRecordsInRunOrder([&](CCLRecord& record) {
        const int type = record.GetType();
        if (type != CL_RAPID && type != CL_LINEAR)
            return;
        at = record.ComputeEndPoint(at);
        // Rounding to four decimals removes arithmetic noise, so that levels such as -36.51 can be
        // compared exactly with the literals in the tests.
        motions.push_back({type, std::round(at.x * 1e4) / 1e4, std::round(at.y * 1e4) / 1e4});
    });
    return motions;
}

// Keeps the order and drops the rapids. A retract made at feed, as in tapping, counts as a feed
// too.
std::vector<double> FeedEnds(const std::vector<Motion>& motions)
{
    std::vector<double> ends;
    for (const Motion& m : motions)
        if (m.kind == CL_LINEAR)
            ends.push_back(m.z);
    return ends;
}

// One hole command with its input and expected result. The tool is a factory because each run
// hands over ownership of a new one.
struct Case {
    const char* golden;
    int command;
    std::function<std::unique_ptr<CToolData>()> tool;
    std::function<void(CMachHoleMachining&)> type;
    // The deepest Z of the path, which is the face at 1 less the depth: 1 - 37.51 = -36.51 for the
    // drill.
    double bottom;
    // The Z of the first motion, which is the face plus the approach: 1 + 5 = 6 for the centre
    // drill, 1 + 2 = 3 for the drill.
    double start;
};

std::unique_ptr<CToolData> Drill25()
{
    auto tool = std::make_unique<CToolDrill>();
    tool->dDiameter = 25.0;
    tool->dNoseAngle = 118.0;
    return tool;
}

std::vector<Case> Cases()
{
    using H = CMachHoleMachining;
    // The order matters: the peck and tapping test below picks its cases by index, 2 for peck
    // drilling and 5 for tapping. Add new kinds at the end or adjust those indexes.
    return {
        {"center_drill", holecmd::kCenterDrilling,
         [] {
             auto t = std::make_unique<CToolCenterDrill>();
             t->dTipDiameter = 3.15;
             t->dTipAngle = 118.0;
             return t;
         },
         [](H& op) {
             // A cast to a reference throws std::bad_cast if the command made another kind of
             // operation, so a wrong kind cannot pass unnoticed.
             auto& o = dynamic_cast<CMachCounterSink&>(op);
             o.m_dSafeApproach = 5.0;
             o.m_dToolTipDepth = 5.0;
         },
         -4.0, 6.0},
        {"drill", holecmd::kDrilling, Drill25,
         [](H& op) {
             op.m_dHoleDepth = 30.0;
             // The tip lies below the full diameter by the height of the 118 degree point: 12.5 /
             // tan(59°) = 7.51, so a hole 30 deep needs a tip depth of 37.51.
             dynamic_cast<CMachDrill&>(op).m_dToolTipDepth = 37.51;
         },
         -36.51, 3.0},
        {"peck_drill", holecmd::kPeckDrilling, Drill25,
         [](H& op) {
             auto& o = dynamic_cast<CMachPeckDrill&>(op);
             o.m_dHoleDepth = 30.0;
             o.m_dToolTipDepth = 37.51;
             o.m_dPeckDepth = 8.0;
             // Without a reduction the pecks stay 8 long, which keeps the expected levels evenly
             // spaced.
             o.m_dPeckReduction = 0.0;
             o.m_dRetractAfterPeck = 1.0;
         },
         -36.51, 3.0},
        {"deep_drill", holecmd::kDeepDrilling, Drill25,
         [](H& op) {
             auto& o = dynamic_cast<CMachDeepDrill&>(op);
             o.m_dHoleDepth = 30.0;
             o.m_dToolTipDepth = 37.51;
             o.m_dPeckDepth = 8.0;
             o.m_dPeckReduction = 0.0;
         },
         -36.51, 3.0},
        {"ream", holecmd::kReaming,
         [] {
             auto t = std::make_unique<CToolReamer>();
             t->dDiameter = 10.0;
             return t;
         },
         [](H& op) {
             // No tip depth is typed for the reamer, so the bottom follows from the hole depth
             // alone: 1 - 30 = -29.
             op.m_dHoleDepth = 30.0;
             dynamic_cast<CMachReam&>(op).m_dRetractFeedRate = 0.5;
         },
         -29.0, 3.0},
        {"tap", holecmd::kTapping,
         [] {
             auto t = std::make_unique<CToolTap>();
             t->dDiameter = 10.0;
             t->dThreadPitch = 1.5;
             t->nHand = 0;
             return t;
         },
         [](H& op) { op.m_dHoleDepth = 20.0; }, -19.0, 3.0},
        {"bore", holecmd::kBoring,
         [] {
             auto t = std::make_unique<CToolBore>();
             t->dDiameter = 20.0;
             return t;
         },
         // The bore page has no safe approach: the tool's safe height (3).
         [](H& op) { op.m_dHoleDepth = 30.0; }, -29.0, 4.0},
        {"finish_bore", holecmd::kFinishBoring,
         [] {
             auto t = std::make_unique<CToolBore>();
             t->dDiameter = 20.0;
             return t;
         },
         [](H& op) {
             auto& o = dynamic_cast<CMachFinishBore&>(op);
             o.m_dHoleDepth = 30.0;
             // The bore is wider than the Ø20 tool entry, and the tool works at the bore radius of
             // 15, off the axis. The test therefore leaves this kind out of its check that x is 0.
             o.m_dBoreDiameter = 30.0;
             o.m_dRadialShift = 0.2;
         },
         -29.0, 3.0},
        {"counterbore", holecmd::kCounterboring,
         [] {
             auto t = std::make_unique<CToolCounterBore>();
             t->dDiameter = 30.0;
             return t;
         },
         [](H& op) {
             op.m_dHoleDepth = 10.0;
             dynamic_cast<CMachCounterBore&>(op).m_dToolTipDepth = 10.0;
         },
         -9.0, 3.0},
        {"countersink", holecmd::kCountersinking,
         [] {
             auto t = std::make_unique<CToolCountersink>();
             t->dSmallDiameter = 4.0;
             t->dLargeDiameter = 20.0;
             t->dNoseAngle = 90.0;
             return t;
         },
         [](H& op) {
             // For a countersink this field carries the chamfer diameter, not a depth. The typed
             // tip depth of 3 decides the bottom: 1 - 3 = -2.
             op.m_dHoleDepth = 12.0;
             dynamic_cast<CMachCounterSink&>(op).m_dToolTipDepth = 3.0;
         },
         -2.0, 2.0},
    };
}

// The operation the command made, with its tool, on the hole on the axis
// (no hole picked).
CMachHoleMachining* Make(Host& host, const Case& c)
{
    // Both fakes must be loaded before the command starts, since it calls them while it runs.
    host.toolSheet.make = c.tool;
    host.sheets.type = c.type;
    CHoleCommands commands(host);
    commands.Start(c.command);
    commands.CompleteSelection();
    // Returns null unless exactly one operation was made, and also when that one is no hole
    // operation. The pointer is borrowed from the host's list.
    if (host.operations.GetSequence().size() != 1u)
        return nullptr;
    return dynamic_cast<CMachHoleMachining*>(host.operations.GetSequence().front().get());
}

}  // namespace detail_holesOnTheAxisTest

// Runs each case twice over: first through the record visitor that feeds the views, then through
// the simulation engine, and requires both to feed to the same levels. Each case gets its own
// host, so no operation or message carries over to the next.
TEST(HolesOnTheAxis, EveryKindReachesItsDepthOnScreenAndInTheSimulation)
{
    using namespace detail_holesOnTheAxisTest;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.golden);
        // Created before the host, so messages shown while the host is being set up are recorded
        // as well.
        platform::ScopedRecordingMessages shown;
        Host host;
        CMachHoleMachining* op = Make(host, c);
        ASSERT_NE(op, nullptr);
        EXPECT_TRUE(shown->texts().empty());
        EXPECT_TRUE(host.messages.empty());
        EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceOperationToolpaths(*op),
                                                std::string("machining/holes/axis_") + c.golden + ".txt"));

        // What the views draw: the approach on the axis, the cycle down to
        // the bottom, and back out to the start level or above it.
        const std::vector<Motion> path = RunOrderMotions(*op);
        ASSERT_FALSE(path.empty());
        EXPECT_DOUBLE_EQ(path.front().z, c.start);
        // Starts above any level of the part, so the first motion always replaces it.
        double deepest = 1e9;
        for (const Motion& m : path) {
            deepest = std::min(deepest, m.z);
            if (c.command != holecmd::kFinishBoring) {
                EXPECT_DOUBLE_EQ(m.x, 0.0);
            }
        }
        EXPECT_DOUBLE_EQ(deepest, c.bottom);
        // Only a lower limit, because a path may end higher than it began.
        EXPECT_GE(path.back().z, c.start);

        // The line simulation replays the same feeds to the same depth.
        CMachineTimeData machine;
        LineSimulation simulation;
        SimulationEngine engine{host.operations, &host.setUp, &machine, simulation};
        MotionState state;
        // The same starting point as in RunOrderMotions, so both paths are resolved from the same
        // place.
        rxyzcoord_record position{0.0, 0.0, 0.0};
        engine.SimulateOperations(position, state);
        std::vector<double> simulatedFeeds;
        for (const SimulatedMotion& m : simulation.drawn)
            if (m.kind == CL_LINEAR)
                simulatedFeeds.push_back(std::round(m.to.x * 1e4) / 1e4);
        // Rapids are left out of the comparison. The simulated ends were rounded like those of the
        // path, which allows exact equality.
        EXPECT_EQ(simulatedFeeds, FeedEnds(path));
    }
}

TEST(HolesOnTheAxis, PeckDrillingAndTappingOfTheShaftShowEveryPeckAndRetract)
{
    using namespace detail_holesOnTheAxisTest;
    platform::ScopedRecordingMessages shown;
    const std::vector<Case> cases = Cases();
    {
        Host host;
        CMachHoleMachining* op = Make(host, cases[2]);
        ASSERT_NE(op, nullptr);
        // Approach 3; pecks of 8 from the face at 1, each backed off by 1;
        // the last feed from the last retract to the tool tip depth.
        const std::vector<Motion> path = RunOrderMotions(*op);
        // Pecks are counted from the face, not from the last retract: 1 - 8 = -7, then -15, -23
        // and -31, so after backing off to -6 the next feed is 9 long. From -31 only 5.51 remains,
        // less than a peck, and the last feed goes straight to -36.51. The two 3s at the end are
        // separate motions to the same level, and both are kept.
        std::vector<double> levels;
        for (const Motion& m : path)
            levels.push_back(m.z);
        EXPECT_EQ(levels, (std::vector<double>{3, -7, -6, -15, -14, -23, -22, -31, -30, -36.51, 3, 3}));
        EXPECT_EQ(FeedEnds(path), (std::vector<double>{-7, -15, -23, -31, -36.51}));
    }
    {
        Host host;
        // Index 5 is the tapping case. Its feeds include the way out, back to the approach level
        // at 1 + 2 = 3, because a tap cannot leave the thread in a rapid.
        CMachHoleMachining* op = Make(host, cases[5]);
        ASSERT_NE(op, nullptr);
        // In to the depth of 20 below the face and out at the feed of the pitch.
        EXPECT_EQ(FeedEnds(RunOrderMotions(*op)), (std::vector<double>{-19, 3}));
    }
}
