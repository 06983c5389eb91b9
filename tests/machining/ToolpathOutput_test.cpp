/*
 * Drives an operation's output calls and checks the records they leave, then what validation,
 * replay, picking and extents make of those records. Motions go to the list selected last, either
 * the main one or a secondary one that the main list calls. A record holds an end point, so every
 * walk needs a start position and carries it from record to record. The numbers compared are
 * record types: 9 is a plane, 13 a line, 14 a rapid, 15 an arc, 30 a call of the secondary list
 * and 31 the mark written on returning from it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLDwell.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLMachiningPlane.h"
#include "machining/framework/cl/CCLRapid.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/CSimulationServices.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/CMachiningData.h"

namespace detail_toolpathOutputTest {
constexpr double U = kUndefinedCoordinate;

// An operation with its output at a known start, absolute, main list.
class OutputFixture : public ::testing::Test {
protected:
    // A new operation stands at 100 and has no list selected, so the start, the position and the
    // list are set before any motion is added.
    void SetUp() override
    {
        SetGeometryTolerance(0.001);
        op.SetStartPosition({0, 0, 0});
        op.SetCurrentPosition({0, 0, 0});
        op.SelectMainToolpath();
    }
    // The tolerance is global and outlives the fixture, so it goes back to a fixed 1e-05.
    void TearDown() override { SetGeometryTolerance(1e-05); }

    std::vector<int> Types(CCLRecordList& list) const
    {
        std::vector<int> types;
        for (const auto& r : list)
            types.push_back(r->GetType());
        return types;
    }
    // Follows the end points from a given start, so absolute and incremental records give
    // comparable results.
    rxyzcoord_record EndOfLast(CCLRecordList& list, rxyzcoord_record from) const
    {
        for (const auto& r : list)
            from = r->ComputeEndPoint(from);
        return from;
    }

    CMachiningData op;
};

// Records what the replay asks of the simulation.
class RecordingSimulation : public CSimulationServices {
public:
    // Clears the draw flag for three record types and does not set it again. The replay has to
    // restore it for each record, or the motions after a plane would be skipped too.
    void UpdateState(const CCLRecord& record, MotionState& state) override
    {
        const int t = record.GetType();
        if (t == 9 || t == 32 || t == 35)
            state.drawFlag = 0;
    }
    // Notes the type only; the position and the state are left as they came.
    int StepRecord(CCLRecord& record, COpenGL*, int, rxyzcoord_record&, int,
                   MotionState&) override
    {
        stepped.push_back(record.GetType());
        return 0;
    }
    bool IsStopRequested() const override { return stopAfter >= 0 && int(stepped.size()) >= stopAfter; }

    std::vector<int> stepped;
    // A negative value means no stop; otherwise the stop is requested once this many records have
    // been stepped.
    int stopAfter = -1;
};
}  // namespace detail_toolpathOutputTest

using ToolpathOutputTest = detail_toolpathOutputTest::OutputFixture;

TEST_F(ToolpathOutputTest, NewOperationDefaults)
{
    CMachiningData fresh;
    EXPECT_DOUBLE_EQ(fresh.GetCurrentPosition().x, 100.0);
    EXPECT_DOUBLE_EQ(fresh.GetCurrentPosition().z, 100.0);
    EXPECT_EQ(fresh.GetValidationState(), 1);
    EXPECT_EQ(fresh.GetNCLine(), -1);
    EXPECT_DOUBLE_EQ(fresh.m_dReturnZ, kUndefinedCoordinate);
    EXPECT_EQ(fresh.GetKind(), -1);
    CToolpathContext none;
    // The base class generates nothing and reports 0. No list is selected before one of the Select
    // calls.
    EXPECT_EQ(fresh.GenerateToolpath(none), 0);
    EXPECT_EQ(fresh.GetCurrentList(), nullptr);
}

TEST_F(ToolpathOutputTest, RelativeOutputDropsMotionsThatDoNotMove)
{
    using detail_toolpathOutputTest::U;
    // The secondary list is written in increments even though the calls below pass absolute
    // targets. The second call asks for (5, 5) again, which is an increment of zero, and is
    // dropped.
    op.SelectSecondaryToolpath();
    op.AddRapidMotion(5, 5, U, CL_ABSOLUTE);
    op.AddRapidMotion(5, 5, U, CL_ABSOLUTE);
    EXPECT_EQ(op.GetSecondaryList().GetCount(), 1u);
    const CCLRecord* r = op.GetSecondaryList().GetHead();
    EXPECT_EQ(r->GetMode(), CL_INCREMENTAL);
    EXPECT_DOUBLE_EQ(r->GetStoredPoint().x, 5);
    EXPECT_DOUBLE_EQ(r->GetStoredPoint().z, 0);  // undefined becomes 0 in increments

    op.SelectMainToolpath();
    op.AddRapidMotion(5, 5, U, CL_ABSOLUTE);
    op.AddRapidMotion(5, 5, U, CL_ABSOLUTE);
    // Returning from the secondary list marks the main list; absolute
    // motions are written even when they do not move.
    EXPECT_EQ(Types(op.GetMainList()), (std::vector<int>{31, 14, 14}));
}

TEST_F(ToolpathOutputTest, ArcsDwellsAndPolarInput)
{
    // The arc would end at (0, 0), where it starts, so it is dropped, as is the dwell of zero
    // time; the list stays empty.
    op.AddCircularMotion(0, 0, 5, 0, CL_ABSOLUTE, CL_ABSOLUTE, 2);
    op.AddDwell(0.0);
    EXPECT_TRUE(op.GetMainList().IsEmpty());
    op.AddDwell(0.5);
    ASSERT_EQ(op.GetMainList().GetCount(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<CCLDwell*>(op.GetMainList().GetHead())->GetDwellTime(), 0.5);

    // In polar input the first value is the angle in degrees and the second the radius: 90 and 5
    // lead to (0, 5).
    op.AddLinearMotion(90, 5, 0, CL_POLAR);
    EXPECT_NEAR(op.GetCurrentPosition().x, 0, 1e-9);
    EXPECT_NEAR(op.GetCurrentPosition().y, 5, 1e-12);

    op.AddFeedRate(0.25);
    EXPECT_DOUBLE_EQ(op.GetCurrentFeed(), 0.25);

    // An incremental end is where the arc ends from the position: a zero
    // increment is dropped, an increment equal to the position is not.
    const std::size_t before = op.GetMainList().GetCount();
    op.AddCircularMotion(0, 0, 0, -5, CL_INCREMENTAL, CL_INCREMENTAL, 2);
    EXPECT_EQ(op.GetMainList().GetCount(), before);
    // The increment (0, 5) has the same numbers as the current position. A test for no motion that
    // compared it as a target would wrongly drop the arc, which really runs from (0, 5) to (0,
    // 10).
    op.AddCircularMotion(0, 5, 0, 2.5, CL_INCREMENTAL, CL_INCREMENTAL, 2);
    EXPECT_EQ(op.GetMainList().GetCount(), before + 1);
    EXPECT_NEAR(op.GetCurrentPosition().y, 10, 1e-12);
}

TEST_F(ToolpathOutputTest, FrontTurretMirrorsXAndKeepsTheOperationFrame)
{
    // Turret 0 is the front one: the record stores -20, while the current position keeps the 20
    // that was passed, so later calls go on in unmirrored coordinates.
    op.SetTurretPosition(0);
    op.AddRapidXZ(10, 20);
    const CCLRecord* r = op.GetMainList().GetTail();
    EXPECT_DOUBLE_EQ(r->GetStoredPoint().x, 10);
    EXPECT_DOUBLE_EQ(r->GetStoredPoint().y, -20);
    EXPECT_DOUBLE_EQ(op.GetCurrentPosition().y, 20);

    op.AddArcCCWXZ(20, 20, 15, 20);
    const auto* arc = static_cast<const CCLCircular*>(op.GetMainList().GetTail());
    // Mirroring turns the sense of rotation round, so a counterclockwise call is written with
    // direction 1, which is clockwise.
    EXPECT_EQ(arc->GetDirection(), 1);
    EXPECT_DOUBLE_EQ(arc->GetCentre().y, -20);

    CMachiningData rear;
    rear.SetCurrentPosition({0, 0, 0});
    rear.SelectMainToolpath();
    rear.AddRapidXZ(10, 20);
    // Unlike AddRapidMotion with an absolute target, the XZ calls drop a repeated target on the
    // main list too, even when a line follows a rapid.
    rear.AddLinearXZ(10, 20);  // the same target again is dropped
    EXPECT_EQ(rear.GetMainList().GetCount(), 1u);
    EXPECT_DOUBLE_EQ(rear.GetMainList().GetTail()->GetStoredPoint().y, 20);
}

TEST_F(ToolpathOutputTest, JoiningCollinearAndContinuingMotions)
{
    using detail_toolpathOutputTest::U;
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and work on the operation they are
        // given.
        void (*build)(CMachiningData&);
        std::vector<int> types;
    } cases[] = {
        {"three collinear lines become the last",
         [](CMachiningData& o) {
             o.AddLinearMotion(1, 0, U, 0);
             o.AddLinearMotion(2, 0, U, 0);
             o.AddLinearMotion(3, 0, U, 0);
         },
         {13}},
        {"a line and a rapid stay apart",
         [](CMachiningData& o) {
             o.AddLinearMotion(1, 0, U, 0);
             o.AddRapidMotion(2, 0, U, 0);
         },
         {13, 14}},
        {"a corner stays",
         [](CMachiningData& o) {
             o.AddLinearMotion(1, 0, U, 0);
             o.AddLinearMotion(1, 1, U, 0);
         },
         {13, 13}},
        {"two quarter arcs of one centre become one",
         [](CMachiningData& o) {
             o.AddRapidMotion(10, 0, 0, 0);
             // The two arcs run from (10, 0) over (0, 10) to (-10, 0), so one half circle can
             // replace them.
             o.AddCircularMotion(0, 10, 0, 0, 0, 0, 2);
             o.AddCircularMotion(-10, 0, 0, 0, 0, 0, 2);
         },
         {14, 15}},
        {"arcs that together make a full turn are kept",
         [](CMachiningData& o) {
             o.AddRapidMotion(10, 0, 0, 0);
             // Joined, these would end at (10, 0), where they start, and could not be told from an
             // arc that does not move.
             o.AddCircularMotion(-10, 0, 0, 0, 0, 0, 2);
             o.AddCircularMotion(10, 0, 0, 0, 0, 0, 2);
         },
         {14, 15, 15}},
        {"arcs of opposite direction stay",
         [](CMachiningData& o) {
             o.AddRapidMotion(10, 0, 0, 0);
             o.AddCircularMotion(0, 10, 0, 0, 0, 0, 2);
             o.AddCircularMotion(10, 0, 0, 0, 0, 0, 1);
         },
         {14, 15, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMachiningData o;
        o.SetStartPosition({0, 0, 0});
        o.SetCurrentPosition({0, 0, 0});
        o.SelectMainToolpath();
        c.build(o);
        // Taken before the validation, since joining may change the number of records but not the
        // point where the tool ends.
        const rxyzcoord_record before = EndOfLast(o.GetMainList(), {0, 0, 0});
        o.ValidateToolpath();
        EXPECT_EQ(Types(o.GetMainList()), c.types);
        const rxyzcoord_record after = EndOfLast(o.GetMainList(), {0, 0, 0});
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
    }
}

TEST_F(ToolpathOutputTest, IncrementalJoinKeepsTheEndAndSecondaryListIsWalked)
{
    using detail_toolpathOutputTest::U;
    // Brings the position to 2 before the call, so the three lines are stored as increments 1, 1
    // and 2, whose sum is the 4 expected. Keeping only the last record, as for absolute lines,
    // would give 2.
    op.AddRapidMotion(2, 0, U, CL_ABSOLUTE);
    op.AddSecondaryToolpathCall(1);
    op.SelectSecondaryToolpath();
    op.AddLinearMotion(3, 0, U, CL_ABSOLUTE);
    op.AddLinearMotion(4, 0, U, CL_ABSOLUTE);
    op.AddLinearMotion(6, 0, U, CL_ABSOLUTE);
    op.SelectMainToolpath();
    op.ValidateToolpath();
    ASSERT_EQ(op.GetSecondaryList().GetCount(), 1u);
    const CCLRecord* joined = op.GetSecondaryList().GetHead();
    EXPECT_EQ(joined->GetMode(), CL_INCREMENTAL);
    EXPECT_DOUBLE_EQ(joined->GetStoredPoint().x, 4.0);  // from 2 to 6
}

TEST_F(ToolpathOutputTest, MissingSubprogramToolpathStopsTheValidation)
{
    using detail_toolpathOutputTest::U;
    // The call comes first in the main list, so validation reaches the absent subprogram 7 before
    // the two lines. They are collinear and would become one if the walk went on; the two 13s
    // prove it stopped.
    op.AddSecondaryToolpathCall(1);
    op.AddLinearMotion(1, 0, U, CL_ABSOLUTE);
    op.AddLinearMotion(2, 0, U, CL_ABSOLUTE);
    op.SelectSecondaryToolpath();
    op.AddSubprogramToolpathCall(7);
    op.SelectMainToolpath();
    op.ValidateToolpath();
    EXPECT_EQ(Types(op.GetMainList()), (std::vector<int>{30, 13, 13, 31}));
}

TEST_F(ToolpathOutputTest, ReplaySkipsOnlyTheRecordsThatAreNotDrawn)
{
    using detail_toolpathOutputTest::U;
    op.AddMachiningPlane(2);
    op.AddLinearMotion(1, 0, U, CL_ABSOLUTE);
    op.AddSecondaryToolpathCall(1);
    op.SelectSecondaryToolpath();
    op.AddMachiningPlane(1);
    op.AddLinearMotion(2, 0, U, CL_ABSOLUTE);
    op.AddRapidMotion(3, 0, U, CL_ABSOLUTE);
    op.SelectMainToolpath();

    // Declared before the state that points to it; the state only borrows it.
    detail_toolpathOutputTest::RecordingSimulation simulation;
    MotionState state;
    state.simulation = &simulation;
    rxyzcoord_record position{0, 0, 0};
    EXPECT_EQ(op.SimulateToolpath(nullptr, 0, position, 1, &state), 1);
    // Main-list records are always stepped; in the replay the plane record
    // is not, but the motions after it are.
    EXPECT_EQ(simulation.stepped, (std::vector<int>{9, 13, 13, 14, 31}));
    // Without a state the replay must still run to its end and report 1.
    EXPECT_EQ(op.SimulateToolpath(nullptr, 0, position, 1, nullptr), 1);

    simulation.stepped.clear();
    simulation.stopAfter = 1;
    op.SimulateToolpath(nullptr, 0, position, 1, &state);
    EXPECT_EQ(simulation.stepped.size(), 1u);
}

TEST_F(ToolpathOutputTest, PickingExtentsAndEndPosition)
{
    using detail_toolpathOutputTest::U;
    op.AddLinearMotion(10, 0, U, CL_ABSOLUTE);
    op.AddLinearMotion(10, 10, U, CL_ABSOLUTE);
    op.AddSecondaryToolpathCall(1);
    op.SelectSecondaryToolpath();
    op.AddLinearMotion(10, 20, U, CL_ABSOLUTE);
    op.SelectMainToolpath();

    CLPickContext context;
    context.currentPosition = {0, 0, 0};
    // One unit beside the second line, which runs from (10, 0) to (10, 10), and about 5.1 from the
    // first, so only the second lies within the aperture of 2.
    context.pickPoint = {11, 5, 0};
    context.aperture = 2.0;
    EXPECT_EQ(op.FindMotionNearPoint(context), op.GetMainList().GetAt(1));
    CLPickContext far;
    far.currentPosition = {0, 0, 0};
    far.pickPoint = {50, 50, 0};
    far.aperture = 2.0;
    EXPECT_EQ(op.FindMotionNearPoint(far), nullptr);

    CLDrawState state;
    state.currentPosition = {0, 0, 0};
    // Turned inside out, so the first point replaces both limits. No record ends at X 0; the low
    // limit of 0 comes from the start position.
    rxyzcoord_record lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    op.AccumulateExtents(lo, hi, state);
    EXPECT_DOUBLE_EQ(hi.y, 20.0);  // the secondary list counts too
    EXPECT_DOUBLE_EQ(lo.x, 0.0);
}
