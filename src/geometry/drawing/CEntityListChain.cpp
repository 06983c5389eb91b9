// Chain services of entity lists: ordering and orienting members into one
// chain, starting it at a point, cutting it between two points, finding
// neighbours, and sweeping out members that collapsed to a point.
#include "geometry/drawing/CEntityList.h"

#include <iterator>

#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace detail_entityListChain {

// Puts the chaining tolerance in place of the geometry tolerance for the
// life of the object, so every comparison of the chain work uses it.
class ChainingToleranceScope {
public:
    // The old tolerance is saved before the body replaces it, so scopes may nest: each one puts
    // back the value it found.
    ChainingToleranceScope() : previous_(GetGeometryTolerance())
    {
        SetGeometryTolerance(GetChainingTolerance());
    }
    // Restoring in the destructor covers the early returns inside a chain method as well as its
    // normal end.
    ~ChainingToleranceScope() { SetGeometryTolerance(previous_); }
    // A copy would restore the old tolerance a second time, possibly while another scope still
    // needs its own.
    ChainingToleranceScope(const ChainingToleranceScope&) = delete;
    ChainingToleranceScope& operator=(const ChainingToleranceScope&) = delete;

private:
    double previous_;
};

// The tolerance is read at each call, so the same comparison uses the chaining tolerance inside a
// ChainingToleranceScope and the plain geometry tolerance outside one.
bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return IsSamePoint(a, b, GetGeometryTolerance());
}

// Types not listed here can join a chain by their start point alone, because ReverseMember has no
// way to turn them.
bool IsReversible(const CTavEntity& e)
{
    const int type = e.GetType();
    return type == ENTITY_LINE || type == ENTITY_ARC || type == ENTITY_UNDERCUT ||
           type == ENTITY_SHAPE;
}

// The return value of GetStartPoint is ignored. If it writes nothing, the caller gets the
// undefined coordinates rather than stray values.
rxyzcoord_record StartOf(const CTavEntity& e)
{
    rxyzcoord_record p{kUndefinedCoordinate, kUndefinedCoordinate, 0.0};
    e.GetStartPoint(p);
    return p;
}

rxyzcoord_record EndOf(const CTavEntity& e)
{
    rxyzcoord_record p{kUndefinedCoordinate, kUndefinedCoordinate, 0.0};
    e.GetEndPoint(p);
    return p;
}

// 1 when the member starts at p, 2 when it only ends there (and can turn
// round), else 0.
int Touches(const CTavEntity& e, const rxyzcoord_record& p)
{
    // The start is tested first, so a member whose start and end both lie on p gives 1 and is not
    // turned needlessly.
    if (Same(StartOf(e), p))
        return 1;
    if (IsReversible(e) && Same(EndOf(e), p))
        return 2;
    return 0;
}

}  // namespace detail_entityListChain

// Turns a member without moving it in its list: a line swaps its end points, z included, an arc
// changes its direction flag, and a holder type reverses its nested list. Other types are left
// unchanged.
void CEntityList::ReverseMember(CTavEntity& e)
{
    switch (e.GetType()) {
    case ENTITY_LINE: {
        auto& line = static_cast<CTavLine&>(e);
        const rxyzcoord_record s = line.StartPoint();
        const rxyzcoord_record t = line.EndPoint();
        line.SetLineData(t.x, t.y, t.z, s.x, s.y, s.z);
        break;
    }
    case ENTITY_ARC: {
        auto& arc = static_cast<CTavArc&>(e);
        arc.SetOrientation(arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE
                               ? CTavArc::CLOCKWISE
                               : CTavArc::COUNTER_CLOCKWISE);
        break;
    }
    case ENTITY_UNDERCUT:
    case ENTITY_SHAPE:
        // A member of these types that holds no list fails the cast and stays as it is.
        if (auto* holder = dynamic_cast<CMemberListHolder*>(&e))
            holder->GetMemberList().ReverseChain();
        break;
    default:
        break;
    }
}

// Lines and arcs work out from the point which way to face. Every other type is simply reversed,
// so the caller must already know that the member ends at start, as a result of 2 from Touches
// tells it.
void CEntityList::OrientMemberToStart(CTavEntity& e, const rxyzcoord_record& start)
{
    const double tol = GetGeometryTolerance();
    if (e.GetType() == ENTITY_LINE)
        static_cast<CTavLine&>(e).OrientFromPoint(1, start, tol);
    else if (e.GetType() == ENTITY_ARC)
        static_cast<CTavArc&>(e).OrientFromPoint(1, start, tol);
    else
        ReverseMember(e);
}

