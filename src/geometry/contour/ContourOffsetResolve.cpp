// The clean-up steps of the offset: corner arcs whose neighbours cross,
// arcs whose radius vanished, the meeting of the two chain ends, and the
// connect operations that move a joint to a crossing of two carriers.
#include <cmath>
#include <iterator>

#include "geometry/contour/ContourOffset.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"

namespace detail_contourOffsetResolve {

using namespace detail_contourAlgo;
using Position = CEntityList::Position;

// The bounded crossings of two lines or arcs; other member types give none.
int BoundedCrossings(CTavEntity& a, CTavEntity& b, rxyzcoord_record& p1, rxyzcoord_record& p2)
{
    // The type test comes before the call, so on a 0 from here p1 and p2 have not been set;
    // callers look at the count before they use the points.
    if (!IsLineOrArc(a) || !IsLineOrArc(b))
        return 0;
    return IntersectEntityPair(&a, &b, p1, p2, 0);
}

// Cuts the neighbours of the marked corner arc at their crossing and frees
// the arc; the result is the position after it. Without a crossing the arc
// stays, unmarked.
Position ResolveOne(CEntityList& chain, Position arcPosition, Position prev, Position next)
{
    // The crossing is sought between the two neighbours, not with the arc itself. The caller
    // passes prev and next as real members, wrapped round if need be, because both are
    // dereferenced here without a test.
    rxyzcoord_record p1, p2;
    const int n = BoundedCrossings(**prev, **next, p1, p2);
    // With the mark cleared the arc stays as an ordinary member between its neighbours, and the
    // walk goes on behind it.
    if (n <= 0) {
        (*arcPosition)->SetDeleted(0);
        return std::next(arcPosition);
    }
    const rxyzcoord_record arcStart = TravelStart(**arcPosition);
    rxyzcoord_record p = p1;
    // Of two crossings the one nearer to the start of the corner arc wins, since that is where the
    // previous member ran into the corner. With distances 0.4 for p1 and 0.1 for p2 the joint goes
    // to p2; on a tie it stays p1.
    if (n == 2 && Distance2D(p2, arcStart) < Distance2D(p1, arcStart))
        p = p2;
    // The end of prev and the start of next take the same point, so the chain has no gap once the
    // arc between them is erased.
    SetTravelPoint(**prev, 2, p);
    SetTravelPoint(**next, 1, p);
    return chain.Entities().erase(arcPosition);
}

bool IsVanishedArc(const CTavEntity& e)
{
    // Leaving out marked arcs lets ChainRemoveVanishedArcs search from the start again after each
    // connection without finding the same arc twice.
    return IsArc(e) && !IsMarked(e) &&
           IsLessOrEqual(static_cast<const CTavArc&>(e).GetRadius(), GetGeometryTolerance());
}

Position FindVanishedArc(Position from, Position end)
{
    for (; from != end; ++from)
        if (IsVanishedArc(**from))
            return from;
    return end;
}

// Steps over the vanished arcs before the given member (no wrap-around),
// marking them; the result is the member to connect.
Position SkipVanishedBackwards(CEntityList::EntityContainer& list, Position prev)
{
    // The loop stops at the first member even when that is a vanished arc too, so the result can
    // be dereferenced but may itself be marked.
    while (IsVanishedArc(**prev)) {
        Mark(**prev);
        if (prev == list.begin())
            break;
        --prev;
    }
    return prev;
}

Position SkipVanishedForwards(CEntityList::EntityContainer& list, Position next)
{
    while (IsVanishedArc(**next)) {
        Mark(**next);
        // Looking ahead before the step keeps next from becoming end(), which the caller could not
        // dereference.
        if (std::next(next) == list.end())
            break;
        ++next;
    }
    return next;
}

bool IsPointOnCircle(const circle_record& circle, const rxyzcoord_record& p)
{
    // A circle of radius zero has no usable points; without this test its centre would pass as a
    // point on it.
    if (circle.radius == 0.0)
        return false;
    const double d = Distance2D(p, rxyzcoord_record{circle.cx, circle.cy, 0.0});
    return IsLessOrEqual(d, circle.radius) && IsEqual(d, circle.radius);
}

void ApplyMeeting(CTavEntity& first, CTavEntity& second, const rxyzcoord_record& p, int force)
{
    // With force 0 the meeting point must lie on both members as they are now, and otherwise
    // neither is changed. Any other value skips the test, so members may be extended to the point.
    // Both ends move together or not at all.
    if (force == 0 && (!first.IsPointOn(p) || !second.IsPointOn(p)))
        return;
    SetTravelPoint(first, 2, p);
    SetTravelPoint(second, 1, p);
}

// The crossings of the line's carrier with the arc's full circle that lie
// on the circle and are not its centre.
int LineCircleCandidates(const CTavLine& line, const CTavArc& arc, rxyzcoord_record* out)
{
    SetTolerance(1e-05);
    line_param_record carrier;
    // The carrier is asked for in its parameter form, hence the null pointer for the equation;
    // ConnectLineLine asks for the opposite.
    GetLineEquation(1, line.StartPoint(), line.EndPoint(), nullptr, &carrier);
    const circle_record circle = CircleOfArc(arc.GetArcData());
    rxyzcoord_record q[2];
    int count = 0;
    IntersectLineCircle(2, circle, rxyzcoord_record{}, rxyzcoord_record{}, carrier, &q[0], &q[1],
                        &count);
    const rxyzcoord_record centre{circle.cx, circle.cy, circle.cz};
    int n = 0;
    // The points that pass are packed to the front of out, which needs room for two. If q[0] fails
    // and q[1] passes, out[0] holds q[1] and the result is 1.
    for (int i = 0; i < count && i < 2; ++i)
        if (IsPointOnCircle(circle, q[i]) && !Same(q[i], centre))
            out[n++] = q[i];
    return n;
}

// Of the candidates the one nearer to the reference point (the second only
// when strictly nearer).
rxyzcoord_record NearerCandidate(const rxyzcoord_record* candidates, int n,
                                 const rxyzcoord_record& reference)
{
    // At least one candidate is required, because candidates[0] is returned without looking at n;
    // the callers leave early when there is none.
    if (n == 2 && Distance2D(candidates[1], reference) < Distance2D(candidates[0], reference))
        return candidates[1];
    return candidates[0];
}

}  // namespace detail_contourOffsetResolve

