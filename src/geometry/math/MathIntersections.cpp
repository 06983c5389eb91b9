/*
 * Computes where lines, segments, circles and arcs meet, and the tangents from a point to a circle
 * or between two circles. IntersectLineCircle and IntersectCircles solve the plain geometry; the
 * arc functions run them on the arc's full circle and then filter the hits by box, angle and
 * position on the arc. Hits wait in a two-slot candidate list whose order is the reporting order.
 * Errors travel through the shared math status, which helpers overwrite, so it has to be read
 * straight after the call it belongs to.
 */
#include "geometry/math/MathIntersections.h"

#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathLines.h"

#include <cmath>

namespace detail_mathintersections {

// Up to two points found so far, in the order they are to be reported.
// wholePoint marks points copied with their z (segment or arc ends).
struct Candidates {
    rxyzcoord_record point[2];
    bool wholePoint[2] = {false, false};
    int count = 0;

    // There is no bounds check: an empty list takes two adds and no more.
    void Add(const rxyzcoord_record& p, bool whole)
    {
        point[count] = p;
        wholePoint[count] = whole;
        ++count;
    }
    // Removing the first of two moves the second down, so the survivor becomes the first result.
    // The filters therefore walk from the last index to the first; walking upwards they would skip
    // the point that has just moved into slot 0.
    void Remove(int i)
    {
        if (i == 0 && count == 2) {
            point[0] = point[1];
            wholePoint[0] = wholePoint[1];
        }
        --count;
    }
};

rxyzcoord_record PointXY(double x, double y)
{
    rxyzcoord_record p;
    p.x = x;
    p.y = y;
    return p;
}

// Computed points overwrite only x and y, so the caller's z survives there, while copied end
// points replace the whole record. Records past the count stay untouched.
void WriteOut(const Candidates& c, rxyzcoord_record* out1, rxyzcoord_record* out2, int* count)
{
    rxyzcoord_record* outs[2] = {out1, out2};
    for (int i = 0; i < c.count; ++i) {
        if (c.wholePoint[i]) {
            *outs[i] = c.point[i];
        } else {
            outs[i]->x = c.point[i].x;
            outs[i]->y = c.point[i].y;
        }
    }
    *count = c.count;
}

// Any corner of box a in box b (the two given and the two mixed corners).
bool CornerOfBoxIn(const box_record& a, const box_record& b)
{
    const rxyzcoord_record& ll = a.lower_left;
    const rxyzcoord_record& ur = a.upper_right;
    const rxyzcoord_record corners[4] = {ll, ur, PointXY(ll.x, ur.y), PointXY(ur.x, ll.y)};
    for (const rxyzcoord_record& c : corners)
        if (IsPointInSegmentBox(b.lower_left, b.upper_right, c)) return true;
    return false;
}

// Whether the segment p1p2 can reach the arc's box at all.
bool SegmentCanReachBox(const box_record& box, const rxyzcoord_record& p1, const rxyzcoord_record& p2)
{
    const rxyzcoord_record& ll = box.lower_left;
    const rxyzcoord_record& ur = box.upper_right;
    if (IsPointInSegmentBox(ll, ur, p1) || IsPointInSegmentBox(ll, ur, p2)) return true;
    if (IsPointInSegmentBox(p1, p2, ll) || IsPointInSegmentBox(p1, p2, ur)) return true;
    if (IsPointInSegmentBox(ll, ur, PointXY(p1.x, p2.y)) || IsPointInSegmentBox(ll, ur, PointXY(p2.x, p1.y)))
        return true;
    // A rising segment that cuts off the upper left corner leaves both ends of the box diagonal on
    // one side of it, so the relation test below would miss it. It does have that corner in its
    // own box, which is what this test finds; the lower right corner works alike.
    if (IsPointInSegmentBox(p1, p2, PointXY(ll.x, ur.y)) || IsPointInSegmentBox(p1, p2, PointXY(ur.x, ll.y)))
        return true;
    // Result 1 says that the lower left and upper right corners lie on opposite sides of the
    // endless line through p1 and p2. This is only a coarse filter: a segment that passes here may
    // still miss the arc.
    const int relation = SegmentRelation(ll, ur, p1, p2);
    return relation == 1 || relation == 0;
}

// Steps of IntersectWithArc: the line or segment against the arc's circle.
void SolveAgainstCircle(int kind, const arctype_record& arc, const box_record& box,
                        const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                        const line_equation_record& eq, const line_param_record& par,
                        Candidates* found)
{
    const circle_record circle = CircleOfArc(arc);
    rxyzcoord_record a;
    rxyzcoord_record b;
    int n = 0;
    if (kind == 2) {
        // ConvertLine takes a writable record, hence the copy. It fails when a and b are both
        // zero, and that status ends the step.
        line_equation_record implicit = eq;
        line_param_record line;
        ConvertLine(0, &implicit, &line);
        if (GetMathStatus() != kMathOk) return;
        IntersectLineCircle(2, circle, p1, p2, line, &a, &b, &n);
    } else if (kind == 1) {
        IntersectLineCircle(2, circle, p1, p2, par, &a, &b, &n);
    } else if (kind == 0) {
        if (!SegmentCanReachBox(box, p1, p2)) return;
        IntersectLineCircle(0, circle, p1, p2, par, &a, &b, &n);
    } else {
        SetMathStatus(kMathUnknownMode);
        return;
    }
    if (GetMathStatus() != kMathOk) return;
    if (kind == 0 && n == 1 && !IsPointInSegmentBox(p1, p2, a)) n = 0;
    // A pair is dropped only when both hits lie outside the segment's box. If one is inside, both
    // go on to the arc filters.
    if (kind == 0 && n == 2 && !IsPointInSegmentBox(p1, p2, a) && !IsPointInSegmentBox(p1, p2, b)) n = 0;
    if (n >= 1) found->Add(a, false);
    if (n == 2) found->Add(b, false);
}

// The arc's start and end angle in degrees. Angles beyond a full turn (arcs
// through three points store up to 720) are brought below 360 + G so that
// the range test sees an arc passing 0 degrees.
void ArcAnglesInDegrees(const arctype_record& arc, double* s, double* e)
{
    *s = arc.start_angle;
    *e = arc.end_angle;
    // Unit 0 is radians and unit 2 goes through ParameterToAngle; with other values the angles are
    // used as they are.
    if (arc.unit == 0) {
        *s = RadToDeg(*s);
        *e = RadToDeg(*e);
    } else if (arc.unit == 2) {
        *s = ParameterToAngle(0, *s);
        *e = ParameterToAngle(0, *e);
    }
    // The finite checks in the loops below are needed because infinity minus 360 is still
    // infinity, and the loops would never end.
    const double g = GetGeometryTolerance();
    *s = ReduceTurns(*s, 360.0);
    *e = ReduceTurns(*e, 360.0);
    while (std::isfinite(*s) && *s > 360.0 + g) *s -= 360.0;
    while (std::isfinite(*e) && *e > 360.0 + g) *e -= 360.0;
}

// Equal angles count as a full circle. When the end is smaller than the start the arc passes 0
// degrees, and only the gap between end and start is refused: with s = 300 and e = 60, theta 350
// is accepted and 180 is not.
bool AngleInsideArc(double theta, double s, double e)
{
    const double g = GetGeometryTolerance();
    if (std::fabs(e - s) < g) return true;
    if (e - s < -g) return !(theta > e + g && theta < s - g);
    return IsGreaterOrEqual(theta, s) && IsLessOrEqual(theta, e);
}

void KeepInsideArcAngles(const arctype_record& arc, const box_record& box, Candidates* found)
{
    double s = 0.0;
    double e = 0.0;
    ArcAnglesInDegrees(arc, &s, &e);
    rxyzcoord_record centre = PointXY(arc.cx, arc.cy);
    // Taken before the loop, so that dropping one point of a pair does not bring in the box test
    // for the other.
    const bool single = found->count == 1;
    for (int i = found->count - 1; i >= 0; --i) {
        const rxyzcoord_record& p = found->point[i];
        bool inside = AngleInsideArc(GetAngle(1, centre, p), s, e);
        if (single) inside = inside && IsPointInSegmentBox(box.lower_left, box.upper_right, p);
        if (!inside) found->Remove(i);
    }
}

// A segment that only touches the arc at an end point.
void TryEndPoints(const arctype_record& arc, const rxyzcoord_record& s, const rxyzcoord_record& e,
                  const rxyzcoord_record& p1, const rxyzcoord_record& p2, Candidates* found)
{
    // Called with an empty list. An end of the segment on the arc settles the matter alone, p1
    // before p2; only after both fail are the arc's ends tried, and those two can fill both slots.
    if (IsPointOnArc(arc, p1)) {
        found->Add(p1, true);
        return;
    }
    if (IsPointOnArc(arc, p2)) {
        found->Add(p2, true);
        return;
    }
    if (IsPointOnSegment(p1, p2, s)) found->Add(s, true);
    if (IsPointOnSegment(p1, p2, e)) found->Add(e, true);
}

// Last filter for the computed hits and the copied end points alike.
void KeepOnArc(const arctype_record& arc, Candidates* found)
{
    for (int i = found->count - 1; i >= 0; --i)
        if (!IsPointOnArc(arc, found->point[i])) found->Remove(i);
}

// End points and box of an arc; false when the ends cannot be computed.
bool ArcEndsAndBox(const arctype_record& arc, rxyzcoord_record* s, rxyzcoord_record* e, box_record* box)
{
    // The box is built from the end points, so they have to be computed first.
    ComputeArcEnds(arc, s, e);
    if (GetMathStatus() != kMathOk) return false;
    GetArcBox(arc, *s, *e, box);
    return GetMathStatus() == kMathOk;
}

// The touching point of a tangent line on a circle; the foot of the
// perpendicular when rounding leaves the line just outside the circle.
rxyzcoord_record TouchingPoint(const circle_record& circle, const line_param_record& line)
{
    rxyzcoord_record a;
    rxyzcoord_record b;
    int n = 0;
    // Kind 2 does not read the segment points, so an empty record stands in for both.
    const rxyzcoord_record none;
    IntersectLineCircle(2, circle, none, none, line, &a, &b, &n);
    if (n > 0) return a;
    // Projects the centre onto the line. This needs a unit direction, which CommonTangents
    // supplies.
    const double t = (circle.cx - line.x) * line.ux + (circle.cy - line.y) * line.uy;
    return PointXY(line.x + t * line.ux, line.y + t * line.uy);
}

// Works on copies because IntersectCircles takes writable records. The result is an upper limit
// for CommonTangents, which may still skip some of them.
int CommonTangentCount(const circle_record& c1, const circle_record& c2)
{
    circle_record a = c1;
    circle_record b = c2;
    rxyzcoord_record p;
    rxyzcoord_record q;
    int n = 0;
    IntersectCircles(0, &a, &b, &p, &q, &n);
    if (n == 1) return 3;
    if (n == 2) return 2;
    const rxyzcoord_record ca = PointXY(c1.cx, c1.cy);
    const rxyzcoord_record cb = PointXY(c2.cx, c2.cy);
    if (IsSamePoint(ca, cb, GetGeometryTolerance())) return 0;
    const double d = Distance2D(ca, cb);
    // With no common point the circles are either apart, where the distance exceeds both radii, or
    // nested, where the larger radius exceeds the distance. Radii 1 and 2 at distance 10 give 4;
    // radii 5 and 1 at distance 2 give 0.
    return c1.radius < d && c2.radius < d ? 4 : 0;
}

}  // namespace detail_mathintersections

