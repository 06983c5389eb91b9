/*
 * Keeps the entities of a drawing in one owning, ordered list and carries out undo, archiving,
 * layer handling, transforms and measuring on it. A command opens a record with BeginUndo, which
 * empties the redo stack; Undo and Redo then pass records between the two stacks and replay them
 * on the list. An erased entity stays in its place, only marked as deleted, so a loop that wants
 * live entities must test for it. FreeEntitiesIf and Detach really take entities out, and both
 * also clear them from the pick list, which holds plain pointers.
 */
#include "geometry/drawing/CEntityList.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "geometry/drawing/CContourChainerLink.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CEntityList, platform::VERSIONABLE_SCHEMA | 1)

namespace detail_entityList {

// Start value for searches of a smallest or largest value. It also comes back as the result when
// nothing was found: GetNearestDistance gives 99999.999 for a drawing without live entities.
constexpr double kFarAway = 99999.999;
// Degrees to radians with pi cut to 3.141592653, so 180 degrees gives exactly that value. A longer
// pi would shift mirrored coordinates slightly.
constexpr double kDegToRadMirror = 0.017453292516666667;

// The mirror line of TransformAll: through the point nearer the origin, at
// the direction angle towards the other point folded into (-180, 180].
void MirrorLine(const rxyzcoord_record& p1, const rxyzcoord_record& p2, rxyzcoord_record& ref,
                double& angle)
{
    const rxyzcoord_record origin{};
    const double d1 = Distance2D(p1, origin);
    const double d2 = Distance2D(p2, origin);
    // At equal distances the second point becomes the reference, because the comparison is strict.
    const bool firstIsNearer = d2 > d1;
    ref = firstIsNearer ? p1 : p2;
    double degrees = firstIsNearer ? GetAngle(1, p1, p2) : GetAngle(1, p2, p1);
    // A direction of 315 degrees becomes -45, about -0.785 radians, while exactly 180 is kept.
    if (degrees > 180.0)
        degrees -= 360.0;
    angle = degrees * kDegToRadMirror;
}

bool IsLineOrArc(const CTavEntity& e)
{
    return e.GetType() == ENTITY_LINE || e.GetType() == ENTITY_ARC;
}

}  // namespace detail_entityList

void MirrorLineOfPoints(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                        rxyzcoord_record& ref, double& angle)
{
    detail_entityList::MirrorLine(p1, p2, ref, angle);
}

CEntityList::CEntityList() = default;

CEntityList::~CEntityList()
{
    // The pick list goes first because it points at entities that m_entities owns and the next
    // line destroys.
    m_pick.clear();
    m_entities.clear();
    m_undo.clear();
    m_redo.clear();
    m_temporary.clear();
    m_chain.clear();
    if (m_chainer)
        m_chainer->Clear();
}

// The container takes ownership and destroys the chainer it held before. Null is allowed, since
// the pointer is tested before each use here.
void CEntityList::SetContourChainer(std::unique_ptr<CContourChainerLink> chainer)
{
    m_chainer = std::move(chainer);
}

// ---- lifecycle and ids --------------------------------------------------------

void CEntityList::ForgetPicked(const std::vector<const CTavEntity*>& freed)
{
    if (freed.empty() || m_pick.empty())
        return;
    // The addresses are only compared, never followed, because FreeEntitiesIf has already
    // destroyed the entities by the time it calls this.
    std::unordered_set<const CTavEntity*> gone(freed.begin(), freed.end());
    m_pick.erase(std::remove_if(m_pick.begin(), m_pick.end(),
                                [&](CTavEntity* e) { return gone.count(e) != 0; }),
                 m_pick.end());
}

