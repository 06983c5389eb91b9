// The chain offset: single members, corners, vanished arcs, closing and the
// refusals, and whole turning profiles checked against a distance oracle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "ContourAlgoTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffset.h"
#include "geometry/math/MathCore.h"
#include "PromptTestSupport.h"
#include "platform/base/MessageService.h"

namespace contour_offset_tests {

using namespace contourtest;

// Every test starts from the tolerances of a new document.
class ContourOffsetTest : public AlgoToleranceTest {};

namespace {

// The outline runs up, right, up, right and down, so it goes clockwise and its left side is the
// outside. It stays open along the axis: five lines with four corners, of which only (20, 10)
// turns left. That one is concave seen from outside and the other three are convex, which the
// member counts in the oracle table depend on.
ChainBuilder SteppedShaft()
{
    return ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 15).LineTo(40, 15).LineTo(
        40, 0);
}

// The sloped line from (0, 5) to (30, 12) makes the offset move in x and y together, which the
// axis-parallel lines of the other fixtures do not.
ChainBuilder Taper()
{
    return ChainBuilder(0, 0).LineTo(0, 5).LineTo(30, 12).LineTo(30, 0);
}

// A convex (clockwise) and a concave (counter-clockwise) quarter arc.
ChainBuilder ArcProfile()
{
    // Both arcs have radius 5 and one smooth joint each. The first is entered at a corner, since
    // the line arrives heading right and the arc leaves (10, 8) heading up, and it runs out
    // tangent at (15, 13). The second starts tangent at (20, 13) and ends heading up at (25, 18),
    // where the next line turns right. So each arc is tested with a tangent joint and with a
    // corner.
    return ChainBuilder(0, 0)
        .LineTo(0, 8)
        .LineTo(10, 8)
        .ArcTo(15, 13, 15, 8, 1)
        .LineTo(20, 13)
        .ArcTo(25, 18, 20, 18, 2)
        .LineTo(35, 18)
        .LineTo(35, 0);
}

// Of the six corners the two at the floor of the recess, (10, 6) and (16, 6), turn left and the
// other four turn right. The floor is 6 wide, so an outside offset of 2 still leaves 2 of it
// between the walls.
ChainBuilder Recess()
{
    return ChainBuilder(0, 0)
        .LineTo(0, 10)
        .LineTo(10, 10)
        .LineTo(10, 6)
        .LineTo(16, 6)
        .LineTo(16, 10)
        .LineTo(30, 10)
        .LineTo(30, 0);
}

// Travel goes towards smaller x, so left points down to the axis here, and an offset to side 0
// makes the bore narrower.
ChainBuilder Bore()
{
    return ChainBuilder(40, 4).LineTo(25, 4).LineTo(25, 7).LineTo(0, 7);
}

// An inside corner rounded by a fillet smaller than the offset distance.
ChainBuilder SmallFillet()
{
    // The fillet has radius 0.5 about (9.5, 10.5) and runs counter-clockwise, so its centre lies
    // to the left. An offset of 1 to the left would need a radius of -0.5: the arc has to go, and
    // its neighbours at y = 11 and x = 9 meet at (9, 11). To the right it grows to 1.5.
    return ChainBuilder(0, 0)
        .LineTo(0, 10)
        .LineTo(9.5, 10)
        .ArcTo(10, 10.5, 9.5, 10.5, 2)
        .LineTo(10, 15)
        .LineTo(20, 15)
        .LineTo(20, 0);
}

// Closing adds a real line back to the first start, so the geometry is closed on its own. The
// closed flag still has to be passed to ChainOffset separately, as that decides the corner at the
// start.
ChainBuilder Closed(ChainBuilder chain)
{
    const auto& pieces = chain.Pieces();
    return chain.LineTo(pieces.front().s.x, pieces.front().s.y);
}

// The point at the distance beside the travel start of a line piece.
rxyzcoord_record BesideStart(const Piece& p, int side, double d)
{
    // This holds for lines only, because the normal comes from the two end points, and the piece
    // must not have zero length. For the shaft's first line, (0, 0) to (0, 10), the left normal is
    // (-1, 0), so side 0 at distance 1 gives (-1, 0).
    const double len = std::hypot(p.e.x - p.s.x, p.e.y - p.s.y);
    const double nx = -(p.e.y - p.s.y) / len, ny = (p.e.x - p.s.x) / len;  // left normal
    const double sign = side == 0 ? 1.0 : -1.0;
    return P(p.s.x + sign * d * nx, p.s.y + sign * d * ny);
}

rxyzcoord_record BesideEnd(const Piece& p, int side, double d)
{
    // Swapping the ends puts the origin at the travel end but also turns the normal round, so the
    // side has to flip with it. For (40, 15) to (40, 0) on side 0 at distance 1, the swapped line
    // points up and side 1 is its right, giving (41, 0). The flip 1 - side works for sides 0 and 1
    // only.
    Piece reversed = p;
    std::swap(reversed.s, reversed.e);
    return BesideStart(reversed, 1 - side, d);
}

}  // namespace

