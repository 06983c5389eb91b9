/*
 * Times the sequence by putting its toolpath records through ComputeTime without any display and
 * sorting the results into feed and non-cutting sums. The job walk takes the items in order: an
 * operation goes to ComputeOperationMachiningTime, a single motion to AddMotionRecordTimes, and
 * the sums are stored in the item. Position and motion state pass by reference through all these
 * calls, so each record is timed with what the ones before it left there and the order of the walk
 * matters. Coolant and spindle transitions and the way back to the tool change position go to the
 * job's totals, not to an item.
 */
#include "machining/framework/operations/SimulationTimes.h"

#include <functional>
#include <utility>

#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/cl/CSubprogramToolpath.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/CSubProgramEntry.h"
#include "machining/framework/operations/SimulationEngine.h"
#include "machining/framework/operations/SimulationStepping.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_SimulationTimes {
// Deepest level that is still walked: the outer list is level 0 and calls are followed down to
// level 3. Both walks below rely on it to end subprograms that call each other in a circle.
constexpr int kMaxCallDepth = 3;
constexpr int kMiscFunctionMotion = 10;

// The state updates of the time walks show nothing and wait for nothing.
class SilentHost : public SimulationHost {
public:
    int GetStepMode() const override { return 3; }
    int SkipMotionWaits() const override { return 1; }
    bool IsStopRequested() const override { return false; }
    bool WaitForStep(const char*) override { return true; }
    int IsSolidMode() const override { return 0; }
    int GetLineDelay() const override { return 0; }
    int GetSolidDelay() const override { return 0; }
    void Pause(int) override {}
    void PauseAfterMotion() override {}
    void DrawingHandshake(const SimulatedMotion*, int) override {}
    void SolidSegment(const SimulatedMotion&) override {}
    void ShowMessage(int, long) override {}
    void SendInfo(const SimulationInfo&) override {}
    void SetToolColourIndex(int) override {}
    void ToolChanged(CToolData*, int) override {}
    void DrawToolAt(const rxyzcoord_record&) override {}
    void EraseToolAt(const rxyzcoord_record&) override {}
};

// The times of one item, kept as the operation's fields are.
struct ItemTimes {
    double feedLength = 0.0;
    double feedTime = 0.0;
    double nonCuttingTime = 0.0;
    double rapidLength = 0.0;
};

// Times one record and books the result by its type. ComputeTime runs before the type is looked
// at, so position and state pass through it even for the types whose time is then dropped.
void AddRecordTime(CCLRecord& record, rxyzcoord_record& position, const CMachineTimeData& machine,
                   MotionState& state, ItemTimes& times)
{
    double length = 0.0;
    const double time = record.ComputeTime(position, length, machine, state);
    switch (record.GetType()) {
    // Only the time is booked for these two; a length they report does not reach the job's
    // distance.
    case CL_MISC_FUNCTION:
    case CL_TABLE_ROTATION:
        times.nonCuttingTime += time;
        break;
    case CL_LINEAR:
    case CL_CIRCULAR:
    case CL_HELICAL:
    case CL_CYLINDRICAL:
    case CL_THREAD_MOTION:
        times.feedTime += time;
        times.feedLength += length;
        break;
    // The time joins the non-cutting time, but the length has its own sum, apart from the feed
    // length.
    case CL_RAPID:
        times.nonCuttingTime += time;
        times.rapidLength += length;
        break;
    case CL_DWELL:
        // The dwell's own time is already in minutes.
        times.feedTime += time;
        break;
    default:
        break;
    }
}

// Walks an operation's secondary list and the subprogram toolpaths called from it. It holds
// references only, so the operation, machine, state and engine must outlive it.
class OperationTimeWalk {
public:
    OperationTimeWalk(CMachiningData& operation, const CMachineTimeData& machine,
                      MotionState& state, SimulationEngine& engine)
        : m_operation(operation), m_machine(machine), m_state(state), m_engine(engine)
    {
    }

