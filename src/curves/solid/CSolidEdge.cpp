/*
 * Measures, intersects and moves straight edges through the two points they refer to. Intersect
 * works on snapped copies, solves for the meeting point in one coordinate plane and leaves the
 * final decision to ContainsPoint. The moving methods write through the point references, so other
 * edges that share a point move with it. Rotations fill the caller's matrix first and then apply
 * it through Transform.
 */
#include "curves/solid/CSolidEdge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "curves/numeric/CMatrix.h"
#include "curves/solid/SolidGeometry.h"
#include "curves/solid/SolidTransforms.h"
#include "platform/base/MessageService.h"

namespace detail_solid_edge {

using namespace solid_geometry;

// Lets the loops below run over coordinates and coordinate planes by index: 0 is x, 1 is y, and
// other values give z.
double Coord(const CSolidPoint& p, int k)
{
    return k == 0 ? p.x : (k == 1 ? p.y : p.z);
}

CSolidPoint Snapped(const CSolidPoint& p)
{
    return {SnappedToZero(p.x), SnappedToZero(p.y), SnappedToZero(p.z)};
}

// The parameter of p along s -> e in one coordinate lies in [0, 1]; the
// bounds are widened by the tolerance measured along that coordinate, so a
// point computed to be an end point does not fall off the edge by rounding.
bool WithinSpan(double p, double s, double e)
{
    // s and e must differ, as both lines divide by their distance; ContainsPoint calls this just
    // for coordinates that vary.
    const double t = (p - s) / (e - s);
    const double slack = kTolerance / std::fabs(e - s);
    return t >= -slack && t <= 1.0 + slack;
}

}  // namespace detail_solid_edge

// The arctangent of the absolute values gives an angle in the first quadrant, which the signs then
// move to the right one: (-1, 1) gives 45 and returns 180 - 45 = 135. The axes are handled first,
// which also keeps dx = 0 out of the division. The zero vector yields 270.
double ZezaDirectionAngle(double dx, double dy)
{
    if (dx == 0.0)
        return dy > 0.0 ? 90.0 : 270.0;
    if (dy == 0.0)
        return dx > 0.0 ? 0.0 : 180.0;
    const double g = std::atan(std::fabs(dy) / std::fabs(dx)) * 57.2957795131;
    if (dx > 0.0 && dy > 0.0)
        return g;
    if (dx < 0.0 && dy > 0.0)
        return 180.0 - g;
    if (dx < 0.0 && dy < 0.0)
        return 180.0 + g;
    return 360.0 - g;
}

void CSolidEdge::Reverse()
{
    // Just the references change places; the points keep their coordinates, so edges sharing them
    // are unaffected. The vertex numbers are not exchanged.
    std::swap(m_pStart, m_pEnd);
}

int CSolidEdge::ZezaDirection(const CSolidPoint& p) const
{
    const double a1 = ZezaDirectionAngle(m_pEnd->x - m_pStart->x, m_pEnd->y - m_pStart->y);
    const double a2 = ZezaDirectionAngle(p.x - m_pStart->x, p.y - m_pStart->y);
    // Left is the half turn that begins at the edge's own direction a1. For a1 = 90, an a2 from 90
    // to 270 gives 1 and the rest gives 2.
    if (a1 < 180.0) {
        if (a2 < a1)
            return 2;
        if (a2 == a1)
            return 1;
        return a2 <= a1 + 180.0 ? 1 : 2;
    }
    if (a1 == 180.0)
        return (a2 == 0.0 || a2 >= 180.0) ? 1 : 2;
    // Here the left half turn passes through 360 and starts again at 0. For a1 = 270, both a2 =
    // 300 and a2 = 45 give 1, while a2 = 180 gives 2.
    if (a2 >= a1)
        return 1;
    return a2 <= a1 - 180.0 ? 1 : 2;
}

int CSolidEdge::ContainsPoint(const CSolidPoint& p) const
{
    using namespace detail_solid_edge;
    const CSolidPoint& s = *m_pStart;
    const CSolidPoint& e = *m_pEnd;
    bool varies[3];
    for (int k = 0; k < 3; ++k) {
        const double sk = Coord(s, k), ek = Coord(e, k), pk = Coord(p, k);
        // A coordinate that does not vary cannot be divided by, so the point just has to match it.
        // For an edge of no length this leaves a comparison with the start point.
        varies[k] = !NearZero(ek - sk);
        if (!varies[k] && !Near(pk, sk))
            return 0;
        if (varies[k] && !WithinSpan(pk, sk, ek))
            return 0;
    }
    // On the line: checked in each coordinate plane in which the edge varies.
    for (int j = 0; j < 3; ++j) {
        for (int k = j + 1; k < 3; ++k) {
            if (!varies[j] || !varies[k])
                continue;
            const double dj = Coord(e, j) - Coord(s, j), dk = Coord(e, k) - Coord(s, k);
            const double cross = (Coord(p, j) - Coord(s, j)) * dk - (Coord(p, k) - Coord(s, k)) * dj;
            // The cross product divided by the projected length is the distance from the line in
            // this plane. For an edge from (0, 0) to (4, 3) and the point (2, 2), cross is 2 * 3 -
            // 2 * 4 = -2, and the distance is 2 / 5 = 0.4.
            if (std::fabs(cross) / std::hypot(dj, dk) >= kTolerance)
                return 0;
        }
    }
    return 1;
}

