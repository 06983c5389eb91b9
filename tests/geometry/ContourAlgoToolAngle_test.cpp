// The tool-angle rework of turning profiles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ContourAlgoTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourToolAngle.h"
#include "geometry/math/MathCore.h"

namespace contour_tool_angle_tests {

using namespace contourtest;

class ContourToolAngleTest : public AlgoToleranceTest {};

const double kCutY = 10.0 - 4.0 * std::tan(30.0 * kPi / 180.0);  // 7.6906

void ExpectNoZeroLengthLine(const std::vector<Piece>& pieces)
{
    for (const Piece& p : pieces)
        if (!p.arc) {
            EXPECT_FALSE(Near(p.s, p.e, 1e-9)) << Str(p.s);
        }
}

TEST_F(ContourToolAngleTest, SingleLineIsLeftAlone)
{
    for (bool endSide : {true, false}) {
        CContour contour;
        ChainBuilder(0, 0).LineTo(10, 5).Fill(contour.GetMemberList());
        auto stack = endSide ? contour.AdjustEndForToolAngle(30.0)
                             : contour.AdjustStartForToolAngle(150.0);
        ASSERT_NE(stack, nullptr);
        EXPECT_TRUE(stack->empty());
        const auto pieces = PiecesOf(contour.GetMemberList());
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_TRUE(Near(pieces[0].e, P(10, 5)));
    }
    CContour empty;
    EXPECT_TRUE(empty.AdjustEndForToolAngle(30.0)->empty());
}

// The wall x = 8 lies in the shadow of the tool line through the end point
// from (8, 7.6906) down; it is cut there and the end becomes one line.
TEST_F(ContourToolAngleTest, EndSideCutsTheShadowedWall)
{
    CContour contour;
    ChainBuilder(0, 10)
        .LineTo(5, 10)
        .LineTo(5, 6)
        .LineTo(8, 6)
        .LineTo(8, 10)
        .LineTo(12, 10)
        .Fill(contour.GetMemberList());
    auto stack = contour.AdjustEndForToolAngle(30.0);
    ASSERT_EQ(stack->size(), 1u);
    EXPECT_TRUE(Near(stack->front(), P(8, kCutY)));
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_TRUE(Near(pieces[3].s, P(8, 6)));
    EXPECT_TRUE(Near(pieces[3].e, P(8, kCutY)));
    EXPECT_TRUE(Near(pieces[4].s, P(8, kCutY)));
    EXPECT_TRUE(Near(pieces[4].e, P(12, 10)));
    ExpectNoZeroLengthLine(pieces);
}

// Members between the cut member and the visited one go: the short line
// in front of the end lies wholly in the shadow.
TEST_F(ContourToolAngleTest, EndSideRemovesMembersBetween)
{
    CContour contour;
    ChainBuilder(0, 5).LineTo(10.5, 5).LineTo(10.5, 10).LineTo(11, 10).LineTo(12, 10).Fill(
        contour.GetMemberList());
    auto stack = contour.AdjustEndForToolAngle(30.0);
    const rxyzcoord_record h = P(10.5, 10.0 - 1.5 * std::tan(30.0 * kPi / 180.0));
    ASSERT_EQ(stack->size(), 1u);
    EXPECT_TRUE(Near(stack->front(), h));
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[1].e, h));
    EXPECT_TRUE(Near(pieces[2].s, h));
    EXPECT_TRUE(Near(pieces[2].e, P(12, 10)));
    ExpectNoZeroLengthLine(pieces);
}

