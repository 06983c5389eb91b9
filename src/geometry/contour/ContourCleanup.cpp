// Bringing a contour into the plain form that machining and the simulation
// need: no offset loops, nothing below the turning axis at the start, only
// lines and arcs, no zero-length lines, no collinear neighbours and no arcs
// too short to matter.
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/entities/EntityIntersections.h"

namespace detail_contourCleanup {

using namespace detail_contourAlgo;
using Position = CEntityList::Position;

// Replaces the member at the position by a new line between its travel
// points; the result is the new line's position.
Position ReplaceByLine(CEntityList::EntityContainer& list, Position at,
                       const rxyzcoord_record& start, const rxyzcoord_record& end)
{
    Position line = list.insert(at, std::make_unique<CTavLine>(start, end));
    list.erase(at);
    return line;
}

// Every member of the given type becomes a straight line between its ends.
void ReplaceTypeWithLines(CEntityList& members, int type)
{
    auto& list = members.Entities();
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->GetType() == type)
            it = ReplaceByLine(list, it, TravelStart(**it), TravelEnd(**it));
}

// Members of the given types are replaced in place by their own members,
// which move over (optionally taking the colour of the member they came from).
void ExpandMembers(CEntityList& members, int typeA, int typeB, bool takeColour)
{
    auto& list = members.Entities();
    for (auto it = list.begin(); it != list.end();) {
        const int type = (*it)->GetType();
        auto* holder = dynamic_cast<CMemberListHolder*>(it->get());
        if ((type != typeA && type != typeB) || holder == nullptr) {
            ++it;
            continue;
        }
        auto& inner = holder->GetMemberList().Entities();
        if (takeColour)
            for (auto& member : inner)
                member->SetColor((*it)->GetColor());
        list.splice(it, inner);
        it = list.erase(it);
    }
}

// The counter-clockwise sweep of an arc's record in its own angle unit.
double SweepInOwnUnit(const CTavArc& arc)
{
    const arctype_record& data = arc.GetArcData();
    double sweep = data.end_angle - data.start_angle;
    if (data.end_angle < data.start_angle)
        sweep += data.unit == GL_ARC_UNIT_DEGREES ? 360.0 : kMathTwoPi;
    return sweep;
}

double ArcLength(const CTavArc& arc)
{
    double sweep = SweepInOwnUnit(arc);
    if (arc.GetAngleUnit() == GL_ARC_UNIT_DEGREES)
        sweep = sweep * kMathPi * (1.0 / 180.0);
    return arc.GetRadius() * sweep;
}

bool MayMergeLines(const CTavLine& a, const CTavLine& b)
{
    const double t = GetGeometryTolerance();
    const double da = GetAngle(1, a.StartPoint(), a.EndPoint());
    const double db = GetAngle(1, b.StartPoint(), b.EndPoint());
    return std::fabs(da - db) <= t && Same(a.EndPoint(), b.StartPoint());
}

// Two pieces of one circle that run the same way and meet; a merge that
// would close the circle is not made (the merged arc would have no sweep).
bool MayMergeArcs(const CTavArc& a, const CTavArc& b)
{
    const double t = GetGeometryTolerance();
    const arctype_record& ra = a.GetArcData();
    const arctype_record& rb = b.GetArcData();
    return Same(rxyzcoord_record{ra.cx, ra.cy, 0.0}, rxyzcoord_record{rb.cx, rb.cy, 0.0}) &&
           std::fabs(ra.radius - rb.radius) <= t && a.GetOrientation() == b.GetOrientation() &&
           Same(a.EndPoint(), b.StartPoint()) && !Same(b.EndPoint(), a.StartPoint());
}

// Merges b into a when they continue each other; true when merged.
bool MergePair(CTavEntity& a, const CTavEntity& b)
{
    if (IsLine(a) && IsLine(b)) {
        auto& la = static_cast<CTavLine&>(a);
        const auto& lb = static_cast<const CTavLine&>(b);
        if (!MayMergeLines(la, lb))
            return false;
        la.SetPoint(2, lb.EndPoint().x, lb.EndPoint().y, lb.EndPoint().z);
        return true;
    }
    if (IsArc(a) && IsArc(b)) {
        auto& aa = static_cast<CTavArc&>(a);
        const auto& ab = static_cast<const CTavArc&>(b);
        if (!MayMergeArcs(aa, ab))
            return false;
        aa.SetEndPoint(ab.EndPoint());
        return true;
    }
    return false;
}

