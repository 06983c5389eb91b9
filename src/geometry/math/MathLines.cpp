/*
 * Builds, normalises and converts lines in implicit form (ax + by + c = 0) and parametric form
 * (point plus direction), intersects them, tests points against segments and measures distances.
 * GetLineEquation turns two points into either form, and the intersection and distance code builds
 * on it. IntersectEntities adds end point handling for segments around IntersectLines, which picks
 * the solver by kind. The functions share the global math status, tolerance and line normalising
 * flag; some of them change the tolerance and leave it changed, so the order of calls can affect
 * later comparisons.
 */
#include "geometry/math/MathLines.h"

#include "geometry/math/MathCore.h"

#include <cmath>

namespace detail_mathlines {

// Reported whenever the x difference is zero. The status, not this value, tells a vertical line
// from two coinciding points.
constexpr double kVerticalSlope = 1.7e+308;

// The box of two points without touching the status (the arc box uses it too).
void FillBox(const rxyzcoord_record& p1, const rxyzcoord_record& p2, box_record* box)
{
    box->lower_left.x = TolerantMin(p1.x, p2.x);
    box->lower_left.y = TolerantMin(p1.y, p2.y);
    box->upper_right.x = TolerantMax(p1.x, p2.x);
    box->upper_right.y = TolerantMax(p1.y, p2.y);
}

// v lies between two bounds taken in either order.
bool WithinEitherOrder(double v, double b1, double b2)
{
    return (IsGreaterOrEqual(v, b1) && IsLessOrEqual(v, b2)) ||
           (IsGreaterOrEqual(v, b2) && IsLessOrEqual(v, b1));
}

void IntersectImplicit(const line_equation_record& A, const line_equation_record& B,
                       rxyzcoord_record* out, int* count)
{
    // Compares the coefficients as given. The same line in another scale, such as 2x + 2y + 2 = 0
    // against x + y + 1 = 0, has det 0 and is reported as parallel.
    if (IsZero(std::fabs(A.a - B.a)) && IsZero(std::fabs(A.b - B.b)) && IsZero(std::fabs(A.c - B.c))) {
        SetMathStatus(kMathSameLineOrCollinear);
        return;
    }
    const double det = B.b * A.a - A.b * B.a;
    if (IsZero(det)) {
        SetMathStatus(kMathParallelLines);
        return;
    }
    const double r = SafeReciprocal(det);
    // Cramer's rule: x - 2 = 0 and y - 3 = 0 have det 1 and give (2, 3).
    out->x = (B.c * A.b - A.c * B.b) * r;
    out->y = (A.c * B.a - B.c * A.a) * r;
    *count = 1;
}

void IntersectParametric(const line_param_record& C, const line_param_record& D,
                         rxyzcoord_record* out, int* count)
{
    const double den = C.uy * D.ux - D.uy * C.ux;
    if (IsZero(den)) {
        SetMathStatus(kMathParallelLines);
        return;
    }
    const double wx = D.x - C.x;
    const double wy = D.y - C.y;
    // t counts in lengths of C's direction, which need not be a unit vector. C from (0, 0) along
    // (1, 0) and D from (3, -1) along (0, 1) give den = -1, t = 3 and the point (3, 0).
    const double t = (wy * D.ux - wx * D.uy) / den;
    double x = C.x + t * C.ux;
    double y = C.y + t * C.uy;
    SnapToZero(&x);
    SnapToZero(&y);
    out->x = x;
    out->y = y;
    *count = 1;
}

void IntersectImplicitParametric(const line_equation_record& A, const line_param_record& C,
                                 rxyzcoord_record* out, int* count)
{
    // The parametric line is put into the implicit equation and solved for t. den is zero when the
    // direction is at right angles to the normal, so a line lying on A is reported as parallel
    // too.
    const double den = A.a * C.ux + A.b * C.uy;
    if (IsZero(den)) {
        SetMathStatus(kMathParallelLines);
        return;
    }
    const double t = -(A.a * C.x + A.b * C.y + A.c) / den;
    out->x = C.x + t * C.ux;
    out->y = C.y + t * C.uy;
    *count = 1;
}

// The answers of IntersectEntities for two segments that need no solving.
// Returns true when the result is settled (count set, point written).
bool SettleSegmentsEarly(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                         const rxyzcoord_record& p3, const rxyzcoord_record& p4,
                         rxyzcoord_record* out, int* count)
{
    const double g = GetGeometryTolerance();
    const rxyzcoord_record* hit = nullptr;
    // Shared end points come before the angle test, because collinear segments that meet at an end
    // would otherwise be answered as parallel.
    if (IsSamePoint(p1, p3, g) || IsSamePoint(p1, p4, g)) hit = &p1;
    else if (IsSamePoint(p2, p3, g) || IsSamePoint(p2, p4, g)) hit = &p2;
    if (!hit) {
        const double turn = std::fabs(GetAngle(1, p1, p2) - GetAngle(1, p3, p4));
        // Same or opposite direction. Such segments get count 0 here even when they overlap.
        if (turn < g || std::fabs(turn - 180.0) < g) {
            *count = 0;
            return true;
        }
        if (IsPointOnSegment(p1, p2, p3)) hit = &p3;
        else if (IsPointOnSegment(p1, p2, p4)) hit = &p4;
        else if (IsPointOnSegment(p3, p4, p1)) hit = &p1;
        else if (IsPointOnSegment(p3, p4, p2)) hit = &p2;
    }
    // Only crossings away from all four end points are left for the solver.
    if (!hit) return false;
    *out = *hit;
    *count = 1;
    return true;
}

// A line-segment result checked against the segment itself.
void CheckAgainstSegment(const line_equation_record& A, const rxyzcoord_record& p1,
                         const rxyzcoord_record& p2, rxyzcoord_record* out, int* count)
{
    const double g = GetGeometryTolerance();
    // No solution means that the line runs parallel to the segment or nearly so. If exactly one
    // end lies on the line, that end is the answer; with both on it the count stays 0. Measuring
    // also resets the status to ok, so the parallel status does not reach the caller.
    if (*count == 0) {
        const line_param_record none;
        // These are values of the line equation, which are true distances only when A has a unit
        // normal.
        const double d1 = std::fabs(DistanceBetweenEntities(0, p1, p1, p2, A, none));
        const double d2 = std::fabs(DistanceBetweenEntities(0, p2, p1, p2, A, none));
        if (d1 < g && d2 > g) {
            *out = p1;
            *count = 1;
        } else if (d2 < g && d1 > g) {
            *out = p2;
            *count = 1;
        }
    } else if (!IsPointOnSegment(p1, p2, *out)) {
        *count = 0;
    }
}

// For P off the line the result is the distance to the endless line, even beyond the ends: from
// (20, 3) to (0, 0)-(10, 0) it is 3. For P on the line but past an end it is the distance to the
// nearer end, so (20, 0) gives 10.
double DistanceToSegment(const rxyzcoord_record& P, const rxyzcoord_record& Q1,
                         const rxyzcoord_record& Q2)
{
    const double g = GetGeometryTolerance();
    const double dx = std::fabs(Q1.x - Q2.x);
    const double dy = std::fabs(Q1.y - Q2.y);
    double d = 0.0;
    if (dx >= g && dy >= g) {
        line_equation_record eq;
        GetLineEquation(0, Q1, Q2, &eq, nullptr);
        // The equation may or may not be normalised, depending on the global flag, so the length
        // of the normal is divided out here.
        d = std::fabs(eq.a * P.x + eq.b * P.y + eq.c) / std::sqrt(SumOfSquares(eq.a, eq.b));
    } else if (dx < g) {
        d = std::fabs(P.x - Q1.x);
    } else {
        d = std::fabs(P.y - Q1.y);
    }
    if (d >= g) return d;
    // On the line: beyond the segment the nearer end decides.
    if (IsPointOnSegment(Q1, Q2, P) || IsSamePoint(P, Q1, g) || IsSamePoint(P, Q2, g)) return d;
    return std::fmin(Distance2D(P, Q1), Distance2D(P, Q2));
}

}  // namespace detail_mathlines

