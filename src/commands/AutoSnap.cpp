/*
 * Looks for a snap point near the cursor in two independent passes: first on the line or arc
 * picked within the aperture, then on the grid. Each pass offers its points to one shared
 * Candidate, which keeps a single winner, so the order of the offers matters. The output arguments
 * are written only when a candidate was found.
 */
#include "commands/AutoSnap.h"

#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/EntityIntersections.h"

namespace detail_autosnap {

// A candidate is replaced only by a point strictly nearer in x and in y.
struct Candidate {
    bool found = false;
    rxyzcoord_record point{};
    int kind = 0;

    // The first offer is always taken; a later one must beat it on both axes. If the held point is
    // 3 off in x and 1 in y, one that is 1 off in x and 2 in y is refused, because y got worse.
    // Equal distances keep the earlier point.
    void Offer(const rxyzcoord_record& p, const rxyzcoord_record& at, int k)
    {
        if (found && !(std::fabs(p.x - at.x) < std::fabs(point.x - at.x) &&
                       std::fabs(p.y - at.y) < std::fabs(point.y - at.y)))
            return;
        found = true;
        point = p;
        kind = k;
    }
};

// An arc counts as closed when its two end points agree within 1e-05 in x and y. Such a circle
// gets no end or mid snap; a line is no CTavArc and gives false.
bool IsFullCircle(const CTavEntity& e)
{
    const auto* arc = dynamic_cast<const CTavArc*>(&e);
    if (arc == nullptr)
        return false;
    rxyzcoord_record s{}, t{};
    arc->GetStartPoint(s);
    arc->GetEndPoint(t);
    return std::fabs(s.x - t.x) < 1e-05 && std::fabs(s.y - t.y) < 1e-05;
}

}  // namespace detail_autosnap

namespace autosnap {

int FindAutoSnapPoint(CEntityList& drawing, const CCommandHost::SnapSettings& s,
                      const rxyzcoord_record& p, rxyzcoord_record& out, int& kind)
{
    using namespace detail_autosnap;
    if (s.snap == 0)
        return 0;
    Candidate c;
    // Layer 0: the current layer, or every layer when the drawing picks on all.
    CTavEntity* e = drawing.PickEntity(p, s.aperture, 0xFFFF, 0, 0, 0, 0);
    if (e != nullptr && (e->GetType() == 0x1 || e->GetType() == 0x2)) {
        const bool full = IsFullCircle(*e);
        if (s.end && !full) {
            rxyzcoord_record end{};
            e->GetNearerEnd(end, p);
            c.Offer(end, p, kEnd);
        }
        rxyzcoord_record mid{};
        if (s.mid && !full && e->GetMidPoint(mid))
            c.Offer(mid, p, kMid);
        rxyzcoord_record centre{};
        if (s.centre && e->GetType() == 0x2 && e->GetCentre(centre))
            c.Offer(centre, p, kCentre);
        if (s.intersection) {
            // The second object is searched for in three times the aperture, since it may pass
            // farther from the cursor than the one picked.
            if (CTavEntity* other = drawing.PickNearestOther(p, 3.0 * s.aperture, e, 1)) {
                rxyzcoord_record a{}, b{};
                const int n = IntersectEntityPair(e, other, a, b, 0);
                if (n >= 1) {
                    rxyzcoord_record nearer = a;
                    // Two crossings are compared by true distance here, so only the closer one is
                    // offered.
                    if (n >= 2 && std::hypot(b.x - p.x, b.y - p.y) < std::hypot(a.x - p.x, a.y - p.y))
                        nearer = b;
                    c.Offer(nearer, p, kIntersection);
                }
            }
        }
    }
    if (s.grid && s.gridPoint && s.gridSpacing > 0.0) {
        const double g = s.gridSpacing;
        // Adding half a spacing before floor rounds to the nearest grid line, also below zero:
        // with g = 10, 17 gives floor(2.2) * 10 = 20 and -6 gives floor(-0.1) * 10 = -10.
        const rxyzcoord_record gp{std::floor((p.x + g / 2) / g) * g, std::floor((p.y + g / 2) / g) * g,
                                  p.z};
        // A grid point has no kind of its own and is reported as an end point.
        if (std::hypot(gp.x - p.x, gp.y - p.y) < s.aperture)
            c.Offer(gp, p, kEnd);
    }
    if (!c.found)
        return 0;
    out = c.point;
    kind = c.kind;
    return 1;
}

}  // namespace autosnap