// Removes the matching entities for good, without an undo record and without touching the modified
// state; callers such as RemoveBlank set that themselves. Erased entities are offered to the
// predicate too. The result is the number freed.
int CEntityList::FreeEntitiesIf(const std::function<bool(const CTavEntity&)>& pred)
{
    std::vector<const CTavEntity*> freed;
    for (auto it = m_entities.begin(); it != m_entities.end();) {
        if (pred(**it)) {
            // The address must be noted before the erase, which destroys the entity and hands back
            // the iterator to go on with.
            freed.push_back(it->get());
            it = m_entities.erase(it);
        } else {
            ++it;
        }
    }
    // The pick list never keeps a freed entity.
    ForgetPicked(freed);
    return static_cast<int>(freed.size());
}

void CEntityList::ClearHistory()
{
    m_undo.clear();
    m_redo.clear();
}

// Entities, history, working lists and chainer are emptied, but the layers and the modified state
// stay; ResetLayers and SetModified deal with those.
void CEntityList::RemoveAll()
{
    m_pick.clear();
    m_entities.clear();
    ClearHistory();
    m_temporary.clear();
    // The working copies belong to the drawing being dropped.
    m_chain.clear();
    if (m_chainer)
        m_chainer->Clear();
    // Ids can start at 1 again because no entity or undo record is left that could hold an old
    // one.
    m_nNextId = 1;
    m_nTypeFilter = 0xFFFF;
}

// Frees the entities alone. Unlike RemoveAll it keeps the history, the id counter and the type
// filter.
int CEntityList::DeleteAll()
{
    return FreeEntitiesIf([](const CTavEntity&) { return true; });
}

// Takes ownership and adds at the end. Neither an id nor an undo record is made here, and a null
// entity is ignored with a null result.
CTavEntity* CEntityList::Append(EntityPtr entity)
{
    if (!entity)
        return nullptr;
    m_entities.push_back(std::move(entity));
    return m_entities.back().get();
}

// Hands the entity to the caller instead of destroying it; a caller that drops the result frees
// it. The position is no longer valid afterwards, and the end position gives null.
CEntityList::EntityPtr CEntityList::Detach(Position position)
{
    if (position == m_entities.end())
        return nullptr;
    EntityPtr entity = std::move(*position);
    m_entities.erase(position);
    ForgetPicked({entity.get()});
    return entity;
}

// ---- archive ------------------------------------------------------------------

void CEntityList::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        // Erased entities are never written. They keep their places in the
        // list: an Undo that brings one back puts it where it was, so the
        // drawing saved after the Undo is the drawing saved before its step.
        std::uint32_t live = 0;
        // The count is written ahead of the entities and tells the reader how many objects follow,
        // so both loops must apply the same test for deleted entities.
        for (const auto& e : m_entities)
            live += e->IsDeleted() ? 0 : 1;
        ar.WriteCount(live);
        for (const auto& e : m_entities)
            if (!e->IsDeleted())
                ar.WriteObject(e.get());
        m_layers.Serialize(ar);
        ar.WriteUInt32(m_nNextId);
        return;
    }
    // Reading follows the order of writing: count, entities, layers, next id. The entities are
    // added to those already in the list, so a caller that wants only the loaded ones empties the
    // list first.
    const std::uint32_t count = ar.ReadCount();
    for (std::uint32_t i = 0; i < count && ar.Ok(); ++i) {
        auto entity = ar.ReadOwnedObject<CTavEntity>();
        if (entity)
            m_entities.push_back(std::move(entity));
    }
    m_layers.Serialize(ar);
    const std::uint32_t nextId = ar.ReadUInt32();
    // After a failed read the value cannot be relied on, so the old counter stays.
    if (ar.Ok())
        m_nNextId = nextId;
}

// ---- undo and redo -------------------------------------------------------------

CUndoRecord* CEntityList::BeginUndo(int commandId)
{
    // Redo steps were recorded against the drawing before this command;
    // replaying them afterwards would act on entities they never saw.
    m_redo.clear();
    m_undo.push_back(std::make_unique<CUndoRecord>(commandId, GetCurrentLayerId()));
    SetModified(1);
    // The record remains owned by the undo stack; the caller only adds to it.
    return m_undo.back().get();
}

