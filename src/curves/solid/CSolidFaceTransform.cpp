// Bringing a face into the XY plane with its normal along +Z, and moving
// its triangles back by undoing the recorded steps.
#include <cmath>
#include <unordered_set>

#include "curves/numeric/CMatrix.h"
#include "curves/solid/CSolidFace.h"
#include "curves/solid/SolidGeometry.h"
#include "curves/solid/SolidLibrary.h"
#include "curves/solid/SolidTransforms.h"

namespace detail_solid_transform {

constexpr double kHalfTurn = 3.14159265358979;
const char* const kMappingFailed = "After transformation to XY";

// atan(num / den), with 0 / 0 taken as 0 and x / 0 as +-pi/2.
double QuotientAngle(double num, double den)
{
    if (num == 0.0 && den == 0.0)
        return 0.0;
    return std::atan(num / den);
}

void PushRotation(int kind, double angle)
{
    CTransformRecord record;
    record.kind = kind;
    record.angle = angle;
    SolidTransformStack().push_back(record);
}

}  // namespace detail_solid_transform

std::vector<CSolidPoint*> CSolidFace::LoopPoints()
{
    std::vector<CSolidPoint*> points;
    std::unordered_set<CSolidPoint*> seen;
    for (CSolidEdge* edge : m_edges) {
        for (CSolidPoint* p : {edge->m_pStart, edge->m_pEnd})
            if (seen.insert(p).second)
                points.push_back(p);
    }
    return points;
}

int CSolidFace::Transform(const CMatrix& m)
{
    for (CSolidPoint* p : LoopPoints())
        if (TransformSolidPoint(*p, m) != kPointTransformed)
            return 0;
    return 1;
}

int CSolidFace::TransformToXY()
{
    using namespace solid_geometry;
    const CSolidPlane plane = GetPlaneAndAngles();
    const double nn = plane.a * plane.a + plane.b * plane.b + plane.c * plane.c;
    if (m_edges.empty() || !(nn > 0.0)) {
        DumpFace(*this, detail_solid_transform::kMappingFailed);  // the loop has no plane
        return 0;
    }
    // F0: the point of the plane nearest the origin.
    const double t = -plane.d / nn;
    const CSolidPoint f0{t * plane.a, t * plane.b, t * plane.c};
    if (NearZero(plane.az))
        return TranslateIntoXY(f0);
    CSolidPoint ls, le;
    CSolidEdge normal(&ls, &le);
    CSolidPoint* d = MakeNormalLine(plane, f0, normal);
    CMatrix m2;
    MakeIdentityMatrix(m2);
    if (!RotateNormalOntoZ(normal, d, m2))
        return 0;
    if (NearZero(GetPlaneAndAngles().az)) {
        const double z = m_edges[0]->m_pStart->z;
        for (CSolidPoint* p : LoopPoints())
            p->z = z;
        return 1;
    }
    DumpFace(*this, detail_solid_transform::kMappingFailed);
    return 0;
}

// The normal already points along +Z: only the plane's offset is removed.
int CSolidFace::TranslateIntoXY(const CSolidPoint& f0)
{
    using namespace solid_geometry;
    if (PointsEqual(f0, CSolidPoint{0.0, 0.0, 0.0}))
        return 1;
    CTransformRecord record;
    record.kind = CTransformRecord::TRANSLATE;
    record.tx = SnappedToZero(-f0.x);
    record.ty = SnappedToZero(-f0.y);
    record.tz = SnappedToZero(-f0.z);
    SolidTransformStack().push_back(record);
    CMatrix move;
    MakeTranslationMatrix(-f0.x, -f0.y, -f0.z, move);
    if (!Transform(move))
        return 0;
    if (NearZero(GetPlaneAndAngles().az))
        return 1;
    DumpFace(*this, detail_solid_transform::kMappingFailed);
    return 0;
}

