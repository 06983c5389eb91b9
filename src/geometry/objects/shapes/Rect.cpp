/*
 * Keeps a rectangle given by its centre, by one corner or by two opposite corners, and builds its
 * outline in m_boundary. m_nKind says which, and with it what the two points mean: m_first is the
 * centre, the given corner or the first of two corners, and m_second is the centre for the corner
 * kind and the opposite corner for the corners kind. The setters only store numbers, so
 * BuildProfile or BuildPlainProfile has to follow. Mirror, Scale, Rotate and Move change the
 * outline first and then the numbers, which they leave alone if the kind is out of range.
 */
#include "geometry/objects/shapes/Rect.h"

#include <cmath>

#include "geometry/objects/shapes/ShapeBuild.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CTavRectangle, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_rect {

constexpr int kByCentre = 20037;
constexpr int kByCorner = 20142;
constexpr int kByCorners = 20143;

rxyzcoord_record P(double x, double y, double z) { return rxyzcoord_record{x, y, z}; }

}  // namespace detail_rect

void CTavRectangle::SetParameters(double length, double breadth, double radius, double angle,
                                  const rxyzcoord_record& point, int commandId)
{
    m_dLength = length;
    m_dBreadth = breadth;
    m_dRadius = radius;
    m_dAngle = angle;
    m_first = point;
    // Build reads the centre from m_second for the centre kind too, so it depends on this copy.
    // For the corner kind it is a placeholder until Build works out the centre.
    m_second = point;
    // Any other command number leaves m_nKind as it was; the readers of old records pass 1 for
    // that reason.
    if (commandId == detail_rect::kByCentre)
        m_nKind = KIND_CENTRE;
    else if (commandId == detail_rect::kByCorner)
        m_nKind = KIND_CORNER;
    else if (commandId == detail_rect::kByCorners)
        m_nKind = KIND_CORNERS;
}

void CTavRectangle::SetCorners(const rxyzcoord_record& first, const rxyzcoord_record& second)
{
    m_first = first;
    m_second = second;
    // The corners may come in any order: (10, 2) and (4, 7) give length 6 and breadth 5. Radius
    // and angle are not changed, and Build does not use them for this kind.
    m_dLength = std::fabs(first.x - second.x);
    m_dBreadth = std::fabs(first.y - second.y);
    m_nKind = KIND_CORNERS;
}

void CTavRectangle::GetParameters(double& length, double& breadth, double& radius, double& angle,
                                  rxyzcoord_record& point) const
{
    length = m_dLength;
    breadth = m_dBreadth;
    radius = m_dRadius;
    angle = m_dAngle;
    point = m_first;
}

void CTavRectangle::GetCorners(rxyzcoord_record& first, rxyzcoord_record& second) const
{
    first = m_first;
    second = m_second;
}

void CTavRectangle::GetCentreByKind(rxyzcoord_record& out) const
{
    // For the corner kind the result is the centre only once Build has run; before that m_second
    // still equals the given corner.
    if (m_nKind == KIND_CORNER)
        out = m_second;
    else if (m_nKind == KIND_CORNERS)
        MidPoint(m_first, m_second, &out);
    else
        out = m_first;
}

CTavRectangle& CTavRectangle::Assign(const CTavRectangle& other)
{
    m_dLength = other.m_dLength;
    m_dBreadth = other.m_dBreadth;
    m_dRadius = other.m_dRadius;
    m_dAngle = other.m_dAngle;
    m_first = other.m_first;
    m_second = other.m_second;
    // The old members go first so that they do not remain beside the copied ones. The source must
    // therefore be a different rectangle, or its members would be gone before the copy.
    m_boundary.DeleteAll();
    CopyMembersFrom(other);
    return *this;
}

void CTavRectangle::BuildProfile(int, platform::COLORREF colour)
{
    Build(false, colour);
}

void CTavRectangle::BuildPlainProfile()
{
    Build(true, 0xFFFFFF);
}

