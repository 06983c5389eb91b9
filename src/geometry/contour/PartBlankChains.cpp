// Chains from the selection, gap closing and the small chain queries of the
// drawing container.
#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffset.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CUndoRecord.h"

namespace detail_partBlankChains {

using namespace detail_contourAlgo;

constexpr int kDefineContourCommand = 20393;

// A line is turned by swapping its two end points, an arc only by flipping its orientation.
// Entities of other types come back unchanged.
void ReverseMember(CTavEntity& e)
{
    if (IsLine(e)) {
        auto& line = static_cast<CTavLine&>(e);
        const rxyzcoord_record s = line.StartPoint(), t = line.EndPoint();
        line.SetStartPoint(t.x, t.y, t.z);
        line.SetEndPoint(s.x, s.y, s.z);
    } else if (IsArc(e)) {
        auto& arc = static_cast<CTavArc&>(e);
        arc.SetOrientation(arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE
                               ? CTavArc::CLOCKWISE
                               : CTavArc::COUNTER_CLOCKWISE);
    }
}

bool WithinChaining(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return IsSamePoint(a, b, GetChainingTolerance());
}

// One pass over the joints; true when a bridging line was inserted (the
// pass then starts again).
bool JoinPass(CEntityList::EntityContainer& list)
{
    // The loop begins at the second entry, so the list must not be empty; JoinChain calls this
    // only for two or more entities.
    for (auto it = std::next(list.begin()); it != list.end(); ++it) {
        CTavEntity& prev = **std::prev(it);
        CTavEntity& next = **it;
        // A gap wider than the chaining tolerance is first given to ConnectMembers. A smaller one
        // is closed by moving the start of the later entity onto the end of the earlier, which
        // leaves the joint before it untouched.
        if (!WithinChaining(TravelStart(next), TravelEnd(prev)))
            ConnectMembers(prev, next, 1);
        else if (IsLineOrArc(prev))
            SetTravelPoint(next, 1, TravelEnd(prev));
        // The joint is measured again because neither step above is certain to have closed it;
        // what is still open falls through to the two fallbacks below.
        if (Same(TravelStart(next), TravelEnd(prev)))
            continue;
        // Two lines need no bridge, since moving the start of the later one always closes the
        // joint, at the price of changing its direction.
        if (IsLine(prev) && IsLine(next)) {
            SetTravelPoint(next, 1, TravelEnd(prev));
            continue;
        }
        // The bridge runs from the end of the earlier entity to the start of the later, so the
        // travel direction of the list is kept. Returning at once means the loop never continues
        // on an iterator from before the insertion.
        list.insert(it, std::make_unique<CTavLine>(TravelEnd(prev), TravelStart(next)));
        return true;
    }
    return false;
}

// The chain that grows from the start entity's end through the temporary
// list; every entity taken leaves the list.
std::unique_ptr<CContour> GrowChain(CEntityList& temp, std::unique_ptr<CTavEntity> start)
{
    // The chain grows forward only, from the end of the start entity. A picked entity that ends at
    // the start's beginning is not put in front; unless the chain comes round to it, it is left
    // for a later contour. Each turn removes one entity from temp, so the loop ends even for a
    // closed shape.
    auto contour = std::make_unique<CContour>();
    rxyzcoord_record t = TravelEnd(*start);
    bool first = true;
    while (CTavEntity* next = TakeEntityAt(temp, t)) {
        if (first) {
            contour->AddMember(start.get(), 1);
            first = false;
        }
        // The new end point is read before the erase below, because temp owns the entity and
        // erasing it destroys it.
        t = TravelEnd(*next);
        contour->AddMember(next, 1);
        temp.Entities().erase(FindPosition(temp, next));
    }
    // An entity without a successor still makes a contour, with itself as the only member.
    if (first)
        contour->AddMember(start.get(), 1);
    return contour;
}

// The search of FindCornerNeighbour at one end point of E.
CTavEntity* NeighbourAt(CEntityList& drawing, const CTavEntity* e, const rxyzcoord_record& k)
{
    const unsigned mask = drawing.GetTypeFilter();
    for (auto& owned : drawing.Entities()) {
        CTavEntity& other = *owned;
        if (&other == e || other.IsDeleted() || other.IsHidden() || !IsLineOrArc(other) ||
            (static_cast<unsigned>(other.GetType()) & mask) == 0 ||
            drawing.IsLayerVisible(other.GetLayerId()) == 0)
            continue;
        // Only entities with an end at k count, not those merely passing through it. The first
        // match in list order wins, and a line meeting an arc always qualifies because the two
        // never share a carrier.
        if (other.IsEndPoint(k, GetGeometryTolerance()) != 0 && IsSameCarrier(other, *e) == 0)
            return &other;
    }
    return nullptr;
}

}  // namespace detail_partBlankChains