int ChainResolveCornerArcs(CEntityList& chain)
{
    namespace d = detail_contourOffsetResolve;
    auto& list = chain.Entities();
    for (auto it = list.begin(); it != list.end();) {
        // A marked arc at the front is stepped over and keeps its mark, as std::prev has nothing
        // to return there.
        if (!detail_contourAlgo::IsMarked(**it) || it == list.begin()) {
            ++it;
            continue;
        }
        auto next = std::next(it);
        if (next == list.end()) {
            // On an open chain a marked arc at the end has no following member and the walk ends
            // with the arc still marked. On a closed chain the first member follows it.
            if (chain.IsClosed() != 1)
                break;
            next = list.begin();
        }
        // ResolveOne may erase the member, so the iterator has to be taken from its result; the
        // old one must not be advanced.
        it = d::ResolveOne(chain, it, std::prev(it), next);
    }
    return 1;
}

void ChainRemoveVanishedArcs(CEntityList& chain, int closed)
{
    namespace d = detail_contourOffsetResolve;
    auto& list = chain.Entities();
    auto it = d::FindVanishedArc(list.begin(), list.end());
    while (it != list.end()) {
        // The first member of an open chain has no predecessor to connect, so it is marked for
        // removal and the search continues behind it.
        if (it == list.begin() && closed == 0) {
            detail_contourAlgo::Mark(**it);
            it = d::FindVanishedArc(std::next(it), list.end());
            continue;
        }
        // In a closed chain the member before the first is the last one. An open chain does not
        // get here with the first member, so the wrap is not applied to it.
        auto prev = it == list.begin() ? std::prev(list.end()) : std::prev(it);
        prev = d::SkipVanishedBackwards(list, prev);
        auto next = std::next(it);
        if (next == list.end()) {
            if (closed == 0) {
                detail_contourAlgo::Mark(**it);
                break;
            }
            next = list.begin();
        }
        next = d::SkipVanishedForwards(list, next);
        // Force 0 moves the ends only when the carriers meet on both members; otherwise the
        // neighbours keep their ends, although the arc between them is still marked.
        ConnectMembers(**prev, **next, 0);
        detail_contourAlgo::Mark(**it);
        // The skipping steps may have marked arcs on both sides of this one, so the search starts
        // afresh. Each pass marks the arc it handled, which brings the loop to an end.
        it = d::FindVanishedArc(list.begin(), list.end());
    }
    // Erasing waits until the walk is over, so that the iterators held during it stay valid.
    detail_contourAlgo::EraseMarked(chain);
}