// A clockwise arc whose own far part lies beyond the tool line through its
// end is cut back to the crossing and ends in a straight line.
TEST_F(ContourToolAngleTest, ClockwiseArcShortenedAndFollowedByALine)
{
    CContour contour;
    arctype_record record;
    record.radius = 5.0;
    record.start_angle = 60.0;
    record.end_angle = 200.0;
    contour.AppendArc(record);
    static_cast<CTavArc&>(*contour.GetFirstMember()).SetOrientation(1);
    const rxyzcoord_record e = PiecesOf(contour.GetMemberList())[0].e;
    auto stack = contour.AdjustEndForToolAngle(30.0);
    EXPECT_TRUE(stack->empty());
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_TRUE(pieces[0].arc);
    EXPECT_TRUE(Near(pieces[0].e, P(-5, 0)));
    EXPECT_FALSE(pieces[1].arc);
    EXPECT_TRUE(Near(pieces[1].s, P(-5, 0)));
    EXPECT_TRUE(Near(pieces[1].e, e));
}

// The start side mirrors the end side: the tool line through the start
// point, the shadow searched forwards.
TEST_F(ContourToolAngleTest, StartSideCutsTheShadowedWall)
{
    CContour contour;
    ChainBuilder(0, 10)
        .LineTo(4, 9)
        .LineTo(4, 6)
        .LineTo(7, 6)
        .LineTo(7, 10)
        .LineTo(12, 10)
        .Fill(contour.GetMemberList());
    auto stack = contour.AdjustStartForToolAngle(150.0);
    ASSERT_EQ(stack->size(), 1u);
    EXPECT_TRUE(Near(stack->front(), P(4, kCutY)));
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_TRUE(Near(pieces[0].s, P(0, 10)));
    EXPECT_TRUE(Near(pieces[0].e, P(4, kCutY)));
    EXPECT_TRUE(Near(pieces[1].s, P(4, kCutY)));
    EXPECT_TRUE(Near(pieces[1].e, P(4, 6)));
}

// A start-side edge at an angle of 0 or less leans back past the profile
// it follows: its line rises forwards. A wall rising through it is cut
// where the line meets it; where nothing ahead rises into it the profile
// ends at the start of the member it cannot follow, and where that is the
// first member nothing is left.
TEST_F(ContourToolAngleTest, StartSideEdgeLeaningBackCutsRisingWallsAndEndsBelowItsLine)
{
    const double rise = std::tan(17.5 * kPi / 180.0);
    CContour contour;
    ChainBuilder(25, -10).LineTo(10, -10).LineTo(10, 0).LineTo(0, 0).Fill(contour.GetMemberList());
    auto stack = contour.AdjustStartForToolAngle(-17.5);
    const rxyzcoord_record h = P(10, -10 + 15 * rise);
    ASSERT_EQ(stack->size(), 2u);
    EXPECT_TRUE(Near(stack->front(), P(10, 0)));
    EXPECT_TRUE(Near(stack->back(), h));
    auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Near(pieces[0].s, P(25, -10)));
    EXPECT_TRUE(Near(pieces[0].e, h));
    EXPECT_TRUE(Near(pieces[1].e, P(10, 0)));

    // A steeper climb is followed; a flatter one is not.
    CContour climbs;
    ChainBuilder(20, 0).LineTo(15, 5).LineTo(10, 6).Fill(climbs.GetMemberList());
    stack = climbs.AdjustStartForToolAngle(-17.5);
    ASSERT_EQ(stack->size(), 1u);
    EXPECT_TRUE(Near(stack->front(), P(15, 5)));
    pieces = PiecesOf(climbs.GetMemberList());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(Near(pieces[0].e, P(15, 5)));

    // An edge along the flat follows it; one leaning back past it cannot.
    for (double angle : {0.0, -2.0}) {
        CContour flat;
        ChainBuilder(20, 0).LineTo(0, 0).Fill(flat.GetMemberList());
        stack = flat.AdjustStartForToolAngle(angle);
        EXPECT_EQ(flat.GetMemberCount(), angle == 0.0 ? 1 : 0);
        ASSERT_EQ(stack->size(), angle == 0.0 ? 0u : 1u);
        if (angle != 0.0) {
            EXPECT_TRUE(Near(stack->front(), P(20, 0)));
        }
    }

    // Positive angles keep their rule: the lone line stays.
    CContour lone;
    ChainBuilder(20, 0).LineTo(0, 0).Fill(lone.GetMemberList());
    EXPECT_TRUE(lone.AdjustStartForToolAngle(10.0)->empty());
    EXPECT_EQ(lone.GetMemberCount(), 1);
}

