// Picking and selection: the entity under the cursor, the entities near a
// point or inside a window, the pick list of the command under way, its
// highlight and its erasure.
#include "geometry/drawing/CEntityList.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CUndercutLinks.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CDcPenScope.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/DrawingTarget.h"

namespace detail_entityListPick {

constexpr double kFarAway = 99999.999;
// DistanceTo returns this value when it has no distance to give. It must be tested before any
// comparison, because -1 would beat every real distance.
constexpr double kNotMeasurable = -1.0;
constexpr platform::COLORREF kHighlightTextColor = 0xFF00FF;
// Device pixels of the highlight width (logical and device units coincide here).
constexpr int kHighlightWidth = 2;

// Commands for which only the reserved copy is pickable on the Blank layer.
constexpr int kReservedOnly[] = {20071, 20072, 20073, 20074, 20075, 20076, 20077, 20078,
                                 20109, 20116, 20124, 20125, 20269, 20270, 20300, 20337};
// Milling commands that pick nothing on the Blank layer.
constexpr int kNoBlank[] = {20092, 20093, 20094, 20095, 20103, 20104, 20105, 20114, 20115};
constexpr int kViewList = 59410;
// Commands that take only groups (point patterns) in a window.
constexpr int kGroupsOnly[] = {20065, 20066, 20067, 20068, 20082, 20083, 20084, 20085,
                               20086, 20087, 20106, 20107, 20436, 20437, 20196, 20197};
constexpr int kErase = 20071;
constexpr int kBreak = 20072;
constexpr int kMirror = 20077;
constexpr int kInteractiveContour = 20300;
constexpr int kEngraving = 20329;
constexpr int kWindowContour = 20393;
// Commands that cannot cut compound entities.
constexpr int kNoCompound[] = {20072, 20073, 20074, 20269, 20270};
constexpr int kTangentCommands[] = {20147, 20148, 20149, 20153};

template <std::size_t N>
bool Contains(const int (&table)[N], int id)
{
    return std::find(std::begin(table), std::end(table), id) != std::end(table);
}

bool IsCompound(int type)
{
    return type == ENTITY_CONTOUR || type == ENTITY_SHAPE || type == ENTITY_UNDERCUT;
}

bool IsEngravable(int type)
{
    return type == ENTITY_CONTOUR || type == ENTITY_TEXT_TTF || type == ENTITY_SHAPE;
}

// Tolerant test of the point against the box widened by w in x and y.
bool IsInWidenedBox(const rxyzcoord_record& p, const rxyzcoord_record& lower,
                    const rxyzcoord_record& upper, double w)
{
    // Only x and y are widened; the z limits go to the test unchanged. With w = 0.5 a box from 0
    // to 10 in x reaches from -0.5 to 10.5.
    const rxyzcoord_record low{lower.x - w, lower.y - w, lower.z};
    const rxyzcoord_record high{upper.x + w, upper.y + w, upper.z};
    return BoxInBox(low, high, p) == 1;
}

}  // namespace detail_entityListPick

// Limits picking on the Blank layer by command. Other layers, and the command id -1 that stands
// for no command, pass at once. A command found in none of the tables may pick everything on the
// Blank layer.
bool CEntityList::PassesBlankRule(const CTavEntity& e, int commandId) const
{
    using namespace detail_entityListPick;
    if (commandId == -1 || e.GetLayerId() != LAYER_BLANK)
        return true;
    if (Contains(kReservedOnly, commandId))
        return e.GetId() == RESERVED_BLANK_ID;
    if (Contains(kNoBlank, commandId))
        return false;
    if (commandId == kViewList)
        return e.GetId() != RESERVED_BLANK_ID;
    return true;
}

