// The face of the triangulation library: storage, loop order and the
// geometric tests that the triangulation and the solid share.
#include "curves/solid/CSolidFace.h"

#include <algorithm>
#include <cmath>

#include "curves/solid/SolidGeometry.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

namespace detail_solid_face {

// Side of q relative to the line through p along dir, in the plane with
// normal n: positive on one side, negative on the other.
double SideOfProbe(const CSolidPoint& p, const CSolidPoint& dir, const CSolidPoint& q,
                   const CSolidPoint& n)
{
    using namespace solid_geometry;
    // The sign depends on the direction of n as well: with p at the origin, dir = (1, 0, 0), q =
    // (0, 1, 0) and n = (0, 0, 1), the result is -1.
    return Dot(Cross(Sub(q, p), dir), n);
}

}  // namespace detail_solid_face

CSolidFace::~CSolidFace() = default;

// ---- storage ------------------------------------------------------------------

CSolidPoint* CSolidFace::NewPoint(const CSolidPoint& p)
{
    // Each point is a separate heap object, so pointers handed out earlier stay valid when the
    // vector grows.
    m_ownedPoints.push_back(std::make_unique<CSolidPoint>(p));
    return m_ownedPoints.back().get();
}

CSolidEdge* CSolidFace::NewEdge(CSolidPoint* start, CSolidPoint* end)
{
    m_ownedEdges.push_back(std::make_unique<CSolidEdge>(start, end));
    return m_ownedEdges.back().get();
}

std::unique_ptr<CSolidFace> CSolidFace::Clone() const
{
    // Each copied edge gets two points of its own, so neighbouring edges meet in equal coordinates
    // but not in the same point object.
    if (m_edges.empty())
        return nullptr;
    auto clone = std::make_unique<CSolidFace>();
    clone->m_nSharedPoints = 0;
    for (const CSolidEdge* edge : m_edges) {
        CSolidEdge* copy =
            clone->NewEdge(clone->NewPoint(*edge->m_pStart), clone->NewPoint(*edge->m_pEnd));
        clone->m_edges.push_back(copy);
    }
    clone->ChainFrom(nullptr);
    return clone;
}

// ---- loop order -----------------------------------------------------------------

int CSolidFace::ChainFrom(const CSolidPoint* start)
{
    using solid_geometry::PointsEqual;
    // Walks from point to point, taking the first remaining edge that touches the current point
    // and reversing it if it ends there. For A-B, C-B, C-A from A, the senses become 0, 1, 0 and
    // the edges run A-B, B-C, C-A.
    m_senses.clear();
    if (m_edges.empty())
        return 0;
    const CSolidPoint s = start ? *start : *m_edges.front()->m_pStart;
    std::vector<CSolidEdge*> remaining = m_edges;
    std::vector<CSolidEdge*> loop;
    CSolidPoint current = s;
    // The walk starts at s, so the empty loop must be let through once before a return to s can
    // mean closure.
    while (loop.empty() || !PointsEqual(current, s)) {
        auto it = remaining.begin();
        int sense = -1;
        for (; it != remaining.end(); ++it) {
            if (PointsEqual(*(*it)->m_pStart, current)) {
                sense = 0;
                break;
            }
            if (PointsEqual(*(*it)->m_pEnd, current)) {
                sense = 1;
                break;
            }
        }
        // m_edges keeps its old order here, but edges already walked stay reversed and m_senses
        // covers just those.
        if (sense < 0)
            return 0;
        CSolidEdge* edge = *it;
        remaining.erase(it);
        m_senses.push_back(sense);
        if (sense == 1)
            edge->Reverse();
        loop.push_back(edge);
        current = *edge->m_pEnd;
    }
    // Edges outside the closed loop are kept behind it, without senses. A square followed by three
    // stray edges leaves seven edges, four senses and a result of 0.
    loop.insert(loop.end(), remaining.begin(), remaining.end());
    m_edges = loop;
    return remaining.empty() ? 1 : 0;
}

int CSolidFace::OrientEdges()
{
    using solid_geometry::PointsEqual;
    if (m_edges.empty())
        return 0;
    // Compares neighbours in their present order and moves no edge to another place. A pair
    // without a common point is left alone, and the last edge is not compared with the first.
    for (std::size_t i = 0; i + 1 < m_edges.size(); ++i) {
        CSolidEdge* e = m_edges[i];
        CSolidEdge* f = m_edges[i + 1];
        if (PointsEqual(*e->m_pEnd, *f->m_pStart))
            continue;
        if (PointsEqual(*e->m_pStart, *f->m_pStart)) {
            e->Reverse();
        } else if (PointsEqual(*e->m_pEnd, *f->m_pEnd)) {
            f->Reverse();
        } else if (PointsEqual(*e->m_pStart, *f->m_pEnd)) {
            e->Reverse();
            f->Reverse();
        }
    }
    return 1;
}

