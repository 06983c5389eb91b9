/*
 * Checks the walk that generates a job's single motions anew. The walk goes through the list in
 * order and gives each motion the position the item before it left, the active tool and the mode,
 * while operations keep their toolpaths and only pass on their end position. Recording doubles
 * store what reaches them. Before the first item and after each one the walk reports its count to
 * a progress callback, which stops it by returning false. The default progress is shared by the
 * whole program, so a test that sets it has to clear it again.
 */
#include "machining/framework/operations/SimulationToolMotions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "tools/model/CToolData.h"

namespace detail_SimulationToolMotionsTest {

// A single motion that remembers where and with which tool it was generated,
// and moves on by (1, 1).
class RecordingMotion : public CMachiningBase {
public:
    // For a tool motion the number selects the tool: number 1 below finds the tool whose
    // nTurretPosition is 1.
    explicit RecordingMotion(int type, int number = 0) : m_type(type), m_number(number) {}
    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GenerateToolpath(CToolpathContext& context) override
    {
        ++generated;
        // The walk has to set the current position before this call; it is the only source of the
        // motion's start.
        start = GetCurrentPosition();
        tool = context.tool;
        mode = context.mode;
        // Read during generation because the walk restores the caller's tolerance before it
        // returns.
        tolerance = GetTolerance();
        // The step makes the hand-over visible: the next motion has to start at x + 1, not at this
        // motion's own start.
        SetCurrentPosition({start.x + 1.0, start.y + 1.0, start.z});
        return 1;
    }
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetMotionType() const override { return m_type; }
    int GetItemNumber() const override { return m_number; }

    int generated = 0;
    rxyzcoord_record start{0.0, 0.0, 0.0};
    CToolData* tool = nullptr;
    int mode = 0;
    double tolerance = 0.0;

private:
    int m_type;
    int m_number;
};

class PlainOperation : public CMachiningData {
public:
    int GetKind() const override { return KIND_OPERATION; }
    int GenerateToolpath(CToolpathContext&) override
    {
        // Only counts; the test expects this to stay at 0.
        ++generated;
        return 1;
    }
    int generated = 0;
};

// A job with its set-up and drawing, filled through Add. The list owns the items, so the pointers
// in items and the references Add returns last only as long as the Job.
struct Job {
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    std::vector<CMachiningBase*> items;

    template <class T, class... A>
    T& Add(A... args)
    {
        auto item = std::make_unique<T>(args...);
        // Taken before the move, which leaves item empty; the object itself stays where it is on
        // the heap.
        T& ref = *item;
        list.InsertOperation(std::move(item), COperationList::APPEND);
        items.push_back(&ref);
        return ref;
    }
};

}  // namespace detail_SimulationToolMotionsTest

using namespace detail_SimulationToolMotionsTest;

TEST(SimulationToolMotions, SingleMotionsAreGeneratedFromThePositionTheItemBeforeLeft)
{
    Job job;
    auto* tool = new CToolData();
    tool->nTurretPosition = 1;
    job.list.AddTool(tool);
    auto& toolMotion = job.Add<RecordingMotion>(COperationList::MOTION_TOOL, 1);
    auto& feed = job.Add<RecordingMotion>(COperationList::MOTION_FEED);
    auto& op = job.Add<PlainOperation>();
    auto& rapid = job.Add<RecordingMotion>(COperationList::MOTION_RAPID);
    // Set by hand, as the walk does not generate the operation; the rapid motion has to start from
    // here, at x = 40.
    op.SetCurrentPosition({40.0, 50.0, 0.0});
    // The walk works with the geometry tolerance and has to put this value back.
    const double saved = GetTolerance();

    EXPECT_EQ(ValidateToolMotions(job.list, job.setUp, job.drawing, 0, 4), 1);
    EXPECT_EQ(GetTolerance(), saved);
    EXPECT_EQ(op.generated, 0) << "operations keep their toolpaths";
    // The first starts at the rear turret's tool change position.
    EXPECT_DOUBLE_EQ(toolMotion.start.x, job.setUp.m_dRearToolChangeZ);
    // The set-up's X is a diameter, so it is halved for y, while its Z becomes x.
    EXPECT_DOUBLE_EQ(toolMotion.start.y, job.setUp.m_dRearToolChangeX / 2.0);
    EXPECT_DOUBLE_EQ(feed.start.x, toolMotion.start.x + 1.0);
    EXPECT_DOUBLE_EQ(rapid.start.x, 40.0);
    EXPECT_EQ(feed.tool, tool);
    EXPECT_EQ(rapid.mode, 4);
    EXPECT_EQ(feed.tolerance, GetGeometryTolerance());

    // From an id on, and stopped by the progress dialog's Abort.
    EXPECT_EQ(ValidateToolMotions(job.list, job.setUp, job.drawing, rapid.GetId(), 6), 1);
    // Starting at the rapid motion's id leaves the feed at its first run and brings the rapid to
    // two.
    EXPECT_EQ(feed.generated, 1);
    EXPECT_EQ(rapid.generated, 2);
    ValidateAllToolMotions(job.list, job.setUp, job.drawing,
                           [](int validated, int) { return validated < 1; });
    // The callback allows count 0 and refuses count 1, so just the first motion runs again, from 1
    // to 2.
    EXPECT_EQ(toolMotion.generated, 2);
    EXPECT_EQ(feed.generated, 1);
}

// A validation whose caller names no progress shows the program's own: every
// validation (the regeneration after an edit, the NC generation, the
// simulation's entry) reports its count to it, and its Abort stops the walk.
TEST(SimulationToolMotions, AValidationWithoutProgressReportsToTheProgramsWindow)
{
    Job job;
    job.Add<RecordingMotion>(6, 1);
    RecordingMotion& second = job.Add<RecordingMotion>(14);
    RecordingMotion& third = job.Add<RecordingMotion>(14);
    std::vector<std::pair<int, int>> shown;
    int runs = 0;
    bool abortAtTwo = false;
    // The factory is asked once per validation and returns that run's callback. Both refer to this
    // test's local variables.
    SetDefaultToolMotionProgress([&]() -> ToolMotionProgress {
        ++runs;
        return [&](int validated, int total) {
            shown.emplace_back(validated, total);
            return !(abortAtTwo && validated == 2);
        };
    });
    ValidateAllToolMotions(job.list, job.setUp, job.drawing);
    EXPECT_EQ(runs, 1);
    // Three items give four reports: 0 before the first, then one after each.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(third.generated, 1);
    abortAtTwo = true;
    shown.clear();
    ValidateToolMotions(job.list, job.setUp, job.drawing, 0, 4);
    // Abort at count 2 comes after the second motion has been generated again and before the
    // third.
    EXPECT_EQ(second.generated, 2);
    EXPECT_EQ(third.generated, 1) << "the walk went on after Abort";
    // A progress of the caller's own comes first.
    int own = 0;
    // This callback always returns true, so the walk runs to the end with four reports, and the
    // factory is not asked: runs stays at 2.
    ValidateToolMotions(job.list, job.setUp, job.drawing, 0, 4, [&](int, int) { return ++own > 0; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(own, 4);
    // Without this, later validations would call into variables that no longer exist.
    SetDefaultToolMotionProgress({});
}
