/*
 * Solves small plane problems on values passed in, with no state kept between calls. Points,
 * angles and tolerance tests form the base, the crossing functions build on them, and the fillet,
 * the arc through a point and the reflections combine both. Angles travel in degrees and become
 * radians only inside the trigonometric calls. A construction without a solution reports false or
 * a count of 0, and the two that cut lines change their segments only on success.
 */
#pragma once
// The plane constructions of the undercut generations on plain records:
// segments, arcs (counter-clockwise records in degrees), their crossings, the
// corner fillet and the arc through a point touching a line. Shared by the
// undercut classes and the pictures of the undercut dialogs.
#include <cmath>
#include <vector>

#include "core/ArcRecords.h"
#include "core/PointRecord.h"

namespace undercutgeom {

constexpr double kTol = 1e-05;
constexpr double kPi = 3.14159265358979323846;

struct Seg {
    rxyzcoord_record s{};
    rxyzcoord_record e{};
};

inline rxyzcoord_record Pt(double x, double y) { return rxyzcoord_record{x, y, 0.0}; }
inline double Rad(double deg) { return deg * kPi / 180.0; }
inline double Deg(double rad) { return rad * 180.0 / kPi; }
inline double Dist(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
// Compares x and y separately and ignores z, so the tolerance is a square around the point and not
// a circle.
inline bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b, double tol = kTol)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}
inline rxyzcoord_record AtAngle(double deg, const rxyzcoord_record& o, double d)
{
    return Pt(o.x + d * std::cos(Rad(deg)), o.y + d * std::sin(Rad(deg)));
}
// Angle of the direction a -> b in degrees, 0 to 360.
inline double AngleOf(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    double deg = Deg(std::atan2(b.y - a.y, b.x - a.x));
    if (deg < 0.0)
        deg += 360.0;
    return deg;
}
inline double Norm360(double deg)
{
    while (deg < 0.0)
        deg += 360.0;
    // Also needed after the first loop: a tiny negative angle plus 360 can round to exactly 360,
    // which must become 0.
    while (deg >= 360.0)
        deg -= 360.0;
    return deg;
}

// The ends chosen by the rules of the generations.
inline rxyzcoord_record& LowEnd(Seg& l) { return l.s.y <= l.e.y ? l.s : l.e; }
// These return references, so a caller can move the chosen end. A horizontal segment gives s as
// the low and e as the high end, so the two never name the same end.
inline rxyzcoord_record& HighEnd(Seg& l) { return l.s.y <= l.e.y ? l.e : l.s; }
// For a vertical segment the tie falls to e as the small and s as the large end, again two
// different ends.
inline rxyzcoord_record& SmallXEnd(Seg& l) { return l.s.x < l.e.x ? l.s : l.e; }
inline rxyzcoord_record& LargeXEnd(Seg& l) { return l.s.x < l.e.x ? l.e : l.s; }
inline void Reverse(Seg& l) { std::swap(l.s, l.e); }

inline bool OnSegment(const Seg& l, const rxyzcoord_record& p, double tol = kTol)
{
    const double len = Dist(l.s, l.e);
    // Testing the ends first lets a segment of no length still match its own point.
    if (Same(p, l.s, tol) || Same(p, l.e, tol))
        return true;
    if (len < 1e-12)
        return false;
    const double ux = (l.e.x - l.s.x) / len, uy = (l.e.y - l.s.y) / len;
    // t is the distance along the segment and d the distance from its line, both in drawing units
    // because the direction has length 1.
    const double t = (p.x - l.s.x) * ux + (p.y - l.s.y) * uy;
    const double d = (p.x - l.s.x) * uy - (p.y - l.s.y) * ux;
    return std::fabs(d) < tol && t > -tol && t < len + tol;
}

