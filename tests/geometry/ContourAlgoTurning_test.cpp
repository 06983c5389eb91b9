// Offset, trim and split of turning profiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ContourAlgoTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/math/MathCore.h"
#include "PromptTestSupport.h"
#include "platform/base/MessageService.h"

namespace contour_turning_tests {

using namespace contourtest;

class ContourTurningTest : public AlgoToleranceTest {};

TEST_F(ContourTurningTest, NoShiftMeansNoOffsetEither)
{
    CContour contour;
    ChainBuilder(0, 10).LineTo(20, 10).LineTo(20, 0).Fill(contour.GetMemberList());
    EXPECT_EQ(contour.OffsetForMachining(1, 0.0, 0.0, 1.0, 0), 0);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Near(pieces[0].s, P(0, 10)));
    CContour empty;
    EXPECT_EQ(empty.OffsetForMachining(0, 1.0, 0.0, 1.0, 0), 0);
}

// The shifted profile keeps its start and end place along the axis of its
// first and last line.
TEST_F(ContourTurningTest, ShiftKeepsTheEndsOnTheirAxes)
{
    CContour contour;
    ChainBuilder(0, 10).LineTo(20, 10).LineTo(30, 15).LineTo(30, 0).Fill(contour.GetMemberList());
    EXPECT_EQ(contour.OffsetForMachining(0, 1.0, 0.5, 0.0, 0), 1);
    auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[0].s, P(0, 10.5))) << "horizontal first line keeps its start x";
    EXPECT_TRUE(Near(pieces[1].s, P(21, 10.5)));
    EXPECT_TRUE(Near(pieces[1].e, P(31, 15.5)));
    EXPECT_TRUE(Near(pieces[2].e, P(31, 0))) << "vertical last line keeps its end y";

    CContour up;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).Fill(up.GetMemberList());
    up.OffsetForMachining(0, 1.0, 0.5, 0.0, 0);
    pieces = PiecesOf(up.GetMemberList());
    EXPECT_TRUE(Near(pieces[0].s, P(1, 0))) << "vertical first line keeps its start y";
    EXPECT_TRUE(Near(pieces[1].e, P(20, 10.5))) << "horizontal last line keeps its end x";
}

// Offset first (to the right of travel, outside a validated profile), then
// shifted; the vertical end lines keep their ends on the axis.
TEST_F(ContourTurningTest, OffsetThenShift)
{
    CContour contour;
    ChainBuilder(40, 0)
        .LineTo(40, 15)
        .LineTo(20, 15)
        .LineTo(20, 10)
        .LineTo(0, 10)
        .LineTo(0, 0)
        .Fill(contour.GetMemberList());
    EXPECT_EQ(contour.OffsetForMachining(1, 0.0, 0.2, 0.8, 0), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_GE(pieces.size(), 5u);
    EXPECT_TRUE(Near(pieces.front().s, P(40.8, 0)));
    EXPECT_TRUE(Near(pieces.back().e, P(-0.8, 0)));
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_TRUE(Near(pieces[i - 1].e, pieces[i].s)) << i;
    }
    EXPECT_EQ(contour.GetFirstMember()->GetColor(), 0xFFFFFFu);
}

// A floor between two lines up to the blank, cut towards -x. An end line no
// longer than the nose radius has no offset of its own; the path still ends
// where it ends beside a longer line: the nose touches the line's place
// (it stopped a nose radius short of it). A path that already runs past
// the line's offset stays as it was.
TEST_F(ContourTurningTest, AnEndLineAsShortAsTheOffsetStillEndsThePathAtItsPlace)
{
    struct Case {
        double top;  // where the end line at x -30 reaches, from the floor at 20.2
        double dx;   // the tip shift across the line
        double endX;
    };
    const Case cases[] = {
        {23.0, -0.8, -30.0}, {21.01, -0.8, -30.0}, {21.0, -0.8, -30.0}, {20.99, -0.8, -30.0}, {20.7, -0.8, -30.0},
        {20.25, -0.8, -30.0},
        {23.0, 0.0, -29.2},  {21.0, 0.0, -29.2},
        {20.35, 0.0, -30.0},  // trimmed back to the line itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("top " + std::to_string(c.top) + " dx " + std::to_string(c.dx));
        CContour contour;
        ChainBuilder(-10, 23).LineTo(-10, 20.2).LineTo(-30, 20.2).LineTo(-30, c.top).Fill(contour.GetMemberList());
        EXPECT_EQ(contour.OffsetForMachining(1, c.dx, -0.8, 0.8, -1), 1);
        const auto pieces = PiecesOf(contour.GetMemberList());
        ASSERT_FALSE(pieces.empty());
        EXPECT_NEAR(pieces.back().e.x, c.endX, 1e-6) << Str(pieces.back().e);
        for (const auto& piece : pieces)
            EXPECT_GE(piece.e.y, 20.2 - 1e-6) << "the tip stays on the floor or above it";
    }
}

