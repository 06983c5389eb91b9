// The canonical form of part and blank contours.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <memory>

#include "ContourAlgoTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/math/MathCore.h"

namespace contour_validation_tests {

using namespace contourtest;

// Drives contours into their canonical form and checks the result as a flat list of pieces. Tests
// build members with ChainBuilder; several then disturb order, direction or joints. They call
// Validate, or a single operation such as FindStartMember or OrientAndChain, and read the members
// back through PiecesOf. IsChainFrom then decides whether those pieces form one head-to-tail path
// from the expected start. The tolerances are global state, so the fixture saves the old geometry
// and chaining values, installs its own for the test and puts the saved ones back afterwards.
class ContourValidationTest : public ::testing::Test {
protected:
    // The old values have to be read before the setters run, because TearDown can only restore
    // what was saved here.
    void SetUp() override
    {
        m_saved = GetGeometryTolerance();
        m_savedChaining = GetChainingTolerance();
        SetGeometryTolerance(1e-05);
        SetChainingTolerance(0.0001);
        SetTolerance(1e-05);
    }
    void TearDown() override
    {
        SetGeometryTolerance(m_saved);
        SetChainingTolerance(m_savedChaining);
    }

    double m_saved = 0.0;
    double m_savedChaining = 0.0;
};

// An empty list fails instead of passing with nothing to compare. Direction counts, since each
// piece must begin where the one before it ends; a single piece is judged by its start alone.
// Closure is not tested here, so callers check the last end themselves.
bool IsChainFrom(const std::vector<Piece>& pieces, const rxyzcoord_record& start)
{
    if (pieces.empty() || !Near(pieces.front().s, start))
        return false;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (!Near(pieces[i - 1].e, pieces[i].s))
            return false;
    return true;
}

// A closed rectangle in any member order and direction starts at its lower
// right corner and runs up the right-hand side.
TEST_F(ContourValidationTest, RectangleStartsAtLowerRightGoingUp)
{
    // rotate is the number of members moved from the front of the list to its back. flipOne acts
    // after that, on whichever line is then second: with rotate 2 the forward list reads top,
    // left, bottom, right, so the left side is flipped.
    struct Case {
        bool reversed;
        int rotate;
        bool flipOne;
    } cases[] = {{false, 0, false}, {true, 0, false}, {false, 2, true}, {true, 3, true}};
    for (const Case& c : cases) {
        ChainBuilder chain(0, 0);
        chain.LineTo(10, 0).LineTo(10, 5).LineTo(0, 5).LineTo(0, 0);
        if (c.reversed)
            chain.Reversed();
        CContour contour;
        chain.Fill(contour.GetMemberList());
        auto& list = contour.GetMemberList().Entities();
        std::rotate(list.begin(), std::next(list.begin(), c.rotate), list.end());
        if (c.flipOne) {
            auto& line = static_cast<CTavLine&>(**std::next(list.begin()));
            // Both ends are copied out first, because the first setter overwrites the start that
            // the second one still needs.
            const rxyzcoord_record s = line.StartPoint(), e = line.EndPoint();
            line.SetStartPoint(e.x, e.y, e.z);
            line.SetEndPoint(s.x, s.y, s.z);
        }
        rxyzcoord_record start;
        EXPECT_EQ(contour.Validate(0, start, 0.001), 1);
        EXPECT_TRUE(Near(start, P(10, 0)));
        const auto pieces = PiecesOf(contour.GetMemberList());
        ASSERT_EQ(pieces.size(), 4u);
        EXPECT_TRUE(IsChainFrom(pieces, P(10, 0))) << c.reversed << c.rotate << c.flipOne;
        // The first piece ending at (10, 5) fixes the direction, as a loop leaving (10, 0) the
        // other way would end it at (0, 0). The last piece ending at (10, 0) proves the closure
        // that IsChainFrom leaves open.
        EXPECT_TRUE(Near(pieces[0].e, P(10, 5)));
        EXPECT_TRUE(Near(pieces[3].e, P(10, 0)));
    }
}

// An open profile is chained from its free end; the start member is the one
// at the largest x, turned to run up.
TEST_F(ContourValidationTest, OpenProfileChainedAndTurnedToStartAtTheRight)
{
    CContour contour;
    ChainBuilder(0, 0)
        .LineTo(0, 10)
        .LineTo(20, 10)
        .LineTo(20, 15)
        .LineTo(40, 15)
        .LineTo(40, 0)
        .Fill(contour.GetMemberList());
    auto& list = contour.GetMemberList().Entities();
    // List entries one and four change places, so the list opens with the line from (20, 15) to
    // (40, 15) and list order no longer gives the path.
    std::swap(*list.begin(), *std::next(list.begin(), 3));
    rxyzcoord_record start;
    EXPECT_EQ(contour.Validate(0, start, 0.001), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 5u);
    // Both free ends, (0, 0) and (40, 0), lie at y = 0 and the larger x wins. The profile was
    // drawn from the left, so every member ends up turned round.
    EXPECT_TRUE(IsChainFrom(pieces, P(40, 0)));
    EXPECT_TRUE(Near(pieces[0].e, P(40, 15)));
    EXPECT_TRUE(Near(pieces[4].e, P(0, 0)));
}

// Small gaps of a profile are closed before it is chained.
TEST_F(ContourValidationTest, GapsAreClosedOnTheWay)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 0).Fill(contour.GetMemberList());
    auto& middle = static_cast<CTavLine&>(**std::next(contour.GetMemberList().Entities().begin()));
    // The joint is now about 0.000058 apart: more than the geometry tolerance of 0.00001, less
    // than the chaining tolerance of 0.0001.
    middle.SetStartPoint(0.00005, 10.00003, 0.0);
    rxyzcoord_record start;
    EXPECT_EQ(contour.Validate(0, start, 0.001), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(IsChainFrom(pieces, P(20, 0)));
    // Exact equality on x is intended: neighbours must share the same value, not merely lie within
    // tolerance.
    for (std::size_t i = 1; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i].s.x, pieces[i - 1].e.x);
}

