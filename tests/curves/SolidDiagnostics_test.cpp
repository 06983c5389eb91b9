// The triangulation library's diagnostics and its utilities without a
// caller: triangulating every face with a dump, showing edges, direction
// codes and face crossings.
#include <gtest/gtest.h>

#include <string>

#include "common/TestSupport.h"
#include "curves/solid/CSolidModel.h"
#include "curves/solid/SolidLibrary.h"
#include "curves/solid/SolidUtilities.h"
#include "curves/TriangulationTestSupport.h"
#include "platform/base/MessageService.h"

namespace soliddiagnostics_test {

// The 4 by 3 rectangle is cut along the diagonal from (0, 0) to (4, 3). Every dump line is one
// side of a triangle, as start x and y followed by end x and y. The triangle list must be empty
// again afterwards.
TEST(SolidDiagnosticsTest, TriangulateAllFacesDumpsEveryTriangle)
{
    tavotest::TempDir dir;
    SetTriangulationDebugFile((dir / "Debug.txt").string());
    CSolidModel solid;
    for (auto p : {CSolidPoint{0, 0, 0}, CSolidPoint{4, 0, 0}, CSolidPoint{4, 3, 0}, CSolidPoint{0, 3, 0}})
        solid.AddVertex(p);
    // The remainder closes the loop: the last edge runs from vertex 3 back to vertex 0.
    for (std::uint32_t i = 0; i < 4; ++i)
        solid.AddEdge(i, (i + 1) % 4);
    solid.AddFace(std::vector<std::uint32_t>{0, 1, 2, 3});
    ASSERT_EQ(solid.TriangulateAllFaces(), 1);
    EXPECT_TRUE(SolidTriangleList().empty());
    EXPECT_EQ(tavotest::ReadText(dir / "Debug.txt"),
              "--- FACE : Face 1 - Triangle : 1---\r\n1 0  0  4  0\r\n1 4  0  4  3\r\n1 4  3  0  0\r\n"
              "--- FACE : Face 1 - Triangle : 2---\r\n1 0  0  4  3\r\n1 4  3  0  3\r\n1 0  3  0  0\r\n");

    // A face without edges cannot be triangulated, and this one failure makes the whole call
    // return 0 although the rectangle is still in the model.
    solid.AddFace(std::vector<std::uint32_t>{});
    SetTriangulationError(0);
    EXPECT_EQ(solid.TriangulateAllFaces(), 0);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_FACE_FAILED);
    // The debug file name is kept outside the model, so it is cleared to stop later triangulations
    // from writing a dump.
    SetTriangulationDebugFile("");
}

// Three points make three edges, the last closing the loop, and each gets its own box with six
// decimals per coordinate. A face without edges shows nothing.
TEST(SolidDiagnosticsTest, ShowEdgesOneBoxPerEdge)
{
    platform::ScopedRecordingMessages messages;
    auto face = triangulation_test::MakeLoop({{0, 0, 0}, {1.5, 0, 0}, {0, 2, 1}});
    face->ShowEdges("Face");
    ASSERT_EQ(messages->shown().size(), 3u);
    EXPECT_EQ(messages->shown()[0].text,
              "SP : ( 0.000000, 0.000000, 0.000000 )\nEP : ( 1.500000, 0.000000, 0.000000 )");
    EXPECT_EQ(messages->shown()[2].caption, "Face");
    messages->clear();
    CSolidFace().ShowEdges("none");
    EXPECT_TRUE(messages->shown().empty());
}

