/*
 * Builds and keeps the outline of a relief groove from its start point, type, dimensions and
 * corner kinds. BuildProfile lays the outline out at the origin in one standard position, turns it
 * to the groove type and, with profile option 1, moves it to the start point and orders it as a
 * chain. The order in which it adds corners and lines matters, since FindProfileStart picks
 * members by position. Setters only store values, so they have to come before BuildProfile. A
 * separate function at the end works out corner limits from plain numbers, without a groove
 * object.
 */
#include "geometry/objects/shapes/Groove.h"

#include <cmath>

#include "geometry/objects/shapes/LegacyShapes.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/edit/LineCorners.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CTavGroove, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_groove {

// Degrees to radians: pi, cut to nine decimals, divided by 180.
constexpr double kDegree = 3.141592653 * 0.005555555555555556;

// The two corner members of a pair of lines: arcs (kind 0) or bevels
// (kind 1); a corner whose arc cannot be made stays sharp.
void AddCorner(CEntityList& list, CTavLine& l1, CTavLine& l2, int kind, double value,
               platform::COLORREF colour)
{
    if (kind == CTavGroove::CORNER_RADIUS) {
        const arctype_record arc = RoundLineCorner(l1, l2, value);
        // The status belongs to the latest corner calculation, so it has to be asked right after
        // RoundLineCorner and before another corner is made.
        if (GetLastCornerStatus() == 0)
            list.AddArcEntity(arc, 0, 1, colour);
    } else if (kind == CTavGroove::CORNER_CHAMFER) {
        rxyzcoord_record a{}, b{};
        ChamferLineCorner(l1, l2, value, a, b);
        list.AddLineEntity(a, b, 0, 1, colour);
    }
}

}  // namespace detail_groove

int CTavGroove::GetGrooveStartPoint(rxyzcoord_record& out) const
{
    out = m_start;
    return 1;
}

void CTavGroove::SetDimensions(double depth, double width, double sideAngle, double top,
                               double base)
{
    m_dDepth = depth;
    m_dWidth = width;
    m_dSideAngle = sideAngle;
    m_dTop = top;
    m_dBase = base;
}

void CTavGroove::GetDimensions(double& depth, double& width, double& sideAngle, double& top,
                               double& base) const
{
    depth = m_dDepth;
    width = m_dWidth;
    sideAngle = m_dSideAngle;
    top = m_dTop;
    base = m_dBase;
}

void CTavGroove::SetCornerKinds(int top, int base)
{
    m_nTopKind = top;
    m_nBaseKind = base;
}

void CTavGroove::GetCornerKinds(int& top, int& base) const
{
    top = m_nTopKind;
    base = m_nBaseKind;
}