void CEntityList::Undo(std::vector<unsigned>* ids)
{
    // One call replays one step. The loop goes round again only when an outside step reports that
    // it could not be replayed; that record is dropped and the step before it is tried.
    while (!m_undo.empty()) {
        std::unique_ptr<CUndoRecord> record = std::move(m_undo.back());
        m_undo.pop_back();
        if (record->IsOutside()) {
            if (!record->ReplayOutside(CUndoRecord::REPLAY_UNDO))
                continue;
            // An outside step changes the stacks but leaves m_nModified as it was, unlike a step
            // of the drawing itself.
            m_redo.push_back(std::move(record));
            break;
        }
        record->Replay(*this, CUndoRecord::REPLAY_UNDO, ids);
        m_redo.push_back(std::move(record));
        // The drawing is another than the one saved: the save question and
        // the next save must know it.
        m_nModified = 1;
        break;
    }
    // A rebuild is requested even when there was nothing to undo, whereas Redo returns early on an
    // empty stack.
    m_nRebuild = 1;
}

void CEntityList::Redo(std::vector<unsigned>* ids)
{
    if (m_redo.empty())
        return;
    // Same scheme as in Undo with the stacks exchanged: a refused outside step is dropped and the
    // next one is tried.
    while (!m_redo.empty()) {
        std::unique_ptr<CUndoRecord> record = std::move(m_redo.back());
        m_redo.pop_back();
        if (record->IsOutside()) {
            if (!record->ReplayOutside(CUndoRecord::REPLAY_REDO))
                continue;
            m_undo.push_back(std::move(record));
            break;
        }
        record->Replay(*this, CUndoRecord::REPLAY_REDO, ids);
        m_undo.push_back(std::move(record));
        m_nModified = 1;
        break;
    }
    m_nRebuild = 1;
}

// The callback receives REPLAY_UNDO or REPLAY_REDO and returns false when the step can no longer
// be replayed, which removes it from the history. The drawing is not marked as modified, in
// contrast to BeginUndo.
void CEntityList::AddOutsideUndo(int commandId, std::function<bool(int direction)> replay)
{
    // As any new step: what was undone before it can no longer be redone.
    m_redo.clear();
    m_undo.push_back(std::make_unique<CUndoRecord>(commandId, GetCurrentLayerId()));
    m_undo.back()->SetOutsideReplay(std::move(replay));
}

void CEntityList::SetModified(int state)
{
    m_nModified = state;
    // Only state 1 asks for a rebuild. Setting 0, for instance, leaves a pending request in place.
    if (state == 1)
        m_nRebuild = 1;
}

// ---- layers ----------------------------------------------------------------------

CLayer* CEntityList::GetCurrentLayer() { return m_layers.GetCurrentLayer(); }
CLayer* CEntityList::GetLayer(int id) { return m_layers.FindLayer(id); }
int CEntityList::GetCurrentLayerId() { return m_layers.GetCurrentLayerId(); }
void CEntityList::SetCurrentLayer(int id) { m_layers.SetCurrentLayer(id); }

int CEntityList::AddLayer(const std::string& name, int current, int visible,
                          platform::COLORREF colour, int style, int width,
                          platform::COLORREF contourColour, int id)
{
    return m_layers.AddLayer(name, current, visible, colour, style, width, contourColour, id);
}

void CEntityList::ListLayerNames(std::vector<std::string>& names) { m_layers.GetLayerNames(names); }
void CEntityList::ResetLayers() { m_layers.CreateDefaultLayers(); }
void CEntityList::RemoveAllLayers() { m_layers.RemoveAll(); }

int CEntityList::IsLayerVisible(int id)
{
    const CLayer* layer = m_layers.FindLayer(id);
    // An id without a layer counts as invisible, so its entities drop out wherever visibility is
    // tested.
    return layer != nullptr && layer->IsVisible() == 1 ? 1 : 0;
}

