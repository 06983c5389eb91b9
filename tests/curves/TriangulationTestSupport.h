#pragma once
// Faces for the triangulation tests: a loop through the given points, each
// edge owning its two points, as the STL writer's clones are.
#include <cmath>
#include <memory>
#include <vector>

#include "curves/solid/CSolidFace.h"
#include "curves/solid/SolidLibrary.h"

namespace triangulation_test {

inline std::unique_ptr<CSolidFace> MakeLoop(const std::vector<CSolidPoint>& points)
{
    CSolidFace source;
    for (std::size_t i = 0; i < points.size(); ++i) {
        CSolidPoint* a = source.NewPoint(points[i]);
        CSolidPoint* b = source.NewPoint(points[(i + 1) % points.size()]);
        source.m_edges.push_back(source.NewEdge(a, b));
    }
    return source.Clone();
}

inline double TriangleArea(const CSolidFace& t)
{
    const CSolidPoint& a = *t.m_edges[0]->m_pStart;
    const CSolidPoint& b = *t.m_edges[1]->m_pStart;
    const CSolidPoint& c = *t.m_edges[2]->m_pStart;
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
}

inline double TotalArea()
{
    double sum = 0.0;
    for (const auto& t : SolidTriangleList())
        sum += TriangleArea(*t);
    return sum;
}

}  // namespace triangulation_test
