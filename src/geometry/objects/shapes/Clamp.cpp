/*
 * Extends the centred rectangle to a fixture clamp with height and bottom z, and adds a 45 degree
 * hatch and picking by its area. The rectangle's own fields hold length, breadth, angle and
 * points, so setters here write straight into them and force the centre kind. Hatch and picking
 * both work from the corners of the boundary's extents, which means they need a built boundary.
 */
#include "geometry/objects/shapes/Clamp.h"

#include <algorithm>

#include "geometry/objects/shapes/LegacyShapes.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CFixtureClamp, platform::VERSIONABLE_SCHEMA | 5)

CFixtureClamp::CFixtureClamp(double length, double width, double height, double bottomZ,
                             const rxyzcoord_record& centre)
    : m_dHeight(height), m_dBottomZ(bottomZ)
{
    // A clamp is always given by its centre; the second point is the centre
    // too until the boundary is built.
    m_nKind = KIND_CENTRE;
    m_dLength = length;
    m_dBreadth = width;
    m_first = centre;
    m_second = centre;
}

// Leaves the boundary alone, so a profile built earlier still shows the old values until it is
// rebuilt.
void CFixtureClamp::SetParameters(double length, double width, double height, double bottomZ,
                                  double angle, const rxyzcoord_record& centre)
{
    m_dLength = length;
    m_dBreadth = width;
    m_dHeight = height;
    m_dBottomZ = bottomZ;
    m_dAngle = angle;
    m_first = centre;
    m_second = centre;
    m_nKind = KIND_CENTRE;
}

void CFixtureClamp::GetParameters(double& length, double& width, double& height, double& bottomZ,
                                  double& angle, rxyzcoord_record& centre) const
{
    length = m_dLength;
    width = m_dBreadth;
    height = m_dHeight;
    bottomZ = m_dBottomZ;
    angle = m_dAngle;
    centre = m_first;
}

void CFixtureClamp::DrawWithPen(platform::DeviceContext* dc, int style, int width,
                                platform::COLORREF color)
{
    CShapeBase::DrawWithPen(dc, style, width, color);
    DrawHatch(dc, color);
}

void CFixtureClamp::DrawDC(platform::DeviceContext* dc)
{
    DrawHatch(dc, m_color);
}

// Without a device context or extents nothing is drawn.
void CFixtureClamp::DrawHatch(platform::DeviceContext* dc, platform::COLORREF color) const
{
    rxyzcoord_record lo{}, hi{};
    if (dc == nullptr || !GetMinCorner(lo) || !GetMaxCorner(hi))
        return;
    const double w = hi.x - lo.x, h = hi.y - lo.y;
    // The shorter side sets the pitch: a box of 60 by 30 gets 5. The negated test below also turns
    // away a pitch that is not a number, and it keeps the loop from running with a step near zero.
    const double spacing = std::min(w, h) / 6.0;
    if (!(spacing > 1e-3))
        return;
    // Lines y = x + c, clipped to the box.
    for (double c = lo.y - hi.x + spacing; c < hi.y - lo.x; c += spacing) {
        // With that box at the origin, c runs from -55 to 25. The first line goes from (55, 0) to
        // (60, 5), the last from (0, 25) to (5, 30).
        const double x0 = std::max(lo.x, lo.y - c), x1 = std::min(hi.x, hi.y - c);
        if (x1 <= x0)
            continue;
        CTavLine line({x0, x0 + c, m_first.z}, {x1, x1 + c, m_first.z});
        line.DrawWithPen(dc, 0, 1, color);
    }
}

// Inside the extents, widened by 1e-05, the distance is 0; outside them, or without extents, the
// common shape distance applies.
double CFixtureClamp::DistanceTo(const rxyzcoord_record& p) const
{
    rxyzcoord_record lo{}, hi{};
    if (GetMinCorner(lo) && GetMaxCorner(hi) && p.x >= lo.x - 1e-05 && p.x <= hi.x + 1e-05 &&
        p.y >= lo.y - 1e-05 && p.y <= hi.y + 1e-05)
        return 0.0;
    return CShapeBase::DistanceTo(p);
}

std::unique_ptr<CTavEntity> CFixtureClamp::Clone() const
{
    auto clone = std::make_unique<CFixtureClamp>();
    // The rectangle part is copied by the base helper; the clamp's two own values have to be added
    // here, as would any new field.
    CopyRectangleInto(*clone);
    clone->m_nKind = KIND_CENTRE;
    clone->m_dHeight = m_dHeight;
    clone->m_dBottomZ = m_dBottomZ;
    return clone;
}

std::vector<CShapeBase::ShapeRow> CFixtureClamp::ParameterRows() const
{
    return {PointRow(25735, m_first), ValueRow(25776, m_dLength), ValueRow(25790, m_dBreadth),
            ValueRow(25802, m_dAngle), ValueRow(25010, m_dHeight), ValueRow(32898, m_dBottomZ)};
}

void CFixtureClamp::Serialize(platform::Archive& ar)
{
    if (IsLegacyShapeRead(ar)) {
        LegacyReadClamp(ar);
        return;
    }
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    SerializeRecord(ar);
    // Height and bottom z follow the rectangle's record, and a read must take them in that place.
    if (ar.IsStoring())
        ar << m_dHeight << m_dBottomZ;
    else
        ar >> m_dHeight >> m_dBottomZ;
    EndSerialize();
}
