/*
 * Drives the stepping engine over small operation lists and checks what it reports to its host.
 * Test items supply the motion records, the engine walks them while updating a position and a
 * motion state, and a recording host stores every motion, wait, colour and info it is handed. The
 * host's settings, such as solid mode or step mode, have to be set before the run because they
 * decide which calls come back. The expectations then compare the stored lists, often including
 * their order.
 */
#include "machining/framework/operations/SimulationEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLCompensatedRapid.h"
#include "machining/framework/cl/CCLHelical.h"
#include "machining/framework/cl/CCLDwell.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/CSubProgramEntry.h"
#include "machining/framework/operations/CThreadFormSource.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_SimulationEngineTest {

// An operation whose speed selector and spindle speeds the tests set.
class TestOperation : public CMachiningData {
public:
    // The tool number is the position of the tool in the list counted from 1, which is why
    // Fixture::Add fills the list up to that number.
    explicit TestOperation(int tool, int selector = 0) : m_selector(selector)
    {
        AssignToolNumber(tool);
    }
    int GetKind() const override { return KIND_OPERATION; }
    int GetSpeedSelector() const override { return m_selector; }
    // Public so that a test can change the selected speed between two engine calls on the same
    // operation.
    int m_selector;
};

// The controller as the stepping sees it: records everything, waits for
// nothing.
// A feed motion of an interpreted program that names no tool.
class ToollessFeed : public CMachiningBase {
public:
    // The motion is put in by the constructor, so the item is ready to step without a call to
    // GenerateToolpath, which here does nothing but return 1.
    ToollessFeed() { AddLinearMotion(-3.0, 3.0, 0.0, 0); }
    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GenerateToolpath(CToolpathContext&) override { return 1; }
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetMotionType() const override { return 13; }
};

// A single motion of a kind that needs a tool, standing before any tool.
class SteppedToolless : public CMachiningBase {
public:
    explicit SteppedToolless(int type) : m_type(type) {}
    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GenerateToolpath(CToolpathContext&) override { return 1; }
    // There is no copy to be had from this item, so it fits only runs that do not need a clone.
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetMotionType() const override { return m_type; }
    int m_type;
};

// Stands in for the user interface. The public settings at the top steer the engine, and the lists
// below them keep what it sent in order of arrival. Nothing blocks or draws, so a run ends without
// any outside event.
class RecordingHost : public SimulationHost {
public:
    // Mode 3 makes no stops, as the last case of the step mode test shows, so tests that do not
    // care about waiting leave it alone.
    int stepMode = 3;
    int solid = 0;
    int arcResolution = 36;
    std::vector<std::string> waits;
    std::vector<SimulatedMotion> handshakes;
    std::vector<SimulatedMotion> segments;
    std::vector<SimulationInfo> infos;
    std::vector<int> colours;
    std::vector<rxyzcoord_record> helicalAxes;
    int toolChanges = 0;

    int GetStepMode() const override { return stepMode; }
    int SkipMotionWaits() const override { return 0; }
    bool IsStopRequested() const override { return false; }
    // Notes the name of the stop and answers true at once, after which the run carries on to its
    // next stop. That is how one run can collect two or three names.
    bool WaitForStep(const char* name) override
    {
        waits.push_back(name);
        return true;
    }
    int IsSolidMode() const override { return solid; }
    int GetLineDelay() const override { return 0; }
    int GetSolidDelay() const override { return 0; }
    void Pause(int) override {}
    void PauseAfterMotion() override {}
    int GetArcResolution() const override { return arcResolution; }
    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        // One call may bring several motions. They are appended one by one, so the size of the
        // list counts motions and not calls.
        handshakes.insert(handshakes.end(), motions, motions + count);
    }
    void SolidSegment(const SimulatedMotion& motion) override { segments.push_back(motion); }
    // Keeps just the axis. The other three points are dropped, so a test of the start, the end or
    // the centre would need a further list here.
    void SolidHelical(const rxyzcoord_record&, const rxyzcoord_record& axis,
                      const rxyzcoord_record&, const rxyzcoord_record&) override
    {
        helicalAxes.push_back(axis);
    }
    void ShowMessage(int, long) override {}
    void SendInfo(const SimulationInfo& info) override { infos.push_back(info); }
    void SetToolColourIndex(int index) override { colours.push_back(index); }
    void ToolChanged(CToolData*, int) override { ++toolChanges; }
    void DrawToolAt(const rxyzcoord_record&) override {}
    void EraseToolAt(const rxyzcoord_record&) override {}
    void SetCurrentOperation(int id) override { current.push_back(id); }
    std::vector<int> current;

    // Returns copies in the order they were sent, so back() on the result is the latest message
    // with that code. An empty result means that none was sent.
    std::vector<SimulationInfo> InfosOf(int code) const
    {
        std::vector<SimulationInfo> found;
        for (const SimulationInfo& info : infos)
            if (info.code == code)
                found.push_back(info);
        return found;
    }
};

