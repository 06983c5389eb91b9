// Ear clipping of one face in the XY plane. The triangles go to the
// library's triangle list in the order they are clipped: the ears of the
// loop, its last triangle, then the triangles of each split-off part.
#include <cmath>

#include "curves/solid/CSolidFace.h"
#include "curves/solid/SolidLibrary.h"
#include "curves/solid/SolidTransforms.h"

namespace detail_solid_triangulate {

// Bounds the clipping of one loop: a loop that neither clips nor splits
// within this many corner visits is given up and left to the debug file.
std::size_t CornerVisitBudget(std::size_t edges)
{
    return 8 * (edges + 4) * (edges + 4) + 1000;
}

}  // namespace detail_solid_triangulate

int CSolidFace::Triangulate()
{
    SolidTransformStack().clear();
    if (!OrientEdges()) {
        SetTriangulationError(TRIANGULATION_NO_EDGES);
        return 0;
    }
    if (!TransformToXY()) {
        SolidTransformStack().clear();
        SetTriangulationError(TRIANGULATION_NOT_MAPPED);
        return 0;
    }
    const std::vector<CSolidEdge*> saved = m_edges;
    if (!TriangulatePolygon()) {
        SolidTransformStack().clear();
        SetTriangulationError(TRIANGULATION_NO_ORIENTATION);
        return 0;
    }
    for (auto& triangle : SolidTriangleList())
        TransformBack(*triangle);
    SolidTransformStack().clear();
    m_edges = saved;
    return 1;
}

int CSolidFace::TriangulatePolygon()
{
    MergeCollinearEdges();
    if (m_edges.size() == 3) {
        SolidTriangleList().push_back(Clone());
        return 1;
    }
    const int orientation = GetLoopOrientation();
    if (orientation == -1)
        return 0;
    int splitDone = 0;
    bool finished = false;
    std::size_t i = 0;
    std::size_t budget = detail_solid_triangulate::CornerVisitBudget(m_edges.size());
    while (!finished && !m_edges.empty() && i < m_edges.size() - 1 && budget-- > 0)
        ClipCorner(i, orientation, splitDone, finished);
    FinishClipping(orientation);
    TriangulatePending();
    return 1;
}

// One visit of the corner between edge i and edge i + 1.
int CSolidFace::ClipCorner(std::size_t& i, int orientation, int& splitDone, bool& finished)
{
    CSolidEdge* e = m_edges[i];
    CSolidEdge* f = m_edges[i + 1];
    CSolidPoint* a = e->m_pStart;
    CSolidPoint* b = e->m_pEnd;
    CSolidPoint* c = f->m_pEnd;
    if (e->ZezaDirection(*c) != orientation) {
        ++i;  // reflex corner
        return 0;
    }
    CSolidEdge chord(a, c);
    chord.m_nInUse = 0;
    CSolidFace ear;
    ear.m_edges = {e, f, &chord};
    std::size_t k = 0;
    if (FindInnerVertex(i, ear, *b, k)) {
        if (splitDone == 1) {
            ++i;
            return 0;
        }
        SplitAtBlockingVertex(i, k, finished);
        splitDone = 1;
        i = 0;
        return 1;
    }
    if (!IsDiagonalInside(chord)) {
        ++i;
        return 0;
    }
    splitDone = 0;
    SolidTriangleList().push_back(ear.Clone());
    CSolidEdge* kept = NewEdge(a, c);
    InsertEdgeAt(i + 1, kept);
    RemoveEdge(e);
    RemoveEdge(f);
    MergeCollinearEdges();
    finished = m_edges.size() == 3;
    i = 0;
    return 1;
}

// A vertex V (end of edge k) inside the ear: split the loop along B - V,
// or, where no split is possible, let the loop run out to V and back.
int CSolidFace::SplitAtBlockingVertex(std::size_t i, std::size_t k, bool& finished)
{
    CSolidPoint* b = m_edges[i]->m_pEnd;
    CSolidPoint* v = m_edges[k]->m_pEnd;
    CSolidEdge* diagonal = NewEdge(b, v);
    CSolidEdge* copy = NewEdge(NewPoint(*b), NewPoint(*m_edges[k + 1]->m_pStart));
    const int split = SplitAlongDiagonal(diagonal, copy);
    if (!split) {
        InsertEdgeAt(i, copy);
        InsertEdgeAt(k + 1, diagonal);
    }
    ChainFrom(nullptr);
    finished = m_edges.size() == 3;
    return split;
}

void CSolidFace::FinishClipping(int orientation)
{
    if (m_edges.size() == 3) {
        SolidTriangleList().push_back(Clone());
    } else if (m_edges.size() > 3) {
        DumpFace(*this, orientation == TURNS_LEFT ? "More Than 3 - LEFT convex"
                                                  : "More Than 3 - RIGHT convex");
    }
}

void CSolidFace::TriangulatePending()
{
    while (!m_pending.empty()) {
        std::unique_ptr<CSolidFace> part = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        part->TriangulatePolygon();
    }
}
