/*
 * Offsets lines and arcs sideways in the XY plane and joins neighbouring offsets at their shared
 * corner. JoinOffsetElements offsets both elements itself, intersects their carriers, then moves
 * their ends to a meeting point or bridges the gap with an arc. It overwrites its arguments, so
 * callers pass programmed elements, not ones already offset, and keep the programmed form for
 * RunsBackwards, which compares the joined ends with it. Side 0 is left of travel and 1 right;
 * orientation 2 is counter-clockwise and 1 clockwise.
 */
#include "machining/motions/CompensationGeometry.h"

#include <cmath>
#include <vector>

namespace compensation {

namespace detail_CompensationGeometry {

constexpr double kTolerance = 1e-5;
// Below this sine of the angle between them, two directions are one: the
// offsets of a tangent joint meet where they are.
constexpr double kTangentSine = 1e-6;

double Length(double x, double y) { return std::hypot(x, y); }

double AngleOf(const rxyzcoord_record& c, const rxyzcoord_record& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// Whether angle a lies on the arc's sweep from its start to its end.
bool OnArc(const Element& arc, const rxyzcoord_record& p) {
    const double twoPi = 2.0 * M_PI;
    double from = AngleOf(arc.centre, arc.start), to = AngleOf(arc.centre, arc.end), a = AngleOf(arc.centre, p);
    if (arc.orientation == 1) std::swap(from, to);  // walk counter-clockwise from 'from' to 'to'
    auto norm = [&](double v) {
        // The result of fmod keeps the sign of its dividend, so negative angles are lifted into
        // one turn: from 170 to -170 degrees gives -340, then 20.
        v = std::fmod(v - from, twoPi);
        return v < 0 ? v + twoPi : v;
    };
    double sweep = norm(to);
    // Equal start and end angles mean a full circle, not an empty arc.
    if (sweep < kTolerance) sweep = twoPi;
    // Dividing by the radius turns the length tolerance into an angle. The second test catches
    // points just before the start, which normalise to almost a full turn.
    return norm(a) <= sweep + kTolerance / arc.radius || norm(a) >= twoPi - kTolerance / arc.radius;
}

bool OnSegment(const Element& line, const rxyzcoord_record& p) {
    const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
    const double len2 = dx * dx + dy * dy;
    // Position along the line, 0 at the start and 1 at the end. The distance from the line is not
    // tested, so p must already lie on the carrier, and the line must have a length.
    const double t = ((p.x - line.start.x) * dx + (p.y - line.start.y) * dy) / len2;
    const double slack = kTolerance / std::sqrt(len2);
    return t >= -slack && t <= 1.0 + slack;
}

bool OnElement(const Element& e, const rxyzcoord_record& p) { return e.arc ? OnArc(e, p) : OnSegment(e, p); }

// Intersections of the carriers (infinite line or full circle) of a and b.
std::vector<rxyzcoord_record> CarrierIntersections(const Element& a, const Element& b) {
    std::vector<rxyzcoord_record> out;
    if (!a.arc && !b.arc) {
        const double d1x = a.end.x - a.start.x, d1y = a.end.y - a.start.y;
        const double d2x = b.end.x - b.start.x, d2y = b.end.y - b.start.y;
        const double den = d1x * d2y - d1y * d2x;
        if (std::fabs(den) < 1e-12) return out;
        // Fraction of a's length at the crossing. For a from (0,0) to (10,0) and b from (4,-2) to
        // (4,2), den is 40 and t is 16 / 40 = 0.4, the point (4,0).
        const double t = ((b.start.x - a.start.x) * d2y - (b.start.y - a.start.y) * d2x) / den;
        out.push_back(rxyzcoord_record{a.start.x + t * d1x, a.start.y + t * d1y, 0});
        return out;
    }
    if (a.arc && b.arc) {
        const double dx = b.centre.x - a.centre.x, dy = b.centre.y - a.centre.y;
        const double d = Length(dx, dy);
        if (d < 1e-12 || d > a.radius + b.radius + kTolerance || d < std::fabs(a.radius - b.radius) - kTolerance)
            return out;
        // Distance from a's centre to the common chord; h is half that chord. Radii of 5 with
        // centres 6 apart give 3 and 4. Touching circles give h near 0 and practically the same
        // point twice.
        const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
        const double h = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
        const double mx = a.centre.x + along * dx / d, my = a.centre.y + along * dy / d;
        out.push_back(rxyzcoord_record{mx + h * dy / d, my - h * dx / d, 0});
        out.push_back(rxyzcoord_record{mx - h * dy / d, my + h * dx / d, 0});
        return out;
    }
    const Element& line = a.arc ? b : a;
    const Element& arc = a.arc ? a : b;
    const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
    const double fx = line.start.x - arc.centre.x, fy = line.start.y - arc.centre.y;
    // Coefficients of the quadratic in t along the line. A line from (-10,0) to (10,0) and a
    // circle of radius 5 about the origin give 400, -400 and 75, so t is 0.25 and 0.75, at x = -5
    // and 5.
    const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - arc.radius * arc.radius;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < -kTolerance) return out;
    const double root = std::sqrt(std::max(0.0, disc));
    for (double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)})
        out.push_back(rxyzcoord_record{line.start.x + t * dx, line.start.y + t * dy, 0});
    return out;
}

