/*
 * Builds planes as a*x + b*y + c*z + d = 0 and lines as a point with a direction, and finds where
 * the two cross. Results go to output records, while success or failure goes to the shared math
 * status. Several functions reset that status on entry, so a caller has to test it between steps
 * or lose an earlier failure. The line-normalising switch decides whether normals and directions
 * are scaled to unit length.
 */
#include "geometry/math/Math3D.h"

#include "geometry/math/MathCore.h"

#include <cmath>

namespace detail_math3d {

rxyzcoord_record Difference(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    rxyzcoord_record d;
    d.x = a.x - b.x;
    d.y = a.y - b.y;
    d.z = a.z - b.z;
    return d;
}

void CheckNonZero(const rxyzcoord_record& v) { CheckNonZeroVector(v.x, v.y, v.z); }

double Dot(double ax, double ay, double az, double bx, double by, double bz)
{
    return ax * bx + ay * by + az * bz;
}

bool AllZero(double x, double y, double z) { return IsZero(x) && IsZero(y) && IsZero(z); }

// The plane through A with normal n; false (status 25) for a zero normal
// that cannot be normalised.
bool PlaneFromNormal(const rxyzcoord_record& a, double nx, double ny, double nz, plane_record* out)
{
    // d belongs to the unscaled normal and must be scaled along with it: normal (0, 0, 2) through
    // z = 3 gives d -6, and the factor 0.5 turns this into (0, 0, 1) with d -3.
    double d = -Dot(nx, ny, nz, a.x, a.y, a.z);
    if (AllZero(nx, ny, nz)) {
        SetMathStatus(kMathNoPlane);
        return false;
    }
    if (GetLineNormalising()) {
        const double len2 = Dot(nx, ny, nz, nx, ny, nz);
        if (!IsNotZero(len2)) {
            SetMathStatus(kMathNoPlane);
            return false;
        }
        const double f = SafeReciprocal(std::sqrt(len2));
        nx *= f;
        ny *= f;
        nz *= f;
        d *= f;
    }
    out->a = nx;
    out->b = ny;
    out->c = nz;
    out->d = d;
    return true;
}

}  // namespace detail_math3d

bool SegmentCrossesPlane(const rxyzcoord_record& p, const rxyzcoord_record& q,
                         rxyzcoord_record* out, const rxyzcoord_record& a,
                         const rxyzcoord_record& b, const rxyzcoord_record& c)
{
    plane_record plane;
    const line3_record none;
    MakePlane(0, p, q, none, a, b, c, &plane);
    // The status must be read here, because IntersectLinePlane resets it and would hide that no
    // plane was made.
    if (GetMathStatus() != kMathOk) return false;
    IntersectLinePlane(0, p, q, none, plane, out);
    return GetMathStatus() == kMathOk;
}

void MakePlane(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
               const line3_record& line, const rxyzcoord_record& a, const rxyzcoord_record& b,
               const rxyzcoord_record& c, plane_record* out)
{
    namespace d = detail_math3d;
    SetMathStatus(kMathOk);
    double squared = 0.0;
    double reciprocal = 0.0;
    switch (mode) {
    case 0: {
        const rxyzcoord_record u = d::Difference(b, a);
        const rxyzcoord_record w = d::Difference(c, a);
        d::CheckNonZero(u);
        d::CheckNonZero(w);
        d::CheckNonZero(d::Difference(c, b));
        // Three points that differ in pairs can still lie on one line; their zero cross product
        // then ends as kMathNoPlane.
        if (GetMathStatus() == kMathOk) PlaneFromPointAndDirections(b, u, w, out, &squared, &reciprocal);
        break;
    }
    case 1:
    case 3: {
        rxyzcoord_record direction = d::Difference(p2, p1);
        if (mode == 1) {
            direction.x = line.ux;
            direction.y = line.uy;
            direction.z = line.uz;
        }
        const rxyzcoord_record ab = d::Difference(b, a);
        d::CheckNonZero(direction);
        d::CheckNonZero(ab);
        // Passing through B and spanned by AB, the plane also contains A. A direction parallel to
        // AB spans no plane and ends as kMathNoPlane.
        if (GetMathStatus() == kMathOk)
            PlaneFromPointAndDirections(b, direction, ab, out, &squared, &reciprocal);
        break;
    }
    case 2: {
        line3_record l = line;
        if (GetLineNormalising()) {
            // Scales the local copy, since the caller's line is const; a zero direction returns
            // with out untouched.
            NormaliseDirection3(&l);
            if (GetMathStatus() != kMathOk) return;
        }
        out->a = l.ux;
        out->b = l.uy;
        out->c = l.uz;
        out->d = -d::Dot(l.ux, l.uy, l.uz, a.x, a.y, a.z);
        break;
    }
    case 4: {
        const rxyzcoord_record n = d::Difference(p2, p1);
        d::PlaneFromNormal(a, n.x, n.y, n.z, out);
        break;
    }
    default:
        SetMathStatus(kMathUnknownMode);
        break;
    }
}