void IntersectLineCircle(int kind, const circle_record& circle, const rxyzcoord_record& p1,
                         const rxyzcoord_record& p2, const line_param_record& line,
                         rxyzcoord_record* out1, rxyzcoord_record* out2, int* count)
{
    SetMathStatus(kMathOk);
    *count = 0;
    if (kind < 0 || kind > 3) {
        SetMathStatus(kMathUnknownMode);
        return;
    }
    // The coefficients are resolved in a copy, so the caller's circle stays as it was.
    circle_record c = circle;
    if (kind == 1 || kind == 3) {
        CircleFromCoefficients(&c);
        if (GetMathStatus() != kMathOk) return;
    }
    const bool segment = kind == 0 || kind == 1;
    line_param_record l = line;
    if (segment) {
        // The formulas below need a unit direction whatever the global setting is. The setting is
        // put back before the status is checked, so the error path restores it too.
        const int saved = GetLineNormalising();
        EnableLineNormalising();
        // The direction runs from p2 to p1, so the smaller parameter is the hit nearer to p2.
        GetLineEquation(1, p1, p2, nullptr, &l);
        SetLineNormalising(saved);
    } else {
        NormaliseDirection(&l);
    }
    if (GetMathStatus() != kMathOk) return;

    const double wx = c.cx - l.x;
    const double wy = c.cy - l.y;
    // d is the signed distance of the centre from the line and h half the chord. For radius 5 at
    // the origin and a line from (-10, 3) along (1, 0), d is -3, h is 4 and t0 is 10, which gives
    // (-4, 3) and then (4, 3).
    const double d = l.ux * wy - l.uy * wx;
    const double disc = c.radius * c.radius - d * d;
    if (IsNegative(disc)) return;
    // A disc slightly below zero gets past the tolerance test above; taking its root would give
    // NaN, so the tiny value itself is used.
    const double h = disc > 0.0 ? std::sqrt(disc) : disc;
    const double t0 = l.ux * wx + l.uy * wy;
    auto at = [&](double t) { return detail_mathintersections::PointXY(l.x + t * l.ux, l.y + t * l.uy); };

    detail_mathintersections::Candidates found;
    if (IsZero(h)) {
        found.Add(at(t0), false);
    } else {
        found.Add(at(t0 - h), false);
        found.Add(at(t0 + h), false);
    }
    if (segment) {
        for (int i = found.count - 1; i >= 0; --i)
            if (!IsPointInSegmentRect(p1, p2, found.point[i])) found.Remove(i);
    }
    detail_mathintersections::WriteOut(found, out1, out2, count);
}