// The direction of travel along e at p (p on e).
rxyzcoord_record TangentAt(const Element& e, const rxyzcoord_record& p) {
    if (!e.arc) {
        const double dx = e.end.x - e.start.x, dy = e.end.y - e.start.y;
        const double len = Length(dx, dy);
        return len < kTolerance ? rxyzcoord_record{0, 0, 0} : rxyzcoord_record{dx / len, dy / len, 0};
    }
    const double rx = p.x - e.centre.x, ry = p.y - e.centre.y;
    const double len = Length(rx, ry);
    if (len < kTolerance) return {0, 0, 0};
    // Counter-clockwise travel is a quarter turn left of the radius.
    return e.orientation == 2 ? rxyzcoord_record{-ry / len, rx / len, 0} : rxyzcoord_record{ry / len, -rx / len, 0};
}

// A concave arc smaller than the distance: the nose cannot enter it. (One
// of the same radius shrinks to a point the nose turns about.)
bool OffsetVanishes(const Element& e, int side, double distance) {
    const bool inward = (side == 0) == (e.orientation == 2);
    return e.arc && e.radius >= kTolerance && inward && e.radius - distance < -kTolerance;
}

template <typename Accept>
const rxyzcoord_record* Nearest(const std::vector<rxyzcoord_record>& points, const rxyzcoord_record& to,
                                Accept accept) {
    // The result points into the caller's vector, which must outlive it; null means that no point
    // was accepted.
    const rxyzcoord_record* best = nullptr;
    double bestDistance = 0.0;
    for (const rxyzcoord_record& p : points) {
        if (!accept(p)) continue;
        const double d = Length(p.x - to.x, p.y - to.y);
        if (best == nullptr || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace detail_CompensationGeometry

std::optional<Element> OffsetElement(const Element& element, int side, double distance) {
    using namespace detail_CompensationGeometry;
    Element out = element;
    if (!element.arc) {
        const double dx = element.end.x - element.start.x, dy = element.end.y - element.start.y;
        const double len = Length(dx, dy);
        if (len < kTolerance) return std::nullopt;
        const double sign = side == 0 ? 1.0 : -1.0;
        // The direction turned a quarter left, or right for side 1: a line from (0,0) to (10,0)
        // offset by 2 moves to y = 2 or y = -2.
        const double nx = -dy / len * distance * sign, ny = dx / len * distance * sign;
        out.start.x += nx;
        out.start.y += ny;
        out.end.x += nx;
        out.end.y += ny;
        return out;
    }
    // Left of a counter-clockwise arc is towards its centre.
    const bool inward = (side == 0) == (element.orientation == 2);
    const double radius = element.radius + (inward ? -distance : distance);
    if (radius < kTolerance || element.radius < kTolerance) return std::nullopt;
    auto scaled = [&](const rxyzcoord_record& p) {
        // Scaling about the centre keeps the angles, so the sweep stays the same: radius 10
        // reduced to 8 scales both ends by 0.8.
        const double f = radius / element.radius;
        return rxyzcoord_record{element.centre.x + (p.x - element.centre.x) * f,
                                element.centre.y + (p.y - element.centre.y) * f, p.z};
    };
    out.radius = radius;
    out.start = scaled(element.start);
    out.end = scaled(element.end);
    return out;
}

JoinResult JoinOffsetElements(Element& first, Element& second, int side, double distance,
                              std::optional<Element>& connection) {
    using namespace detail_CompensationGeometry;
    connection.reset();
    const rxyzcoord_record corner = first.end;
    const std::optional<Element> a = OffsetElement(first, side, distance);
    const std::optional<Element> b = OffsetElement(second, side, distance);
    if (!a || !b) {
        // Interference is kept for an arc too small for the distance; a line too short, or an arc
        // shrunk to a point, gives NoOffset. Both elements are still unchanged here.
        return (!a && OffsetVanishes(first, side, distance)) || (!b && OffsetVanishes(second, side, distance))
                   ? JoinResult::Interference
                   : JoinResult::NoOffset;
    }
    const rxyzcoord_record t1 = TangentAt(first, first.end), t2 = TangentAt(second, second.start);
    // Sine of the turn at the corner, positive to the left. It is taken from the programmed
    // elements, before the offsets replace them.
    const double turn = t1.x * t2.y - t1.y * t2.x;
    first = *a;
    second = *b;
    const std::vector<rxyzcoord_record> meets = CarrierIntersections(first, second);
    if ((side == 0 && turn > kTangentSine) || (side == 1 && turn < -kTangentSine)) {
        // Inside corner: where the carriers meet, nearest the corner, even
        // off the elements themselves.
        const rxyzcoord_record* best = Nearest(meets, corner, [](const rxyzcoord_record&) { return true; });
        if (best == nullptr) return JoinResult::Interference;
        // Lines (0,0) to (10,0) to (10,10) offset left by 2 run along y = 2 and x = 8 and are both
        // cut back to (8,2).
        first.end.x = second.start.x = best->x;
        first.end.y = second.start.y = best->y;
        return JoinResult::Joined;
    }
    const rxyzcoord_record* best = Nearest(meets, corner, [&](const rxyzcoord_record& p) {
        return OnElement(first, p) && OnElement(second, p);
    });
    if (best != nullptr) {
        first.end.x = second.start.x = best->x;
        first.end.y = second.start.y = best->y;
        return JoinResult::Joined;
    }
    const double from = AngleOf(corner, first.end), to = AngleOf(corner, second.start);
    // The remainder keeps the difference within half a turn, so 179 and -179 degrees count as 2
    // apart. Offset ends that coincide need no arc. The same two lines offset right by 2 end at
    // (10,-2) and start at (12,0), so an arc about (10,0) bridges them.
    if (std::fabs(std::remainder(to - from, 2.0 * M_PI)) >= kTolerance) {
        Element arc;
        arc.arc = true;
        arc.centre = corner;
        arc.radius = distance;
        arc.start = first.end;
        arc.end = second.start;
        // A tool on the left goes round an outside corner clockwise.
        arc.orientation = side == 0 ? 1 : 2;
        connection = arc;
    }
    return JoinResult::Joined;
}

bool RunsBackwards(const Element& programmed, const rxyzcoord_record& start, const rxyzcoord_record& end) {
    using namespace detail_CompensationGeometry;
    if (!programmed.arc) {
        const double dx = programmed.end.x - programmed.start.x, dy = programmed.end.y - programmed.start.y;
        const double len = Length(dx, dy);
        if (len < kTolerance) return false;
        // Travel measured along the programmed direction: on a line from x = 0 to x = 10, joints
        // at 7 and then 4 give -3, which is backwards.
        return ((end.x - start.x) * dx + (end.y - start.y) * dy) / len < -kTolerance;
    }
    // Angles walked in the arc's own direction, from its programmed start:
    // the joints lie near the programmed ends, within half a turn.
    const double turn = programmed.orientation == 2 ? 1.0 : -1.0;
    const double a0 = AngleOf(programmed.centre, programmed.start);
    const double a1 = AngleOf(programmed.centre, programmed.end);
    double sweep = std::fmod(turn * (a1 - a0), 2.0 * M_PI);
    // A sweep of zero or less gains a full turn, so equal programmed ends count as a whole circle.
    if (sweep <= kTolerance) sweep += 2.0 * M_PI;
    const double from = turn * std::remainder(AngleOf(programmed.centre, start) - a0, 2.0 * M_PI);
    // Both joints become angles from the programmed start. For a counter-clockwise arc from 0 to
    // 90 degrees with joints at 60 and 50, from is 60 and to is 90 - 40 = 50, so the arc runs
    // backwards by 10 degrees.
    const double to = sweep + turn * std::remainder(AngleOf(programmed.centre, end) - a1, 2.0 * M_PI);
    return (to - from) * programmed.radius < -kTolerance;
}

}  // namespace compensation
