// Closedness, winding, inside test and side of a point for a chain of lines
// and arcs, each member running from its travel start to its travel end.
#include <cmath>
#include <iterator>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/GeoMath.h"

namespace detail_contourSides {

// Tells whether a chain closes, which way it winds and where a point lies relative to it. Winding
// comes from the turn at the leftmost vertex gathered from the members; inside or outside comes
// from the parity of a slanted ray's crossings. An open chain borrows a closing line for its
// winding, and for the side of a point whose nearest member is an arc. In OffsetTowardsPoint the
// steps build on each other: closedness feeds the winding, the winding feeds the side, and the
// side feeds the offset.
constexpr double kPi = 3.141592653;
constexpr double kTwoPi = 6.283185306;
constexpr double kRayLength = 9000.0;
constexpr double kRayAngle = 18.5;
constexpr double kShortArc = 1.0;
constexpr double kLooseMatch = 0.1;
constexpr double kFarCorner = 10000.0;
constexpr double kWholeChain = 99999.999;

rxyzcoord_record LastVertex(const std::vector<rxyzcoord_record>& vertices)
{
    return vertices.empty() ? rxyzcoord_record{} : vertices.back();
}

void AddStraight(const rxyzcoord_record& start, const rxyzcoord_record& end, double tolerance,
                 std::vector<rxyzcoord_record>& vertices)
{
    // Taken before anything is added, so both ends are compared with the previous member's last
    // vertex. In a joined run the start matches it and only the end is added.
    const rxyzcoord_record last = LastVertex(vertices);
    if (!IsSamePoint(start, last, tolerance))
        vertices.push_back(start);
    if (!IsSamePoint(end, last, tolerance))
        vertices.push_back(end);
}

// The closing line of an open chain lives in the list only for one test.
class TemporaryClosingLine {
public:
    // The chain must have at least one member, since its first and last are read here.
    explicit TemporaryClosingLine(CEntityList& chain) : chain_(chain)
    {
        rxyzcoord_record start, end;
        chain.Entities().front()->GetStartPoint(start);
        chain.Entities().back()->GetEndPoint(end);
        chain.Append(std::make_unique<CTavLine>(end, start));
    }
    // Takes off whatever stands last, so nothing may be appended behind the closing line while
    // this object lives.
    ~TemporaryClosingLine() { chain_.Entities().pop_back(); }
    // A copy would remove a second, real member when destroyed.
    TemporaryClosingLine(const TemporaryClosingLine&) = delete;
    TemporaryClosingLine& operator=(const TemporaryClosingLine&) = delete;

private:
    CEntityList& chain_;
};

// Crossings of the ray with one member that are not at the member's own
// joints (a line's ends, an arc's start-angle point).
int CountRayCrossings(const CTavLine& ray, const CTavEntity& member)
{
    rxyzcoord_record p1, p2;
    int n = 0;
    if (member.GetType() == ENTITY_LINE)
        n = IntersectLineLine(ray, static_cast<const CTavLine&>(member), p1, p2, 0);
    else if (member.GetType() == ENTITY_ARC)
        n = IntersectArcLine(static_cast<const CTavArc&>(member), ray, p1, p2, 0);
    const double g = GetGeometryTolerance();
    int count = 0;
    for (int i = 0; i < n && i < 2; ++i) {
        const rxyzcoord_record& p = i == 0 ? p1 : p2;
        // The hit must lie on both stretches as drawn, not merely on their extensions.
        if (!ray.IsPointOn(p) || !member.IsPointOn(p))
            continue;
        const int end = member.IsEndPoint(p, g);
        if (member.GetType() == ENTITY_LINE && end != 0)
            continue;
        if (member.GetType() == ENTITY_ARC) {
            // An arc drops its start-angle point but keeps its end-angle point. Where one
            // counter-clockwise arc runs into another, the joint counts once: for the first as its
            // travel end (2), not for the second as its travel start (1).
            const int orientation = static_cast<const CTavArc&>(member).GetOrientation();
            if ((orientation == CTavArc::COUNTER_CLOCKWISE && end == 1) ||
                (orientation == CTavArc::CLOCKWISE && end == 2))
                continue;
        }
        ++count;
    }
    return count;
}

// Returns 0 for left and 1 for right. Counter-clockwise travel has the interior on its left, so
// outside gives 1; every other orientation is taken as clockwise, where inside gives 1.
int SideFromClass(int pointClass, int orientation)
{
    if (orientation == CContour::WINDING_CCW)
        return pointClass == CContour::POINT_OUTSIDE ? 1 : 0;
    return pointClass == CContour::POINT_INSIDE ? 1 : 0;
}

// Left (0) or right (1) of the line's direction of travel.
int SideOfLine(const CTavLine& line, const rxyzcoord_record& q)
{
    const rxyzcoord_record s = line.StartPoint();
    const rxyzcoord_record e = line.EndPoint();
    // Measured from the end back to the start. For a line from (0,0) to (10,0), a1 is 180 and a1r
    // is 360; the point (5,3) sees the midpoint at 270, between the two, so it is left.
    const double a1 = GetAngle(1, e, s);
    rxyzcoord_record m;
    MidPoint(s, e, &m);
    double a2 = GetAngle(1, q, m);
    const double a1r = a1 < 360.0 ? a1 + 180.0 : a1 - 180.0;
    // The range can run past 360. A line going straight up has a1 = 270 and a1r = 450; a point to
    // its left gives a2 = 0, which must become 360 to fall inside.
    if (IsGreater(a1r, 360.0) && IsLess(a2, a1r - 360.0))
        a2 += 360.0;
    // Both bounds are strict, so a point on the line or its extension counts as right.
    return IsGreater(a2, a1) && IsLess(a2, a1r) ? 0 : 1;
}

}  // namespace detail_contourSides