void ChainJoinFirstAndLast(CEntityList& chain)
{
    auto& list = chain.Entities();
    if (list.empty() || list.size() == 1)
        return;
    CTavEntity& first = *list.front();
    CTavEntity& last = *list.back();
    rxyzcoord_record p1, p2;
    // Exactly one crossing is needed. With two it would be open which one is the joint, and the
    // ends stay where they are.
    if (detail_contourOffsetResolve::BoundedCrossings(first, last, p1, p2) != 1)
        return;
    const double g = GetGeometryTolerance();
    // A member that already has an end at the crossing, within the tolerance, is left alone; the
    // two members are tested separately, so one may move while the other stays.
    if (first.IsEndPoint(p1, g) == 0)
        detail_contourAlgo::SetTravelPoint(first, 1, p1);
    if (last.IsEndPoint(p1, g) == 0)
        detail_contourAlgo::SetTravelPoint(last, 2, p1);
}

void ConnectLineLine(CTavLine& first, CTavLine& second, int force)
{
    line_equation_record a, b;
    GetLineEquation(0, first.StartPoint(), first.EndPoint(), &a, nullptr);
    GetLineEquation(0, second.StartPoint(), second.EndPoint(), &b, nullptr);
    rxyzcoord_record p;
    int count = 0;
    const rxyzcoord_record none{};
    // Mode 0 is given the two line equations; the empty parameter records and points merely fill
    // the remaining arguments.
    IntersectEntities(0, a, b, line_param_record{}, line_param_record{}, none, none, none, none, &p,
                      &count);
    // Carriers without a single common point, such as parallel ones, leave both lines unchanged
    // whatever force says.
    if (count == 1)
        detail_contourOffsetResolve::ApplyMeeting(first, second, p, force);
}

void ConnectLineArc(CTavLine& first, CTavArc& second, int force)
{
    rxyzcoord_record candidates[2];
    const int n = detail_contourOffsetResolve::LineCircleCandidates(first, second, candidates);
    if (n == 0)
        return;
    // The end of the first member is the old joint, so the crossing nearer to it moves the joint
    // least.
    const rxyzcoord_record p =
        detail_contourOffsetResolve::NearerCandidate(candidates, n, first.EndPoint());
    detail_contourOffsetResolve::ApplyMeeting(first, second, p, force);
}

void ConnectArcLine(CTavArc& first, CTavLine& second, int force)
{
    rxyzcoord_record candidates[2];
    // The helper takes the line first, so the members are swapped here; the meeting below keeps
    // the travel order, arc before line.
    const int n = detail_contourOffsetResolve::LineCircleCandidates(second, first, candidates);
    if (n == 0)
        return;
    const rxyzcoord_record p =
        detail_contourOffsetResolve::NearerCandidate(candidates, n, first.EndPoint());
    detail_contourOffsetResolve::ApplyMeeting(first, second, p, force);
}

void ConnectArcArc(CTavArc& first, CTavArc& second, int force)
{
    circle_record c1 = CircleOfArc(first.GetArcData());
    circle_record c2 = CircleOfArc(second.GetArcData());
    rxyzcoord_record q[2];
    int count = 0;
    IntersectCircles(0, &c1, &c2, &q[0], &q[1], &count);
    if (count <= 0)
        return;
    const rxyzcoord_record end = first.EndPoint();
    const bool secondNearer = count == 2 && Distance2D(q[1], end) < Distance2D(q[0], end);
    if (secondNearer) {
        // The nearer crossing has been tested here, so ApplyMeeting is told to force it. If it
        // misses one of the arcs and force is 0, control falls through and q[0] is tried although
        // it lies farther away.
        if (force != 0 || (first.IsPointOn(q[1]) && second.IsPointOn(q[1]))) {
            detail_contourOffsetResolve::ApplyMeeting(first, second, q[1], 1);
            return;
        }
    }
    detail_contourOffsetResolve::ApplyMeeting(first, second, q[0], force);
}

// The order of the arguments matters: first is the member whose end moves and second the one whose
// start moves. Pairs with another member type are left unchanged.
void ConnectMembers(CTavEntity& first, CTavEntity& second, int force)
{
    using detail_contourAlgo::IsArc;
    using detail_contourAlgo::IsLine;
    if (IsLine(first) && IsLine(second))
        ConnectLineLine(static_cast<CTavLine&>(first), static_cast<CTavLine&>(second), force);
    else if (IsLine(first) && IsArc(second))
        ConnectLineArc(static_cast<CTavLine&>(first), static_cast<CTavArc&>(second), force);
    else if (IsArc(first) && IsLine(second))
        ConnectArcLine(static_cast<CTavArc&>(first), static_cast<CTavLine&>(second), force);
    else if (IsArc(first) && IsArc(second))
        ConnectArcArc(static_cast<CTavArc&>(first), static_cast<CTavArc&>(second), force);
}
