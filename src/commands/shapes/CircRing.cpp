/*
 * Holds a circular ring as outer diameter, width and centre, beside a boundary of two full circles
 * derived from them. SetParameters changes only the numbers, so BuildProfile has to follow before
 * the boundary agrees with them. Mirror, Scale, Rotate and Move change numbers and boundary
 * together, which keeps them in step without a rebuild.
 */
#include "commands/shapes/CircRing.h"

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

// Adds the circles to the boundary without emptying it first; the command id is not used.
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
    // The width is measured inwards from the outer circle: diameter 100 and width 10 give radii 50
    // and 40.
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
    // Only the centre needs mirroring, as diameter and width do not change under a reflection.
    MirrorPoint(m_centre, x0, y0, z0, angle);
    m_boundary.MirrorAll(x0, y0, z0, angle, 0);
}

void CTavCircularRing::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(m_centre, x0, y0, z0, factor);
    // Both lengths must scale with the boundary: factor 2 turns diameter 100 and width 10 into 200
    // and 20, matching radii scaled from 50 and 40 to 100 and 80.
    m_dDiameter *= factor;
    m_dWidth *= factor;
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
}

void CTavCircularRing::Rotate(double x0, double y0, double z0, double angle)
{
    // The height is put back after the turn, so a rotation changes only x and y of the centre.
    const double z = m_centre.z;
    RotatePoint(m_centre, x0, y0, z0, angle);
    m_centre.z = z;
    m_boundary.RotateAll(x0, y0, z0, angle, 0);
}

void CTavCircularRing::Move(double dx, double dy)
{
    m_centre.x += dx;
    m_centre.y += dy;
    m_boundary.MoveAll(dx, dy, 0);
}

std::unique_ptr<CTavEntity> CTavCircularRing::Clone() const
{
    // Id, reference count and deleted mark are copied as well, so the clone starts with the
    // identity of its source.
    auto clone = std::make_unique<CTavCircularRing>();
    clone->m_nLayerId = m_nLayerId;
    clone->m_nId = m_nId;
    clone->m_nRefCount = m_nRefCount;
    clone->m_nDeleted = m_nDeleted;
    clone->SetParameters(m_dDiameter, m_dWidth, m_centre);
    clone->CopyMembersFrom(*this);
    return clone;
}

void CTavCircularRing::AddShapeRows(CListPageInterface& page) const
{
    using platform::LoadString;
    const int list = CListPageInterface::IDC_LIST_FIRST;
    page.AddRow(list, LoadString(25735), ShapePointText(m_centre));
    page.AddRow(list, LoadString(25751), ShapeValueText(m_dDiameter));
    page.AddRow(list, LoadString(25752), ShapeValueText(m_dWidth));
}

void CTavCircularRing::AppendTooltipRows(std::string& out, const CTooltipFormat& f) const
{
    using platform::LoadString;
    // Uses the same string ids as AddShapeRows, so list and tooltip carry the same labels.
    out += LoadString(25735) + FormatEntityPoint(f.pointFormat, m_centre.x, m_centre.y) + "\n";
    out += LoadString(25751) + FormatEntityValue(f.valueFormat, m_dDiameter) + "\n";
    out += LoadString(25752) + FormatEntityValue(f.valueFormat, m_dWidth) + "\n";
}

void CTavCircularRing::Serialize(platform::Archive& ar)
{
    BeginSerialize(ar);
    // Boundary, head and then the four numbers form the record; reading has to keep the order of
    // writing.
    m_boundary.Serialize(ar);
    SerializeHead(ar);
    if (ar.IsStoring())
        ar << m_dDiameter << m_dWidth << m_centre.x << m_centre.y;
    else
        ar >> m_dDiameter >> m_dWidth >> m_centre.x >> m_centre.y;
    EndSerialize();
}