// Builds the chain greedily from the first member: whichever remaining member touches the open end
// is turned if necessary and moved across, and the search begins again from the new end.
void CEntityList::ArrangeIntoChain()
{
    using namespace detail_entityListChain;
    if (m_entities.empty())
        return;
    ChainingToleranceScope tolerance;
    if (m_entities.size() >= 2) {
        // The first member fixes the direction of the chain. With (10,0)-(0,0) followed by
        // (10,0)-(10,5), the end (0,0) meets neither end of the second, so the first is turned to
        // finish at (10,0), where the second starts.
        CTavEntity& first = *m_entities.front();
        CTavEntity& second = **std::next(m_entities.begin());
        const rxyzcoord_record end = EndOf(first);
        if (!Same(end, StartOf(second)) && !Same(end, EndOf(second)))
            ReverseMember(first);
    }
    EntityContainer chain;
    chain.splice(chain.end(), m_entities, m_entities.begin());
    rxyzcoord_record end = EndOf(*chain.back());
    bool took = true;
    while (took) {
        took = false;
        for (auto it = m_entities.begin(); it != m_entities.end(); ++it) {
            const int touch = Touches(**it, end);
            if (touch == 0)
                continue;
            if (touch == 2)
                OrientMemberToStart(**it, end);
            // Splicing relinks the node, so pointers to the entity stay valid. The iterator now
            // belongs to chain, which is why the scan must break and restart.
            chain.splice(chain.end(), m_entities, it);
            end = EndOf(*chain.back());
            took = true;
            break;
        }
    }
    // Chain members are numbered from 1 in chain order; three members get 1, 2 and 3, and the next
    // id becomes 4.
    int id = 0;
    for (auto& e : chain)
        e->SetId(++id);
    m_nNextId = static_cast<unsigned>(id + 1);
    // Members the chain did not reach are still in m_entities, so the finished chain follows them.
    m_entities.splice(m_entities.end(), chain);
}

void CEntityList::ReverseChain()
{
    if (m_entities.empty())
        return;
    // Turning members and reversing their order belong together: A-B, B-C must become C-B, B-A, or
    // neighbours would no longer meet.
    for (auto& e : m_entities)
        if (e->GetType() == ENTITY_LINE || e->GetType() == ENTITY_ARC)
            ReverseMember(*e);
    m_entities.reverse();
}

int CEntityList::IsPointOnAnyEntity(const rxyzcoord_record& p)
{
    for (auto& e : m_entities)
        if (e->IsPointOn(p))
            return 1;
    return 0;
}

// Compares just the first start with the last end, so the answer means something only when the
// list is already in chain order. Gaps in between are not noticed.
int CEntityList::IsClosed()
{
    using namespace detail_entityListChain;
    if (m_entities.empty())
        return 0;
    if (m_entities.size() == 1 && m_entities.front()->GetType() == ENTITY_ARC &&
        static_cast<CTavArc&>(*m_entities.front()).IsFullCircle())
        return 1;
    return Same(StartOf(*m_entities.front()), EndOf(*m_entities.back())) ? 1 : 0;
}

int CEntityList::OrderChainFromPoint(const rxyzcoord_record& p)
{
    using namespace detail_entityListChain;
    if (m_entities.empty())
        return 0;
    ChainingToleranceScope tolerance;
    std::size_t remaining = m_entities.size();
    // Taken before any member moves, since the answer depends on which members are first and last.
    // In a closed square with p between sides 2 and 3, side 2 is met first and ends at p; turning
    // it would start the chain backwards, so a closed chain waits for side 3, which starts there.
    const bool closed = IsClosed() == 1;
    Position head = m_entities.end();
    for (auto it = m_entities.begin(); it != m_entities.end(); ++it) {
        const bool starts = Same(StartOf(**it), p);
        if (starts || (!closed && IsReversible(**it) && Same(EndOf(**it), p))) {
            if (!starts)
                OrientMemberToStart(**it, p);
            m_entities.splice(m_entities.begin(), m_entities, it);
            head = m_entities.begin();
            break;
        }
    }
    if (head != m_entities.end()) {
        --remaining;
        Position current = head;
        for (std::size_t step = 0; step < remaining; ++step) {
            const rxyzcoord_record end = EndOf(**current);
            Position found = m_entities.end();
            // The search begins behind current, so members already placed are not picked again. If
            // the match is already next in line, the splice below changes nothing.
            for (auto it = std::next(current); it != m_entities.end(); ++it) {
                const int touch = Touches(**it, end);
                if (touch == 2)
                    OrientMemberToStart(**it, end);
                if (touch != 0) {
                    found = it;
                    break;
                }
            }
            if (found == m_entities.end())
                break;
            m_entities.splice(std::next(current), m_entities, found);
            current = std::next(current);
        }
    }
    // Members after the first gap stay where they are; the caller hears how
    // many there are instead of losing them.
    int afterGap = 0;
    // Once set, gap stays set. With five members and a break between the second and third, the
    // result is 3; an unbroken chain gives 0.
    bool gap = false;
    for (auto it = std::next(m_entities.begin()); it != m_entities.end(); ++it) {
        if (!gap && !Same(StartOf(**it), EndOf(**std::prev(it))))
            gap = true;
        if (gap)
            ++afterGap;
    }
    return afterGap;
}