// Adds to the boundary without emptying it first. FindProfileStart takes the front member for a
// top corner, so the boundary should be empty on entry.
void CTavGroove::BuildProfile(int, platform::COLORREF colour)
{
    namespace d = detail_groove;
    // Sideways run of a slanted side. Depth 2, width 3 and side angle 45 give t = 2 and the points
    // (0, 0), (-2, -2), (-5, -2) and (-7, 0). The absolute value makes a negative angle act like a
    // positive one, and angle 0 gives upright sides.
    const double t = std::fabs(std::tan(m_dSideAngle * d::kDegree) * m_dDepth);
    const rxyzcoord_record p0{0.0, 0.0, 0.0}, p1{-t, -m_dDepth, 0.0},
        p2{-t - m_dWidth, -m_dDepth, 0.0}, p3{(-t - m_dWidth) - t, 0.0, 0.0};
    CTavLine l1(p0, p1), l2(p1, p2), l3(p2, p3);
    if (m_dTop > 1e-05) {
        CTavLine r(p0, rxyzcoord_record{100.0, 0.0, 0.0});
        CTavLine s(p3, rxyzcoord_record{p3.x - 100.0, 0.0, 0.0});
        d::AddCorner(m_boundary, l1, r, m_nTopKind, m_dTop, colour);
        d::AddCorner(m_boundary, l3, s, m_nTopKind, m_dTop, colour);
    }
    if (m_dBase > 1e-05) {
        d::AddCorner(m_boundary, l1, l2, m_nBaseKind, m_dBase, colour);
        d::AddCorner(m_boundary, l2, l3, m_nBaseKind, m_dBase, colour);
    }
    // The lines go in after the corners, so any trimming of them by the corner functions is in the
    // end points taken here. The member order is now top corners, base corners, then l1, l2, l3.
    for (const CTavLine* line : {&l1, &l2, &l3})
        m_boundary.AddLineEntity(line->StartPoint(), line->EndPoint(), 0, 1, colour);
    // Turning comes before the move because the outline still has its first upper point at the
    // origin, which is the pivot.
    OrientByGrooveType(2, m_nType);
    // With another option the outline stays at the origin in x and y; only its z is taken from the
    // start point.
    if (m_nProfileOption == 1) {
        m_boundary.MoveAll(m_start.x, m_start.y, 0);
        rxyzcoord_record from = m_start;
        // With sharp top corners the chain begins at the start point itself. A rounded or
        // chamfered corner cuts that point off, so the chain begins at the corner's outer end
        // instead, falling back to the start point if none is found.
        if (m_dTop > 1e-05 && !FindProfileStart(from))
            from = m_start;
        m_boundary.OrderChainFromPoint(from);
    }
    m_boundary.SetAllZ(&m_start.z);
    // Comes last, since removing members earlier would shift the positions that FindProfileStart
    // counts on.
    m_boundary.RemoveDegenerateEntities();
}

void CTavGroove::OrientByGrooveType(int direction, int type)
{
    for (auto& e : m_boundary.Entities()) {
        if (e->GetType() == ENTITY_LINE) {
            auto& line = static_cast<CTavLine&>(*e);
            rxyzcoord_record s = line.StartPoint(), en = line.EndPoint();
            RotateVectorQuarterTurns(direction, type, s);
            RotateVectorQuarterTurns(direction, type, en);
            line.SetStartPoint(s.x, s.y, s.z);
            line.SetEndPoint(en.x, en.y, en.z);
        } else if (e->GetType() == ENTITY_ARC) {
            auto& arc = static_cast<CTavArc&>(*e);
            arctype_record record = arc.GetArcData();
            // An arc is turned in two steps: its angles within the record, then its centre as a
            // vector. Members that are neither lines nor arcs stay as they are.
            RotateArcAnglesQuarterTurns(direction, type, record);
            arc.SetArcData(record);
            rxyzcoord_record centre{record.cx, record.cy, record.cz};
            RotateVectorQuarterTurns(direction, type, centre);
            arc.SetCentre(centre);
        }
    }
}

int CTavGroove::FindProfileStart(rxyzcoord_record& out) const
{
    // Position of l1 in the list: two top corners come before it, and two base corners more if the
    // base value is above 1e-05. This holds while all corners of those pairs were made and the
    // boundary has not yet been reordered.
    const std::size_t side = m_dBase <= 1e-05 ? 2 : 4;
    const auto& list = m_boundary.Entities();
    if (list.size() <= side)
        return 0;
    const CTavEntity& c = *list.front();
    const CTavEntity& l = **std::next(list.begin(), static_cast<long>(side));
    rxyzcoord_record cs{}, ce{}, ls{}, le{};
    c.GetStartPoint(cs);
    c.GetEndPoint(ce);
    l.GetStartPoint(ls);
    l.GetEndPoint(le);
    // The corner end that touches the first side leads into the groove, so the other end lies on
    // the surface and is the one returned. If neither touches, the result is 0 and out is left
    // alone.
    if (IsSamePoint(cs, ls, 1e-05) || IsSamePoint(cs, le, 1e-05)) {
        out = ce;
        return 1;
    }
    if (IsSamePoint(ce, ls, 1e-05) || IsSamePoint(ce, le, 1e-05)) {
        out = cs;
        return 1;
    }
    return 0;
}

