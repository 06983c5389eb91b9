/*
 * Carries what the hole operations share: the picked and omitted entities, cutting data, approach,
 * default values, post variables and cutting power. Entities are kept by id and looked up in the
 * drawing on each use, so deleted ones drop out. ForEachMember turns a picked entity into hole
 * positions, and the searches and the rebuilding of the point records go through it. Derived
 * classes call the base Serialize and SetPostVariables first and then add their own values, which
 * the shared code reaches through OwnFields.
 */
#include "machining/holes/CMachHoleMachining.h"

#include <cmath>
#include <string>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavPoint.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/operations/CPointInfo.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/ErrorLog.h"
#include "tools/model/CToolData.h"
#include "machining/framework/kinds/OperationKind.h"

TAVO_IMPLEMENT_SERIAL(CMachHoleMachining,
                      platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

namespace detail_machHoleMachining {
// SetBaseDefaults gives tools of this class the finishing data and others the roughing data.
constexpr int kEndMillClass = 13;
}  // namespace detail_machHoleMachining

CMachHoleMachining::CMachHoleMachining() = default;

CMachHoleMachining::~CMachHoleMachining() = default;

// Derived classes call this before their own reads and writes, so a change in the order or number
// of values here shifts everything that follows in the stream.
void CMachHoleMachining::Serialize(platform::Archive& ar)
{
    CMachiningData::Serialize(ar);
    if (ar.IsStoring()) {
        platform::WriteObjectList(ar, m_OmittedEntities);
        platform::WriteObjectList(ar, m_SelectedEntities);
        ar.WriteDouble(m_dCuttingSpeed);
        ar.WriteDouble(m_dFeedRate);
        ar.WriteDouble(m_dHoleDepth);
        ar.WriteDouble(m_dSafeApproach);
        ar.WriteInt32(m_nApproachMode);
        return;
    }
    // Emptied first so that no entry from before the load can remain.
    m_OmittedEntities.clear();
    m_SelectedEntities.clear();
    platform::ReadObjectList(ar, m_OmittedEntities);
    platform::ReadObjectList(ar, m_SelectedEntities);
    m_dCuttingSpeed = ar.ReadDouble();
    m_dFeedRate = ar.ReadDouble();
    m_dHoleDepth = ar.ReadDouble();
    m_dSafeApproach = ar.ReadDouble();
    m_nApproachMode = ar.ReadInt32();
}

// kUnset marks a return level that was not given; the tolerance absorbs rounding in the stored
// number.
bool CMachHoleMachining::IsReturnZSet() const
{
    return std::fabs(m_dReturnZ - kUnset) >= kTolerance;
}

// Converts the surface speed at the tool diameter to revolutions. In inches, with factor 12, a
// cutting speed of 100 on a diameter of 0.5 gives about 764. A diameter of 0 gives speed 0, which
// avoids the division, and a limit of 0 means no limit.
int CMachHoleMachining::ComputeSpindleSpeed()
{
    const double diameter = GetToolDiameter();
    double speed = 0.0;
    if (diameter > 0.0)
        speed = GetSpeedUnitFactor() * m_dCuttingSpeed / (diameter * 3.141592653);
    m_dSpindleSpeed1 = speed;
    m_dSpindleSpeed2 = speed;
    const double limit = GetSpindleSpeedLimit();
    if (limit != 0.0) {
        if (m_dSpindleSpeed1 > limit)
            m_dSpindleSpeed1 = limit;
        if (m_dSpindleSpeed2 > limit)
            m_dSpindleSpeed2 = limit;
    }
    return 1;
}

// Compares the ids of the picked entities themselves; the id of a hole inside a picked pattern
// does not match. An empty list gives 0.
int CMachHoleMachining::UsesAnyEntity(const std::vector<int>& ids) const
{
    for (int id : ids) {
        for (const auto& selected : m_SelectedEntities) {
            if (selected->GetEntityId() == id)
                return 1;
        }
    }
    return 0;
}

// Adds at most one record for each picked entity, taken at its first live member. Records are
// appended to those already held, so a caller wanting a fresh list has to clear it beforehand.
void CMachHoleMachining::RebuildPointInfo(CEntityList& drawing)
{
    for (const auto& selected : m_SelectedEntities) {
        CTavEntity* entity = drawing.FindById(selected->GetEntityId());
        if (entity == nullptr || entity->IsDeleted())
            continue;
        // ForEachMember cannot be stopped early, so the flag makes the later visits do nothing.
        bool first = true;
        ForEachMember(*entity, [&](CTavEntity&, const rxyzcoord_record& position) {
            if (!first)
                return;
            first = false;
            AddPointInfoAt(entity, position, kUnsetExtents);
        });
    }
}

void CMachHoleMachining::AddPointInfoAt(CTavEntity* entity, const rxyzcoord_record& position,
                                        double extents)
{
    if (entity == nullptr)
        return;
    CTavEntity* member = entity;
    // A pattern is resolved to its member at the position, so the record holds the id of the hole
    // and not of the pattern. If none is found there, no record is added.
    if (entity->GetType() == ENTITY_POINT_PATTERN)
        member = entity->EntityAt(position, extents);
    if (member == nullptr)
        return;
    auto info = std::make_unique<CPointInfo>();
    info->m_nEntityId = member->GetId();
    info->m_nState = 1;
    GetHolePoints().push_back(std::move(info));
}

void CMachHoleMachining::GetSpeedAndFeed(double& feed, double& cuttingSpeed) const
{
    feed = m_dFeedRate;
    cuttingSpeed = m_dCuttingSpeed;
}

// Either pointer may be null when the caller wants just one of the values; the locals give
// GetSpeedAndFeed something to write to in that case.
void CMachHoleMachining::GetCuttingData(double* feed, double* speed, int) const
{
    double f = feed != nullptr ? *feed : 0.0;
    double v = speed != nullptr ? *speed : 0.0;
    GetSpeedAndFeed(f, v);
    if (feed != nullptr)
        *feed = f;
    if (speed != nullptr)
        *speed = v;
}

namespace detail_CMachHoleMachining {

// The generator's post variables taken as the hole family's sink.
class HolePostAdapter : public CMachineTimeData {
public:
    explicit HolePostAdapter(OperationPostVariables& post) : post_(post) {}
    void SetSysVarValue(int id, double value) override { post_.SetSysVarValue(id, value); }

private:
    // Held by reference, so the adapter must not outlive the call that was given the variables.
    OperationPostVariables& post_;
};

}  // namespace detail_CMachHoleMachining

// Lets the generator use the same virtual SetPostVariables as the rest of the hole family, by way
// of a short-lived adapter.
void CMachHoleMachining::WritePostVariables(OperationPostVariables& post) const
{
    detail_CMachHoleMachining::HolePostAdapter sink(post);
    SetPostVariables(sink);
}

// OwnFields is not const because it hands out writable pointers; here they are just read from.
// They point into this object, so they are valid no longer than it is.
ConstHoleOwnFields CMachHoleMachining::OwnValues() const
{
    const HoleOwnFields f = const_cast<CMachHoleMachining*>(this)->OwnFields();
    // Filled by position, so the order has to match the members of ConstHoleOwnFields. Two
    // neighbours of the same type could change places without a compile error.
    return {f.toolTipDepth,  f.dwellAtBottom,    f.dwellUnit,     f.dwellSeconds,
            f.peckDepth,     f.peckReduction,    f.retractAfterPeck, f.dwellAtStart,
            f.dwellAtStartUnit, f.boreDiameter,  f.radialShift,   f.lateralShift,
            f.retractFeedRate, f.rigidTapping, f.chamferDiameter, f.separateStepSpeeds, f.stepValues};
}

void CMachHoleMachining::SetPostVariables(CMachineTimeData& post) const
{
    post.SetSysVarValue(kWorkSurfaceVariable, m_dWorkSurfaceZ);
    post.SetSysVarValue(kSafeHeightVariable, ApproachLevel());
}

// The feed moves with the form asked for: it is in values[0] for which 0 and in values[2]
// otherwise. For which 0 the words are not written, so the caller must not rely on them.
void CMachHoleMachining::GetHoleCuttingData(double values[4], int words[3], int which) const
{
    if (which == 0) {
        values[0] = m_dFeedRate;
        values[1] = m_dCuttingSpeed;
        values[2] = 1.0;
        values[3] = 1.0;
        return;
    }
    values[0] = 1.0;
    values[1] = m_dCuttingSpeed;
    values[2] = m_dFeedRate;
    values[3] = 1.0;
    words[0] = words[1] = words[2] = 0;
}

void CMachHoleMachining::SetCuttingData(double feed, double cuttingSpeed)
{
    m_dFeedRate = feed;
    m_dCuttingSpeed = cuttingSpeed;
}

// An add of 1 takes a reference on each picked entity and any other value releases one, so the
// calls have to be paired. Both ways also clear the highlighted selection.
void CMachHoleMachining::ReferencePickedEntities(CEntityList& drawing, int add)
{
    // The address is kept, not a copy, so the drawing has to outlive its use through this
    // operation.
    m_pDrawing = &drawing;
    for (const auto& selected : m_SelectedEntities) {
        CTavEntity* entity = drawing.FindById(selected->GetEntityId());
        if (entity == nullptr || entity->IsDeleted())
            continue;
        if (add == 1)
            entity->AddRef();
        else
            entity->ReleaseRef();
        if (entity->IsSelected())
            entity->SetSelected(0);
    }
}

// A previous operation wins outright: the tool and the set-up are then not consulted. Without one
// the speed limit comes from the set-up, the return level is unset and the cutting data comes from
// the tool. Derived classes call this first and then overwrite what their own kind needs.
void CMachHoleMachining::SetBaseDefaults(const CMachHoleMachining* previous,
                                         const CToolData* tool, const CWorkSetUp* workSetUp)
{
    if (previous != nullptr) {
        m_dCuttingSpeed = previous->m_dCuttingSpeed;
        m_dFeedRate = previous->m_dFeedRate;
        m_dWorkSurfaceZ = previous->m_dWorkSurfaceZ;
        m_dReturnZ = previous->m_dReturnZ;
        m_dHoleDepth = previous->m_dHoleDepth;
        SetSpindleSpeedLimit(previous->GetSpindleSpeedLimit());
        // The approach too: left at 0 it would send the tool at rapid onto
        // the work face.
        m_dSafeApproach = previous->m_dSafeApproach;
        m_nApproachMode = previous->m_nApproachMode;
        return;
    }
    if (workSetUp != nullptr)
        SetSpindleSpeedLimit(workSetUp->m_dLimitingSpindleSpeed);
    m_dReturnZ = kUnset;
    // Without a tool the cutting speed and feed stay as they were.
    if (tool == nullptr)
        return;
    if (tool->GetToolClass() == detail_machHoleMachining::kEndMillClass) {
        m_dCuttingSpeed = tool->dCutSpeedFinish;
        m_dFeedRate = tool->dFeedRateFinish;
    } else {
        m_dCuttingSpeed = tool->dCutSpeedRough;
        m_dFeedRate = tool->dFeedRateRough;
    }
}

void CMachHoleMachining::SetDefaults(const CMachHoleMachining* previous, const CTavDefaults*,
                                     const CToolData* tool, const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
}

void CMachHoleMachining::AddToolChangeRecord()
{
    AddToolChange(m_dFeedRate, m_dCuttingSpeed, 0, -1, -1);
}

double CMachHoleMachining::DwellSeconds(double dwell, int unit, double spindleSpeed) const
{
    if (unit != 1)
        return dwell;
    if (dwell == 0.0)
        return 0.0;
    // Written as a negated comparison so that a speed that is not a number is caught along with 0
    // and negative ones; no infinite dwell can result.
    if (!(spindleSpeed > 0.0) || !std::isfinite(spindleSpeed))
        return 0.0;
    return dwell * 60.0 / spindleSpeed;
}

// Stores clones, so the caller keeps its own entries. The lists are cleared before the arguments
// are read, so this operation's own lists must not be passed in.
void CMachHoleMachining::SetEntityLists(const CSelectedEntityList& selected,
                                        const COmittedEntityList& omitted, CEntityList*)
{
    m_SelectedEntities.clear();
    m_OmittedEntities.clear();
    // The point records belong to the old selection and would name holes that are no longer
    // picked.
    ClearHolePoints();
    for (const auto& entry : selected) {
        if (entry)
            m_SelectedEntities.push_back(entry->Clone());
    }
    for (const auto& entry : omitted) {
        if (!entry)
            continue;
        std::unique_ptr<CSelectedEntity> clone = entry->Clone();
        if (auto* typed = dynamic_cast<COmittedEntity*>(clone.get())) {
            // Ownership passes from the clone to the typed list entry. A clone of another type is
            // freed at the end of the loop pass and not added.
            clone.release();
            m_OmittedEntities.emplace_back(typed);
        }
    }
}

// With ids 3 and 5 omitted for entity 7, point 5 gives 0 and point 4 gives 1. The search goes on
// after a record without the point, because an entity may have more than one record.
int CMachHoleMachining::IsPointIncluded(int entityId, int pointId) const
{
    for (const auto& omitted : m_OmittedEntities) {
        if (omitted->GetEntityId() != entityId)
            continue;
        for (unsigned id : omitted->GetOmittedIds()) {
            if (static_cast<int>(id) == pointId)
                return 0;
        }
    }
    return 1;
}

// Calls visit for each live member of a point pattern, or once for any other entity, with the
// point's coordinates or else the start point. A single entity without a start point is not
// visited. The visitor cannot end the walk, so callers that want one hit keep a flag.
void CMachHoleMachining::ForEachMember(
    CTavEntity& entity,
    const std::function<void(CTavEntity& member, const rxyzcoord_record& position)>& visit)
{
    if (entity.GetType() == ENTITY_POINT_PATTERN) {
        CEntityList* members = entity.GetListPageMembers();
        if (members == nullptr)
            return;
        for (const auto& member : members->Entities()) {
            if (!member || member->IsDeleted())
                continue;
            rxyzcoord_record position{0.0, 0.0, 0.0};
            if (const auto* point = dynamic_cast<const CTavPoint*>(member.get()))
                position = point->GetPoint();
            else
                member->GetStartPoint(position);
            visit(*member, position);
        }
        return;
    }
    rxyzcoord_record position{0.0, 0.0, 0.0};
    if (const auto* point = dynamic_cast<const CTavPoint*>(&entity))
        position = point->GetPoint();
    else if (entity.GetStartPoint(position) == 0)
        return;
    visit(entity, position);
}

// Leaves out omitted holes. For a single entity the member is the entity itself, so its own id is
// what the omitted list is searched for.
void CMachHoleMachining::ForEachIncludedHole(
    CEntityList& drawing,
    const std::function<void(CTavEntity& member, const rxyzcoord_record& position)>& visit) const
{
    for (const auto& selected : m_SelectedEntities) {
        CTavEntity* entity = drawing.FindById(selected->GetEntityId());
        if (entity == nullptr || entity->IsDeleted())
            continue;
        const int entityId = selected->GetEntityId();
        ForEachMember(*entity, [&](CTavEntity& member, const rxyzcoord_record& position) {
            if (IsPointIncluded(entityId, member.GetId()) != 0)
                visit(member, position);
        });
    }
}

// Finds the first hole whose Y differs from 0 by more than the tolerance. The position is written
// only when the result is true.
bool CMachHoleMachining::FindHoleOffTurningAxis(CEntityList& drawing, rxyzcoord_record& position) const
{
    for (const auto& selected : m_SelectedEntities) {
        CTavEntity* entity = drawing.FindById(selected->GetEntityId());
        if (entity == nullptr || entity->IsDeleted())
            continue;
        const int entityId = selected->GetEntityId();
        // A non-zero second word makes the entity count with its omitted holes included;
        // FindSecondHole applies the same rule.
        const bool grouped = selected->GetSecondWord() != 0;
        bool found = false;
        ForEachMember(*entity, [&](CTavEntity& member, const rxyzcoord_record& at) {
            if (found || std::fabs(at.y) <= kTolerance)
                return;
            if (grouped || IsPointIncluded(entityId, member.GetId()) != 0) {
                position = at;
                found = true;
            }
        });
        if (found)
            return true;
    }
    return false;
}

// Counts holes across the picked entities and gives the position of the second. A pattern with one
// included hole followed by a single point yields the point. With fewer than two holes the
// position is left alone.
bool CMachHoleMachining::FindSecondHole(CEntityList& drawing, rxyzcoord_record& position) const
{
    int holes = 0;
    for (const auto& selected : m_SelectedEntities) {
        CTavEntity* entity = drawing.FindById(selected->GetEntityId());
        if (entity == nullptr || entity->IsDeleted())
            continue;
        const int entityId = selected->GetEntityId();
        const bool grouped = selected->GetSecondWord() != 0;
        ForEachMember(*entity, [&](CTavEntity& member, const rxyzcoord_record& at) {
            if (holes >= 2 || !(grouped || IsPointIncluded(entityId, member.GetId()) != 0))
                return;
            if (++holes == 2)
                position = at;
        });
        if (holes >= 2)
            return true;
    }
    return false;
}

// Tests a lone entity that need not be picked, so omitted holes are not considered.
bool CMachHoleMachining::HasMemberOffTurningAxis(CTavEntity& entity, rxyzcoord_record& position)
{
    bool found = false;
    ForEachMember(entity, [&](CTavEntity&, const rxyzcoord_record& at) {
        if (!found && std::fabs(at.y) > kTolerance) {
            position = at;
            found = true;
        }
    });
    return found;
}

// Picks a cutting depth and angle by operation type, then derives the power from speed, feed and
// the specific force kc. On failure it logs the reason, returns 0 and leaves the graph values
// unchanged.
int CMachHoleMachining::ComputeCuttingPower(const HoleCuttingPower& record)
{
    if (record.material == 0) {
        platform::WriteErrorLog("MachHoleMill", __LINE__, "No work material for the cutting power");
        return 0;
    }
    // The unit matters just for the two fixed depths below, 0.25 and 0.2 mm or the same in inches;
    // the others scale with the diameter.
    const bool inch = GetSpeedUnitFactor() == 12.0;
    double diameter = record.toolDiameter;
    double ap = 0.0;
    double k = 0.0;
    switch (GetOperationType()) {
    case opkind::kFinishBore: ap = inch ? 0.00984251968503937 : 0.25; k = 90.0; break;
    case opkind::kReam: ap = inch ? 0.007874015748031498 : 0.2; k = 90.0; break;
    case opkind::kTap: ap = 0.1 * diameter; k = 90.0; break;
    case opkind::kBore:
    case BACK_SPOTFACE: ap = 0.15 * diameter; k = 90.0; break;
    case opkind::kCounterbore: ap = 0.2 * diameter; k = 90.0; break;
    case opkind::kCountersink:
        // The hole depth of a countersink holds its chamfer diameter, which here replaces the tool
        // diameter. A chamfer diameter of 20 gives a depth of 3.
        diameter = m_dHoleDepth;
        ap = 0.15 * diameter;
        k = record.pointAngle / 2.0;
        break;
    case opkind::kDrill:
    case opkind::kPeckDrill:
    case opkind::kDeepDrill:
    case opkind::kCombinationHole:
    case opkind::kCentreDrill: ap = 0.5 * diameter; k = record.pointAngle / 2.0; break;
    default:
        platform::WriteErrorLog("MachHoleMill", 2029, "Unknown operation type for the cutting power");
        return 0;
    }
    const double speed = record.useOwnValues != 0 ? record.cuttingSpeed : m_dCuttingSpeed;
    const double feed = record.useOwnValues != 0 ? record.feed : m_dFeedRate;
    // The angle is in degrees. A feed of 0.2 with a point angle of 118, so k of 59, gives a chip
    // thickness of about 0.0857.
    const double h = (feed / 2.0) * std::sin(k * 3.141592653 / 180.0);
    // A zero chip thickness, diameter or efficiency has no power value; the
    // graph gets none rather than an infinite one.
    if (!(h > 0.0) || !(diameter > 0.0) || !(record.efficiency > 0.0)) {
        platform::WriteErrorLog("MachHoleMill", __LINE__,
                                "No cutting power: feed, diameter, angle or efficiency is 0");
        return 0;
    }
    // For a drill of diameter 10 the depth is 5. With that chip thickness, speed 80, kc 2000 and
    // feed 0.2 the power is about 1.96, and an efficiency of 0.8 raises the graph value to 2.45.
    const double power = speed * record.kc * feed * ap * (1.0 / 60000.0) *
                         std::pow(0.4 / h, 0.25) * (1.0 - ap / diameter);
    // Values supplied in the record change graph value B alone, so A keeps the result for the
    // operation's own cutting data.
    if (record.useOwnValues == 0)
        SetGraphValueA(power / record.efficiency);
    SetGraphValueB(power / record.efficiency);
    return 1;
}

// unitSchema is the first schema that stores the unit. On older data the caller's unit stays as it
// was, so it should hold its default before the call.
void CMachHoleMachining::SerializeTipAndDwell(platform::Archive& ar, double& toolTipDepth, double& dwell,
                                              std::int32_t& unit, int unitSchema)
{
    if (ar.IsStoring()) {
        ar.WriteDouble(toolTipDepth);
        ar.WriteDouble(dwell);
        ar.WriteInt32(unit);
        return;
    }
    toolTipDepth = ar.ReadDouble();
    dwell = ar.ReadDouble();
    if (GetLoadedSchema() >= unitSchema)
        unit = ar.ReadInt32();
}

void CMachHoleMachining::SetDepthAndDwellVariables(CMachineTimeData& post, double toolTipDepth,
                                                   double dwellSeconds) const
{
    post.SetSysVarValue(kDwellAtBottomVariable, dwellSeconds);
    // The post processor gets a Z level, not a depth: surface 5 and tip depth 20 give -15.
    post.SetSysVarValue(kFinalDepthVariable, m_dWorkSurfaceZ - toolTipDepth);
}