    // The nested calls share position and times, so a called list goes on from where the call
    // stands and adds to the same sums.
    void Walk(CCLRecordList& list, rxyzcoord_record& position, ItemTimes& times, int depth)
    {
        for (const auto& record : list) {
            const int type = record->GetType();
            if (type == CL_SUBPROGRAM_TOOLPATH_CALL || type == CL_SUBPROGRAM_CALL) {
                const int id =
                    type == CL_SUBPROGRAM_CALL
                        ? static_cast<const CSubProgCall&>(*record).GetSubprogramId()
                        : static_cast<const CCLSubprogramToolpathCall&>(*record).GetNumber();
                // A number that is not found is passed over. The address test stops a list that
                // calls itself directly; a circle through a second list ends at the depth limit:
                // from depth 0 the calls enter depths 1, 2 and 3, and a call met at 3 is skipped.
                CSubprogramToolpath* called = m_operation.FindSubprogramToolpath(id);
                if (called != nullptr && depth < kMaxCallDepth && &called->GetList() != &list)
                    Walk(called->GetList(), position, times, depth + 1);
                continue;
            }
            // The state is updated first because AddRecordTime hands it to ComputeTime; in the
            // other order a record would be timed under the state of the one before it.
            m_engine.UpdateStateFromRecord(&m_operation, *record, m_state, false);
            AddRecordTime(*record, position, m_machine, m_state, times);
        }
    }

private:
    CMachiningData& m_operation;
    const CMachineTimeData& m_machine;
    MotionState& m_state;
    SimulationEngine& m_engine;
};

// The coolant and spindle arguments are the caller's running states, updated here so that the next
// tool's transition starts from what this one left. The times go straight to the total and do not
// show in an item's non-cutting time.
void AddTransitions(const CToolData& tool, int& coolant, int& spindle, const CMachineTimeData& machine,
                    MotionState& state)
{
    stepping::AddCoolantTransition(coolant, tool.nCoolantType, tool.bStopCoolant,
                                   state.miscLookupMode, machine, state.totalTime);
    stepping::AddSpindleTransition(spindle, tool.nSpindleDirection, tool.bStopSpindle,
                                   state.miscLookupMode, machine, state.totalTime);
}

// The records of a single motion with their times; a subprogram call walks
// the motions of its subprogram as often as it is repeated, from where the
// call stands.
void AddMotionRecordTimes(const COperationList& list, CCLRecordList& records, SimulationEngine& engine,
                          rxyzcoord_record& position, const CMachineTimeData& machine, MotionState& state,
                          ItemTimes& times, int depth)
{
    for (const auto& record : records) {
        if (record->GetType() == CL_SUBPROGRAM_CALL) {
            const auto& call = static_cast<const CSubProgCall&>(*record);
            const CSubProgramEntry* subprogram = list.FindSubProgram(call.GetSubprogramId());
            // A subprogram that calls itself, directly or not, ends at this depth.
            if (subprogram == nullptr || depth >= kMaxCallDepth)
                continue;
            const std::vector<CMachiningBase*> items = subprogram->GetSimulationItems();
            // Repeats multiply through the levels: a call repeated 2 times whose subprogram holds
            // a call repeated 3 times walks the inner motions 6 times. The position is not set
            // back between repeats, and a count of 0 or less walks nothing.
            for (int repeat = 0; repeat < call.GetRepeatCount(); ++repeat)
                for (CMachiningBase* called : items)
                    AddMotionRecordTimes(list, called->GetMainList(), engine, position, machine, state, times,
                                         depth + 1);
            continue;
        }
        // A single motion belongs to no operation, hence the null.
        engine.UpdateStateFromRecord(nullptr, *record, state, false);
        AddRecordTime(*record, position, machine, state, times);
    }
}

// The way of a tool back to its tool change position.
void AddToolChangeMotions(const CToolData& tool, rxyzcoord_record& position, double& distance,
                          const CMachineTimeData& machine, MotionState& state)
{
    // The records exist for this call only and no item keeps their times, so they must be added to
    // the total and the distance here.
    CCLRecordList records;
    AppendToolChangeRecords(tool.GetToolChangeMotions(), records);
    for (const auto& record : records) {
        double length = 0.0;
        state.totalTime += record->ComputeTime(position, length, machine, state);
        distance += length;
    }
}
// The sums of the items an entry of the sequence made for a walk.
struct RunTimes {
    // Stays false while no item other than the entry itself was timed. StoreIn is then skipped, as
    // its zero sums would overwrite the times the entry has just been given.
    bool made = false;
    ItemTimes times;
    double toolChangeTime = 0.0;
    void Add(const CMachiningBase& item)
    {
        made = true;
        times.feedLength += item.GetFeedLength();
        times.feedTime += item.GetFeedTime();
        times.nonCuttingTime += item.GetNonCuttingTime();
        times.rapidLength += item.GetRapidLength();
        toolChangeTime += item.GetToolChangeTime();
    }
    void StoreIn(CMachiningBase& entry) const
    {
        entry.SetFeedLength(times.feedLength);
        entry.SetFeedTime(times.feedTime);
        entry.SetNonCuttingTime(times.nonCuttingTime);
        entry.SetRapidLength(times.rapidLength);
        entry.SetToolChangeTime(toolChangeTime);
    }
};

