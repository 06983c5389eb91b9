/*
 * Builds a tool outline as a queue of drawing items and replays it into an entity list. Edge and
 * Polygon fill edges_, Round trims those edges and stores arcs in roundings_, and the draw calls
 * copy from both into items_, so corners must be rounded before their edges are drawn. A miss in
 * Meet or Probe sets failed_, which nothing clears, and Commit then returns 0; a failed rounding
 * does not set it. Commit works in queue order, so a chain-ordering step sees only entities added
 * before it.
 */
#include "tools/model/turning/TurningOutline.h"

#include <cmath>
#include <utility>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/GeoMath.h"
#include "tools/model/CToolData.h"

namespace detail_turningOutline {

bool Finite(const rxyzcoord_record& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool FiniteArc(const arctype_record& a)
{
    return std::isfinite(a.cx) && std::isfinite(a.cy) && std::isfinite(a.radius) &&
           std::isfinite(a.start_angle) && std::isfinite(a.end_angle);
}

// Compares x and y separately and ignores z. The test is strict, so a tolerance of 0 would match
// nothing, not even equal points.
bool Shared(const rxyzcoord_record& p, const rxyzcoord_record& q, double tolerance)
{
    return std::fabs(p.x - q.x) < tolerance && std::fabs(p.y - q.y) < tolerance;
}

}  // namespace detail_turningOutline

// Only non-finite arguments fail the build here. A zero nose radius is accepted and leaves corners
// sharp; a zero length is refused later, by Meet.
CTurningOutline::CTurningOutline(double noseRadius, double lineLength)
    : noseRadius_(noseRadius), lineLength_(lineLength)
{
    if (!std::isfinite(noseRadius) || !std::isfinite(lineLength))
        failed_ = true;
}

rxyzcoord_record CTurningOutline::Pt(double x, double y)
{
    rxyzcoord_record p;
    p.x = x;
    p.y = y;
    return p;
}

rxyzcoord_record CTurningOutline::Polar(const rxyzcoord_record& q, double d, double a)
{
    rxyzcoord_record out;
    GetPolarPoint(0, q, d, a, &out);
    out.z = 0.0;
    return out;
}

rxyzcoord_record CTurningOutline::Prime(const rxyzcoord_record& q)
{
    return Pt(-q.x, q.y);
}

// The second point only fixes the direction; Meet also accepts crossings beyond it.
CTurningOutline::Ray CTurningOutline::Line(const rxyzcoord_record& q, double angle) const
{
    return Ray{q, Polar(q, lineLength_, angle)};
}

CTurningOutline::Ray CTurningOutline::Side(double u) const
{
    return Ray{Pt(u, lineLength_), Pt(u, 0.0)};
}

CTurningOutline::Ray CTurningOutline::Level(double v) const
{
    return Ray{Pt(lineLength_, v), Pt(0.0, v)};
}

// Writes out only on success. For example, the line through (0, 0) at 45 degrees meets Level(10)
// at (10, 10).
bool CTurningOutline::Meet(const Ray& a, const Ray& b, rxyzcoord_record* out)
{
    using namespace detail_turningOutline;
    // A holder length of zero makes every construction line a point.
    if (!(lineLength_ > 0.0) || !Finite(a.p1) || !Finite(a.p2) || !Finite(b.p1) ||
        !Finite(b.p2)) {
        failed_ = true;
        return false;
    }
    line_equation_record ea;
    line_equation_record eb;
    GetLineEquation(0, a.p1, a.p2, &ea, nullptr);
    // The status is read before the next call, so each line is judged on its own result.
    const int statusA = GetMathStatus();
    GetLineEquation(0, b.p1, b.p2, &eb, nullptr);
    const int statusB = GetMathStatus();
    if (statusA != kMathOk || statusB != kMathOk) {
        failed_ = true;
        return false;
    }
    const line_param_record none;
    rxyzcoord_record meet;
    int count = 0;
    IntersectEntities(0, ea, eb, none, none, a.p1, a.p2, b.p1, b.p2, &meet, &count);
    if (count == 0 || !Finite(meet)) {
        failed_ = true;
        return false;
    }
    *out = Pt(meet.x, meet.y);
    return true;
}

// Example from a round insert with LE = 10: centre (10, -10), radius 10 and a probe at x = 2 cross
// at y = -4 and y = -16, and SmallerY picks (2, -16).
bool CTurningOutline::Probe(const arctype_record& circle, const rxyzcoord_record& p1,
                            const rxyzcoord_record& p2, Crossing pick, rxyzcoord_record* out)
{
    using namespace detail_turningOutline;
    if (!FiniteArc(circle) || !(circle.radius > 0.0) || !Finite(p1) || !Finite(p2)) {
        failed_ = true;
        return false;
    }
    const CTavLine probe(p1, p2);
    const CTavArc arc(circle);
    rxyzcoord_record first;
    rxyzcoord_record second;
    // The probe's carrier line against the insert circle; the probe's end
    // decides which crossing comes first.
    if (IntersectLineArc(probe, arc, first, second, 1) != 2) {
        failed_ = true;
        return false;
    }
    bool takeFirst = false;
    switch (pick) {
    case Crossing::LargerX: takeFirst = first.x > second.x; break;
    case Crossing::LargerY: takeFirst = first.y > second.y; break;
    case Crossing::SmallerY: takeFirst = first.y < second.y; break;
    }
    const rxyzcoord_record& chosen = takeFirst ? first : second;
    *out = Pt(chosen.x, chosen.y);
    return true;
}

int CTurningOutline::Edge(const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    edges_.push_back(Segment{from, to});
    return static_cast<int>(edges_.size()) - 1;
}

// Edge i leaves vertex i, and the modulo closes the loop. With four vertices the corner at vertex
// 0 therefore lies between edges 3 and 0. These numbers hold only if no edge was made before.
void CTurningOutline::Polygon(const std::vector<rxyzcoord_record>& vertices)
{
    for (std::size_t i = 0; i < vertices.size(); ++i)
        Edge(vertices[i], vertices[(i + 1) % vertices.size()]);
}

// May turn the segments round before it fails, so the caller passes copies.
bool CTurningOutline::RoundSegments(Segment& first, Segment& second, arctype_record* arc) const
{
    using namespace detail_turningOutline;
    const double tolerance = GetGeometryTolerance();
    if (!(noseRadius_ > tolerance))
        return false;
    // Both lines are turned to end at the corner they share.
    if (Shared(first.start, second.start, tolerance)) {
        // A successful rounding keeps these swaps, so an edge can end up running against its
        // polygon direction. The next rounding of that edge therefore has to try all four end
        // pairings again.
        std::swap(first.start, first.end);
        std::swap(second.start, second.end);
    } else if (Shared(first.start, second.end, tolerance)) {
        std::swap(first.start, first.end);
    } else if (Shared(first.end, second.start, tolerance)) {
        std::swap(second.start, second.end);
    } else if (!Shared(first.end, second.end, tolerance)) {
        return false;
    }
    arctype_record corner;
    // The arc cuts radius / tan(half the corner angle) from each edge: with radius 2 that is 2 at
    // a 90 degree corner and about 3.46 at 60 degrees.
    CornerArcBetweenLines(0, first.start, first.end, second.start, second.end, noseRadius_,
                          &corner);
    if (GetMathStatus() != kMathOk || !FiniteArc(corner))
        return false;
    rxyzcoord_record arcStart;
    rxyzcoord_record arcEnd;
    ComputeArcEnds(corner, &arcStart, &arcEnd);
    // Either arc end may belong to either edge, so both pairings are tried. If neither fits, for
    // instance because an edge is shorter than the cut, the corner stays sharp. Only the corner
    // ends move; the far ends stay for the neighbouring corners.
    if (CToolData::IsPointOnSegment(first.start, first.end, arcStart) &&
        CToolData::IsPointOnSegment(second.start, second.end, arcEnd)) {
        first.end = arcStart;
        second.end = arcEnd;
    } else if (CToolData::IsPointOnSegment(second.start, second.end, arcStart) &&
               CToolData::IsPointOnSegment(first.start, first.end, arcEnd)) {
        first.end = arcEnd;
        second.end = arcStart;
    } else {
        return false;
    }
    // Converted only after the arc ends were computed, so angles and unit change together; pi/2
    // becomes about 90.
    if (corner.unit == GL_ARC_UNIT_RADIANS) {
        corner.start_angle = corner.start_angle * 180.0 * 0.3183098862435492;
        corner.end_angle = corner.end_angle * 180.0 * 0.3183098862435492;
        corner.unit = GL_ARC_UNIT_DEGREES;
    }
    first.start.z = first.end.z = second.start.z = second.end.z = 0.0;
    *arc = corner;
    return true;
}

// Records an entry even for bad indices or a failed rounding, so the returned index can always be
// passed to the draw calls. Roundings on one edge add up: an edge of 10 already cut by 4 has 6
// left and cannot take a cut of 7.
int CTurningOutline::Round(int first, int second)
{
    Rounding rounding;
    const bool valid = first >= 0 && second >= 0 && first < static_cast<int>(edges_.size()) &&
                       second < static_cast<int>(edges_.size()) && first != second;
    if (valid) {
        // The lines keep their trim only when the rounding succeeds.
        Segment a = edges_[first];
        Segment b = edges_[second];
        rounding.ok = RoundSegments(a, b, &rounding.arc);
        if (rounding.ok) {
            edges_[first] = a;
            edges_[second] = b;
        }
    }
    roundings_.push_back(rounding);
    return static_cast<int>(roundings_.size()) - 1;
}

bool CTurningOutline::Rounded(int rounding) const
{
    return rounding >= 0 && rounding < static_cast<int>(roundings_.size()) &&
           roundings_[rounding].ok;
}

void CTurningOutline::DrawArc(int rounding)
{
    if (Rounded(rounding))
        DrawCircle(roundings_[rounding].arc);
}

// With centre (2, -3), nose radius 0.8 and rule (-1, 1) the reference point is (1.2, -2.2).
void CTurningOutline::DrawNoseArc(int rounding, RefRule rule)
{
    if (!Rounded(rounding)) {
        SetReference(0.0, 0.0);
        return;
    }
    const arctype_record& arc = roundings_[rounding].arc;
    DrawCircle(arc);
    SetReference(arc.cx + rule.sx * noseRadius_, arc.cy + rule.sy * noseRadius_);
}

// If nose is not in order, no reference point is queued here.
void CTurningOutline::DrawArcs(const std::vector<int>& order, int nose, RefRule rule)
{
    for (int rounding : order) {
        if (rounding == nose)
            DrawNoseArc(rounding, rule);
        else
            DrawArc(rounding);
    }
}

// Copies the edge as it is now; later roundings do not reach the queued line. An index out of
// range throws.
void CTurningOutline::DrawEdge(int edge)
{
    const Segment& s = edges_.at(edge);
    Item item{Kind::Line, s.start, s.end, arctype_record{}};
    items_.push_back(item);
}

void CTurningOutline::DrawEdges()
{
    for (std::size_t i = 0; i < edges_.size(); ++i)
        DrawEdge(static_cast<int>(i));
}

void CTurningOutline::DrawCircle(const arctype_record& circle)
{
    Item item{Kind::Arc, rxyzcoord_record{}, rxyzcoord_record{}, circle};
    items_.push_back(item);
}

void CTurningOutline::SetReference(double x, double y)
{
    Item item{Kind::Reference, Pt(x, y), rxyzcoord_record{}, arctype_record{}};
    items_.push_back(item);
}

// Only queues a marker; the ordering itself happens in Commit.
void CTurningOutline::OrderChain()
{
    Item item{Kind::Order, rxyzcoord_record{}, rxyzcoord_record{}, arctype_record{}};
    items_.push_back(item);
}

// Draws an open chain: n points give n - 1 lines, and fewer than two give none.
void CTurningOutline::DrawPolyline(const std::vector<rxyzcoord_record>& points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        Item item{Kind::Line, Pt(points[i - 1].x, points[i - 1].y), Pt(points[i].x, points[i].y),
                  arctype_record{}};
        items_.push_back(item);
    }
}

