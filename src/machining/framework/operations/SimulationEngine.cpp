/*
 * Plays a job's operations motion by motion on a host that draws, reports values and waits for the
 * user. Walk goes through the sequence and hands each item to StepItem, which changes the tool,
 * then simulates an operation's toolpath or a single motion's records. UpdateStateFromRecord
 * brings feeds, speeds and offsets up to date, and StepRecord moves the position and draws. The
 * position and the MotionState are the caller's and run on from item to item, while tool, turret,
 * colour and motion index are kept in the engine. Stopping is cooperative: the loops ask the host
 * after each step.
 */
#include "machining/framework/operations/SimulationEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLCompensatedCircular.h"
#include "machining/framework/cl/CCLCompensatedLinear.h"
#include "machining/framework/cl/CCLCompensatedRapid.h"
#include "machining/framework/cl/CCLDwell.h"
#include "machining/framework/cl/CCLFeedMode.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLHelical.h"
#include "machining/framework/cl/CCLMachiningLocation.h"
#include "machining/framework/cl/CCLMachiningPlane.h"
#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLMotionHelpers.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/cl/CCLTableRotation.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CCLWorkCoordinates.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/cl/CCLToolChangeMotion.h"
#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/CSubProgramEntry.h"
#include "machining/framework/operations/CThreadFormSource.h"
#include "machining/framework/operations/SimulationStepping.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_SimulationEngine {
constexpr int kSecondsLabel = 25522;
constexpr int kMaxSubprogramDepth = 16;

// The motion types that StepItem passes over in an NC program when they have no tool: such an item
// is neither drawn nor timed, and the walk goes on behind it.
bool IsSingleMotionWithoutToolAllowed(const CMachiningBase& item)
{
    const int type = item.GetMotionType();
    return type == 2 || type == 13 || type == 14 || type == 15;
}
}  // namespace detail_SimulationEngine

SimulationEngine::SimulationEngine(COperationList& list, const CWorkSetUp* setUp,
                                   const CMachineTimeData* machine, SimulationHost& host)
    : m_list(list), m_setUp(setUp), m_machine(machine), m_host(host)
{
    // From here on m_machine is never null, so the rapid rates and the spindle text can be read
    // from it without a test. The engine owns only this stand-by object, not a machine handed in.
    if (m_machine == nullptr) {
        m_noMachine = std::make_unique<CMachineTimeData>();
        m_machine = m_noMachine.get();
    }
}

SimulationEngine::~SimulationEngine() = default;

void SimulationEngine::Send(int code, const std::string& text, const rxyzcoord_record& point,
                            double value1, double value2, int number)
{
    SimulationInfo info;
    info.code = code;
    info.text = text;
    info.point = point;
    info.value1 = value1;
    info.value2 = value2;
    info.number = number;
    m_host.SendInfo(info);
}

bool SimulationEngine::IsStopRequested() const { return m_host.IsStopRequested(); }

void SimulationEngine::HighlightNCLine(int line) { m_host.HighlightNCLine(line); }

void SimulationEngine::ShowLocalOffset(const CCLRecord&, MotionState& state)
{
    Send(SIM_INFO_LOCAL_OFFSET, std::string(), state.localOffset);
}

rxyzcoord_record SimulationEngine::ToolChangePosition(int turret, double z) const
{
    // The set-up's Z becomes the x of the point and half its X, a diameter, becomes the y: a
    // stored X of 200 gives y = 100. Turret 1 takes the rear position, any other number the front
    // one, and z goes through unchanged.
    if (m_setUp == nullptr)
        return {0.0, 0.0, z};
    if (turret == 1)
        return {m_setUp->m_dRearToolChangeZ, m_setUp->m_dRearToolChangeX / 2.0, z};
    return {m_setUp->m_dFrontToolChangeZ, m_setUp->m_dFrontToolChangeX / 2.0, z};
}

// The teeth of the operation's thread form, or an empty list when the operation is no thread form
// source or has no form to give. The result depends on m_tool, so the operation's tool must be the
// current one when this is called.
std::vector<stepping::Segment> SimulationEngine::ThreadFormOf(const CMachiningData& operation) const
{
    const auto* source = dynamic_cast<const CThreadFormSource*>(&operation);
    ThreadFormValues values;
    if (source == nullptr || !source->GetThreadForm(values))
        return {};
    constexpr int kInternalThreadingTool = 27;
    // The internal threading tool turns the teeth to the other side of the thread line: a depth of
    // 1.2 becomes -1.2.
    if (m_tool != nullptr && m_tool->GetToolClass() == kInternalThreadingTool)
        values.depth = -values.depth;
    return stepping::ThreadFormTeeth(values.start, values.end, values.pitch, values.depth);
}

void SimulationEngine::DrawThreadForm(CMachiningData& operation)
{
    // Called around every thread motion: the form is shown once.
    if (m_threadFormShown == &operation)
        return;
    const std::vector<stepping::Segment> teeth = ThreadFormOf(operation);
    if (teeth.empty())
        return;
    // Remembered only once there are teeth to show, so an operation that had none is asked again
    // at its next thread motion. StepItem also reads this to decide whether the form is to be
    // filled.
    m_threadFormShown = &operation;
    m_host.ShowThreadForm(teeth);
}

