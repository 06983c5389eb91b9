/*
 * Builds circles and arcs from points, centres, sweeps, chords and radii, and answers box,
 * containment and distance questions about them. Arc records made here hold degrees and run
 * counter-clockwise from start to end, so the end angle can be the smaller number. Circle modes
 * fill a working copy that gets its equation coefficients last. Failures are reported through the
 * shared math status, which many helpers reset, so it has to be read straight after the call it
 * concerns.
 */
#include "geometry/math/MathCircles.h"

#include "geometry/math/MathCore.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"

#include <cmath>

namespace detail_mathcircles {

rxyzcoord_record CentreOf(const arctype_record& arc)
{
    rxyzcoord_record c;
    c.x = arc.cx;
    c.y = arc.cy;
    c.z = arc.cz;
    return c;
}

rxyzcoord_record PointXY(double x, double y)
{
    rxyzcoord_record p;
    p.x = x;
    p.y = y;
    return p;
}

// Restores the absolute-distance switch on every way out.
class AbsoluteDistanceScope {
public:
    // The initialiser saves the switch before the body turns it on; the other order would lose the
    // caller's setting.
    AbsoluteDistanceScope() : saved_(GetAbsoluteDistances()) { EnableAbsoluteDistances(); }
    ~AbsoluteDistanceScope() { SetAbsoluteDistances(saved_); }
    AbsoluteDistanceScope(const AbsoluteDistanceScope&) = delete;
    AbsoluteDistanceScope& operator=(const AbsoluteDistanceScope&) = delete;

private:
    int saved_;
};

// Centre and radius of one mode; false (status set) when there is no circle.
bool CircleOnDiameter(const rxyzcoord_record& p1, const rxyzcoord_record& p2, circle_record* out)
{
    const double dx = p1.x - p2.x;
    const double dy = p1.y - p2.y;
    if (IsZero(dx) && IsZero(dy)) {
        SetMathStatus(kMathSameLineOrCollinear);
        return false;
    }
    rxyzcoord_record centre;
    MidPoint(p1, p2, &centre);
    out->cx = centre.x;
    out->cy = centre.y;
    out->radius = std::sqrt(SumOfSquares(dx, dy)) / 2.0;
    return true;
}

bool CircleThroughPoints(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                         const rxyzcoord_record& p3, circle_record* out)
{
    const double ax = p2.x - p1.x, ay = p2.y - p1.y;
    const double bx = p3.x - p1.x, by = p3.y - p1.y;
    // cross is twice the signed area of the triangle, 0 for collinear points. u and v below are
    // the centre relative to p1: (0, 0), (2, 0), (0, 2) give cross 4, k 1/8, u = v = 1 and radius
    // sqrt(2).
    const double cross = by * ax - bx * ay;
    if (IsZero(cross)) {
        SetMathStatus(kMathSameLineOrCollinear);
        return false;
    }
    const double k = SafeReciprocal(2.0 * cross);
    const double a2 = SumOfSquares(ax, ay);
    const double b2 = SumOfSquares(bx, by);
    const double u = (a2 * by - b2 * ay) * k;
    const double v = (b2 * ax - a2 * bx) * k;
    out->cx = p1.x + u;
    out->cy = p1.y + v;
    out->radius = std::sqrt(SumOfSquares(u, v));
    return true;
}

bool CircleInTriangle(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                      const rxyzcoord_record& p3, circle_record* out)
{
    rxyzcoord_record centre;
    GetIncentre(p1, p2, p3, &centre);
    EnableLineNormalising();
    const line_equation_record eq;
    const line_param_record par;
    out->cx = centre.x;
    out->cy = centre.y;
    // The incentre is equally far from the three sides, so its distance to the line p1-p2 serves
    // as the radius.
    out->radius = DistanceBetweenEntities(2, centre, p1, p2, eq, par);
    return true;
}

// Opposite corners of a square; the centre is their mid point in either order.
bool CircleInSquare(const rxyzcoord_record& p1, const rxyzcoord_record& p2, circle_record* out)
{
    const double dx = p1.x - p2.x;
    const double dy = p1.y - p2.y;
    if (IsZero(dx) && IsZero(dy)) {
        SetMathStatus(kMathSameLineOrCollinear);
        return false;
    }
    if (IsNotZero(dx - dy)) {
        SetMathStatus(kMathNotASquare);
        return false;
    }
    // Corners (0, 0) and (4, 4) give dx = dy = -4, so subtracting the halves lands on (2, 2); fabs
    // keeps the radius at 2 in either order.
    out->cx = p1.x - dx / 2.0;
    out->cy = p1.y - dy / 2.0;
    out->radius = std::fabs(dx / 2.0);
    return true;
}

void FillBox(const rxyzcoord_record& p1, const rxyzcoord_record& p2, box_record* box)
{
    box->lower_left.x = TolerantMin(p1.x, p2.x);
    box->lower_left.y = TolerantMin(p1.y, p2.y);
    box->upper_right.x = TolerantMax(p1.x, p2.x);
    box->upper_right.y = TolerantMax(p1.y, p2.y);
}

// Pushes the box out to the circle at the quadrant boundary the arc passes
// when leaving quadrant q counter-clockwise.
void PassQuadrantBoundary(int q, const arctype_record& arc, box_record* box)
{
    switch (q) {
    case 1: box->upper_right.y = arc.cy + arc.radius; break;
    case 2: box->lower_left.x = arc.cx - arc.radius; break;
    case 3: box->lower_left.y = arc.cy - arc.radius; break;
    default: box->upper_right.x = arc.cx + arc.radius; break;
    }
}

// An arc whose ends lie in one quadrant either stays in it or goes almost
// all the way round.
bool StaysInQuadrant(int q, const rxyzcoord_record& s, const rxyzcoord_record& e)
{
    // Counter-clockwise motion lowers x in the upper quadrants and raises it in the lower ones.
    // From 10 to 80 degrees x falls, so the arc stays; from 80 to 10 it rises, so the arc goes
    // round. Equal x counts as going round, which suits a full circle.
    if (q == 1 || q == 2) return !IsLessOrEqual(s.x, e.x);
    return !IsLessOrEqual(e.x, s.x);
}

}  // namespace detail_mathcircles