// Crossing of the unbounded lines through a and b; false when parallel.
inline bool CrossLines(const Seg& a, const Seg& b, rxyzcoord_record& out, double* ta = nullptr,
                       double* tb = nullptr)
{
    const double dx1 = a.e.x - a.s.x, dy1 = a.e.y - a.s.y;
    const double dx2 = b.e.x - b.s.x, dy2 = b.e.y - b.s.y;
    const double den = dx1 * dy2 - dy1 * dx2;
    const double scale = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
    // Dividing by both lengths would make den the sine of the angle between the lines, so the
    // limit for parallel does not depend on how long they are.
    if (scale < 1e-24 || std::fabs(den) < 1e-12 * scale)
        return false;
    // For a from (0, 0) to (4, 0) and b from (1, -1) to (1, 3), den is 16 and both t and u are
    // 0.25, which gives the crossing (1, 0).
    const double t = ((b.s.x - a.s.x) * dy2 - (b.s.y - a.s.y) * dx2) / den;
    const double u = ((b.s.x - a.s.x) * dy1 - (b.s.y - a.s.y) * dx1) / den;
    out = Pt(a.s.x + t * dx1, a.s.y + t * dy1);
    if (ta) *ta = t;
    if (tb) *tb = u;
    return true;
}
// The unbounded line a with the segment b.
inline bool CrossLineSegment(const Seg& a, const Seg& b, rxyzcoord_record& out)
{
    double t = 0.0, u = 0.0;
    if (!CrossLines(a, b, out, &t, &u))
        return false;
    return OnSegment(b, out);
}
// Two segments.
inline bool CrossSegments(const Seg& a, const Seg& b, rxyzcoord_record& out)
{
    if (!CrossLines(a, b, out))
        return false;
    // out is already written here, so it holds the crossing of the unbounded lines even when the
    // answer is false.
    return OnSegment(a, out) && OnSegment(b, out);
}

inline rxyzcoord_record ArcStart(const arctype_record& a) { return AtAngle(a.start_angle, Pt(a.cx, a.cy), a.radius); }
inline rxyzcoord_record ArcEnd(const arctype_record& a) { return AtAngle(a.end_angle, Pt(a.cx, a.cy), a.radius); }
inline arctype_record MakeArc(const rxyzcoord_record& c, double r, double a1, double a2)
{
    arctype_record a;
    a.cx = c.x;
    a.cy = c.y;
    a.radius = r;
    a.unit = GL_ARC_UNIT_DEGREES;
    a.start_angle = Norm360(a1);
    a.end_angle = Norm360(a2);
    // Both angles of a full turn normalise to the same value. From -90 to 270 both become 270, and
    // the end is set to 630 so that the arc does not collapse to nothing.
    if (std::fabs(a.end_angle - a.start_angle) < 1e-12 && std::fabs(a2 - a1) > 1.0)
        a.end_angle = a.start_angle + 360.0;
    return a;
}
// The counter-clockwise arc from p to q about c.
inline arctype_record ArcFromTo(const rxyzcoord_record& c, const rxyzcoord_record& p,
                                const rxyzcoord_record& q)
{
    // The radius comes from p alone; q gives only the direction in which the arc ends.
    return MakeArc(c, Dist(c, p), AngleOf(c, p), AngleOf(c, q));
}
// Whether the direction deg lies on the arc (counter-clockwise from start to end).
inline bool AngleOnArc(const arctype_record& a, double deg, double tolDeg = 1e-6)
{
    const double sweep = Norm360(a.end_angle - a.start_angle);
    const double full = sweep < 1e-12 ? 360.0 : sweep;
    const double off = Norm360(deg - a.start_angle);
    // Measured from the start, so arcs across 0 work: on an arc from 350 to 20 the direction 10
    // has offset 20 of a sweep of 30. The second test accepts a direction just short of the start,
    // whose offset is close to 360.
    return off <= full + tolDeg || off >= 360.0 - tolDeg;
}
// Points of the segment on the arc.
inline int CrossSegmentArc(const Seg& l, const arctype_record& a, rxyzcoord_record out[2])
{
    const double dx = l.e.x - l.s.x, dy = l.e.y - l.s.y;
    const double fx = l.s.x - a.cx, fy = l.s.y - a.cy;
    const double A = dx * dx + dy * dy;
    if (A < 1e-24)
        return 0;
    // Puts the segment's point at parameter t into the circle equation. For (-5, 0) to (5, 0) and
    // radius 3 about the origin, A = 100, B = -100 and C = 16, so the root is 60 and t is 0.2 and
    // 0.8, at x = -3 and 3.
    const double B = 2.0 * (fx * dx + fy * dy);
    const double C = fx * fx + fy * fy - a.radius * a.radius;
    double disc = B * B - 4.0 * A * C;
    const double len = std::sqrt(A);
    if (disc < 0.0) {
        // A touching line can come out slightly negative through rounding; it is treated as one
        // contact.
        if (disc > -1e-9 * A * a.radius * a.radius + -1e-12)
            disc = 0.0;
        else
            return 0;
    }
    const double root = std::sqrt(disc);
    double ts[2] = {(-B - root) / (2.0 * A), (-B + root) / (2.0 * A)};
    const int n = root < 1e-12 ? 1 : 2;
    int count = 0;
    // Turns the length tolerance into the units of t, which runs from 0 to 1 over the segment.
    const double tolT = kTol / len;
    for (int i = 0; i < n; ++i) {
        if (ts[i] < -tolT || ts[i] > 1.0 + tolT)
            continue;
        const rxyzcoord_record p = Pt(l.s.x + ts[i] * dx, l.s.y + ts[i] * dy);
        if (!AngleOnArc(a, AngleOf(Pt(a.cx, a.cy), p)))
            continue;
        out[count++] = p;
    }
    return count;
}
// Points that two arcs share.
inline int CrossArcs(const arctype_record& a, const arctype_record& b)
{
    const double d = std::hypot(b.cx - a.cx, b.cy - a.cy);
    // Circles that are too far apart, one inside the other or about the same centre give 0, even
    // if two arcs coincide.
    if (d < 1e-12 || d > a.radius + b.radius + kTol || d < std::fabs(a.radius - b.radius) - kTol)
        return 0;
    // x is the distance from the centre of a to the common chord and h half that chord: radii of 5
    // with centres 6 apart give x = 3 and h = 4.
    const double x = (d * d + a.radius * a.radius - b.radius * b.radius) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, a.radius * a.radius - x * x));
    const double ux = (b.cx - a.cx) / d, uy = (b.cy - a.cy) / d;
    int count = 0;
    for (double sgn : {1.0, -1.0}) {
        const rxyzcoord_record p =
            Pt(a.cx + x * ux - sgn * h * uy, a.cy + x * uy + sgn * h * ux);
        if (AngleOnArc(a, AngleOf(Pt(a.cx, a.cy), p), 1e-4) &&
            AngleOnArc(b, AngleOf(Pt(b.cx, b.cy), p), 1e-4))
            ++count;
        if (h < 1e-9)
            break;
    }
    return count;
}