// ---- the walk over the job ------------------------------------------------------------

int SimulationEngine::SimulateOperations(rxyzcoord_record& position, MotionState& state)
{
    return Walk(position, state, false);
}

int SimulationEngine::SimulateLeadingInactive(rxyzcoord_record& position, MotionState& state)
{
    // This walk ends in front of the first active entry and makes no closing tool change, so
    // position and state are left as the last inactive item left them.
    return Walk(position, state, true);
}

// What one walk has to remember between items. It is made anew in Walk and shared by the visits of
// that walk, so nothing of it reaches the next one.
struct SimulationEngine::WalkState {
    bool leading = false;
    int previousToolNumber = 0;
    // An item with a tool has been stepped: the colour moves on only at a
    // change from one tool to another, so the first tool takes the colour
    // of the settings even after an NC program's blocks without a tool.
    bool toolSeen = false;
    // Cleared by the opening tool change. Still true at the end, it tells Walk that no item was
    // stepped and that there is no tool to take back.
    bool first = true;
    // An inactive item was passed over; the next item that is stepped tells the host its id and
    // draws the tool again.
    bool skipped = false;
    // The entry of the sequence being walked, and whether items that it
    // made (a run of motions kept in the record file) were stepped.
    const CMachiningBase* entry = nullptr;
    bool madeItemsStepped = false;
};

namespace detail_SimulationEngine {
// Lets Walk hand its lambda to VisitItems. One entry may present several items, and the bool of
// StepItem goes back through Visit, false meaning that the walk is to end.
class ItemStep : public CMachiningItemVisitor {
public:
    explicit ItemStep(std::function<bool(CMachiningBase&)> step) : m_step(std::move(step)) {}
    bool Visit(CMachiningBase& item) override { return m_step(item); }

private:
    std::function<bool(CMachiningBase&)> m_step;
};
}  // namespace detail_SimulationEngine

int SimulationEngine::Walk(rxyzcoord_record& position, MotionState& state, bool leading)
{
    // The toolpaths and records are stepped with the state but without an engine argument, so the
    // state has to carry the engine before the first item is visited.
    state.simulation = this;
    Send(SIM_INFO_RESET);
    const COperationSequence& sequence = m_list.GetSequence();
    const int count = static_cast<int>(sequence.size());
    m_host.SetProgress(0, count);
    WalkState walk;
    walk.leading = leading;
    detail_SimulationEngine::ItemStep step(
        [&](CMachiningBase& item) { return StepItem(item, position, state, walk); });
    for (int i = 0; i < count; ++i) {
        // The entry count drives the progress display, not the number of items: an entry that
        // makes ten items still moves it by one.
        CMachiningBase& entry = *sequence[static_cast<std::size_t>(i)];
        // The items before the first active one, as if they were active.
        if (leading && entry.IsActive() != 0)
            break;
        m_host.SetProgress(i + 1, count);
        walk.entry = &entry;
        walk.madeItemsStepped = false;
        // False comes from a stop or a refused wait. It leaves the loop before the entry's stored
        // time is added, but the progress is still reset below.
        if (!entry.VisitItems(step))
            break;
        // The items a run makes for the walk carry no times; the run holds
        // their sums (none before a time study).
        if (walk.madeItemsStepped && StoredTime(entry) != 0.0)
            AddStoredTime(entry);
    }
    // Takes the last tool to its tool change position. A stopped walk leaves the tool where it
    // stands, and SimulateToolChange itself does nothing here in an NC program.
    if (!m_host.IsStopRequested() && !walk.first && !leading)
        SimulateToolChange(position, 0, walk.previousToolNumber, state);
    m_host.SetProgress(0, 0);
    return 1;
}