struct OracleCase {
    const char* name;
    // A plain function pointer, so each case builds its own chain. This is why the closed variants
    // below are functions of their own and not calls to Closed in the table.
    ChainBuilder (*fixture)();
    bool closed;
    bool reversed;
    // 0 is left of the travel and 1 is right, so reversing a chain swaps which number means the
    // outside.
    int side;
    double distance;
    int expectedMembers;  // -1: not checked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OracleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OracleCase& c, std::ostream* os)
{
    *os << c.name;
}

namespace {

ChainBuilder ClosedShaft()
{
    return Closed(SteppedShaft());
}

ChainBuilder ClosedArcProfile()
{
    return Closed(ArcProfile());
}

ChainBuilder ClosedRecess()
{
    return Closed(Recess());
}

}  // namespace

class ContourOffsetOracle : public ContourOffsetTest,
                            public ::testing::WithParamInterface<OracleCase> {};

// Every point of every offset member lies at the offset distance from the
// original chain, the offset is one connected chain, nothing vanished
// survives, and an open offset begins and ends beside the original ends.
TEST_P(ContourOffsetOracle, OffsetLiesAtTheDistanceEverywhere)
{
    const OracleCase& c = GetParam();
    ChainBuilder fixture = c.fixture();
    // The reversal comes before both the filling of the list and the copy of the pieces, so the
    // original and the offset run the same way and their first and last members correspond.
    if (c.reversed)
        fixture.Reversed();
    CEntityList list;
    fixture.Fill(list);
    // ChainOffset rewrites the list in place, so the original geometry is kept here as the
    // reference for the distances.
    const std::vector<Piece> original = fixture.Pieces();

    ASSERT_EQ(ChainOffset(list, c.distance, c.side, c.closed ? 1 : 0, 1, 0xFF0000, 0), 1);
    const std::vector<Piece> offset = PiecesOf(list);
    // A member that is neither a line nor an arc would drop out of the pieces and escape the
    // checks below; comparing the counts catches that.
    ASSERT_EQ(offset.size(), list.Entities().size()) << "only lines and arcs";
    if (c.expectedMembers >= 0) {
        EXPECT_EQ(static_cast<int>(offset.size()), c.expectedMembers);
    }

    for (std::size_t i = 0; i < offset.size(); ++i) {
        if (offset[i].arc) {
            EXPECT_GT(offset[i].r, 1e-5) << "member " << i << " has vanished";
        }
        for (const rxyzcoord_record& q : Samples(offset[i])) {
            // The check works in both directions: a loop or overlap left uncut would run nearer to
            // the original than the distance, and a corner extended to a point instead of rounded
            // would lie farther away.
            EXPECT_NEAR(DistanceToChain(original, q), c.distance, 1e-6)
                << "member " << i << " at " << Str(q);
        }
        // The last member has no successor in the list; its end is checked against the first start
        // below, for closed chains only.
        if (i + 1 < offset.size()) {
            EXPECT_TRUE(Near(offset[i].e, offset[i + 1].s)) << "gap after member " << i;
        }
    }
    for (auto& member : list.Entities())
        EXPECT_EQ(member->IsDeleted(), 0) << "a mark survived";
    if (c.closed) {
        // The end points are compared only when the chain begins and ends with lines, since
        // BesideStart and BesideEnd take their normal from a straight piece.
        EXPECT_TRUE(Near(offset.back().e, offset.front().s)) << "closing gap";
    } else if (!original.front().arc && !original.back().arc) {
        EXPECT_TRUE(Near(offset.front().s, BesideStart(original.front(), c.side, c.distance)));
        EXPECT_TRUE(Near(offset.back().e, BesideEnd(original.back(), c.side, c.distance)));
    }
}

// The expected counts are the original lines plus one arc for each corner that is convex on the
// chosen side. The open shaft has 5 lines and gets 3 arcs outside and 1 inside, so 8 and 6;
// reversed, the sides swap. Closing adds a line and two convex corners: 6 + 5 = 11 outside and 6 +
// 1 = 7 inside. The recess gives 7 + 4 = 11 and 7 + 2 = 9. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ContourOffsetOracle,
    ::testing::Values(OracleCase{"ShaftOutside", SteppedShaft, false, false, 0, 1.0, 8},
                      OracleCase{"ShaftInside", SteppedShaft, false, false, 1, 1.0, 6},
                      OracleCase{"ShaftReversedLeft", SteppedShaft, false, true, 0, 1.0, 6},
                      OracleCase{"ShaftReversedRight", SteppedShaft, false, true, 1, 1.0, 8},
                      OracleCase{"TaperLeft", Taper, false, false, 0, 0.5, -1},
                      OracleCase{"TaperRight", Taper, false, false, 1, 0.5, -1},
                      OracleCase{"ArcsLeft", ArcProfile, false, false, 0, 1.0, -1},
                      OracleCase{"ArcsRight", ArcProfile, false, false, 1, 1.0, -1},
                      OracleCase{"ArcsReversed", ArcProfile, false, true, 0, 2.0, -1},
                      OracleCase{"RecessOutside", Recess, false, false, 0, 1.0, 11},
                      OracleCase{"RecessInside", Recess, false, false, 1, 1.0, 9},
                      OracleCase{"BoreLeft", Bore, false, false, 0, 0.5, -1},
                      OracleCase{"BoreRight", Bore, false, false, 1, 0.5, -1},
                      OracleCase{"FilletVanishes", SmallFillet, false, false, 0, 1.0, -1},
                      OracleCase{"FilletGrows", SmallFillet, false, false, 1, 1.0, -1},
                      OracleCase{"ClosedShaftCwOut", ClosedShaft, true, false, 0, 1.0, 11},
                      OracleCase{"ClosedShaftCwIn", ClosedShaft, true, false, 1, 1.0, 7},
                      OracleCase{"ClosedShaftCcwOut", ClosedShaft, true, true, 1, 1.0, 11},
                      OracleCase{"ClosedShaftCcwIn", ClosedShaft, true, true, 0, 1.0, 7},
                      OracleCase{"ClosedArcsCw", ClosedArcProfile, true, false, 0, 1.5, -1},
                      OracleCase{"ClosedArcsCcw", ClosedArcProfile, true, true, 0, 1.5, -1},
                      OracleCase{"ClosedRecessIn", ClosedRecess, true, false, 1, 2.0, -1},
                      OracleCase{"ClosedRecessOut", ClosedRecess, true, true, 1, 2.0, -1}),
    [](const ::testing::TestParamInfo<OracleCase>& info) { return std::string(info.param.name); });