// Reads the circle as x² + y² + Dx + Ey + F = 0. D = -4, E = -6, F = -12 give centre (2, 3), q =
// 100 and radius 5.
void CircleFromCoefficients(circle_record* circle)
{
    SetMathStatus(kMathOk);
    circle->cx = -circle->D / 2.0;
    circle->cy = -circle->E / 2.0;
    const double q = SumOfSquares(circle->D, circle->E) - 4.0 * circle->F;
    // Both failures leave the new centre in the record. A point circle also gets radius 0, while
    // without a real circle the old radius stays.
    if (IsZero(q)) {
        SetMathStatus(kMathPointCircle);
        circle->radius = 0.0;
    } else if (IsNegative(q)) {
        SetMathStatus(kMathNoRealCircle);
    } else {
        circle->radius = std::sqrt(q) / 2.0;
    }
}

void IntersectCircles(int kind, circle_record* circle1, circle_record* circle2,
                      rxyzcoord_record* out1, rxyzcoord_record* out2, int* count)
{
    SetMathStatus(kMathOk);
    *count = 0;
    if (kind < 0 || kind > 2) {
        SetMathStatus(kMathUnknownMode);
        return;
    }
    if (kind == 1) CircleFromCoefficients(circle1);
    if (GetMathStatus() == kMathOk && kind != 0) CircleFromCoefficients(circle2);
    if (GetMathStatus() != kMathOk) return;

    const circle_record& c1 = *circle1;
    const circle_record& c2 = *circle2;
    const double dx = c1.cx - c2.cx;
    const double dy = c1.cy - c2.cy;
    const double d2 = SumOfSquares(dx, dy);
    if (IsNotPositive(d2)) {
        SetMathStatus(kMathConcentric);
        return;
    }
    const double r1s = c1.radius * c1.radius;
    const double r2s = c2.radius * c2.radius;
    // q is four times the squared centre distance times the squared half chord. It turns negative
    // when the circles lie apart or one inside the other, which is a miss and not an error.
    const double q = 2.0 * (r1s + r2s) * d2 - d2 * d2 - (r2s - r1s) * (r2s - r1s);
    if (IsNegative(q)) return;
    // a is the fraction of the way from the first centre to the second at which the common chord
    // crosses. Radii 5 and 5 at (0, 0) and (6, 0) give 0.5, so the chord crosses at (3, 0).
    const double a = 0.5 - (r2s - r1s) / (2.0 * d2);
    const double bx = IsLessOrEqual(c1.cx, c2.cx) ? c1.cx + std::fabs(dx) * a : c1.cx - std::fabs(dx) * a;
    const double by = IsLessOrEqual(c1.cy, c2.cy) ? c1.cy + std::fabs(dy) * a : c1.cy - std::fabs(dy) * a;
    if (IsZero(q)) {
        out1->x = bx;
        out1->y = by;
        *count = 1;
        return;
    }
    // Dividing by d2 and not by the distance makes up for dx and dy not being a unit vector. In
    // the example above q is 2304 and h is 2/3, giving (3, -4) first and (3, 4) second.
    const double h = std::sqrt(q) / (2.0 * d2);
    out1->x = bx - h * dy;
    out1->y = by + h * dx;
    out2->x = bx + h * dy;
    out2->y = by - h * dx;
    *count = 2;
}

