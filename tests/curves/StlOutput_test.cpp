// STL text from a solid definition: the golden output of a box, facet
// layout, outward normals, failures and the debug dump.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "common/TestSupport.h"
#include "curves/solid/CSolidModel.h"
#include "curves/solid/SolidLibrary.h"
#include "geometry/contour/Contour.h"

namespace stloutput_test {

// A 20 x 10 x 10 box as the blank's face-model writer lays it out.
const char* const kBox =
    "VERTEX\n0.000000 0.000000 0.000000\n20.000000 0.000000 0.000000\n20.000000 10.000000 0.000000\n"
    "0.000000 10.000000 0.000000\n0.000000 0.000000 10.000000\n20.000000 0.000000 10.000000\n"
    "20.000000 10.000000 10.000000\n0.000000 10.000000 10.000000\nEND_VERTEX\n\nEDGE\n1 2\n2 3\n3 4\n"
    "4 1\n5 6\n6 7\n7 8\n8 5\n1 5\n2 6\n3 7\n4 8\nEND_EDGE\n\nFACE\n1 2 3 4 \n5 6 7 8 \n1 10 5 9\n"
    "2 11 6 10\n3 12 7 11\n4 9 8 12\nEND_FACE\n";

// The volume that the facets enclose, from their outward normals
// (divergence theorem: the sum of area x (normal . centre) / 3).
double EnclosedVolume(const std::string& stlText, int& facets)
{
    std::istringstream in(stlText);
    std::string text;
    double volume = 0.0;
    facets = 0;
    while (std::getline(in, text)) {
        double n[3];
        if (std::sscanf(text.c_str(), "facet normal %lf %lf %lf", &n[0], &n[1], &n[2]) != 3)
            continue;
        double v[3][3];
        std::getline(in, text);
        for (auto& p : v) {
            std::getline(in, text);
            if (std::sscanf(text.c_str(), "    vertex  %lf %lf %lf", &p[0], &p[1], &p[2]) != 3)
                return -1.0;
        }
        const double u[3] = {v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]};
        const double w[3] = {v[2][0] - v[0][0], v[2][1] - v[0][1], v[2][2] - v[0][2]};
        const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const double area = 0.5 * std::hypot(c[0], c[1], c[2]);
        const double centre[3] = {(v[0][0] + v[1][0] + v[2][0]) / 3, (v[0][1] + v[1][1] + v[2][1]) / 3,
                                  (v[0][2] + v[1][2] + v[2][2]) / 3};
        volume += area * (n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2]) / 3.0;
        ++facets;
    }
    return volume;
}

class StlOutputTest : public ::testing::Test {
protected:
    void SetUp() override { TheSolidModel().Clear(); }
    void TearDown() override
    {
        TheSolidModel().Clear();
        SetTriangulationDebugFile("");
    }

    int Convert(const std::string& definition)
    {
        tavotest::WriteText(dir_ / "Blank-Def.txt", definition);
        if (!LoadSolidDefinition((dir_ / "Blank-Def.txt").string(), stl()))
            return -1;
        return WriteSolidStl();
    }
    std::string stl() const { return (dir_ / "Blank-Def.stl").string(); }

    tavotest::TempDir dir_;
};

TEST_F(StlOutputTest, BoxMatchesTheGoldenFile)
{
    ASSERT_EQ(Convert(kBox), 1);
    EXPECT_EQ(tavotest::ReadBytes(stl()),
              tavotest::ReadBytes(tavotest::DataDir() / "stl" / "box.stl"));
    EXPECT_EQ(TheSolidModel().GetFaceCount(), 0u);  // the solid is emptied
}