// Steps 1 to 7 of the pick filter (step 3 only when asked).
bool CEntityList::SkipForPick(CTavEntity& e, int skipSelected, int ignoreVisibility,
                              int layerId, int commandId, bool applyLayerStep)
{
    const int type = e.GetType();
    if (e.IsDeleted() || (static_cast<unsigned>(type) & m_nTypeFilter) == 0)
        return true;
    // CollectHits passes false and so looks across layers; PickEntity passes true.
    if (applyLayerStep) {
        if (layerId != 0 && e.GetLayerId() != layerId)
            return true;
        // Without a requested layer the pick stays on the current layer unless picking on all
        // layers is switched on.
        if (layerId == 0 && m_nPickOnAllLayers == 0 && e.GetLayerId() != GetCurrentLayerId())
            return true;
    }
    // A layer requested by its id can be picked from even while it is switched off; otherwise an
    // invisible layer is skipped unless ignoreVisibility is set.
    if (ignoreVisibility == 0 && !IsLayerVisible(e.GetLayerId()) &&
        !(layerId != 0 && e.GetLayerId() == layerId))
        return true;
    if (skipSelected != 0 && e.IsSelected())
        return true;
    if (applyLayerStep && commandId == detail_entityListPick::kInteractiveContour &&
        (type == ENTITY_TEXT || type == ENTITY_TEXT_TTF))
        return true;
    return !PassesBlankRule(e, commandId);
}

// Returns the nearest entity that passes the filters and lies within half the aperture, or null.
// The pointer refers to an entity owned by the drawing. A typeMask of 0 accepts every type that
// the drawing's own filter lets through.
CTavEntity* CEntityList::PickEntity(const rxyzcoord_record& p, double aperture,
                                    unsigned typeMask, int skipSelected, int ignoreVisibility,
                                    int layerId, int commandId)
{
    const double h = aperture * 0.5;
    // The start value lies beyond the reach h, so that an empty search fails the final test. With
    // an aperture of 4, h is 2 and best starts at 8: an entity at distance 3 becomes the best but
    // is refused at the end, while one at 1.5 is returned.
    double best = aperture * 2.0;
    CTavEntity* bestEntity = nullptr;
    for (auto& owned : m_entities) {
        CTavEntity& e = *owned;
        // The filters are independent tests; the box test runs early so that
        // entities far from the point cost one extents query.
        rxyzcoord_record lower, upper;
        if (e.IsDeleted() || !e.GetExtents(lower, upper) ||
            !detail_entityListPick::IsInWidenedBox(p, lower, upper, h))
            continue;
        if (SkipForPick(e, skipSelected, ignoreVisibility, layerId, commandId, true))
            continue;
        if (typeMask != 0 && (static_cast<unsigned>(e.GetType()) & typeMask) == 0)
            continue;
        const double d = e.DistanceTo(p);
        if (d == detail_entityListPick::kNotMeasurable)
            continue;
        // The strict comparison keeps the earlier entity of the container when two are equally far
        // away.
        if (d < best) {
            best = d;
            bestEntity = &e;
        }
    }
    return best <= h ? bestEntity : nullptr;
}

// Works like PickEntity but leaves out one given entity and applies far fewer filters: selection,
// current layer and command play no part, and layer visibility and the type filter count only when
// checkLayerAndFilter is 1.
CTavEntity* CEntityList::PickNearestOther(const rxyzcoord_record& p, double aperture,
                                          const CTavEntity* entity, int checkLayerAndFilter)
{
    const double h = aperture * 0.5;
    double best = aperture * 2.0;
    CTavEntity* bestEntity = nullptr;
    for (auto& owned : m_entities) {
        CTavEntity& e = *owned;
        // The comparison is by id and not by address, so passing a copy with the same id excludes
        // the original as well. A null entity excludes nothing.
        if (entity != nullptr && e.GetId() == entity->GetId())
            continue;
        if (checkLayerAndFilter == 1 &&
            (!IsLayerVisible(e.GetLayerId()) ||
             (static_cast<unsigned>(e.GetType()) & m_nTypeFilter) == 0))
            continue;
        if (e.IsDeleted())
            continue;
        rxyzcoord_record lower, upper;
        if (e.GetExtents(lower, upper) != 1)
            continue;
        if (!detail_entityListPick::IsInWidenedBox(p, lower, upper, h))
            continue;
        // Unmeasurable entities are skipped as in PickEntity, so that they
        // cannot hide a valid candidate.
        const double d = e.DistanceTo(p);
        if (d == detail_entityListPick::kNotMeasurable)
            continue;
        if (d < best) {
            best = d;
            bestEntity = &e;
        }
    }
    return best <= h ? bestEntity : nullptr;
}