// Only the chain's outer ends are compared; gaps between inner members go unnoticed. A single
// member is closed only as a full circle, and an empty chain is open.
int ChainIsClosed(const CEntityList& chain)
{
    const auto& list = chain.Entities();
    if (list.empty())
        return 0;
    if (list.size() == 1)
        return list.front()->GetType() == ENTITY_ARC &&
                       static_cast<const CTavArc&>(*list.front()).IsFullCircle()
                   ? 1
                   : 0;
    rxyzcoord_record start, end;
    list.front()->GetStartPoint(start);
    list.back()->GetEndPoint(end);
    return IsSamePoint(start, end, GetChainingTolerance()) ? 1 : 0;
}

void ChainAddArcVertices(const arctype_record& arc, int orientation,
                         std::vector<rxyzcoord_record>& vertices)
{
    using namespace detail_contourSides;
    double start = arc.start_angle;
    double end = arc.end_angle;
    if (arc.unit == GL_ARC_UNIT_DEGREES) {
        start *= kPi / 180.0;
        end *= kPi / 180.0;
    }
    // A sweep through zero is unrolled: 350 to 10 degrees becomes 350 to 370.
    if (start > end)
        end += kTwoPi;
    const double step = (end - start) / 3.0;
    const double g = GetGeometryTolerance();
    // Three samples: the travel start and the points at one and two thirds
    // of the sweep; the travel end comes from the next member.
    for (int i = 0; i < 3; ++i) {
        // Samples follow the travel: an arc from 0 to 90 degrees gives 0, 30, 60
        // counter-clockwise, but 90, 60, 30 clockwise.
        const double theta = orientation == CTavArc::CLOCKWISE ? end - i * step : start + i * step;
        rxyzcoord_record p{arc.cx + arc.radius * std::cos(theta),
                           arc.cy + arc.radius * std::sin(theta), 0.0};
        // Rounding residue is set to exact zero because the leftmost search compares x for
        // equality.
        if (std::fabs(p.x) < g)
            p.x = 0.0;
        if (std::fabs(p.y) < g)
            p.y = 0.0;
        if (!IsSamePoint(p, LastVertex(vertices), kLooseMatch))
            vertices.push_back(p);
    }
}

void ChainCollectVertices(const CEntityList& chain, std::vector<rxyzcoord_record>& vertices)
{
    using namespace detail_contourSides;
    const double g = GetGeometryTolerance();
    for (const auto& member : chain.Entities()) {
        rxyzcoord_record s, e;
        if (member->GetType() == ENTITY_LINE) {
            member->GetStartPoint(s);
            member->GetEndPoint(e);
            AddStraight(s, e, g, vertices);
        } else if (member->GetType() == ENTITY_ARC) {
            const auto& arc = static_cast<const CTavArc&>(*member);
            s = arc.StartPoint();
            e = arc.EndPoint();
            if (Distance2D(s, e) <= kShortArc)
                AddStraight(s, e, kLooseMatch, vertices);
            else
                ChainAddArcVertices(arc.GetArcData(), arc.GetOrientation(), vertices);
        }
    }
    // A repeated first vertex could become its own neighbour, which would make the cross product
    // zero whatever the winding.
    if (vertices.size() > 1 && IsSamePoint(vertices.front(), vertices.back(), kLooseMatch))
        vertices.pop_back();
}