void CSolidFace::MergeCollinearEdges()
{
    bool merged = true;
    while (merged && m_edges.size() >= 2) {
        merged = false;
        for (std::size_t i = 0; i + 1 < m_edges.size(); ++i) {
            CSolidEdge* e = m_edges[i];
            CSolidEdge* f = m_edges[i + 1];
            // Only edges that run the same way have an angle of 0, so the loop has to be oriented
            // for straight corners to be found.
            if (!solid_geometry::NearZero(e->AngleBetween(*f)))
                continue;
            *e->m_pEnd = *f->m_pEnd;
            // Removal shifts the later edges, so the scan starts again from the front. The edge
            // object itself is not freed.
            RemoveEdge(f);
            merged = true;
            break;
        }
    }
}

// Looks for a corner whose cut from a to c stays in the face, which a reflex corner fails because
// the midpoint falls outside. The turn comes from ZezaDirection, which reads just x and y, so the
// face should lie in the XY plane. Its codes 1 and 2 equal TURNS_LEFT and TURNS_RIGHT.
int CSolidFace::GetLoopOrientation() const
{
    if (m_edges.size() < 4)
        return -1;
    for (std::size_t i = 0; i + 1 < m_edges.size(); ++i) {
        const CSolidPoint& a = *m_edges[i]->m_pStart;
        const CSolidPoint& c = *m_edges[i + 1]->m_pEnd;
        const int turn = m_edges[i]->ZezaDirection(c);
        if (turn != TURNS_LEFT && turn != TURNS_RIGHT)
            return -1;
        if (ClassifyPoint(a) != POINT_OUTSIDE && ClassifyPoint(c) != POINT_OUTSIDE &&
            ClassifyPoint(solid_geometry::Midpoint(a, c)) != POINT_OUTSIDE)
            return turn;
    }
    return -1;
}

int CSolidFace::InsertEdgeAt(std::size_t position, CSolidEdge* edge)
{
    if (position > m_edges.size())
        return 0;
    // With three edges, position 0 inserts at index 1, while positions 2 and 3 both append.
    const std::size_t at = std::min(position + 1, m_edges.size());
    m_edges.insert(m_edges.begin() + static_cast<std::ptrdiff_t>(at), edge);
    return 1;
}

int CSolidFace::ExtractChain(const CSolidPoint& from, const CSolidPoint& to,
                             std::vector<CSolidEdge*>& edges, std::vector<int>& senses) const
{
    using solid_geometry::PointsEqual;
    edges.clear();
    senses.clear();
    // Senses exist only after ChainFrom, so an empty list means the walking order is not
    // established.
    if (m_senses.empty() || m_edges.empty())
        return 0;
    // The loop has been chained: every edge already runs in walking order,
    // whatever the chaining had to reverse, so it is walked start to end.
    const std::size_t n = m_edges.size();
    bool started = false;
    // Two rounds let the chain run over the end of the list. In the loop A-B, B-C, C-D, D-A, the
    // chain from D to B starts at step 3 and takes D-A, then A-B at step 4.
    for (std::size_t step = 0; step < 2 * n; ++step) {
        const std::size_t i = step % n;
        const CSolidEdge* edge = m_edges[i];
        const int sense = i < m_senses.size() ? m_senses[i] : 0;
        if (!started) {
            // The first round has seen every edge's start, so from is not a corner of the loop.
            if (step >= n)
                return 0;
            if (!PointsEqual(*edge->m_pStart, from))
                continue;
            started = true;
        } else if (PointsEqual(*edge->m_pStart, to)) {
            return 1;
        }
        edges.push_back(const_cast<CSolidEdge*>(edge));
        senses.push_back(sense);
        if (PointsEqual(*edge->m_pEnd, to))
            return 1;
    }
    return 0;
}

void CSolidFace::RemoveEdge(const CSolidEdge* edge)
{
    m_edges.erase(std::remove(m_edges.begin(), m_edges.end(), edge), m_edges.end());
}

// ---- geometry ---------------------------------------------------------------------