// A short flat between two valleys: a chamfer falling at 32 degrees onto
// it, a taper rising at 15 degrees from it (a part's profile, or one that
// the tool-angle rework cut back to a hair of flat). The offsets of the
// chamfer and the taper cross above the flat, whose own offset runs
// backwards; the loop they close went only half away, and the nose centre
// came down on the taper's offset beside the flat, 0.014 into the part.
TEST_F(ContourTurningTest, AShortFlatBetweenTwoValleysLeavesNoLoopThatEntersThePart)
{
    SetGeometryTolerance(0.001);
    const double r = 0.4;
    for (double flatEnd : {-71.3397, -71.30, -71.40, -71.60}) {
        SCOPED_TRACE("flat from -71.2023 to " + std::to_string(flatEnd));
        const double taperTop = 15.0 + (flatEnd + 90.0) * std::tan(15.0 * kMathDegToRad);
        CContour contour;
        ChainBuilder(2, 22)
            .LineTo(-60, 22)
            .LineTo(-71.2023, 15)
            .LineTo(flatEnd, 15)
            .LineTo(-90, taperTop)
            .LineTo(-99, taperTop)
            .LineTo(-100, taperTop - 1)
            .LineTo(-100, 25)
            .Fill(contour.GetMemberList());
        const auto part = PiecesOf(contour.GetMemberList());
        // The path of the tip a radius below and behind the nose centre.
        ASSERT_EQ(contour.OffsetForMachining(1, -r, -r, r, -1), 1);
        const auto path = PiecesOf(contour.GetMemberList());
        ASSERT_FALSE(path.empty());
        auto clearance = [&](const rxyzcoord_record& tip) {
            const rxyzcoord_record c{tip.x + r, tip.y + r, 0};
            double nearest = 1e9;
            for (const Piece& m : part) {
                const double ux = m.e.x - m.s.x, uy = m.e.y - m.s.y;
                const double t = std::clamp(((c.x - m.s.x) * ux + (c.y - m.s.y) * uy) / (ux * ux + uy * uy), 0.0, 1.0);
                nearest = std::min(nearest, std::hypot(c.x - m.s.x - t * ux, c.y - m.s.y - t * uy));
            }
            return nearest;
        };
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_GE(clearance(path[i].s), r - 1e-4) << i << " starts at " << Str(path[i].s);
            EXPECT_GE(clearance(path[i].e), r - 1e-4) << i << " ends at " << Str(path[i].e);
        }
        // Up to the last line, which climbs the end to the blank.
        for (std::size_t i = 1; i + 1 < path.size(); ++i)
            EXPECT_LE(path[i].s.x, path[i - 1].s.x + 1e-6) << "the path never turns back towards the face: " << i;
    }
}

TEST_F(ContourTurningTest, SingleLineIsSplitBeforeTheShift)
{
    CContour contour;
    ChainBuilder(0, 5).LineTo(10, 5).Fill(contour.GetMemberList());
    EXPECT_EQ(contour.OffsetForMachining(0, 0.0, 1.0, 0.0, 0), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Near(pieces[0].s, P(0, 6)));
    EXPECT_TRUE(Near(pieces[0].e, P(5, 6)));
    EXPECT_TRUE(Near(pieces[1].e, P(10, 6)));
}

