// The solid definition file read into the solid model: grammar, numbering,
// error codes, and the building operations of the model.
#include <gtest/gtest.h>

#include <string>

#include "common/TestSupport.h"
#include "curves/solid/CSolidModel.h"
#include "curves/solid/SolidLibrary.h"

namespace soliddefinition_test {

// Every test works on the one model returned by TheSolidModel, so it is emptied on both sides of a
// test to keep vertices, edges and faces from leaking into the next one.
class SolidDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override { TheSolidModel().Clear(); }
    void TearDown() override { TheSolidModel().Clear(); }

    // Loads the text as a definition file; the code is 0 when the load left
    // the error code as it was, else the new code.
    int Load(const std::string& text, int& newCode)
    {
        TheSolidModel().Clear();
        const auto path = dir_ / "def.txt";
        tavotest::WriteText(path, text);
        // The marker is set last before the load, so any other value found afterwards was put
        // there by the load itself. Result and code must be read together: a load can fail without
        // a code and succeed with one, as the Grammar cases show.
        SetTriangulationError(-1);
        const int result = LoadSolidDefinition(path.string(), (dir_ / "out.stl").string());
        newCode = GetTriangulationError() == -1 ? 0 : GetTriangulationError();
        return result;
    }

    tavotest::TempDir dir_;
};

// Numbers in the file count from 1: edges name vertices and the face names edges by their place in
// the section. The blank after the last edge number on the face line is part of the layout being
// tested.
const char* const kTriangle =
    "VERTEX\n0 0 0\n10 0 0\n0 10 0\nEND_VERTEX\n\nEDGE\n1 2\n2 3\n3 1\nEND_EDGE\n\nFACE\n1 2 3 \nEND_FACE\n";

TEST_F(SolidDefinitionTest, ReadsTheWritersLayout)
{
    int code = 0;
    ASSERT_EQ(Load(kTriangle, code), 1);
    EXPECT_EQ(code, 0);
    CSolidModel& solid = TheSolidModel();
    ASSERT_EQ(solid.GetVertexCount(), 3u);
    ASSERT_EQ(solid.GetEdgeCount(), 3u);
    ASSERT_EQ(solid.GetFaceCount(), 1u);
    EXPECT_DOUBLE_EQ(solid.GetVertex(1)->x, 10.0);
    // The third edge line, "3 1", becomes start 2 and end 0 because the model counts from 0. Its
    // end pointer must be the model's own vertex, not a copy with equal coordinates.
    EXPECT_EQ(solid.GetEdge(2)->m_nStartVertex, 2u);
    EXPECT_EQ(solid.GetEdge(2)->m_nEndVertex, 0u);
    EXPECT_EQ(solid.GetEdge(2)->m_pEnd, solid.GetVertex(0));
    EXPECT_EQ(solid.GetFace(0)->m_edges.size(), 3u);
    EXPECT_EQ(solid.GetStlPath(), (dir_ / "out.stl").string());
}

// The counts describe what is left in the model after the load, including after a failed one.
struct GrammarCase {
    const char* name;
    std::string text;
    int result;
    int code;  // 0: code left as it was
    std::size_t vertices, edges, faces;
};

TEST_F(SolidDefinitionTest, Grammar)
{
    const std::vector<GrammarCase> cases = {
        {"CR LF and blank lines around the sections",
         "\r\n\r\nVERTEX\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\nEND_VERTEX\r\n\r\n\r\nEDGE\r\n1 2\r\n2 3\r\n"
         "3 1\r\nEND_EDGE\r\n\r\nFACE\r\n1 2 3\r\nEND_FACE\r\nanything after it",
         1, 0, 3, 3, 1},
        {"keyword with a trailing blank", "VERTEX \n0 0 0\nEND_VERTEX\n", 0, 7, 0, 0, 0},
        {"keyword in lower case", "vertex\n0 0 0\nEND_VERTEX\n", 0, 7, 0, 0, 0},
        {"ends after the vertices", "VERTEX\n0 0 0\nEND_VERTEX\n\n", 0, 0, 1, 0, 0},
        {"ends inside the edges", "VERTEX\n0 0 0\n1 1 1\nEND_VERTEX\nEDGE\n1 2\n", 0, 7, 2, 1, 0},
        {"no FACE keyword", "VERTEX\n0 0 0\nEND_VERTEX\nEDGE\nEND_EDGE\nFACES\n", 0, 7, 1, 0, 0},
        {"edge naming vertex 0 is skipped",
         "VERTEX\n0 0 0\n1 0 0\nEND_VERTEX\nEDGE\n0 1\n1 2\nEND_EDGE\nFACE\n1\nEND_FACE\n", 1, 1, 2, 1, 1},
        {"face lines with and without the last blank, empty, and a double blank",
         "VERTEX\n0 0 0\n1 0 0\n0 1 0\nEND_VERTEX\nEDGE\n1 2\n2 3\n3 1\nEND_EDGE\nFACE\n1 2 3 \n1 2 3\n\n"
         "1  2 3\n1 2 4\nEND_FACE\n",
         1, 0, 3, 3, 3},
    };
    // A failed load keeps what it had already read: the file ending inside the edges leaves two
    // vertices and one edge. A bad edge only sets a code and is skipped, so the next edge takes
    // number 1 and the face line "1" refers to it. In the last case five face lines yield three
    // faces with no code set.
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        EXPECT_EQ(Load(c.text, code), c.result);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(TheSolidModel().GetVertexCount(), c.vertices);
        EXPECT_EQ(TheSolidModel().GetEdgeCount(), c.edges);
        EXPECT_EQ(TheSolidModel().GetFaceCount(), c.faces);
    }
}