// The nearest line or arc member after (or before) the position.
CTavEntity* NeighbourAfter(CEntityList::EntityContainer& list, Position at)
{
    for (auto it = std::next(at); it != list.end(); ++it)
        if (IsLineOrArc(**it))
            return it->get();
    return nullptr;
}

CTavEntity* NeighbourBefore(CEntityList::EntityContainer& list, Position at)
{
    while (at != list.begin()) {
        --at;
        if (IsLineOrArc(**at))
            return at->get();
    }
    return nullptr;
}

bool IsTinyArc(const CTavArc& arc)
{
    const double chord = Distance2D(arc.StartPoint(), arc.EndPoint());
    return SweepInOwnUnit(arc) <= 0.2 && std::fabs(chord - 0.1) < GetGeometryTolerance();
}

// The part of the loop walk of RemoveLoops after leaving a loop: the record
// used is dropped, and so is every record that lay inside the cut loop.
void DropConsumedRecords(CContour::IntersectionList& records, CEntityList::EntityContainer& list)
{
    records.pop_front();
    for (auto it = records.begin(); it != records.end();) {
        bool inside = false;
        for (auto& member : list)
            if (IsMarked(*member) && Same(TravelStart(*member), (*it)->m_point)) {
                inside = true;
                break;
            }
        it = inside ? records.erase(it) : std::next(it);
    }
}

}  // namespace detail_contourCleanup

int CContour::RemoveLoops()
{
    namespace d = detail_contourCleanup;
    auto& list = m_members.Entities();
    if (m_intersections.empty())
        return 1;
    rxyzcoord_record x = m_intersections.front()->m_point;
    bool inside = false;
    // Members marked since the walk last entered a loop: a crossing point met
    // only once closes no loop, and cutting to the end would throw away the
    // rest of the profile, so those members are kept.
    std::vector<CTavEntity*> open;
    for (auto it = list.begin();;) {
        if (it == list.end()) {
            if (!inside)
                break;
            // The point was met once: it closes no loop. Its record goes and
            // the walk goes on with the next one.
            for (CTavEntity* member : open)
                member->SetDeleted(0);
            open.clear();
            m_intersections.pop_front();
            if (m_intersections.empty())
                break;
            x = m_intersections.front()->m_point;
            inside = false;
            it = list.begin();
            continue;
        }
        if (!detail_contourAlgo::Same(detail_contourAlgo::TravelStart(**it), x)) {
            if (inside && !detail_contourAlgo::IsMarked(**it)) {
                detail_contourAlgo::Mark(**it);
                open.push_back(it->get());
            }
            ++it;
            continue;
        }
        inside = !inside;
        if (inside) {
            open.clear();
            if (!detail_contourAlgo::IsMarked(**it)) {
                detail_contourAlgo::Mark(**it);
                open.push_back(it->get());
            }
            ++it;
            continue;
        }
        open.clear();
        d::DropConsumedRecords(m_intersections, list);
        if (m_intersections.empty())
            break;
        x = m_intersections.front()->m_point;
        it = list.begin();
    }
    m_intersections.clear();
    detail_contourAlgo::EraseMarked(m_members);
    m_members.RemoveDegenerateEntities();
    return 1;
}

void CContour::TrimAtAxis()
{
    auto& list = m_members.Entities();
    const double t = GetGeometryTolerance();
    while (!list.empty() && detail_contourAlgo::TravelEnd(*list.front()).y < -t)
        list.pop_front();
    if (!list.empty() && detail_contourAlgo::TravelStart(*list.front()).y < -t &&
        detail_contourAlgo::IsLineOrArc(*list.front())) {
        CTavEntity& first = *list.front();
        rxyzcoord_record upper, lower;
        first.GetMaxCorner(upper);
        first.GetMinCorner(lower);
        const CTavLine axis(rxyzcoord_record{upper.x + 10.0, 0.0, 0.0},
                            rxyzcoord_record{lower.x - 10.0, 0.0, 0.0});
        rxyzcoord_record p1, p2;
        const int n = detail_contourAlgo::IsLine(first)
                          ? IntersectLineLine(static_cast<CTavLine&>(first), axis, p1, p2, 0)
                          : IntersectArcLine(static_cast<CTavArc&>(first), axis, p1, p2, 0);
        // A member that ends just above -T need not reach the axis: it stays.
        if (n > 0) {
            p1.y = 0.0;
            detail_contourAlgo::SetTravelPoint(first, 1, p1);
        }
    }
    m_members.RemoveDegenerateEntities();
}

void CContour::ReplaceShapesWithLines()
{
    detail_contourCleanup::ReplaceTypeWithLines(m_members, ENTITY_SHAPE);
}