void IntersectWithArc(int kind, const arctype_record& arc, const rxyzcoord_record& p1,
                      const rxyzcoord_record& p2, const line_equation_record& eq,
                      const line_param_record& par, rxyzcoord_record* out1,
                      rxyzcoord_record* out2, int* count)
{
    namespace d = detail_mathintersections;
    SetMathStatus(kMathOk);
    *count = 0;
    // The ends get a defined value up front because TryEndPoints also runs for a segment when
    // ArcEndsAndBox has failed.
    rxyzcoord_record s = d::PointXY(kUndefinedCoordinate, kUndefinedCoordinate);
    rxyzcoord_record e = s;
    box_record box;
    d::Candidates found;
    if (d::ArcEndsAndBox(arc, &s, &e, &box)) {
        d::SolveAgainstCircle(kind, arc, box, p1, p2, eq, par, &found);
        if (found.count > 0) d::KeepInsideArcAngles(arc, box, &found);
    }
    if (kind == 0 && found.count == 0) d::TryEndPoints(arc, s, e, p1, p2, &found);
    d::KeepOnArc(arc, &found);
    d::WriteOut(found, out1, out2, count);
}

void IntersectArcs(const arctype_record& arc1, const arctype_record& arc2,
                   rxyzcoord_record* out1, rxyzcoord_record* out2, int* count)
{
    namespace d = detail_mathintersections;
    SetMathStatus(kMathOk);
    *count = 0;
    rxyzcoord_record s1, e1, s2, e2;
    box_record box1, box2;
    if (!d::ArcEndsAndBox(arc1, &s1, &e1, &box1) || !d::ArcEndsAndBox(arc2, &s2, &e2, &box2)) return;
    // Two boxes can cross like a plus sign with no corner of one inside the other. Their diagonals
    // then cross, which the relation test catches.
    const bool boxesMeet = d::CornerOfBoxIn(box1, box2) || d::CornerOfBoxIn(box2, box1) ||
                           SegmentRelation(box1.lower_left, box1.upper_right, box2.lower_left,
                                           box2.upper_right) == 1;
    if (!boxesMeet) return;

    circle_record c1 = CircleOfArc(arc1);
    circle_record c2 = CircleOfArc(arc2);
    d::Candidates found;
    // The solver fills the list directly; wholePoint stays false, so only x and y are reported.
    IntersectCircles(0, &c1, &c2, &found.point[0], &found.point[1], &found.count);
    // Arcs with the same centre end here with the concentric status and no points, even when they
    // overlap.
    if (GetMathStatus() != kMathOk) return;
    for (int i = 0; i < found.count; ++i) {
        // Snapped before the filters, so that they test the values that are reported.
        SnapToZero(&found.point[i].x);
        SnapToZero(&found.point[i].y);
    }
    for (int i = found.count - 1; i >= 0; --i) {
        const rxyzcoord_record& p = found.point[i];
        const bool keep = IsPointInSegmentBox(box1.lower_left, box1.upper_right, p) &&
                          IsPointInSegmentBox(box2.lower_left, box2.upper_right, p) &&
                          IsPointOnArc(arc1, p) && IsPointOnArc(arc2, p);
        if (!keep) found.Remove(i);
    }
    d::WriteOut(found, out1, out2, count);
}