TEST_F(ContourOffsetTest, SingleLineMovesAQuarterTurnToTheChosenSide)
{
    for (int side : {0, 1}) {
        CEntityList list;
        ChainBuilder(0, 0).LineTo(10, 0).Fill(list);
        ASSERT_EQ(ChainOffset(list, 2.0, side, 0, 1, 0xFF, 0), 1);
        const auto pieces = PiecesOf(list);
        ASSERT_EQ(pieces.size(), 1u);
        // The line travels towards +x, so its left is +y.
        const double y = side == 0 ? 2.0 : -2.0;
        EXPECT_TRUE(Near(pieces[0].s, P(0, y))) << Str(pieces[0].s);
        EXPECT_TRUE(Near(pieces[0].e, P(10, y))) << Str(pieces[0].e);
    }
}

TEST_F(ContourOffsetTest, SingleArcGrowsOrShrinksAndKeepsItsAngles)
{
    struct Case {
        int orientation, side;
        double radius;
    } cases[] = {{2, 1, 6}, {2, 0, 4}, {1, 0, 6}, {1, 1, 4}};
    // The centre of a counter-clockwise arc (2) lies to its left, so side 1 grows the radius from
    // 5 to 6 and side 0 shrinks it to 4. For a clockwise arc (1) the sides are swapped.
    for (const Case& c : cases) {
        // The same quarter circle travelled either way.
        CEntityList list;
        if (c.orientation == 2)
            ChainBuilder(5, 0).ArcTo(0, 5, 0, 0, 2).Fill(list);
        else
            ChainBuilder(0, 5).ArcTo(5, 0, 0, 0, 1).Fill(list);
        const arctype_record before = static_cast<CTavArc&>(*list.Entities().front()).GetArcData();
        ASSERT_EQ(ChainOffset(list, 1.0, c.side, 0, 1, 0, 0), 1);
        const auto& arc = static_cast<CTavArc&>(*list.Entities().front());
        EXPECT_NEAR(arc.GetRadius(), c.radius, 1e-9) << c.orientation << "/" << c.side;
        EXPECT_NEAR(arc.GetStartAngle(), before.start_angle, 1e-9);
        EXPECT_NEAR(arc.GetEndAngle(), before.end_angle, 1e-9);
        EXPECT_EQ(arc.GetOrientation(), c.orientation);
    }
}

