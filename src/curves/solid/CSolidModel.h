#pragma once
// The polyhedral solid of the triangulation library: vertices, edges that
// join them and faces that are loops of edges, read from a solid definition
// file and written as ASCII STL text. The program keeps one (TheSolidModel)
// and uses it from the user-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "curves/solid/CSolidEdge.h"
#include "curves/solid/CSolidFace.h"
#include "curves/solid/CSolidPoint.h"

class CSolidModel {
public:
    CSolidModel() = default;
    CSolidModel(const CSolidModel&) = delete;
    CSolidModel& operator=(const CSolidModel&) = delete;

    // ---- building --------------------------------------------------------------
    CSolidPoint* AddVertex(double x, double y, double z);
    CSolidPoint* AddVertex(const CSolidPoint& p);
    // Vertex numbers count from 0; a number not below the vertex count sets
    // error code 1 and adds nothing.
    CSolidEdge* AddEdge(std::uint32_t start, std::uint32_t end);
    // No range check.
    CSolidEdge* AddEdge(std::uint32_t start, std::uint32_t end, CSolidPoint* startPoint,
                        CSolidPoint* endPoint);
    // Edge numbers count from 0; a number not below the edge count discards
    // the face without an error code.
    CSolidFace* AddFace(const std::vector<std::uint32_t>& edgeNumbers);
    CSolidFace* AddFace(const std::uint32_t* edgeNumbers, std::size_t count);
    // Takes the first count edges of the list (which it empties).
    CSolidFace* AddFace(std::vector<CSolidEdge*>& edges, std::size_t count);
    CSolidFace* GetFace(std::size_t number);
    // Destroys every vertex, edge and face; the STL path stays.
    void Clear();

    std::size_t GetVertexCount() const { return m_vertices.size(); }
    std::size_t GetEdgeCount() const { return m_edges.size(); }
    std::size_t GetFaceCount() const { return m_faces.size(); }
    CSolidPoint* GetVertex(std::size_t i) { return m_vertices[i].get(); }
    CSolidEdge* GetEdge(std::size_t i) { return m_edges[i].get(); }
    const std::string& GetStlPath() const { return m_stlPath; }
    void SetStlPath(const std::string& path) { m_stlPath = path; }

    // ---- files ---------------------------------------------------------------------
    // 1 success; 0 with error code 6 (not opened) or 7 (grammar), or without
    // a new code when the file ends right after the vertex section.
    int ReadDefinitionFile(const std::string& path);
    // 1 success, 0 failure; empties the solid either way.
    int WriteStl();
    // "facet ... endfacet" of every triangle of the library's list.
    int WriteFacets(std::string& out, double nx, double ny, double nz) const;

    // ---- geometry ---------------------------------------------------------------------
    // The outward unit normal of face i; 0 with error code 2 when the face
    // has fewer than three edges.
    int GetFaceNormal(std::size_t face, double& nx, double& ny, double& nz);
    // 1 inside (or on a face), 0 outside, 2 at the probe target itself.
    int IsPointInside(const CSolidPoint& p);
    // Triangulates every face in place and dumps its triangles (a
    // diagnostic); 1, or 0 with error code 3.
    int TriangulateAllFaces();

private:
    int ReadDefinitionText(const std::string& text);

    std::vector<std::unique_ptr<CSolidPoint>> m_vertices;
    std::vector<std::unique_ptr<CSolidEdge>> m_edges;
    std::vector<std::unique_ptr<CSolidFace>> m_faces;
    std::string m_stlPath;
};
