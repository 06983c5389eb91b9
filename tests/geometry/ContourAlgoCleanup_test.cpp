// The clean-up of contours for machining.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>

#include "ContourAlgoTestSupport.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/math/MathCore.h"

namespace contour_cleanup_tests {

using namespace contourtest;

// Runs the clean-up operations of a contour on small chains with known coordinates and checks the
// members that remain. Each test fills a contour, applies one or more operations to it in place
// and reads the result back through PiecesOf, which gives start, end and, for arcs, radius and
// orientation. Orientation 2 is counter-clockwise and 1 is clockwise throughout. The member count
// is mostly asserted before pieces are indexed, so a wrong count ends the test instead of reading
// past the end. The fixture adds nothing to its base class.
class ContourCleanupTest : public AlgoToleranceTest {};

void FillContour(CContour& contour, const ChainBuilder& chain)
{
    chain.Fill(contour.GetMemberList());
}

TEST_F(ContourCleanupTest, TrimAtAxisDropsLeadingMembersAndCutsTheCrossingOne)
{
    CContour contour;
    FillContour(contour, ChainBuilder(0, -5)
                             .LineTo(2, -5)
                             .LineTo(2, -2)
                             .LineTo(6, 2)
                             .LineTo(10, 2)
                             .LineTo(12, -1)
                             .LineTo(14, 3));
    // The first two lines lie wholly below y = 0 and go. The third rises from (2, -2) to (6, 2)
    // with slope 1, so it meets the axis at x = 4 and keeps only its upper part: six members
    // become four.
    contour.TrimAtAxis();
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 4u);
    // The y is compared without a margin because a start that is merely close to the axis does not
    // count as trimmed; the x is a computed crossing and gets 1e-9.
    EXPECT_EQ(pieces[0].s.y, 0.0) << "exactly on the axis";
    EXPECT_NEAR(pieces[0].s.x, 4.0, 1e-9);
    EXPECT_TRUE(Near(pieces[2].e, P(12, -1))) << "members further along are not trimmed";
}

TEST_F(ContourCleanupTest, TrimAtAxisCutsALeadingArc)
{
    CContour contour;
    // Counter-clockwise over the right half of the circle about the origin.
    FillContour(contour, ChainBuilder(0, -3).ArcTo(0, 3, 0, 0, 2));
    // The half circle of radius 3 passes (3, 0) on its way from (0, -3) to (0, 3). The lower
    // quarter is cut off, while radius and end point must stay as they were.
    contour.TrimAtAxis();
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].s.y, 0.0);
    EXPECT_NEAR(pieces[0].s.x, 3.0, 1e-9);
    EXPECT_TRUE(Near(pieces[0].e, P(0, 3)));
    EXPECT_NEAR(pieces[0].r, 3.0, 1e-12);
}

// An offset loop cut out between the two visits of its crossing point; a
// record inside the loop goes with it.
TEST_F(ContourCleanupTest, RemoveLoopsCutsTheLoopAndConsumesItsRecords)
{
    CContour contour;
    FillContour(contour, ChainBuilder(0, 0)
                             .LineTo(7, 0)
                             .LineTo(10, 0)
                             .LineTo(10, 3)
                             .LineTo(7, 3)
                             .LineTo(7, 0)
                             .LineTo(7, -3)
                             .LineTo(15, -3));
    // The chain visits (7, 0) twice, at the end of its first and of its fifth line, which makes it
    // the crossing. (10, 3) is a corner in between and is visited once.
    for (auto point : {P(7, 0), P(10, 3)}) {
        auto record = std::make_unique<CContourIntersection>();
        record->m_point = point;
        contour.GetIntersections().push_back(std::move(record));
    }
    // Of the seven lines the four from (7, 0) round and back to (7, 0) are cut. The line to (7,
    // 0), the one down to (7, -3) and the last one remain and still join.
    EXPECT_EQ(contour.RemoveLoops(), 1);
    EXPECT_TRUE(contour.GetIntersections().empty());
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[0].e, P(7, 0)));
    EXPECT_TRUE(Near(pieces[1].s, P(7, 0)));
    EXPECT_TRUE(Near(pieces[1].e, P(7, -3)));
}