void PlaneFromPointAndDirections(const rxyzcoord_record& p, const rxyzcoord_record& u,
                                 const rxyzcoord_record& w, plane_record* out,
                                 double* squaredLength, double* reciprocalLength)
{
    SetMathStatus(kMathOk);
    // The normal is the cross product of u and w. For u (1, 0, 0), w (0, 1, 0) and p at z = 2 it
    // is (0, 0, 1) and d is -2, the plane z = 2.
    double nx = u.y * w.z - u.z * w.y;
    double ny = u.z * w.x - u.x * w.z;
    double nz = u.x * w.y - u.y * w.x;
    double d = -detail_math3d::Dot(nx, ny, nz, p.x, p.y, p.z);
    if (detail_math3d::AllZero(nx, ny, nz)) {
        SetMathStatus(kMathNoPlane);
        return;
    }
    if (GetLineNormalising()) {
        const double len2 = detail_math3d::Dot(nx, ny, nz, nx, ny, nz);
        *squaredLength = len2;
        // A short normal can pass the component test and still fail here, as squaring makes small
        // lengths smaller.
        if (!IsNotZero(len2)) {
            SetMathStatus(kMathNoPlane);
            return;
        }
        const double f = SafeReciprocal(std::sqrt(len2));
        *reciprocalLength = f;
        nx *= f;
        ny *= f;
        nz *= f;
        d *= f;
    }
    out->a = nx;
    out->b = ny;
    out->c = nz;
    out->d = d;
}

void CheckNonZeroVector(double x, double y, double z)
{
    if (detail_math3d::AllZero(x, y, z)) SetMathStatus(kMathZeroVector);
}

void Line3FromPoints(const rxyzcoord_record& p, const rxyzcoord_record& q, line3_record* out)
{
    SetMathStatus(kMathOk);
    rxyzcoord_record d = detail_math3d::Difference(q, p);
    if (detail_math3d::AllZero(d.x, d.y, d.z)) {
        SetMathStatus(kMathCoincidentLinePoints);
        return;
    }
    if (GetLineNormalising()) {
        const double len2 = detail_math3d::Dot(d.x, d.y, d.z, d.x, d.y, d.z);
        if (IsZero(len2)) {
            SetMathStatus(kMathCoincidentLinePoints);
            return;
        }
        const double len = std::sqrt(len2);
        d.x /= len;
        d.y /= len;
        d.z /= len;
    }
    out->x = p.x;
    out->y = p.y;
    out->z = p.z;
    out->ux = d.x;
    out->uy = d.y;
    out->uz = d.z;
}

void IntersectLinePlane(int mode, const rxyzcoord_record& p, const rxyzcoord_record& q,
                        const line3_record& line, const plane_record& plane,
                        rxyzcoord_record* out)
{
    SetMathStatus(kMathOk);
    line3_record l = line;
    if (mode == 0) Line3FromPoints(p, q, &l);
    else if (mode != 1) SetMathStatus(kMathUnknownMode);
    if (GetMathStatus() != kMathOk) return;
    const double den = detail_math3d::Dot(plane.a, plane.b, plane.c, l.ux, l.uy, l.uz);
    if (IsZero(den)) {
        SetMathStatus(kMathParallelToPlane);
        return;
    }
    // Solves the plane equation for a point l + t * direction. For the plane z = 2 and a line from
    // z 0 to z 4, a unit direction gives t 2 and the raw direction 4 gives t 0.5; both land on z
    // 2.
    const double t = -(detail_math3d::Dot(plane.a, plane.b, plane.c, l.x, l.y, l.z) + plane.d) / den;
    out->x = l.x + t * l.ux;
    out->y = l.y + t * l.uy;
    out->z = l.z + t * l.uz;
    // The crossing already lies on the line, so a range check on each axis is enough to place it
    // between P and Q.
    if (mode == 0 && !(IsBetween(out->x, p.x, q.x) && IsBetween(out->y, p.y, q.y) && IsBetween(out->z, p.z, q.z)))
        SetMathStatus(kMathOutsideSegment);
}

void NormaliseDirection3(line3_record* line)
{
    SetMathStatus(kMathOk);
    const double len2 = detail_math3d::Dot(line->ux, line->uy, line->uz, line->ux, line->uy, line->uz);
    if (IsZero(len2)) {
        SetMathStatus(kMathZeroDirection);
        return;
    }
    // A direction already of unit length is kept as it is, which avoids rounding it again.
    if (IsNotEqualRel(len2, 1.0)) {
        const double len = std::sqrt(len2);
        line->ux /= len;
        line->uy /= len;
        line->uz /= len;
    }
}