// Checks every field whatever the item's kind, so unused fields must be initialised too.
bool CTurningOutline::AllFinite() const
{
    using namespace detail_turningOutline;
    for (const Item& item : items_) {
        if (!Finite(item.a) || !Finite(item.b) || !FiniteArc(item.arc))
            return false;
    }
    return true;
}

// All checks come before the first change, so a refused build leaves no partial outline. An empty
// queue counts as built, and a second call appends everything again.
int CTurningOutline::Commit(CEntityList& outline, double& tipX, double& tipY) const
{
    if (failed_ || !AllFinite())
        return 0;
    for (const Item& item : items_) {
        switch (item.kind) {
        case Kind::Line: outline.AddLine(item.a, item.b); break;
        case Kind::Arc: outline.AddArc(item.arc); break;
        // With several reference items the last one wins; with none, the caller's values stay.
        case Kind::Reference:
            tipX = item.a.x;
            tipY = item.a.y;
            break;
        case Kind::Order:
            // The count test keeps front() off an empty list. The first entity may be one that was
            // in the outline before this call.
            if (noseRadius_ > GetGeometryTolerance() && outline.GetCount() > 0) {
                rxyzcoord_record start;
                outline.Entities().front()->GetStartPoint(start);
                outline.OrderChainFromPoint(start);
            }
            break;
        }
    }
    return 1;
}