// The entities go before their layer, erased ones included, so none is left with the id of a
// removed layer. No undo record is made here.
void CEntityList::DeleteLayer(int id)
{
    FreeEntitiesIf([id](const CTavEntity& e) { return e.GetLayerId() == id; });
    m_layers.RemoveLayer(id);
}

int CEntityList::CheckLayerForDelete(int id)
{
    // The result is 1 when the layer holds no live entity, 0 when it holds one, and 4 when an
    // entity on it is referenced. The 4 returns at once and so outranks the others in whatever
    // order the entities come; even an erased entity can cause it.
    int result = 1;
    for (auto& e : m_entities) {
        if (e->GetLayerId() != id)
            continue;
        if (e->IsReferenced())
            return 4;
        if (!e->IsDeleted())
            result = 0;
    }
    return result;
}

// ---- transforms --------------------------------------------------------------------

void CEntityList::MoveAll(double dx, double dy, int onlySelected)
{
    // Any onlySelected value other than 1 means all live entities, here and in the three
    // transforms below. Erased entities stay where they are.
    for (auto& e : m_entities)
        if (!e->IsDeleted() && (onlySelected != 1 || e->IsSelected()))
            e->Move(dx, dy);
}

void CEntityList::MirrorAll(double x, double y, double z, double angle, int onlySelected)
{
    for (auto& e : m_entities)
        if (!e->IsDeleted() && (onlySelected != 1 || e->IsSelected()))
            e->Mirror(x, y, z, angle);
}

void CEntityList::RotateAll(double x, double y, double z, double angle, int onlySelected)
{
    for (auto& e : m_entities)
        if (!e->IsDeleted() && (onlySelected != 1 || e->IsSelected()))
            e->Rotate(x, y, z, angle);
}

void CEntityList::ScaleAll(double x, double y, double z, double factor, int onlySelected)
{
    for (auto& e : m_entities)
        if (!e->IsDeleted() && (onlySelected != 1 || e->IsSelected()))
            e->Scale(x, y, z, factor);
}

// Modes 0 and 1 mirror once about the line through p1 and p2; mode 2 mirrors again about the line
// through p3 and p4. With the X axis and then the Y axis as lines, (3, 2) goes to (3, -2) and on
// to (-3, -2), a half turn. Any other mode changes nothing and gives 0.
int CEntityList::TransformAll(const rxyzcoord_record& p1, const rxyzcoord_record& p2, int mode,
                              const rxyzcoord_record& p3, const rxyzcoord_record& p4)
{
    if (mode < 0 || mode > 2)
        return 0;
    rxyzcoord_record ref1, ref2;
    double angle1 = 0.0, angle2 = 0.0;
    detail_entityList::MirrorLine(p1, p2, ref1, angle1);
    if (mode == 2)
        detail_entityList::MirrorLine(p3, p4, ref2, angle2);
    // Erased entities are mirrored as well, which MirrorAll does not do.
    for (auto& e : m_entities) {
        e->Mirror(ref1.x, ref1.y, ref1.z, angle1);
        if (mode == 2)
            e->Mirror(ref2.x, ref2.y, ref2.z, angle2);
    }
    return 1;
}

// ---- queries -------------------------------------------------------------------------

CTavEntity* CEntityList::FindById(int id)
{
    // Erased entities are found too, so a caller that needs a live one must check the result.
    for (auto& e : m_entities)
        if (e->GetId() == id)
            return e.get();
    return nullptr;
}

double CEntityList::GetNearestDistance(const rxyzcoord_record& p)
{
    double best = detail_entityList::kFarAway;
    for (auto& e : m_entities) {
        if (e->IsDeleted())
            continue;
        const double d = e->DistanceTo(p);
        if (d < best)
            best = d;
    }
    return best;
}

