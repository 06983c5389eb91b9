// Corner arcs of two members and the corner rounding of contours.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ContourAlgoTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourRounding.h"
#include "geometry/math/MathCore.h"

namespace contour_rounding_tests {

using namespace contourtest;

// The millimetre tolerance of the work set-up: the side probe lies ten
// tolerances beyond the fillet, clear of the intersections' own tolerance.
class ContourRoundingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the new values are set, as TearDown has to put the old ones back for other
        // tests.
        m_saved = GetGeometryTolerance();
        m_savedChaining = GetChainingTolerance();
        SetGeometryTolerance(0.001);
        SetChainingTolerance(0.0001);
        SetTolerance(0.001);
    }
    void TearDown() override
    {
        SetGeometryTolerance(m_saved);
        SetChainingTolerance(m_savedChaining);
    }

    double m_saved = 0.0;
    double m_savedChaining = 0.0;
};

// The outline is brought to run counter-clockwise, and these values then choose the corners: 3
// rounds the convex ones, 2 the concave ones.
constexpr int kOutside = 3;
constexpr int kInside = 2;

TEST_F(ContourRoundingTest, CornerArcOfTwoLines)
{
    CTavLine a(P(20, 0), P(0, 0)), b(P(0, 0), P(0, 20));
    double r = 5.0;
    rxyzcoord_record point;
    arctype_record out;
    // The lines meet at the origin and run along the positive axes, so a circle of radius 5
    // touching both has its centre at (5, 5).
    ASSERT_EQ(CornerRadiusLineLine(&a, &b, &r, &point, &out), 1);
    EXPECT_NEAR(out.cx, 5.0, 1e-9);
    EXPECT_NEAR(out.cy, 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(out.radius, 5.0);
    EXPECT_EQ(out.unit, 1);
    // Seen from the centre, 540 is 180 plus a full turn and points to (0, 5) on the second line,
    // while 270 points to (5, 0) on the first. The angles are not brought into 0 to 360, so a
    // caller must not assume that range.
    EXPECT_NEAR(out.start_angle, 540.0, 1e-6);
    EXPECT_NEAR(out.end_angle, 270.0, 1e-6);
    EXPECT_EQ(GetGeometryTolerance(), 0.001) << "the tolerance is put back";

    struct Case {
        rxyzcoord_record a1, a2, b1, b2;
        double radius;
    } refused[] = {
        {P(20, 0), P(0, 0), P(0, 0), P(0, 20), 25.0},  // too large for the corner
        {P(0, 0), P(10, 0), P(0, 5), P(10, 5), 2.0},   // parallel
        {P(0, 0), P(10, 0), P(20, 5), P(20, 15), 2.0},  // meet only when extended
    };
    for (const Case& c : refused) {
        CTavLine l1(c.a1, c.a2), l2(c.b1, c.b2);
        r = c.radius;
        // All three refusals give 3. Radius 25 would touch 25 from the corner while the lines are
        // 20 long; the last pair would meet at (20, 0), which lies on neither line.
        EXPECT_EQ(CornerRadiusLineLine(&l1, &l2, &r, &point, &out), 3);
        EXPECT_EQ(GetGeometryTolerance(), 0.001);
    }
}

TEST_F(ContourRoundingTest, CornerArcOfLineAndArcAndOfTwoArcs)
{
    // A line running square into a circle of radius 10 about (10, 0).
    CTavLine line(P(-20, 0), P(0, 0));
    CTavArc arc(P(10, 10), P(10, 0), P(0, 0));
    arc.SetOrientation(1);
    double r = 2.0;
    rxyzcoord_record point;
    arctype_record out;
    ASSERT_EQ(CornerRadiusLineArc(&line, &arc, &r, &point, &out), 1);
    EXPECT_DOUBLE_EQ(out.radius, 2.0);
    const rxyzcoord_record centre = P(out.cx, out.cy);
    EXPECT_NEAR(std::fabs(out.cy), 2.0, 1e-9) << "touches the line";
    const double toCircle = Distance2D(centre, P(10, 0));
    // A fillet of radius 2 that touches the circle of radius 10 has its centre 12 away outside it
    // or 8 away inside it; either side is accepted here.
    EXPECT_TRUE(std::fabs(toCircle - 12.0) < 1e-6 || std::fabs(toCircle - 8.0) < 1e-6);
    EXPECT_LE(std::fabs(out.end_angle - out.start_angle), 180.0 + 1e-9);

    CTavArc a1(P(10, 0), P(0, 0), P(0, 10));
    // The circles about (0, 0) and (0, 20), both of radius 10, touch at (0, 10), where the first
    // arc ends and this one begins.
    CTavArc a2(P(0, 10), P(0, 20), P(10, 20));
    a2.SetOrientation(1);
    EXPECT_EQ(CornerRadiusArcArc(&a1, &a2, &r, &point, &out), 1);
    // Two circles of radius 1 with centres 100 apart: a fillet of radius 2 could have its centre
    // at most 3 from each, so none can reach both.
    CTavArc far1(P(1, 0), P(0, 0), P(0, 1));
    CTavArc far2(P(101, 0), P(100, 0), P(100, 1));
    EXPECT_NE(CornerRadiusArcArc(&far1, &far2, &r, &point, &out), 1);
}

// Tells whether each piece starts where the one before it ends and, if closed is set, whether the
// last returns to the first. Closed must not be asked for an empty list, because front and back
// need an element.
bool IsChain(const std::vector<Piece>& pieces, bool closed)
{
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (!Near(pieces[i - 1].e, pieces[i].s))
            return false;
    return !closed || Near(pieces.back().e, pieces.front().s);
}

// A rectangle drawn clockwise is turned round and gets four fillets, the
// last one closing the chain.
TEST_F(ContourRoundingTest, ClosedRectangleGetsFourFillets)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 0).LineTo(0, 0).Fill(
        contour.GetMemberList());
    const double r = 2.0;
    const int side = kOutside;
    EXPECT_EQ(RoundContourCorners(&contour, &r, &side), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 8u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Lines and fillets alternate from a line at index 0, so the last piece is the fillet that
        // leads back to the start.
        EXPECT_EQ(pieces[i].arc, i % 2 == 1) << i;
        if (pieces[i].arc) {
            EXPECT_NEAR(pieces[i].r, 2.0, 1e-12);
            EXPECT_EQ(pieces[i].orientation, 2);
        }
    }
    EXPECT_TRUE(IsChain(pieces, true));
    // The last fillet takes up the corner at (0, 0) and 2 units of the bottom line, which
    // therefore starts at (2, 0).
    EXPECT_TRUE(Near(pieces[0].s, P(2, 0))) << "reversed: the first member runs along the bottom";
}