void SetCircleCoefficients(circle_record* circle)
{
    // Expands the circle to x*x + y*y + D*x + E*y + F = 0: centre (1, 2) with radius 3 gives D -2,
    // E -4, F -4. The values go stale if the centre or radius changes afterwards.
    circle->D = -2.0 * circle->cx;
    circle->E = -2.0 * circle->cy;
    circle->F = SumOfSquares(circle->cx, circle->cy) - circle->radius * circle->radius;
}

void CircleFromPoints(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                      const rxyzcoord_record& p3, circle_record* out)
{
    SetMathStatus(kMathOk);
    detail_mathcircles::AbsoluteDistanceScope absolute;
    // Working on a copy leaves out unchanged on failure and carries over fields such as cz that
    // the modes do not set.
    circle_record result = *out;
    bool made = false;
    switch (mode) {
    case 0: made = detail_mathcircles::CircleOnDiameter(p1, p2, &result); break;
    case 1: made = detail_mathcircles::CircleThroughPoints(p1, p2, p3, &result); break;
    case 2: made = detail_mathcircles::CircleInTriangle(p1, p2, p3, &result); break;
    case 3: made = detail_mathcircles::CircleInSquare(p1, p2, &result); break;
    default: SetMathStatus(kMathUnknownMode); break;
    }
    if (!made) return;
    SetCircleCoefficients(&result);
    *out = result;
}

