/*
 * Builds and keeps the two long sides of a slot, held as lines in the inherited m_boundary beside
 * the length, breadth, angle and centre they came from. Parameters are set first, then
 * BuildProfile turns them into lines. After that a move, turn, mirror or scale has to change lines
 * and parameters together, since the lines are not rebuilt. Clone and Serialize carry both halves
 * for the same reason.
 */
#include "geometry/objects/shapes/Slot.h"

#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CTavSlot, platform::VERSIONABLE_SCHEMA | 5)

CTavSlot::CTavSlot(double length, double breadth, const rxyzcoord_record& centre, double angle)
    : m_dLength(length), m_dBreadth(breadth), m_dAngle(angle), m_centre(centre)
{
}

void CTavSlot::SetParameters(double length, double breadth, double angle,
                             const rxyzcoord_record& centre)
{
    m_dLength = length;
    m_dBreadth = breadth;
    m_dAngle = angle;
    m_centre = centre;
}

void CTavSlot::BuildProfile(int, platform::COLORREF colour)
{
    const double cx = m_centre.x, cy = m_centre.y, z = m_centre.z;
    const double h = m_dLength / 2.0, b = m_dBreadth / 2.0;
    // With length 40, breadth 10 and centre (100, 50) one side runs from (80, 45) to (120, 45) and
    // the other back from (120, 55) to (80, 55). The short ends stay open.
    m_boundary.AddLineEntity({cx - h, cy - b, z}, {cx + h, cy - b, z}, 0, 1, colour);
    m_boundary.AddLineEntity({cx + h, cy + b, z}, {cx - h, cy + b, z}, 0, 1, colour);
    // Turns the lines directly and not through Rotate, which would add m_dAngle to itself.
    if (m_dAngle >= 1e-05)
        m_boundary.RotateAll(cx, cy, z, m_dAngle, 0);
    SetZ(z);
}

void CTavSlot::DrawWithPen(platform::DeviceContext* dc, int, int, platform::COLORREF color)
{
    m_boundary.DrawAllDC(dc, 0, 2, color);
}

int CTavSlot::GetCentre(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

int CTavSlot::GetReferencePoint(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

void CTavSlot::Move(double dx, double dy)
{
    MoveWithAnchor(m_centre, dx, dy);
}

void CTavSlot::Rotate(double x0, double y0, double z0, double angle)
{
    RotateWithAnchor(m_centre, x0, y0, z0, angle);
    m_dAngle += angle;
    // One full turn at most is taken off or put on: 350 turned by 20 gives 370 and becomes 10,
    // while 10 turned by -30 becomes 340.
    if (m_dAngle - 360.0 > 1e-05)
        m_dAngle -= 360.0;
    else if (m_dAngle < 0.0)
        m_dAngle += 360.0;
}

void CTavSlot::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorWithAnchor(m_centre, x0, y0, z0, angle);
    m_boundary.ReverseChain();
    // The direction of the line members after the first, the smallest
    // one; the first member's own only when no line follows it.
    double best = -1.0;
    double first = 0.0;
    bool isFirst = true;
    // Line angles of 200 and 30 in list order give first = 200 and best = 30, so the slot's angle
    // becomes 30. A first member that is not a line leaves first at 0.
    for (auto& e : m_boundary.Entities()) {
        if (e->GetType() != ENTITY_LINE) {
            isFirst = false;
            continue;
        }
        const auto& line = static_cast<const CTavLine&>(*e);
        const double a = GetAngle(1, line.StartPoint(), line.EndPoint());
        if (isFirst)
            first = a;
        else if (best < 0.0 || a < best)
            best = a;
        isFirst = false;
    }
    m_dAngle = m_boundary.Entities().empty() ? 0.0 : (best >= 0.0 ? best : first);
}

void CTavSlot::Scale(double x0, double y0, double z0, double factor)
{
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
    ScalePoint(m_centre, x0, y0, z0, factor);
    m_dLength *= factor;
    m_dBreadth *= factor;
}

std::unique_ptr<CTavEntity> CTavSlot::Clone() const
{
    auto clone = std::make_unique<CTavSlot>(m_dLength, m_dBreadth, m_centre, m_dAngle);
    CopyRecordAttributes(*clone);
    clone->CopyMembersFrom(*this);
    return clone;
}

int CTavSlot::TestValue(double value) const
{
    // With breadth 10 a value of 10 is accepted and 10.1 is refused.
    return value <= m_dBreadth + 1e-05 ? 1 : 0;
}

std::vector<CShapeBase::ShapeRow> CTavSlot::ParameterRows() const
{
    return {PointRow(25735, m_centre), ValueRow(25776, m_dLength), ValueRow(25790, m_dBreadth),
            ValueRow(25802, m_dAngle)};
}

void CTavSlot::Serialize(platform::Archive& ar)
{
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    // Both branches must name the same fields in the same order, between the member list and the
    // attributes.
    if (ar.IsStoring())
        ar << m_nId << m_dLength << m_dBreadth << m_dAngle << m_centre.x << m_centre.y;
    else
        ar >> m_nId >> m_dLength >> m_dBreadth >> m_dAngle >> m_centre.x >> m_centre.y;
    SerializeAttributes(ar, true);
    EndSerialize();
}