CSolidPlane CSolidFace::GetPlane() const
{
    using namespace solid_geometry;
    CSolidPlane plane;
    // The all-zero plane tells callers that there is no normal.
    if (m_edges.empty())
        return plane;
    const CSolidPoint& p1 = *m_edges[0]->m_pStart;
    const CSolidPoint& p2 = *m_edges[0]->m_pEnd;
    CSolidPoint p3 = p2;
    if (m_edges.size() > 1) {
        // The third point must lie off the first edge's line. The second edge usually starts at
        // p2, and then its end is taken instead.
        p3 = *m_edges[1]->m_pStart;
        if (PointsEqual(p3, p1) || PointsEqual(p3, p2) ||
            NearZero(VectorAngle(Sub(p1, p3), Sub(p2, p3))))
            p3 = *m_edges[1]->m_pEnd;
    }
    // The order of the factors fixes the side: the corner (0, 0, 0), (1, 0, 0), (1, 1, 0) gives
    // the normal (0, 0, -1). The normal is not scaled to length 1.
    CSolidPoint n = Cross(Sub(p3, p1), Sub(p2, p1));
    // First two edges in one line: the plane comes from the first vertex
    // further on that lies off that line, so that a straight corner at the
    // start of a loop does not leave the face without a plane.
    for (std::size_t i = 2; i < m_edges.size() && Length(n) < kTolerance; ++i)
        n = Cross(Sub(*m_edges[i]->m_pEnd, p1), Sub(p2, p1));
    plane.a = n.x;
    plane.b = n.y;
    plane.c = n.z;
    // Chosen so that p1 satisfies a * x + b * y + c * z + d = 0.
    plane.d = -Dot(n, p1);
    return plane;
}

CSolidPlane CSolidFace::GetPlaneAndAngles() const
{
    CSolidPlane plane = GetPlane();
    // The components become direction cosines only after division by the length. A zero normal
    // gives angles that are not numbers, which is why TransformToXY tests the normal before using
    // them.
    const double len = std::sqrt(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c);
    plane.ax = std::acos(plane.a / len) * solid_geometry::kDegreesPerRadian;
    plane.ay = std::acos(plane.b / len) * solid_geometry::kDegreesPerRadian;
    plane.az = std::acos(plane.c / len) * solid_geometry::kDegreesPerRadian;
    return plane;
}

// Casts a probe from p through the face and counts the edges it meets: an odd count means inside.
// Points off the plane are rejected first, because the count has a meaning only within the plane.
int CSolidFace::ClassifyPoint(const CSolidPoint& p) const
{
    using namespace solid_geometry;
    const CSolidPlane plane = GetPlane();
    if (!NearZero(plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d))
        return POINT_OUTSIDE;
    if (m_edges.size() < 2)
        return POINT_OUTSIDE;
    const CSolidPoint target =
        NearFirst(Midpoint(*m_edges[0]->m_pStart, *m_edges[0]->m_pEnd),
                  Midpoint(*m_edges[1]->m_pStart, *m_edges[1]->m_pEnd));
    const CSolidPoint dir = Sub(target, p);
    const double len = Length(dir);
    // A point at the target itself leaves no direction in which to probe.
    if (NearZero(len))
        return POINT_ON_BOUNDARY;
    // The probe ends 9000 units beyond the target: for len = 3 the factor is 9003 / 3 = 3001. The
    // count is valid only if that end lies outside the face, which limits the size of the faces.
    CSolidPoint far = Add(p, Scaled(dir, (len + 9000.0) / len));
    CSolidPoint near = p;
    const CSolidEdge probe(&near, &far);
    const CSolidPoint normal{plane.a, plane.b, plane.c};
    int count = 0;
    for (const CSolidEdge* edge : m_edges) {
        // Must come before the crossing test, since a probe that starts on an edge would count
        // that edge as a crossing.
        if (edge->ContainsPoint(p))
            return POINT_ON_BOUNDARY;
        CSolidPoint hit;
        if (!probe.Intersect(*edge, hit))
            continue;
        // A probe through a vertex meets both edges there; it counts once,
        // for the edge whose other end lies on the positive side.
        const CSolidPoint* other = nullptr;
        if (PointsEqual(hit, *edge->m_pStart))
            other = edge->m_pEnd;
        else if (PointsEqual(hit, *edge->m_pEnd))
            other = edge->m_pStart;
        // If the two edges at a vertex lie on opposite sides, one is counted and the probe
        // crosses. If they lie on the same side, both or neither count, and the parity stays
        // unchanged.
        if (other && detail_solid_face::SideOfProbe(p, dir, *other, normal) <= 0.0)
            continue;
        ++count;
    }
    return (count % 2) == 1 ? POINT_INSIDE : POINT_OUTSIDE;
}

int CSolidFace::IntersectSegment(const CSolidEdge& segment, CSolidPoint& out) const
{
    using namespace solid_geometry;
    const CSolidPlane plane = GetPlane();
    const CSolidPoint& p0 = *segment.m_pStart;
    const CSolidPoint d = Sub(*segment.m_pEnd, p0);
    const double den = plane.a * d.x + plane.b * d.y + plane.c * d.z;
    // A segment parallel to the plane gives 0, even when it lies in the face.
    if (NearZero(den))
        return 0;
    // Puts p0 + t * d into the plane equation. For the plane z = 0 with c = 1 and a segment from z
    // = 2 to z = -2, den is -4 and t is 0.5.
    const double t = -(plane.a * p0.x + plane.b * p0.y + plane.c * p0.z + plane.d) / den;
    if (t < 0.0 || t > 1.0)
        return 0;
    const CSolidPoint x = Add(p0, Scaled(d, t));
    const int where = ClassifyPoint(x);
    if (where != POINT_INSIDE && where != POINT_ON_BOUNDARY)
        return 0;
    out = x;
    return 1;
}