void GetIncentre(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                 const rxyzcoord_record& p3, rxyzcoord_record* out)
{
    const double a = Distance2D(p2, p3);
    const double b = Distance2D(p3, p1);
    const double c = Distance2D(p1, p2);
    if (IsNotZero(a) && IsNotZero(b) && IsNotZero(c)) {
        // Each corner is weighted by the length of the opposite side: (0, 0), (3, 0), (0, 4) have
        // weights 5, 4, 3 and give (12/12, 12/12) = (1, 1).
        const double k = SafeReciprocal(a + b + c);
        out->x = (a * p1.x + b * p2.x + c * p3.x) * k;
        out->y = (a * p1.y + b * p2.y + c * p3.y) * k;
    } else if (IsZero(a) && IsZero(b)) {
        *out = p1;
    } else if (IsNotZero(a) && IsNotZero(b)) {
        MidPoint(p1, p3, out);
    } else {
        // Just one of a and b is zero here: p3 sits on p2 or on p1, which leaves p1 and p2 as the
        // distinct pair.
        MidPoint(p1, p2, out);
    }
}

void ArcThroughThreePoints(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                           const rxyzcoord_record& p3, arctype_record* out)
{
    circle_record circle;
    CircleFromPoints(1, p1, p2, p3, &circle);
    if (GetMathStatus() != kMathOk) return;  // collinear: no arc rather than NaN angles
    rxyzcoord_record centre;
    centre.x = circle.cx;
    centre.y = circle.cy;
    const double a1 = GetAngle(1, centre, p1);
    double a2 = GetAngle(1, centre, p2);
    double a3 = GetAngle(1, centre, p3);
    // Adding a turn places both angles ahead of a1. Angles 300, 350, 40 become 300, 350, 400, and
    // the stored end is then 400, past a full turn.
    if (a3 < a1) a3 += 360.0;
    if (a2 < a1) a2 += 360.0;
    out->cx = circle.cx;
    out->cy = circle.cy;
    out->radius = circle.radius;
    out->unit = 1;
    if (a2 <= a3) {
        out->start_angle = a1;
        out->end_angle = a3;
    } else {
        // p2 lies beyond p3, so the arc is taken from p3 to p1 instead: angles 0, 270, 90 store
        // start 90 and end 0, which passes 270.
        out->start_angle = a3;
        out->end_angle = a1;
    }
}

void MakeArcRecord(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                   const rxyzcoord_record& end, arctype_record* out)
{
    out->cx = centre.x;
    out->cy = centre.y;
    out->cz = centre.z;
    // The start point alone sets the radius; the end gives just a direction and need not lie on
    // the circle.
    out->radius = Distance2D(centre, start);
    out->start_angle = GetAngle(1, centre, start);
    out->end_angle = GetAngle(1, centre, end);
    out->unit = 1;
}

void MakeArcRecordEndRadius(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                            const rxyzcoord_record& end, arctype_record* out)
{
    MakeArcRecord(start, centre, end, out);
    out->radius = Distance2D(centre, end);
}

void ArcFromStartCentreSweep(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                             double sweep, arctype_record* out)
{
    SetMathStatus(kMathOk);
    const double g = GetGeometryTolerance();
    const double saved = GetTolerance();
    // The tolerance is replaced for the angle calculations and put back on the last line, so a
    // return added in between would leave it changed.
    SetTolerance(0.0001);
    double from = 0.0;
    double to = 0.0;
    if (std::fabs(sweep) < g) {
        from = to = GetAngle(0, centre, start);
    } else if (IsSamePoint(centre, start, g)) {
        from = to = 0.0;
    } else if (sweep >= -g) {
        from = GetAngle(0, centre, start);
        // From 270 degrees a sweep of 180 ends at 90. The loop below leaves an end of 360 standing
        // instead of making it 0, and its finite test keeps an infinite sweep from looping for
        // ever.
        to = ReduceTurns(from + sweep, kMathTwoPi);
        while (std::isfinite(to) && to - kMathTwoPi > g) to -= kMathTwoPi;
    } else {
        // Clockwise: the same points as a counter-clockwise arc ending at the start point.
        to = GetAngle(0, centre, start);
        // From 0 degrees a sweep of -90 gives -90, which becomes 270, so the record runs from 270
        // to 0.
        from = ReduceTurns(to + sweep, kMathTwoPi);
        while (std::isfinite(from) && from < 0.0) from += kMathTwoPi;
    }
    out->cx = centre.x;
    out->cy = centre.y;
    out->cz = centre.z;
    out->radius = Distance2D(centre, start);
    out->unit = 1;
    out->start_angle = RadToDeg(from);
    out->end_angle = RadToDeg(to);
    SetTolerance(saved);
}