// The half plane below a rising start-side line is its shadow: the floor
// behind the start point is not.
TEST_F(ContourToolAngleTest, ShadowOfAnEdgeLeaningBack)
{
    CContour contour;
    ChainBuilder(25, -10).LineTo(10, -10).LineTo(10, 0).LineTo(0, 0).Fill(contour.GetMemberList());
    auto& list = contour.GetMemberList().Entities();
    CTavEntity* floor = list.front().get();
    CTavEntity* wall = std::next(list.begin())->get();
    CTavEntity* top = list.back().get();
    EXPECT_EQ(contour.IsShadowedByToolLine(floor, wall, -17.5, 0), 1);
    EXPECT_EQ(contour.IsShadowedByToolLine(floor, top, -17.5, 0), 0);
    EXPECT_EQ(contour.IsShadowedByToolLine(wall, top, -17.5, 0), 0);
}

// The tool centre path is cut where the rework cut the profile, shifted.
TEST_F(ContourToolAngleTest, ShiftedPointsSplitTheOffsetCopy)
{
    CContour path;
    ChainBuilder(-1, 9)
        .LineTo(4, 9)
        .LineTo(4, 5)
        .LineTo(7, 5)
        .LineTo(7, 9)
        .LineTo(11, 9)
        .Fill(path.GetMemberList());
    ContourPointStack stack;
    stack.push_front(P(8, kCutY));
    EXPECT_EQ(path.SplitAtShiftedPoints(&stack, 30.0, 1.0, 1.0), 1);
    EXPECT_TRUE(stack.empty());
    const auto pieces = PiecesOf(path.GetMemberList());
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_TRUE(Near(pieces[3].e, P(7, kCutY - 1.0)));

    ContourPointStack far;
    far.push_front(P(200, 200));
    EXPECT_EQ(path.SplitAtShiftedPoints(&far, 30.0, 0.0, 0.0), 0);
    EXPECT_EQ(path.SplitAtShiftedPoints(nullptr, 30.0, 0.0, 0.0), 0);
}

TEST_F(ContourToolAngleTest, ToolLineRunsBackAlongTheAngle)
{
    CTavLine line(P(0, 0), P(4, 3));
    rxyzcoord_record points[2];
    line_equation_record eq;
    MakeToolAngleLine(1, line, 90.0, points, eq);
    EXPECT_TRUE(Near(points[0], P(4, 3)));
    EXPECT_TRUE(Near(points[1], P(4, -27), 1e-6));
    EXPECT_NEAR(eq.a * 4 + eq.b * 10 + eq.c, 0.0, 1e-9) << "the line x = 4";
    MakeToolAngleLine(0, line, 0.0, points, eq);
    EXPECT_TRUE(Near(points[1], P(-30, 0), 1e-6));
}

TEST_F(ContourToolAngleTest, ShadowTest)
{
    CContour contour;
    ChainBuilder(0, 10)
        .LineTo(5, 10)
        .LineTo(5, 6)
        .LineTo(8, 6)
        .LineTo(8, 10)
        .LineTo(12, 10)
        .Fill(contour.GetMemberList());
    auto& list = contour.GetMemberList().Entities();
    CTavEntity* last = list.back().get();
    CTavEntity* wall = std::prev(list.end(), 2)->get();
    CTavEntity* floor = std::prev(list.end(), 3)->get();
    EXPECT_EQ(contour.IsShadowedByToolLine(last, last, 30.0, 1), 1);
    EXPECT_EQ(contour.IsShadowedByToolLine(last, wall, 30.0, 1), 1);
    EXPECT_EQ(contour.IsShadowedByToolLine(last, floor, 30.0, 1), 0);
}

}  // namespace contour_tool_angle_tests