// Steps one item and returns false when the walk must end; an item passed over returns true. The
// order matters: tool and turret are settled first, then the tool change is played, then the item
// itself, and its time is added last.
bool SimulationEngine::StepItem(CMachiningBase& item, rxyzcoord_record& position, MotionState& state,
                                WalkState& walk)
{
    using namespace detail_SimulationEngine;
    const bool isOperation = COperationList::IsOperation(item);
    CToolData* tool = m_list.GetToolOfOperation(item.GetId(), &item);
    if (tool == nullptr && !isOperation && m_ncProgramMode != 0 && IsSingleMotionWithoutToolAllowed(item))
        return true;
    // An item without a tool keeps the number of the last stepped one and so causes no tool
    // change.
    int toolNumber = walk.previousToolNumber;
    if (tool != nullptr) {
        toolNumber = tool->nToolNumber;
        m_turret = tool->nTurretPosition;
        m_tool = tool;
    }
    // Returning here leaves previousToolNumber alone, so tool changes are judged between stepped
    // items only: active T1, inactive T2, active T1 plays none.
    if (item.IsActive() == 0 && !walk.leading) {
        walk.skipped = true;
        return true;
    }
    if (walk.skipped) {
        m_host.SetCurrentOperation(item.GetId());
        m_host.DrawToolAt(position);
        walk.skipped = false;
    }
    Send(SIM_INFO_TOOL_ID, m_tool != nullptr ? m_tool->strToolId : std::string());
    // The page's "Tool number": the number the job's tool list gives the
    // tool (the tool change records of hole operations carry 0), or the T
    // number the NC program calls it by. Its size is the current tool's,
    // also for a motion of no tool of its own.
    if (m_tool != nullptr) {
        const int shown = m_tool->nProgramToolNumber != 0 ? m_tool->nProgramToolNumber : m_tool->nToolNumber;
        Send(SIM_INFO_NC_TOOL, std::to_string(shown));
        int cutterKind = 0;
        const double cutterSize = m_tool->GetCutterSize(&cutterKind);
        Send(SIM_INFO_CUTTER_SIZE, std::string(), {0.0, 0.0, 0.0}, cutterSize, 0.0, cutterKind);
    }

    bool toolChanged = false;
    if (walk.first) {
        // The opening call only places the tool at its start and returns before a previous tool is
        // looked up, so the 0 is never used as a number.
        SimulateToolChange(position, 1, 0, state);
        walk.first = false;
        toolChanged = true;
    } else if (toolNumber != walk.previousToolNumber) {
        if (m_host.GetStepMode() == 1 && !m_host.WaitForStep("Next tool"))
            return false;
        // The old tool leaves with its own colour and with the offsets still in force. Colour and
        // offsets are therefore changed only after this call; moving them up would draw its way
        // out with the next tool's values.
        SimulateToolChange(position, 0, walk.previousToolNumber, state, true);
        m_host.EraseToolAt(position);
        if (walk.toolSeen)
            m_colourIndex = stepping::NextColourIndex(m_colourIndex);
        state.workOffset = {0.0, 0.0, 0.0};
        state.localOffset = {0.0, 0.0, 0.0};
        toolChanged = true;
    }
    // The stop may have come during the tool change, in which case the item must not begin.
    if (m_host.IsStopRequested())
        return false;
    walk.previousToolNumber = toolNumber;
    walk.toolSeen = walk.toolSeen || tool != nullptr;
    m_host.SetToolColourIndex(m_colourIndex);
    Send(SIM_INFO_POSITION, std::string(), position);
    if (toolChanged && m_tool != nullptr)
        m_host.ToolChanged(m_tool, m_colourIndex);

    if (isOperation) {
        // Set for the length of the toolpath only: UpdateState reads it to give records the
        // operation's speeds, and it must be null again before a single motion follows.
        m_operation = dynamic_cast<CMachiningData*>(&item);
        if (m_operation != nullptr)
            BeginOperation(*m_operation, state);
        // Makes MotionWaits stop after the motions of the toolpath in step mode 4; a single motion
        // waits once for its whole block instead.
        m_insideOperation = true;
        item.SimulateToolpath(nullptr, 0, position, 1, &state);
        m_insideOperation = false;
        m_operation = nullptr;
        const auto* data = dynamic_cast<const CMachiningData*>(&item);
        // The form is filled after the toolpath, in solid mode only, and only if DrawThreadForm
        // showed it for this very operation. The teeth are worked out again, since only the
        // operation was remembered.
        if (data != nullptr && m_threadFormShown == data && m_host.IsSolidMode() != 0)
            m_host.FillThreadForm(ThreadFormOf(*data));
    } else {
        SimulateSingleMotion(item, position, state);
    }
    if (m_host.IsStopRequested())
        return false;

    // A stop above returns before this line, so an item broken off adds no time.
    AddStoredTime(item);
    if (&item != walk.entry)
        walk.madeItemsStepped = true;
    // Step mode 2 waits behind each item, and a refused wait ends the walk.
    return !(m_host.GetStepMode() == 2 && !m_host.WaitForStep("Next operation"));
}

double SimulationEngine::StoredTime(const CMachiningBase& item)
{
    return item.GetFeedTime() + item.GetNonCuttingTime() + item.GetToolChangeTime();
}

void SimulationEngine::AddStoredTime(const CMachiningBase& item)
{
    // The total runs on from item to item and Walk does not clear it, so a second walk on the same
    // engine adds to the first one's sum.
    m_totalTime += StoredTime(item);
    Send(SIM_INFO_TIME, std::string(), {0.0, 0.0, 0.0}, m_totalTime);
    Send(SIM_INFO_SECOND_TIME, std::string(), {0.0, 0.0, 0.0}, m_totalTime);
}

