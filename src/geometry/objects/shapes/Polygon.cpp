/*
 * Keeps a regular polygon as a few numbers and builds its closed outline from them in m_boundary.
 * The two setters work out the side length from the outer diameter or the reverse, but draw
 * nothing: BuildProfile or BuildPlainProfile has to follow. Mirror, Scale, Rotate and Move act on
 * a polygon that is already built. m_nTracking decides whether Rotate also adds to the stored
 * angle, and Build clears it for its own turn. Serialize handles the outline before the numbers,
 * so a load needs no rebuild.
 */
#include "geometry/objects/shapes/Polygon.h"

#include <cmath>

#include "geometry/objects/shapes/LegacyShapes.h"
#include "geometry/objects/shapes/ShapeBuild.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CTavPolygon, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_polygon {

// The factor is pi / 180 to ten significant digits: 180 degrees gives 3.1415926536, about 1e-11
// off pi. Points that should coincide may therefore differ slightly.
double Rad(double degrees) { return degrees * 0.01745329252; }

}  // namespace detail_polygon

int CTavPolygon::SetByOuterDiameter(int sides, double radius, double angle, double diameter,
                                    const rxyzcoord_record& centre)
{
    using detail_polygon::Rad;
    m_nSides = sides;
    m_dRadius = radius;
    m_dAngle = angle;
    m_dDiameter = diameter;
    m_centre = centre;
    const double step = 360.0 / sides;
    // Law of sines in the triangle of the centre and two neighbouring corners: the angle at the
    // centre is step, the other two are (180 - step) / 2. For 4 sides and diameter 20 this is sin
    // 90 * 10 / sin 45 = 14.14. It needs at least 3 sides, since 2 makes the divisor zero.
    m_dSide = std::sin(Rad(step)) * (diameter * 0.5) / std::sin(Rad((180.0 - step) * 0.5));
    return 0;
}

int CTavPolygon::SetBySideLength(int sides, double radius, double angle, double sideLength,
                                 const rxyzcoord_record& centre)
{
    using detail_polygon::Rad;
    m_nSides = sides;
    m_dRadius = radius;
    m_dAngle = angle;
    m_dSide = sideLength;
    m_centre = centre;
    const double step = 360.0 / sides;
    // The same relation solved for the diameter: 4 sides of 14.14 give 2 * sin 45 * 14.14 / sin 90
    // = 20. m_nMode is not touched by either setter; SetDefinitionMode records which size defines
    // the polygon.
    m_dDiameter = 2.0 * std::sin(Rad((180.0 - step) * 0.5)) * sideLength / std::sin(Rad(step));
    return 0;
}

void CTavPolygon::GetByOuterDiameter(int& sides, double& radius, double& angle,
                                     double& diameter) const
{
    sides = m_nSides;
    radius = m_dRadius;
    angle = m_dAngle;
    diameter = m_dDiameter;
}

void CTavPolygon::GetBySideLength(int& sides, double& radius, double& angle,
                                  double& sideLength) const
{
    sides = m_nSides;
    radius = m_dRadius;
    angle = m_dAngle;
    sideLength = m_dSide;
}

bool CTavPolygon::CornerRadiusFits(int sides, double sideLength, double radius)
{
    // A radius up to 1e-05 counts as no rounding, the same limit Build uses. Leaving early also
    // keeps a side count of 0 out of the division below.
    if (sides < 3 || radius <= 1e-05)
        return true;
    // The arc touches each side at r / tan(half the corner angle) from the
    // corner; two neighbouring corners share a side.
    const double corner = 180.0 - 360.0 / sides;
    // A square with side 10 has corners of 90 degrees, so the reach equals the radius: 5 just
    // fits, 6 does not. The tolerance in the comparison lets a result of LargestCornerRadius pass
    // despite rounding.
    const double reach = radius / std::tan(detail_polygon::Rad(corner * 0.5));
    return reach <= sideLength * 0.5 + 1e-05;
}

double CTavPolygon::LargestCornerRadius(int sides, double sideLength)
{
    if (sides < 3)
        return 0.0;
    const double corner = 180.0 - 360.0 / sides;
    // The reach formula solved for the radius at half a side: a hexagon with side 10 has corners
    // of 120 degrees and gives 5 * tan 60 = 8.66.
    return sideLength * 0.5 * std::tan(detail_polygon::Rad(corner * 0.5));
}

double CTavPolygon::SideFromDiameter(int sides, double diameter)
{
    using detail_polygon::Rad;
    const double step = 360.0 / sides;
    // Must stay the same formula as in SetByOuterDiameter, or the two would give different sides
    // for one diameter.
    return std::sin(Rad(step)) * (diameter * 0.5) / std::sin(Rad((180.0 - step) * 0.5));
}

void CTavPolygon::BuildProfile(int, platform::COLORREF colour)
{
    Build(false, colour);
}

void CTavPolygon::BuildPlainProfile()
{
    Build(true, 0xFFFFFF);
}