// The fillet of two lines that share an end: mode 1 only the arc; otherwise
// both lines are cut so that each ends at its tangent point.
inline bool Fillet(Seg& a, Seg& b, double r, int mode, arctype_record& out)
{
    // Works on copies turned so that the shared corner is at e in both. On success the callers get
    // these back, so a line may return reversed, with its cut end at e.
    Seg ca = a, cb = b;
    if (Same(ca.s, cb.s)) {
        Reverse(ca);
        Reverse(cb);
    } else if (Same(ca.s, cb.e)) {
        Reverse(ca);
    } else if (Same(ca.e, cb.s)) {
        Reverse(cb);
    } else if (!Same(ca.e, cb.e)) {
        return false;
    }
    const rxyzcoord_record corner = ca.e;
    const double la = Dist(ca.s, ca.e), lb = Dist(cb.s, cb.e);
    if (la < 1e-12 || lb < 1e-12 || r <= 0.0)
        return false;
    const double ax = (ca.s.x - corner.x) / la, ay = (ca.s.y - corner.y) / la;
    const double bx = (cb.s.x - corner.x) / lb, by = (cb.s.y - corner.y) / lb;
    const double cosT = std::max(-1.0, std::min(1.0, ax * bx + ay * by));
    const double theta = std::acos(cosT);
    // Lines that fold back on each other or run straight on have no corner to round, and in the
    // straight case the bisector below would have length 0.
    if (theta < 1e-9 || kPi - theta < 1e-9)
        return false;
    // t is the distance from the corner to each tangent point, k the distance to the centre. A
    // right angle with r = 2 gives t = 2 and k = 2.83.
    const double t = r / std::tan(theta / 2.0);
    const double k = r / std::sin(theta / 2.0);
    double mx = ax + bx, my = ay + by;
    const double ml = std::hypot(mx, my);
    mx /= ml;
    my /= ml;
    const rxyzcoord_record c = Pt(corner.x + mx * k, corner.y + my * k);
    const rxyzcoord_record ta = Pt(corner.x + ax * t, corner.y + ay * t);
    const rxyzcoord_record tb = Pt(corner.x + bx * t, corner.y + by * t);
    const double angA = AngleOf(c, ta), angB = AngleOf(c, tb);
    rxyzcoord_record start = ta, end = tb;
    // Arcs run counter-clockwise, so the tangent points are swapped if needed to get the short arc
    // facing the corner and not the rest of the circle.
    if (Norm360(angB - angA) >= 180.0)
        std::swap(start, end);
    out = ArcFromTo(c, start, end);
    if (mode == 1)
        return true;
    // Fails when a tangent point lies beyond the end of its line, as with t = 5 on a line of
    // length 3. out is set by then, but a and b are unchanged.
    if (OnSegment(ca, start) && OnSegment(cb, end)) {
        ca.e = start;
        cb.e = end;
    } else if (OnSegment(cb, start) && OnSegment(ca, end)) {
        ca.e = end;
        cb.e = start;
    } else {
        return false;
    }
    a = ca;
    b = cb;
    return true;
}