// Sets the normal line L, along +(a, b, c), through the origin; returns D,
// its end away from the origin.
CSolidPoint* CSolidFace::MakeNormalLine(const CSolidPlane& plane, const CSolidPoint& f0,
                                        CSolidEdge& normal) const
{
    using namespace solid_geometry;
    const CSolidPoint origin{0.0, 0.0, 0.0};
    if (PointsEqual(f0, origin)) {
        CSolidPoint r = *m_edges[0]->m_pEnd;
        if (PointsEqual(r, origin))
            r = *m_edges[0]->m_pStart;
        *normal.m_pStart = r;
        *normal.m_pEnd = {r.x + plane.a, r.y + plane.b, r.z + plane.c};
    } else {
        *normal.m_pStart = origin;
        *normal.m_pEnd = f0;
    }
    double ax = 0.0, ay = 0.0, az = 0.0;
    normal.GetDirectionAngles(ax, ay, az);
    CSolidPoint* d = nullptr;
    if (Near(ax, plane.ax) && Near(ay, plane.ay) && Near(az, plane.az)) {
        const CSolidPoint shift = *normal.m_pStart;
        normal.Translate(shift.x, shift.y, shift.z);
        d = normal.m_pEnd;
    } else {
        normal.Reverse();  // F0 lies on the negative side: L runs from F0 to the origin
        d = normal.m_pStart;
    }
    normal.SnapToZero();
    return d;
}

// Turns L about Z, then X (and half a turn about Y when it then points
// along -Z), recording each step; the face is turned with the composition.
int CSolidFace::RotateNormalOntoZ(CSolidEdge& normal, CSolidPoint* d, CMatrix& m2)
{
    using namespace solid_geometry;
    using namespace detail_solid_transform;
    // Every turn that is not exactly zero is applied: a turn skipped as
    // "small" would leave the face tilted by more than the final check of
    // the normal accepts, and the face would fail although it is planar.
    CMatrix m1;
    MakeIdentityMatrix(m1);
    const double thetaZ = QuotientAngle(d->x, d->y);
    if (thetaZ != 0.0) {
        normal.RotateZ(thetaZ, m1);
        PushRotation(CTransformRecord::ROTATE_Z, thetaZ);
    }
    // The composition always starts from the turn about Z, also when no
    // turn about X follows; else that turn would be recorded (and undone on
    // the triangles) without having been applied to the face.
    m2 = m1;
    const double thetaX = QuotientAngle(d->y, d->z);
    if (thetaX != 0.0) {
        CMatrix rx;
        normal.RotateX(thetaX, rx);
        PushRotation(CTransformRecord::ROTATE_X, thetaX);
        if (!m1.Multiply(rx, m2))
            return 0;
    }
    double ax = 0.0, ay = 0.0, az = 0.0;
    normal.GetDirectionAngles(ax, ay, az);
    if (Near(az, 180.0)) {
        const CMatrix before = m2;
        CMatrix ry;
        normal.RotateY(kHalfTurn, ry);
        PushRotation(CTransformRecord::ROTATE_Y, kHalfTurn);
        if (!before.Multiply(ry, m2))
            return 0;
    }
    if (!SolidTransformStack().empty() && !Transform(m2))
        return 0;
    return 1;
}

int CSolidFace::TransformBack(CSolidFace& triangle)
{
    using solid_geometry::SnappedToZero;
    const std::vector<CTransformRecord>& stack = SolidTransformStack();
    if (stack.empty())
        return 0;
    CMatrix m;
    MakeIdentityMatrix(m);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        CMatrix step;
        if (it->kind == CTransformRecord::TRANSLATE)
            MakeTranslationMatrix(SnappedToZero(-it->tx), SnappedToZero(-it->ty),
                                  SnappedToZero(-it->tz), step);
        else if (!MakeRotationMatrix(it->kind, -it->angle, step))  // the turn as applied
            return 0;
        CMatrix product;
        if (!m.Multiply(step, product))
            return 0;
        m = product;
    }
    return triangle.Transform(m);
}