// Widens the box by the corners of one entity. The result is only ever raised to 1, never reset,
// so it adds up over a series of calls; the caller sets the start values.
void CEntityList::MergeExtents(CTavEntity& e, double& maxX, double& maxY, double& minX,
                               double& minY, int& result)
{
    rxyzcoord_record corner;
    if (e.GetMaxCorner(corner)) {
        if (IsGreater(corner.x, maxX))
            maxX = corner.x;
        if (IsGreater(corner.y, maxY))
            maxY = corner.y;
    }
    if (e.GetMinCorner(corner)) {
        if (IsLess(corner.x, minX))
            minX = corner.x;
        if (IsLess(corner.y, minY))
            minY = corner.y;
        result = 1;
    }
}

int CEntityList::GetExtents(double& maxX, double& maxY, double& minX, double& minY,
                            int layerFilter)
{
    // An empty list leaves the four outputs untouched. If there are entities but none counts, they
    // hold the start values, with the maxima below the minima, so the result has to be checked
    // before the box is used.
    if (m_entities.empty())
        return 0;
    maxX = maxY = -detail_entityList::kFarAway;
    minX = minY = detail_entityList::kFarAway;
    int result = 0;
    for (auto& e : m_entities) {
        if (!e || e->IsDeleted() || (static_cast<unsigned>(e->GetType()) & m_nTypeFilter) == 0)
            continue;
        // Layer filter 0 takes the visible layers, -1 takes all layers, and any other value takes
        // that one layer whether it is visible or not.
        if (layerFilter == 0 && !IsLayerVisible(e->GetLayerId()))
            continue;
        if (layerFilter != 0 && layerFilter != -1 && e->GetLayerId() != layerFilter)
            continue;
        MergeExtents(*e, maxX, maxY, minX, minY, result);
    }
    // The last entity counts once more whatever the filters said, but an
    // erased one never counts.
    CTavEntity& last = *m_entities.back();
    if (!last.IsDeleted())
        MergeExtents(last, maxX, maxY, minX, minY, result);
    return result;
}

int CEntityList::GetExtentsXY(double& maxX, double& maxY, double& minX, double& minY)
{
    // The outputs are set even for an empty list, unlike in GetExtents, and neither the type
    // filter nor layer visibility plays a part.
    maxX = maxY = -detail_entityList::kFarAway;
    minX = minY = detail_entityList::kFarAway;
    int result = 0;
    for (auto& e : m_entities)
        MergeExtents(*e, maxX, maxY, minX, minY, result);
    return result;
}

int CEntityList::GetUpperPoint(rxyzcoord_record& out)
{
    return GetExtremePointY(out, true);
}

int CEntityList::GetLowerPoint(rxyzcoord_record& out)
{
    return GetExtremePointY(out, false);
}

int CEntityList::GetExtremePointY(rxyzcoord_record& out, bool highest)
{
    bool have = false;
    rxyzcoord_record best;
    for (auto& e : m_entities) {
        if (e->IsDeleted())
            continue;
        rxyzcoord_record p;
        // One live entity without such a point ends the whole search with 0. As out is written
        // only at the end, it keeps its old value then.
        if (!(highest ? e->GetHighestPoint(p) : e->GetLowestPoint(p)))
            return 0;
        // A later point must beat the best by more than the tolerance, so among points of
        // practically equal height the first in list order is kept.
        if (!have || (highest ? p.y - best.y : best.y - p.y) > GetTolerance())
            best = p;
        have = true;
    }
    if (!have)
        return 0;
    out = best;
    return 1;
}

