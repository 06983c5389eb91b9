// The toolpath common to the hole operations: the frame, the approach, the
// placement of the cycle at the first hole, the positions of the others, the
// NC subprograms of grouped patterns and the final retract.
#include <cmath>
#include "machining/framework/operations/OperationStock.h"
#include <cstdio>
#include <string>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachHoleMachining.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_holeToolpath {

// The number put in place of %d in the message about an operation without holes.
constexpr int kNoHoleError = 1;

// Restores the working pointers of a generation whatever way it ends.
class ContextScope {
public:
    // Holds a reference to the operation's own pointer, so the scope must not outlive the
    // operation.
    ContextScope(CToolpathContext*& slot, CToolpathContext& context) : slot_(slot)
    {
        slot_ = &context;
    }
    // The slot is set to null and not to an earlier value. Outside a generation StepProgress and
    // Report therefore find no context and take their fallback.
    ~ContextScope() { slot_ = nullptr; }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    CToolpathContext*& slot_;
};

// The placeholders are replaced by hand, so a loaded text that lacks one of them is still shown as
// it is.
std::string FormatNoHole(const std::string& name)
{
    std::string text = platform::LoadString(40740);
    const std::size_t s = text.find("%s");
    if (s != std::string::npos)
        text.replace(s, 2, name);
    const std::size_t d = text.find("%d");
    if (d != std::string::npos)
        text.replace(d, 2, std::to_string(kNoHoleError));
    return text;
}