int CSolidFace::IsDiagonalInside(const CSolidEdge& diagonal) const
{
    using namespace solid_geometry;
    if (m_edges.empty())
        return 3;
    for (const CSolidEdge* g : m_edges) {
        // An edge that matches the diagonal in the same direction is no obstacle.
        if (PointsEqual(*g->m_pStart, *diagonal.m_pStart) &&
            PointsEqual(*g->m_pEnd, *diagonal.m_pEnd))
            continue;
        CSolidPoint hit;
        // The diagonal joins corners of the loop, so touching an edge at its end is expected; only
        // a meeting within the edge blocks it.
        if (g->Intersect(diagonal, hit) && !PointsEqual(hit, *g->m_pStart) &&
            !PointsEqual(hit, *g->m_pEnd))
            return 0;
    }
    // A diagonal across a notch may cross no edge and still run outside, which its midpoint
    // reveals.
    const CSolidPoint mid = Midpoint(*diagonal.m_pStart, *diagonal.m_pEnd);
    return ClassifyPoint(*diagonal.m_pStart) != POINT_OUTSIDE &&
                   ClassifyPoint(*diagonal.m_pEnd) != POINT_OUTSIDE &&
                   ClassifyPoint(mid) != POINT_OUTSIDE
               ? 1
               : 0;
}

int CSolidFace::FindInnerVertex(std::size_t start, const CSolidFace& triangle,
                                const CSolidPoint& corner, std::size_t& position) const
{
    // The empty test comes first because size() - 1 would wrap around to a huge unsigned value.
    if (m_edges.empty() || start >= m_edges.size() - 1)
        return 0;
    for (std::size_t k = start; k + 1 < m_edges.size(); ++k) {
        CSolidPoint v = *m_edges[k]->m_pEnd;
        // Vertices on the triangle's boundary, including its own corners, do not block it.
        if (triangle.ClassifyPoint(v) != POINT_INSIDE)
            continue;
        // The edge needs pointers to modifiable points, so it is given local copies.
        CSolidPoint b = corner;
        if (IsDiagonalInside(CSolidEdge(&b, &v))) {
            position = k;
            return 1;
        }
    }
    return 0;
}

int CSolidFace::SplitAlongDiagonal(CSolidEdge* diagonal, CSolidEdge* copy)
{
    // ExtractChain needs the walking order and the senses that this call sets up.
    if (!ChainFrom(nullptr))
        return 0;
    // Copied by value because the diagonal's references are redirected below.
    const CSolidPoint b = *diagonal->m_pStart;
    const CSolidPoint v = *diagonal->m_pEnd;
    std::vector<CSolidEdge*> kept, split;
    std::vector<int> keptSenses, splitSenses;
    // For the loop A to E with the diagonal B-D, the face keeps B-C, C-D and the diagonal, and the
    // new part receives D-E, E-A, A-B and the copy.
    if (!ExtractChain(b, v, kept, keptSenses) || !ExtractChain(v, b, split, splitSenses))
        return 0;
    // The face keeps B .. V and closes it with the diagonal run back to B.
    diagonal->m_pStart = kept.back()->m_pEnd;
    diagonal->m_pEnd = kept.front()->m_pStart;
    kept.push_back(diagonal);
    keptSenses.push_back(0);
    m_edges = kept;
    m_senses = keptSenses;
    // The part refers to edges it does not own, so their owners must outlive it. It has no senses
    // yet and must be chained before a chain can be extracted from it.
    auto part = std::make_unique<CSolidFace>();
    part->m_edges = split;
    part->m_edges.push_back(copy);
    m_pending.push_back(std::move(part));
    return 1;
}

// ---- diagnostics -------------------------------------------------------------------

void CSolidFace::ShowEdges(const std::string& caption) const
{
    // The boxes follow the order of m_edges, which is the walking order once ChainFrom has
    // succeeded.
    for (const CSolidEdge* edge : m_edges) {
        const CSolidPoint& s = *edge->m_pStart;
        const CSolidPoint& e = *edge->m_pEnd;
        platform::Messages().Show(
            platform::FormatC("SP : ( %lf, %lf, %lf )\nEP : ( %lf, %lf, %lf )", s.x, s.y, s.z,
                              e.x, e.y, e.z),
            caption, platform::MB_OK, 0);
    }
}