int CEntityList::IntersectAllWith(CTavEntity* other,
                                  std::vector<std::unique_ptr<CPointList>>* points, int flag)
{
    if (other == nullptr)
        return 0;
    const int otherType = other->GetType();
    int total = 0;
    for (auto& e : m_entities) {
        if (otherType == ENTITY_LINE || otherType == ENTITY_ARC) {
            rxyzcoord_record p1, p2;
            const int n = IntersectEntityPair(e.get(), other, p1, p2, flag);
            if (n > 2)
                return -1;
            if (points != nullptr && n >= 1)
                AddUniquePoint(points, p1);
            if (points != nullptr && n == 2)
                AddUniquePoint(points, p2);
            // Hits are summed pair by pair, so a corner where two entities meet can count twice.
            total += n;
        } else if (otherType == ENTITY_CONTOUR) {
            // A contour is taken apart through its member list and each entity is tested against
            // each member. Types other than line, arc and contour add nothing, and the result
            // stays 0.
            auto* holder = dynamic_cast<CMemberListHolder*>(other);
            if (holder == nullptr)
                continue;
            for (auto& member : holder->GetMemberList().Entities()) {
                rxyzcoord_record p1, p2;
                total += e->IntersectAt(p1, p2, member.get(), flag, points);
            }
        }
    }
    return total;
}

// Merges consecutive lines of equal slope that run in opposite directions. (0,0) to (10,0)
// followed by (10,0) to (4,0) becomes one line from (0,0) to (4,0). The result is 0 only when no
// entities are left after the first clean-up.
int CEntityList::RemoveFoldBacks()
{
    RemoveDegenerateEntities();
    if (m_entities.empty())
        return 0;
    const double tol = GetTolerance();
    auto current = m_entities.begin();
    while (current != m_entities.end()) {
        auto next = std::next(current);
        if (next == m_entities.end())
            break;
        if ((*current)->GetType() != ENTITY_LINE || (*next)->GetType() != ENTITY_LINE) {
            current = next;
            continue;
        }
        auto* a = static_cast<CTavLine*>(current->get());
        auto* b = static_cast<CTavLine*>(next->get());
        double slopeA = 0.0, slopeB = 0.0;
        GetSlope(a->StartPoint(), a->EndPoint(), &slopeA);
        GetSlope(b->StartPoint(), b->EndPoint(), &slopeB);
        if (std::fabs(slopeA - slopeB) > tol) {
            current = next;
            continue;
        }
        // A horizontal line has no extent in y, so its direction is read from x. For all other
        // slopes y shows the direction, vertical lines included.
        const bool onX = slopeA == 0.0 || slopeB == 0.0;
        const double dA = onX ? a->EndPoint().x - a->StartPoint().x : a->EndPoint().y - a->StartPoint().y;
        const double dB = onX ? b->EndPoint().x - b->StartPoint().x : b->EndPoint().y - b->StartPoint().y;
        const bool foldsBack = (dA >= tol && dB < -tol) || (dB >= tol && dA < -tol);
        if (!foldsBack) {
            current = next;
            continue;
        }
        // The end point is copied first because Detach takes b out and its unused result destroys
        // it. The current position is not advanced, so the merged line is compared with its new
        // follower; this relies on the erase leaving that iterator valid.
        const rxyzcoord_record end = b->EndPoint();
        a->SetEndPoint(end.x, end.y, end.z);
        Detach(next);
    }
    // A merge can leave a line without length, as when (0,0) to (10,0) is followed by the way back
    // to (0,0), so the clean-up runs again.
    RemoveDegenerateEntities();
    return 1;
}

// ---- blank and part ----------------------------------------------------------------

CTavEntity* CEntityList::GetBlankContour()
{
    // The entity type is not tested: the first live entity on the blank layer counts, apart from
    // the reserved copy.
    for (auto& e : m_entities)
        if (!e->IsDeleted() && e->GetLayerId() == LAYER_BLANK && e->GetId() != RESERVED_BLANK_ID)
            return e.get();
    return nullptr;
}

CTavEntity* CEntityList::GetReservedBlank()
{
    for (auto& e : m_entities)
        if (!e->IsDeleted() && e->GetLayerId() == LAYER_BLANK && e->GetId() == RESERVED_BLANK_ID)
            return e.get();
    return nullptr;
}

int CEntityList::CountContours(int layerId)
{
    int count = 0;
    for (auto& e : m_entities)
        if (!e->IsDeleted() && e->GetType() == ENTITY_CONTOUR && e->GetLayerId() == layerId &&
            e->GetId() != RESERVED_BLANK_ID)
            ++count;
    return count;
}