void TangentsFromPoint(const circle_record& circle, const rxyzcoord_record& p,
                       segment_record* tangent1, segment_record* tangent2, int* count)
{
    SetMathStatus(kMathOk);
    *count = 0;
    const double vx = circle.cx - p.x;
    const double vy = circle.cy - p.y;
    const double d2 = SumOfSquares(vx, vy);
    if (IsZero(d2)) {
        SetMathStatus(kMathPointIsCentre);
        return;
    }
    const double r = circle.radius;
    // q is the squared tangent length. For P at the origin and radius 3 around (5, 0), q is 16, s
    // is 4 and k is 0.12, so the first tangent ends at (3.2, 2.4) and the second at (3.2, -2.4).
    const double q = d2 - r * r;
    if (IsNegative(q)) {
        SetMathStatus(kMathPointInsideCircle);
        return;
    }
    tangent1->start = p;
    // With P on the circle the tangent segment shrinks to about a point, and tangent2 is not
    // written.
    if (IsZero(q)) {
        tangent1->end.x = circle.cx - (r * r / d2) * vx;
        tangent1->end.y = circle.cy - (r * r / d2) * vy;
        *count = 1;
        return;
    }
    const double s = std::sqrt(q);
    const double k = r / d2;
    // perp(v) = (-vy, vx)
    tangent1->end.x = circle.cx + k * (-r * vx - s * vy);
    tangent1->end.y = circle.cy + k * (-r * vy + s * vx);
    tangent2->start = p;
    tangent2->end.x = circle.cx + k * (-r * vx + s * vy);
    tangent2->end.y = circle.cy + k * (-r * vy - s * vx);
    *count = 2;
}