// Follows the member order, so front and back are the true ends of the outline once it has been
// ordered as a chain.
int CTavGroove::GetStartPoint(rxyzcoord_record& out) const
{
    if (m_boundary.Entities().empty())
        return 0;
    m_boundary.Entities().front()->GetStartPoint(out);
    return 1;
}

int CTavGroove::GetEndPoint(rxyzcoord_record& out) const
{
    if (m_boundary.Entities().empty())
        return 0;
    m_boundary.Entities().back()->GetEndPoint(out);
    return 1;
}

// An empty boundary returns p itself. The comparison is strict, so at equal distances the end
// point is chosen.
void CTavGroove::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    rxyzcoord_record s{}, e{};
    if (!GetStartPoint(s) || !GetEndPoint(e)) {
        out = p;
        return;
    }
    out = Distance2D(s, p) < Distance2D(e, p) ? s : e;
}

void CTavGroove::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorWithAnchor(m_start, x0, y0, z0, angle);
}

// Lengths and corner values grow with the factor; the side angle is left out because scaling does
// not change angles.
void CTavGroove::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(m_start, x0, y0, z0, factor);
    m_dDepth *= factor;
    m_dWidth *= factor;
    m_dTop *= factor;
    m_dBase *= factor;
    m_boundary.ScaleAll(x0, y0, z0, factor, 0);
}

void CTavGroove::Rotate(double x0, double y0, double z0, double angle)
{
    RotatePoint(m_start, x0, y0, z0, angle);
    m_boundary.RotateAll(x0, y0, z0, angle, 0);
}

void CTavGroove::Move(double dx, double dy)
{
    MoveWithAnchor(m_start, dx, dy);
}

std::unique_ptr<CTavEntity> CTavGroove::Clone() const
{
    auto clone = std::make_unique<CTavGroove>();
    clone->m_nId = m_nId;
    clone->m_nDeleted = m_nDeleted;
    clone->m_nLayerId = m_nLayerId;
    clone->m_color = m_color;
    clone->m_nLineStyle = m_nLineStyle;
    clone->m_nLineWidth = m_nLineWidth;
    clone->m_start = m_start;
    clone->m_nType = m_nType;
    clone->SetDimensions(m_dDepth, m_dWidth, m_dSideAngle, m_dTop, m_dBase);
    clone->SetCornerKinds(m_nTopKind, m_nBaseKind);
    clone->CopyMembersFrom(*this);
    return clone;
}

// Tests a value against the groove width: with width 3, the value 3.000005 still fits and 3.1 does
// not.
int CTavGroove::TestValue(double value) const
{
    return value <= m_dWidth + 1e-05 ? 1 : 0;
}

// Every type outside the four standard ones gets 25771. The row writers below use that id as their
// sign to stop after the type, so the dimensions are listed for standard grooves only.
unsigned CTavGroove::TypeNameId() const
{
    switch (m_nType) {
    case EXTERNAL: return 25767;
    case INTERNAL: return 25768;
    case RIGHT_FACE: return 25769;
    case LEFT_FACE: return 25770;
    default: return 25771;
    }
}

void CTavGroove::AddShapeRows(CListPageInterface& page) const
{
    using platform::LoadString;
    const int list = CListPageInterface::IDC_LIST_FIRST;
    const double f = page.GetDiameterFactor();
    // The y value comes first and carries the diameter factor; x follows unscaled.
    page.AddRow(list, LoadString(25736), platform::FormatC("%f, %f", m_start.y * f, m_start.x));
    page.AddRow(list, LoadString(25766), LoadString(TypeNameId()));
    if (TypeNameId() == 25771)
        return;
    page.AddRow(list, LoadString(25699), ShapeValueText(m_dDepth));
    page.AddRow(list, LoadString(25774), ShapeValueText(m_dWidth));
    page.AddRow(list, LoadString(25775), ShapeValueText(m_dSideAngle));
    page.AddRow(list, LoadString(25772), ShapeValueText(m_dTop));
    page.AddRow(list, LoadString(25773), ShapeValueText(m_dBase));
}