// Mode 0 writes only eq and mode 1 only par, so the other pointer may be null. Coinciding points
// set a status and leave the record as it was.
void GetLineEquation(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                     line_equation_record* eq, line_param_record* par)
{
    SetMathStatus(kMathOk);
    // The direction runs from p2 to p1. The implicit form uses (-dy, dx) as its normal, so
    // ConvertLine gets the same direction back from it.
    const double dx = p1.x - p2.x;
    const double dy = p1.y - p2.y;
    if (IsZero(dx) && IsZero(dy)) {
        SetMathStatus(kMathCoincidentLinePoints);
        return;
    }
    // Without normalising the direction keeps the length of the segment, and p2 lies at parameter
    // -1.
    const double k = GetLineNormalising() ? 1.0 / std::sqrt(SumOfSquares(dx, dy)) : 1.0;
    if (mode == 1) {
        par->x = p1.x;
        par->y = p1.y;
        par->ux = dx * k;
        par->uy = dy * k;
    } else if (mode == 0) {
        double a = -dy * k;
        double b = dx * k;
        const double c = (p2.x * p1.y - p2.y * p1.x) * k;
        // A line along the x or y axis gets a coefficient of 1 or -1 even when normalising is off.
        if (a == 0.0 && c == 0.0) b = b >= 0.0 ? 1.0 : -1.0;
        if (b == 0.0 && c == 0.0) a = a >= 0.0 ? 1.0 : -1.0;
        eq->a = a;
        eq->b = b;
        eq->c = c;
    } else {
        SetMathStatus(kMathUnknownMode);
    }
}

