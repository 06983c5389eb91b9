// Triangulation of single faces: ear clipping in the XY plane and the
// mapping of faces in other planes there and back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "curves/numeric/CMatrix.h"
#include "curves/solid/SolidTransforms.h"
#include "platform/base/MessageService.h"
#include <algorithm>
#include "curves/TriangulationTestSupport.h"

namespace triangulation_cases {

using triangulation_test::MakeLoop;
using triangulation_test::TotalArea;

class TriangulationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SolidTriangleList().clear();
        SolidTransformStack().clear();
    }
    void TearDown() override
    {
        SolidTriangleList().clear();
        SolidTransformStack().clear();
    }

    // Every corner of every triangle lies on the plane n . p = offset.
    static void ExpectOnPlane(const CSolidPoint& n, double offset)
    {
        for (const auto& t : SolidTriangleList()) {
            for (const CSolidEdge* e : t->m_edges) {
                const CSolidPoint& p = *e->m_pStart;
                EXPECT_NEAR(n.x * p.x + n.y * p.y + n.z * p.z, offset, 1e-6);
            }
        }
    }
};

struct FlatCase {
    const char* name;
    std::vector<CSolidPoint> loop;
    std::size_t triangles;
    double area;
};

TEST_F(TriangulationTest, FlatFacesAreCoveredExactly)
{
    const std::vector<FlatCase> cases = {
        {"triangle", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, 1, 6.0},
        {"square", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 2, 100.0},
        {"square clockwise", {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, 2, 100.0},
        {"point on a side", {{0, 0, 0}, {10, 0, 0}, {5, 5, 0}, {0, 10, 0}}, 1, 50.0},
        {"first two edges in line", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0, 10, 0}}, 1, 50.0},
        {"L-shape", {{0, 0, 0}, {20, 0, 0}, {20, 5, 0}, {5, 5, 0}, {5, 20, 0}, {0, 20, 0}}, 4, 175.0},
        {"L-shape starting at the reflex corner",
         {{5, 5, 0}, {5, 20, 0}, {0, 20, 0}, {0, 0, 0}, {20, 0, 0}, {20, 5, 0}}, 4, 175.0},
        {"U-shape",
         {{0, 0, 0}, {30, 0, 0}, {30, 20, 0}, {20, 20, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}},
         6, 500.0},
        // A square with a square hole, joined by a cut running out and back.
        {"square with a hole",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 5, 0}, {3, 5, 0}, {3, 7, 0},
          {7, 7, 0}, {7, 3, 0}, {3, 3, 0}, {3, 5, 0}, {0, 5, 0}},
         10, 84.0},
    };
    for (const FlatCase& c : cases) {
        SCOPED_TRACE(c.name);
        SolidTriangleList().clear();
        auto face = MakeLoop(c.loop);
        ASSERT_EQ(face->Triangulate(), 1);
        EXPECT_EQ(SolidTriangleList().size(), c.triangles);
        EXPECT_NEAR(TotalArea(), c.area, 1e-9);
        ExpectOnPlane({0, 0, 1}, 0.0);
    }
}

TEST_F(TriangulationTest, ConvexQuadrilateralGivesEarsInLoopOrder)
{
    auto face = MakeLoop({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}});
    ASSERT_EQ(face->Triangulate(), 1);
    ASSERT_EQ(SolidTriangleList().size(), 2u);
    // Triangles A, B, C and A, C, D, each loop starting at its first corner.
    const double expected[2][3][2] = {{{0, 0}, {4, 0}, {4, 3}}, {{0, 0}, {4, 3}, {0, 3}}};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) {
            const CSolidPoint& p = *SolidTriangleList()[t]->m_edges[k]->m_pStart;
            EXPECT_NEAR(p.x, expected[t][k][0], 1e-9) << t << " " << k;
            EXPECT_NEAR(p.y, expected[t][k][1], 1e-9) << t << " " << k;
        }
}

struct PlaneCase {
    const char* name;
    std::vector<CSolidPoint> loop;
    CSolidPoint normal;
    double offset;
    int records;  // -1: not looked at
};