// The engine is built from the list, the setup, the machine data and the host, so these members
// have to stay declared before it. C++ initialises members in order of declaration and destroys
// them in reverse, which also makes the engine go first.
struct Fixture {
    COperationList list;
    CWorkSetUp setUp;
    CMachineTimeData machine;
    RecordingHost host;
    SimulationEngine engine{list, &setUp, &machine, host};
    MotionState state;

    // Lies above the 2500 rpm limit used in the cutting speed test, so that the limit of the
    // operation is the lower of the two.
    Fixture() { machine.maximumSpindleSpeed = 5000.0; }
    TestOperation& Add(int tool, int selector = 0)
    {
        // Fills the list up to the wanted number: Add(2) on an empty list creates two tools, while
        // a second Add(1) creates none and shares the first.
        while (static_cast<int>(list.GetTools().size()) < tool)
            list.AddTool(new CToolData());
        auto op = std::make_unique<TestOperation>(tool, selector);
        // Taken before the pointer is moved into the list. The move hands over the pointer and
        // leaves the object where it is, so the reference holds as long as the list keeps the
        // operation.
        TestOperation& ref = *op;
        list.InsertOperation(std::move(op), COperationList::APPEND);
        return ref;
    }
    // Starts from the origin and returns where the engine left the position. The motion state
    // belongs to the fixture, so a second run would begin with the state the first one left.
    rxyzcoord_record Run()
    {
        rxyzcoord_record position{0.0, 0.0, 0.0};
        engine.SimulateOperations(position, state);
        return position;
    }
};

}  // namespace detail_SimulationEngineTest

using namespace detail_SimulationEngineTest;

TEST(SimulationEngine, AToolChangeRecordTakesTheSpindleSpeedTheOperationSelects)
{
    // Tool number 1 in the record is no speed selector: the operation's own
    // selector (0, the first speed) decides.
    Fixture f;
    TestOperation& op = f.Add(1, 0);
    op.m_dSpindleSpeed1 = 1200.0;
    op.m_dSpindleSpeed2 = 2400.0;
    CCLToolChange record;
    record.SetToolNumber(1);
    f.engine.UpdateStateFromRecord(&op, record, f.state, true);
    EXPECT_DOUBLE_EQ(f.state.spindleSpeed, 1200.0);
    ASSERT_EQ(f.host.InfosOf(SIM_INFO_TOOL_NUMBER).size(), 1u);
    EXPECT_EQ(f.host.InfosOf(SIM_INFO_TOOL_NUMBER)[0].number, 1);

    // Only the selector changes. The record still names tool 1, so the step from 1200 to 2400 can
    // come from nothing but the operation.
    op.m_selector = 1;
    f.engine.UpdateStateFromRecord(&op, record, f.state, false);
    EXPECT_DOUBLE_EQ(f.state.spindleSpeed, 2400.0);
}