// Gathers the nearest entity and those practically as near, for a choice between overlapping
// candidates. The reach is the whole aperture here, not half of it as in PickEntity. Hits are
// appended to out, and a non-zero result is the size of out, so the caller must pass it empty to
// get the number of hits.
int CEntityList::CollectHits(const rxyzcoord_record& p, double aperture,
                             std::vector<CTavEntity*>& out, unsigned typeMask, int skipSelected,
                             int commandId)
{
    std::vector<std::pair<CTavEntity*, double>> hits;
    double minimum = detail_entityListPick::kFarAway;
    for (auto& owned : m_entities) {
        CTavEntity& e = *owned;
        rxyzcoord_record lower, upper;
        if (e.IsDeleted() || !e.GetExtents(lower, upper) ||
            !detail_entityListPick::IsInWidenedBox(p, lower, upper, aperture))
            continue;
        if (SkipForPick(e, skipSelected, 0, 0, commandId, false))
            continue;
        if (typeMask != 0 && (static_cast<unsigned>(e.GetType()) & typeMask) == 0)
            continue;
        const double d = e.DistanceTo(p);
        if (d == detail_entityListPick::kNotMeasurable || !(d < aperture))
            continue;
        if (d < minimum) {
            minimum = d;
            // A new minimum goes to the front, so the first element is the nearest while the rest
            // stay unsorted. Distances 0.5, 0.3 and 0.4 end up as 0.3, 0.5, 0.4.
            hits.insert(hits.begin(), {&e, d});
        } else {
            hits.push_back({&e, d});
        }
    }
    if (hits.empty())
        return 0;
    const double d0 = hits.front().first->DistanceTo(p);
    out.push_back(hits.front().first);
    // Only hits within ten tolerances of the nearest are passed on. With a tolerance of 0.001 and
    // a nearest distance of 0.300, a hit at 0.305 joins it and one at 0.320 does not.
    for (std::size_t i = 1; i < hits.size(); ++i)
        if (std::fabs(hits[i].second - d0) <= 10.0 * GetTolerance())
            out.push_back(hits[i].first);
    return static_cast<int>(out.size());
}

// Without a device context nothing is drawn, so callers can select entities without showing them.
// The context belongs to the caller, hence its text colour is put back at the end.
void CEntityList::HighlightEntity(CTavEntity& e, platform::DeviceContext* dc,
                                  platform::COLORREF colour, int dotted)
{
    if (dc == nullptr)
        return;
    const int style = dotted == 1 ? platform::PS_DOT : platform::PS_SOLID;
    const platform::COLORREF previousText =
        dc->SetTextColor(detail_entityListPick::kHighlightTextColor);
    {
        // The inner block ends the pen's scope before the text colour is restored.
        CDcPenScope pen(dc, style, 1, colour);
        e.DrawWithPen(dc, style, detail_entityListPick::kHighlightWidth, colour);
    }
    dc->SetTextColor(previousText);
}

