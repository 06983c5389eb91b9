// The machining-area preview's piece, joining lines and extents, and its
// search for the blank along a line.
#include <gtest/gtest.h>

#include "geometry/math/MathCore.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/MachiningAreaPreview.h"
#include "machining/turning/TurningChainFixture.h"

namespace detail_machiningAreaPreviewTest {

using turning_test::Chain;

struct Fixture {
    std::unique_ptr<CContour> blank = Chain({{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}});
    std::unique_ptr<CContour> part = Chain({{0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}});
    std::unique_ptr<CToolExtZeza> tool = turning_test::ExternalTool(0.0, 1);

    MachiningAreaPreviewInput Input(rxyzcoord_record start, rxyzcoord_record end)
    {
        SetGeometryTolerance(0.001);
        MachiningAreaPreviewInput in;
        in.blank = blank.get();
        in.part = part.get();
        in.tool = tool.get();
        in.commandId = 20208;
        in.start = start;
        in.end = end;
        return in;
    }
};

TEST(MachiningAreaPreview, JoinsTheSectionToTheBlankAsThePageChooses)
{
    Fixture f;
    MachiningAreaPreviewInput in = f.Input({0, 15, 0}, {-80, 20, 0});
    in.startVertical = 0;
    in.endVertical = 1;
    MachiningAreaPreview v = BuildMachiningAreaPreview(in);
    ASSERT_NE(v.piece, nullptr);
    EXPECT_EQ(v.piece->GetMemberCount(), 3);
    EXPECT_EQ(v.orientation, 101);
    ASSERT_TRUE(v.hasStartLine);
    EXPECT_DOUBLE_EQ(v.startLine[0].x, 2.0);  // horizontally to the face
    EXPECT_DOUBLE_EQ(v.startLine[0].y, 15.0);
    ASSERT_TRUE(v.hasEndLine);
    EXPECT_DOUBLE_EQ(v.endLine[0].x, -80.0);  // vertically to the outside
    EXPECT_DOUBLE_EQ(v.endLine[0].y, 25.0);
    // The whole view is the blank's extents.
    EXPECT_DOUBLE_EQ(v.minX, -100.0);
    EXPECT_DOUBLE_EQ(v.maxX, 2.0);
    EXPECT_DOUBLE_EQ(v.maxY, 25.0);

    // Zoomed in: the piece and its lines only.
    in.extentsMode = 0;
    in.endVertical = 0;
    v = BuildMachiningAreaPreview(in);
    EXPECT_DOUBLE_EQ(v.minX, -80.0);
    EXPECT_DOUBLE_EQ(v.maxX, 2.0);
    EXPECT_DOUBLE_EQ(v.minY, 15.0);
    EXPECT_DOUBLE_EQ(v.maxY, 20.0);
    // Horizontally from the end the line runs along +x to the blank's face.
    ASSERT_TRUE(v.hasEndLine);
    EXPECT_DOUBLE_EQ(v.endLine[0].x, 2.0);
    EXPECT_DOUBLE_EQ(v.endLine[0].y, 20.0);
}

TEST(MachiningAreaPreview, PointsOffThePartLeaveTheWholeContour)
{
    Fixture f;
    MachiningAreaPreview v = BuildMachiningAreaPreview(f.Input({5, 30, 0}, {-80, 20, 0}));
    ASSERT_NE(v.piece, nullptr);
    EXPECT_EQ(v.piece->GetMemberCount(), 3);
}

TEST(MachiningAreaPreview, BlankSearchTakesTheAcceptedSideOrNothing)
{
    Fixture f;
    rxyzcoord_record out{};
    // Vertical from below the blank's top: the top is hit.
    EXPECT_EQ(FindBlankIntersection({-50, 20, 0}, 1, *f.blank, out, 101, 2), 1);
    EXPECT_DOUBLE_EQ(out.y, 25.0);
    // A line that meets no member.
    EXPECT_EQ(FindBlankIntersection({50, 40, 0}, 1, *f.blank, out, 101, 2), 0);
    EXPECT_DOUBLE_EQ(out.x, -999999.999);
    // Members met but all on the refused side: codes 103 and 108 fall back
    // to 50 toward -x, the others take nothing.
    EXPECT_EQ(FindBlankIntersection({-50, 30, 0}, 1, *f.blank, out, 103, 1), 1);
    EXPECT_DOUBLE_EQ(out.x, -100.0);
    EXPECT_DOUBLE_EQ(out.y, 30.0);
    EXPECT_EQ(FindBlankIntersection({-50, 30, 0}, 1, *f.blank, out, 101, 1), 1);
    EXPECT_DOUBLE_EQ(out.x, -999999.999);
}


// Members met but none on the accepted side: the search has no point, and
// the preview draws no line rather than one to the undefined point.
TEST(MachiningAreaPreview, NoJoiningLineWithoutAnAcceptedHit)
{
    Fixture f;
    f.blank = Chain({{-1, 0, 0}, {-1, 25, 0}, {-100, 25, 0}, {-100, 0, 0}});
    MachiningAreaPreviewInput in = f.Input({0, 15, 0}, {-80, 20, 0});
    in.startVertical = 0;
    in.endVertical = 1;
    const MachiningAreaPreview v = BuildMachiningAreaPreview(in);
    EXPECT_EQ(v.orientation, 101);
    EXPECT_FALSE(v.hasStartLine);
    EXPECT_TRUE(v.hasEndLine);
}

}  // namespace detail_machiningAreaPreviewTest