// A crossing point the walk meets only once closes no loop: the profile
// after it must survive.
TEST_F(ContourCleanupTest, RemoveLoopsLeavesAPointMetOnceAlone)
{
    CContour contour;
    FillContour(contour, ChainBuilder(0, 0).LineTo(5, 0).LineTo(5, 4).LineTo(12, 4));
    auto record = std::make_unique<CContourIntersection>();
    record->m_point = P(5, 0);
    contour.GetIntersections().push_back(std::move(record));
    // The result is 1 although no member goes, so it cannot be read as a sign that a loop was cut;
    // the member count has to show that.
    EXPECT_EQ(contour.RemoveLoops(), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[2].e, P(12, 4)));

    // A point met once ahead of a real crossing: the loop behind the real
    // crossing is still cut, and no record is left pointing at cut members.
    CContour looped;
    FillContour(looped, ChainBuilder(0, 0)
                            .LineTo(5, 0)
                            .LineTo(8, 0)
                            .LineTo(8, 3)
                            .LineTo(5, 3)
                            .LineTo(5, 0)
                            .LineTo(5, -3)
                            .LineTo(12, -3));
    // The order matters: (0, 0), the start of the chain, is met once and is looked at ahead of the
    // true crossing (5, 0). Giving up at the first record would leave the loop in place.
    for (const rxyzcoord_record& p : {P(0, 0), P(5, 0)}) {
        auto r = std::make_unique<CContourIntersection>();
        r->m_point = p;
        looped.GetIntersections().push_back(std::move(r));
    }
    EXPECT_EQ(looped.RemoveLoops(), 1);
    const auto kept = PiecesOf(looped.GetMemberList());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_TRUE(Near(kept[0].e, P(5, 0)));
    EXPECT_TRUE(Near(kept[1].e, P(5, -3)));
    EXPECT_TRUE(Near(kept[2].e, P(12, -3)));
    EXPECT_TRUE(looped.GetIntersections().empty());
}

TEST_F(ContourCleanupTest, MergeCollinearNeighbours)
{
    CContour lines;
    // The repeated (3, 0) is a step of no length in the middle of a straight run. It must not stop
    // the run from merging into one line from (0, 0) to (9, 0); the turn to (9, 5) ends it.
    FillContour(lines, ChainBuilder(0, 0).LineTo(3, 0).LineTo(3, 0).LineTo(6, 0).LineTo(9, 0).LineTo(
                           9, 5));
    lines.MergeCollinearLines();
    auto pieces = PiecesOf(lines.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Near(pieces[0].e, P(9, 0)));

    // Two pieces of one circle running the same way merge; opposite ways
    // do not, and two halves are not merged into an arc without sweep.
    struct Case {
        int secondOrientation;
        // Takes precedence over secondOrientation. The second arc then runs from (0, 5) on to (5,
        // 0), completing the circle, and a merged arc would start and end at the same point.
        bool closes;
        std::size_t expected;
    } cases[] = {{2, false, 1u}, {1, false, 2u}, {2, true, 2u}};
    for (const Case& c : cases) {
        CContour arcs;
        ChainBuilder chain(5, 0);
        // A quarter circle of radius 5 that all three cases share; only the second arc differs. In
        // the clockwise case that arc runs back over this quarter to (5, 0).
        chain.ArcTo(0, 5, 0, 0, 2);
        if (c.closes)
            chain.ArcTo(5, 0, 0, 0, 2);
        else if (c.secondOrientation == 2)
            chain.ArcTo(-5, 0, 0, 0, 2);
        else
            chain.ArcTo(5, 0, 0, 0, 1);
        FillContour(arcs, chain);
        arcs.MergeCollinearLines();
        EXPECT_EQ(arcs.GetMemberCount(), static_cast<int>(c.expected))
            << c.secondOrientation << " " << c.closes;
    }
    CContour merged;
    // The first case again, now checked for shape and not just for count: two quarters give a half
    // circle ending at (-5, 0) with the radius unchanged.
    FillContour(merged, ChainBuilder(5, 0).ArcTo(0, 5, 0, 0, 2).ArcTo(-5, 0, 0, 0, 2));
    merged.MergeCollinearLines();
    const auto arc = PiecesOf(merged.GetMemberList());
    ASSERT_EQ(arc.size(), 1u);
    EXPECT_TRUE(Near(arc[0].e, P(-5, 0)));
    EXPECT_NEAR(arc[0].r, 5.0, 1e-12);

    // Clockwise pieces merge into one clockwise arc over both sweeps.
    CContour clockwise;
    FillContour(clockwise, ChainBuilder(0, 5).ArcTo(5, 0, 0, 0, 1).ArcTo(0, -5, 0, 0, 1));
    clockwise.MergeCollinearLines();
    const auto cw = PiecesOf(clockwise.GetMemberList());
    ASSERT_EQ(cw.size(), 1u);
    EXPECT_TRUE(Near(cw[0].s, P(0, 5)));
    EXPECT_TRUE(Near(cw[0].e, P(0, -5)));
    // A half circle from (0, 5) to (0, -5) has the same ends whichever side it passes, so only the
    // orientation proves that the merged arc still runs through (5, 0).
    EXPECT_EQ(cw[0].orientation, 1);
}