void ChainFindLowestLeftVertex(const CEntityList& chain, rxyzcoord_record& vertex,
                               rxyzcoord_record& predecessor, rxyzcoord_record& successor)
{
    using namespace detail_contourSides;
    std::vector<rxyzcoord_record> vertices;
    ChainCollectVertices(chain, vertices);
    vertex = rxyzcoord_record{kFarCorner, kFarCorner, 0.0};
    predecessor = successor = vertex;
    std::size_t index = vertices.size();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const rxyzcoord_record& v = vertices[i];
        // Among equal x the lowest wins, which picks a corner rather than a point midway along a
        // vertical left edge, where there is no turn.
        if (v.x < vertex.x || (v.x == vertex.x && v.y < vertex.y)) {
            vertex = v;
            index = i;
        }
    }
    // With no vertex chosen, all three points stay at the far corner, and the caller's zero cross
    // product reads as counter-clockwise.
    if (index == vertices.size())
        return;
    predecessor = vertices[index == 0 ? vertices.size() - 1 : index - 1];
    successor = vertices[index + 1 == vertices.size() ? 0 : index + 1];
}

int ChainGetClosedOrientation(CEntityList& chain)
{
    const auto& list = chain.Entities();
    if (list.size() == 1)
        return list.front()->GetType() == ENTITY_ARC
                   ? static_cast<const CTavArc&>(*list.front()).GetOrientation()
                   : CContour::WINDING_CCW;
    rxyzcoord_record p, a, b;
    ChainFindLowestLeftVertex(chain, p, a, b);
    // The leftmost vertex is an extreme point, so its turn matches the whole outline's. For the
    // square (1,1), (5,1), (5,5), (1,5), p is (1,1), a is (1,5) and b is (5,1), giving 16:
    // counter-clockwise.
    const double cross = (p.x - a.x) * (b.y - p.y) - (p.y - a.y) * (b.x - p.x);
    return cross < 0.0 ? CContour::WINDING_CW : CContour::WINDING_CCW;
}

int ChainGetOrientation(CEntityList& chain, int closed)
{
    if (closed == 0 && chain.Entities().size() >= 2) {
        // The result is computed before the closing line is removed again.
        detail_contourSides::TemporaryClosingLine closing(chain);
        return ChainGetClosedOrientation(chain);
    }
    return ChainGetClosedOrientation(chain);
}

// Counts the members as they stand, so an open chain must be closed by the caller first. An empty
// chain reports inside.
int ChainClassifyPoint(const CEntityList& chain, const rxyzcoord_record& p)
{
    using namespace detail_contourSides;
    if (chain.Entities().empty())
        return CContour::POINT_INSIDE;
    rxyzcoord_record far;
    // The slant of 18.5 degrees keeps the ray from running along horizontal or vertical members.
    // Crossings more than 9000 away are not seen.
    GetPolarPoint(0, p, kRayLength, kRayAngle, &far);
    const CTavLine ray(p, far);
    int crossings = 0;
    for (const auto& member : chain.Entities())
        crossings += CountRayCrossings(ray, *member);
    return crossings % 2 == 1 ? CContour::POINT_INSIDE : CContour::POINT_OUTSIDE;
}

int ChainGetSideOfPoint(CEntityList& chain, const rxyzcoord_record& q, int orientation)
{
    using namespace detail_contourSides;
    if (ChainIsClosed(chain))
        return SideFromClass(ChainClassifyPoint(chain, q), orientation);
    // Picked before any closing line is added, so the nearest is a real member.
    CTavEntity* nearest = chain.PickEntity(q, kWholeChain, 0, 0, 1, 0, -1);
    if (nearest == nullptr)
        return CContour::SIDE_UNDETERMINED;
    // The line's own direction decides here; the orientation argument plays no part.
    if (nearest->GetType() == ENTITY_LINE)
        return SideOfLine(static_cast<const CTavLine&>(*nearest), q);
    if (nearest->GetType() == ENTITY_ARC) {
        TemporaryClosingLine closing(chain);
        return SideFromClass(ChainClassifyPoint(chain, q), orientation);
    }
    return SideFromClass(ChainClassifyPoint(chain, q), orientation);
}

// ---- the contour's forms ----------------------------------------------------------------------

int CContour::GetOrientation(int closed)
{
    return ChainGetOrientation(m_members, closed);
}

int CContour::GetSideOfPoint(const rxyzcoord_record& p, int winding)
{
    return ChainGetSideOfPoint(m_members, p, winding);
}

int CContour::ClassifyPoint(const rxyzcoord_record& p)
{
    return ChainClassifyPoint(m_members, p);
}

int CContour::OffsetTowardsPoint(const rxyzcoord_record& p, double distance, int width,
                                 platform::COLORREF colour, int mode,
                                 const GeometryPromptHandler& tell)
{
    const int closed = IsClosed();
    const int winding = GetOrientation(closed);
    const int side = GetSideOfPoint(p, winding);
    // Mode 1 has the contour offset as open even when it is closed. An undetermined side is passed
    // on unchanged.
    const int done = Offset(distance, side, mode == 1 ? 0 : closed, width, colour, mode, tell);
    return done == 1 ? 1 : 4;
}