// Tells whether a command must turn the entity down; 0 means no objection, and any other value is
// handed on by PickAndHighlight as its own result. The order of the tests decides which code wins:
// a text under the mirror command gives 8 even when refuseText would give -1.
int CEntityList::CommandRefusal(CTavEntity& e, int commandId, int refuseText)
{
    using namespace detail_entityListPick;
    const int type = e.GetType();
    if (commandId == kMirror && type == ENTITY_TEXT)
        return 8;
    if (commandId == kErase && e.IsReferenced())
        return -2;
    if ((commandId == kBreak || commandId == 20269 || commandId == 20270) && IsCompound(type))
        return -1;
    if (commandId == kEngraving && !IsEngravable(type))
        return -1;
    if (refuseText == 1 && type == ENTITY_TEXT)
        return -1;
    return 0;
}

// Returns 1 after a pick, 0 when nothing suitable was found, or the code from CommandRefusal.
// Selection flag, highlight and pick list change only after every test has passed, so a refused
// pick leaves no trace.
int CEntityList::PickAndHighlight(const rxyzcoord_record& p, platform::DeviceContext* dc,
                                  double aperture, platform::COLORREF colour, int layerId,
                                  unsigned typeMask, int dotted, int commandId, int refuseText,
                                  int refusePartAndBlank)
{
    // Entities already selected are skipped, so a second click on the same spot reaches the next
    // entity lying there.
    CTavEntity* e = PickEntity(p, aperture, typeMask, 1, 0, layerId, commandId);
    if (e == nullptr)
        return 0;
    if (refusePartAndBlank == 1 &&
        (e->GetLayerId() == LAYER_BLANK || e->GetLayerId() == LAYER_PART))
        return 0;
    if (layerId != 0 && e->GetLayerId() != layerId)
        return 0;
    const int refusal = CommandRefusal(*e, commandId, refuseText);
    if (refusal != 0)
        return refusal;
    e->SetSelected(1);
    HighlightEntity(*e, dc, colour, dotted);
    // The pick list only borrows the pointer; the entity stays owned by the drawing and must
    // outlive its entry here.
    m_pick.push_back(e);
    return 1;
}

// Selects the entities that lie entirely inside the window. The corners may come in any order in x
// and y. Refusals are not returned entity by entity but gathered into one result at the end.
int CEntityList::SelectInWindow(const rxyzcoord_record& corner1, const rxyzcoord_record& corner2,
                                platform::DeviceContext* dc, platform::COLORREF colour,
                                int layerId, int dotted, int commandId, int refuseText,
                                int refusePartAndBlank)
{
    using namespace detail_entityListPick;
    rxyzcoord_record lo = corner1, hi = corner2;
    // Corners reversed by no more than the tolerance are left as they are.
    if (lo.x - hi.x > GetTolerance())
        std::swap(lo.x, hi.x);
    if (lo.y - hi.y > GetTolerance())
        std::swap(lo.y, hi.y);
    bool refused = false;
    int count = 0;
    for (auto& owned : m_entities) {
        CTavEntity& e = *owned;
        const int type = e.GetType();
        const int layer = e.GetLayerId();
        if ((layerId != 0 && layer != layerId) || e.IsDeleted() || e.IsSelected() ||
            !IsLayerVisible(layer))
            continue;
        if (refusePartAndBlank == 1 && (layer == LAYER_BLANK || layer == LAYER_PART))
            continue;
        if (refuseText == 1 && type == ENTITY_TEXT)
            continue;
        if (Contains(kGroupsOnly, commandId) && type != ENTITY_POINT_PATTERN)
            continue;
        if (commandId == kEngraving && !IsEngravable(type))
            continue;
        if (commandId == kWindowContour && (type == ENTITY_CONTOUR || type == ENTITY_POINT_PATTERN))
            continue;
        rxyzcoord_record lower, upper;
        // Both corners of the extents must be inside, so an entity that merely crosses the
        // window's edge is not taken.
        if (!e.GetExtents(lower, upper) || !IsInWidenedBox(lower, lo, hi, 0.0) ||
            !IsInWidenedBox(upper, lo, hi, 0.0))
            continue;
        // This test follows the box test so that only entities inside the window can raise the
        // refusal.
        if ((commandId == kErase && e.IsReferenced()) ||
            (Contains(kNoCompound, commandId) && IsCompound(type))) {
            refused = true;
            continue;
        }
        if ((static_cast<unsigned>(type) & m_nTypeFilter) == 0)
            continue;
        e.SetSelected(1);
        HighlightEntity(e, dc, colour, dotted);
        m_pick.push_back(&e);
        ++count;
    }
    // One refusal replaces the count but does not undo the selection. Erasing with two free lines
    // and one referenced line in the window leaves the two lines selected and returns -2.
    return refused ? -2 : count;
}