// Rebuilds the circle from the ends of its horizontal diameter before solving. False also covers P
// on the circle, although tangent1 has been filled by then.
bool TangentsFromPointToCircle(const rxyzcoord_record& p, const circle_record& circle,
                               segment_record* tangent1, segment_record* tangent2)
{
    rxyzcoord_record left = detail_mathintersections::PointXY(circle.cx - circle.radius, circle.cy);
    rxyzcoord_record right = detail_mathintersections::PointXY(circle.cx + circle.radius, circle.cy);
    left.z = right.z = circle.cz;
    circle_record rebuilt = circle;
    CircleFromPoints(0, left, right, right, &rebuilt);
    if (GetMathStatus() != kMathOk) return false;
    int count = 0;
    TangentsFromPoint(rebuilt, p, tangent1, tangent2, &count);
    return count == 2;
}

void CommonTangents(const circle_record& circle1, const circle_record& circle2, int* count,
                    segment_record* tangent1, segment_record* tangent2,
                    segment_record* tangent3, segment_record* tangent4)
{
    namespace d = detail_mathintersections;
    *count = 0;
    const int wanted = d::CommonTangentCount(circle1, circle2);
    // F is the circle with the smaller centre x, or the smaller y when x is equal within
    // tolerance, so swapping the arguments keeps the direction of the segments.
    const bool firstIsF = IsLessOrEqual(circle1.cx, circle2.cx) &&
                          (!IsEqual(circle1.cx, circle2.cx) || IsLessOrEqual(circle1.cy, circle2.cy));
    const circle_record& F = firstIsF ? circle1 : circle2;
    const circle_record& S = firstIsF ? circle2 : circle1;
    const double vx = S.cx - F.cx;
    const double vy = S.cy - F.cy;
    const double d2 = SumOfSquares(vx, vy);
    if (IsZero(d2)) {
        SetMathStatus(kMathConcentric);
        return;
    }
    // Signed radii (S, F): two outer tangents, then the two crossing ones.
    const double signs[4][2] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
    segment_record* outs[4] = {tangent1, tangent2, tangent3, tangent4};
    for (int i = 0; i < wanted; ++i) {
        // Each centre lies at signed distance minus rho from the tangent. Equal signs put both
        // circles on one side of it, opposite signs put them on different sides.
        const double rhoS = signs[i][0] * S.radius;
        const double rhoF = signs[i][1] * F.radius;
        const double e = rhoS - rhoF;
        const double q = d2 - e * e;
        if (IsNegative(q)) continue;  // e.g. no crossing tangent for touching inside
        const double h = std::sqrt(TolerantMax(q, 0.0));
        // (a, b) is a unit normal. For two circles of radius 1 at (0, 0) and (4, 0) with signs 1,
        // 1: e = 0, h = 4, a = 0, b = 1, c = -1, which is the line y = 1, touching at (0, 1) and
        // (4, 1).
        const double a = (-e * vx - h * vy) / d2;
        const double b = (h * vx - e * vy) / d2;
        const double c = -(a * F.cx + b * F.cy + rhoF);
        line_param_record line;
        line.x = -c * a;
        line.y = -c * b;
        line.ux = b;
        line.uy = -a;
        const rxyzcoord_record onF = d::TouchingPoint(F, line);
        const rxyzcoord_record onS = d::TouchingPoint(S, line);
        // Indexed by the count and not by i, so a skipped tangent leaves no gap in the output.
        segment_record* out = outs[*count];
        out->start.x = onF.x;
        out->start.y = onF.y;
        out->end.x = onS.x;
        out->end.y = onS.y;
        ++*count;
    }
}