void NormaliseLine(int mode, line_equation_record* eq, line_param_record* par)
{
    SetMathStatus(kMathOk);
    if (mode == 1) {
        const double len2 = SumOfSquares(par->ux, par->uy);
        if (IsZero(len2)) {
            SetMathStatus(kMathZeroDirection);
            return;
        }
        const double len = std::sqrt(len2);
        par->ux /= len;
        par->uy /= len;
    } else if (mode == 0) {
        const double len2 = SumOfSquares(eq->a, eq->b);
        if (IsZero(len2)) {
            SetMathStatus(kMathZeroNormal);
            return;
        }
        // The sign is chosen so that c does not end up positive: 3x + 4y + 10 = 0 gets f = -0.2
        // and becomes (-0.6, -0.8, -2). Flipping the signs also reverses the direction that
        // ConvertLine derives from the line.
        double f = 1.0 / std::sqrt(len2);
        if (eq->c > 0.0) f = -f;
        if (IsZero(eq->c) && eq->b < 0.0) f = -f;
        eq->a *= f;
        eq->b *= f;
        eq->c *= f;
    } else {
        SetMathStatus(kMathUnknownMode);
    }
}

// A direction that is already of unit length leaves the status alone, so the caller has to have
// set it to ok beforehand.
void NormaliseDirection(line_param_record* par)
{
    if (IsNotEqualRel(SumOfSquares(par->ux, par->uy), 1.0)) NormaliseLine(1, nullptr, par);
}

void PerpendicularLineThroughPoint(const line_equation_record& line, const rxyzcoord_record& point,
                                   line_equation_record* out)
{
    // The coefficients are read before anything is written, so out may be the same record as line.
    // For y - 3 = 0 and the point (5, 7) the result is x - 5 = 0.
    const double a1 = line.a;
    const double b1 = line.b;
    out->a = b1;
    out->b = -a1;
    out->c = point.y * a1 - point.x * b1;
}

void PerpendicularBisector(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                           line_equation_record* out)
{
    SetMathStatus(kMathOk);
    const double dx = p1.x - p2.x;
    const double dy = p1.y - p2.y;
    if (IsZero(dx) && IsZero(dy)) {
        SetMathStatus(kMathCoincidentLinePoints);
        return;
    }
    // The normal is p1 - p2, and c places the line through the midpoint: (4, 0) and (0, 0) give 4x
    // - 8 = 0, or x - 2 = 0 once normalised.
    out->a = dx;
    out->b = dy;
    out->c = -0.5 * (SumOfSquares(p1.x, p1.y) - SumOfSquares(p2.x, p2.y));
    if (GetLineNormalising()) NormaliseLine(0, out, nullptr);
}

