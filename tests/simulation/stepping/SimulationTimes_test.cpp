/*
 * Checks the machining times of a single operation and of a whole job, in minutes. The job
 * computation walks the operation list, finds each operation's tool and charges tool changes and
 * spindle and coolant transitions to the machine, summing them in the MotionState handed in. A
 * feed motion with no tool to work with ends the computation with 0 and a message.
 */
#include "machining/framework/operations/SimulationTimes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationStepping.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_SimulationTimesTest {

class TimedOperation : public CMachiningData {
public:
    // The number ties the operation to its tool; in the job test below, 1 and 2 mean the tools in
    // the order they are added.
    explicit TimedOperation(int tool) { AssignToolNumber(tool); }
    int GetKind() const override { return KIND_OPERATION; }
};

// A feed motion for a list without tools. Clone returns null, so this double suits only code that
// does not copy items.
class FeedWithoutTool : public CMachiningBase {
public:
    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GenerateToolpath(CToolpathContext&) override { return 1; }
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetMotionType() const override { return 13; }
};

// Each miscellaneous function costs one minute; remembers which were asked.
class Machine : public CMachineTimeData {
public:
    mutable std::vector<int> asked;
    void GetMiscFunctionTime(int function, int, double& total) const override
    {
        asked.push_back(function);
        total += 1.0;
    }
};

}  // namespace detail_SimulationTimesTest

using namespace detail_SimulationTimesTest;

TEST(SimulationTimes, ADwellOfThirtySecondsIsHalfAMinuteOfFeedTime)
{
    TimedOperation op(1);
    op.AddDwell(30.0);
    Machine machine;
    MotionState state;
    rxyzcoord_record position{0.0, 0.0, 0.0};
    // The dwell is not part of the returned time. It is booked on the operation itself: 30 s / 60
    // = 0.5 minute of feed time, and none of non-cutting time.
    EXPECT_EQ(ComputeOperationMachiningTime(op, position, machine, state), 0.0);
    EXPECT_DOUBLE_EQ(op.GetFeedTime(), 0.5);
    EXPECT_DOUBLE_EQ(op.GetNonCuttingTime(), 0.0);
}

TEST(SimulationTimes, AFeedMotionWithoutAnyToolMakesTheTimeInvalid)
{
    // Has to exist before the computation runs, so that the message is recorded and can be read
    // back below.
    platform::ScopedRecordingMessages messages;
    COperationList list;
    list.InsertOperation(std::make_unique<FeedWithoutTool>(), COperationList::APPEND);
    Machine machine;
    MotionState state;
    rxyzcoord_record position{0.0, 0.0, 0.0};
    double distance = 0.0;
    // 0 marks the time as invalid; a computation that succeeds returns 1.
    EXPECT_EQ(ComputeJobMachiningTime(list, position, distance, machine, state), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, platform::LoadString(40760));
    EXPECT_EQ(platform::LoadString(40760), "No tool selected. Cannot Calculate machining time.");
}

TEST(SimulationTimes, AChangeOfSpindleDirectionCostsTheOnAndTheStopTime)
{
    COperationList list;
    auto* first = new CToolData();
    first->nSpindleDirection = 0;
    // Both tools keep the coolant off (3), so a second coolant call in the log would mean the
    // state was not carried over from the first operation.
    first->nCoolantType = 3;
    auto* second = new CToolData();
    second->nSpindleDirection = 1;
    second->nCoolantType = 3;
    list.AddTool(first);
    list.AddTool(second);
    list.InsertOperation(std::make_unique<TimedOperation>(1), COperationList::APPEND);
    list.InsertOperation(std::make_unique<TimedOperation>(2), COperationList::APPEND);
    Machine machine;
    // 6 s / 60 gives 0.1 minute for each of the two tool changes.
    machine.toolChangeTime = 6.0;  // seconds
    MotionState state;
    rxyzcoord_record position{0.0, 0.0, 0.0};
    double distance = 0.0;
    EXPECT_EQ(ComputeJobMachiningTime(list, position, distance, machine, state), 1);
    // Coolant off once, then spindle on CW; then spindle on CCW and stop.
    EXPECT_EQ(machine.asked, (std::vector<int>{stepping::kCoolantOff, stepping::kSpindleOnCw,
                                               stepping::kSpindleOnCcw, stepping::kSpindleStop}));
    // Four functions and two tool changes of 0.1 minute.
    EXPECT_NEAR(state.totalTime, 4.0 + 0.2, 1e-12);
}