// A gap wider than the chaining tolerance: nothing the user drew is lost;
// the pieces beyond the gap are bridged into the one chain.
TEST_F(ContourValidationTest, WideGapKeepsEveryMember)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(10, 10).Fill(contour.GetMemberList());
    ChainBuilder(10.5, 10).LineTo(20, 10).LineTo(20, 0).Fill(contour.GetMemberList());
    rxyzcoord_record start;
    EXPECT_EQ(contour.Validate(0, start, 0.001), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    // The count is only a lower bound, so the 0.5 gap may be bridged by a member of its own or by
    // a longer neighbour. The total length of 40 is the same either way and shows that nothing was
    // dropped or doubled.
    ASSERT_GE(pieces.size(), 4u);
    EXPECT_TRUE(IsChainFrom(pieces, P(20, 0)));
    double length = 0.0;
    for (const auto& piece : pieces)
        length += std::hypot(piece.e.x - piece.s.x, piece.e.y - piece.s.y);
    EXPECT_NEAR(length, 10 + 10 + 0.5 + 9.5 + 10, 1e-9);
}

TEST_F(ContourValidationTest, HighestRisingMemberWinsAtTheStartPoint)
{
    // Two members leave (10, 0); the one rising to y = 8 becomes the first.
    CContour contour;
    ChainBuilder(10, 5).LineTo(10, 0).LineTo(5, 8).Fill(contour.GetMemberList());
    rxyzcoord_record start;
    // The result is an iterator into the member list, so it is compared with end() before it is
    // dereferenced.
    const auto position = contour.FindStartMember(start);
    ASSERT_NE(position, contour.GetMemberList().Entities().end());
    EXPECT_TRUE(Near(start, P(10, 0)));
    rxyzcoord_record s, e;
    (*position)->GetStartPoint(s);
    (*position)->GetEndPoint(e);
    EXPECT_TRUE(Near(s, P(10, 0)));
    EXPECT_TRUE(Near(e, P(5, 8)));
}