// A lone arc or circle that would shrink to nothing is refused and kept.
TEST_F(ContourOffsetTest, LoneArcOrCircleShrinkingAwayIsRefusedAndKept)
{
    for (bool circle : {false, true}) {
        CEntityList list;
        if (circle) {
            list.Append(std::make_unique<CTavArc>(3.0, P(1, 1)));
        } else {
            ChainBuilder(3, 0).ArcTo(0, 3, 0, 0, 2).Fill(list);
        }
        const arctype_record before = static_cast<CTavArc&>(*list.Entities().front()).GetArcData();
        // A radius of 3 would become exactly 0 and then -1.5. Both distances run on the same list,
        // so the second pass also relies on the first refusal having changed nothing.
        for (double d : {3.0, 4.5}) {
            EXPECT_EQ(ChainOffset(list, d, 0, 0, 1, 0, 0), 0) << circle << " " << d;
            ASSERT_EQ(list.GetCount(), 1);
            const auto& arc = static_cast<CTavArc&>(*list.Entities().front());
            EXPECT_DOUBLE_EQ(arc.GetRadius(), before.radius);
            EXPECT_DOUBLE_EQ(arc.GetStartAngle(), before.start_angle);
            EXPECT_DOUBLE_EQ(arc.GetEndAngle(), before.end_angle);
        }
    }
}

TEST_F(ContourOffsetTest, LoneCircleComesBackAsOneFullCircle)
{
    CEntityList list;
    auto circle = std::make_unique<CTavArc>(3.0, P(1, 1));
    circle->SetOrientation(1);
    circle->SetLineWidth(4);
    list.Append(std::move(circle));
    ASSERT_EQ(ChainOffset(list, 0.5, 0, 1, 3, 0x123456, 0), 1);
    ASSERT_EQ(list.GetCount(), 1);
    const auto& arc = static_cast<CTavArc&>(*list.Entities().front());
    EXPECT_TRUE(arc.IsFullCircle());
    EXPECT_DOUBLE_EQ(arc.GetRadius(), 3.5);  // clockwise, left: grows
    EXPECT_EQ(arc.GetOrientation(), 1);
    // The colour is taken from the call, while the line width ends at 1 and not at the 4 set
    // above.
    EXPECT_EQ(arc.GetColor(), 0x123456u);
    EXPECT_EQ(arc.GetLineWidth(), 1);
}