void CTavGroove::AppendTooltipRows(std::string& out, const CTooltipFormat& f) const
{
    using platform::LoadString;
    out += LoadString(25736) +
           FormatEntityPoint(f.pointFormat, m_start.y * f.diameterFactor, m_start.x) + "\n";
    out += LoadString(25766) + " " + LoadString(TypeNameId()) + "\n";
    if (TypeNameId() == 25771)
        return;
    const std::pair<unsigned, double> rows[] = {{25699, m_dDepth}, {25774, m_dWidth},
                                                {25775, m_dSideAngle}, {25772, m_dTop},
                                                {25773, m_dBase}};
    for (const auto& row : rows)
        out += LoadString(row.first) + FormatEntityValue(f.valueFormat, row.second) + "\n";
}

void CTavGroove::Serialize(platform::Archive& ar)
{
    if (IsLegacyShapeRead(ar)) {
        LegacyReadGroove(ar);
        return;
    }
    BeginSerialize(ar);
    m_boundary.Serialize(ar);
    SerializeHead(ar);
    if (ar.IsStoring()) {
        ar << m_start.x << m_start.y << m_nType << m_dDepth << m_dWidth << m_dSideAngle << m_dTop
           << m_dBase << m_nTopKind << m_nBaseKind;
    } else {
        // The z of the start point is not archived, so a read sets it to 0. The profile option is
        // not in the record either and keeps its value.
        m_start.z = 0.0;
        ar >> m_start.x >> m_start.y >> m_nType >> m_dDepth >> m_dWidth >> m_dSideAngle >>
            m_dTop >> m_dBase >> m_nTopKind >> m_nBaseKind;
    }
    EndSerialize();
}

// The three points are not used; the limit follows from the dimensions alone. Taking width 4,
// depth 2 and side angle 0 as the example: the side is 2 long, half is 45 degrees, its tangent is
// 1, and g is the smaller of 1 and 2, so 1.
double GrooveCornerLimit(int mode, const rxyzcoord_record&, const rxyzcoord_record&,
                         const rxyzcoord_record&, double width, double depth, double sideAngle,
                         int chamfer, double topValue, double baseValue)
{
    const double side = sideAngle * 0.017453292519943295;
    // Length of the slanted side: depth 2 at 60 degrees gives 4. At 90 degrees the cosine is
    // practically 0, so the angle has to stay below that.
    const double length = depth / std::cos(side);
    const double half = (sideAngle + 90.0) * 0.5 * 0.017453292519943295;
    // Circles in the base corner at A whose centres lie on its bisector:
    // one touching the side at its mid point, one the base at its mid point.
    const double tanHalf = std::tan(half);
    // A tangent that is not finite or not positive gives no usable circle, and the limits then
    // fall back on halves of depth, side length or width.
    const bool circles = std::isfinite(tanHalf) && tanHalf > 0.0;
    const double g = circles ? std::min(length * 0.5 * tanHalf, width * 0.5 * tanHalf) : 0.0;
    if (mode == 2) {
        double reference;
        if (chamfer == 0 && circles)
            reference = g;
        else
            reference = chamfer == 1 ? depth / 2.0 : length / 2.0;
        const double base = std::fabs(baseValue);
        SetTolerance(GetGeometryTolerance());
        // A base corner below the reference leaves more of the side to the top corner. In the
        // example the reference is 1, so a base value of 0.5 allows 1.5 at the top for a radius
        // and for a chamfer alike. A base value of 1 or more yields the reference itself.
        if (IsLess(base, reference))
            return chamfer == 1 ? std::cos(side) * (length - base / tanHalf)
                                : tanHalf * length - base;
        return reference;
    }
    if (chamfer == 0 && circles)
        return g;
    // Base corner that is no radius, with upright sides and topValue below 1e-05: the whole depth
    // is available if the groove is wider than deep, so 2 in the example. Otherwise half the width
    // is the limit, as two base corners share it.
    if (topValue < 1e-05 && sideAngle < 1e-05)
        return IsGreaterOrEqual(depth, width) ? width / 2.0 : depth;
    if (IsGreaterOrEqual(depth, width))
        return width / 2.0;
    return chamfer == 1 ? depth / 2.0 : length / 2.0;
}