TEST_F(ContourValidationTest, VerticalStartLineRunsUp)
{
    CContour contour;
    ChainBuilder(0, 5).LineTo(10, 5).LineTo(10, 0).Fill(contour.GetMemberList());
    rxyzcoord_record start;
    EXPECT_EQ(contour.Validate(0, start, 0.001), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    // (10, 5) and (10, 0) share the largest x and the lower one becomes the start, which turns the
    // line drawn downwards.
    EXPECT_TRUE(IsChainFrom(pieces, P(10, 0)));
    EXPECT_TRUE(Near(pieces[1].e, P(0, 5)));
}

TEST_F(ContourValidationTest, EmptyContourFailsAndKeepsTheTolerance)
{
    CContour empty;
    rxyzcoord_record start;
    EXPECT_EQ(empty.Validate(0, start, 0.001), -1);
    // The call was given 0.001, yet the global tolerance must read 0.00001 again even after the
    // failing return.
    EXPECT_EQ(GetGeometryTolerance(), 1e-05);
    EXPECT_EQ(empty.OrientAndChain(0, start, 0.001), 0);

    CContour lonely;
    ChainBuilder(0, 0).LineTo(5, 5).Fill(lonely.GetMemberList());
    // The preset (-1, -1) makes an untouched output recognisable: the call returns 1 here without
    // writing a point.
    rxyzcoord_record free{-1, -1, 0};
    EXPECT_EQ(lonely.FindFreeEnd(lonely.GetFirstMember(), free), 1);
    EXPECT_TRUE(Near(free, P(-1, -1))) << "a member that meets nothing gives no point";
    EXPECT_EQ(lonely.Validate(0, start, 0.001), 1);
    EXPECT_EQ(lonely.GetMemberCount(), 1);
    EXPECT_TRUE(Near(start, P(5, 5)));
    EXPECT_EQ(GetGeometryTolerance(), 1e-05);
}

TEST_F(ContourValidationTest, FreeEndsOfAChain)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 0).Fill(contour.GetMemberList());
    auto& list = contour.GetMemberList().Entities();
    rxyzcoord_record p;
    EXPECT_EQ(contour.FindFreeEnd(list.front().get(), p), 1);
    EXPECT_TRUE(Near(p, P(0, 0)));
    // A middle member meets a neighbour at both ends, hence 0; p is not looked at after that
    // result.
    EXPECT_EQ(contour.FindFreeEnd(std::next(list.begin())->get(), p), 0);
    EXPECT_EQ(contour.FindFreeEnd(list.back().get(), p), 1);
    EXPECT_TRUE(Near(p, P(20, 0)));
}

TEST_F(ContourValidationTest, ReverseAndHeights)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(0, 10).ArcTo(10, 10, 5, 10, 1).LineTo(10, 3).Fill(
        contour.GetMemberList());
    CTavEntity* arc = std::next(contour.GetMemberList().Entities().begin())->get();
    EXPECT_DOUBLE_EQ(contour.GetMaxYBefore(contour.GetFirstMember()), 0.0);
    EXPECT_DOUBLE_EQ(contour.GetMaxYBefore(arc), 10.0);
    EXPECT_DOUBLE_EQ(contour.GetMaxYAfter(arc), 10.0);
    // The last line falls from (10, 10) to (10, 3). The answer 3 is its own far end, so the height
    // of its start does not count as lying after it.
    EXPECT_DOUBLE_EQ(contour.GetMaxYAfter(contour.GetLastMember()), 3.0);
    contour.Reverse();
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(IsChainFrom(pieces, P(10, 3)));
    EXPECT_TRUE(Near(pieces[2].e, P(0, 0)));
    // Reversing swaps the arc's ends, so its orientation has to change from 1 to 2 as well;
    // otherwise it would bulge to the other side.
    EXPECT_EQ(pieces[1].orientation, 2);
}

TEST_F(ContourValidationTest, OrientAndChainReportsCompleteness)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 0).Fill(contour.GetMemberList());
    auto& list = contour.GetMemberList().Entities();
    std::swap(*list.begin(), *std::prev(list.end()));
    rxyzcoord_record start = P(20, 0);
    EXPECT_EQ(contour.OrientAndChain(1, start, GetGeometryTolerance()), 1);
    EXPECT_TRUE(IsChainFrom(PiecesOf(contour.GetMemberList()), P(20, 0)));

    CContour broken;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).Fill(broken.GetMemberList());
    broken.AppendLineFromPoints(P(30, 0), P(30, 5));
    rxyzcoord_record any = P(30, 0);
    // From (30, 0) only the line to (30, 5) can be reached. The two members left over give -1,
    // while a start that no member touches gives 0.
    EXPECT_EQ(broken.OrientAndChain(1, any, GetGeometryTolerance()), -1);
    rxyzcoord_record nowhere = P(100, 100);
    EXPECT_EQ(broken.OrientAndChain(1, nowhere, GetGeometryTolerance()), 0);
}

}  // namespace contour_validation_tests