int CEntityList::CountByType(int type, int layerId)
{
    int count = 0;
    for (auto& e : m_entities) {
        if (e->IsDeleted() || e->GetType() != type)
            continue;
        if (layerId != 0 && e->GetLayerId() != layerId)
            continue;
        // The reserved copy is left out only when the blank layer is asked for by id. With one
        // blank contour and its copy, that layer gives 1, while layer 0, meaning all layers,
        // counts both.
        if (layerId == LAYER_BLANK && e->GetId() == RESERVED_BLANK_ID)
            continue;
        ++count;
    }
    return count;
}

// The reserved copy and erased blank entities go as well. There is no undo record, and the result
// is 1 even if the layer was empty.
int CEntityList::RemoveBlank()
{
    FreeEntitiesIf([](const CTavEntity& e) { return e.GetLayerId() == LAYER_BLANK; });
    SetModified(1);
    return 1;
}

int CEntityList::RemovePart(int id)
{
    // Id 0 removes everything on the part layer; any other id removes only the entities there that
    // carry it.
    FreeEntitiesIf([id](const CTavEntity& e) {
        return e.GetLayerId() == LAYER_PART && (id == 0 || e.GetId() == id);
    });
    SetModified(1);
    return 1;
}

// ---- free functions ------------------------------------------------------------------

void GapRadius(const CTavEntity& a, const CTavEntity& b, double& out)
{
    // For pairs other than lines and arcs out is not written, so the caller should give it a value
    // beforehand.
    const int ta = a.GetType();
    const int tb = b.GetType();
    if (ta == ENTITY_LINE && tb == ENTITY_LINE) {
        out = 0.0;
        return;
    }
    if ((ta == ENTITY_LINE && tb == ENTITY_ARC) || (ta == ENTITY_ARC && tb == ENTITY_LINE)) {
        const CTavEntity& line = ta == ENTITY_LINE ? a : b;
        const auto& arc = static_cast<const CTavArc&>(ta == ENTITY_ARC ? a : b);
        rxyzcoord_record centre, foot;
        arc.GetCentre(centre);
        line.GetNearestPoint(foot, centre);
        // Half the clear distance between arc and line: with radius 5 and the centre 8 away from
        // the line, the gap is 3 and the result 1.5.
        out = std::fabs(arc.GetRadius() - Distance2D(centre, foot)) * 0.5;
        return;
    }
    if (ta == ENTITY_ARC && tb == ENTITY_ARC) {
        const auto& arcA = static_cast<const CTavArc&>(a);
        const auto& arcB = static_cast<const CTavArc&>(b);
        rxyzcoord_record ca, cb;
        arcA.GetCentre(ca);
        arcB.GetCentre(cb);
        const double r1 = arcA.GetRadius();
        const double r2 = arcB.GetRadius();
        const double s = r1 + r2;
        const double d = Distance2D(ca, cb);
        if (d < s) {
            const double larger = r2 > r1 ? r2 : r1;
            const double smaller = r2 > r1 ? r1 : r2;
            out = std::fabs(larger - 2.0 * smaller) * 0.25;
        } else {
            // Circles that lie apart give half the gap between them: radii 3 and 4 with centres 9
            // apart leave 2, so the result is 1.
            out = std::fabs(s - d) * 0.5;
        }
    }
}

// Adds to out without emptying it first, and the list keeps ownership of what the pointers refer
// to. The given entity itself is skipped; passing null skips none.
void CollectEntitiesEndingAt(CEntityList& list, const CTavEntity* entity,
                             const rxyzcoord_record& p, std::vector<CTavEntity*>& out)
{
    for (auto& e : list.Entities())
        if (e.get() != entity && !e->IsDeleted() && e->IsEndPoint(p, GetTolerance()) != 0)
            out.push_back(e.get());
}