// Writes up to three decimals without trailing zeros: 12.500 becomes 12.5, and 3.000 becomes first
// "3." and then 3.
std::string Number(double value)
{
    char text[32];
    // Values that would round to zero are set to zero first, so that -0.0002 does not come out as
    // -0.
    std::snprintf(text, sizeof text, "%.3f", std::fabs(value) < 5e-4 ? 0.0 : value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// A lathe without driven tools turns the part while the drill stands
// still: a hole whose axis is not the spindle's would cut a ring.
std::string FormatOffAxisHole(const std::string& name, double toolAxisX)
{
    char value[32];
    std::snprintf(value, sizeof value, "%g", toolAxisX);
    return "The hole of the operation " + name + " lies off the turning axis (tool axis X " + value +
           "). The machine has no driven tools or C axis to drill it: set the tool axis X to 0.";
}

// The same for a picked hole away from the axis: the later holes of an
// operation are drilled where they were picked. X as the set-up writes it.
std::string FormatOffAxisPosition(const std::string& name, const rxyzcoord_record& position,
                                  bool diameterMode)
{
    const std::string place = CMachHoleMachining::PlaceText(position, diameterMode);
    return "The hole of the operation " + name + " at " + place +
           " lies off the turning axis. The machine has no driven tools or C axis to drill it: pick holes on "
           "the axis.";
}

// Every hole on a lathe lies on its one axis: the operation drills it from
// the work face, and a second one would drill the same hole again from the
// place picked for it, at rapid down to that place.
std::string FormatSecondAxisHole(const std::string& name, const rxyzcoord_record& position)
{
    // The radius is passed as 0, so the message always names X0, even if the pick strayed from the
    // axis within the tolerance.
    const std::string place = CMachHoleMachining::PlaceText({position.x, 0.0, 0.0}, true);
    return "The operation " + name + " drills a second hole on the turning axis, at " + place +
           ". A lathe drills the one hole on its axis from the work face: pick one hole, or leave the others out.";
}

}  // namespace detail_holeToolpath

// In the drawing the first coordinate is the machine's Z and the second the radius. In diameter
// mode the radius is doubled: the point (-30, 12) reads "Z-30 X24".
std::string CMachHoleMachining::PlaceText(const rxyzcoord_record& position, bool diameterMode)
{
    return "Z" + detail_holeToolpath::Number(position.x) + " X" +
           detail_holeToolpath::Number(diameterMode ? 2.0 * position.y : position.y);
}

// Copies what the cycle needs from the tool before WriteCycle runs. Without a tool the fields keep
// their earlier values, and without a set-up the units count as metric.
void CMachHoleMachining::PrepareToolData(const CToolpathContext& context)
{
    if (context.tool == nullptr)
        return;
    const bool inch = context.workSetUp != nullptr && context.workSetUp->m_nUnits != 0;
    m_dSpeedUnitFactor = inch ? 12.0 : 1000.0;
    m_dToolDiameter = context.tool->GetDiameter();
    m_nSpindleDirection = context.tool->nSpindleDirection;
    m_nCoolant = context.tool->nCoolantType;
}

// The base writes no cycle and reports success, so the generation goes on to the positions. An
// override returns 0 to stop it.
int CMachHoleMachining::WriteCycle(CToolpathContext&)
{
    return 1;
}

// The cycle is written first, once, into a subprogram of its own; OutputHoles then works out the
// positions and puts the cycle there. A validation state of 0 means the toolpath is up to date, so
// the call returns 1 without touching it. A return of 0 means the generation failed.
int CMachHoleMachining::GenerateToolpath(CToolpathContext& context)
{
    if (context.mode == 5 || GetValidationState() == 0)
        return 1;
    detail_holeToolpath::ContextScope scope(m_pContext, context);
    // Unlike the context, this pointer is kept after the generation, since SimulateToolpath looks
    // up the picked entities through it.
    if (context.drawing != nullptr)
        m_pDrawing = context.drawing;
    ClearToolpath();
    SelectMainToolpath();
    PrepareToolData(context);
    // The records added from here on go into the cycle's subprogram, until the main toolpath is
    // selected again.
    BeginSubprogramToolpath();
    if (FeedBeforeCycle() != 0)
        AddFeedRate(m_dFeedRate);
    if (WriteCycle(context) == 0) {
        // The main toolpath is selected on failure too, so later records do not land in the
        // unfinished cycle.
        SelectMainToolpath();
        return 0;
    }
    SelectMainToolpath();
    return OutputHoles(context);
}

void CMachHoleMachining::StepProgress() const
{
    if (m_pContext != nullptr && m_pContext->progress != nullptr)
        m_pContext->progress->Step();
}

void CMachHoleMachining::Report(const std::string& text, unsigned type, int helpContext) const
{
    if (m_pContext != nullptr && m_pContext->messages != nullptr)
        m_pContext->messages->Report(text, type, helpContext);
    else
        platform::DoMessageBox(text, type, static_cast<unsigned>(helpContext));
}

// A return Z counts only if it is set and not below the approach level. With the approach at 5, a
// return Z of 50 gives 50 and a return Z of 2 gives 5.
double CMachHoleMachining::RetractLevel(double approachLevel) const
{
    if (IsReturnZSet() && m_dReturnZ >= approachLevel)
        return m_dReturnZ;
    return approachLevel;
}

double CMachHoleMachining::CycleSpindleSpeed()
{
    // The speed is worked out anew before it is read, since the field may still hold the result
    // for earlier values.
    ComputeSpindleSpeed();
    return m_dSpindleSpeed1;
}

// Unit 1 counts the dwell in spindle rotations, which have no duration while the spindle stands
// still. That case is logged and gives no dwell; the others go to DwellSeconds.
double CMachHoleMachining::CycleDwellSeconds(double dwell, int unit, double spindleSpeed) const
{
    if (unit == 1 && dwell != 0.0 && !(spindleSpeed > 0.0)) {
        platform::WriteErrorLog("MachHoleMill", __LINE__,
                                "Dwell in spindle rotations without a spindle speed: no dwell in " +
                                    GetName());
        return 0.0;
    }
    return DwellSeconds(dwell, unit, spindleSpeed);
}

// The feed move is relative, from the approach level to the tip depth: with the work face at 0,
// the approach at 2 and a tip depth of 10 it is -12.
void CMachHoleMachining::WriteFeedDwellRetract(double toolTipDepth, double dwellSeconds)
{
    const double approach = ApproachLevel();
    const double bottom = m_dWorkSurfaceZ - toolTipDepth;
    AddFeedRate(m_dFeedRate);
    CycleFeedZ(bottom - approach);
    CycleDwell(dwellSeconds);
    // The return Z only when it is not below the approach level: a lower
    // one would send the next rapid through the material.
    RetractFrom(bottom);
}

// Each turn of the loop feeds to a level, lets backOff lift the tool and plans the next peck.
// backOff gets the level just reached and must return how far above it the tool now stands,
// because the next relative move is measured from there.
int CMachHoleMachining::WritePeckCycle(double toolTipDepth, double peckDepth, double reduction,
                                       double dwellSeconds, bool dwellEveryPeck,
                                       const std::function<double(double)>& backOff)
{
    // A peck of next to nothing would hardly move the level, and the loop would not reach the
    // bottom. 0 is returned before anything is written.
    if (peckDepth < kTolerance)
        return 0;
    const double approach = ApproachLevel();
    const double bottom = m_dWorkSurfaceZ - toolTipDepth;
    double peck = peckDepth;
    // The smallest peck is the reduction times the first one. For a peck of 10 and a reduction of
    // 0.2 the pecks are 10, 8, 6.4 and so on, but not less than 2.
    const double minimum = reduction * peckDepth;
    double level = m_dWorkSurfaceZ - peckDepth;
    double move = level - approach;
    double above = 0.0;
    // One test decides both the loop and the last move, so the last move
    // always starts where the tool is.
    bool pecked = false;
    // Example with the work face at 0, the approach at 2, the bottom at -20, a peck of 10, a
    // reduction of 0.2 and a back-off of 1: the moves are -12 to -10, then -9 to -18. The next
    // level, -24.4, lies below the bottom, so the loop ends.
    while (level - bottom > kTolerance) {
        CycleFeedZ(move);
        if (dwellEveryPeck)
            CycleDwell(dwellSeconds);
        above = backOff(level);
        peck = peck * (1.0 - reduction);
        if (peck - minimum < kTolerance)
            peck = minimum;
        level -= peck;
        move = -(above + peck);
        pecked = true;
    }
    // The loop has already lowered the level by a peck it did not drill, so that peck is added
    // back to find the tool. In the example it stands at -24.4 + 6.4 + 1 = -17, and the last move
    // is -3. A hole no deeper than one peck is fed in a single move.
    CycleFeedZ(pecked ? bottom - (level + peck + above) : bottom - approach);
    CycleDwell(dwellSeconds);
    RetractFrom(bottom);
    return 1;
}

// On a lathe set-up the holes are drilled with the spindle turning the
// part; only the finish bore puts its tool axis on the bore wall.
std::string CMachHoleMachining::ToolAxisRefusal(const std::string& name, int operationType, double toolAxisX,
                                                bool diameterMode)
{
    // In diameter mode the tool axis X is a diameter, so half of it is compared with the
    // tolerance.
    if (!diameterMode || std::fabs(toolAxisX * 0.5) <= kTolerance || operationType == opkind::kFinishBore)
        return {};
    return detail_holeToolpath::FormatOffAxisHole(name, toolAxisX);
}

// Checks the holes first, then writes the approach to the main toolpath and the drilling to the
// secondary one, and last calls the secondary from the main and retracts. It returns 0, with a
// message for the refusals made here, when the operation cannot be drilled.
int CMachHoleMachining::OutputHoles(CToolpathContext& context)
{
    // GenerateToolpath has already left in mode 5, so this test matters only when the method is
    // called in another way.
    if (context.mode == 5 && GetOperationType() != HELICAL_BORING)
        return 1;
    if (CMachiningData::GenerateToolpath(context) == 0)
        return 0;
    CToolData* tool = context.tool;
    // The speed and feed can change while the holes are written, so the operation's own values are
    // kept here and put back by restore.
    const double keptSpeed = m_dCuttingSpeed;
    const double keptFeed = m_dFeedRate;
    const bool diameterMode =
        context.workSetUp != nullptr && context.workSetUp->m_nProgramMode == 1;
    // The toolpath works in radii: in diameter mode a tool axis X of 40 gives a radius of 20.
    m_dToolAxisRadius = diameterMode ? m_dToolAxisX * 0.5 : m_dToolAxisX;
    const std::string offAxis = ToolAxisRefusal(GetName(), GetOperationType(), m_dToolAxisX, diameterMode);
    if (!offAxis.empty()) {
        Report(offAxis, platform::MB_OK, 0);
        return 0;
    }
    // These refusals come before the progress display and UseStepValues, so they can return
    // without restoring anything.
    if (diameterMode && context.drawing != nullptr) {
        rxyzcoord_record offAxis{};
        if (FindHoleOffTurningAxis(*context.drawing, offAxis)) {
            Report(detail_holeToolpath::FormatOffAxisPosition(GetName(), offAxis, diameterMode), platform::MB_OK, 0);
            return 0;
        }
        rxyzcoord_record second{};
        if (FindSecondHole(*context.drawing, second)) {
            Report(detail_holeToolpath::FormatSecondAxisHole(GetName(), second), platform::MB_OK, 0);
            return 0;
        }
    }
    UseStepValues(tool);
    m_nFirstHoleDone = 0;
    m_nHolesOutput = 0;
    m_nCurrentGroup = -1;
    // The unset point marks that no hole has been found yet; it is tested after the loop.
    m_ptFirstHole = {kUnset, kUnset, 0.0};
    if (context.drawing != nullptr) {
        if (const CContour* blank = GenerationStock(context)) {
            m_BlankContour.Copy(*blank);
            // DrawGL draws this copy as the operation's blank.
            m_BlankContourCopy.Copy(m_BlankContour);
            // The stock after the operation is the stock before it: an empty
            // contour here would become the drawing's blank at the commit
            // and leave every later operation without one.
            GetContour().Copy(m_BlankContour);
        }
    }
    m_dToolSafeHeight = tool->dSafeHeight;

    // The operation's spindle fields hold its speed: the machining time and
    // the NC output read them.
    // The spindle record takes the speed the operation computed: a boring
    // bar has no diameter of its own, the finish bore's speed comes from the
    // bore.
    ComputeSpindleSpeed();
    SelectMainToolpath();
    AddSpindleSpeed(m_dCuttingSpeed, 0, m_dSpindleSpeed1, tool->nSpindleDirection);
    SetToolNumber(0);

    if (context.progress != nullptr)
        context.progress->Show();
    // A selected entity with group 0 is drilled directly; the others are collected in one
    // subprogram per run of equal groups. groupOpen tells that a subprogram still needs its call,
    // and newGroup that the next pattern must begin one. For the groups 1, 1, 2, 0 subprogram 2
    // takes the first two entities and is called when group 2 arrives; subprogram 3 is called when
    // the entity without a group does.
    int previousGroup = 0;
    int groupOpen = 0;
    int firstOutput = 1;
    int newGroup = 1;
    m_nFirstHoleFromPoint = 0;
    for (const auto& selected : m_SelectedEntities) {
        StepProgress();
        const int group = selected->GetSecondWord();
        CTavEntity* entity = context.drawing != nullptr
                                 ? context.drawing->FindById(selected->GetEntityId())
                                 : nullptr;
        const bool live = entity != nullptr && entity->IsDeleted() == 0;
        if (group != 0) {
            if (groupOpen == 1 && previousGroup != 0 && previousGroup != group) {
                SelectSecondaryToolpath();
                // Group subprograms are numbered one above their group, because number 0 is the
                // cycle itself.
                AddSubprogramToolpathCall(previousGroup + 1);
                groupOpen = 0;
                newGroup = 1;
            }
            m_nCurrentGroup = group;
            previousGroup = group;
            // An entity that is gone or deleted opens no group, so no call is written for a
            // subprogram that was not begun.
            if (live) {
                groupOpen = 1;
                OutputPatternSubprogram(*entity, tool, firstOutput, newGroup);
            }
            continue;
        }
        if (groupOpen == 1 && previousGroup != 0) {
            SelectSecondaryToolpath();
            AddSubprogramToolpathCall(previousGroup + 1);
            groupOpen = 0;
        }
        newGroup = 1;
        if (!live)
            continue;
        const int entityId = selected->GetEntityId();
        ForEachMember(*entity, [&](CTavEntity& member, const rxyzcoord_record& position) {
            // Single members of a picked entity can be left out of the operation; they get neither
            // a position nor a cycle.
            if (IsPointIncluded(entityId, member.GetId()) == 0)
                return;
            if (m_nFirstHoleFromPoint == 0) {
                m_nFirstHoleFromPoint = 1;
                m_ptFirstHole = position;
            }
            OutputHolePosition(position, tool, firstOutput);
        });
    }
    // A group that ends the selection has no following entity to trigger its call, so it is called
    // here.
    if (groupOpen == 1 && previousGroup != 0) {
        SelectSecondaryToolpath();
        AddSubprogramToolpathCall(previousGroup + 1);
    }

    // Both ways out below must run this, or the progress display would stay up and the step's
    // speed and feed would replace the operation's own.
    auto restore = [&] {
        if (context.progress != nullptr)
            context.progress->Hide();
        m_dCuttingSpeed = keptSpeed;
        m_dFeedRate = keptFeed;
    };
    // The point is still unset when nothing was selected, or when each picked hole was deleted,
    // missing or left out.
    if (std::fabs(m_ptFirstHole.x - kUnset) < kTolerance ||
        std::fabs(m_ptFirstHole.y - kUnset) < kTolerance) {
        SelectMainToolpath();
        restore();
        Report(detail_holeToolpath::FormatNoHole(GetName()), platform::MB_OK, 0);
        return 0;
    }
    SelectMainToolpath();
    // The main toolpath calls the secondary one here only when the operation has no machining
    // locations.
    if (GetMachiningLocationIds().empty())
        AddSecondaryToolpathCall(1);
    AddEndOfPass();
    SelectMainToolpath();
    AddRapidMotion(RetractLevel(ApproachLevel()), kUnset, kUnset, 0);
    restore();
    // Marks the toolpath as up to date, so the next GenerateToolpath returns at once. The failures
    // above do not get this far.
    SetValidationState(0);
    return 1;
}

// The first hole is approached along the tool axis and not at its picked point; later ones are
// reached by a rapid to the point itself.
void CMachHoleMachining::OutputHolePosition(const rxyzcoord_record& point, CToolData* tool,
                                            int& firstOutput)
{
    StepProgress();
    if (m_nFirstHoleDone == 0) {
        const double approach = ApproachLevel();
        m_currentPosition.z = kUnset;
        // In this mode the tool first goes to the clearance point, then to its axis radius while
        // still at the clearance Z, and only then in to the approach level. The clearance diameter
        // is halved: 120 gives a radius of 60.
        if (m_nApproachMode == 1 && GetWorkSetUp() != nullptr) {
            const CWorkSetUp& setUp = *GetWorkSetUp();
            AddRapidXZ(setUp.m_dClearanceZ, 0.5 * setUp.m_dClearanceOd);
            AddRapidXZ(setUp.m_dClearanceZ, m_dToolAxisRadius);
        }
        AddRapidXZ(approach, m_dToolAxisRadius);
        UseStepValues(tool);
        AddToolChangeRecord();
        m_nFirstHoleDone = 1;
    } else {
        AddRapidMotion(point.x, point.y, kUnset, 0);
    }
    StepProgress();
    // The approach stays in the main toolpath. The switch to the secondary one is made once, and
    // the flag belongs to OutputHoles, so patterns and single holes share it.
    if (firstOutput == 1) {
        SelectSecondaryToolpath();
        firstOutput = 0;
    }
    ExpandCycleAtPosition();
    ++m_nHolesOutput;
}

// Turns the cycle's stored points into end points at the current position and hands its records to
// the current list. Without a cycle subprogram nothing happens.
void CMachHoleMachining::ExpandCycleAtPosition()
{
    CSubprogramToolpath* cycle = FindSubprogramToolpath(0);
    if (cycle == nullptr)
        return;
    // While the cycle is expanded the position is held with its y negated, so end points come out
    // on the other side of the axis: y 10 counts as -10. It is turned back at the end, so the
    // caller's position keeps its sign.
    const bool negate = NegatesXAroundCycle() != 0 && GetTurretPosition() == 0;
    if (negate)
        m_currentPosition.y = -m_currentPosition.y;
    CCLRecordList& target = *GetCurrentList();
    for (auto& record : cycle->GetList().Records()) {
        const rxyzcoord_record& stored = record->GetStoredPoint();
        const bool hasPoint = stored.x != kUnset || stored.y != kUnset || stored.z != kUnset;
        if (hasPoint) {
            // Each end point is worked out from the one before, so the records must be taken in
            // order. A record whose three coordinates are all unset moves nothing and keeps its
            // values.
            m_currentPosition = record->ComputeEndPoint(m_currentPosition);
            record->SetEndPoint(m_currentPosition, 0);
        }
        // The record passes to the current list; Clear then drops the entries left behind in the
        // subprogram.
        target.Append(std::move(record));
    }
    cycle->GetList().Clear();
    if (negate)
        m_currentPosition.y = -m_currentPosition.y;
}

// Makes the same walk as ExpandCycleAtPosition but changes no record. A pattern only calls the
// cycle, so the position after that call has to be followed here.
void CMachHoleMachining::AdvanceThroughCycle()
{
    CSubprogramToolpath* cycle = FindSubprogramToolpath(0);
    if (cycle == nullptr)
        return;
    for (const auto& record : cycle->GetList()) {
        const rxyzcoord_record& stored = record->GetStoredPoint();
        if (stored.x != kUnset || stored.y != kUnset || stored.z != kUnset)
            m_currentPosition = record->ComputeEndPoint(m_currentPosition);
    }
}

// Writes a pattern's positions, each followed by a call of the cycle. The rapid to a new group's
// first hole comes before its subprogram begins, so the subprogram starts with the cycle call at
// that hole.
void CMachHoleMachining::OutputPatternSubprogram(CTavEntity& pattern, CToolData* tool,
                                                 int& firstOutput, int& newGroup)
{
    StepProgress();
    bool firstMember = true;
    ForEachMember(pattern, [&](CTavEntity&, const rxyzcoord_record& p) {
        // The first hole of the whole operation also gets the move to its height, the step values
        // and the tool change.
        if (firstMember && m_nFirstHoleDone == 0) {
            m_ptFirstHole = p;
            AddRapidMotion(p.x, p.y, kUnset, 0);
            // Without a return Z the height is the safe height above the work face: a face at 10
            // and a safe height of 2 give 12.
            const double height =
                IsReturnZSet() ? m_dReturnZ : m_dWorkSurfaceZ + m_dToolSafeHeight;
            AddRapidMotion(kUnset, kUnset, height, 0);
            UseStepValues(tool);
            AddToolChangeRecord();
            AddRapidMotion(p.x, p.y, kUnset, 0);
            if (firstOutput == 1) {
                SelectSecondaryToolpath();
                firstOutput = 0;
            }
            if (newGroup == 1) {
                BeginSubprogramToolpath().SetNumber(m_nCurrentGroup + 1);
                newGroup = 0;
            }
            m_nFirstHoleDone = 1;
        } else {
            AddRapidMotion(p.x, p.y, kUnset, 0);
            // A second entity of the same group finds newGroup at 0 and adds its positions to the
            // subprogram already open.
            if (firstMember && newGroup == 1) {
                BeginSubprogramToolpath().SetNumber(m_nCurrentGroup + 1);
                newGroup = 0;
            }
        }
        firstMember = false;
        AddSubprogramCall(0, 1);
        AdvanceThroughCycle();
        ++m_nHolesOutput;
    });
}