// Values missing from a line are carried over from the previous vertex: "4" gives (4, 2, 3) and "7
// 8" gives (7, 8, 3). An empty line inside the section still adds a vertex, here a repeat of (4,
// 2, 3). Edge and face sections without entries are valid.
TEST_F(SolidDefinitionTest, VertexLinesKeepMissingValues)
{
    int code = 0;
    ASSERT_EQ(Load("VERTEX\n1.5 2 3\n4\n\n7 8\nEND_VERTEX\nEDGE\nEND_EDGE\nFACE\nEND_FACE\n", code), 1);
    CSolidModel& solid = TheSolidModel();
    ASSERT_EQ(solid.GetVertexCount(), 4u);
    const double expected[4][3] = {{1.5, 2, 3}, {4, 2, 3}, {4, 2, 3}, {7, 8, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(solid.GetVertex(i)->x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(solid.GetVertex(i)->y, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(solid.GetVertex(i)->z, expected[i][2]) << i;
    }
}

// Both loads return 0, and only the code separates them: a path that does not exist leaves it
// untouched, while one that exists but cannot be read sets it. The code outlives the test, so it
// is reset at the end.
TEST_F(SolidDefinitionTest, MissingAndUnreadableFiles)
{
    SetTriangulationError(-1);
    EXPECT_EQ(LoadSolidDefinition((dir_ / "none.txt").string(), "x.stl"), 0);
    EXPECT_EQ(GetTriangulationError(), -1);
    // A folder exists but cannot be read as a file.
    EXPECT_EQ(LoadSolidDefinition(dir_.path().string(), "x.stl"), 0);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_NOT_OPENED);
    SetTriangulationError(0);
}

TEST_F(SolidDefinitionTest, BuildingAndClearing)
{
    CSolidModel& solid = TheSolidModel();
    solid.SetStlPath("keep.stl");
    CSolidPoint* a = solid.AddVertex(0, 0, 0);
    solid.AddVertex(1, 0, 0);
    SetTriangulationError(0);
    EXPECT_NE(solid.AddEdge(0, 1), nullptr);
    // Indexes count from 0 here, so with two vertices 2 is the first invalid one. The refused edge
    // is not stored, which leaves the next one at index 1.
    EXPECT_EQ(solid.AddEdge(0, 2), nullptr);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_BAD_VERTEX);
    EXPECT_NE(solid.AddEdge(1, 0), nullptr);
    SetTriangulationError(0);
    // Edge 2 does not exist, so no face is made, but unlike a bad vertex this sets no error code.
    // Callers have to check the returned pointer.
    EXPECT_EQ(solid.AddFace(std::vector<std::uint32_t>{0, 2}), nullptr);
    EXPECT_EQ(GetTriangulationError(), 0);
    CSolidFace* face = solid.AddFace(std::vector<std::uint32_t>{1, 0});
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->m_pOwner, &solid);
    // Both edges refer to the first vertex; clearing frees it once.
    EXPECT_EQ(solid.GetEdge(0)->m_pStart, a);
    EXPECT_EQ(solid.GetEdge(1)->m_pEnd, a);
    EXPECT_EQ(solid.GetFace(1), nullptr);
    solid.Clear();
    EXPECT_EQ(solid.GetVertexCount() + solid.GetEdgeCount() + solid.GetFaceCount(), 0u);
    // Clearing empties the geometry only; the output path set before stays in place.
    EXPECT_EQ(solid.GetStlPath(), "keep.stl");
}

}  // namespace soliddefinition_test