void CEntityList::WalkChainBetweenPoints(int mode, const rxyzcoord_record& a,
                                         const rxyzcoord_record& b, const rxyzcoord_record& c)
{
    using namespace detail_entityListChain;
    const bool cGiven = !(c.x == kUndefinedCoordinate && c.y == kUndefinedCoordinate);
    if (!cGiven) {
        int state = 0;
        bool stop = false;
        // Without c, the filter keeps the run from the first member starting at a or b up to, but
        // not including, the next such member. For starts P0, a, P1, b, P2 it keeps those at a and
        // P1. The captured state relies on members being visited in list order.
        FreeEntitiesIf([&](const CTavEntity& e) {
            const rxyzcoord_record s = StartOf(e);
            const bool atEnd = Same(s, a) || Same(s, b);
            if (stop)
                return true;
            if (state == 0) {
                if (atEnd)
                    state = 1;
                return !atEnd;
            }
            if (atEnd)
                stop = true;
            return atEnd;
        });
        return;
    }
    for (auto& e : m_entities)
        e->SetSelected(0);
    const bool fewArcs = mode == 0x10000 && m_entities.size() < 3;
    bool reachedA = false, reachedB = false, cFound = false;
    const CTavEntity* kept = nullptr;
    for (auto& owned : m_entities) {
        CTavEntity& e = *owned;
        if (e.GetType() != ENTITY_LINE && e.GetType() != ENTITY_ARC)
            continue;
        if (e.GetType() == ENTITY_ARC && fewArcs && e.IsPointOn(c))
            kept = &e;
        // Selection comes before the end tests, so the member ending at the first of the two
        // points is left out and the one ending at the second is included. For ends P1, a, P2, b,
        // P3 the members ending at P2 and b are selected.
        if (reachedA != reachedB) {
            e.SetSelected(1);
            if (e.IsPointOn(c))
                cFound = true;
        }
        const rxyzcoord_record end = EndOf(e);
        if (!reachedA && Same(end, a))
            reachedA = true;
        if (!reachedB && Same(end, b))
            reachedB = true;
    }
    // Here a single member survives: the last arc that contains c or, if there is none, the last
    // in the list.
    if (fewArcs) {
        if (kept == nullptr && !m_entities.empty())
            kept = m_entities.back().get();
        FreeEntitiesIf([kept](const CTavEntity& e) { return &e != kept; });
        return;
    }
    // The point c picks the side to keep: if it lies on the selected stretch that stretch stays,
    // otherwise everything else does.
    FreeEntitiesIf([cFound](const CTavEntity& e) {
        return cFound ? e.IsSelected() == 0 : e.IsSelected() != 0;
    });
}

// Pass the position of the member being matched as skip so that it cannot find itself; the end
// position excludes nothing. Deleted members are passed over, and the end position is returned
// when nothing matches.
CEntityList::Position CEntityList::FindEntityStartingAt(const rxyzcoord_record& p, Position skip)
{
    for (auto it = m_entities.begin(); it != m_entities.end(); ++it) {
        if (it == skip || (*it)->IsDeleted())
            continue;
        rxyzcoord_record s;
        // s has no initial value, so it may be read only after GetStartPoint reports success; the
        // order of the two tests matters.
        if ((*it)->GetStartPoint(s) && IsSamePoint(s, p, GetGeometryTolerance()))
            return it;
    }
    return m_entities.end();
}

CEntityList::Position CEntityList::FindEntityEndingAt(const rxyzcoord_record& p, Position skip)
{
    for (auto it = m_entities.begin(); it != m_entities.end(); ++it) {
        if (it == skip || (*it)->IsDeleted())
            continue;
        rxyzcoord_record s;
        if ((*it)->GetEndPoint(s) && IsSamePoint(s, p, GetGeometryTolerance()))
            return it;
    }
    return m_entities.end();
}

void CEntityList::RemoveDegenerateEntities()
{
    using namespace detail_entityListChain;
    FreeEntitiesIf([](const CTavEntity& e) {
        // A full circle also starts and ends at one point, so it must be let through before the
        // end points are compared.
        if (e.GetType() == ENTITY_ARC && static_cast<const CTavArc&>(e).IsFullCircle())
            return false;
        if (e.GetType() != ENTITY_LINE && e.GetType() != ENTITY_ARC)
            return false;
        return Same(StartOf(e), EndOf(e));
    });
}