void CTavRectangle::Build(bool plain, platform::COLORREF colour)
{
    using detail_rect::P;
    const double z = m_first.z;
    if (m_nKind == KIND_CORNERS) {
        const double x1 = m_first.x, y1 = m_first.y, x2 = m_second.x, y2 = m_second.y;
        // Makes the outline start on the lower edge whichever corner is higher. Corners (0, 0) and
        // (10, 4) give ya = 4 and yb = 0, corners (0, 4) and (10, 0) give the same values
        // unswapped, and both run (0, 0), (10, 0), (10, 4), (0, 4). The breadth has to equal the
        // difference in y, as SetCorners ensures.
        double ya = y1, yb = y2;
        if (y1 < y2) {
            ya = y1 + m_dBreadth;
            yb = y2 - m_dBreadth;
        }
        const rxyzcoord_record a = P(x1, ya - m_dBreadth, z), b = P(x2, yb, z),
                               c = P(x2, yb + m_dBreadth, z), d = P(x1, ya, z);
        shapebuild::AddLine(m_boundary, a, b, plain, colour);
        shapebuild::AddLine(m_boundary, b, c, plain, colour);
        shapebuild::AddLine(m_boundary, c, d, plain, colour);
        shapebuild::AddLine(m_boundary, d, a, plain, colour);
    } else {
        if (m_nKind == KIND_CORNER) {
            // The given corner is the lower left one before any turn: corner (0, 0) with length 10
            // and breadth 4 puts the centre at (5, 2).
            m_second.x = m_first.x + m_dLength / 2.0;
            m_second.y = m_first.y + m_dBreadth / 2.0;
        }
        const double cx = m_second.x, cy = m_second.y;
        const double xl = cx - m_dLength / 2.0, xr = cx + m_dLength / 2.0;
        const double yb = cy - m_dBreadth / 2.0, yt = cy + m_dBreadth / 2.0;
        // The sides run counter-clockwise from the lower left corner, each starting where the one
        // before ends, and so form the chain that AddRoundedChain is given.
        std::vector<CTavLine> sides{CTavLine(P(xl, yb, z), P(xr, yb, z)),
                                    CTavLine(P(xr, yb, z), P(xr, yt, z)),
                                    CTavLine(P(xr, yt, z), P(xl, yt, z)),
                                    CTavLine(P(xl, yt, z), P(xl, yb, z))};
        if (m_dRadius > 1e-05) {
            shapebuild::AddRoundedChain(m_boundary, sides, m_dRadius, plain, colour);
        } else {
            for (const CTavLine& side : sides)
                shapebuild::AddLine(m_boundary, side.StartPoint(), side.EndPoint(), plain, colour);
        }
        if (m_dAngle > 1e-05) {
            // m_dAngle already holds this turn, so tracking is cleared to keep Rotate from adding
            // it a second time. The pivot is m_first: the centre kind turns in place, the corner
            // kind swings about its corner and Rotate carries the centre in m_second along.
            m_nTracking = 0;
            Rotate(m_first.x, m_first.y, m_first.z, m_dAngle);
        }
    }
    SetZ(m_first.z);
    m_boundary.ArrangeIntoChain();
}

void CTavRectangle::Move(double dx, double dy)
{
    m_boundary.MoveAll(dx, dy, 0);
    // The outline has moved by now; with an unknown kind the meaning of the points is unknown too,
    // so they stay.
    if (m_nKind < KIND_CENTRE || m_nKind > KIND_CORNERS)
        return;
    m_first.x += dx;
    m_first.y += dy;
    if (m_nKind != KIND_CENTRE) {
        m_second.x += dx;
        m_second.y += dy;
    }
}

void CTavRectangle::Rotate(double x0, double y0, double z0, double angle)
{
    m_boundary.RotateAll(x0, y0, z0, angle, 0);
    if (m_nKind < KIND_CENTRE || m_nKind > KIND_CORNERS)
        return;
    // The turn is meant to stay in the plane, so the height is saved and put back after
    // RotatePoint.
    const double z = m_first.z;
    RotatePoint(m_first, x0, y0, z0, angle);
    m_first.z = z;
    if (m_nKind != KIND_CENTRE) {
        const double z2 = m_second.z;
        RotatePoint(m_second, x0, y0, z0, angle);
        m_second.z = z2;
    }
    // The corners kind has no use for an angle, since its Build ignores m_dAngle. The other kinds
    // add the turn only while tracking is on.
    if (m_nKind != KIND_CORNERS && m_nTracking == 1)
        m_dAngle += angle;
}

void CTavRectangle::Mirror(double x0, double y0, double z0, double angle)
{
    m_boundary.MirrorAll(x0, y0, z0, angle, 0);
    if (m_nKind >= KIND_CENTRE && m_nKind <= KIND_CORNERS) {
        MirrorPoint(m_first, x0, y0, z0, angle);
        if (m_nKind == KIND_CORNERS)
            MirrorPoint(m_second, x0, y0, z0, angle);
        if (m_nKind == KIND_CENTRE) {
            // A rectangle turned by a mirrored about a line at t is the same
            // rectangle turned by 2t - a.
            double mirrored = std::fmod(2.0 * RadToDeg(angle) - m_dAngle, 360.0);
            // The line's angle comes in radians, m_dAngle is in degrees. fmod keeps the sign: a
            // rectangle at 30 mirrored about a line at 0 gives -30 and becomes 330. The shift
            // matters because Build turns only by angles above 1e-05 and would leave -30 unturned.
            if (mirrored < 0.0)
                mirrored += 360.0;
            m_dAngle = mirrored;
        }
    }
    m_boundary.ArrangeIntoChain();
}