void SimulationEngine::SimulateSingleMotion(CMachiningBase& item, rxyzcoord_record& position,
                                            MotionState& state)
{
    // A single motion's records are its NC block: the state follows them and
    // step mode 4 stops after the block's last record.
    // The operator follows the program's text: the block is marked before
    // its motion is drawn, so a step that stops inside it shows its line.
    if (item.GetNCBlockNumber() >= 1)
        HighlightNCLine(item.GetNCBlockNumber() - 1);
    for (const auto& record : item.GetMainList()) {
        // Set again for each record, because UpdateStateFromRecord clears it for a plane, a table
        // rotation or a machining location. Such a record changes the state and is not stepped,
        // and without this line the ones after it would be lost too.
        state.drawFlag = 1;
        // The null operation lets the record's own spindle values stand and makes a spindle record
        // set the state's spindle mode.
        UpdateStateFromRecord(nullptr, *record, state, true);
        if (state.drawFlag != 0)
            record->SimulateStep(nullptr, 0, position, 1, state);
        if (m_host.IsStopRequested())
            return;
    }
    if (item.GetMotionType() == COperationList::MOTION_TOOL)
        Send(SIM_INFO_TOOL_NUMBER, std::string(), {0.0, 0.0, 0.0}, 0.0, 0.0, item.GetItemNumber());
    // The answer is not needed here: StepItem asks the host for a stop as soon as this returns.
    if (m_host.GetStepMode() == 4)
        m_host.WaitForStep("Next block");
}

// Plays the way between two tools. With first set, it only puts the position at the start;
// otherwise it steps the previous tool's motions to its tool change and moves over to the current
// turret. nextToolFollows is false for the close of the walk, where a tool without motions of its
// own stays where it is.
void SimulationEngine::SimulateToolChange(rxyzcoord_record& position, int first,
                                          int previousToolNumber, MotionState& state,
                                          bool nextToolFollows)
{
    if (m_ncProgramMode != 0 && first == 0)
        return;
    m_host.DrawToolAt(position);
    if (first != 0) {
        // An NC program starts where its reader started it: the tool change
        // position of the set-up's default turret, whatever turret its
        // first tool sits on.
        const int turret = m_ncProgramMode != 0 && m_setUp != nullptr ? m_setUp->m_nDefaultTurret : m_turret;
        position = ToolChangePosition(turret, position.z);
        m_host.DrawToolAt(position);
        return;
    }
    // When the list has no tool of this number nothing moves, but the position is still sent and
    // the wait below still applies.
    if (CToolData* previous = m_list.FindTool(previousToolNumber)) {
        CCLRecordList records;
        AppendToolChangeRecords(previous->GetToolChangeMotions(), records);
        // A tool without a way of its own to its tool change (a hole
        // tool's) goes there at a rapid before the next tool, as the NC
        // program takes it: the next tool comes from there, not straight
        // from the last hole through the part.
        if (records.GetCount() == 0 && nextToolFollows) {
            auto change = std::make_unique<CCLToolChangeMotion>();
            // The previous tool's turret is used, not m_turret, which StepItem has already set to
            // the next tool's.
            change->SetEndPoint(ToolChangePosition(previous->nTurretPosition, position.z), CL_ABSOLUTE);
            records.Append(std::move(change));
        }
        for (const auto& record : records) {
            record->SimulateStep(nullptr, 0, position, 1, state);
            if (m_host.IsStopRequested())
                return;
        }
        // The next tool sits on the other turret: the position jumps to that turret's tool change
        // point without a motion, so the tool is erased at the old place and drawn at the new one.
        if (m_turret != previous->nTurretPosition) {
            m_host.EraseToolAt(position);
            position = ToolChangePosition(m_turret, position.z);
            m_host.DrawToolAt(position);
        }
    }
    Send(SIM_INFO_POSITION, std::string(), position);
    if (m_host.GetStepMode() == 0 && m_host.SkipMotionWaits() == 0)
        m_host.WaitForStep("Next motion");
}

// ---- the state update ------------------------------------------------------------------

void SimulationEngine::UpdateState(const CCLRecord& record, MotionState& state)
{
    UpdateStateFromRecord(m_operation, record, state, true);
}

void SimulationEngine::BeginOperation(const CMachiningData& operation, MotionState& state)
{
    // The program writes the operation's feed and speed with its first
    // motion: what comes before its first tool change record runs at them,
    // not at the feed and speed the operation before it left.
    m_passSpeed.emplace(operation);
    // Tells operationSpindle that the tracker already belongs to this operation. Emplacing it
    // afresh also makes an operation that is simulated again start from its first speed.
    m_passSpeedOf = &operation;
    if (operation.GetCurrentFeed() > 0.0)
        state.feedRate = operation.GetCurrentFeed();
    // SpindleText answers with the word CSS or with a speed written as text, which atof reads back
    // as a number; the comparison with CSS must therefore come first.
    const std::string text = stepping::SpindleText(operation.m_nConstantSurfaceSpeed, m_passSpeed->Current(),
                                                   m_passSpeed->Current(), 0, *m_machine);
    state.spindleSpeed = text == "CSS" ? operation.m_dSurfaceSpeed : std::atof(text.c_str());
    m_nConstantCuttingSpeed = text == "CSS" ? 1 : 0;
}