// An end arc is cut back onto the probe line through the unshifted end.
TEST_F(ContourTurningTest, EndArcIsRecutOnTheProbeLine)
{
    for (int endMode : {0, -1}) {
        CContour contour;
        ChainBuilder(0, 10).LineTo(10, 10).ArcTo(15, 5, 10, 5, 1).Fill(contour.GetMemberList());
        EXPECT_EQ(contour.OffsetForMachining(0, 1.0, 0.0, 0.0, endMode), 1);
        const auto pieces = PiecesOf(contour.GetMemberList());
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_TRUE(Near(pieces[0].s, P(0, 10)));
        EXPECT_TRUE(Near(pieces[1].c, P(11, 5)));
        EXPECT_TRUE(Near(pieces[1].e, endMode == -1 ? P(16, 5) : P(15, 8))) << Str(pieces[1].e);
    }
}

TEST_F(ContourTurningTest, TrimOffsetEndsCutsTheOverhangAtTheStart)
{
    CContour small;
    ChainBuilder(0, 0).LineTo(1, 0).LineTo(1, 1).Fill(small.GetMemberList());
    EXPECT_EQ(small.TrimOffsetEnds(1.0, CContour::TurningCut::Turn), 0);

    // The extended first line crosses the fourth member: the members in
    // front of it go, and it starts at the crossing.
    auto make = [](CContour& contour, double firstStartX) {
        ChainBuilder(firstStartX, 5)
            .LineTo(10, 5)
            .LineTo(10, 8)
            .LineTo(3, 8)
            .LineTo(3, 0)
            .LineTo(8, 0)
            .Fill(contour.GetMemberList());
    };
    CContour contour;
    make(contour, 5);
    EXPECT_EQ(contour.TrimOffsetEnds(2.0, CContour::TurningCut::Turn), 1);
    auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Near(pieces[0].s, P(3, 5)));
    EXPECT_TRUE(Near(pieces[1].e, P(8, 0)));

    // A first line no longer than the distance, with the crossing off it,
    // leaves the crossing member its start, unless a plain turn asks.
    struct Case {
        CContour::TurningCut cut;
        bool moved;
    } cases[] = {{CContour::TurningCut::Turn, false},
                 {CContour::TurningCut::PlainTurn, true},
                 {CContour::TurningCut::PlainFace, true}};
    for (const Case& c : cases) {
        CContour shortFirst;
        make(shortFirst, 8.5);
        EXPECT_EQ(shortFirst.TrimOffsetEnds(4.0, c.cut), 1);
        pieces = PiecesOf(shortFirst.GetMemberList());
        ASSERT_EQ(pieces.size(), 2u) << static_cast<int>(c.cut);
        EXPECT_EQ(Near(pieces[0].s, P(3, 5)), c.moved) << static_cast<int>(c.cut);
    }
}

TEST_F(ContourTurningTest, TrimOffsetEndsCutsTheOverhangAtTheEnd)
{
    CContour contour;
    ChainBuilder(0, 8).LineTo(6, 8).LineTo(6, 0).LineTo(2, 0).LineTo(2, 4).LineTo(8, 4).Fill(
        contour.GetMemberList());
    EXPECT_EQ(contour.TrimOffsetEnds(2.0, CContour::TurningCut::Turn), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Near(pieces[1].e, P(6, 4))) << Str(pieces[1].e);
}

class ContourSplitAtLineTest : public ContourTurningTest {
protected:
    // Three levels crossed by the line x = 10.
    void SetUp() override
    {
        ContourTurningTest::SetUp();
        ChainBuilder(0, 0)
            .LineTo(0, 10)
            .LineTo(30, 10)
            .LineTo(30, 5)
            .LineTo(5, 5)
            .LineTo(5, 2)
            .LineTo(40, 2)
            .Fill(m_contour.GetMemberList());
    }
    CContour m_contour;
};