// Angles are in degrees, with -1 for a vector of no length. Codes 1 to 4 are the quadrants of x
// and y with z positive, and 5 to 8 the same quadrants with z negative. Code 10 marks just one of
// x and y being zero, and 0.00005 already counts as zero.
TEST(SolidDiagnosticsTest, DirectionCodes)
{
    EXPECT_EQ(DirectionAngle(0, 0), -1.0);
    EXPECT_EQ(DirectionAngle(0, 2), 90.0);
    EXPECT_EQ(DirectionAngle(0, -2), 270.0);
    EXPECT_NEAR(DirectionAngle(-1, 1), 135.0, 1e-12);
    EXPECT_NEAR(DirectionAngle(1, -1), 315.0, 1e-12);
    const struct {
        double x, y, z;
        int code;
    } cases[] = {{0, 0, 0, 0},  {0, 0, 5, 9},   {1, 0, 5, 10},   {1, 1, 1, 1},  {-1, 1, 1, 2},
                 {-1, -1, 1, 3}, {1, -1, 1, 4}, {1, 1, -1, 5},   {-1, 1, -1, 6}, {-1, -1, -1, 7},
                 {1, -1, -1, 8}, {0.00005, 1, 1, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyDirection(c.x, c.y, c.z), c.code) << c.x << " " << c.y << " " << c.z;
    const CSolidPoint d = SubtractPoints({3, 2, 1}, {1, 1, 1});
    EXPECT_EQ(d.x, 2.0);
    EXPECT_EQ(d.z, 0.0);
}

TEST(SolidDiagnosticsTest, FacesSharingAndCrossing)
{
    auto floor = triangulation_test::MakeLoop({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    auto wall = triangulation_test::MakeLoop({{0, 0, 0}, {0, 0, 5}, {10, 0, 5}, {10, 0, 0}});
    auto across = triangulation_test::MakeLoop({{5, -5, -5}, {5, 15, -5}, {5, 15, 5}, {5, -5, 5}});
    // The common side runs from (0, 0, 0) to (10, 0, 0) in the floor and the other way in the
    // wall, so direction does not matter for sharing.
    EXPECT_EQ(floor->SharesEdgeWith(*wall), 1);
    EXPECT_EQ(floor->SharesEdgeWith(*across), 0);
    CSolidPoint a, b;
    ASSERT_EQ(floor->IntersectFace(*across, a, b), 1);
    EXPECT_NEAR(a.x, 5.0, 1e-9);
    EXPECT_NEAR(b.x, 5.0, 1e-9);
    // The crossing plane spans y from -5 to 15, but the floor limits the common segment to 10. The
    // absolute value leaves the order of the two end points open.
    EXPECT_NEAR(std::fabs(a.y - b.y), 10.0, 1e-9);

    wall->TranslateShared(0, 0, 5);
    // The corner was at z = 5 and ends at 0, so the offset is subtracted, not added.
    EXPECT_EQ(wall->m_edges[1]->m_pEnd->z, 0.0);
    floor->RotateSharedZ(3.14159265358979323846 / 2);
    // A positive quarter turn takes (10, 0) to (0, 10), which is counter-clockwise.
    EXPECT_NEAR(floor->m_edges[0]->m_pEnd->y, 10.0, 1e-12);
}

TEST(SolidDiagnosticsTest, SharedCopyTurnsEveryCornerOnce)
{
    // A loop whose edges own their points.
    auto square = triangulation_test::MakeLoop({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    auto shared = square->MakeSharedCopy();
    ASSERT_EQ(shared->m_edges.size(), 4u);
    EXPECT_EQ(shared->m_nSharedPoints, 1);
    // Index (i + 3) % 4 is the previous edge, wrapping from edge 0 to edge 3. Comparing pointers
    // proves that neighbours hold the same point object; equal coordinates would not be enough.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(shared->m_edges[i]->m_pStart, shared->m_edges[(i + 3) % 4]->m_pEnd) << i;
    // The shared turn moves each corner once, so the square stays a square.
    shared->RotateSharedZ(3.14159265358979323846 / 2);
    const double expected[4][2] = {{0, 0}, {0, 2}, {-2, 2}, {-2, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(shared->m_edges[i]->m_pStart->x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(shared->m_edges[i]->m_pStart->y, expected[i][1], 1e-12) << i;
    }
    EXPECT_EQ(square->m_edges[1]->m_pStart->x, 2.0);  // the original is untouched

    auto open = triangulation_test::MakeLoop({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // Corners are joined one by one, where the ends coincide. Edge 1 now starts at (5, 0) while
    // edge 0 ends at (1, 0), so that corner stays split, yet edges 1 and 2 still share theirs.
    open->m_edges[1]->m_pStart->x = 5.0;  // no longer meets the first edge
    auto copy = open->MakeSharedCopy();
    EXPECT_NE(copy->m_edges[1]->m_pStart, copy->m_edges[0]->m_pEnd);
    EXPECT_EQ(copy->m_edges[2]->m_pStart, copy->m_edges[1]->m_pEnd);
    EXPECT_TRUE(CSolidFace().MakeSharedCopy()->m_edges.empty());
}

}  // namespace soliddiagnostics_test