void ArcFromStartCentreChord(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                             double chord, arctype_record* out)
{
    double from = GetAngle(1, centre, start);
    if (from > 360.0) from -= 360.0;
    const double r = Distance2D(centre, start);
    out->cx = centre.x;
    out->cy = centre.y;
    out->cz = centre.z;
    out->radius = r;
    out->unit = 1;
    out->start_angle = from;
    // No chord is longer than the diameter. The cap keeps the acos argument at 1 or less: chord 12
    // at radius 5 counts as 10 and gives a half circle.
    if (chord > 2.0 * r) chord = 2.0 * r;
    // Without a chord, end_angle keeps the value it had in out. A radius of 0 caps the chord to 0
    // and also leaves here, ahead of the division.
    if (IsLessOrEqual(chord, 0.0)) return;
    double to = from + 180.0 - std::acos(chord / (2.0 * r)) * kMathChordSweepToDeg;
    if (to > 360.0) to -= 360.0;
    if (std::fabs(from - to) < GetGeometryTolerance()) {
        out->start_angle = 0.0;
        to = 360.0;
    }
    out->end_angle = to;
}

void GetArcCentre(const rxyzcoord_record& p1, const rxyzcoord_record& p2, double radius,
                  arctype_record* out)
{
    SetMathStatus(kMathOk);
    const double g = GetGeometryTolerance();
    if (IsSamePoint(p1, p2, g)) {
        SetMathStatus(kMathSameLineOrCollinear);
        return;
    }
    const double chord = Distance2D(p1, p2);
    // The negated test also refuses a NaN radius; a chord longer than the diameter by no more than
    // the tolerance still passes.
    if (!(radius > 0.0) || chord - 2.0 * radius > g) {
        SetMathStatus(kMathNoArcOfRadius);
        return;
    }
    const double ratio = std::fmin(chord / (2.0 * radius), 1.0);  // rounding at a half circle
    // The acos is the angle at p1 between chord and radius; adding it puts the centre left of the
    // way from p1 to p2. (0, 0), (2, 0) and radius sqrt(2) give 45 degrees, centre (1, 1) and arc
    // angles 225 to 315.
    const double theta = GetAngle(0, p1, p2) + std::acos(ratio);
    rxyzcoord_record centre;
    centre.x = p1.x + radius * std::cos(theta);
    centre.y = p1.y + radius * std::sin(theta);
    out->cx = centre.x;
    out->cy = centre.y;
    out->radius = radius;
    out->unit = 1;
    out->start_angle = GetAngle(1, centre, p1);
    out->end_angle = GetAngle(1, centre, p2);
    if (std::fabs(out->start_angle - out->end_angle) < g) {
        out->start_angle = 0.0;
        out->end_angle = 360.0;
    }
}