TEST_F(ContourRoundingTest, OpenProfileRoundsItsOneCorner)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(10, 0).LineTo(10, 10).Fill(contour.GetMemberList());
    const double r = 3.0;
    const int side = kOutside;
    EXPECT_EQ(RoundContourCorners(&contour, &r, &side), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[0].s, P(0, 0)));
    // At a right angle a fillet takes its own radius off both lines: 10 - 3 = 7 on the first, and
    // the second starts at y = 3.
    EXPECT_TRUE(Near(pieces[0].e, P(7, 0)));
    EXPECT_TRUE(Near(pieces[1].c, P(7, 3)));
    EXPECT_TRUE(Near(pieces[2].s, P(10, 3)));
    EXPECT_TRUE(Near(pieces[2].e, P(10, 10)));
    EXPECT_TRUE(IsChain(pieces, false));
}

// A member too short for the radius is spanned by the fillet of its
// neighbours and goes.
TEST_F(ContourRoundingTest, ShortMemberBetweenTwoLongOnesIsSpanned)
{
    CContour contour;
    ChainBuilder(0, 0).LineTo(10, 0).LineTo(10.2, 0.2).LineTo(10.2, 10).Fill(
        contour.GetMemberList());
    const double r = 2.0;
    const int side = kOutside;
    // The middle line is only about 0.28 long. Its neighbours, extended, meet at (10.2, 0), and a
    // radius of 2 from there gives the ends (8.2, 0) and (10.2, 2).
    EXPECT_EQ(RoundContourCorners(&contour, &r, &side), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[0].e, P(8.2, 0)));
    EXPECT_TRUE(pieces[1].arc);
    EXPECT_TRUE(Near(pieces[2].s, P(10.2, 2)));
    EXPECT_TRUE(IsChain(pieces, false));
}