// Carries one record's values into the state. With display false the state follows silently and
// nothing is sent to the host. The operation may be null, and then the record's own spindle values
// are kept.
void SimulationEngine::UpdateStateFromRecord(const CMachiningData* operation,
                                             const CCLRecord& record, MotionState& state,
                                             bool display)
{
    const auto sendFeed = [&](int mode) {
        if (display)
            Send(SIM_INFO_FEED, std::string(), {0.0, 0.0, 0.0}, state.feedRate, 0.0, mode);
    };
    const auto sendSpindle = [&] {
        if (display)
            SendSpindle(state);
    };
    // The spindle value of the operation: the speed of the pass a tool
    // change record begins (passKind; -1 for no tool change), as the NC
    // program writes it.
    const auto operationSpindle = [&](int passKind) {
        if (operation == nullptr)
            return;
        // The tracker counts the tool changes of one operation, so it may be rebuilt only when the
        // operation changes. Rebuilding it for each record would start again at the first speed
        // each time.
        if (m_passSpeedOf != operation) {
            m_passSpeed.emplace(*operation);
            m_passSpeedOf = operation;
        }
        // AtToolChange moves the tracker on to the next pass while Current only reads it, so a
        // spindle record with -1 leaves the sequence of passes alone.
        const double speed = passKind == -1 ? m_passSpeed->Current() : m_passSpeed->AtToolChange(passKind);
        const std::string text =
            stepping::SpindleText(operation->m_nConstantSurfaceSpeed, speed, speed, 0, *m_machine);
        state.spindleSpeed = text == "CSS" ? operation->m_dSurfaceSpeed : std::atof(text.c_str());
        m_nConstantCuttingSpeed = text == "CSS" ? 1 : 0;
    };
    switch (record.GetType()) {
    case CL_SPINDLE_SPEED: {
        const auto& r = static_cast<const CCLSpindleSpeed&>(record);
        state.spindleSpeed = r.GetSpeed();
        state.surfaceSpeed = r.GetSurfaceSpeed();
        m_nConstantCuttingSpeed = r.GetConstantSurfaceSpeed() == 1 ? 1 : 0;
        // A spindle speed motion switches the constant surface speed of the
        // motions after it; an operation's own records run under its flag.
        if (operation == nullptr)
            state.spindleMode = m_nConstantCuttingSpeed;
        // Comes after the record's values on purpose: inside an operation it replaces the speed
        // and the constant surface speed flag just taken from the record, and outside one it does
        // nothing.
        operationSpindle(-1);
        sendSpindle();
        sendFeed(state.feedMode);
        break;
    }
    case CL_FEED_RATE: {
        // A feed motion without a feed of its own says so with the
        // undefined value: the feed in force goes on.
        const double feed = static_cast<const CCLFeedRate&>(record).GetFeed();
        if (feed != kUndefinedCoordinate)
            state.feedRate = feed;
        sendFeed(state.feedMode);
        break;
    }
    case CL_FEED_MODE:
        // Only stored here; the host learns of the mode with the next feed that is sent.
        state.feedMode = static_cast<const CCLFeedMode&>(record).GetFeedMode();
        break;
    case CL_MACHINING_PLANE:
        state.plane = static_cast<const CCLMachiningPlane&>(record).GetPlane();
        state.drawFlag = 0;
        break;
    case CL_MISC_FUNCTION: {
        const int function = static_cast<const CCLMiscFunction&>(record).GetFunction();
        // Functions 4 to 6 reach the host as coolant numbers 0 to 2, so function 5 is sent as 1.
        // Other functions change nothing here.
        if (display && function >= 4 && function <= 6)
            Send(SIM_INFO_COOLANT, std::string(), {0.0, 0.0, 0.0}, 0.0, 0.0, function - 4);
        break;
    }
    case CL_LINEAR:
    case CL_CIRCULAR:
    case CL_HELICAL:
    case CL_CYLINDRICAL:
        // Sent with each cutting motion, because a rapid before it may have left the rapid rate on
        // display.
        sendFeed(state.feedMode);
        break;
    case CL_RAPID:
        if (display) {
            // The rapid rate is only shown; state.feedRate keeps the cutting feed for the motions
            // behind the rapid.
            const double rapid =
                state.inch != 0 ? m_machine->rapidRateInch : m_machine->rapidRateMetric;
            Send(SIM_INFO_FEED, std::string(), {0.0, 0.0, 0.0}, rapid, 0.0, 1);
        }
        break;
    case CL_TOOL_CHANGE: {
        const auto& r = static_cast<const CCLToolChange&>(record);
        state.feedRate = r.GetFeed();
        state.surfaceSpeed = r.GetSecondValue();
        // Must run before sendSpindle, which reads the speed and the constant surface speed flag
        // that this call sets for the new pass.
        operationSpindle(r.GetPassKind());
        if (display)
            Send(SIM_INFO_TOOL_NUMBER, std::string(), {0.0, 0.0, 0.0}, 0.0, 0.0,
                 r.GetToolNumber());
        sendSpindle();
        sendFeed(state.feedMode);
        break;
    }
    case CL_TABLE_ROTATION:
        state.tableAngle = static_cast<const CCLTableRotation&>(record).GetAngle();
        state.drawFlag = 0;
        if (display)
            Send(SIM_INFO_TABLE_ANGLE, std::string(), {0.0, 0.0, 0.0}, state.tableAngle);
        break;
    case CL_WORK_COORDINATES:
        state.workOffset = record.GetStoredPoint();
        if (display)
            Send(SIM_INFO_WORK_OFFSET, std::string(), state.workOffset);
        break;
    case CL_MACHINING_LOCATION:
        state.drawFlag = 0;
        if (display)
            Send(SIM_INFO_LOCATION,
                 static_cast<const CCLMachiningLocation&>(record).GetLocationName());
        break;
    default:
        break;
    }
}