void CTavPolygon::Build(bool plain, platform::COLORREF colour)
{
    using detail_polygon::Rad;
    if (m_nSides < 3)
        return;
    const double r = m_dDiameter * 0.5;
    const double step = Rad(360.0) / m_nSides;
    // Puts the first side level at the bottom: a square starts at 270 - 45 = 225 degrees and its
    // next corner is at 315.
    const double start = Rad(270.0) - step * 0.5;
    auto corner = [&](int k) {
        return rxyzcoord_record{m_centre.x + r * std::cos(start + k * step),
                                m_centre.y + r * std::sin(start + k * step), m_centre.z};
    };
    // The last side ends at corner(m_nSides), a full turn past corner 0, which closes the outline
    // up to rounding.
    for (int k = 0; k < m_nSides; ++k)
        shapebuild::AddLine(m_boundary, corner(k), corner(k + 1), plain, colour);
    if (m_dAngle > 1e-05) {
        // The angle is already in m_dAngle. With tracking on, Rotate would add it again and 30
        // would become 60. The flag stays 0 afterwards.
        m_nTracking = 0;
        Rotate(m_centre.x, m_centre.y, m_centre.z, m_dAngle);
    }
    if (m_dRadius > 1e-05) {
        // The turned sides are copied out before DeleteAll destroys them, so the rounding works on
        // the final corner positions. The unchecked cast relies on the boundary holding nothing
        // but lines here.
        std::vector<CTavLine> lines;
        for (auto& e : m_boundary.Entities()) {
            const auto& line = static_cast<const CTavLine&>(*e);
            lines.emplace_back(line.StartPoint(), line.EndPoint());
        }
        m_boundary.DeleteAll();
        shapebuild::AddRoundedChain(m_boundary, lines, m_dRadius, plain, colour);
    }
    SetZ(m_centre.z);
    m_boundary.ArrangeIntoChain();
}

int CTavPolygon::GetCentre(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

int CTavPolygon::GetReferencePoint(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

void CTavPolygon::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorWithAnchor(m_centre, x0, y0, z0, angle);
    m_boundary.ArrangeIntoChain();
}

void CTavPolygon::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(m_centre, x0, y0, z0, factor);
    // Side, corner radius and diameter take the same factor, which keeps side and diameter
    // consistent; the angle and side count do not depend on size.
    m_dSide *= factor;
    m_dRadius *= factor;
    m_dDiameter *= factor;
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
}

void CTavPolygon::Rotate(double x0, double y0, double z0, double angle)
{
    RotateWithAnchor(m_centre, x0, y0, z0, angle);
    if (m_nTracking == 1)
        m_dAngle += angle;
}

void CTavPolygon::Move(double dx, double dy)
{
    MoveWithAnchor(m_centre, dx, dy);
}

std::unique_ptr<CTavEntity> CTavPolygon::Clone() const
{
    auto clone = std::make_unique<CTavPolygon>();
    // A copy tracks rotation from the start, so turning it updates its m_dAngle even if the source
    // does not track.
    clone->m_nTracking = 1;
    CopyRecordAttributes(*clone);
    clone->m_nSides = m_nSides;
    clone->m_dSide = m_dSide;
    clone->m_dRadius = m_dRadius;
    clone->m_dAngle = m_dAngle;
    clone->m_dDiameter = m_dDiameter;
    clone->m_centre = m_centre;
    clone->m_nMode = m_nMode;
    clone->CopyMembersFrom(*this);
    return clone;
}

int CTavPolygon::TestValue(double value) const
{
    // The width is the diameter of the inscribed circle, twice the distance from the centre to a
    // side; one line is enough, as all sides are equally far away. A square with side 10 accepts
    // 10 but not 10.1. With no line in the boundary the width stays 0.
    double width = 0.0;
    for (auto& e : m_boundary.Entities()) {
        if (e->GetType() != ENTITY_LINE)
            continue;
        const auto& line = static_cast<const CTavLine&>(*e);
        // Rounding at the largest radius can shrink a side to a point, which gives no direction to
        // measure against, so the distance to the point itself is used.
        width = IsSamePoint(line.StartPoint(), line.EndPoint(), 1e-05)
                    ? 2.0 * Distance2D(m_centre, line.StartPoint())
                    : 2.0 * line.DistanceTo(m_centre);
        break;
    }
    return value < width + 1e-05 ? 1 : 0;
}

std::vector<CShapeBase::ShapeRow> CTavPolygon::ParameterRows() const
{
    return {PointRow(25735, m_centre), ValueRow(25776, m_dSide), ValueRow(25075, m_dRadius),
            ValueRow(25802, m_dAngle), ValueRow(25803, m_dDiameter)};
}

// The number of sides follows the rows, written as a whole number.
void CTavPolygon::AddShapeRows(CListPageInterface& page) const
{
    CShapeBase::AddShapeRows(page);
    page.AddRow(CListPageInterface::IDC_LIST_FIRST, platform::LoadString(25804),
                platform::FormatC("%d", m_nSides));
}

void CTavPolygon::AppendTooltipRows(std::string& out, const CTooltipFormat& f) const
{
    CShapeBase::AppendTooltipRows(out, f);
    out += platform::LoadString(25804) + platform::FormatC(" %i ", m_nSides) + "\n";
}

void CTavPolygon::SerializeRecord(platform::Archive& ar)
{
    SerializeHead(ar);
    // Both branches must list the fields in the same order. The centre's z and m_nTracking are not
    // among them.
    if (ar.IsStoring())
        ar << m_nSides << m_dSide << m_dRadius << m_dAngle << m_dDiameter << m_centre.x
           << m_centre.y << m_nMode;
    else
        ar >> m_nSides >> m_dSide >> m_dRadius >> m_dAngle >> m_dDiameter >> m_centre.x >>
            m_centre.y >> m_nMode;
}

void CTavPolygon::Serialize(platform::Archive& ar)
{
    // Has to come before BeginSerialize, since the old record is laid out differently and is read
    // wholly by LegacyReadPolygon.
    if (IsLegacyShapeRead(ar)) {
        LegacyReadPolygon(ar);
        return;
    }
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    SerializeRecord(ar);
    EndSerialize();
}