void MakeContoursFromSelection(CEntityList& drawing)
{
    namespace d = detail_partBlankChains;
    const int layerId = drawing.GetCurrentLayerId();
    CLayer* layer = drawing.GetCurrentLayer();
    // The work is done on clones held by a local list, so reversing and erasing them while
    // chaining leaves the picked entities as they were.
    CEntityList temp;
    for (CTavEntity* picked : drawing.GetPickList())
        temp.Append(picked->Clone());
    // One record is begun before the loop and collects every contour, so a single Undo takes back
    // the whole command.
    CUndoRecord* record = drawing.BeginUndo(d::kDefineContourCommand);
    while (!temp.Entities().empty()) {
        std::unique_ptr<CTavEntity> start = std::move(temp.Entities().front());
        temp.Entities().pop_front();
        std::unique_ptr<CContour> contour = d::GrowChain(temp, std::move(start));
        contour->SetZ(drawing.GetDrawingZ());
        contour->SetLayerId(layerId);
        contour->SetColor(layer != nullptr ? layer->GetColor2() : 0xFFFFFF);
        // The plain pointer is taken before ownership moves into the drawing, as the colour and
        // the undo record still need the contour afterwards.
        CTavEntity* added = contour.get();
        drawing.AddEntityForCommand(std::move(contour), d::kDefineContourCommand, 0, 1,
                                    added->GetColor(), layerId);
        record->AddId(added, 0);
    }
}

CTavEntity* TakeEntityAt(CEntityList& list, const rxyzcoord_record& p)
{
    const double t = GetGeometryTolerance();
    // The entity stays in the list, though perhaps reversed; removing it is up to the caller, as
    // GrowChain does.
    for (auto& owned : list.Entities()) {
        CTavEntity& e = *owned;
        if (e.IsDeleted())
            continue;
        const rxyzcoord_record s = detail_contourAlgo::TravelStart(e);
        const rxyzcoord_record end = detail_contourAlgo::TravelEnd(e);
        if (IsSamePoint(end, p, t)) {
            // With p at x 10 and a line from x 0 to x 10, the start is 10 away and the end 0, so
            // the line is reversed and then starts at p.
            if (!(std::fabs(s.x - p.x) < std::fabs(end.x - p.x)))
                detail_partBlankChains::ReverseMember(e);
            return &e;
        }
        if (IsSamePoint(s, p, t))
            return &e;
    }
    return nullptr;
}

void JoinChain(CEntityList& list)
{
    auto& entities = list.Entities();
    if (entities.size() > 1) {
        // Every bridging line closes one joint for good, so the passes end.
        const std::size_t limit = 2 * entities.size() + 2;
        for (std::size_t pass = 0; pass < limit && detail_partBlankChains::JoinPass(entities);
             ++pass) {
        }
    }
    // The last end is only snapped to the first start within the chaining tolerance. A wider
    // opening stays, so an open profile is not closed by force.
    if (entities.size() > 1) {
        const rxyzcoord_record start = detail_contourAlgo::TravelStart(*entities.front());
        if (detail_partBlankChains::WithinChaining(
                detail_contourAlgo::TravelEnd(*entities.back()), start))
            detail_contourAlgo::SetTravelPoint(*entities.back(), 2, start);
    }
}