// The arc of radius r through p touching the line. Mode 1: the line below the
// centre, the arc from the touching point to p, the line's larger-x end moved
// to the touching point. Mode 3: the line left of the centre, the arc from p
// to the touching point, the line's larger-y end moved there.
inline bool ArcThroughPoint(const rxyzcoord_record& p, Seg& line, double r, int mode,
                            arctype_record& out)
{
    if (mode != 1 && mode != 3)
        return false;
    auto centres = [&](const Seg& l, std::vector<rxyzcoord_record>& found) {
        const double len = Dist(l.s, l.e);
        if (len < 1e-12)
            return;
        const double ux = (l.e.x - l.s.x) / len, uy = (l.e.y - l.s.y) / len;
        const double nx = uy, ny = -ux;  // right of the direction
        const double d = (p.x - l.s.x) * nx + (p.y - l.s.y) * ny;
        // A circle touching the line reaches at most 2r away from it, and p must lie on the right
        // of the direction.
        if (d <= kTol || d > 2.0 * r + kTol)
            return;
        // Centres lie at distance r from the line and r from p. With r = 5 and d = 2, t is -3 and
        // h is 4, so they sit 4 to either side of base.
        const double t = d - r;
        const double h2 = r * r - t * t;
        const rxyzcoord_record base = Pt(p.x - t * nx, p.y - t * ny);
        if (std::fabs(h2) < kTol) {
            found.push_back(base);
            return;
        }
        if (h2 < 0.0)
            return;
        const double h = std::sqrt(h2);
        found.push_back(Pt(base.x - h * ux, base.y - h * uy));
        found.push_back(Pt(base.x + h * ux, base.y + h * uy));
    };
    Seg l = line;
    std::vector<rxyzcoord_record> found;
    centres(l, found);
    // Nothing was found if p is on the left, so the line is turned round and tried again. The
    // caller then gets it back reversed.
    if (found.empty()) {
        Reverse(l);
        centres(l, found);
    }
    if (found.empty())
        return false;
    rxyzcoord_record c = found[0];
    // The nearer choice gives the short arc. For a line on y = 0, p = (10, 2) and r = 5, the
    // centres are at x = 6 and 14: from 6 the arc sweeps about 53 degrees, from 14 about 307.
    if (found.size() == 2) {
        if (mode == 1 && found[1].x < found[0].x)
            c = found[1];
        if (mode == 3 && found[1].y < found[0].y)
            c = found[1];
    }
    if (mode == 1) {
        // The touching point is taken straight below the centre, which is right only for a
        // horizontal line. Mode 3 relies on a vertical line in the same way.
        const rxyzcoord_record touch = Pt(c.x, c.y - r);
        out = ArcFromTo(c, touch, p);
        rxyzcoord_record& end = l.s.x <= l.e.x ? l.e : l.s;
        end = touch;
    } else {
        const rxyzcoord_record touch = Pt(c.x - r, c.y);
        out = ArcFromTo(c, p, touch);
        rxyzcoord_record& end = l.s.y <= l.e.y ? l.e : l.s;
        end = touch;
    }
    line = l;
    return true;
}

// Reflection of a point about the line through a and b.
inline rxyzcoord_record Reflect(const rxyzcoord_record& p, const rxyzcoord_record& a,
                                const rxyzcoord_record& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // An axis of no length has no direction, so the point stays where it is.
    if (l2 < 1e-24)
        return p;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    const double fx = a.x + t * dx, fy = a.y + t * dy;
    return rxyzcoord_record{2.0 * fx - p.x, 2.0 * fy - p.y, p.z};
}
inline arctype_record ReflectArc(const arctype_record& arc, const rxyzcoord_record& a,
                                 const rxyzcoord_record& b)
{
    const double phi = AngleOf(a, b);
    const rxyzcoord_record c = Reflect(rxyzcoord_record{arc.cx, arc.cy, arc.cz}, a, b);
    arctype_record out = arc;
    out.cx = c.x;
    out.cy = c.y;
    const double sweep = Norm360(arc.end_angle - arc.start_angle);
    // A reflection reverses the sense of rotation, so the mirrored end becomes the new start.
    // About a horizontal axis, an arc from 30 to 90 becomes 270 to 330, with the sweep of 60 kept.
    // A sweep of 0 stands for a full circle and stays one.
    out.start_angle = Norm360(2.0 * phi - arc.end_angle);
    out.end_angle = sweep < 1e-12 ? out.start_angle + 360.0 : Norm360(out.start_angle + sweep);
    return out;
}

}  // namespace undercutgeom