void ConvertLine(int mode, line_equation_record* eq, line_param_record* par)
{
    SetMathStatus(kMathOk);
    if (mode == 0) {
        if (IsZero(eq->a) && IsZero(eq->b)) {
            SetMathStatus(kMathZeroNormal);
            return;
        }
        // The line's point becomes its foot from the origin, and the direction is of unit length
        // whatever the scale of the equation. (3, 4, -10) gives the point (1.2, 1.6) and the
        // direction (0.8, -0.6).
        const double k = 1.0 / SumOfSquares(eq->a, eq->b);
        const double root = std::sqrt(k);
        par->x = -k * eq->c * eq->a;
        par->y = -k * eq->c * eq->b;
        par->ux = root * eq->b;
        par->uy = -root * eq->a;
    } else if (mode == 1) {
        // The normal takes the length of the direction, so a unit direction gives a normalised
        // line. A zero direction is not reported here.
        eq->a = -par->uy;
        eq->b = par->ux;
        eq->c = par->uy * par->x - par->ux * par->y;
    } else {
        SetMathStatus(kMathUnknownMode);
    }
}

void GetSlope(const rxyzcoord_record& p1, const rxyzcoord_record& p2, double* slope)
{
    SetMathStatus(kMathOk);
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    if (!IsZero(dx)) {
        *slope = IsZero(dy) ? 0.0 : dy / dx;
        return;
    }
    *slope = detail_mathlines::kVerticalSlope;
    SetMathStatus(IsZero(dy) ? kMathCoincidentPoints : kMathVerticalLine);
}

// Coinciding points in either pair give false. GetSlope resets the status each time, so the caller
// sees that of the last slope taken, which may be the vertical line status even when the answer is
// true.
bool ArePerpendicular(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                      const rxyzcoord_record& p3, const rxyzcoord_record& p4)
{
    SetMathStatus(kMathOk);
    double m1 = 0.0;
    GetSlope(p1, p2, &m1);
    const int s1 = GetMathStatus();
    if (s1 != kMathOk && s1 != kMathVerticalLine) return false;
    double m2 = 0.0;
    GetSlope(p3, p4, &m2);
    const int s2 = GetMathStatus();
    if (s2 != kMathOk && s2 != kMathVerticalLine) return false;
    const bool vertical1 = s1 == kMathVerticalLine;
    const bool vertical2 = s2 == kMathVerticalLine;
    if (vertical1 && vertical2) return false;
    // A vertical line has no usable slope to multiply, so the other one must be horizontal.
    if (vertical2) return IsZero(m1);
    if (vertical1) return IsZero(m2);
    return IsEqual(m1 * m2, -1.0);
}

void GetSegmentBox(const rxyzcoord_record& p1, const rxyzcoord_record& p2, box_record* box)
{
    SetMathStatus(kMathOk);
    detail_mathlines::FillBox(p1, p2, box);
    // The box is filled in either case; coinciding points only add the status.
    if (IsSamePoint(p1, p2, GetGeometryTolerance())) SetMathStatus(kMathCoincidentLinePoints);
}

bool IsPointInSegmentBox(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                         const rxyzcoord_record& q)
{
    const double g = GetGeometryTolerance();
    // For coinciding points the question becomes whether q is that same point within the geometry
    // tolerance.
    if (IsSamePoint(p1, p2, g)) return IsSamePoint(q, p1, g);
    box_record box;
    detail_mathlines::FillBox(p1, p2, &box);
    return IsLessOrEqual(q.x, box.upper_right.x) && IsLessOrEqual(q.y, box.upper_right.y) &&
           IsGreaterOrEqual(q.x, box.lower_left.x) && IsGreaterOrEqual(q.y, box.lower_left.y);
}