// The speed to display. With constant surface speed it follows the radius last stored by
// SendSpindleAt: 200 m/min at radius 50 is a diameter of 100 and gives about 637 rev/min, and a
// limit of 500 would bring that down to 500.
double SimulationEngine::ShownSpindleSpeed(const MotionState& state) const
{
    if (m_nConstantCuttingSpeed == 0 || !(state.surfaceSpeed > 0.0))
        return state.spindleSpeed;
    // n = V x 1000 / (pi x D), in feet and inches with 12; on the axis the
    // limiting speed.
    const double diameter = 2.0 * std::fabs(m_dShownRadius);
    const double limit = state.spindleSpeed;
    const double factor = state.inch != 0 ? 12.0 : 1000.0;
    // Keeps the division away from a diameter of zero; the negated comparison also catches a value
    // that is not a number.
    if (!(diameter > 1e-9))
        return limit;
    const double speed = factor * state.surfaceSpeed / (3.141592653589793 * diameter);
    // A limit of zero counts as no limit rather than as a standing spindle.
    return limit > 0.0 ? std::min(speed, limit) : speed;
}

void SimulationEngine::SendSpindle(const MotionState& state)
{
    Send(SIM_INFO_SPINDLE, std::string(), {0.0, 0.0, 0.0}, ShownSpindleSpeed(state), state.surfaceSpeed);
}

void SimulationEngine::SendSpindleAt(const rxyzcoord_record& position, const MotionState& state)
{
    // The y of a position is the radius. It is stored even without constant surface speed, so that
    // a later switch to it starts from the right diameter; the host hears of it only when the
    // speed really depends on it.
    m_dShownRadius = position.y;
    if (m_nConstantCuttingSpeed != 0)
        SendSpindle(state);
}

// ---- the step of one record -------------------------------------------------------------

bool SimulationEngine::MotionWaits() const
{
    // The host's wish to skip waits goes before the step mode.
    if (m_host.SkipMotionWaits() != 0)
        return false;
    const int mode = m_host.GetStepMode();
    // Step mode 4 stops after every motion inside an operation only.
    return mode == 0 || (mode == 4 && m_insideOperation);
}

// Closes the step of a motion: the position is shown if the information display is on, whether or
// not a wait follows. An empty text stands for the record's name, and wait 0 from the caller drops
// the stop in any step mode.
void SimulationEngine::WaitForNextMotion(const CCLRecord& record,
                                         const rxyzcoord_record& position, int wait,
                                         const std::string& text)
{
    if (m_host.IsInfoDisplayOn() != 0)
        Send(SIM_INFO_POSITION, text.empty() ? record.GetName() : text, position);
    if (wait != 0 && MotionWaits())
        m_host.WaitForStep("Next motion");
}

void SimulationEngine::Handshake(const CCLRecord& record, const rxyzcoord_record& from,
                                 const rxyzcoord_record& to, int kind)
{
    // A local object, so the pointer given to the host is good only until DrawingHandshake
    // returns.
    SimulatedMotion motion;
    motion.record = &record;
    motion.from = from;
    motion.to = to;
    motion.kind = kind;
    motion.colourIndex = m_colourIndex;
    motion.index = m_motionIndex;
    m_host.DrawingHandshake(&motion, 1);
}

// The counterpart of Handshake for solid mode, where a motion is handed over by reference as one
// segment to cut or to pass.
void SimulationEngine::Segment(const CCLRecord* record, const rxyzcoord_record& from,
                               const rxyzcoord_record& to, int kind)
{
    SimulatedMotion motion;
    motion.record = record;
    motion.from = from;
    motion.to = to;
    motion.kind = kind;
    motion.colourIndex = m_colourIndex;
    motion.index = m_motionIndex;
    m_host.SolidSegment(motion);
}