// Lets a lambda serve as the visitor that VisitItems takes; the lambda's result becomes the
// visit's own.
class ItemWalk : public CMachiningItemVisitor {
public:
    explicit ItemWalk(std::function<bool(CMachiningBase&)> take) : m_take(std::move(take)) {}
    bool Visit(CMachiningBase& item) override { return m_take(item); }

private:
    std::function<bool(CMachiningBase&)> m_take;
};

}  // namespace detail_SimulationTimes

// Walks the main list once; a secondary toolpath call stands for the whole secondary list at that
// point. The results are in the operation's fields, where the job walk reads them back.
double ComputeOperationMachiningTime(CMachiningData& operation, rxyzcoord_record& position,
                                     const CMachineTimeData& machine, MotionState& state)
{
    using namespace detail_SimulationTimes;
    state.spindleMode = operation.m_nConstantSurfaceSpeed;
    COperationList none;
    SilentHost host;
    SimulationEngine engine(none, nullptr, &machine, host);
    engine.BeginOperation(operation, state);
    OperationTimeWalk walk(operation, machine, state, engine);
    ItemTimes times;
    for (const auto& record : operation.GetMainList()) {
        const int type = record->GetType();
        // Skipped before the engine sees them, so they neither change the state nor add time.
        if (type == CL_LOCAL_COORDINATES)
            continue;
        engine.UpdateStateFromRecord(&operation, *record, state, false);
        if (type == CL_SECONDARY_TOOLPATH_CALL)
            walk.Walk(operation.GetSecondaryList(), position, times, 0);
        else
            AddRecordTime(*record, position, machine, state, times);
    }
    // The sums replace the old values, so timing an operation again does not add to the first
    // result. The tool change time is left alone because the job walk sets it before this call and
    // reads it after.
    operation.SetFeedLength(times.feedLength);
    operation.SetFeedTime(times.feedTime);
    operation.SetNonCuttingTime(times.nonCuttingTime);
    operation.SetRapidLength(times.rapidLength);
    return 0.0;
}

int ComputeJobMachiningTime(COperationList& list, rxyzcoord_record& position, double& distance,
                            const CMachineTimeData& machine, MotionState& state)
{
    // The empty function makes the walk end at a motion without a tool instead of handing on the
    // rest.
    return ComputeJobMachiningTime(list, position, distance, machine, state, {});
}

