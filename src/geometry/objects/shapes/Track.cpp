/*
 * Builds a closed outline of two lines and two half circles about a centre and stores it together
 * with the parameters behind it. Both public builders go through Build and differ only in whether
 * the members are plain or coloured. Rotate changes the stored angle only while m_nTracking is 1:
 * Build switches that off for its own turn, and a clone starts with it on. Legacy archive records
 * leave Serialize by a separate path at its top.
 */
#include "geometry/objects/shapes/Track.h"

#include "geometry/objects/shapes/LegacyShapes.h"
#include "geometry/objects/shapes/ShapeBuild.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CTavTrack, platform::VERSIONABLE_SCHEMA | 5)

void CTavTrack::SetParameters(double length, double radius, double angle,
                              const rxyzcoord_record& centre)
{
    m_dLength = length;
    m_dRadius = radius;
    m_dAngle = angle;
    m_centre = centre;
}

void CTavTrack::GetParameters(double& length, double& radius, double& angle,
                              rxyzcoord_record& centre) const
{
    length = m_dLength;
    radius = m_dRadius;
    angle = m_dAngle;
    centre = m_centre;
}

void CTavTrack::BuildProfile(int, platform::COLORREF colour)
{
    Build(false, colour);
}

void CTavTrack::BuildPlainProfile()
{
    Build(true, 0xFFFFFF);
}

void CTavTrack::Build(bool plain, platform::COLORREF colour)
{
    const double cx = m_centre.x, cy = m_centre.y, z = m_centre.z;
    const double h = m_dLength / 2.0, r = m_dRadius;
    // Both arcs share the centre's y and z and the radius, so only x and the two angles are passed
    // in.
    auto arc = [&](double x, double start, double end) {
        arctype_record a{};
        a.cx = x;
        a.cy = cy;
        a.cz = z;
        a.radius = r;
        a.unit = 1;
        a.start_angle = start;
        a.end_angle = end;
        return a;
    };
    // The members run counterclockwise, each starting where the one before ends. With length 40,
    // radius 5 and centre (0, 0) the lower line ends at (20, -5), the right arc passes (25, 0) to
    // (20, 5), the upper line runs to (-20, 5) and the left arc closes at (-20, -5).
    shapebuild::AddLine(m_boundary, {cx - h, cy - r, z}, {cx + h, cy - r, z}, plain, colour);
    shapebuild::AddArc(m_boundary, arc(cx + h, 270.0, 90.0), plain, colour);
    shapebuild::AddLine(m_boundary, {cx + h, cy + r, z}, {cx - h, cy + r, z}, plain, colour);
    shapebuild::AddArc(m_boundary, arc(cx - h, 90.0, 270.0), plain, colour);
    if (m_dAngle > 1e-05) {
        // m_dAngle already holds this turn, so with tracking on Rotate would count it twice and 30
        // would become 60. The flag stays 0 afterwards until it is set again.
        m_nTracking = 0;
        Rotate(cx, cy, z, m_dAngle);
    }
    SetZ(z);
    m_boundary.ArrangeIntoChain();
}

int CTavTrack::GetCentre(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

int CTavTrack::GetReferencePoint(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

void CTavTrack::Move(double dx, double dy)
{
    MoveWithAnchor(m_centre, dx, dy);
}

void CTavTrack::Rotate(double x0, double y0, double z0, double angle)
{
    RotateWithAnchor(m_centre, x0, y0, z0, angle);
    if (m_nTracking == 1)
        m_dAngle += angle;
}

void CTavTrack::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorWithAnchor(m_centre, x0, y0, z0, angle);
    m_boundary.ArrangeIntoChain();
}

void CTavTrack::Scale(double x0, double y0, double z0, double factor)
{
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
    ScalePoint(m_centre, x0, y0, z0, factor);
    m_dLength *= factor;
    m_dRadius *= factor;
}

std::unique_ptr<CTavEntity> CTavTrack::Clone() const
{
    auto clone = std::make_unique<CTavTrack>();
    clone->SetParameters(m_dLength, m_dRadius, m_dAngle, m_centre);
    clone->SetId(m_nId);
    clone->SetLayerId(m_nLayerId);
    clone->m_nTracking = 1;
    // Only lines and arcs are copied, and each copy gets id 0 so that it does not carry the id of
    // its original.
    for (auto& e : m_boundary.Entities())
        if (e->GetType() == ENTITY_LINE || e->GetType() == ENTITY_ARC) {
            auto copy = e->Clone();
            copy->SetId(0);
            clone->m_boundary.Append(std::move(copy));
        }
    return clone;
}

int CTavTrack::TestValue(double value) const
{
    // The width across the track is twice the radius: with radius 5 the limit is 10.001, so 10
    // passes.
    return value < 2.0 * m_dRadius + 0.001 ? 1 : 0;
}

std::vector<CShapeBase::ShapeRow> CTavTrack::ParameterRows() const
{
    return {PointRow(25735, m_centre), ValueRow(25776, m_dLength), ValueRow(25816, m_dRadius),
            ValueRow(25802, m_dAngle)};
}

void CTavTrack::SerializeRecord(platform::Archive& ar)
{
    SerializeHead(ar);
    if (ar.IsStoring())
        ar << m_dLength << m_dRadius << m_dAngle << m_centre.x << m_centre.y;
    else
        ar >> m_dLength >> m_dRadius >> m_dAngle >> m_centre.x >> m_centre.y;
}

void CTavTrack::Serialize(platform::Archive& ar)
{
    // A legacy read is left entirely to LegacyReadTrack, since the steps below expect the present
    // record layout.
    if (IsLegacyShapeRead(ar)) {
        LegacyReadTrack(ar);
        return;
    }
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    SerializeRecord(ar);
    EndSerialize();
}