TEST_F(ContourCleanupTest, ShortArcsBecomeLinesByThreshold)
{
    struct Case {
        // Angles are in degrees and run counter-clockwise from start to end, so an end below the
        // start means that the sweep passes 0.
        double start, end, radius;
        // Selects the length threshold. Length is radius times sweep in radians: 28.6479 degrees
        // at radius 1 gives 0.5, which mode 0 replaces and mode 1 keeps, while 90 degrees at
        // radius 2 gives 3.14, which even mode 0 keeps.
        int mode;
        bool replaced;
    } cases[] = {
        {0, 28.6479, 1.0, 1, false},  // length 0.5 kept with the fine threshold
        {0, 28.6479, 1.0, 0, true},
        {350, 10, 2.0, 0, true},  // a sweep across 0 degrees: 0.698
        {350, 10, 2.0, 1, false},
        {0, 90, 2.0, 0, false},
    };
    for (const Case& c : cases) {
        CContour contour;
        arctype_record record;
        record.radius = c.radius;
        record.start_angle = c.start;
        record.end_angle = c.end;
        contour.AppendArc(record);
        // Taken before the replacement, since afterwards the arc may be gone and the new line has
        // to start at the same point.
        const rxyzcoord_record s = PiecesOf(contour.GetMemberList())[0].s;
        contour.ReplaceShortArcsWithLines(c.mode);
        const auto pieces = PiecesOf(contour.GetMemberList());
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(!pieces[0].arc, c.replaced) << c.start << " " << c.end << " " << c.mode;
        EXPECT_TRUE(Near(pieces[0].s, s));
    }
}

TEST_F(ContourCleanupTest, TinyArcBecomesALineBetweenItsNeighbours)
{
    // Picks the radius so that the chord over 0.2 degrees is 0.1 long: the chord is 2 * radius *
    // sin(0.1 degrees), which gives a radius of about 28.65.
    const double radius = 0.05 / std::sin(0.1 * kPi / 180.0);
    arctype_record record;
    record.radius = radius;
    record.start_angle = 0.0;
    record.end_angle = 0.2;
    CContour contour;
    CTavArc probe(record);
    const rxyzcoord_record s = probe.StartPoint(), e = probe.EndPoint();
    // Both neighbours miss the ends of the arc by 1e-6 on purpose. The comparisons below allow
    // 1e-12, so they pass only if the new line takes its ends from the neighbours and not from the
    // arc.
    contour.AppendLineFromPoints(P(s.x + 5, -5), P(s.x + 1e-6, s.y));
    contour.AppendArc(record);
    contour.AppendLineFromPoints(P(e.x, e.y + 1e-6), P(e.x - 5, 5));
    contour.ReplaceTinyArcs();
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_FALSE(pieces[1].arc);
    EXPECT_TRUE(Near(pieces[1].s, pieces[0].e, 1e-12));
    EXPECT_TRUE(Near(pieces[1].e, pieces[2].s, 1e-12));
}

