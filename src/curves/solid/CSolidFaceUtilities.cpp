// Operations of the triangulation library that complete it but that the
// program does not call.
#include <cmath>

#include "curves/solid/CSolidFace.h"
#include "curves/solid/SolidGeometry.h"
#include "curves/solid/SolidUtilities.h"

namespace detail_solid_utilities {

// Turns (u, v) by the angle as the library's rotation matrices do.
void Turn(double& u, double& v, double angle)
{
    // The angle is in radians, and a positive quarter turn takes (1, 0) to (0, 1).
    const double c = std::cos(angle), s = std::sin(angle);
    const double nu = u * c - v * s;
    // Still needs the old u, which is why the new one waits in nu until both are computed.
    v = u * s + v * c;
    u = nu;
}

}  // namespace detail_solid_utilities

// Changes the points in place through their pointers, so whatever else refers to the same points
// turns too.
void CSolidFace::RotateSharedX(double angle)
{
    for (CSolidPoint* p : LoopPoints())
        detail_solid_utilities::Turn(p->y, p->z, angle);
}

// The pair handed over is (x, z), so a positive quarter turn takes +x to +z, the opposite sense to
// a right-hand turn about Y.
void CSolidFace::RotateSharedY(double angle)
{
    for (CSolidPoint* p : LoopPoints())
        detail_solid_utilities::Turn(p->x, p->z, angle);
}

void CSolidFace::RotateSharedZ(double angle)
{
    for (CSolidPoint* p : LoopPoints())
        detail_solid_utilities::Turn(p->x, p->y, angle);
}

// Subtracts the offsets: dx = 5 moves x = 7 to 2, so passing a point's own coordinates brings that
// point to the origin.
void CSolidFace::TranslateShared(double dx, double dy, double dz)
{
    for (CSolidPoint* p : LoopPoints()) {
        p->x -= dx;
        p->y -= dy;
        p->z -= dz;
    }
}

std::unique_ptr<CSolidFace> CSolidFace::MakeSharedCopy() const
{
    using solid_geometry::PointsEqual;
    auto copy = std::make_unique<CSolidFace>();
    copy->m_nSharedPoints = 1;
    CSolidPoint* previousEnd = nullptr;
    for (const CSolidEdge* edge : m_edges) {
        // Edges that meet within tolerance get one common point object, so moving it keeps the
        // loop joined; across a gap the next edge gets its own start point. In a closed triangle
        // the last end is finally redirected to the first start, leaving three points in use.
        CSolidPoint* start = previousEnd != nullptr && PointsEqual(*previousEnd, *edge->m_pStart)
                                 ? previousEnd
                                 : copy->NewPoint(*edge->m_pStart);
        previousEnd = copy->NewPoint(*edge->m_pEnd);
        copy->m_edges.push_back(copy->NewEdge(start, previousEnd));
    }
    // A closed loop ends on the point it starts at.
    if (copy->m_edges.size() > 1 && PointsEqual(*previousEnd, *copy->m_edges.front()->m_pStart))
        copy->m_edges.back()->m_pEnd = copy->m_edges.front()->m_pStart;
    return copy;
}

// Compares by position and in both directions, so faces with separate point objects match, as do
// neighbours that run along the edge in opposite senses.
int CSolidFace::SharesEdgeWith(const CSolidFace& other) const
{
    using solid_geometry::PointsEqual;
    for (const CSolidEdge* a : m_edges)
        for (const CSolidEdge* b : other.m_edges)
            if ((PointsEqual(*a->m_pStart, *b->m_pStart) && PointsEqual(*a->m_pEnd, *b->m_pEnd)) ||
                (PointsEqual(*a->m_pStart, *b->m_pEnd) && PointsEqual(*a->m_pEnd, *b->m_pStart)))
                return 1;
    return 0;
}

int CSolidFace::IntersectFace(const CSolidFace& other, CSolidPoint& first,
                              CSolidPoint& second) const
{
    std::vector<CSolidPoint> found;
    auto collect = [&found](const CSolidFace& edges, const CSolidFace& face) {
        for (const CSolidEdge* edge : edges.m_edges) {
            CSolidPoint hit;
            // The size test comes first, so no further intersections are computed once two points
            // are known. With at most one point held, comparing with the front is enough to refuse
            // a duplicate, such as a corner hit by two edges.
            if (found.size() < 2 && face.IntersectSegment(*edge, hit) &&
                (found.empty() || !solid_geometry::PointsEqual(found.front(), hit)))
                found.push_back(hit);
        }
    };
    collect(*this, other);
    collect(other, *this);
    // One touching point is no intersection line; first and second then keep their values.
    if (found.size() < 2)
        return 0;
    first = found[0];
    second = found[1];
    return 1;
}

double DirectionAngle(double x, double y)
{
    // -1 marks the null vector, which has no direction; other results are in degrees, counted from
    // +x towards +y.
    if (x == 0.0 && y == 0.0)
        return -1.0;
    if (x == 0.0)
        return y > 0.0 ? 90.0 : 270.0;
    // The arc tangent covers only -90 to 90, so the signs pick the quadrant: (-1, 1) gives -45 +
    // 180 = 135 and (1, -1) gives -45 + 360 = 315.
    double angle = std::atan(y / x) * solid_geometry::kDegreesPerRadian;
    if (x < 0.0)
        angle += 180.0;
    else if (y < 0.0)
        angle += 360.0;
    return angle;
}

int ClassifyDirection(double x, double y, double z)
{
    using solid_geometry::NearZero;
    // Components within tolerance count as zero: 0 is the null vector, 9 a direction along an
    // axis, 10 one in a coordinate plane, and 1 to 8 the octants.
    const int zeros = (NearZero(x) ? 1 : 0) + (NearZero(y) ? 1 : 0) + (NearZero(z) ? 1 : 0);
    if (zeros == 3)
        return 0;
    if (zeros == 2)
        return 9;
    if (zeros == 1)
        return 10;
    // Octants 1 to 4 lie above z = 0, counted from (+x, +y) towards (-x, +y); 5 to 8 repeat that
    // order below, so (1, -1, -1) gives 8.
    static const int octants[2][2][2] = {{{7, 3}, {6, 2}}, {{8, 4}, {5, 1}}};  // [x>0][y>0][z>0]
    return octants[x > 0.0][y > 0.0][z > 0.0];
}

CSolidPoint SubtractPoints(const CSolidPoint& a, const CSolidPoint& b)
{
    return solid_geometry::Sub(a, b);
}