TEST_F(StlOutputTest, BoxNormalsPointOutwards)
{
    ASSERT_EQ(Convert(kBox), 1);
    std::istringstream in(tavotest::ReadText(stl()));
    std::string line;
    int facets = 0;
    while (std::getline(in, line)) {
        double n[3];
        if (std::sscanf(line.c_str(), "facet normal %lf %lf %lf", &n[0], &n[1], &n[2]) != 3)
            continue;
        double v[3][3];
        std::getline(in, line);
        for (auto& p : v) {
            std::getline(in, line);
            ASSERT_EQ(std::sscanf(line.c_str(), "    vertex  %lf %lf %lf", &p[0], &p[1], &p[2]), 3);
        }
        // The facet's centre lies on the side of the box the normal points away from.
        const double centre[3] = {(v[0][0] + v[1][0] + v[2][0]) / 3, (v[0][1] + v[1][1] + v[2][1]) / 3,
                                  (v[0][2] + v[1][2] + v[2][2]) / 3};
        const double towardsMiddle = (10 - centre[0]) * n[0] + (5 - centre[1]) * n[1] + (5 - centre[2]) * n[2];
        EXPECT_LT(towardsMiddle, 0.0) << facets;
        EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1.0, 1e-6);
        ++facets;
    }
    EXPECT_EQ(facets, 12);
}

TEST_F(StlOutputTest, NumbersIgnoreTheUsersLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    const int result = Convert(std::string(kBox));
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(result, 1);
    EXPECT_EQ(tavotest::ReadBytes(stl()),
              tavotest::ReadBytes(tavotest::DataDir() / "stl" / "box.stl"));
}

TEST_F(StlOutputTest, SolidWithoutFaces)
{
    ASSERT_EQ(Convert("VERTEX\nEND_VERTEX\nEDGE\nEND_EDGE\nFACE\nEND_FACE\n"), 1);
    EXPECT_EQ(tavotest::ReadText(stl()), "solid TAVOmill\r\n\r\nendsolid");
}

TEST_F(StlOutputTest, TinyCoordinatesAreWrittenAsZero)
{
    ASSERT_EQ(Convert("VERTEX\n-0.00004 0 0\n10 0 0\n0 10 0\nEND_VERTEX\nEDGE\n1 2\n2 3\n3 1\n"
                      "END_EDGE\nFACE\n1 2 3\nEND_FACE\n"),
              1);
    const std::string text = tavotest::ReadText(stl());
    EXPECT_NE(text.find("    vertex  0.000000 0.000000 0.000000\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("-0.000000 0.000000 0.000000\r\n  endloop"), std::string::npos) << text;
}

TEST_F(StlOutputTest, FailureOnASecondFaceKeepsTheFirstFacets)
{
    // The second face has two edges only.
    ASSERT_EQ(Convert("VERTEX\n0 0 0\n10 0 0\n0 10 0\nEND_VERTEX\nEDGE\n1 2\n2 3\n3 1\nEND_EDGE\n"
                      "FACE\n1 2 3\n1 2\n1 2 3\nEND_FACE\n"),
              0);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_SHORT_FACE);
    const std::string text = tavotest::ReadText(stl());
    EXPECT_EQ(text.rfind("solid TAVOmill\r\n\r\nfacet normal", 0), 0u);
    EXPECT_EQ(text.find("endsolid"), std::string::npos);
    const std::string tail = "endfacet\r\n\r\n";
    EXPECT_EQ(text.compare(text.size() - tail.size(), tail.size(), tail), 0);
    EXPECT_EQ(TheSolidModel().GetFaceCount(), 0u);

    // A later success keeps the code of the last failure.
    ASSERT_EQ(Convert(kBox), 1);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_SHORT_FACE);
}

TEST_F(StlOutputTest, WriteFailures)
{
    // No STL path kept: fails without a new code.
    TheSolidModel().SetStlPath("");
    TheSolidModel().AddVertex(0, 0, 0);
    SetTriangulationError(-1);
    EXPECT_EQ(WriteSolidStl(), 0);
    EXPECT_EQ(GetTriangulationError(), -1);
    EXPECT_EQ(TheSolidModel().GetVertexCount(), 0u);

    TheSolidModel().SetStlPath((dir_ / "no" / "such" / "x.stl").string());
    EXPECT_EQ(WriteSolidStl(), 0);
    EXPECT_EQ(GetTriangulationError(), TRIANGULATION_STL_NOT_CREATED);
    SetTriangulationError(0);
}

