// The solid of the triangulation library: building and clearing it, and
// its face normals and inside test.
#include "curves/solid/CSolidModel.h"

#include "curves/solid/SolidGeometry.h"
#include "curves/solid/SolidLibrary.h"

CSolidPoint* CSolidModel::AddVertex(double x, double y, double z)
{
    // Each vertex is its own heap object, so the returned pointer survives growth of the list and
    // is valid until Clear. Equal coordinates are not merged, which keeps vertex numbers in step
    // with the calls.
    m_vertices.push_back(std::make_unique<CSolidPoint>(x, y, z));
    return m_vertices.back().get();
}

CSolidPoint* CSolidModel::AddVertex(const CSolidPoint& p)
{
    return AddVertex(p.x, p.y, p.z);
}

CSolidEdge* CSolidModel::AddEdge(std::uint32_t start, std::uint32_t end)
{
    if (start >= m_vertices.size() || end >= m_vertices.size()) {
        SetTriangulationError(TRIANGULATION_BAD_VERTEX);
        return nullptr;
    }
    return AddEdge(start, end, m_vertices[start].get(), m_vertices[end].get());
}

// The edge keeps both the numbers and the point pointers; nothing here checks that they belong
// together.
CSolidEdge* CSolidModel::AddEdge(std::uint32_t start, std::uint32_t end, CSolidPoint* startPoint,
                                 CSolidPoint* endPoint)
{
    auto edge = std::make_unique<CSolidEdge>(startPoint, endPoint);
    edge->m_nStartVertex = start;
    edge->m_nEndVertex = end;
    m_edges.push_back(std::move(edge));
    return m_edges.back().get();
}

CSolidFace* CSolidModel::AddFace(const std::vector<std::uint32_t>& edgeNumbers)
{
    return AddFace(edgeNumbers.data(), edgeNumbers.size());
}

CSolidFace* CSolidModel::AddFace(const std::uint32_t* edgeNumbers, std::size_t count)
{
    // Checks every number before creating the face, so a refused list leaves the solid unchanged.
    // Faces that name the same edge share one edge object.
    for (std::size_t i = 0; i < count; ++i)
        if (edgeNumbers[i] >= m_edges.size())
            return nullptr;
    auto face = std::make_unique<CSolidFace>();
    for (std::size_t i = 0; i < count; ++i)
        face->m_edges.push_back(m_edges[edgeNumbers[i]].get());
    face->m_pOwner = this;
    m_faces.push_back(std::move(face));
    return m_faces.back().get();
}

CSolidFace* CSolidModel::AddFace(std::vector<CSolidEdge*>& edges, std::size_t count)
{
    auto face = std::make_unique<CSolidFace>();
    // A count beyond the list is cut to its size; the list is emptied even of edges that were not
    // taken.
    for (std::size_t i = 0; i < count && i < edges.size(); ++i)
        face->m_edges.push_back(edges[i]);
    edges.clear();
    face->m_pOwner = this;
    m_faces.push_back(std::move(face));
    return m_faces.back().get();
}

CSolidFace* CSolidModel::GetFace(std::size_t number)
{
    return number < m_faces.size() ? m_faces[number].get() : nullptr;
}

void CSolidModel::Clear()
{
    // Goes from users to used: faces point to edges and edges to vertices, so each is destroyed
    // before what it refers to.
    m_faces.clear();
    for (auto& edge : m_edges)
        edge->m_nInUse = 0;
    m_edges.clear();
    m_vertices.clear();
}

int CSolidModel::GetFaceNormal(std::size_t number, double& nx, double& ny, double& nz)
{
    using namespace solid_geometry;
    CSolidFace* face = GetFace(number);
    if (face)
        face->OrientEdges();
    if (!face || face->m_edges.size() < 3) {
        SetTriangulationError(TRIANGULATION_SHORT_FACE);
        return 0;
    }
    const CSolidEdge& first = *face->m_edges.front();
    const CSolidPoint m = Midpoint(*first.m_pStart, *first.m_pEnd);
    const CSolidPlane plane = face->GetPlane();
    CSolidPoint n{plane.a, plane.b, plane.c};
    // Dividing by d may flip n, which does no harm: the length is normalised and the side is
    // chosen by the probe below.
    if (!NearZero(plane.d))
        n = Scaled(n, 1.0 / plane.d);
    const double len = Length(n);
    // Written as a negation so that a NaN length is refused too.
    if (!(len > 0.0)) {
        SetTriangulationError(TRIANGULATION_SHORT_FACE);  // no plane through the loop
        return 0;
    }
    // Steps off the middle of the first edge by 0.0002, twice the tolerance, so that the test
    // point is distinguishable from the face.
    const CSolidPoint q = Add(m, Scaled(n, 0.0002 / len));
    // If the step landed inside, the outward direction is the reverse: for n = (0, 0, 2) and q
    // inside, the normal becomes (0, 0, -1).
    CSolidPoint normal = IsPointInside(q) != 1 ? Sub(q, m) : Sub(m, q);
    normal = Scaled(normal, 1.0 / Length(normal));
    nx = normal.x;
    ny = normal.y;
    nz = normal.z;
    return 1;
}

// Counts how many faces a long segment from p crosses: an odd number means inside. This needs a
// closed solid, since a missing face would change the parity.
int CSolidModel::IsPointInside(const CSolidPoint& p)
{
    using namespace solid_geometry;
    if (m_faces.empty() || m_faces.front()->m_edges.size() < 2)
        return 0;
    const CSolidFace& first = *m_faces.front();
    // Aims at a spot on the first face away from its edge midpoints, so that the segment has at
    // least one face to meet.
    const CSolidPoint target =
        NearFirst(Midpoint(*first.m_edges[0]->m_pStart, *first.m_edges[0]->m_pEnd),
                  Midpoint(*first.m_edges[1]->m_pStart, *first.m_edges[1]->m_pEnd));
    const CSolidPoint dir = Sub(target, p);
    const double len = Length(dir);
    if (NearZero(len))
        return 2;
    CSolidPoint start = p;
    // Extends the segment 9000 units past the target: with len = 1000 the factor is 10 and the
    // segment is 10000 long. Crossings beyond its end are not counted.
    CSolidPoint end = Add(p, Scaled(dir, (len + 9000.0) / len));
    const CSolidEdge probe(&start, &end);
    int count = 0;
    for (const auto& face : m_faces) {
        // A point on any face settles the answer at once, whatever has been counted so far.
        const int where = face->ClassifyPoint(p);
        if (where == CSolidFace::POINT_INSIDE || where == CSolidFace::POINT_ON_BOUNDARY)
            return 1;
        CSolidPoint hit;
        if (face->IntersectSegment(probe, hit))
            ++count;
    }
    return (count % 2) == 1 ? 1 : 0;
}