TEST_F(TriangulationTest, FacesInOtherPlanesComeBackInPlace)
{
    const double s = 7.0710678e-6;  // a tilt of 1e-5 radians towards -x and -y
    auto tilted = [s](double x, double y) { return CSolidPoint{x, y, 1000.0 - s * (x + y)}; };
    const std::vector<PlaneCase> cases = {
        {"z = 0, along +Z", {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, {0, 0, 1}, 0.0, 0},
        {"z = 5, along +Z", {{0, 0, 5}, {0, 10, 5}, {10, 10, 5}, {10, 0, 5}}, {0, 0, 1}, 5.0, 1},
        {"z = 5, along -Z", {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}, {0, 0, 1}, 5.0, 1},
        {"x = 2", {{2, 0, 0}, {2, 0, 10}, {2, 10, 10}, {2, 10, 0}}, {1, 0, 0}, 2.0, 2},
        {"x = 2, other way", {{2, 0, 0}, {2, 10, 0}, {2, 10, 10}, {2, 0, 10}}, {1, 0, 0}, 2.0, -1},
        {"oblique",
         {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}},
         {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}, 10 / std::sqrt(3.0), -1},
        // Turned about Z but too little about X to record it: the face must
        // still be turned about Z before it is clipped.
        {"almost along Z", {tilted(0, 0), tilted(0, 10), tilted(10, 10), tilted(10, 0)},
         {s, s, 1.0}, 1000.0, 2},
    };
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        SolidTriangleList().clear();
        auto face = MakeLoop(c.loop);
        ASSERT_EQ(face->OrientEdges(), 1);
        ASSERT_EQ(face->TransformToXY(), 1);
        if (c.records >= 0) {
            EXPECT_EQ(static_cast<int>(SolidTransformStack().size()), c.records);
        }
        SolidTransformStack().clear();

        SolidTriangleList().clear();
        face = MakeLoop(c.loop);
        ASSERT_EQ(face->Triangulate(), 1);
        EXPECT_TRUE(SolidTransformStack().empty());
        ExpectOnPlane(c.normal, c.offset);
        EXPECT_NEAR(TotalArea(), c.loop.size() == 3 ? 50 * std::sqrt(3.0) : 100.0, 1e-6);
    }
}

TEST_F(TriangulationTest, NonPlanarFaceIsFlattenedOntoItsFirstCorner)
{
    // The fourth corner lies 0.5 above the plane of the first two edges.
    auto face = MakeLoop({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0.5}});
    ASSERT_EQ(face->Triangulate(), 1);
    EXPECT_EQ(SolidTriangleList().size(), 2u);
    ExpectOnPlane({0, 0, 1}, 0.0);
    EXPECT_NEAR(TotalArea(), 100.0, 1e-9);
}

TEST_F(TriangulationTest, MappingRecordsAndUndoOrder)
{
    // Normal along -Z in z = 5: half a turn about Y, no translation.
    auto face = MakeLoop({{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}});
    ASSERT_EQ(face->TransformToXY(), 1);
    ASSERT_EQ(SolidTransformStack().size(), 1u);
    EXPECT_EQ(SolidTransformStack()[0].kind, CTransformRecord::ROTATE_Y);
    EXPECT_DOUBLE_EQ(SolidTransformStack()[0].angle, 3.14159265358979);
    for (const CSolidEdge* e : face->m_edges)
        EXPECT_DOUBLE_EQ(e->m_pStart->z, face->m_edges[0]->m_pStart->z);

    // Z then X recorded: a point is turned back about X first.
    SolidTransformStack() = {{CTransformRecord::ROTATE_Z, 3.14159265358979 / 2, 0, 0, 0},
                             {CTransformRecord::ROTATE_X, 3.14159265358979 / 2, 0, 0, 0}};
    auto triangle = MakeLoop({{0, 1, 0}, {0, 2, 0}, {0, 1, 1}});
    ASSERT_EQ(CSolidFace::TransformBack(*triangle), 1);
    // (0, 1, 0) turned about X by -90 degrees is (0, 0, -1); about Z by -90 it stays.
    const CSolidPoint& p = *triangle->m_edges[0]->m_pStart;
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    EXPECT_NEAR(p.z, -1.0, 1e-12);
    SolidTransformStack().clear();
}