// A full circle ahead of other members is offset alone; one that would
// shrink to nothing (or below) is refused with the message and nothing of
// the chain is lost.
TEST_F(ContourOffsetTest, LeadingCircleShrinkingAwayKeepsTheChain)
{
    platform::ScopedRecordingMessages messages;
    // With a radius of 2 these distances would leave 0 and -1, so both the limit itself and a
    // negative radius are covered.
    for (double d : {2.0, 3.0}) {
        CEntityList list;
        list.Append(std::make_unique<CTavArc>(2.0, P(0, 0)));
        ChainBuilder(2, 0).LineTo(5, 0).Fill(list);
        EXPECT_EQ(ChainOffset(list, d, 0, 0, 1, 0, 0, prompttest::ThroughMessages()), 0);
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_DOUBLE_EQ(static_cast<CTavArc&>(*list.Entities().front()).GetRadius(), 2.0);
        ASSERT_NE(messages->last(), nullptr);
        EXPECT_EQ(messages->last()->text, "Negative offset. Not possible.");
        // The type can carry button flags too, so only the icon bits are compared.
        EXPECT_EQ(messages->last()->type & platform::MB_ICONMASK, platform::MB_ICONSTOP);
    }
    CEntityList list;
    list.Append(std::make_unique<CTavArc>(2.0, P(0, 0)));
    ChainBuilder(2, 0).LineTo(5, 0).Fill(list);
    // On the other side the circle grows from 2 to 3.5, and the call succeeds although the circle
    // is not joined to an offset line.
    EXPECT_EQ(ChainOffset(list, 1.5, 1, 0, 1, 0, 0), 1);
    EXPECT_DOUBLE_EQ(static_cast<CTavArc&>(*list.Entities().front()).GetRadius(), 3.5);
    const auto pieces = PiecesOf(list);
    EXPECT_TRUE(Near(pieces[1].s, P(2, 0))) << "the other members are not touched";
}

TEST_F(ContourOffsetTest, RefusalsLeaveTheChainAlone)
{
    struct Case {
        double distance;
        // In turn: no distance, a negative one, one too small to count, and a side that is neither
        // 0 nor 1.
        int side;
    } cases[] = {{0.0, 0}, {-1.0, 1}, {1e-6, 0}, {1.0, 2}};
    for (const Case& c : cases) {
        CEntityList list;
        SteppedShaft().Fill(list);
        EXPECT_EQ(ChainOffset(list, c.distance, c.side, 0, 1, 0, 0), 0);
        const auto pieces = PiecesOf(list);
        ASSERT_EQ(pieces.size(), 5u);
        EXPECT_TRUE(Near(pieces[0].s, P(0, 0)));
        EXPECT_TRUE(Near(pieces[4].e, P(40, 0)));
    }
}

TEST_F(ContourOffsetTest, CollinearLinesStayJoinedWithoutCornerArc)
{
    CEntityList list;
    ChainBuilder(0, 0).LineTo(5, 0).LineTo(10, 0).Fill(list);
    ASSERT_EQ(ChainOffset(list, 1.0, 0, 0, 1, 0, 0), 1);
    const auto pieces = PiecesOf(list);
    ASSERT_EQ(pieces.size(), 2u);
    // Without a turn both lines move the joint (5, 0) to the same point, so there is no gap for an
    // arc to fill.
    EXPECT_TRUE(Near(pieces[0].e, P(5, 1)));
    EXPECT_TRUE(Near(pieces[1].s, P(5, 1)));
}

TEST_F(ContourOffsetTest, ConvexCornerKeepsItsArcConcaveCornerIsCut)
{
    CEntityList list;
    ChainBuilder(0, 0).LineTo(10, 0).LineTo(10, 10).Fill(list);
    // The chain turns left at (10, 0), so its right side is the outer one. The gap from (10, -1)
    // to (11, 0) is filled by an arc about the old corner with the offset distance as radius,
    // turning the same way as the chain. The colour passed in goes to this new arc only.
    ASSERT_EQ(ChainOffset(list, 1.0, 1, 0, 1, 0xFF0000, 0), 1);  // right: convex side
    auto pieces = PiecesOf(list);
    ASSERT_EQ(pieces.size(), 3u);
    ASSERT_TRUE(pieces[1].arc);
    EXPECT_TRUE(Near(pieces[1].c, P(10, 0)));
    EXPECT_NEAR(pieces[1].r, 1.0, 1e-12);
    EXPECT_EQ(pieces[1].orientation, 2);
    EXPECT_EQ(list.Entities().front()->GetColor(), 0xFFFFFFu) << "members keep their colour";
    EXPECT_EQ((*std::next(list.Entities().begin()))->GetColor(), 0xFF0000u);

    CEntityList inner;
    ChainBuilder(0, 0).LineTo(10, 0).LineTo(10, 10).Fill(inner);
    // On the inner side the moved lines y = 1 and x = 9 overlap and are both cut at (9, 1).
    ASSERT_EQ(ChainOffset(inner, 1.0, 0, 0, 1, 0, 0), 1);
    pieces = PiecesOf(inner);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Near(pieces[0].e, P(9, 1)));
    EXPECT_TRUE(Near(pieces[1].s, P(9, 1)));
}

