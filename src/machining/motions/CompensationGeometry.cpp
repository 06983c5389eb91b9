#include "machining/motions/CompensationGeometry.h"

#include <cmath>
#include <vector>

namespace compensation {

namespace detail_CompensationGeometry {

constexpr double kTolerance = 1e-5;

double Length(double x, double y) { return std::hypot(x, y); }

double AngleOf(const rxyzcoord_record& c, const rxyzcoord_record& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// Whether angle a lies on the arc's sweep from its start to its end.
bool OnArc(const Element& arc, const rxyzcoord_record& p) {
    const double twoPi = 2.0 * M_PI;
    double from = AngleOf(arc.centre, arc.start), to = AngleOf(arc.centre, arc.end), a = AngleOf(arc.centre, p);
    if (arc.orientation == 1) std::swap(from, to);  // walk counter-clockwise from 'from' to 'to'
    auto norm = [&](double v) {
        v = std::fmod(v - from, twoPi);
        return v < 0 ? v + twoPi : v;
    };
    double sweep = norm(to);
    if (sweep < kTolerance) sweep = twoPi;
    return norm(a) <= sweep + kTolerance / arc.radius || norm(a) >= twoPi - kTolerance / arc.radius;
}

bool OnSegment(const Element& line, const rxyzcoord_record& p) {
    const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
    const double len2 = dx * dx + dy * dy;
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
        const double t = ((b.start.x - a.start.x) * d2y - (b.start.y - a.start.y) * d2x) / den;
        out.push_back(rxyzcoord_record{a.start.x + t * d1x, a.start.y + t * d1y, 0});
        return out;
    }
    if (a.arc && b.arc) {
        const double dx = b.centre.x - a.centre.x, dy = b.centre.y - a.centre.y;
        const double d = Length(dx, dy);
        if (d < 1e-12 || d > a.radius + b.radius + kTolerance || d < std::fabs(a.radius - b.radius) - kTolerance)
            return out;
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
    const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - arc.radius * arc.radius;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < -kTolerance) return out;
    const double root = std::sqrt(std::max(0.0, disc));
    for (double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)})
        out.push_back(rxyzcoord_record{line.start.x + t * dx, line.start.y + t * dy, 0});
    return out;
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
        const double f = radius / element.radius;
        return rxyzcoord_record{element.centre.x + (p.x - element.centre.x) * f,
                                element.centre.y + (p.y - element.centre.y) * f, p.z};
    };
    out.radius = radius;
    out.start = scaled(element.start);
    out.end = scaled(element.end);
    return out;
}

bool JoinOffsetElements(Element& first, Element& second, int side, double distance,
                        std::optional<Element>& connection) {
    using namespace detail_CompensationGeometry;
    connection.reset();
    const rxyzcoord_record corner = first.end;
    const std::optional<Element> a = OffsetElement(first, side, distance);
    const std::optional<Element> b = OffsetElement(second, side, distance);
    if (!a || !b) return false;
    first = *a;
    second = *b;
    const rxyzcoord_record* best = nullptr;
    double bestDistance = 0.0;
    const std::vector<rxyzcoord_record> meets = CarrierIntersections(first, second);
    for (const rxyzcoord_record& p : meets) {
        if (!OnElement(first, p) || !OnElement(second, p)) continue;
        const double d = Length(p.x - corner.x, p.y - corner.y);
        if (best == nullptr || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    if (best != nullptr) {
        first.end.x = second.start.x = best->x;
        first.end.y = second.start.y = best->y;
        return true;
    }
    const double from = AngleOf(corner, first.end), to = AngleOf(corner, second.start);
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
    return true;
}

}  // namespace compensation
