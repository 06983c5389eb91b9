// Where a line or an entity meets a contour. The queries intersect each
// line and arc member with the other geometry and change nothing.
#include <iterator>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/GeoMath.h"

namespace detail_contourQueries {

using detail_contourAlgo::IsLineOrArc;
using detail_contourAlgo::TravelEnd;
using detail_contourAlgo::TravelStart;

// Intersections of a member with the other entity, the member first; 0 for
// member types that take no part.
int MemberHits(CTavEntity& member, CTavEntity& other, rxyzcoord_record& p1,
               rxyzcoord_record& p2)
{
    // Only the member is checked here; the other entity goes to the intersection unchecked, so its
    // type is left to IntersectEntityPair.
    if (!IsLineOrArc(member))
        return 0;
    return IntersectEntityPair(&member, &other, p1, p2, 0);
}

}  // namespace detail_contourQueries

// Hits are added up member by member without a correction at the joints, so a line through a joint
// may count for both neighbours; CountIntersections makes that correction. An empty sink is
// allowed and gives the count alone.
int CContour::IntersectWithLine(const CTavLine& line, const LineHitSink& sink) const
{
    int total = 0;
    for (const auto& member : m_members.Entities()) {
        rxyzcoord_record p1, p2;
        int n = 0;
        if (member->GetType() == ENTITY_LINE) {
            n = IntersectLineLine(static_cast<const CTavLine&>(*member), line, p1, p2, 0);
            if (n == 1 && sink)
                sink(p1, member->Clone(), m_nId);
        } else if (member->GetType() == ENTITY_ARC) {
            n = IntersectArcLine(static_cast<const CTavArc&>(*member), line, p1, p2, 0);
            if (n == 2 && sink) {
                // Of two hits on an arc the second is reported first. Every hit gets a clone of
                // its own, so a sink that stores both does not share one entity between them.
                sink(p2, member->Clone(), m_nId);
                sink(p1, member->Clone(), m_nId);
            } else if (n == 1 && sink) {
                sink(p1, member->Clone(), m_nId);
            }
        }
        total += n;
    }
    return total;
}

int CContour::FindLineIntersections(const CLineRecord& record, CTavEntity*& member1,
                                    CTavEntity*& member2, rxyzcoord_record& p1,
                                    rxyzcoord_record& p2) const
{
    // The line is temporary, but the member pointers handed out refer to the contour's own
    // entities: the caller must not free them or keep them beyond the life of the members.
    CTavLine line(record.start, record.end);
    int count = 0;
    for (const auto& member : m_members.Entities()) {
        rxyzcoord_record q1, q2;
        int n = 0;
        if (member->GetType() == ENTITY_ARC)
            n = IntersectArcLine(static_cast<const CTavArc&>(*member), line, q1, q2, 0);
        else if (member->GetType() == ENTITY_LINE)
            n = IntersectLineLine(static_cast<const CTavLine&>(*member), line, q1, q2, 0);
        // Two hits on one member fill both outputs, so member1 and member2 are the same entity.
        if (n == 2) {
            member1 = member2 = member.get();
            p1 = q1;
            p2 = q2;
            count += 2;
        } else if (n == 1) {
            // Single hits fill the first pair, then the second. One hit each on two members gives
            // member1, member2 and a count of 2; with a count of 0 the outputs keep their former
            // values.
            if (count == 0) {
                member1 = member.get();
                p1 = q1;
            } else {
                member2 = member.get();
                p2 = q1;
            }
            count += 1;
        }
    }
    return count;
}

int CContour::CountIntersections(CTavEntity* entity)
{
    using namespace detail_contourQueries;
    if (entity == nullptr)
        return 0;
    const double t = GetGeometryTolerance();
    auto& list = m_members.Entities();
    int total = 0;
    int lastCount = 0;
    rxyzcoord_record lastP1, lastP2;
    for (auto it = list.begin(); it != list.end(); ++it) {
        rxyzcoord_record p1, p2;
        const int n = MemberHits(**it, *entity, p1, p2);
        total += n;
        // The joint with the previous member was counted there already.
        if (it != list.begin()) {
            const rxyzcoord_record s = TravelStart(**it);
            // A hit at the start of a member is the joint already counted for its predecessor. An
            // entity through one corner yields a hit on both neighbours, and 2 - 1 leaves one.
            if ((n >= 1 && IsSamePoint(p1, s, t)) || (n == 2 && IsSamePoint(p2, s, t)))
                --total;
        }
        // After the loop these hold the hits of the last member, which the closing joint below
        // needs.
        lastCount = n;
        lastP1 = p1;
        lastP2 = p2;
    }
    // In a closed contour the end of the last member is the start of the first, whose hit there
    // was counted without a deduction in the loop. A single member has no such neighbour.
    if (list.size() > 1 && lastCount >= 1 && IsClosed()) {
        const rxyzcoord_record e = TravelEnd(*list.back());
        if (IsSamePoint(lastP1, e, t) || (lastCount == 2 && IsSamePoint(lastP2, e, t)))
            --total;
    }
    return total;
}

int CContour::CrossesEntity(CTavEntity* entity)
{
    using namespace detail_contourQueries;
    if (entity == nullptr)
        return 0;
    const double chaining = GetChainingTolerance();
    bool touched = false;
    rxyzcoord_record touch;
    for (auto& member : m_members.Entities()) {
        rxyzcoord_record p1, p2;
        const int n = MemberHits(*member, *entity, p1, p2);
        if (n >= 2)
            return 1;
        if (n != 1)
            continue;
        // A lone contact is a mere touch if it is an end point of both the member and the entity,
        // within the chaining tolerance; inside either of them it is a crossing.
        if (member->IsEndPoint(p1, chaining) == 0 || entity->IsEndPoint(p1, chaining) == 0)
            return 1;
        // Two neighbours touched at their joint report the same point, so the first touch is
        // remembered and a repeat is ignored. A touch at a different place counts as crossing.
        if (!touched) {
            touched = true;
            touch = p1;
        } else if (!IsSamePoint(touch, p1, GetGeometryTolerance())) {
            return 1;
        }
    }
    return 0;
}