// Under a constant cutting speed (G96) the page shows the speed the tool's
// diameter gives, capped at the limiting speed: 200 m/min at Ø200 is 318
// rpm, on the axis the limit of 2500; "Tool number" shows the tool's number.
TEST(SimulationEngine, TheSpindleSpeedShownUnderAConstantCuttingSpeedFollowsTheDiameter)
{
    Fixture f;
    f.Add(1);
    f.Add(2);
    // The cast holds because the last item in the sequence is the TestOperation that Add has just
    // appended.
    auto& op = static_cast<TestOperation&>(*f.list.GetSequence().back());
    op.m_nConstantSurfaceSpeed = 1;
    op.m_dSurfaceSpeed = 2500.0;
    op.m_dSpindleSpeed1 = 2500.0;
    op.AddSpindleSpeed(200.0, 1, 2500.0, 0);
    op.AddRapidMotion(2.0, 100.0, 0.0, 0);
    op.AddLinearMotion(-10.0, 100.0, 0.0, 0);
    op.AddLinearMotion(-10.0, 0.0, 0.0, 0);
    f.Run();
    // The y values are radii: 100 gives a diameter of 200, and 200 * 1000 / (pi * 200) = 318.31.
    // At y = 0 the formula has no finite result, so the limit of 2500 must appear. Rounding to two
    // decimals allows an exact comparison.
    std::vector<double> shown;
    for (const SimulationInfo& info : f.host.InfosOf(SIM_INFO_SPINDLE))
        shown.push_back(std::round(info.value1 * 100.0) / 100.0);
    ASSERT_GE(shown.size(), 3u);
    // Counted from the end, because other spindle messages may come before the two that belong to
    // the feed motions.
    EXPECT_DOUBLE_EQ(shown[shown.size() - 2], 318.31) << "at Ø200";
    EXPECT_DOUBLE_EQ(shown.back(), 2500.0) << "on the axis";
    EXPECT_DOUBLE_EQ(f.host.InfosOf(SIM_INFO_SPINDLE).back().value2, 200.0);
    std::vector<std::string> tools;
    for (const SimulationInfo& info : f.host.InfosOf(SIM_INFO_NC_TOOL))
        tools.push_back(info.text);
    EXPECT_EQ(tools, (std::vector<std::string>{"1", "2"}));
}

TEST(SimulationEngine, LineModeHandsEveryMotionToTheViewSolidModeCutsIt)
{
    // The same motions run in both modes, and the expectations stay the same. What differs is the
    // host list that receives them: handshakes in line mode, segments in solid mode.
    for (int solid : {0, 1}) {
        Fixture f;
        f.host.solid = solid;
        TestOperation& op = f.Add(1);
        op.AddRapidMotion(5.0, 20.0, 0.0, 0);
        op.AddLinearMotion(-10.0, 20.0, 0.0, 0);
        op.AddLinearMotion(-10.0, 30.0, 0.0, 0);
        // The tool's own way back to its tool change position ends the run.
        f.list.FindTool(1)->AddRapidMotion(50.0, 60.0, 0.0);
        const rxyzcoord_record end = f.Run();
        const std::vector<SimulatedMotion>& drawn = solid ? f.host.segments : f.host.handshakes;
        // Three motions of the operation and one of the tool make four. Indices count from 0, so
        // the third motion carries index 2.
        ASSERT_EQ(drawn.size(), 4u) << solid;
        EXPECT_EQ(drawn[0].kind, 14);
        EXPECT_EQ(drawn[1].kind, 13);
        EXPECT_DOUBLE_EQ(drawn[2].to.y, 30.0);
        EXPECT_EQ(drawn[2].index, 2);
        EXPECT_EQ(f.engine.MotionCount(), 4);
        EXPECT_EQ(drawn[3].kind, 14);
        EXPECT_DOUBLE_EQ(end.x, 50.0);
        EXPECT_DOUBLE_EQ(end.y, 60.0);
    }
}