// Tests the bounding rectangle only, so (2, 8) is accepted for (0, 0)-(10, 10). It suits points
// already known to lie on the line, such as the hits in IntersectLineCircle.
bool IsPointInSegmentRect(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                          const rxyzcoord_record& q)
{
    const double loX = IsGreater(p1.x, p2.x) ? p2.x : p1.x;
    const double hiX = IsGreater(p1.x, p2.x) ? p1.x : p2.x;
    const double loY = IsGreater(p1.y, p2.y) ? p2.y : p1.y;
    const double hiY = IsGreater(p1.y, p2.y) ? p1.y : p2.y;
    if (IsEqual(loX, hiX))
        return IsEqual(loX, q.x) && IsGreaterOrEqual(q.y, loY) && IsLessOrEqual(q.y, hiY);
    if (IsEqual(loY, hiY))
        return IsEqual(loY, q.y) && IsGreaterOrEqual(q.x, loX) && IsLessOrEqual(q.x, hiX);
    return detail_mathlines::WithinEitherOrder(q.x, loX, hiX) &&
           detail_mathlines::WithinEitherOrder(q.y, loY, hiY);
}

bool IsPointOnSegment(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                      const rxyzcoord_record& q)
{
    const double g = GetGeometryTolerance();
    // Has to come first: from q to an end it coincides with there is no meaningful direction.
    if (IsSamePoint(q, p1, g) || IsSamePoint(q, p2, g)) return true;
    // The tolerance stays at this value after the return, which affects the comparisons the caller
    // makes next.
    SetTolerance(g);
    const double a1 = GetAngle(1, q, p1);
    const double a2 = GetAngle(1, q, p2);
    // Seen from a point between the ends, the ends lie in opposite directions. For (4, 0) on (0,
    // 0)-(10, 0) the angles are 180 and 0.
    return std::fabs(std::fabs(a1 - a2) - 180.0) < g;
}

// Places segment a against b. 2 means both ends of a on one side of the line through b, 1 on
// opposite sides; the other values arise when an end lies on that line. Result 1 does not prove a
// crossing, because b is taken as endless there: (50, -1)-(50, 1) against (0, 0)-(1, 0) gives 1.
int SegmentRelation(const rxyzcoord_record& a1, const rxyzcoord_record& a2,
                    const rxyzcoord_record& b1, const rxyzcoord_record& b2)
{
    const double ex = b2.x - b1.x;
    const double ey = b2.y - b1.y;
    auto side = [&](const rxyzcoord_record& p) { return (p.y - b2.y) * ex - (p.x - b2.x) * ey; };
    const double prod = side(a2) * side(a1);
    const double w = GetTolerance();
    if (prod > w) return 2;
    if (prod < -w) return 1;
    // From here at least one end of a is about on the line through b. 3 means both ends in b's
    // rectangle, 4 only a1, 5 only a2, and 6 that b lies within a.
    if (IsPointInSegmentRect(b1, b2, a1)) return IsPointInSegmentRect(b1, b2, a2) ? 3 : 4;
    if (IsPointInSegmentRect(b1, b2, a2)) return 5;
    if (IsPointInSegmentRect(a1, a2, b1) && IsPointInSegmentRect(a1, a2, b2)) return 6;
    // This test goes through GetSlope and so overwrites the math status.
    if (ArePerpendicular(a1, a2, b1, b2)) return 7;
    return 0;
}

// The flag is 0 for a hit, 1 for parallel or collinear segments and 2 for a miss. The math status
// is not touched, and out is written only for a hit.
void IntersectSegments(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                       const rxyzcoord_record& p3, const rxyzcoord_record& p4,
                       rxyzcoord_record* out, int* flag)
{
    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y;
    const double d2x = p4.x - p3.x, d2y = p4.y - p3.y;
    const double wx = p3.x - p1.x, wy = p3.y - p1.y;
    const double den = d1y * d2x - d1x * d2y;
    if (IsZero(den)) {
        *flag = 1;
        return;
    }
    const double r = SafeReciprocal(den);
    // t and s are the fractions along p1p2 and p3p4, and both must lie in 0 to 1 within tolerance.
    // (0, 0)-(10, 0) and (4, -1)-(4, 3) give den = -40, t = 0.4, s = 0.25 and the point (4, 0).
    const double t = (wy * d2x - wx * d2y) * r;
    const double s = (wy * d1x - wx * d1y) * r;
    if (IsNegative(t) || IsGreater(t, 1.0) || IsNegative(s) || IsGreater(s, 1.0)) {
        *flag = 2;
        return;
    }
    double x = p1.x + t * d1x;
    double y = p1.y + t * d1y;
    SnapToZero(&x);
    SnapToZero(&y);
    out->x = x;
    out->y = y;
    *flag = 0;
}