TEST_F(TriangulationTest, FailuresSetTheirCodes)
{
    CSolidFace empty;
    EXPECT_EQ(empty.Triangulate(), 0);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_NO_EDGES);

    // Two edges there and back: no plane.
    auto flat = MakeLoop({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(flat->Triangulate(), 0);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_NOT_MAPPED);

    // A bow-tie: no corner's chord lies inside it.
    auto bowTie = MakeLoop({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}});
    EXPECT_EQ(bowTie->Triangulate(), 0);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_NO_ORIENTATION);
    EXPECT_TRUE(SolidTransformStack().empty());
}

// An edge moved by a matrix it cannot use says why and is left as it was.
TEST(SolidEdgeTest, ATransformThatFailsSaysWhy)
{
    platform::ScopedRecordingMessages messages;
    CSolidPoint s{1, 2, 3}, e{4, 5, 6};
    CSolidEdge edge(&s, &e);
    CMatrix move;
    MakeTranslationMatrix(1, 0, 0, move);
    EXPECT_EQ(edge.Transform(move), 1);
    EXPECT_DOUBLE_EQ(s.x, 2.0);
    EXPECT_TRUE(messages->shown().empty());

    struct Case {
        int rows, cols;
        double h;  // the last diagonal element
        const char* message;
    } cases[] = {
        {3, 3, 1.0, "Matrix multiplication failed during transformation"},
        {4, 4, 2.0, "Homogeneous coordinate error ! (h != 1)"},
    };
    for (const Case& c : cases) {
        messages->clear();
        CMatrix m;
        m.Resize(c.rows, c.cols);
        for (int i = 0; i < std::min(c.rows, c.cols); ++i)
            m.Set(i, i, 1.0);
        if (c.rows == 4)
            m.Set(3, 3, c.h);
        const CSolidPoint before = s;
        EXPECT_EQ(edge.Transform(m), 0) << c.message;
        ASSERT_EQ(messages->shown().size(), 1u) << c.message;
        EXPECT_EQ(messages->last()->text, c.message);
        EXPECT_DOUBLE_EQ(s.x, before.x);
    }
}

TEST(SolidEdgeTest, TurnDirectionAndContainment)
{
    CSolidPoint s{0, 0, 0}, e{10, 0, 0};
    CSolidEdge edge(&s, &e);
    EXPECT_EQ(edge.ZezaDirection({5, 1, 0}), 1);
    EXPECT_EQ(edge.ZezaDirection({5, -1, 0}), 2);
    EXPECT_EQ(edge.ZezaDirection({20, 0, 0}), 1);
    CSolidPoint w{-10, 0, 0};
    CSolidEdge back(&s, &w);
    EXPECT_EQ(back.ZezaDirection({-5, -1, 0}), 1);
    EXPECT_EQ(back.ZezaDirection({-5, 1, 0}), 2);
    EXPECT_EQ(edge.ContainsPoint({5, 0, 0}), 1);
    EXPECT_EQ(edge.ContainsPoint({10.00005, 0, 0}), 1);
    EXPECT_EQ(edge.ContainsPoint({11, 0, 0}), 0);
    EXPECT_EQ(edge.ContainsPoint({5, 0.001, 0}), 0);

    CSolidPoint a{5, -5, 0}, b{5, 5, 0};
    CSolidPoint hit;
    EXPECT_EQ(edge.Intersect(CSolidEdge(&a, &b), hit), 1);
    EXPECT_NEAR(hit.x, 5.0, 1e-12);
    CSolidPoint c{5, 1, 0};
    EXPECT_EQ(edge.Intersect(CSolidEdge(&c, &b), hit), 0);
    EXPECT_NEAR(ZezaDirectionAngle(-1, -1), 225.0, 1e-9);
}

}  // namespace triangulation_cases