TEST_F(StlOutputTest, DebugDumpAppendsEveryFace)
{
    const auto debug = dir_ / "Debug.txt";
    SetTriangulationDebugFile(debug.string());
    tavotest::WriteText(debug, "earlier run\r\n");
    ASSERT_EQ(Convert("VERTEX\n1.5 2 0\n3 4 7\n0 10 0\n5 5 5\nEND_VERTEX\nEDGE\n1 2\n2 3\n3 1\n1 4\n"
                      "4 2\nEND_EDGE\nFACE\n1 2 3\n1 5 4\nEND_FACE\n"),
              1);
    EXPECT_EQ(tavotest::ReadText(debug),
              "earlier run\r\n"
              "--- FACE : Original contour---\r\n"
              "1 1.5  2  3  4\r\n1 3  4  0  10\r\n1 0  10  1.5  2\r\n"
              "--- FACE : Original contour---\r\n"
              "1 1.5  2  3  4\r\n1 5  5  3  4\r\n1 1.5  2  5  5\r\n");

    // A debug folder that does not exist changes nothing.
    SetTriangulationDebugFile((dir_ / "missing" / "Debug.txt").string());
    EXPECT_EQ(Convert(kBox), 1);
}

// A blank contour (a turned part's half section with a rounded corner)
// written as a face model becomes a closed solid: the facets, with their
// outward normals, enclose the section's area times the thickness.
TEST_F(StlOutputTest, BlankFaceModelEnclosesItsVolume)
{
    CContour blank;
    auto line = [&blank](double x1, double y1, double x2, double y2) {
        blank.AppendLineFromPoints({x1, y1, 0}, {x2, y2, 0});
    };
    line(0, 0, 50, 0);
    line(50, 0, 50, 15);
    arctype_record corner;
    corner.cx = 45;
    corner.cy = 15;
    corner.radius = 5;
    corner.start_angle = 0;
    corner.end_angle = 90;
    blank.AppendArc(corner);
    line(45, 20, 20, 20);
    line(20, 20, 20, 30);
    line(20, 30, 0, 30);
    line(0, 30, 0, 0);
    double z0 = -5, dz = 10;
    const std::string def = (dir_ / "Blank-Def.txt").string();
    blank.WriteFaceModel(z0, dz, def, 0);
    ASSERT_EQ(LoadSolidDefinition(def, stl()), 1);
    ASSERT_EQ(WriteSolidStl(), 1);

    int facets = 0;
    const double volume = EnclosedVolume(tavotest::ReadText(stl()), facets);
    // The 50 x 20 base without its 5 x 5 corner, the corner's quarter
    // circle as 25 chords (a fan of 25 triangles about the centre), and the
    // 20 x 10 step.
    const double pi = 3.14159265358979323846;
    const double fan = 25 * 0.5 * 5 * 5 * std::sin(pi / 2 / 25);
    const double section = 50 * 20 - 5 * 5 + fan + 20 * 10;
    EXPECT_NEAR(volume, section * dz, 1e-3);
    EXPECT_GT(facets, 2 * 30);
}

// A blank of many arcs: the end faces are clipped completely (junctions
// that fall in line are merged on the way) and the solid stays closed.
TEST_F(StlOutputTest, WavyBlankBecomesAClosedSolid)
{
    CContour blank;
    const int waves = 12;
    blank.AppendLineFromPoints({0, 0, 0}, {10.0 * waves, 0, 0});
    blank.AppendLineFromPoints({10.0 * waves, 0, 0}, {10.0 * waves, 20, 0});
    for (int i = waves; i > 0; --i) {
        arctype_record bump;
        bump.cx = 10.0 * i - 5;
        bump.cy = 20;
        bump.radius = 5;
        bump.start_angle = 0;
        bump.end_angle = 180;
        blank.AppendArc(bump);
    }
    blank.AppendLineFromPoints({0, 20, 0}, {0, 0, 0});
    double z0 = 0, dz = 4;
    const std::string def = (dir_ / "Blank-Def.txt").string();
    blank.WriteFaceModel(z0, dz, def, 0);
    ASSERT_EQ(LoadSolidDefinition(def, stl()), 1);
    ASSERT_EQ(WriteSolidStl(), 1);
    int facets = 0;
    const double volume = EnclosedVolume(tavotest::ReadText(stl()), facets);
    // The 120 x 20 base and twelve half circles of 25 chords each.
    const double pi = 3.14159265358979323846;
    const double section = 120 * 20 + waves * 25 * 0.5 * 5 * 5 * std::sin(pi / 25);
    EXPECT_NEAR(volume, section * dz, 1e-3);
    EXPECT_GT(facets, 2 * (3 + 25 * waves));
}

}  // namespace stloutput_test
