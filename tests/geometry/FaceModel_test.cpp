// The blank contour written as a face model: preparation of the members
// (short arcs, chords, collinear lines) and the exact text layout.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/math/MathCore.h"
#include "platform/base/FileException.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace facemodel_test {

constexpr double kPi = 3.14159265358979323846;

rxyzcoord_record Pt(double x, double y)
{
    return {x, y, 0.0};
}

using mathtest::Arc;

// The index modulo the size joins the last point back to the first, so n points give n lines and a
// closed contour.
void Polygon(CContour& c, const std::vector<rxyzcoord_record>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        c.AppendLineFromPoints(points[i], points[(i + 1) % points.size()]);
}

struct Sections {
    std::vector<std::string> vertices, edges, faces;
};

// Sorts the written lines by section: a heading selects the list that takes the lines after it and
// an END_ line deselects it, so the blank lines between sections are dropped. The carriage return
// is removed first, because a heading would not compare equal with it.
Sections Parse(const std::string& text)
{
    Sections s;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string>* target = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "VERTEX") target = &s.vertices;
        else if (line == "EDGE") target = &s.edges;
        else if (line == "FACE") target = &s.faces;
        else if (line.rfind("END_", 0) == 0) target = nullptr;
        else if (target) target->push_back(line);
    }
    return s;
}

class FaceModelTest : public ::testing::Test {
protected:
    // Writes into the fixture's own folder and returns the text read back. The contour stays as
    // the writer changed it, so tests can check its members afterwards.
    std::string Write(CContour& contour, int arcMode, double z0 = 0.0, double dz = 10.0)
    {
        const std::string path = (dir_ / "Blank-Def.txt").string();
        contour.WriteFaceModel(z0, dz, path, arcMode);
        return tavotest::ReadText(path);
    }
    tavotest::TempDir dir_;
    platform::ScopedRecordingMessages messages_;
};

TEST_F(FaceModelTest, RectangleLayout)
{
    CContour c;
    // The bottom side in two collinear pieces: one vertex only.
    Polygon(c, {Pt(0, 0), Pt(12, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)});
    const std::string L = "\r\n";
    // Vertices 1 to 4 lie at z 0 and 5 to 8 at z 10. Edges name vertices: four below, four above,
    // then four uprights. Faces name edges, also counted from 1: the side 1 10 5 9 is bottom edge
    // 1, upright 10 between vertices 2 and 6, top edge 5 and upright 9 between 1 and 5. The two
    // end faces have a trailing blank, the sides none.
    EXPECT_EQ(Write(c, 0),
              "VERTEX" + L + "0.000000 0.000000 0.000000" + L + "20.000000 0.000000 0.000000" + L +
                  "20.000000 10.000000 0.000000" + L + "0.000000 10.000000 0.000000" + L +
                  "0.000000 0.000000 10.000000" + L + "20.000000 0.000000 10.000000" + L +
                  "20.000000 10.000000 10.000000" + L + "0.000000 10.000000 10.000000" + L +
                  "END_VERTEX" + L + L + "EDGE" + L + "1 2" + L + "2 3" + L + "3 4" + L + "4 1" + L +
                  "5 6" + L + "6 7" + L + "7 8" + L + "8 5" + L + "1 5" + L + "2 6" + L + "3 7" + L +
                  "4 8" + L + "END_EDGE" + L + L + "FACE" + L + "1 2 3 4 " + L + "5 6 7 8 " + L +
                  "1 10 5 9" + L + "2 11 6 10" + L + "3 12 7 11" + L + "4 9 8 12" + L + "END_FACE" + L);
    EXPECT_EQ(c.GetMemberCount(), 4);  // the writer changes the contour
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(FaceModelTest, FullCircleBecomesTwentyFiveChords)
{
    CContour c;
    c.AppendArc(Arc(5, 5, 10, 0, 360));
    const Sections s = Parse(Write(c, 0, 2.0, 3.0));
    // Both levels have 25 vertices, which makes 50; 25 edges below, 25 above and 25 uprights make
    // 75; 25 sides and two end faces make 27.
    EXPECT_EQ(s.vertices.size(), 50u);
    EXPECT_EQ(s.edges.size(), 75u);
    EXPECT_EQ(s.faces.size(), 27u);
    EXPECT_EQ(c.GetMemberCount(), 25);
    // Index 25 is the first vertex of the upper level, at z 2 + 3 = 5.
    EXPECT_EQ(s.vertices[25].substr(s.vertices[25].size() - 8), "5.000000");
}

TEST_F(FaceModelTest, ShortArcsByArcMode)
{
    // An arc of radius 2 over 20 degrees (length 0.698) from 350 to 10
    // degrees, closed by three lines on its left.
    const double y = 2 * std::sin(10 * kPi / 180), x = 2 * std::cos(10 * kPi / 180);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CContour c;
        c.AppendArc(Arc(0, 0, 2, 350, 10));
        c.AppendLineFromPoints(Pt(x, y), Pt(-5, y));
        c.AppendLineFromPoints(Pt(-5, y), Pt(-5, -y));
        c.AppendLineFromPoints(Pt(-5, -y), Pt(x, -y));
        const Sections s = Parse(Write(c, mode));
        // Mode 1 splits the arc into 25 chords, which with the three lines makes 28 members; mode
        // 0 replaces it by a single chord, so 4.
        const std::size_t n = mode == 1 ? 28 : 4;
        ASSERT_EQ(s.vertices.size(), 2 * n);
        // Every vertex lies on the arc's short side or on the lines.
        for (const std::string& v : s.vertices) {
            double vx = 0, vy = 0, vz = 0;
            ASSERT_EQ(std::sscanf(v.c_str(), "%lf %lf %lf", &vx, &vy, &vz), 3);
            // Splitting the arc the long way round, over 340 degrees, would put vertices up to 2
            // from the x axis, well beyond y = 0.347.
            EXPECT_LE(std::fabs(vy), y + 1e-6) << v;
            EXPECT_TRUE(vx <= -5 + 1e-6 || vx >= x - 1e-6 || std::fabs(std::fabs(vy) - y) < 1e-6) << v;
        }
    }
}

TEST_F(FaceModelTest, UnwritablePathLeavesContourAndReports)
{
    CContour c;
    c.AppendArc(Arc(0, 0, 10, 0, 360));
    double z0 = 0, dz = 1;
    const auto path = dir_ / "missing" / "Blank-Def.txt";
    platform::FileException error;
    EXPECT_EQ(c.WriteFaceModel(z0, dz, path.string(), 0, &error), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Still the one arc: a failed write must not leave it split into chords.
    EXPECT_EQ(c.GetMemberCount(), 1);
    EXPECT_TRUE(error.Failed());
    EXPECT_TRUE(messages_->shown().empty()) << "the command shows the error and the hint";
    EXPECT_EQ(platform::LoadString(kSetTemporaryFolderHint.id), kSetTemporaryFolderHint.text);
}

TEST_F(FaceModelTest, TessellationCountMode)
{
    CContour c;
    // Half a circle of radius 3: length 9.42, so 10 chords in count mode 1.
    c.TessellateArc(Arc(0, 0, 3, 0, 180), 25, 1);
    EXPECT_EQ(c.GetMemberCount(), 10);
    CContour small;
    // This quarter is only 0.785 long, yet five chords are expected, so the length alone does not
    // set the count.
    small.TessellateArc(Arc(0, 0, 0.5, 0, 90), 25, 1);
    EXPECT_EQ(small.GetMemberCount(), 5);
}

}  // namespace facemodel_test