int CSolidEdge::Intersect(const CSolidEdge& other, CSolidPoint& out) const
{
    using namespace detail_solid_edge;
    CSolidPoint s1 = Snapped(*m_pStart), e1 = Snapped(*m_pEnd);
    CSolidPoint s2 = Snapped(*other.m_pStart), e2 = Snapped(*other.m_pEnd);
    CSolidEdge a(&s1, &e1), b(&s2, &e2);
    const double angle = a.AngleBetween(b);
    // Parallel edges have no single meeting point, so edges that overlap in one line also return
    // 0.
    if (NearZero(angle) || Near(angle, 180.0))
        return 0;
    const CSolidPoint d1 = Sub(e1, s1), d2 = Sub(e2, s2), w = Sub(s2, s1);
    // Solve in the coordinate plane in which the two lines are best apart.
    int bu = 0, bv = 1;
    double best = 0.0;
    for (int u = 0; u < 3; ++u) {
        for (int v = u + 1; v < 3; ++v) {
            const double det = Coord(d1, u) * Coord(d2, v) - Coord(d1, v) * Coord(d2, u);
            if (std::fabs(det) > std::fabs(best)) {
                best = det;
                bu = u;
                bv = v;
            }
        }
    }
    if (best == 0.0)
        return 0;
    // Solves s1 + t * d1 = s2 + s * d2 in the chosen plane. With d1 = (2, 0), d2 = (0, 2) and w =
    // (1, -1), best is 4 and both t and s are 0.5.
    const double t = (Coord(w, bu) * Coord(d2, bv) - Coord(w, bv) * Coord(d2, bu)) / best;
    const double s = (Coord(w, bu) * Coord(d1, bv) - Coord(w, bv) * Coord(d1, bu)) / best;
    const CSolidPoint p = Add(s1, Scaled(d1, t));
    const CSolidPoint q = Add(s2, Scaled(d2, s));
    // Two coordinates were enough to find t and s; comparing the full points brings in the third.
    if (!PointsEqual(p, q))
        return 0;  // skew lines
    // The lines may meet beyond the ends of the edges. ContainsPoint decides this with its
    // tolerance, so t and s need no range test.
    if (!a.ContainsPoint(p) || !b.ContainsPoint(p))
        return 0;
    out = p;
    return 1;
}

double CSolidEdge::AngleBetween(const CSolidEdge& other) const
{
    using namespace solid_geometry;
    return VectorAngle(Sub(*m_pEnd, *m_pStart), Sub(*other.m_pEnd, *other.m_pStart));
}

double CSolidEdge::GetLength() const
{
    return solid_geometry::Length(solid_geometry::Sub(*m_pEnd, *m_pStart));
}

void CSolidEdge::GetDirectionAngles(double& ax, double& ay, double& az) const
{
    using namespace solid_geometry;
    const CSolidPoint d = Sub(*m_pEnd, *m_pStart);
    // The edge must have a length, since each cosine is a component divided by it.
    const double len = Length(d);
    ax = std::acos(d.x / len) * kDegreesPerRadian;
    ay = std::acos(d.y / len) * kDegreesPerRadian;
    az = std::acos(d.z / len) * kDegreesPerRadian;
}

void CSolidEdge::SnapToZero()
{
    *m_pStart = detail_solid_edge::Snapped(*m_pStart);
    *m_pEnd = detail_solid_edge::Snapped(*m_pEnd);
}

void CSolidEdge::Translate(double dx, double dy, double dz)
{
    for (CSolidPoint* p : {m_pStart, m_pEnd}) {
        p->x -= dx;
        p->y -= dy;
        p->z -= dz;
    }
}

int CSolidEdge::Transform(const CMatrix& m)
{
    // Neither failure arises with the library's own 4 x 4 matrices; a
    // matrix that makes one is said so, and the caller gets 0.
    for (CSolidPoint* p : {m_pStart, m_pEnd}) {
        // When both ends refer to one point object, a second pass would transform it twice.
        if (p == m_pEnd && m_pEnd == m_pStart)
            break;
        const int moved = TransformSolidPoint(*p, m);
        if (moved == kMultiplicationFailed) {
            platform::DoMessageBox("Matrix multiplication failed during transformation", platform::MB_OK);
            return 0;
        }
        if (moved == kNotHomogeneous) {
            platform::DoMessageBox("Homogeneous coordinate error ! (h != 1)", platform::MB_OK);
            return 0;
        }
    }
    return 1;
}

int CSolidEdge::RotateAbout(int axis, double angle, CMatrix& m)
{
    MakeRotationMatrix(axis, angle, m);
    // The matrix is already filled at this point, so the caller can still compose it when the edge
    // has no length to turn.
    if (solid_geometry::NearZero(GetLength()))
        return 1;
    return Transform(m);
}

int CSolidEdge::RotateX(double angle, CMatrix& m)
{
    return RotateAbout(CTransformRecord::ROTATE_X, angle, m);
}

int CSolidEdge::RotateY(double angle, CMatrix& m)
{
    return RotateAbout(CTransformRecord::ROTATE_Y, angle, m);
}

int CSolidEdge::RotateZ(double angle, CMatrix& m)
{
    return RotateAbout(CTransformRecord::ROTATE_Z, angle, m);
}