// Clears the selection flags but keeps the entries of m_pick. EraseSelected and DrawSelectionDC
// therefore test the flag of each entry; ClearSelection is the call that empties the list.
void CEntityList::DeselectAll()
{
    for (CTavEntity* e : m_pick) {
        if (e->IsDeleted())
            continue;
        // A point pattern in the list that is not selected itself may have selected members, so
        // their flags are cleared instead.
        if (e->GetType() == ENTITY_POINT_PATTERN && !e->IsSelected()) {
            if (auto* group = dynamic_cast<CMemberListHolder*>(e))
                for (auto& member : group->GetMemberList().Entities())
                    member->SetSelected(0);
            continue;
        }
        e->SetSelected(0);
    }
}

// Empties the pick list and, with erase 1, marks its entities deleted without an undo record.
// EraseSelected is the way that records the change.
void CEntityList::ClearSelection(int erase)
{
    if (m_pick.empty())
        return;
    for (CTavEntity* e : m_pick) {
        e->SetSelected(0);
        // The entity is only marked and stays in the container, so pointers to it remain valid.
        if (erase == 1)
            e->SetDeleted(1);
    }
    if (erase == 1)
        InvalidateDisplayList();
    m_pick.clear();
}

// Puts back what an undercut changed around it. Family 1 resets the ends of the two corner lines;
// family 2 deletes the first two linked entities and brings back the third. When a link that is
// needed cannot be found, the work ends there without a message.
void CEntityList::RestoreUndercutNeighbours(CTavEntity& undercut, CUndoRecord* record)
{
    CUndercutLinks* links = GetUndercutLinks(&undercut);
    if (links == nullptr)
        return;
    if (links->GetFamily() == 1) {
        CTavEntity* a = FindById(links->GetLinkId(1));
        CTavEntity* b = FindById(links->GetLinkId(2));
        if (a == nullptr || b == nullptr || a->GetType() != ENTITY_LINE ||
            b->GetType() != ENTITY_LINE)
            return;
        auto* lineA = static_cast<CTavLine*>(a);
        auto* lineB = static_cast<CTavLine*>(b);
        double da[6], db[6];
        lineA->GetLineData(da[0], da[1], da[2], da[3], da[4], da[5]);
        lineB->GetLineData(db[0], db[1], db[2], db[3], db[4], db[5]);
        // The copies must be taken before SetLineData, because the undo record needs the old end
        // points beside the new ones.
        const CTavLine beforeA = *lineA, beforeB = *lineB;
        // The corner case chosen when the undercut was linked steers the change; both coordinate
        // arrays are altered in place and then written back to the lines.
        RestoreCornerLines(da, db, links->GetCornerCase());
        lineA->SetLineData(da[0], da[1], da[2], da[3], da[4], da[5]);
        lineB->SetLineData(db[0], db[1], db[2], db[3], db[4], db[5]);
        // The moved ends go into the record so that undo takes them back.
        if (record != nullptr) {
            for (const auto* pair : {&beforeA, &beforeB}) {
                // The address of the copy tells which of the two lines it belongs to. The last
                // argument below is 1 for the start point and 2 for the end point.
                const CTavLine* now = pair == &beforeA ? lineA : lineB;
                record->CreatePointList(now->GetId(), pair->StartPoint(), now->StartPoint(), 1);
                record->CreatePointList(now->GetId(), pair->EndPoint(), now->EndPoint(), 2);
            }
        }
        return;
    }
    if (links->GetFamily() == 2) {
        int first = 0, second = 0;
        links->GetLinkFields(first, second);
        if (first == 0)
            return;
        CTavEntity* one = FindById(links->GetLinkId(1));
        if (one == nullptr)
            return;
        // With a record the new deleted state is passed to AddId, 1 for deleted and 0 for brought
        // back; without one it is set directly on the entity.
        if (record) record->AddId(one, 1); else one->SetDeleted(1);
        CTavEntity* two = FindById(links->GetLinkId(2));
        if (two == nullptr)
            return;
        if (record) record->AddId(two, 1); else two->SetDeleted(1);
        // The third link is optional: if it is missing, the deletion of the first two still
        // stands.
        if (CTavEntity* hidden = FindById(links->GetLinkId(3))) {
            if (record) record->AddId(hidden, 0); else hidden->SetDeleted(0);
        }
    }
}