void CContour::ReplaceUndercutsWithLines()
{
    detail_contourCleanup::ReplaceTypeWithLines(m_members, ENTITY_UNDERCUT);
}

void CContour::ExpandUndercuts()
{
    detail_contourCleanup::ExpandMembers(m_members, ENTITY_UNDERCUT, ENTITY_UNDERCUT, false);
}

void CContour::ExplodeShapes()
{
    detail_contourCleanup::ExpandMembers(m_members, ENTITY_UNDERCUT, ENTITY_SHAPE, true);
}

void CContour::RemoveZeroLengthLines()
{
    auto& list = m_members.Entities();
    for (auto it = list.begin(); it != list.end();) {
        const bool zero = detail_contourAlgo::IsLine(**it) &&
                          detail_contourAlgo::Same(detail_contourAlgo::TravelStart(**it),
                                                   detail_contourAlgo::TravelEnd(**it));
        it = zero ? list.erase(it) : std::next(it);
    }
}

void CContour::MergeCollinearLines()
{
    RemoveZeroLengthLines();
    auto& list = m_members.Entities();
    for (auto a = list.begin(); a != list.end() && std::next(a) != list.end();) {
        auto b = std::next(a);
        if (detail_contourCleanup::MergePair(**a, **b))
            list.erase(b);
        else
            a = b;
    }
}

void CContour::ReplaceShortArcsWithLines(int mode)
{
    const double threshold = mode == 1 ? 0.1 : 1.0;
    auto& list = m_members.Entities();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!detail_contourAlgo::IsArc(**it))
            continue;
        const auto& arc = static_cast<const CTavArc&>(**it);
        if (IsLessOrEqual(detail_contourCleanup::ArcLength(arc), threshold))
            it = detail_contourCleanup::ReplaceByLine(list, it, arc.StartPoint(), arc.EndPoint());
    }
}

void CContour::ReplaceTinyArcs()
{
    namespace d = detail_contourCleanup;
    auto& list = m_members.Entities();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!detail_contourAlgo::IsArc(**it) || !d::IsTinyArc(static_cast<CTavArc&>(**it)))
            continue;
        rxyzcoord_record start = detail_contourAlgo::TravelStart(**it);
        rxyzcoord_record end = detail_contourAlgo::TravelEnd(**it);
        if (const CTavEntity* after = d::NeighbourAfter(list, it))
            end = detail_contourAlgo::TravelStart(*after);
        if (const CTavEntity* before = d::NeighbourBefore(list, it))
            start = detail_contourAlgo::TravelEnd(*before);
        it = d::ReplaceByLine(list, it, start, end);
    }
}

int CContour::RemoveMembersBetween(Position a, Position b)
{
    auto& list = m_members.Entities();
    if (a == list.end() || b == list.end())
        return 0;
    // B must follow A; otherwise nothing is removed.
    auto it = std::next(a);
    while (it != list.end() && it != b)
        ++it;
    if (it == list.end())
        return 0;
    list.erase(std::next(a), b);
    return 1;
}

int CContour::SplitMemberAt(CTavEntity* member, const rxyzcoord_record& p)
{
    auto& list = m_members.Entities();
    const Position at = FindMember(member);
    if (at == list.end())
        return 0;
    const int end = member->IsEndPoint(p, GetGeometryTolerance());
    if (end != 0)
        return end;
    if (detail_contourAlgo::IsLine(*member)) {
        auto& line = static_cast<CTavLine&>(*member);
        if (list.size() == 1) {
            line.SetPoint(1, p.x, p.y, p.z);
            return 3;
        }
        list.insert(std::next(at), std::make_unique<CTavLine>(p, line.EndPoint()));
        line.SetPoint(2, p.x, p.y, p.z);
        return 3;
    }
    if (!detail_contourAlgo::IsArc(*member))
        return 3;
    auto& arc = static_cast<CTavArc&>(*member);
    const arctype_record& data = arc.GetArcData();
    const rxyzcoord_record centre{data.cx, data.cy, data.cz};
    const double angle = GetAngle(data.unit == GL_ARC_UNIT_DEGREES ? 1 : 0, centre, p);
    auto piece = std::make_unique<CTavArc>(data);
    piece->SetOrientation(arc.GetOrientation());
    if (arc.GetOrientation() == CTavArc::CLOCKWISE) {
        arc.SetStartAngle(angle);
        piece->SetEndAngle(angle);
    } else {
        arc.SetEndAngle(angle);
        piece->SetStartAngle(angle);
    }
    list.insert(std::next(at), std::move(piece));
    return 3;
}
