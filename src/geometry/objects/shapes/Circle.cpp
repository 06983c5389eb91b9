/*
 * Handles a full circle given by diameter and centre: comparing, transforming, finding its nearest
 * quadrant point and archiving. The boundary is separate from these values and gets its arc when
 * AddCircleArc is called. Reads of old archives branch off to their own reader before the current
 * record layout is touched.
 */
#include "geometry/objects/shapes/Circle.h"

#include <cmath>

#include "geometry/objects/shapes/LegacyShapes.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CTavCircle, platform::VERSIONABLE_SCHEMA | 5)

CTavCircle::CTavCircle(double diameter, const rxyzcoord_record& centre)
    : m_dDiameter(diameter), m_centre(centre)
{
}

bool CTavCircle::operator==(const CTavCircle& other) const
{
    return std::fabs(m_dDiameter - other.m_dDiameter) < 1e-05 &&
           IsSamePoint(m_centre, other.m_centre, 1e-05);
}

int CTavCircle::AddCircleArc()
{
    arctype_record arc{};
    arc.cx = m_centre.x;
    arc.cy = m_centre.y;
    arc.cz = m_centre.z;
    arc.radius = m_dDiameter * 0.5;
    arc.unit = 1;
    arc.start_angle = 0.0;
    arc.end_angle = 360.0;
    return m_boundary.AddArc(arc);
}

// The circle is moved with its boundary, so that what is drawn stays where
// the circle is.
void CTavCircle::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorWithAnchor(m_centre, x0, y0, z0, angle);
}

void CTavCircle::Scale(double x0, double y0, double z0, double factor)
{
    // The z is put back after ScalePoint, so scaling changes the centre in the plane and keeps its
    // height.
    const double z = m_centre.z;
    ScalePoint(m_centre, x0, y0, z0, factor);
    m_centre.z = z;
    m_dDiameter *= factor;
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
}

void CTavCircle::Rotate(double x0, double y0, double z0, double angle)
{
    RotateWithAnchor(m_centre, x0, y0, z0, angle);
}

void CTavCircle::Move(double dx, double dy)
{
    MoveWithAnchor(m_centre, dx, dy);
}

// The copy receives diameter and centre only; id, reference count and boundary are not carried
// over.
std::unique_ptr<CTavEntity> CTavCircle::Clone() const
{
    return std::make_unique<CTavCircle>(m_dDiameter, m_centre);
}

std::string& CTavCircle::GetPropertyText(std::string& out, const CTooltipFormat&) const
{
    out = "CTavCircle";
    return out;
}

int CTavCircle::GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const
{
    const double r = m_dDiameter * 0.5;
    const rxyzcoord_record q[4] = {{m_centre.x + r, m_centre.y, m_centre.z},
                                   {m_centre.x, m_centre.y + r, m_centre.z},
                                   {m_centre.x - r, m_centre.y, m_centre.z},
                                   {m_centre.x, m_centre.y - r, m_centre.z}};
    double d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = Distance2D(q[i], p);
    // A point qualifies if no other is closer by more than 1e-05. Later ones overwrite earlier
    // ones, so on a tie the last wins: for diameter 10 about the origin and p at the origin, all
    // four distances are 5 and out becomes (0, -5).
    for (int i = 0; i < 4; ++i) {
        bool nearest = true;
        for (int j = 0; j < 4; ++j)
            if (j != i && d[i] > d[j] + 1e-05)
                nearest = false;
        if (nearest)
            out = q[i];
    }
    return 1;
}

int CTavCircle::GetReferencePoint(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

// The centre's z is not part of the record, and both branches must keep the same field order.
void CTavCircle::SerializeRecord(platform::Archive& ar)
{
    if (ar.IsStoring())
        ar << m_nId << m_dDiameter << m_centre.x << m_centre.y << m_nRefCount;
    else
        ar >> m_nId >> m_dDiameter >> m_centre.x >> m_centre.y >> m_nRefCount;
}

void CTavCircle::Serialize(platform::Archive& ar)
{
    if (IsLegacyShapeRead(ar)) {
        LegacyReadCircle(ar);
        return;
    }
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    SerializeRecord(ar);
    EndSerialize();
}
