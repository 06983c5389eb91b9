#pragma once
// Fixtures of the contour member tests: points, arc records, chains of lines
// through a list of points, and the chain's vertices read back.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "MathTestSupport.h"
#include "geometry/contour/Contour.h"
#include "opengl/GlRecords.h"

namespace contour_support {

inline rxyzcoord_record Pt(double x, double y)
{
    return rxyzcoord_record{x, y, 0.0};
}

// An arc record in degrees, counter-clockwise from a0 to a1.
inline arctype_record ArcRec(double cx, double cy, double r, double a0, double a1)
{
    return mathtest::Arc(cx, cy, r, a0, a1, GL_ARC_UNIT_DEGREES);
}

// Lines from each point to the next, appended to c.
inline void Polyline(CContour& c, const std::vector<rxyzcoord_record>& points)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        c.AppendLineFromPoints(points[i - 1], points[i]);
}

// The first member's start point, then every member's end point.
inline std::vector<rxyzcoord_record> Vertices(const CContour& c)
{
    std::vector<rxyzcoord_record> out;
    for (const auto& e : c.GetMemberList().Entities()) {
        rxyzcoord_record p;
        if (out.empty()) {
            e->GetStartPoint(p);
            out.push_back(p);
        }
        e->GetEndPoint(p);
        out.push_back(p);
    }
    return out;
}

inline void ExpectVertices(const CContour& c, const std::vector<rxyzcoord_record>& expected)
{
    const auto got = Vertices(c);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-7) << "vertex " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-7) << "vertex " << i;
    }
}

}  // namespace contour_support