// Sends a record to the step for its type. The type code must match the record's class, since the
// circular and helical steps cast without a test. The two unnamed parameters are not used.
int SimulationEngine::StepRecord(CCLRecord& record, COpenGL*, int, rxyzcoord_record& position,
                                 int wait, MotionState& state)
{
    using namespace detail_SimulationEngine;
    switch (record.GetType()) {
    case CL_LINEAR:
    case CL_THREAD_MOTION:
    case CL_RAPID:
    case CL_TOOL_CHANGE_MOTION:
    case CL_CYLINDRICAL:
    case CL_CYLINDRICAL_RAPID:
        return StepStraight(record, position, wait, state);
    case CL_CIRCULAR:
        return StepCircular(record, position, wait, state);
    case CL_HELICAL:
        return StepHelical(record, position, wait, state);
    case CL_DWELL: {
        const auto& dwell = static_cast<const CCLDwell&>(record);
        const std::string text = stepping::DwellInformationText(
            record.GetName(), dwell.GetDwellTime(), platform::LoadString(kSecondsLabel));
        WaitForNextMotion(record, position, wait, text);
        return 1;
    }
    case CL_TOOL_CHANGE:
    case CL_END_OF_PASS:
        // These records move the position without a line being drawn, and they do not count as a
        // motion in m_motionIndex.
        position = record.ComputeEndPoint(position);
        m_host.PauseAfterMotion();
        return 1;
    case CL_SUBPROGRAM_CALL:
        if (const auto* call = dynamic_cast<const CSubProgCall*>(&record))
            StepSubprogramCall(*call, position, wait, state);
        m_host.PauseAfterMotion();
        return 1;
    case CL_WORK_COORDINATES:
        // Coordinate records are passed on only while drawing; in solid mode the offsets act
        // through the state alone.
        if (m_host.IsSolidMode() == 0)
            m_host.AppendRecord(record);
        return 1;
    case CL_LOCAL_COORDINATES:
        if (m_host.IsSolidMode() == 0)
            m_host.AppendRecord(record);
        return 0;
    case CL_MACHINING_LOCATION:
    case CL_SECONDARY_TOOLPATH_CALL:
    case CL_SECONDARY_TOOLPATH_END:
        return 0;
    default:
        return 1;
    }
}

void SimulationEngine::StepSubprogramCall(const CSubProgCall& call, rxyzcoord_record& position,
                                          int wait, MotionState& state)
{
    using namespace detail_SimulationEngine;
    const CSubProgramEntry* subprogram = m_list.FindSubProgram(call.GetSubprogramId());
    // A subprogram that calls itself, directly or not, ends at this depth.
    if (subprogram == nullptr || m_subprogramDepth >= kMaxSubprogramDepth)
        return;
    // Raised around the whole call and lowered again below. The loops leave by break or by their
    // condition, not by return, so the count stays balanced after a stop. With a limit of 16 the
    // seventeenth nested call returns at once.
    ++m_subprogramDepth;
    const std::vector<CMachiningBase*> items = subprogram->GetSimulationItems();
    // The position is not set back between repeats: each one starts where the last one ended. A
    // repeat count of 0 steps nothing.
    for (int repeat = 0; repeat < call.GetRepeatCount() && !m_host.IsStopRequested(); ++repeat) {
        for (CMachiningBase* item : items) {
            item->SimulateToolpath(nullptr, 0, position, wait, &state);
            if (m_host.IsStopRequested())
                break;
        }
    }
    --m_subprogramDepth;
}

int SimulationEngine::StepStraight(CCLRecord& record, rxyzcoord_record& position, int wait,
                                   MotionState& state)
{
    const int type = record.GetType();
    const bool rapid = type == CL_RAPID || type == CL_TOOL_CHANGE_MOTION ||
                       type == CL_CYLINDRICAL_RAPID;
    // The compensated records share the type codes of the plain ones, so only the class tells them
    // apart.
    const auto* compensatedLinear = dynamic_cast<const CCLCompensatedLinear*>(&record);
    const auto* compensatedRapid = dynamic_cast<const CCLCompensatedRapid*>(&record);
    const bool cylindrical = type == CL_CYLINDRICAL || type == CL_CYLINDRICAL_RAPID;
    const bool extraLineDelay = compensatedLinear != nullptr || compensatedRapid != nullptr ||
                                cylindrical;
    // Compensated rapids and cylindrical motions move to the offset end and
    // draw nothing in solid mode.
    const bool solidDrawsNothing = compensatedRapid != nullptr || cylindrical;

    const rxyzcoord_record end = record.ComputeEndPoint(position);
    // The end point is in the program's coordinates and the offset end is where it is drawn. For
    // plain motions the position keeps the unshifted point, so the next motion adds the offsets
    // once and not twice.
    const rxyzcoord_record offsetEnd = cl_motion::OffsetByState(end, state);
    // Plain rapids and tool change motions are tested before they are drawn. A result of 0 means
    // no message; otherwise the number is shown together with the index of the motion about to be
    // made.
    if ((type == CL_RAPID || type == CL_TOOL_CHANGE_MOTION) && compensatedRapid == nullptr) {
        const int message = m_host.TestRapidCollision(position, end);
        if (message != 0)
            m_host.ShowMessage(message, m_motionIndex);
    }
    if (m_host.IsSolidMode() == 0) {
        Handshake(record, cl_motion::OffsetByState(position, state), offsetEnd,
                  rapid ? CL_RAPID : (type == CL_THREAD_MOTION ? CL_THREAD_MOTION : CL_LINEAR));
        if (extraLineDelay)
            m_host.Pause(m_host.GetLineDelay());
    } else {
        if (!solidDrawsNothing)
            Segment(&record, position, offsetEnd, rapid ? CL_RAPID : CL_LINEAR);
        m_host.Pause(m_host.GetSolidDelay());
    }
    position = solidDrawsNothing ? offsetEnd : end;
    // Raised only after drawing, so the collision message and the drawn motion carry the same
    // index.
    ++m_motionIndex;
    SendSpindleAt(position, state);
    m_host.PauseAfterMotion();
    // For a compensated motion the display gets the compensated point; the position the next
    // motion starts from is not changed by it.
    rxyzcoord_record shown = position;
    if (compensatedLinear != nullptr)
        shown = compensatedLinear->GetCompensatedPoint();
    else if (compensatedRapid != nullptr)
        shown = compensatedRapid->GetCompensatedPoint();
    WaitForNextMotion(record, shown, wait, std::string());
    return 1;
}