TEST(SimulationEngine, AFullCircleInSolidModeIsCutInTheViewsNumberOfChords)
{
    Fixture f;
    f.host.solid = 1;
    f.host.arcResolution = 24;
    TestOperation& op = f.Add(1);
    // Brings the tool to the start of the circle. Without it the run would begin at the origin,
    // which is the centre, and the arc would have no radius there.
    op.AddRapidMotion(10.0, 0.0, 0.0, 0);
    // A full circle: its end is its start.
    auto circle = std::make_unique<CCLCircular>();
    circle->SetEndPoint(10.0, 0.0, 0.0, CL_ABSOLUTE);
    circle->SetCentre(0.0, 0.0, 0.0, CL_ABSOLUTE);
    circle->SetDirection(CCLCircular::COUNTER_CLOCKWISE);
    op.GetMainList().Append(std::move(circle));
    f.Run();
    // The rapid motion gives one segment and the circle 24. Equal start and end must therefore be
    // read as a whole turn and not as an arc of no length.
    ASSERT_EQ(f.host.segments.size(), 1u + 24u);
    const SimulatedMotion& last = f.host.segments.back();
    EXPECT_NEAR(last.to.x, 10.0, 1e-9);
    EXPECT_NEAR(last.to.y, 0.0, 1e-9);
    // Begins at 1 to leave out the rapid motion. The ends of the chords must lie on the radius of
    // 10, so the corners are on the circle and the chords run inside it.
    for (std::size_t i = 1; i < f.host.segments.size(); ++i)
        EXPECT_NEAR(std::hypot(f.host.segments[i].to.x, f.host.segments[i].to.y), 10.0, 1e-6);
}