void GetArcBox(const arctype_record& arc, const rxyzcoord_record& start,
               const rxyzcoord_record& end, box_record* box)
{
    SetMathStatus(kMathOk);
    const int qs = GetQuadrant(0, 0.0, start.x - arc.cx, start.y - arc.cy);
    const int qe = GetQuadrant(0, 0.0, end.x - arc.cx, end.y - arc.cy);
    detail_mathcircles::FillBox(start, end, box);
    if (qs == qe) {
        if (detail_mathcircles::StaysInQuadrant(qs, start, end)) return;
        box->lower_left.x = arc.cx - arc.radius;
        box->lower_left.y = arc.cy - arc.radius;
        box->upper_right.x = arc.cx + arc.radius;
        box->upper_right.y = arc.cy + arc.radius;
        return;
    }
    // From quadrant 4 to 2 the walk handles 4 and 1, pushing out the right side and then the top.
    // qe must be 1 to 4, or the walk never meets it.
    for (int q = qs; q != qe; q = q % 4 + 1) detail_mathcircles::PassQuadrantBoundary(q, arc, box);
}

bool IsPointOnArc(const arctype_record& arc, const rxyzcoord_record& q)
{
    const double g = GetGeometryTolerance();
    const rxyzcoord_record centre = detail_mathcircles::CentreOf(arc);
    if (std::fabs(Distance2D(q, centre) - arc.radius) > g) return false;
    rxyzcoord_record s = detail_mathcircles::PointXY(kUndefinedCoordinate, kUndefinedCoordinate);
    rxyzcoord_record e = s;
    ComputeArcEnds(arc, &s, &e);
    if (IsSamePoint(q, s, g) || IsSamePoint(q, e, g)) return true;
    // The angles come from the end points, not from the record, so a stored end of 400 compares as
    // 40.
    const double as = GetAngle(1, centre, s);
    const double ae = GetAngle(1, centre, e);
    if (std::fabs(as - ae) < g) return true;
    const double aq = GetAngle(1, centre, q);
    if (as <= ae + g) return aq >= as - g && aq <= ae + g;
    // The arc crosses the zero direction: from 350 to 10, an angle of 355 passes the first test, 5
    // the second and 180 neither.
    return aq >= as - g || aq <= ae + g;
}

bool IsPointInCircle(const circle_record& circle, const rxyzcoord_record& p)
{
    SetMathStatus(kMathOk);
    if (IsZero(circle.radius)) {
        SetMathStatus(kMathZeroRadius);
        return false;
    }
    const double dx = p.x - circle.cx;
    const double dy = p.y - circle.cy;
    if (IsZero(std::fabs(dx)) && IsZero(std::fabs(dy))) return true;
    return IsLessOrEqual(std::sqrt(SumOfSquares(dx, dy)), circle.radius);
}

double DistancePointToArc(const arctype_record& arc, const rxyzcoord_record& p)
{
    line_equation_record eq;
    GetLineEquation(0, detail_mathcircles::CentreOf(arc), p, &eq, nullptr);
    const line_param_record par;
    rxyzcoord_record hit1;
    rxyzcoord_record hit2;
    int count = 0;
    IntersectWithArc(2, arc, p, p, eq, par, &hit1, &hit2, &count);
    if (count == 2) return std::fmin(Distance2D(p, hit1), Distance2D(p, hit2));
    // A single hit may be the far side of the circle; an end is then nearer.
    const double toEnd = DistanceToNearerArcEnd(arc, p);
    // With radius 5 from 0 to 90 degrees and p (-1, -1), the hit at 45 degrees is about 6.41 away
    // but the end (5, 0) about 6.08.
    if (count == 1) return std::fmin(Distance2D(p, hit1), toEnd);
    return toEnd;
}

double DistanceToNearerArcEnd(const arctype_record& arc, const rxyzcoord_record& p)
{
    SetMathStatus(kMathOk);
    rxyzcoord_record s;
    rxyzcoord_record e;
    ComputeArcEnds(arc, &s, &e);
    // This 0.0 means failure, not contact; the status tells the two apart.
    if (GetMathStatus() != kMathOk) return 0.0;
    const double d1 = Distance2D(p, s);
    const double d2 = Distance2D(p, e);
    // Near-ties answer d2, which then exceeds d1 by at most the tolerance.
    return d1 - d2 < -GetGeometryTolerance() ? d1 : d2;
}