// Steps an arc as a chain of chords. Centre and end are both worked out from the position the arc
// starts at, so the position may be replaced only after the chords have been drawn.
int SimulationEngine::StepCircular(CCLRecord& record, rxyzcoord_record& position, int wait,
                                   MotionState& state)
{
    auto& circular = static_cast<CCLCircular&>(record);
    const auto* compensated = dynamic_cast<const CCLCompensatedCircular*>(&record);
    const rxyzcoord_record start = cl_motion::OffsetByState(position, state);
    const rxyzcoord_record centre =
        cl_motion::OffsetByState(circular.ComputeCentre(position), state);
    const rxyzcoord_record end = record.ComputeEndPoint(position);
    const rxyzcoord_record offsetEnd = cl_motion::OffsetByState(end, state);
    // The chords run between points that already carry the offsets, so they can be drawn as they
    // are. The arc resolution comes from the host and sets how finely the arc is divided.
    const std::vector<rxyzcoord_record> chords =
        stepping::CircularMotionChords(start, centre, offsetEnd, circular.GetDirection(),
                                       m_host.GetArcResolution(), GetGeometryTolerance());
    if (m_host.IsSolidMode() == 0) {
        std::vector<SimulatedMotion> motions;
        rxyzcoord_record from = start;
        for (const rxyzcoord_record& p : chords) {
            SimulatedMotion motion;
            motion.record = &record;
            // Each chord starts where the one before it ended, and all of them carry the same
            // record and motion index: to the host the arc is one motion.
            motion.from = from;
            motion.to = p;
            motion.kind = CL_LINEAR;
            motion.colourIndex = m_colourIndex;
            motion.index = m_motionIndex;
            motions.push_back(motion);
            from = p;
        }
        // The whole arc goes over in a single call, while solid mode below takes it chord by chord
        // and pauses once at the end.
        m_host.DrawingHandshake(motions.data(), static_cast<int>(motions.size()));
        if (compensated != nullptr)
            m_host.Pause(m_host.GetLineDelay());
    } else {
        rxyzcoord_record from = start;
        for (const rxyzcoord_record& p : chords) {
            Segment(&record, from, p, CL_LINEAR);
            from = p;
        }
        m_host.Pause(m_host.GetSolidDelay());
    }
    position = end;
    ++m_motionIndex;
    SendSpindleAt(position, state);
    m_host.PauseAfterMotion();
    WaitForNextMotion(record, compensated != nullptr ? compensated->GetCompensatedPoint() : end,
                      wait, std::string());
    return 1;
}

int SimulationEngine::StepHelical(CCLRecord& record, rxyzcoord_record& position, int wait,
                                  MotionState& state)
{
    auto& helical = static_cast<CCLHelical&>(record);
    const rxyzcoord_record end = record.ComputeEndPoint(position);
    if (m_host.IsSolidMode() == 0) {
        // While drawing, a helix is shown as one straight line from its start to its end; only
        // solid mode gets the true shape.
        Handshake(record, cl_motion::OffsetByState(position, state),
                  cl_motion::OffsetByState(end, state), CL_LINEAR);
    } else {
        const rxyzcoord_record start = cl_motion::OffsetByState(position, state);
        rxyzcoord_record shifted = position;
        // The centre is worked out from the shifted start, so it needs no offset of its own
        // afterwards. Only x and y are shifted here, and the centre's z is then set to that of the
        // unshifted start.
        shifted.x += state.workOffset.x + state.localOffset.x;
        shifted.y += state.workOffset.y + state.localOffset.y;
        rxyzcoord_record centre = helical.ComputeCentre(shifted);
        centre.z = position.z;
        // The sense of rotation is given by the axis: counter-clockwise points to +z, any other
        // direction to -z.
        const rxyzcoord_record axis{0.0, 0.0,
                                    helical.GetDirection() == CCLCircular::COUNTER_CLOCKWISE
                                        ? 1.0
                                        : -1.0};
        m_host.SolidHelical(centre, axis, start, cl_motion::OffsetByState(end, state));
    }
    position = end;
    ++m_motionIndex;
    m_host.PauseAfterMotion();
    WaitForNextMotion(record, end, wait, std::string());
    return 1;
}
