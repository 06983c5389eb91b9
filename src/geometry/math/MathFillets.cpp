/*
 * Finds centres of circles of a given radius that touch two lines, a line and a circle, two
 * circles, or a line while passing through a point, and builds the arc that rounds a corner. The
 * circle constructions intersect the curves on which a centre can lie: a line moved parallel by
 * the radius, or a circle about a given centre or point. They set the status and a count of 0
 * first, so a caller must read both before using the centre records, which stay untouched where no
 * centre is found. Their tolerant tests use the calling thread's working tolerance as it stands.
 */
#include "geometry/math/MathFillets.h"

#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathLines.h"

#include <cmath>

namespace detail_mathfillets {

// Writes only these three fields; anything else in the record stays as the caller left it.
void WriteCentre(double x, double y, double radius, circle_record* out)
{
    out->cx = x;
    out->cy = y;
    out->radius = radius;
}

// Unit normal left of the direction `from` -> `to` and the constant c of
// n.p + c = 0; false when the points coincide.
bool UnitNormalLine(const rxyzcoord_record& from, const rxyzcoord_record& to, double* nx,
                    double* ny, double* c)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    if (IsZero(dx) && IsZero(dy)) return false;
    const double len = std::sqrt(SumOfSquares(dx, dy));
    *nx = -dy / len;
    *ny = dx / len;
    *c = (to.y * from.x - from.y * to.x) / len;
    return true;
}

// Opening of the two rays from the corner: the corner angle, the bisector's
// direction, and whether ray 1 is the one reached second counter-clockwise.
struct CornerOpening {
    double angle = 0.0;
    double bisector = 0.0;
    bool ray1IsLater = false;
};

// Takes angles in radians. A difference above pi means the smaller opening runs across the zero
// direction, so its complement is used and the bisector is turned back by pi. With a1 = 6.0 and a2
// = 0.5, delta is 5.5, the opening about 0.783 and the bisector 0.5 + 2.75 - pi, about 0.108; ray
// 2 is the later one. The bisector can come out negative, which GetPolarPoint accepts.
CornerOpening OpeningOfRays(double a1, double a2)
{
    const double g = GetGeometryTolerance();
    const double delta = std::fabs(a1 - a2);
    CornerOpening o;
    if (delta - kMathPi <= g) {
        o.angle = delta;
        o.bisector = a2 - a1 <= g ? a2 + delta / 2.0 : a1 + delta / 2.0;
        o.ray1IsLater = a1 > a2;
    } else {
        o.angle = kMathTwoPi - delta;
        o.bisector = a1 - a2 <= g ? a1 + delta / 2.0 - kMathPi : a2 + delta / 2.0 - kMathPi;
        o.ray1IsLater = a1 < a2;
    }
    return o;
}

// Fillet radii R1, R2 (distances from the circles' centres) of a mode; false
// (status set) when the mode gives none.
bool FilletDistances(int mode, double r1, double r2, double rho, double* R1, double* R2)
{
    switch (mode) {
    // A sum makes the fillet touch the circle from outside; a difference makes one of the two lie
    // inside the other. Mode 2 is outside circle 1 and inside tangency with circle 2, mode 3 the
    // reverse.
    case 0: *R1 = std::fabs(r1 + rho); *R2 = std::fabs(r2 + rho); break;
    case 1: *R1 = std::fabs(rho - r1); *R2 = std::fabs(rho - r2); break;
    case 2: *R1 = std::fabs(r1 + rho); *R2 = std::fabs(rho - r2); return true;
    case 3: *R1 = std::fabs(rho - r1); *R2 = std::fabs(r2 + rho); break;
    default:
        SetMathStatus(kMathUnknownMode);
        return false;
    }
    // In an inside tangency a zero distance means equal radii: the fillet would coincide with the
    // circle itself.
    if (IsNotPositive(*R1) || IsNotPositive(*R2)) {
        SetMathStatus(kMathNoFillet);
        return false;
    }
    return true;
}

}  // namespace detail_mathfillets

