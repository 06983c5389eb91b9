// Auto contour: whole entities are chained from one pick, at each open end
// the first entity in drawing order that has an end there. The entities
// that can ever be taken are indexed by their end points once per command,
// so each step looks only at the entities near the open end; taking the
// first of them in drawing order gives what a scan of the whole drawing
// would give.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/PointHelpers.h"
#include "geometry/math/MathCore.h"

namespace detail_ChainerAutoWalk {

// Same number as kInteractiveContourId in ChainerCore.cpp, so both commands hand PickEntity the
// same command id.
constexpr int kPickCommandId = 20300;
// The searches below reach one cell to either side, so this size must not be smaller than the
// chaining tolerance, or an end that matches could lie outside the cells looked at.
constexpr double kCell = 1.0;

using CellKey = std::pair<long long, long long>;

// Rounding down keeps cells equally wide across zero: x = -0.3 falls in cell -1 and x = 0.3 in
// cell 0, where a plain cast would put both in cell 0. The z coordinate plays no part.
CellKey CellOf(const rxyzcoord_record& p)
{
    return {static_cast<long long>(std::floor(p.x / kCell)),
            static_cast<long long>(std::floor(p.y / kCell))};
}

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return IsSamePoint(a, b, GetChainingTolerance());
}

// An undercut contour or shape whose members do not run in order is made to
// start at the free end of its first member that meets no other member.
void PutMembersInOrder(CTavEntity& e)
{
    // This works on the drawing's own entity, not on a copy, so a new order stays in the drawing
    // after the command.
    auto* holder = dynamic_cast<CMemberListHolder*>(&e);
    if (holder == nullptr)
        return;
    CEntityList& members = holder->GetMemberList();
    if (IsChained(members) != 0)
        return;
    const double t = GetChainingTolerance();
    // Start points are tried before end points, member by member. If every end meets another
    // member, as in a closed ring, there is no free end and the order is left as it is.
    for (auto& m : members.Entities()) {
        rxyzcoord_record ends[2]{};
        m->GetStartPoint(ends[0]);
        m->GetEndPoint(ends[1]);
        for (const rxyzcoord_record& end : ends) {
            bool shared = false;
            for (auto& other : members.Entities())
                if (other.get() != m.get() && other->IsEndPoint(end, t) != 0)
                    shared = true;
            if (!shared) {
                members.OrderChainFromPoint(end);
                return;
            }
        }
    }
}

}  // namespace detail_ChainerAutoWalk

namespace cauto = detail_ChainerAutoWalk;

// Lives for one AutoChainFrom call and holds plain pointers into the drawing and the chain, so
// neither may lose an entity while the walk runs.
struct CContourChainer::AutoIndex {
    // The subscript is the entity's position in the drawing; positions that were filtered out
    // before a later accepted one hold null.
    std::vector<CTavEntity*> entities;  // in drawing order
    std::map<cauto::CellKey, std::vector<size_t>> cells;
    // The chain's members by the cells their boxes cover; members with a
    // large box are always looked at.
    std::map<cauto::CellKey, std::vector<const CTavEntity*>> chainCells;
    std::vector<const CTavEntity*> largeMembers;
    // Number of chain members already filed. IndexChain resumes here, which relies on the chain
    // growing at its back during a walk.
    size_t chainIndexed = 0;