void MeetAtPoint(CTavEntity& a, CTavEntity& b, const rxyzcoord_record& p)
{
    for (CTavEntity* e : {&a, &b}) {
        if (e->IsPointOn(p))
            continue;
        rxyzcoord_record nearer;
        e->GetNearerEnd(nearer, p);
        // The result names the end, 1 for the start and 2 for the end, and is passed on as the end
        // to move; 0 means neither, and the entity is left alone.
        const int which = e->IsEndPoint(nearer, GetGeometryTolerance());
        if (which == 0)
            continue;
        detail_contourAlgo::SetTravelPoint(*e, which, p);
        // Z is taken from the end as it was before the move, not from p.
        e->SetZ(nearer.z);
    }
}

int IsChained(CEntityList& list)
{
    auto& entities = list.Entities();
    if (entities.empty())
        return 1;
    // The joint from the last entity back to the first is not tested, so an open chain also gives
    // 1.
    for (auto it = std::next(entities.begin()); it != entities.end(); ++it)
        if (!detail_contourAlgo::Same(detail_contourAlgo::TravelStart(**it),
                                      detail_contourAlgo::TravelEnd(**std::prev(it))))
            return 0;
    return 1;
}

CTavEntity* FindCornerNeighbour(CEntityList& drawing, CTavEntity* e, const rxyzcoord_record& p,
                                rxyzcoord_record& out)
{
    if (e == nullptr)
        return nullptr;
    rxyzcoord_record k;
    e->GetNearerEnd(k, p);
    CTavEntity* found = detail_partBlankChains::NeighbourAt(drawing, e, k);
    if (found == nullptr) {
        const rxyzcoord_record s = detail_contourAlgo::TravelStart(*e);
        // When the nearer end has no neighbour, k changes to the opposite end and the search runs
        // once more. If that fails too, out is not written.
        k = detail_contourAlgo::Same(s, k) ? detail_contourAlgo::TravelEnd(*e) : s;
        found = detail_partBlankChains::NeighbourAt(drawing, e, k);
    }
    if (found != nullptr)
        found->GetMidPoint(out);
    return found;
}

int IsSameCarrier(const CTavEntity& a, const CTavEntity& b)
{
    const double t = GetGeometryTolerance();
    if (detail_contourAlgo::IsLine(a) && detail_contourAlgo::IsLine(b)) {
        const auto& la = static_cast<const CTavLine&>(a);
        const auto& lb = static_cast<const CTavLine&>(b);
        const double diff = std::fabs(GetAngle(1, la.StartPoint(), la.EndPoint()) -
                                      GetAngle(1, lb.StartPoint(), lb.EndPoint()));
        // Directions 30 and 210 degrees differ by 180 and count as equal, so the drawing sense of
        // a line does not matter. Only directions are compared; in NeighbourAt the shared end
        // point makes equal direction mean the same carrier.
        return diff <= t || std::fabs(diff - 180.0) <= t ? 1 : 0;
    }
    if (detail_contourAlgo::IsArc(a) && detail_contourAlgo::IsArc(b)) {
        const arctype_record& ra = static_cast<const CTavArc&>(a).GetArcData();
        const arctype_record& rb = static_cast<const CTavArc&>(b).GetArcData();
        return IsSamePoint(rxyzcoord_record{ra.cx, ra.cy, 0.0}, rxyzcoord_record{rb.cx, rb.cy, 0.0},
                           t) &&
                       std::fabs(ra.radius - rb.radius) <= t
                   ? 1
                   : 0;
    }
    return 0;
}

void SnapLineStarts(CEntityList& list)
{
    auto& entities = list.Entities();
    if (entities.empty())
        return;
    // Only starts move, never ends, so one forward pass is enough. The size of the gap does not
    // matter: after a line ending at (10, 5), a line starting at (10, 8) is made to start at (10,
    // 5). An arc in between leaves both its joints as they are.
    for (auto it = std::next(entities.begin()); it != entities.end(); ++it) {
        CTavEntity& prev = **std::prev(it);
        if (!detail_contourAlgo::IsLine(prev) || !detail_contourAlgo::IsLine(**it))
            continue;
        const rxyzcoord_record end = detail_contourAlgo::TravelEnd(prev);
        if (!detail_contourAlgo::Same(detail_contourAlgo::TravelStart(**it), end))
            detail_contourAlgo::SetTravelPoint(**it, 1, end);
    }
}