// The points p1 and p3 choose which of the four corners at the crossing is rounded, because the
// rays run from the crossing towards them; p2 and p4 only fix the lines. The radius is stored in
// the record before the lines are checked.
void CornerArcBetweenLines(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                           const rxyzcoord_record& p3, const rxyzcoord_record& p4, double radius,
                           arctype_record* out)
{
    SetMathStatus(kMathOk);
    out->radius = radius;
    line_equation_record line1;
    line_equation_record line2;
    GetLineEquation(0, p1, p2, &line1, nullptr);
    if (GetMathStatus() != kMathOk) return;
    GetLineEquation(0, p3, p4, &line2, nullptr);
    if (GetMathStatus() != kMathOk) return;

    rxyzcoord_record corner = p1;
    int count = 0;
    const line_param_record none;
    IntersectEntities(0, line1, line2, none, none, p1, p2, p3, p4, &corner, &count);
    if (GetMathStatus() != kMathOk || count == 0) return;

    // Unit 0 of GetAngle and mode 1 of GetPolarPoint both mean radians, so the angles pass between
    // them unconverted.
    const double a1 = GetAngle(0, corner, p1);
    const double a2 = GetAngle(0, corner, p3);
    const detail_mathfillets::CornerOpening o = detail_mathfillets::OpeningOfRays(a1, a2);
    // The centre, the corner and a tangent point form a right triangle with half the opening at
    // the corner. For radius 5 and a right angle the centre is about 7.07 from the corner and the
    // tangent points are 5 from it.
    const double toCentre = radius / std::sin(o.angle / 2.0);
    const double toTangent = std::cos(o.angle / 2.0) * toCentre;
    rxyzcoord_record centre;
    rxyzcoord_record onRay1;
    rxyzcoord_record onRay2;
    GetPolarPoint(1, corner, toCentre, o.bisector, &centre);
    GetPolarPoint(1, corner, toTangent, a1, &onRay1);
    GetPolarPoint(1, corner, toTangent, a2, &onRay2);
    const rxyzcoord_record& later = o.ray1IsLater ? onRay1 : onRay2;
    const rxyzcoord_record& other = o.ray1IsLater ? onRay2 : onRay1;
    // Arcs run counter-clockwise, so starting at the later ray gives the short arc facing the
    // corner. With rays along +x and +y, radius 5 and centre (5, 5), it runs from (0, 5) at 180
    // degrees to (5, 0) at 270. Any other mode gives the rest of the circle.
    if (mode == 0) MakeArcRecord(later, centre, other, out);
    else MakeArcRecord(other, centre, later, out);
}