    void IndexChain(const std::vector<std::unique_ptr<CTavEntity>>& chain)
    {
        for (; chainIndexed < chain.size(); ++chainIndexed) {
            const CTavEntity* m = chain[chainIndexed].get();
            rxyzcoord_record lo{}, hi{};
            if (!m->GetExtents(lo, hi)) {
                largeMembers.push_back(m);
                continue;
            }
            const cauto::CellKey a = cauto::CellOf(lo), b = cauto::CellOf(hi);
            // The limit keeps a long member from filling the map. A box from (0.5, 0.5) to (8.5,
            // 6.5) covers 9 x 7 = 63 cells and is filed; one up to (8.5, 7.5) covers 72 and goes
            // to the large members.
            if ((b.first - a.first + 1) * (b.second - a.second + 1) > 64) {
                largeMembers.push_back(m);
                continue;
            }
            for (long long x = a.first; x <= b.first; ++x)
                for (long long y = a.second; y <= b.second; ++y)
                    chainCells[{x, y}].push_back(m);
        }
    }
    // The chain members whose boxes may meet the entity's box.
    std::vector<const CTavEntity*> MembersNear(const CTavEntity& e) const
    {
        std::vector<const CTavEntity*> out = largeMembers;
        rxyzcoord_record lo{}, hi{};
        if (!e.GetExtents(lo, hi))
            return out;
        const cauto::CellKey a = cauto::CellOf(lo), b = cauto::CellOf(hi);
        // The extra cell on every side finds members that lie just across a cell border but still
        // within tolerance.
        for (long long x = a.first - 1; x <= b.first + 1; ++x)
            for (long long y = a.second - 1; y <= b.second + 1; ++y) {
                auto it = chainCells.find({x, y});
                if (it != chainCells.end())
                    out.insert(out.end(), it->second.begin(), it->second.end());
            }
        // A member filed under several cells turns up several times, so repeats are removed. The
        // order here is by address, which does no harm because OverlapsMembers gives the same
        // answer for any order.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    void Add(size_t index, const rxyzcoord_record& p)
    {
        auto& list = cells[cauto::CellOf(p)];
        // Looking at the last entry is enough to avoid a repeat when both ends share a cell,
        // because positions are added in rising order.
        if (list.empty() || list.back() != index)
            list.push_back(index);
    }
    // The indexed entities with an end point near p, in drawing order.
    std::vector<size_t> Near(const rxyzcoord_record& p) const
    {
        // The result is coarse: for x = 0.1 it covers ends from x = -1 up to 2. The caller still
        // has to test the distance with IsEndPoint.
        std::vector<size_t> out;
        const cauto::CellKey c = cauto::CellOf(p);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = cells.find({c.first + dx, c.second + dy});
                if (it != cells.end())
                    out.insert(out.end(), it->second.begin(), it->second.end());
            }
        // Sorting the positions restores drawing order across the nine cells, and AutoWalk depends
        // on that when it takes the first match.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
};

int CContourChainer::AutoContour(CEntityList& owner, const rxyzcoord_record& point,
                                 platform::DeviceContext* dc, double aperture, int /*step*/,
                                 int purpose)
{
    m_owner = &owner;
    // The old chain goes before the pick is made, so a click that hits nothing leaves the chain
    // empty.
    Clear();
    CTavEntity* picked = owner.PickEntity(point, aperture, 0, 0, 0, 0, cauto::kPickCommandId);
    if (picked == nullptr || picked->GetLayerId() == CEntityList::LAYER_BLANK ||
        picked->GetLayerId() == CEntityList::LAYER_PART)
        return CHAIN_NOTHING_PICKED;
    const int type = picked->GetType();
    if (type == ENTITY_CONTOUR) {
        auto* holder = dynamic_cast<CMemberListHolder*>(picked);
        if ((purpose != 1 && purpose != 2) || holder == nullptr)
            return CHAIN_WRONG_TYPE;
        // A finished contour is not walked: its undeleted members are cloned in their stored
        // order, so the chain owns its copies and the contour stays untouched.
        for (auto& m : holder->GetMemberList().Entities())
            if (!m->IsDeleted())
                m_chain.push_back(m->Clone());
        return CHAIN_COMPLETE;
    }
    if (type != ENTITY_LINE && type != ENTITY_ARC)
        return CHAIN_WRONG_TYPE;
    const int result = AutoChainFrom(*picked, point, dc);
    DrawChain(dc);
    // One snapshot covers the whole walk. It is the sole entry in the history, so PopSnapshot
    // leaves the chain as it is.
    PushSnapshot();
    return result;
}

// On entry end is the open end that e touches; on return it is e's other end, from which the walk
// goes on. With end (5,0), a line from (9,0) to (5,0) is added as (5,0)-(9,0) and end becomes
// (9,0).
void CContourChainer::AppendAutoMember(CTavEntity& e, platform::DeviceContext* dc,
                                       rxyzcoord_record& end)
{
    rxyzcoord_record s{}, t{};
    e.GetStartPoint(s);
    e.GetEndPoint(t);
    // The start point has priority, so an entity with both ends at the open end is taken forwards.
    const bool reversed = !cauto::Same(s, end) && cauto::Same(t, end);
    // The chain's copy gets a new id of its own, so the source id must be noted here to keep the
    // walk from taking the entity again.
    AddUsedId(static_cast<unsigned>(e.GetId()));
    end = reversed ? s : t;
    if (e.GetType() == ENTITY_LINE) {
        AddChainLine(dc, reversed ? CLineData{t, s} : CLineData{s, t});
    } else if (e.GetType() == ENTITY_ARC) {
        auto& arc = static_cast<CTavArc&>(e);
        // Travel follows the arc's orientation unless it is entered from its far end: orientation
        // 2 gives 2 forwards and 1 reversed, any other gives 1 forwards and 2 reversed. It must be
        // set before AddChainArc, which stores it in the new arc.
        m_arcDirection = reversed == (arc.GetOrientation() == 2) ? 1 : 2;
        AddChainArc(dc, arc.GetArcData());
    } else {
        std::unique_ptr<CTavEntity> clone = e.Clone();
        // The clone is turned round, not the entity in the drawing.
        if (reversed)
            if (auto* holder = dynamic_cast<CMemberListHolder*>(clone.get()))
                holder->GetMemberList().ReverseChain();
        AddChainEntity(dc, std::move(clone));
    }
}

int CContourChainer::AutoChainFrom(CTavEntity& x, const rxyzcoord_record& pick,
                                   platform::DeviceContext* dc)
{
    AutoIndex index;
    const unsigned mask = m_owner->GetTypeFilter();
    size_t position = 0;
    for (auto& owned : m_owner->Entities()) {
        CTavEntity& e = *owned;
        // Counted before the filters, so the number matches the place in the drawing even when
        // entities are skipped.
        const size_t i = position++;
        const int type = e.GetType();
        if (e.IsDeleted() || (static_cast<unsigned>(type) & mask) == 0 ||
            !m_owner->IsLayerVisible(e.GetLayerId()) ||
            (m_owner->IsAllLayersPickable() == 0 &&
             e.GetLayerId() != m_owner->GetCurrentLayerId()) ||
            e.IsSelected() || e.GetId() == x.GetId() ||
            e.GetLayerId() == CEntityList::LAYER_BLANK ||
            e.GetLayerId() == CEntityList::LAYER_PART)
            continue;
        if (type != ENTITY_LINE && type != ENTITY_ARC && type != ENTITY_UNDERCUT &&
            type != ENTITY_SHAPE)
            continue;
        // Must come before the ends are read, so that the index holds the ends as they are after
        // reordering.
        if (type == ENTITY_UNDERCUT || type == ENTITY_SHAPE)
            cauto::PutMembersInOrder(e);
        rxyzcoord_record s{}, t{};
        if (!e.GetStartPoint(s) || !e.GetEndPoint(t))
            continue;
        index.entities.resize(i + 1, nullptr);
        index.entities[i] = &e;
        index.Add(i, s);
        index.Add(i, t);
    }
    rxyzcoord_record near{};
    x.GetNearerEnd(near, pick);
    rxyzcoord_record s{}, t{};
    x.GetStartPoint(s);
    x.GetEndPoint(t);
    // The first member leaves the end nearer the pick.
    const rxyzcoord_record back = cauto::Same(near, t) ? t : s;
    rxyzcoord_record far = back;
    // The closure codes are not used here, and working them out would search the chain again for
    // each added member. The flag has to be reset below because the chainer is kept for later
    // commands.
    m_skipClosure = true;
    AppendAutoMember(x, dc, far);
    AutoWalk(x, dc, far, index);
    // Members found from this end are also appended at the back of the chain, after those of the
    // first walk, and they run away from the picked entity.
    AutoWalk(x, dc, back, index);
    m_skipClosure = false;
    return CHAIN_COMPLETE;
}

void CContourChainer::AutoWalk(CTavEntity& x, platform::DeviceContext* dc, rxyzcoord_record end,
                               AutoIndex& index)
{
    const double t = GetChainingTolerance();
    for (;;) {
        // Has to run before the overlap tests, so that they see the member appended in the
        // previous round.
        index.IndexChain(m_chain);
        bool appended = false;
        for (size_t i : index.Near(end)) {
            CTavEntity* e = index.entities[i];
            // Used ids also end the loop: an entity is taken once at most, so the walk runs out of
            // entries even on a closed contour.
            if (e == nullptr || e->GetId() == x.GetId() ||
                IsUsedId(static_cast<unsigned>(e->GetId())) || e->IsEndPoint(end, t) == 0)
                continue;
            const int type = e->GetType();
            // Undercuts and shapes are taken without an overlap test, since the test below reads
            // line or arc data.
            if ((type == ENTITY_LINE || type == ENTITY_ARC) &&
                OverlapsMembers(*e, end, index.MembersNear(*e)) != 0)
                continue;
            // This moves end, so the list from Near no longer fits and the loop must be left at
            // once.
            AppendAutoMember(*e, dc, end);
            appended = true;
            break;
        }
        if (!appended)
            return;
    }
}

// Same test as in AutoWalk, but against the whole chain without an index.
int CContourChainer::OverlapsChain(CTavEntity& c, const rxyzcoord_record& end) const
{
    std::vector<const CTavEntity*> members;
    for (const auto& m : m_chain)
        members.push_back(m.get());
    return OverlapsMembers(c, end, members);
}

int CContourChainer::OverlapsMembers(CTavEntity& c, const rxyzcoord_record& end,
                                     const std::vector<const CTavEntity*>& members) const
{
    const double t = GetChainingTolerance();
    rxyzcoord_record cs{}, ce{};
    c.GetStartPoint(cs);
    c.GetEndPoint(ce);
    // The end of c away from the open end, where c would carry the chain.
    const rxyzcoord_record cFar = cauto::Same(cs, end) ? ce : cs;
    for (const CTavEntity* member : members) {
        if (member->GetType() != c.GetType())
            continue;
        rxyzcoord_record ms{}, me{};
        member->GetStartPoint(ms);
        member->GetEndPoint(me);
        if (c.GetType() == ENTITY_LINE) {
            if ((IsSamePoint(ms, cs, t) && IsSamePoint(me, ce, t)) ||
                (IsSamePoint(ms, ce, t) && IsSamePoint(me, cs, t)))
                return 1;
        } else {
            const arctype_record& a = static_cast<CTavArc&>(c).GetArcData();
            const arctype_record& b = static_cast<const CTavArc&>(*member).GetArcData();
            if (IsSamePoint(rxyzcoord_record{a.cx, a.cy, 0}, rxyzcoord_record{b.cx, b.cy, 0}, t) &&
                IsNearlyEqual(a.radius, b.radius, t) && IsNearlyEqual(a.start_angle, b.start_angle, t) &&
                IsNearlyEqual(a.end_angle, b.end_angle, t))
                return 1;
        }
        // Catches c folding back over a longer member: with member (0,0)-(10,0) and open end
        // (10,0), c running to (4,0) ends inside the member and is refused. Ending on the member's
        // own end is allowed, so two arcs can close a circle.
        if (member->IsPointOn(cFar) != 0) {
            if (member->IsEndPoint(cFar, t) == 0)
                return 1;
            continue;
        }
        // The opposite case, where c is the longer one: with member (4,0)-(10,0) and open end
        // (10,0), c running to (0,0) has the member's far end (4,0) inside it and is refused.
        const rxyzcoord_record mFar = IsSamePoint(ms, end, t) ? me : ms;
        if (c.IsPointOn(mFar) != 0 && c.IsEndPoint(mFar, t) == 0)
            return 1;
    }
    return 0;
}
