/*
 * Keeps a rectangular ring as centre, length, breadth, width and angle, and turns these into eight
 * boundary lines. BuildProfile appends to the boundary, so it relies on a fresh object or on
 * RebuildProfile for an empty list. Afterwards the transforms change stored values and lines
 * together instead of rebuilding, and Clone and Serialize likewise carry the lines as they stand.
 */
#include "geometry/objects/shapes/RectRing.h"

#include "geometry/objects/shapes/LegacyShapes.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CTavRectRing, platform::VERSIONABLE_SCHEMA | 5)

void CTavRectRing::SetParameters(double length, double breadth, double width, double angle,
                                 const rxyzcoord_record& centre)
{
    m_dLength = length;
    m_dBreadth = breadth;
    m_dWidth = width;
    m_dAngle = angle;
    m_centre = centre;
}

void CTavRectRing::GetParameters(double& length, double& breadth, double& width,
                                 double& angle) const
{
    length = m_dLength;
    breadth = m_dBreadth;
    width = m_dWidth;
    angle = m_dAngle;
}

void CTavRectRing::BuildProfile(int, platform::COLORREF colour)
{
    const double cx = m_centre.x, cy = m_centre.y, z = m_centre.z;
    // With centre (0, 0), length 100, breadth 60 and width 10 the outer corners run from (-50,
    // -30) to (50, 30), the inner ones from (-40, -20) to (40, 20).
    const double x1 = cx - m_dLength * 0.5, x2 = m_dLength * 0.5 + cx;
    const double y1 = cy - m_dBreadth * 0.5, y2 = m_dBreadth * 0.5 + cy;
    auto rectangle = [&](double w) {
        const rxyzcoord_record a{x1 + w, y1 + w, z}, b{x2 - w, y1 + w, z}, c{x2 - w, y2 - w, z},
            d{x1 + w, y2 - w, z};
        m_boundary.AddLineEntity(a, b, 0, 1, colour);
        m_boundary.AddLineEntity(b, c, 0, 1, colour);
        m_boundary.AddLineEntity(c, d, 0, 1, colour);
        m_boundary.AddLineEntity(d, a, 0, 1, colour);
    };
    rectangle(0.0);
    rectangle(m_dWidth);
    if (m_dAngle > 1e-05) {
        // Rotate adds to m_dAngle while tracking is 1, so without this reset an angle of 30 would
        // be stored as 60 after the build. The flag stays 0 afterwards.
        m_nTracking = 0;
        Rotate(cx, cy, z, m_dAngle);
    }
    // Runs after the turn, so that the lines end at the centre's z.
    SetZ(z);
}

int CTavRectRing::GetCentre(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

int CTavRectRing::GetReferencePoint(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

void CTavRectRing::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorWithAnchor(m_centre, x0, y0, z0, angle);
}

void CTavRectRing::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(m_centre, x0, y0, z0, factor);
    m_dLength *= factor;
    m_dBreadth *= factor;
    m_dWidth *= factor;
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
}

void CTavRectRing::Rotate(double x0, double y0, double z0, double angle)
{
    RotateWithAnchor(m_centre, x0, y0, z0, angle);
    if (m_nTracking == 1)
        m_dAngle += angle;
}

void CTavRectRing::Move(double dx, double dy)
{
    MoveWithAnchor(m_centre, dx, dy);
}

std::unique_ptr<CTavEntity> CTavRectRing::Clone() const
{
    auto clone = std::make_unique<CTavRectRing>();
    // Tracking is on in the clone whatever the source has, so later turns add to its angle.
    clone->m_nTracking = 1;
    CopyRecordAttributes(*clone);
    // This stores numbers and creates no lines; those are cloned next, already turned.
    clone->SetParameters(m_dLength, m_dBreadth, m_dWidth, m_dAngle, m_centre);
    clone->CopyMembersFrom(*this);
    return clone;
}

std::vector<CShapeBase::ShapeRow> CTavRectRing::ParameterRows() const
{
    return {PointRow(25735, m_centre), ValueRow(25776, m_dLength), ValueRow(25790, m_dBreadth),
            ValueRow(25752, m_dWidth), ValueRow(25802, m_dAngle)};
}

void CTavRectRing::Serialize(platform::Archive& ar)
{
    if (IsLegacyShapeRead(ar)) {
        LegacyReadRectRing(ar);
        return;
    }
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    SerializeHead(ar);
    // Reading must keep the order of writing. The centre's z is not in the record, so a read
    // leaves m_centre.z as it was.
    if (ar.IsStoring())
        ar << m_dLength << m_dBreadth << m_dWidth << m_dAngle << m_centre.x << m_centre.y;
    else
        ar >> m_dLength >> m_dBreadth >> m_dWidth >> m_dAngle >> m_centre.x >> m_centre.y;
    EndSerialize();
}