TEST(SimulationEngine, StepModesStopWhereTheyShould)
{
    struct Case {
        int stepMode;
        std::vector<int> tools;
        std::vector<std::string> waits;
    };
    // For tools 1, 1, 2, 2, 1 the changes are 1 to 2 and 2 to 1, so there are two waits: the first
    // tool causes none. In mode 0 the two motions and the return make three waits, and mode 4
    // leaves out the one for the return.
    const std::vector<Case> cases{
        // Once per change of tool, not per operation.
        {1, {1, 1, 2, 2, 1}, {"Next tool", "Next tool"}},
        {2, {1, 2}, {"Next operation", "Next operation"}},
        // After each motion, and at the return to the tool change position.
        {0, {1}, {"Next motion", "Next motion", "Next motion"}},
        // Inside an operation step mode 4 stops after each motion only.
        {4, {1}, {"Next motion", "Next motion"}},
        {3, {1, 2, 1}, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.host.stepMode = c.stepMode;
        for (int tool : c.tools) {
            TestOperation& op = f.Add(tool);
            // The other modes are tested with operations that hold no motions, so their stops must
            // come from the tool and operation changes themselves.
            if (c.stepMode == 0 || c.stepMode == 4) {
                op.AddLinearMotion(-1.0, 10.0, 0.0, 0);
                op.AddLinearMotion(-2.0, 10.0, 0.0, 0);
            }
        }
        f.Run();
        EXPECT_EQ(f.host.waits, c.waits) << "step mode " << c.stepMode;
    }
}

TEST(SimulationEngine, AHelicalMotionInSolidModeGoesToTheLibraryWithItsAxis)
{
    Fixture f;
    f.host.solid = 1;
    TestOperation& op = f.Add(1);
    op.AddRapidMotion(10.0, 0.0, 0.0, 0);
    // The two helices differ only in direction, and both go into one operation, so the axes arrive
    // in this order.
    for (int direction : {CCLCircular::COUNTER_CLOCKWISE, CCLCircular::CLOCKWISE}) {
        auto helix = std::make_unique<CCLHelical>();
        helix->SetEndPoint(-10.0, 0.0, 0.0, CL_ABSOLUTE);
        helix->SetCentre(0.0, 0.0, 0.0, CL_ABSOLUTE);
        helix->SetEndHeight(-5.0);
        helix->SetDirection(direction);
        op.GetMainList().Append(std::move(helix));
    }
    f.Run();
    ASSERT_EQ(f.host.helicalAxes.size(), 2u);
    // The sense of rotation reaches the library as the sign of the axis: +1 for counter-clockwise,
    // -1 for clockwise.
    EXPECT_DOUBLE_EQ(f.host.helicalAxes[0].z, 1.0);
    EXPECT_DOUBLE_EQ(f.host.helicalAxes[1].z, -1.0);
}

TEST(SimulationEngine, TheColourIndexAdvancesAtEveryChangeOfToolAndWraps)
{
    Fixture f;
    f.engine.SetColourIndex(9);
    for (int tool : {1, 2, 3, 3})
        f.Add(tool);
    f.Run();
    // Starting at 9, tool 1 takes 9, tool 2 takes 10, and tool 3 wraps round to 1, not 0. The
    // second operation with tool 3 is sent the same 1 again.
    EXPECT_EQ(f.host.colours, (std::vector<int>{9, 10, 1, 1}));
    // Taking up the first tool counts as a change here, and the repeated tool 3 does not, so four
    // operations give three.
    EXPECT_EQ(f.host.toolChanges, 3);
}

TEST(SimulationEngine, TheFirstToolIsDrawnInTheSettingsColourAfterToollessBlocks)
{
    // An NC program's blocks before its first tool word (a feed mode, a
    // spindle speed) are no tool of their own: the first tool still takes
    // the colour the settings name, and only a change between tools moves on.
    Fixture f;
    f.engine.SetNCProgramMode(1);
    f.engine.SetColourIndex(7);
    f.list.InsertOperation(std::make_unique<SteppedToolless>(5), COperationList::APPEND);
    for (int tool : {1, 1, 2})
        f.Add(tool);
    f.Run();
    ASSERT_FALSE(f.host.colours.empty());
    EXPECT_EQ(f.host.colours.back(), 8);
    // Looks at the last three entries, one for each operation with a tool. What the block without
    // a tool sends before them is left open.
    std::vector<int> toolColours(f.host.colours.end() - 3, f.host.colours.end());
    EXPECT_EQ(toolColours, (std::vector<int>{7, 7, 8}));
}

// The page's tool rows in the NC program mode: blocks before the first tool
// word give no tool size (no row of an unknown kind), and a program's copy
// of a tool is named by the T number the program calls it by.
TEST(SimulationEngine, TheToolRowsOfAnNCProgramNameItsTNumber)
{
    Fixture f;
    f.engine.SetNCProgramMode(1);
    f.list.InsertOperation(std::make_unique<SteppedToolless>(5), COperationList::APPEND);
    f.Add(1);
    // The list number of the tool stays 1. The two numbers differ on purpose: the size rows must
    // carry 1, while the tool name must read 7.
    f.list.GetTools().front()->nProgramToolNumber = 7;
    f.Run();
    const auto sizes = f.host.InfosOf(SIM_INFO_CUTTER_SIZE);
    // Keeps the loop below from passing on an empty list without having checked anything.
    ASSERT_FALSE(sizes.empty());
    for (const SimulationInfo& info : sizes)
        EXPECT_EQ(info.number, 1) << "a size of no tool";
    std::vector<std::string> tools;
    for (const SimulationInfo& info : f.host.InfosOf(SIM_INFO_NC_TOOL))
        tools.push_back(info.text);
    EXPECT_EQ(tools, std::vector<std::string>{"7"});
}

TEST(SimulationEngine, DwellAndCompensatedRapidSteps)
{
    Fixture f;
    TestOperation& op = f.Add(1);
    op.AddDwell(2.0);
    // Shifts the motions that follow: the rapid to 5, 5 ends at 5 + 1 = 6 and 5 + 2 = 7.
    op.AddWorkCoordinates(1, 1.0, 2.0, 0.0);
    CCLRecord* rapid = op.AddCompensatedRapidMotion(5.0, 5.0, 0.0, 0);
    ASSERT_NE(rapid, nullptr);
    // The compensated point is unlike both the programmed end and the shifted end, so its
    // appearance among the positions cannot be mistaken for either.
    static_cast<CCLCompensatedRapid*>(rapid)->SetCompensatedPoint({7.0, 8.0, 0.0});
    f.Run();
    std::vector<SimulationInfo> positions = f.host.InfosOf(SIM_INFO_POSITION);
    bool dwellShown = false;
    bool compensatedShown = false;
    // Built from the same string table as the display, with four decimals and three spaces on both
    // sides of the number. A change to that layout must be made here too.
    const std::string dwellText = platform::LoadString(25519) + "   2.0000   " + platform::LoadString(25522);
    // Other positions are sent during the run as well, so the loop looks for one match of each
    // kind and does not rely on their place.
    for (const SimulationInfo& info : positions) {
        dwellShown = dwellShown || info.text == dwellText;
        compensatedShown = compensatedShown || (info.point.x == 7.0 && info.point.y == 8.0);
    }
    EXPECT_TRUE(dwellShown) << dwellText;
    EXPECT_TRUE(compensatedShown);
    // The compensated rapid ends at its offset end.
    ASSERT_FALSE(f.host.handshakes.empty());
    EXPECT_DOUBLE_EQ(f.host.handshakes.back().to.x, 6.0);
    EXPECT_DOUBLE_EQ(f.host.handshakes.back().to.y, 7.0);
    EXPECT_EQ(platform::LoadString(25522), "sec");
}

TEST(SimulationEngine, InactiveItemsAreSkippedAndToollessMotionsOnlyInTheNCProgramMode)
{
    for (int ncMode : {0, 1}) {
        Fixture f;
        f.engine.SetNCProgramMode(ncMode);
        f.list.InsertOperation(std::make_unique<ToollessFeed>(), COperationList::APPEND);
        TestOperation& skipped = f.Add(1);
        skipped.AddLinearMotion(-1.0, 1.0, 0.0, 0);
        skipped.SetActive(0);
        TestOperation& next = f.Add(1);
        next.AddLinearMotion(-2.0, 2.0, 0.0, 0);
        f.Run();
        // Holds in both modes: the feed without a tool is not announced as the current operation
        // even where it is stepped.
        EXPECT_EQ(f.host.current, std::vector<int>{next.GetId()}) << ncMode;
        // The tool-less feed is stepped only outside the NC-program mode.
        EXPECT_EQ(f.host.handshakes.size(), ncMode == 0 ? 2u : 1u) << ncMode;
    }
}

namespace detail_SimulationEngineTest {

// A single motion that steps its own records, as the single motions do.
class SteppedMotion : public CMachiningBase {
public:
    explicit SteppedMotion(int type) : m_type(type) {}
    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GenerateToolpath(CToolpathContext&) override { return 1; }
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetMotionType() const override { return m_type; }
    // Passes the same position and state to the records one after another, so each record starts
    // where the one before it ended. Subprogram calls are records too and go through this loop.
    int SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int wait,
                         MotionState* state) override
    {
        for (const auto& record : GetMainList())
            record->SimulateStep(gl, second, position, wait, *state);
        return 1;
    }
    int m_type;
};

// Owns its items and lends them out as plain pointers, which are good only while the subprogram
// keeps them. Items can still be added after the subprogram has joined the list, which a call to
// itself needs because its id is known only then.
class SteppedSubprogram : public CSubProgramEntry {
public:
    int GetSubProgramId() const override { return m_id; }
    void SetSubProgramId(int id) override { m_id = id; }
    int GetKind() const override { return KIND_MOTIONS; }
    void ClearOutputMarks() override {}
    std::vector<CMachiningBase*> GetSimulationItems() const override
    {
        std::vector<CMachiningBase*> out;
        for (const auto& item : items)
            out.push_back(item.get());
        return out;
    }
    std::vector<std::unique_ptr<SteppedMotion>> items;
    int m_id = 0;
};

// A threading operation: its thread motions and the form it reports.
class ThreadingOperation : public CMachiningData, public CThreadFormSource {
public:
    // Makes two cutting passes, at 12.0 and 11.8, with a retreat between them. Two thread motions
    // in one operation are what make the expected single display of the form meaningful.
    explicit ThreadingOperation(double pitch) : m_pitch(pitch)
    {
        AssignToolNumber(1);
        AddRapidMotion(2.0, 12.0, 0.0, 0);
        AddThreadMotion(-20.0, 12.0, 0.0, 0);
        AddRapidMotion(-20.0, 15.0, 0.0, 0);
        AddRapidMotion(2.0, 15.0, 0.0, 0);
        AddRapidMotion(2.0, 11.8, 0.0, 0);
        AddThreadMotion(-20.0, 11.8, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return 20178; }
    // Reports success for a pitch of 0 as well, so the case with that pitch checks that no teeth
    // are drawn even though a form was supplied.
    bool GetThreadForm(ThreadFormValues& values) const override
    {
        values.start = {0.0, 12.0, 0.0};
        values.end = {-20.0, 12.0, 0.0};
        values.pitch = m_pitch;
        values.depth = 1.0;
        return true;
    }
    double m_pitch;
};

// Stores one list of lines for each call, so the outer size counts calls and the inner size counts
// lines.
class ThreadRecordingHost : public RecordingHost {
public:
    void ShowThreadForm(const std::vector<stepping::Segment>& teeth) override { shown.push_back(teeth); }
    void FillThreadForm(const std::vector<stepping::Segment>& teeth) override { filled.push_back(teeth); }
    std::vector<std::vector<stepping::Segment>> shown;
    std::vector<std::vector<stepping::Segment>> filled;
};

}  // namespace detail_SimulationEngineTest

TEST(SimulationEngine, ASubprogramCallStepsThroughTheSubprogramOncePerRepetition)
{
    using namespace detail_SimulationEngineTest;
    Fixture f;
    f.list.AddTool(new CToolData());
    auto subprogram = std::make_unique<SteppedSubprogram>();
    SteppedSubprogram& sub = *subprogram;
    for (double z : {-5.0, -10.0}) {
        auto motion = std::make_unique<SteppedMotion>(13);
        motion->AddLinearMotion(z, 20.0, 0.0, 0);
        sub.items.push_back(std::move(motion));
    }
    // The id comes from the list, so the subprogram has to be added before a call to it can be
    // written.
    const int id = f.list.AddSubProgram(std::move(subprogram));
    auto call = std::make_unique<SteppedMotion>(0);
    call->AddSubprogramCall(id, 2);
    f.list.InsertOperation(std::move(call), COperationList::APPEND);
    // A call of a subprogram that does not exist steps nothing and does not fail.
    auto missing = std::make_unique<SteppedMotion>(0);
    missing->AddSubprogramCall(id + 7, 3);
    f.list.InsertOperation(std::move(missing), COperationList::APPEND);
    rxyzcoord_record position{0.0, 0.0, 0.0};
    f.engine.SimulateOperations(position, f.state);
    std::vector<double> ends;
    // Leaves just the linear motions, so other kinds handed to the view would not disturb the
    // comparison.
    for (const SimulatedMotion& m : f.host.handshakes)
        if (m.kind == CL_LINEAR)
            ends.push_back(m.to.x);
    // The whole sequence is repeated, -5 and -10 and then both again. Repeating item by item would
    // give -5, -5, -10, -10.
    EXPECT_EQ(ends, (std::vector<double>{-5.0, -10.0, -5.0, -10.0}));
}

TEST(SimulationEngine, ASubprogramThatCallsItselfEndsAtTheDepthLimit)
{
    using namespace detail_SimulationEngineTest;
    Fixture f;
    auto subprogram = std::make_unique<SteppedSubprogram>();
    SteppedSubprogram& sub = *subprogram;
    const int id = f.list.AddSubProgram(std::move(subprogram));
    auto motion = std::make_unique<SteppedMotion>(13);
    motion->AddLinearMotion(-1.0, 1.0, 0.0, 0);
    sub.items.push_back(std::move(motion));
    // Placed after the motion, so a level draws once before it goes deeper, and the number of
    // motions equals the number of levels. The call has no end condition of its own, so the limit
    // of 16 is what stops it.
    auto self = std::make_unique<SteppedMotion>(0);
    self->AddSubprogramCall(id, 1);
    sub.items.push_back(std::move(self));
    auto call = std::make_unique<SteppedMotion>(0);
    call->AddSubprogramCall(id, 1);
    f.list.InsertOperation(std::move(call), COperationList::APPEND);
    rxyzcoord_record position{0.0, 0.0, 0.0};
    f.engine.SimulateOperations(position, f.state);
    EXPECT_EQ(f.host.handshakes.size(), 16u) << "one motion per level of the call depth";
}

TEST(SimulationEngine, AThreadFormIsShownOnceAndFilledAfterItsOperationInSolidMode)
{
    using namespace detail_SimulationEngineTest;
    struct Case {
        double pitch;
        int solid;
        std::size_t shown;
        std::size_t filled;
    };
    // Line mode shows the form without filling it, solid mode does both, and a pitch of 0, by
    // which no tooth count could be divided, does neither.
    for (const Case c : {Case{2.0, 0, 1, 0}, Case{2.0, 1, 1, 1}, Case{0.0, 1, 0, 0}}) {
        COperationList list;
        CWorkSetUp setUp;
        ThreadRecordingHost host;
        host.solid = c.solid;
        SimulationEngine engine(list, &setUp, nullptr, host);
        list.AddTool(new CToolData());
        list.InsertOperation(std::make_unique<ThreadingOperation>(c.pitch), COperationList::APPEND);
        MotionState state;
        rxyzcoord_record position{0.0, 0.0, 0.0};
        engine.SimulateOperations(position, state);
        ASSERT_EQ(host.shown.size(), c.shown) << "pitch " << c.pitch;
        EXPECT_EQ(host.filled.size(), c.filled);
        if (c.shown == 1) {
            // Twenty over a pitch of two: ten teeth, each two lines and their
            // mirrors, the last ending at the programmed end.
            EXPECT_EQ(host.shown[0].size(), 40u);
            // A tooth takes four entries, its two lines and then their mirrors, so the tenth
            // begins at 36 and its second line is 37. The crest lies at the start height plus the
            // depth, 12 + 1 = 13.
            EXPECT_NEAR(host.shown[0][37].b.x, -20.0, 1e-9);
            EXPECT_NEAR(host.shown[0][0].b.y, 13.0, 1e-9) << "the crest one depth out";
            EXPECT_NEAR(host.shown[0][2].b.y, -13.0, 1e-9) << "its mirror image";
        }
    }
}

TEST(SimulationEngine, LeadingInactiveItemsAreSteppedAndTheRestIsNot)
{
    using namespace detail_SimulationEngineTest;
    Fixture f;
    // Solid mode sends the motions to the segment list, which is the one checked below.
    f.host.solid = 1;
    TestOperation& first = f.Add(1);
    first.AddLinearMotion(-1.0, 1.0, 0.0, 0);
    first.SetActive(0);
    TestOperation& second = f.Add(1);
    second.AddLinearMotion(-2.0, 2.0, 0.0, 0);
    TestOperation& third = f.Add(1);
    third.AddLinearMotion(-3.0, 3.0, 0.0, 0);
    third.SetActive(0);
    rxyzcoord_record position{0.0, 0.0, 0.0};
    // The walk ends at the second operation because that one is active. The third is inactive as
    // well but comes later, so its motion to -3 must not appear.
    f.engine.SimulateLeadingInactive(position, f.state);
    ASSERT_EQ(f.host.segments.size(), 1u);
    EXPECT_EQ(f.host.segments[0].to.x, -1.0) << "only the item before the first active one";
}