TEST_F(ContourOffsetTest, ClosedFlagDecidesTheCornerAtTheStart)
{
    // An open square (last end on first start) offset outwards.
    for (int closed : {0, 1}) {
        CEntityList list;
        ChainBuilder(0, 0).LineTo(10, 0).LineTo(10, 10).LineTo(0, 10).LineTo(0, 0).Fill(list);
        ASSERT_EQ(ChainOffset(list, 1.0, 1, closed, 1, 0, 0), 1);
        const auto pieces = PiecesOf(list);
        // All four corners of the square are convex on the right. The three inner joints get an
        // arc either way, giving 4 + 3 = 7 members; the flag adds the eighth, about (0, 0), at the
        // end of the list.
        EXPECT_EQ(pieces.size(), closed ? 8u : 7u);
        EXPECT_EQ(pieces.back().arc, closed == 1);
        if (closed) {
            EXPECT_TRUE(Near(pieces.back().c, P(0, 0)));
        }
    }
}

TEST_F(ContourOffsetTest, ModeOneJoinsTheTwoEnds)
{
    // Two crossing ends of an open chain are cut back to their crossing.
    CEntityList list;
    ChainBuilder(2, -2).LineTo(2, 10).LineTo(10, 10).LineTo(10, 2).LineTo(-2, 2).Fill(list);
    // The last argument turns on the joining. The first line moves from x = 2 to x = 2.5 and the
    // last, travelling left, from y = 2 to y = 2.5, so their crossing is (2.5, 2.5) and the stubs
    // beyond it are cut off.
    ASSERT_EQ(ChainOffset(list, 0.5, 1, 0, 1, 0, 1), 1);
    const auto pieces = PiecesOf(list);
    EXPECT_TRUE(Near(pieces.front().s, pieces.back().e));
    EXPECT_TRUE(Near(pieces.front().s, P(2.5, 2.5))) << Str(pieces.front().s);
}

TEST_F(ContourOffsetTest, ContourForwardsWithModeOneAsOpen)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(10, 0).LineTo(10, 10).LineTo(0, 10).LineTo(0, 0).Fill(
        contour.GetMemberList());
    // This is the square of the closed-flag test, which gives 7 members when open and 8 when
    // closed, so 7 with a line at the end shows that the contour was offset as an open chain.
    ASSERT_EQ(contour.Offset(1.0, 1, 1, 1, 0, 1), 1);
    // Open: no closing corner arc; the two ends were cut to their crossing.
    const auto pieces = PiecesOf(contour.GetMemberList());
    EXPECT_EQ(pieces.size(), 7u);
    EXPECT_FALSE(pieces.back().arc);
}

TEST(ContourCornerArc, OrientationByQuadrants)
{
    // a1 and a2 are directions in degrees, and the result is 2 for counter-clockwise, 1 for
    // clockwise and 0 for no answer. The shorter turn decides, also across 0: 300 to 10 gives 2
    // and 45 to 300 gives 1. Between opposite quadrants, as from 10 to 200, the side decides
    // instead. A negative angle such as -30 is accepted, but 400 yields 0.
    struct Case {
        double a1, a2;
        int side, expected;
    } cases[] = {
        {10, 80, 0, 2},    {80, 10, 0, 1},   {45, 100, 0, 2},  {45, 300, 0, 1},
        {100, 45, 1, 1},   {300, 10, 1, 2},  {10, 200, 0, 1},  {10, 200, 1, 2},
        {-30, 10, 0, 2},   {400, 10, 0, 0},  {90, 180, 0, 2},  {0, 300, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCornerArcOrientation(c.a1, c.a2, c.side), c.expected)
            << c.a1 << " " << c.a2 << " " << c.side;
    }
}