// A concave corner is rounded only when the inside is asked for; its fillet
// runs on with the chain.
TEST_F(ContourRoundingTest, SideDecidesWhichCornersAreRounded)
{
    // An L-shaped outline drawn counter-clockwise, with six corners of which the one at (10, 10)
    // is concave. Six lines plus five fillets make 11 members, six plus one make 7.
    auto make = [](CContour& contour) {
        ChainBuilder(0, 0)
            .LineTo(20, 0)
            .LineTo(20, 10)
            .LineTo(10, 10)
            .LineTo(10, 20)
            .LineTo(0, 20)
            .LineTo(0, 0)
            .Fill(contour.GetMemberList());
    };
    const double r = 1.0;
    CContour convex;
    make(convex);
    int side = kOutside;
    RoundContourCorners(&convex, &r, &side);
    EXPECT_EQ(convex.GetMemberCount(), 11) << "five convex corners";
    EXPECT_TRUE(IsChain(PiecesOf(convex.GetMemberList()), true));

    CContour concave;
    make(concave);
    side = kInside;
    RoundContourCorners(&concave, &r, &side);
    const auto pieces = PiecesOf(concave.GetMemberList());
    ASSERT_EQ(pieces.size(), 7u) << "the one concave corner";
    EXPECT_TRUE(IsChain(pieces, true));
    ASSERT_TRUE(pieces[3].arc);
    // The centre lies in the notch, outside the outline, one radius from both lines. The outline
    // turns right here, which makes the fillet clockwise.
    EXPECT_TRUE(Near(pieces[3].c, P(11, 11)));
    EXPECT_EQ(pieces[3].orientation, 1);
}

TEST_F(ContourRoundingTest, RefusalsAndRadiiThatFitNowhere)
{
    const double r = 50.0;
    const int side = kOutside;
    CTavLine line(P(0, 0), P(1, 1));
    // An entity that is not a contour gives 6, and a contour without members gives 0.
    EXPECT_EQ(RoundContourCorners(&line, &r, &side), 6);
    CContour empty;
    EXPECT_EQ(RoundContourCorners(&empty, &r, &side), 0);

    CContour contour;
    ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 0).LineTo(0, 0).Fill(
        contour.GetMemberList());
    // No corner of a 20 by 10 rectangle has room for radius 50, yet the result is still 1, so the
    // member count has to show whether anything was rounded.
    EXPECT_EQ(RoundContourCorners(&contour, &r, &side), 1);
    const auto pieces = PiecesOf(contour.GetMemberList());
    ASSERT_EQ(pieces.size(), 4u) << "only turned round";
    EXPECT_TRUE(Near(pieces[0].s, P(0, 0)));
    EXPECT_TRUE(Near(pieces[0].e, P(20, 0)));
}

}  // namespace contour_rounding_tests
namespace contour_rounding_tests {

// The side test must not depend on the tolerance in force: at the default
// tolerance (1e-05) and the inch tolerance the same corners are rounded as
// at the millimetre tolerance.
TEST(ContourRoundingTolerance, SideChoiceHoldsAtEveryTolerance)
{
    // There is no fixture to restore the tolerances, so the test does it at its end. The checks in
    // between use EXPECT, which does not leave the test early on a failure.
    const double savedGeometry = GetGeometryTolerance();
    const double savedWorking = GetTolerance();
    for (double g : {1e-5, 5e-5, 1e-3}) {
        SetGeometryTolerance(g);
        SetTolerance(g);
        // The same L-shaped outline as in the side test, built anew for each contour since
        // rounding changes it in place.
        auto make = [](CContour& contour) {
            ChainBuilder(0, 0).LineTo(20, 0).LineTo(20, 10).LineTo(10, 10).LineTo(10, 20)
                .LineTo(0, 20).LineTo(0, 0).Fill(contour.GetMemberList());
        };
        const double r = 1.0;
        CContour convex;
        make(convex);
        int side = kOutside;
        RoundContourCorners(&convex, &r, &side);
        EXPECT_EQ(convex.GetMemberCount(), 11) << "five convex corners at " << g;
        CContour concave;
        make(concave);
        side = kInside;
        RoundContourCorners(&concave, &r, &side);
        EXPECT_EQ(concave.GetMemberCount(), 7) << "one concave corner at " << g;
    }
    SetGeometryTolerance(savedGeometry);
    SetTolerance(savedWorking);
}

}  // namespace contour_rounding_tests