// Deletes the picked entities under one undo record. Entries whose selection flag was cleared in
// the meantime are left alone, yet they leave the list with the others. The result is 0 in every
// case.
int CEntityList::EraseSelected(int commandId)
{
    if (m_pick.empty())
        return 0;
    CUndoRecord* record = BeginUndo(commandId);
    for (CTavEntity* e : m_pick) {
        if (!e->IsSelected())
            continue;
        e->SetDeleted(1);
        e->SetSelected(0);
        // The neighbours are restored with the same record, so that the undercut and the lines
        // around it belong to one undo step.
        if (e->GetType() == ENTITY_UNDERCUT)
            RestoreUndercutNeighbours(*e, record);
        if (record != nullptr)
            record->AddId(e, 1);
        SetModified(1);
    }
    // The argument is 0 because the entities are already marked deleted; only the flags and the
    // list remain to be cleared.
    ClearSelection(0);
    return 0;
}

void CEntityList::DrawSelectionDC(platform::DrawingTarget& gl, int commandId)
{
    // While a drag display list exists the highlight is left out.
    if (m_nDragDisplayList != 0)
        return;
    platform::DeviceContext* dc = gl.GetDrawingDC();
    if (dc == nullptr)
        return;
    const bool alternate = detail_entityListPick::Contains(detail_entityListPick::kTangentCommands,
                                                           commandId);
    int index = 0;
    for (CTavEntity* e : m_pick) {
        if (e->IsDeleted() || !e->IsSelected())
            continue;
        // For the tangent commands every second entity is drawn thin, which tells neighbouring
        // picks apart: three picks get widths 2, 1, 2. The index advances only for entities really
        // drawn, so skipped entries do not disturb the alternation.
        const int width = alternate && (index % 2) == 1 ? 1 : detail_entityListPick::kHighlightWidth;
        e->DrawWithPen(dc, platform::PS_SOLID, width, kHighlightColor);
        ++index;
    }
}

// Takes the entity without any pick filter and without looking for an existing entry, so the
// caller must pass one that is not yet in the list.
void CEntityList::AddToSelection(CTavEntity* entity, platform::COLORREF colour,
                                 platform::DeviceContext* dc)
{
    if (entity == nullptr)
        return;
    entity->SetSelected(1);
    HighlightEntity(*entity, dc, colour, 0);
    m_pick.push_back(entity);
}

// Returns 2 for null or an unselected entity and 1 otherwise. A selected entity that is not in the
// pick list also gives 1 but keeps its flag.
int CEntityList::UnpickEntity(CTavEntity* entity)
{
    if (entity == nullptr || !entity->IsSelected())
        return 2;
    auto it = std::find(m_pick.begin(), m_pick.end(), entity);
    if (it != m_pick.end()) {
        m_pick.erase(it);
        entity->SetSelected(0);
    }
    return 1;
}