TEST_F(ContourOffsetTest, PairOffsetsJoinOrHandOutTheCornerArc)
{
    CTavLine a(P(0, 0), P(10, 0)), b(P(10, 0), P(10, 10));
    std::unique_ptr<CTavArc> corner;
    // Both lines are changed in place, and the corner pointer stays null when they can be cut at a
    // crossing. A caller has to test the pointer to know whether there is an arc to insert.
    ASSERT_EQ(ChainOffsetPairLineLine(a, b, 1.0, 0, corner), 1);  // left: crossing
    EXPECT_EQ(corner, nullptr);
    EXPECT_TRUE(Near(a.EndPoint(), P(9, 1)));
    EXPECT_TRUE(Near(b.StartPoint(), P(9, 1)));

    CTavLine c(P(0, 0), P(10, 0)), e(P(10, 0), P(10, 10));
    ASSERT_EQ(ChainOffsetPairLineLine(c, e, 1.0, 1, corner), 1);  // right: arc
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->IsDeleted(), 0);
    EXPECT_TRUE(Near(corner->StartPoint(), P(10, -1)));
    EXPECT_TRUE(Near(corner->EndPoint(), P(11, 0)));

    // Two tangent arcs: the second is left as it was.
    CTavArc f(P(5, 0), P(0, 0), P(0, 5));
    CTavArc g(P(-5, 10), P(0, 10), P(0, 5));  // leaves (0, 5) clockwise
    g.SetOrientation(1);
    const arctype_record gBefore = g.GetArcData();
    std::unique_ptr<CTavArc> none;
    // At (0, 5) both arcs head towards -x, so no corner arises. The first, counter-clockwise,
    // grows on its right from 5 to 6. The second keeps its radius of 5, so after this call it must
    // not be taken as already offset.
    ASSERT_EQ(ChainOffsetPairArcArc(f, g, 1.0, 1, none), 1);
    EXPECT_EQ(none, nullptr);
    EXPECT_DOUBLE_EQ(f.GetRadius(), 6.0);
    EXPECT_DOUBLE_EQ(g.GetRadius(), gBefore.radius);
}

TEST_F(ContourOffsetTest, ConnectMovesTheJointToTheCarriersCrossing)
{
    // Line-line: extended to the crossing only with force, or when it lies on both.
    CTavLine a(P(0, 0), P(4, 0)), b(P(10, 2), P(10, 10));
    // The carriers y = 0 and x = 10 cross at (10, 0), which lies on neither line. Without force
    // nothing may move, and the forced call below starts from these same lines.
    ConnectLineLine(a, b, 0);
    EXPECT_TRUE(Near(a.EndPoint(), P(4, 0)));
    ConnectLineLine(a, b, 1);
    EXPECT_TRUE(Near(a.EndPoint(), P(10, 0)));
    EXPECT_TRUE(Near(b.StartPoint(), P(10, 0)));

    // Line-arc: of two crossings the one nearer the line's end.
    CTavLine l(P(-10, 1), P(-1, 1));
    CTavArc arc(P(0, -5), P(0, 0), P(0, 5));  // right half of a circle of radius 5
    arc.SetOrientation(2);
    // The line y = 1 meets the circle at x = -4.899 and x = 4.899. The line's end at x = -1 is
    // nearer to the left one, so the line is shortened and the start of the arc moves round to it.
    ConnectLineArc(l, arc, 1);
    EXPECT_NEAR(l.EndPoint().x, -std::sqrt(24.0), 1e-9);
    EXPECT_NEAR(arc.StartPoint().x, -std::sqrt(24.0), 1e-9);
    EXPECT_NEAR(arc.StartPoint().y, 1.0, 1e-9);

    // Arc-arc: the crossing nearer the first arc's end.
    CTavArc c1(P(5, 0), P(0, 0), P(0, 5));
    CTavArc c2(P(6, 0), P(6, 5), P(6, 10));
    // The circles cross near (1.0, 4.9) and (5.0, 0.1), and the first is nearer to the end of c1
    // at (0, 5). The checks ask for a joint that lies on both circles, at 5 from each centre, and
    // is shared by the two arcs.
    ConnectArcArc(c1, c2, 1);
    EXPECT_NEAR(Distance2D(c1.EndPoint(), P(0, 0)), 5.0, 1e-9);
    EXPECT_NEAR(Distance2D(c1.EndPoint(), P(6, 5)), 5.0, 1e-9);
    EXPECT_TRUE(Near(c1.EndPoint(), c2.StartPoint()));
}

}  // namespace contour_offset_tests
