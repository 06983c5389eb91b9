#pragma once
// A planar face of the triangulation library: a closed loop of straight
// edges in space. A face of the solid refers to the solid's edges (and
// through them to its vertex points) without owning them; a clone owns a
// copy of every edge and point, and every triangle is a clone. Edges and
// points made while a face is triangulated are kept by that face until it
// is destroyed, so that no loop ever refers to a freed edge.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "curves/solid/CSolidEdge.h"
#include "curves/solid/CSolidPoint.h"

class CMatrix;
class CSolidModel;

struct CSolidPlane {
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    // Angles in degrees between the normal (a, b, c) and the X, Y, Z axes.
    double ax = 0.0, ay = 0.0, az = 0.0;
};

class CSolidFace {
public:
    enum : int { POINT_INSIDE = 1, POINT_ON_BOUNDARY = 2, POINT_OUTSIDE = 3 };
    enum : int { TURNS_LEFT = 1, TURNS_RIGHT = 2 };

    CSolidFace() = default;
    ~CSolidFace();
    CSolidFace(const CSolidFace&) = delete;
    CSolidFace& operator=(const CSolidFace&) = delete;

    // ---- storage ---------------------------------------------------------
    // A new point or edge kept by this face.
    CSolidPoint* NewPoint(const CSolidPoint& p);
    CSolidEdge* NewEdge(CSolidPoint* start, CSolidPoint* end);
    // A face with its own copy of every edge and point (vertex numbers 0,
    // shared-points word 0), chained from the first edge's start point;
    // null when the face has no edges.
    std::unique_ptr<CSolidFace> Clone() const;

    // ---- loop order ---------------------------------------------------------
    // 1 when the loop closes, 0 when no edge continues it. Null start: the
    // first edge's start point.
    int ChainFrom(const CSolidPoint* start);
    // 0 when the face has no edges, else 1.
    int OrientEdges();
    void MergeCollinearEdges();
    // 1 turns left at its convex corners, 2 right, -1 not found.
    int GetLoopOrientation() const;
    // 0 when the position exceeds the edge count; else inserts the edge
    // after that position and returns 1.
    int InsertEdgeAt(std::size_t position, CSolidEdge* edge);
    int ExtractChain(const CSolidPoint& from, const CSolidPoint& to,
                     std::vector<CSolidEdge*>& edges, std::vector<int>& senses) const;
    // Removes every occurrence of the edge from the loop.
    void RemoveEdge(const CSolidEdge* edge);

    // ---- geometry ----------------------------------------------------------------
    CSolidPlane GetPlane() const;
    CSolidPlane GetPlaneAndAngles() const;
    // 1 inside, 2 on the boundary, 3 outside or off the plane.
    int ClassifyPoint(const CSolidPoint& p) const;
    // 1 when the segment crosses the face, with the crossing point.
    int IntersectSegment(const CSolidEdge& segment, CSolidPoint& out) const;
    // Nonzero when the diagonal lies inside the face.
    int IsDiagonalInside(const CSolidEdge& diagonal) const;
    // 1 with the position of the edge whose end point blocks the ear.
    int FindInnerVertex(std::size_t start, const CSolidFace& triangle, const CSolidPoint& corner,
                        std::size_t& position) const;
    int SplitAlongDiagonal(CSolidEdge* diagonal, CSolidEdge* copy);

    // ---- triangulation (the results go to the library's triangle list) ---------
    int Triangulate();
    int TriangulatePolygon();

    // ---- mapping into the XY plane --------------------------------------------------
    int TransformToXY();
    int Transform(const CMatrix& m);
    // Moves a triangle back by undoing the recorded steps, last first.
    static int TransformBack(CSolidFace& triangle);

    // ---- diagnostics ------------------------------------------------------------------
    // One message box per edge, with its walking start and end points.
    void ShowEdges(const std::string& caption) const;

    // ---- utilities without a caller in the program -----------------------------------
    // Turn the loop's points about an axis by the angle (radians), in place.
    void RotateSharedX(double angle);
    void RotateSharedY(double angle);
    void RotateSharedZ(double angle);
    // Subtracts the offset from the loop's points.
    void TranslateShared(double dx, double dy, double dz);
    // A copy owning its edges and points in which each edge starts on the
    // point object the edge before it ends on, where the two are equal
    // within 0.0001 (the last edge ends on the first one's start).
    std::unique_ptr<CSolidFace> MakeSharedCopy() const;
    // 1 when the two faces have an edge with equal end points, either way round.
    int SharesEdgeWith(const CSolidFace& other) const;
    // 1 with the two points in which the faces cross (the crossings of the
    // edges of each face with the other face).
    int IntersectFace(const CSolidFace& other, CSolidPoint& first, CSolidPoint& second) const;

    std::vector<std::unique_ptr<CSolidFace>> m_pending;
    std::vector<CSolidEdge*> m_edges;
    std::vector<int> m_senses;
    CSolidModel* m_pOwner = nullptr;
    std::int32_t m_nDeepClear = 0;
    std::int32_t m_nSharedPoints = 1;

private:
    // The steps of TriangulatePolygon.
    int ClipCorner(std::size_t& i, int orientation, int& splitDone, bool& finished);
    int SplitAtBlockingVertex(std::size_t i, std::size_t k, bool& finished);
    void FinishClipping(int orientation);
    void TriangulatePending();
    // The distinct points of the loop.
    std::vector<CSolidPoint*> LoopPoints();
    int TranslateIntoXY(const CSolidPoint& f0);
    CSolidPoint* MakeNormalLine(const CSolidPlane& plane, const CSolidPoint& f0,
                                CSolidEdge& normal) const;
    int RotateNormalOntoZ(CSolidEdge& normal, CSolidPoint* d, CMatrix& m2);

    std::vector<std::unique_ptr<CSolidEdge>> m_ownedEdges;
    std::vector<std::unique_ptr<CSolidPoint>> m_ownedPoints;
};