TEST_F(ContourCleanupTest, SplitMemberAt)
{
    CContour single;
    FillContour(single, ChainBuilder(0, 0).LineTo(10, 0));
    CTavEntity* line = single.GetFirstMember();
    // A point on an end splits nothing: the result is 1 for the start and 2 for the end, and the
    // line is still whole for the next call.
    EXPECT_EQ(single.SplitMemberAt(line, P(0, 0)), 1);
    EXPECT_EQ(single.SplitMemberAt(line, P(10, 0)), 2);
    EXPECT_NE(single.SplitMemberAt(line, P(4, 0)), 0);
    auto pieces = PiecesOf(single.GetMemberList());
    ASSERT_EQ(pieces.size(), 1u) << "the only line loses the part before the point";
    EXPECT_TRUE(Near(pieces[0].s, P(4, 0)));
    CTavLine stranger(P(0, 0), P(1, 1));
    // The point does lie on this line, but the line is not a member of the contour, and that gives
    // 0.
    EXPECT_EQ(single.SplitMemberAt(&stranger, P(0.5, 0.5)), 0);

    for (int orientation : {1, 2}) {
        CContour contour;
        ChainBuilder chain(0, 0);
        chain.LineTo(10, 0);
        if (orientation == 2)
            chain.ArcTo(10, 10, 10, 5, 2);
        else
            chain.ArcTo(10, 10, 10, 5, 1);
        FillContour(contour, chain);
        CTavEntity* arc = contour.GetLastMember();
        // Both arcs go from (10, 0) to (10, 10) about (10, 5) with radius 5. Counter-clockwise the
        // middle is at (15, 5), clockwise at (5, 5).
        const rxyzcoord_record mid = orientation == 2 ? P(15, 5) : P(5, 5);
        EXPECT_NE(contour.SplitMemberAt(arc, mid), 0);
        pieces = PiecesOf(contour.GetMemberList());
        ASSERT_EQ(pieces.size(), 3u);
        EXPECT_TRUE(Near(pieces[1].s, P(10, 0)));
        EXPECT_TRUE(Near(pieces[1].e, mid));
        EXPECT_TRUE(Near(pieces[2].s, mid));
        EXPECT_TRUE(Near(pieces[2].e, P(10, 10)));
        EXPECT_EQ(pieces[2].orientation, orientation);
    }

    CContour two;
    FillContour(two, ChainBuilder(0, 0).LineTo(10, 0).LineTo(10, 10));
    // With a second member present both parts of the split line stay, (0, 0) to (3, 0) and (3, 0)
    // to (10, 0), unlike the contour of a single line above.
    two.SplitMemberAt(two.GetFirstMember(), P(3, 0));
    pieces = PiecesOf(two.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[0].e, P(3, 0)));
    EXPECT_TRUE(Near(pieces[1].e, P(10, 0)));
}

// Undercut members become straight lines, or their members move in.
TEST_F(ContourCleanupTest, UndercutsReplacedOrExpanded)
{
    // Builds a line, an undercut dipping to (5, 4) and another line, all joined. The undercut has
    // a colour of its own, so that the tests can see whether its members take it over.
    auto makeContour = [](CContour& contour) {
        contour.AppendLineFromPoints(P(0, 5), P(4, 5));
        auto undercut = std::make_unique<CContourUndercut>();
        undercut->SetColor(0x00FF00);
        ChainBuilder(4, 5).LineTo(5, 4).LineTo(6, 5).Fill(undercut->GetMemberList());
        contour.AppendEntity(std::move(undercut));
        contour.AppendLineFromPoints(P(6, 5), P(10, 5));
    };
    CContour replaced;
    makeContour(replaced);
    replaced.ReplaceUndercutsWithLines();
    auto pieces = PiecesOf(replaced.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[1].s, P(4, 5)));
    EXPECT_TRUE(Near(pieces[1].e, P(6, 5)));

    CContour expanded;
    makeContour(expanded);
    expanded.ExpandUndercuts();
    pieces = PiecesOf(expanded.GetMemberList());
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_TRUE(Near(pieces[1].e, P(5, 4)));
    // Expanding moves the two inner lines up but does not hand them the undercut's colour;
    // ExplodeShapes below gives the same four members and does.
    EXPECT_NE((*std::next(expanded.GetMemberList().Entities().begin()))->GetColor(), 0x00FF00u);

    CContour exploded;
    makeContour(exploded);
    exploded.ExplodeShapes();
    ASSERT_EQ(exploded.GetMemberCount(), 4);
    EXPECT_EQ((*std::next(exploded.GetMemberList().Entities().begin()))->GetColor(), 0x00FF00u);
}

TEST_F(ContourCleanupTest, ZeroLengthLinesAndMembersBetween)
{
    CContour contour;
    FillContour(contour, ChainBuilder(0, 0).LineTo(1, 0).LineTo(1, 0).LineTo(2, 0).LineTo(3, 0));
    contour.RemoveZeroLengthLines();
    ASSERT_EQ(contour.GetMemberCount(), 3);
    auto& list = contour.GetMemberList().Entities();
    // The two iterators mark members that stay; just the one between them is erased and counted.
    EXPECT_EQ(contour.RemoveMembersBetween(list.begin(), std::prev(list.end())), 1);
    EXPECT_EQ(contour.GetMemberCount(), 2);
    // A first iterator that lies behind the second, or a second one that is the end of the list,
    // removes nothing and gives 0.
    EXPECT_EQ(contour.RemoveMembersBetween(std::prev(list.end()), list.begin()), 0);
    EXPECT_EQ(contour.RemoveMembersBetween(list.begin(), list.end()), 0);
    EXPECT_EQ(contour.GetMemberCount(), 2);
}

}  // namespace contour_cleanup_tests