void CTavRectangle::Scale(double x0, double y0, double z0, double factor)
{
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
    if (m_nKind < KIND_CENTRE || m_nKind > KIND_CORNERS)
        return;
    ScalePoint(m_first, x0, y0, z0, factor);
    if (m_nKind == KIND_CORNERS)
        ScalePoint(m_second, x0, y0, z0, factor);
    m_dLength *= factor;
    m_dBreadth *= factor;
    // The corners kind is built with sharp corners, so its radius is left as it is.
    if (m_nKind != KIND_CORNERS)
        m_dRadius *= factor;
}

int CTavRectangle::GetCentre(rxyzcoord_record& out) const
{
    if (m_nKind == KIND_CENTRE)
        out = m_first;
    else if (m_nKind == KIND_CORNER)
        out = m_second;
    else
        MidPoint(m_first, m_second, &out);
    return 1;
}

void CTavRectangle::CopyRectangleInto(CTavRectangle& clone) const
{
    // The copy tracks rotation from the start, whatever the source does, so later turns reach its
    // m_dAngle.
    clone.m_nTracking = 1;
    CopyRecordAttributes(clone);
    // An out-of-range kind is not passed on; the copy then keeps the kind it already had.
    if (m_nKind >= KIND_CENTRE && m_nKind <= KIND_CORNERS)
        clone.m_nKind = m_nKind;
    clone.m_dLength = m_dLength;
    clone.m_dBreadth = m_dBreadth;
    clone.m_dRadius = m_dRadius;
    clone.m_dAngle = m_dAngle;
    clone.m_first = m_first;
    clone.m_second = m_second;
    clone.CopyMembersFrom(*this);
}

std::unique_ptr<CTavEntity> CTavRectangle::Clone() const
{
    auto clone = std::make_unique<CTavRectangle>();
    CopyRectangleInto(*clone);
    return clone;
}

int CTavRectangle::TestValue(double value) const
{
    // Picks the shorter side: 10 by 4 gives 4, so 4 passes and 4.1 does not. Sides that differ by
    // less than 1e-05 count as equal and the length is used.
    const double s = (m_dLength - m_dBreadth >= 1e-05) ? m_dBreadth : m_dLength;
    return value < s + 1e-05 ? 1 : 0;
}

unsigned CTavRectangle::GetNameStringId() const
{
    switch (m_nKind) {
    case KIND_CENTRE: return 25807;
    case KIND_CORNER: return 25808;
    case KIND_CORNERS: return 25810;
    default: return 0;
    }
}

int CTavRectangle::GetReferencePoint(rxyzcoord_record& out) const
{
    GetCentreByKind(out);
    return 1;
}

std::vector<CShapeBase::ShapeRow> CTavRectangle::ParameterRows() const
{
    if (m_nKind == KIND_CENTRE || m_nKind == KIND_CORNER)
        return {PointRow(m_nKind == KIND_CENTRE ? 25735 : 25809, m_first),
                ValueRow(25776, m_dLength), ValueRow(25790, m_dBreadth),
                ValueRow(25075, m_dRadius), ValueRow(25802, m_dAngle)};
    // Radius and angle are not listed, as they play no part in this kind. An unknown kind gives no
    // rows.
    if (m_nKind == KIND_CORNERS)
        return {PointRow(25811, m_first), PointRow(25812, m_second), ValueRow(25776, m_dLength),
                ValueRow(25790, m_dBreadth)};
    return {};
}

void CTavRectangle::SerializeRecord(platform::Archive& ar)
{
    SerializeHead(ar);
    // Both branches must keep the same field order. The z of the points is not among the fields,
    // and the kind is loaded without a check, which is why other methods test its range.
    if (ar.IsStoring()) {
        ar << m_nKind << m_dLength << m_dBreadth << m_dRadius << m_dAngle << m_first.x
           << m_first.y << m_second.x << m_second.y;
    } else {
        ar >> m_nKind >> m_dLength >> m_dBreadth >> m_dRadius >> m_dAngle >> m_first.x >>
            m_first.y >> m_second.x >> m_second.y;
    }
}

void CTavRectangle::Serialize(platform::Archive& ar)
{
    // No test for an old read is needed as in the polygon: old rectangles arrive as CTavRect
    // records. The boundary comes before the record when storing and loading alike.
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    SerializeRecord(ar);
    EndSerialize();
}