// Kinds 4 and 5 use p1 and p2 only to define an endless line, so the hit may lie outside the
// segment.
void IntersectLines(int kind, const line_equation_record& A, const line_equation_record& B,
                    const line_param_record& C, const line_param_record& D,
                    const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                    const rxyzcoord_record& p3, const rxyzcoord_record& p4,
                    rxyzcoord_record* out, int* count)
{
    SetMathStatus(kMathOk);
    *count = 0;
    switch (kind) {
    case 0:
        detail_mathlines::IntersectImplicit(A, B, out, count);
        break;
    case 1:
        detail_mathlines::IntersectParametric(C, D, out, count);
        break;
    case 2:
        detail_mathlines::IntersectImplicitParametric(A, C, out, count);
        break;
    case 3: {
        int flag = 0;
        IntersectSegments(p1, p2, p3, p4, out, &flag);
        // Parallel segments and a plain miss look alike to the caller: count 0 with status ok.
        if (flag == 0) *count = 1;
        break;
    }
    case 4: {
        line_equation_record segment;
        GetLineEquation(0, p1, p2, &segment, nullptr);
        if (GetMathStatus() == kMathOk) detail_mathlines::IntersectImplicit(A, segment, out, count);
        break;
    }
    case 5: {
        line_param_record segment;
        GetLineEquation(1, p1, p2, nullptr, &segment);
        if (GetMathStatus() == kMathOk) detail_mathlines::IntersectParametric(C, segment, out, count);
        break;
    }
    default:
        SetMathStatus(kMathUnknownMode);
        break;
    }
}

void IntersectEntities(int kind, const line_equation_record& A, const line_equation_record& B,
                       const line_param_record& C, const line_param_record& D,
                       const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                       const rxyzcoord_record& p3, const rxyzcoord_record& p4,
                       rxyzcoord_record* out, int* count)
{
    // This tolerance is not put back afterwards. For kind 3 the point tests in SettleSegmentsEarly
    // move it on to the geometry tolerance before the solver runs.
    SetTolerance(0.001);
    if (kind == 3 && detail_mathlines::SettleSegmentsEarly(p1, p2, p3, p4, out, count)) return;
    IntersectLines(kind, A, B, C, D, p1, p2, p3, p4, out, count);
    // Only kind 4 is cut to the segment here. Kind 3 is already limited by its solver, and kind 5
    // still treats p1p2 as endless.
    if (kind == 4) detail_mathlines::CheckAgainstSegment(A, p1, p2, out, count);
}

// Leaves the tolerance set to the geometry tolerance. The 1.0 returned on an error is no distance,
// so the status has to be checked for kinds 0 and 1 and for unknown ones.
double DistanceBetweenEntities(int kind, const rxyzcoord_record& P, const rxyzcoord_record& Q1,
                               const rxyzcoord_record& Q2, const line_equation_record& eq,
                               const line_param_record& par)
{
    SetTolerance(GetGeometryTolerance());
    switch (kind) {
    case 0: {
        SetMathStatus(kMathOk);
        const double d = eq.a * P.x + eq.b * P.y + eq.c;
        // Signed unless absolute distances are switched on, and scaled by the length of the
        // normal, which is not divided out.
        return GetAbsoluteDistances() ? std::fabs(d) : d;
    }
    case 1: {
        SetMathStatus(kMathOk);
        const double len2 = SumOfSquares(par.ux, par.uy);
        if (IsZero(len2)) {
            SetMathStatus(kMathZeroDirection);
            return 1.0;
        }
        const double wx = P.x - par.x;
        const double wy = P.y - par.y;
        // Never negative and independent of the direction's length: from (5, 3) to the line
        // through the origin along (2, 0) it is 6 / 2 = 3.
        return std::fabs(wx * par.uy - wy * par.ux) / std::sqrt(len2);
    }
    case 2:
        return detail_mathlines::DistanceToSegment(P, Q1, Q2);
    default:
        SetMathStatus(kMathUnknownMode);
        return 1.0;
    }
}
