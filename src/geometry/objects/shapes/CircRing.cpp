/*
 * Keeps a circular ring as outer diameter, radial width and centre, and derives the drawn boundary
 * from them as two full circles. The setter changes the parameters alone, so BuildProfile has to
 * run before the boundary shows new values. The transforms change parameters and boundary
 * together, which spares a rebuild afterwards. Archives hold both the boundary and the parameters.
 */
#include "geometry/objects/shapes/CircRing.h"

#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CTavCircularRing, platform::VERSIONABLE_SCHEMA | 5)

void CTavCircularRing::SetParameters(double diameter, double width,
                                     const rxyzcoord_record& centre)
{
    m_dDiameter = diameter;
    m_dWidth = width;
    m_centre = centre;
}

void CTavCircularRing::GetParameters(double& diameter, double& width) const
{
    diameter = m_dDiameter;
    width = m_dWidth;
}

// Appends to the boundary without emptying it, so a second call on a filled boundary adds a second
// pair of circles.
void CTavCircularRing::BuildProfile(int, platform::COLORREF colour)
{
    arctype_record arc{};
    arc.cx = m_centre.x;
    arc.cy = m_centre.y;
    arc.cz = m_centre.z;
    arc.unit = 1;
    arc.start_angle = 0.0;
    arc.end_angle = 360.0;
    arc.radius = m_dDiameter * 0.5;
    m_boundary.AddArcEntity(arc, 0, 1, colour);
    // The width counts once per side, inwards from the outer circle: diameter 100 and width 10
    // give radii 50 and 40. The width has to stay below half the diameter for the inner radius to
    // be positive.
    arc.radius = m_dDiameter * 0.5 - m_dWidth;
    m_boundary.AddArcEntity(arc, 0, 1, colour);
    m_boundary.SetAllZ(&m_centre.z);
}

int CTavCircularRing::GetCentre(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

int CTavCircularRing::GetReferencePoint(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

void CTavCircularRing::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorWithAnchor(m_centre, x0, y0, z0, angle);
}

void CTavCircularRing::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(m_centre, x0, y0, z0, factor);
    m_dDiameter *= factor;
    m_dWidth *= factor;
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
}

void CTavCircularRing::Rotate(double x0, double y0, double z0, double angle)
{
    RotateWithAnchor(m_centre, x0, y0, z0, angle);
}

void CTavCircularRing::Move(double dx, double dy)
{
    MoveWithAnchor(m_centre, dx, dy);
}

std::unique_ptr<CTavEntity> CTavCircularRing::Clone() const
{
    auto clone = std::make_unique<CTavCircularRing>();
    clone->m_nLayerId = m_nLayerId;
    clone->m_nId = m_nId;
    clone->m_nRefCount = m_nRefCount;
    clone->m_nDeleted = m_nDeleted;
    clone->SetParameters(m_dDiameter, m_dWidth, m_centre);
    clone->CopyMembersFrom(*this);
    return clone;
}

std::vector<CShapeBase::ShapeRow> CTavCircularRing::ParameterRows() const
{
    return {PointRow(25735, m_centre), ValueRow(25751, m_dDiameter), ValueRow(25752, m_dWidth)};
}

void CTavCircularRing::Serialize(platform::Archive& ar)
{
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    SerializeHead(ar);
    // Reading must follow the order of writing. The centre's z is not in this record, so a read
    // leaves m_centre.z as it was.
    if (ar.IsStoring())
        ar << m_dDiameter << m_dWidth << m_centre.x << m_centre.y;
    else
        ar >> m_dDiameter >> m_dWidth >> m_centre.x >> m_centre.y;
    EndSerialize();
}
