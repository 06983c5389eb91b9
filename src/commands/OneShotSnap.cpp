/*
 * Moves a point to a feature of the drawing: an end, intersection, centre, midpoint or tangent
 * point. A click and cursor tracking both run through Snap, which picks an entity near the point,
 * narrows it to the element there (except for a centre) and branches on the mode. They differ in
 * aperture, in messages, and in whether the caller's point or a copy is worked on. Line commands
 * take a separate path that weighs the nearer end of the picked entity against a grid node. Each
 * path returns 1 when it found a point and 0 otherwise.
 */
#include "commands/OneShotSnap.h"

#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"

namespace detail_oneshotsnap {

constexpr int kLine = 0x1, kArc = 0x2, kPoint = 0x1000, kContour = 0x400;
constexpr double kUnset = -999999.999;

struct Apertures {
    double pick;      // aperture handed to the pick (which halves it)
    double element;   // tolerance of the element at the point
    bool messages;
};

void Message(const Apertures& a, unsigned id)
{
    if (a.messages)
        platform::ShowMessageId(id, platform::MB_OK);
}

// An arc counts as closed when its start and end agree within 1e-05 in both x and y; z is not
// compared.
bool IsFullCircle(const CTavEntity& e)
{
    if (e.GetType() != kArc)
        return false;
    rxyzcoord_record s{}, t{};
    e.GetStartPoint(s);
    e.GetEndPoint(t);
    return std::fabs(s.x - t.x) < 1e-05 && std::fabs(s.y - t.y) < 1e-05;
}

CTavEntity* PickAt(const oneshot::Context& c, const rxyzcoord_record& p, double aperture)
{
    if (c.drawing == nullptr)
        return nullptr;
    if (c.workMode == 1)
        return c.drawing->PickEntity(p, aperture, kContour, 1, 0, 0, 0);
    return c.drawing->PickEntity(p, aperture, 0xFFFF, 0, 0, 0, 0);
}

double Distance(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The tangent points from q to the circle: the one nearer to p.
bool TangentPoint(const CTavArc& arc, const rxyzcoord_record& q, const rxyzcoord_record& p,
                  rxyzcoord_record& out)
{
    const arctype_record& a = arc.GetArcData();
    const double dx = q.x - a.cx, dy = q.y - a.cy;
    const double d = std::hypot(dx, dy);
    // From inside the circle there is no tangent, and on it the two points fall together; both
    // cases are refused, which also keeps the division from meeting d = 0 for a radius of zero or
    // more.
    if (d <= a.radius)
        return false;
    const double base = std::atan2(dy, dx);
    const double off = std::acos(a.radius / d);
    rxyzcoord_record t1{a.cx + a.radius * std::cos(base + off),
                        a.cy + a.radius * std::sin(base + off), p.z};
    rxyzcoord_record t2{a.cx + a.radius * std::cos(base - off),
                        a.cy + a.radius * std::sin(base - off), p.z};
    out = Distance(t2, p) < Distance(t1, p) ? t2 : t1;
    return true;
}

int Snap(const oneshot::Context& c, rxyzcoord_record& p, const Apertures& a)
{
    CTavEntity* e = PickAt(c, p, a.pick);
    // A null drawing also ends here, because PickAt then returns null; the cases below can
    // therefore use c.drawing without a test.
    if (e == nullptr || c.workMode == 2) {
        Message(a, 40032);
        return 0;
    }
    switch (c.mode) {
    case oneshot::kEndOf: {
        // A closed circle has no end to offer, so it is refused without a message.
        if (IsFullCircle(*e))
            return 0;
        CTavEntity* el = e->EntityAt(p, a.element);
        if (el == nullptr ||
            (el->GetType() != kLine && el->GetType() != kArc && el->GetType() != kPoint))
            return 0;
        return el->SnapToEnd(p) ? 1 : 0;
    }
    case oneshot::kIntersectionOf: {
        CTavEntity* other = c.drawing->PickNearestOther(p, a.pick, e, 1);
        if (other == nullptr) {
            Message(a, 40158);
            return 0;
        }
        CTavEntity* ea = e->EntityAt(p, a.element);
        CTavEntity* eb = other->EntityAt(p, a.element);
        auto lineOrArc = [](CTavEntity* x) {
            return x != nullptr && (x->GetType() == kLine || x->GetType() == kArc);
        };
        if (!lineOrArc(ea) || !lineOrArc(eb))
            return 0;
        rxyzcoord_record i1{}, i2{};
        const int n = IntersectEntityPair(ea, eb, i1, i2, 0);
        if (n <= 0)
            return 0;
        // With two intersections the one nearer to p wins, and on a tie the first.
        const rxyzcoord_record hit = n >= 2 && Distance(i2, p) < Distance(i1, p) ? i2 : i1;
        p = {hit.x, hit.y, c.z};
        return 1;
    }
    case oneshot::kCenterOf: {
        rxyzcoord_record centre{};
        if (!e->GetCentre(centre)) {
            Message(a, 40033);
            return 0;
        }
        p = centre;
        return 1;
    }
    case oneshot::kMidOf: {
        CTavEntity* el = e->EntityAt(p, a.element);
        if (el == nullptr || (el->GetType() != kLine && el->GetType() != kArc))
            return 0;
        if (!el->SnapToMid(p)) {
            Message(a, 40157);
            return 0;
        }
        return 1;
    }
    case oneshot::kTangentTo: {
        // Picks afresh with half the aperture of the first pick, so t can be null although e was
        // found; the cast below then gives null as well.
        CTavEntity* t = c.drawing->PickEntity(p, a.pick / 2.0, 0xFFFF, 0, 0, 0, 0);
        CTavEntity* el = t ? t->EntityAt(p, a.element) : nullptr;
        const auto* arc = dynamic_cast<const CTavArc*>(el);
        if (arc == nullptr)
            return 0;
        if (oneshot::IsTangentCommand(c.command)) {
            rxyzcoord_record near{};
            arc->GetNearestPoint(near, p);
            p = near;
            return 1;
        }
        rxyzcoord_record tp{};
        // Only the tangent point nearer to p is tried. If it lies off the arc's span, the other
        // one is not tested and the snap fails.
        if (!TangentPoint(*arc, c.firstPoint, p, tp) || !arc->IsPointOn(tp)) {
            // This failure overwrites p, so a caller of ApplyOneShotSnap must not go on using its
            // point after a 0 here.
            p = {kUnset, kUnset, kUnset};
            return 0;
        }
        p = {tp.x, tp.y, c.z};
        return 1;
    }
    default: return 0;
    }
}

// Distances count in x and in y apart: a is nearer to p than b only when it
// is strictly nearer along both.
bool NearerInXAndY(const rxyzcoord_record& a, const rxyzcoord_record& b, const rxyzcoord_record& p)
{
    return std::fabs(a.x - p.x) < std::fabs(b.x - p.x) && std::fabs(a.y - p.y) < std::fabs(b.y - p.y);
}

}  // namespace detail_oneshotsnap

namespace oneshot {

bool IsTangentCommand(int command)
{
    switch (command) {
    case 20045: case 20053: case 20147: case 20148: case 20149:
    case 20153: case 20155: case 20156: case 20157: return true;
    default: return false;
    }
}

int ApplyOneShotSnap(const Context& context, rxyzcoord_record& p)
{
    // Picked within the aperture: the pick halves what it is given.
    const detail_oneshotsnap::Apertures a{2.0 * context.aperture, context.aperture, true};
    return detail_oneshotsnap::Snap(context, p, a);
}

int TrackOneShotSnap(const Context& context, const rxyzcoord_record& cursor, rxyzcoord_record& out)
{
    const bool both = context.mode == kIntersectionOf;
    // With an aperture of 4, tracking hands 8 to the pick for intersections, as a click does, but
    // 4 for the other modes.
    const detail_oneshotsnap::Apertures a{both ? 2.0 * context.aperture : context.aperture,
                                          context.aperture, false};
    rxyzcoord_record p = cursor;
    out = {detail_oneshotsnap::kUnset, detail_oneshotsnap::kUnset, detail_oneshotsnap::kUnset};
    if (!detail_oneshotsnap::Snap(context, p, a))
        return 0;
    out = p;
    return 1;
}

int RefineLinePoint(const Refinement& r, rxyzcoord_record& p)
{
    using detail_oneshotsnap::NearerInXAndY;
    CTavEntity* e = r.drawing != nullptr ? r.drawing->PickEntity(p, r.pickDistance, 0, 0, 0, 0, 0) : nullptr;
    // A grid of no spacing has no nodes.
    const bool grid = r.grid != 0 && r.gridSize > 0.0;
    rxyzcoord_record node = p;
    if (grid) {
        const double s = r.gridSize;
        // Rounds to the nearest node, halves going up: with a spacing of 10, 14 gives 10, 15 gives
        // 20 and -14 gives -10.
        node.x = std::floor((p.x + s / 2) / s) * s;
        node.y = std::floor((p.y + s / 2) / s) * s;
    }
    rxyzcoord_record c{};
    if (e != nullptr) {
        e->GetNearerEnd(c, p);
        // The end is kept unless the node beats it on both axes: a node off by (1,3) does not
        // replace an end off by (2,2).
        if (grid && NearerInXAndY(node, c, p))
            c = node;
    } else if (grid) {
        c = node;
    } else {
        return 0;
    }
    const double tolerance = GetGeometryTolerance();
    // The limit holds for each axis separately, so the reach is a square around p; beyond it p
    // stays unchanged.
    if (!(std::fabs(c.x - p.x) - r.pickDistance < tolerance &&
          std::fabs(c.y - p.y) - r.pickDistance < tolerance))
        return 0;
    // The line commands use x and y; the point keeps its z.
    p.x = c.x;
    p.y = c.y;
    return 1;
}

}  // namespace oneshot