TEST_F(ContourSplitAtLineTest, SideFlagsChooseTheCrossing)
{
    struct Case {
        int ySide, xSide;
        rxyzcoord_record expected;
    } cases[] = {{1, -1, P(10, 5)}, {0, -1, P(10, 10)}, {-1, 2, P(10, 5)}};
    for (const Case& c : cases) {
        CContour contour;
        contour.Copy(m_contour);
        rxyzcoord_record out;
        ASSERT_EQ(contour.SplitAtLine(1, c.ySide, c.xSide, P(10, 6), P(10, -5), P(10, 50), nullptr,
                                      out),
                  1);
        EXPECT_TRUE(Near(out, c.expected)) << c.ySide << ": " << Str(out);
        EXPECT_EQ(contour.GetMemberCount(), 7) << "split at the crossing";
    }
    CContour none;
    none.Copy(m_contour);
    rxyzcoord_record out;
    EXPECT_EQ(none.SplitAtLine(1, 1, -1, P(10, 1), P(10, -5), P(10, 50), nullptr, out), 0);
    EXPECT_EQ(none.GetMemberCount(), 6);
}

TEST_F(ContourSplitAtLineTest, EquallyDistantCrossingsKeepTheFirst)
{
    rxyzcoord_record out;
    ASSERT_EQ(m_contour.SplitAtLine(1, -1, -1, P(10, 6), P(-5, 6), P(50, 6), nullptr, out), 1);
    // The line y = 6 meets x = 0 and x = 30; 30 is farther from (10, 6).
    EXPECT_TRUE(Near(out, P(0, 6)));
    CContour tie;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 0).Fill(tie.GetMemberList());
    ASSERT_EQ(tie.SplitAtLine(1, -1, -1, P(10, 5), P(-5, 5), P(50, 5), nullptr, out), 1);
    EXPECT_TRUE(Near(out, P(0, 5)));
}

TEST_F(ContourSplitAtLineTest, GivenEntityNearestToTheReference)
{
    CTavLine cut(P(12, -5), P(12, 50));
    rxyzcoord_record out;
    ASSERT_EQ(m_contour.SplitAtLine(2, 0, 0, P(12, 4), P(0, 0), P(0, 0), &cut, out), 1);
    EXPECT_TRUE(Near(out, P(12, 5)));
    EXPECT_EQ(m_contour.GetMemberCount(), 7);
}

// An arc crossed twice in the wanted quadrant would make the tool turn back
// in Z: the user is asked, No cancels.
TEST_F(ContourTurningTest, LoopingArcAsksAndNoCancels)
{
    platform::ScopedRecordingMessages messages;
    for (int answer : {platform::IDNO, platform::IDYES}) {
        CContour contour;
        ChainBuilder(0, 0).LineTo(0, 5).ArcTo(10, 5, 5, 5, 1).LineTo(10, 10).Fill(
            contour.GetMemberList());
        messages->QueueAnswer(answer);
        rxyzcoord_record out;
        const int result = contour.SplitAtLine(1, 0, 1, P(-1, 6), P(-5, 7), P(20, 7), nullptr,
                                               out, prompttest::ThroughMessages());
        ASSERT_NE(messages->last(), nullptr);
        EXPECT_EQ(messages->last()->text, "Contour cannot loop back in Z");
        EXPECT_EQ(messages->last()->type & platform::MB_TYPEMASK, platform::MB_YESNO);
        if (answer == platform::IDNO) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(contour.GetMemberCount(), 3);
        } else {
            EXPECT_EQ(result, 1) << "the arc is skipped, the wall taken";
            EXPECT_TRUE(Near(out, P(10, 7)));
            EXPECT_EQ(contour.GetMemberCount(), 4);
        }
    }
    // Without the command's handler nothing is shown and the split is cancelled.
    messages->clear();
    CContour unasked;
    ChainBuilder(0, 0).LineTo(0, 5).ArcTo(10, 5, 5, 5, 1).LineTo(10, 10).Fill(
        unasked.GetMemberList());
    rxyzcoord_record out;
    EXPECT_EQ(unasked.SplitAtLine(1, 0, 1, P(-1, 6), P(-5, 7), P(20, 7), nullptr, out), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(unasked.GetMemberCount(), 3);
    CContour circle;
    circle.GetMemberList().Append(std::make_unique<CTavArc>(3.0, P(0, 0)));
    EXPECT_EQ(circle.SplitAtLine(1, -1, -1, P(0, 0), P(-5, 0), P(5, 0), nullptr, out), 0);
}

}  // namespace contour_turning_tests