void FilletLines(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                 const rxyzcoord_record& p3, const rxyzcoord_record& p4, double radius,
                 int* count, circle_record* centre1, circle_record* centre2,
                 circle_record* centre3, circle_record* centre4)
{
    SetMathStatus(kMathOk);
    *count = 0;
    const double d1x = p1.x - p2.x, d1y = p1.y - p2.y;
    const double d2x = p3.x - p4.x, d2y = p3.y - p4.y;
    if ((IsZero(d1x) && IsZero(d1y)) || (IsZero(d2x) && IsZero(d2y))) {
        SetMathStatus(kMathCoincidentLinePoints);
        return;
    }
    const double a1 = -d1y, b1 = d1x, c1 = p1.y * p2.x - p2.y * p1.x;
    const double a2 = -d2y, b2 = d2x, c2 = p3.y * p4.x - p4.y * p3.x;
    // Its size is the product of both segment lengths and the sine of the angle between the lines;
    // the centres below are divided by it.
    const double det = a2 * b1 - b2 * a1;
    if (IsZero(std::fabs(det))) {
        SetMathStatus(kMathParallelLines);
        return;
    }
    const double len1 = std::sqrt(SumOfSquares(d1x, d1y));
    const double len2 = std::sqrt(SumOfSquares(d2x, d2y));
    // A shift of 1 moves a line to its left, seen from p1 to p2 or from p3 to p4, and -1 to its
    // right. So centre1 is left of both lines, centre2 left of the first and right of the second,
    // centre3 right of both, and centre4 right of the first and left of the second.
    const int shifts[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    circle_record* outs[4] = {centre1, centre2, centre3, centre4};
    for (int i = 0; i < 4; ++i) {
        // The coefficients are not normalised, so the radius is scaled by the segment length to
        // shift the line by a true distance.
        const double C1 = c1 + shifts[i][0] * radius * len1;
        const double C2 = c2 + shifts[i][1] * radius * len2;
        detail_mathfillets::WriteCentre((C1 * b2 - C2 * b1) / det, (C2 * a1 - C1 * a2) / det, radius, outs[i]);
    }
    *count = 4;
}

void FilletLineArc(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                   const circle_record& circle, double filletRadius, int* count,
                   circle_record* centre1, circle_record* centre2)
{
    SetMathStatus(kMathOk);
    *count = 0;
    if (mode < 1 || mode > 4) {
        SetMathStatus(kMathUnknownMode);
        return;
    }
    // Running from the smaller x to the larger makes the normal point upwards whatever the order
    // of the points; only for equal x does that order count.
    const rxyzcoord_record& A = p1.x <= p2.x ? p2 : p1;
    const rxyzcoord_record& B = p1.x <= p2.x ? p1 : p2;
    double nx = 0.0, ny = 0.0, c = 0.0;
    if (!detail_mathfillets::UnitNormalLine(B, A, &nx, &ny, &c)) {
        SetMathStatus(kMathCoincidentLinePoints);
        return;
    }
    double s = nx * circle.cx + ny * circle.cy + c;
    const bool circleSide = mode <= 2;
    // The fillet centre is placed on the negative side of the normal. Modes 1 and 2 therefore turn
    // the normal away from the circle's centre, and modes 3 and 4 towards it, which puts the
    // fillet across the line. If the centre lies on a sloping line, modes 1 and 2 give the upper
    // side, 3 and 4 the lower.
    if (circleSide ? IsNotNegative(s) : IsNegative(s)) {
        nx = -nx;
        ny = -ny;
        s = -s;
    }
    const bool outside = mode == 1 || mode == 3;
    // The sign of the difference does not matter, as R is only used squared.
    const double R = outside ? circle.radius + filletRadius : filletRadius - circle.radius;
    const double s2 = s + filletRadius;
    const double fx = circle.cx - s2 * nx;
    const double fy = circle.cy - s2 * ny;
    // Half the chord, squared, that the circle of radius R cuts from the shifted line. For the
    // line y = 0, a circle of radius 3 at (0, 5), fillet radius 2 and mode 1, s2 is -3, R is 5 and
    // q is 16, giving centres (4, 2) and (-4, 2).
    const double q = R * R - s2 * s2;
    if (IsNegative(q)) {
        SetMathStatus(kMathNoFillet);
        return;
    }
    if (IsZero(q)) {
        detail_mathfillets::WriteCentre(fx, fy, filletRadius, centre1);
        *count = 1;
        return;
    }
    const double h = std::sqrt(q);
    detail_mathfillets::WriteCentre(fx - h * ny, fy + h * nx, filletRadius, centre1);
    detail_mathfillets::WriteCentre(fx + h * ny, fy - h * nx, filletRadius, centre2);
    *count = 2;
}

void FilletArcs(int mode, const circle_record& circle1, const circle_record& circle2,
                double filletRadius, circle_record* centre1, circle_record* centre2, int* count)
{
    SetMathStatus(kMathOk);
    *count = 0;
    double R1 = 0.0, R2 = 0.0;
    if (!detail_mathfillets::FilletDistances(mode, circle1.radius, circle2.radius, filletRadius, &R1, &R2))
        return;
    const double vx = circle2.cx - circle1.cx;
    const double vy = circle2.cy - circle1.cy;
    const double d2 = SumOfSquares(vx, vy);
    if (IsZero(d2)) {
        SetMathStatus(kMathConcentric);
        return;
    }
    const double R1s = R1 * R1, R2s = R2 * R2;
    // Equals ((R1 + R2)^2 - d2) * (d2 - (R1 - R2)^2), so it is negative when the two circles of
    // centres are too far apart or one lies within the other.
    const double q = 2.0 * (R1s + R2s) * d2 - d2 * d2 - (R2s - R1s) * (R2s - R1s);
    if (IsNegative(q)) {
        SetMathStatus(kMathNoFillet);
        return;
    }
    const double a = 0.5 - (R2s - R1s) / (2.0 * d2);
    const double bx = circle1.cx + a * vx;
    const double by = circle1.cy + a * vy;
    if (IsZero(q)) {
        detail_mathfillets::WriteCentre(bx, by, filletRadius, centre1);
        *count = 1;
        return;
    }
    // Both a and h are fractions of the centre distance, so they multiply the unnormalised vector.
    // Circles of radius 3 at (0, 0) and (6, 0) with fillet radius 2 in mode 0 give q = 2304, h =
    // 2/3 and centres (3, 4) and (3, -4); centre1 is left of the direction from circle 1 to circle
    // 2.
    const double h = std::sqrt(q) / (2.0 * d2);
    detail_mathfillets::WriteCentre(bx - h * vy, by + h * vx, filletRadius, centre1);
    detail_mathfillets::WriteCentre(bx + h * vy, by - h * vx, filletRadius, centre2);
    *count = 2;
}

void CirclesThroughPointTangentToLine(double radius, const rxyzcoord_record& p,
                                      const rxyzcoord_record& q1, const rxyzcoord_record& q2,
                                      circle_record* centre1, circle_record* centre2, int* count)
{
    SetMathStatus(kMathOk);
    *count = 0;
    double nx = 0.0, ny = 0.0, c = 0.0;
    if (!detail_mathfillets::UnitNormalLine(q2, q1, &nx, &ny, &c)) {
        SetMathStatus(kMathCoincidentLinePoints);
        return;
    }
    double s = nx * p.x + ny * p.y + c;
    if (IsZero(std::fabs(s))) {
        SetMathStatus(kMathPointOnLine);
        return;
    }
    // With the normal turned towards p, swapping q1 and q2 changes neither the centres nor their
    // order.
    if (IsNegative(s)) {
        nx = -nx;
        ny = -ny;
        s = -s;
    }
    const double t = s - radius;
    // Equals s * (2 * radius - s), so a point farther from the line than the diameter has no
    // circle and one exactly at the diameter has one. Radius 5 and distance 8 give t = 3, q = 16
    // and centres 4 to either side of p's perpendicular.
    const double q = radius * radius - t * t;
    if (IsNegative(q)) {
        SetMathStatus(kMathPointTooFar);
        return;
    }
    const double bx = p.x - t * nx;
    const double by = p.y - t * ny;
    if (IsZero(q)) {
        detail_mathfillets::WriteCentre(bx, by, radius, centre1);
        *count = 1;
        return;
    }
    const double h = std::sqrt(q);
    detail_mathfillets::WriteCentre(bx + h * ny, by - h * nx, radius, centre1);
    detail_mathfillets::WriteCentre(bx - h * ny, by + h * nx, radius, centre2);
    *count = 2;
}