int ComputeJobMachiningTime(COperationList& list, rxyzcoord_record& position, double& distance,
                            const CMachineTimeData& machine, MotionState& state,
                            const std::function<void(CMachiningBase&)>& each)
{
    using namespace detail_SimulationTimes;
    int coolant = 0;
    int spindle = 2;
    // The last tool met and its number, against which a change is recognised. The flag below stays
    // true until an operation with a tool comes; motions ahead of it do not enter the tool change
    // branches.
    const CToolData* previousTool = nullptr;
    int previousNumber = 0;
    bool first = true;
    bool toolMissing = false;
    SilentHost host;
    SimulationEngine engine(list, nullptr, &machine, host);
    CMachiningBase* entry = nullptr;
    RunTimes run;
    // Times one item in a fixed order: tool check, tool change and transitions, the item's own
    // records, then the callback. False means that the walk is to end. The captures are
    // references, so tool, coolant and spindle carry over from item to item.
    const auto timeItem = [&](CMachiningBase& item) {
        // After a motion without a tool nothing more is timed; the rest is
        // still handed on, as it stands in the sequence.
        if (toolMissing) {
            // Needs no test for an empty callback, whose call would throw: in that case the false
            // returned below is what ends the walk.
            each(item);
            return true;
        }
        const bool isOperation = COperationList::IsOperation(item);
        const CToolData* tool = list.GetToolOfOperation(item.GetId(), &item);
        const int type = item.GetMotionType();
        // An operation without a tool is not stopped by this test; it is timed without a tool
        // change.
        if (!isOperation && tool == nullptr &&
            (type == 2 || type == 13 || type == 14 || type == 15)) {
            platform::ShowMessageId(40760, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            toolMissing = true;
            if (!each)
                return false;
            each(item);
            return true;
        }
        if (!isOperation && type == COperationList::MOTION_TOOL && tool != nullptr &&
            state.miscLookupMode == 2)
            AddTransitions(*tool, coolant, spindle, machine, state);
        // Without a tool the number repeats the previous one, so the item cannot pass for a tool
        // change.
        const int number = tool != nullptr ? tool->nToolNumber : previousNumber;
        if (first && isOperation && tool != nullptr) {
            // Seconds become minutes: a toolChangeTime of 6 gives 0.1. The total takes it up
            // further down, together with the operation's feed and non-cutting times.
            item.SetToolChangeTime(machine.toolChangeTime / 60.0);
            AddTransitions(*tool, coolant, spindle, machine, state);
            first = false;
        } else if (!first && number != previousNumber && tool != nullptr) {
            item.SetToolChangeTime(machine.toolChangeTime / 60.0);
            // The old tool's way back has to be added before previousTool is replaced below and
            // before the item's own records, which start from the position it leaves.
            if (previousTool != nullptr)
                AddToolChangeMotions(*previousTool, position, distance, machine, state);
            AddTransitions(*tool, coolant, spindle, machine, state);
        }
        if (tool != nullptr) {
            previousTool = tool;
            previousNumber = number;
        }
        if (isOperation) {
            if (auto* operation = dynamic_cast<CMachiningData*>(&item)) {
                ComputeOperationMachiningTime(*operation, position, machine, state);
                state.totalTime += operation->GetFeedTime() + operation->GetNonCuttingTime() +
                                   operation->GetToolChangeTime();
                distance += operation->GetFeedLength() + operation->GetRapidLength();
            }
        } else {
            // A single motion: its records carry its time.
            state.miscLookupMode = 3;
            if (type == COperationList::MOTION_TOOL) {
                item.SetToolChangeTime(machine.toolChangeTime / 60.0);
                // An operation's change time reaches the total through GetToolChangeTime; for a
                // tool motion it must be added here, as the sum at the end of this branch takes
                // only feed and non-cutting time.
                state.totalTime += machine.toolChangeTime / 60.0;
            }
            ItemTimes times;
            AddMotionRecordTimes(list, item.GetMainList(), engine, position, machine, state, times, 0);
            // The time study reads each motion's times from the item, as it
            // reads an operation's; a miscellaneous function's own time it
            // takes from the machine, so the item keeps none.
            item.SetFeedLength(times.feedLength);
            item.SetFeedTime(times.feedTime);
            item.SetNonCuttingTime(type == kMiscFunctionMotion ? 0.0 : times.nonCuttingTime);
            item.SetRapidLength(times.rapidLength);
            // Takes the local sums and not the item's fields, so the time of a miscellaneous
            // function still reaches the total although its item shows 0.
            state.totalTime += times.feedTime + times.nonCuttingTime;
            distance += times.feedLength + times.rapidLength;
        }
        if (each)
            each(item);
        return true;
    };
    // An entry that keeps a run of motions in the record file makes them
    // for the walk: each is timed, and handed on, while it exists. The run
    // keeps their sums, as an operation keeps its records': the simulation
    // counts them once it has stepped the run.
    ItemWalk walk([&](CMachiningBase& item) {
        const bool goOn = timeItem(item);
        // When the item is the entry itself, its times are already in place; only other items are
        // summed.
        if (&item != entry)
            run.Add(item);
        return goOn;
    });
    for (const auto& held : list.GetSequence()) {
        entry = held.get();
        // Without this reset the sums of one run would flow into the next entry.
        run = RunTimes();
        const bool goOn = entry->VisitItems(walk);
        // Comes before the test that ends the loop, so a run that is cut short still keeps the
        // sums of the items it made.
        if (run.made)
            run.StoreIn(*entry);
        if (!goOn)
            break;
    }
    if (toolMissing)
        return 0;
    // No later tool change brings the last tool back, so its way is added here. After a missing
    // tool it is left out.
    if (previousTool != nullptr)
        AddToolChangeMotions(*previousTool, position, distance, machine, state);
    return 1;
}
