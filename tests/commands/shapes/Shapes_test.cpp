/*
 * Checks the geometry of the shapes without commands or files. A shape gets its sizes first and
 * BuildProfile then makes the boundary members from them, or AddCircleArc in the case of a circle;
 * the tests read those members back, mostly as text. A table covers the plain profiles, one row
 * per shape. The tests after it cover rounded corners, transforms and the angles they keep,
 * crossings, picking, drawing, listing and the cutting of a boundary between two points. The
 * expected numbers follow from the sizes given in the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "geometry/objects/shapes/Circle.h"
#include "geometry/objects/shapes/CircRing.h"
#include "geometry/objects/shapes/Clamp.h"
#include "geometry/objects/shapes/Groove.h"
#include "geometry/objects/shapes/Polygon.h"
#include "geometry/objects/shapes/Rect.h"
#include "geometry/objects/shapes/RectRing.h"
#include "geometry/objects/shapes/RegisterShapeClasses.h"
#include "geometry/objects/shapes/Slot.h"
#include "geometry/objects/shapes/Track.h"
#include "commands/shapes/ShapesTestSupport.h"
#include "geometry/DrawingTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/edit/LineCorners.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "platform/base/Archive.h"

namespace detail_shapesTest {

const rxyzcoord_record kOrigin{0.0, 0.0, 0.0};

std::unique_ptr<CShapeBase> Groove(int type, double side, rxyzcoord_record at, double top = 0,
                                   int topKind = 0, double base = 0, int baseKind = 0)
{
    // Depth 2 and width 3 are fixed for all grooves here. Type 0 at (10, 5) therefore goes down to
    // (10, 3), across to (7, 3) and up to (7, 5), while type 1 goes up and to the right instead.
    auto g = std::make_unique<CTavGroove>();
    g->SetStartPoint(at);
    g->SetGrooveType(type);
    // The side angle leans both walls and the width is measured at the base. At 45 degrees and
    // depth 2 each wall moves 2 sideways, from (10, 5) to (8, 3) and from (5, 3) to (3, 5), so the
    // opening is 3 + 2 + 2 = 7 wide.
    g->SetDimensions(2.0, 3.0, side, top, base);
    g->SetCornerKinds(topKind, baseKind);
    g->SetProfileOption(1);
    g->BuildProfile(20263, 0xFFFFFF);
    return g;
}

// Puts the two ends in text order, so a line and its reverse give the same string. It casts
// without a check, so it may be given lines only.
std::string SortedLine(const CTavEntity& e)
{
    const auto& line = static_cast<const CTavLine&>(e);
    std::string a = detail_shapesTestSupport::Point(line.StartPoint());
    std::string b = detail_shapesTestSupport::Point(line.EndPoint());
    return a < b ? a + "-" + b : b + "-" + a;
}

}  // namespace detail_shapesTest

// ---- profiles: a row per shape, inputs -> members ----------------------------------

struct ProfileCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // A function and not a finished shape, so the shape is built while its test runs and not while
    // the table is being registered.
    std::function<std::unique_ptr<CShapeBase>()> make;
    std::vector<std::string> members;
};

class ShapeProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ShapeProfileTest, BuildsTheMembersInChainOrder)
{
    const ProfileCase& c = GetParam();
    auto shape = c.make();
    // Equal vectors mean equal order and direction too, so a boundary with the right lines in
    // another sequence fails.
    EXPECT_EQ(Members(*shape), c.members);
}

INSTANTIATE_TEST_SUITE_P(
    Families, ShapeProfileTest,
    ::testing::Values(
        ProfileCase{"ExternalGroove",
                    [] { return detail_shapesTest::Groove(0, 0.0, {10, 5, 0}); },
                    {"(10, 5)-(10, 3)", "(10, 3)-(7, 3)", "(7, 3)-(7, 5)"}},
        ProfileCase{"ExternalGrooveSides45",
                    [] { return detail_shapesTest::Groove(0, 45.0, {10, 5, 0}); },
                    {"(10, 5)-(8, 3)", "(8, 3)-(5, 3)", "(5, 3)-(3, 5)"}},
        ProfileCase{"InternalGroove",
                    [] { return detail_shapesTest::Groove(1, 0.0, {10, 5, 0}); },
                    {"(10, 5)-(10, 7)", "(10, 7)-(13, 7)", "(13, 7)-(13, 5)"}},
        ProfileCase{"RightFaceGroove",
                    [] { return detail_shapesTest::Groove(2, 0.0, {0, 0, 0}); },
                    {"(0, 0)-(-2, 0)", "(-2, 0)-(-2, 3)", "(-2, 3)-(0, 3)"}},
        ProfileCase{"Slot",
                    [] {
                        // A slot has just its two long sides, half the breadth from the centre
                        // line; its ends stay open.
                        auto s = std::make_unique<CTavSlot>(40.0, 10.0, rxyzcoord_record{}, 0.0);
                        s->BuildProfile(20023, 0xFFFFFF);
                        return std::unique_ptr<CShapeBase>(std::move(s));
                    },
                    {"(-20, -5)-(20, -5)", "(20, 5)-(-20, 5)"}},
        ProfileCase{"Track",
                    [] {
                        auto t = std::make_unique<CTavTrack>();
                        // The length of 40 lies between the arc centres, so with radius 10 the
                        // whole track measures 60 by 20. Each member starts where the one before
                        // it ends.
                        t->SetParameters(40.0, 10.0, 0.0, rxyzcoord_record{});
                        t->BuildProfile(20039, 0xFFFFFF);
                        return std::unique_ptr<CShapeBase>(std::move(t));
                    },
                    {"(-20, -10)-(20, -10)", "arc (20, 0) r10 270..90", "(20, 10)-(-20, 10)",
                     "arc (-20, 0) r10 90..270"}},
        ProfileCase{"SquareByDiameter",
                    [] {
                        auto p = std::make_unique<CTavPolygon>();
                        // The diameter goes through the corners, so they lie 1 from the centre at
                        // 45 degrees, which gives 0.7071. At angle 0 the first side lies flat at
                        // the bottom.
                        p->SetByOuterDiameter(4, 0.0, 0.0, 2.0, rxyzcoord_record{});
                        p->BuildProfile(20038, 0xFFFFFF);
                        return std::unique_ptr<CShapeBase>(std::move(p));
                    },
                    {"(-0.7071, -0.7071)-(0.7071, -0.7071)", "(0.7071, -0.7071)-(0.7071, 0.7071)",
                     "(0.7071, 0.7071)-(-0.7071, 0.7071)", "(-0.7071, 0.7071)-(-0.7071, -0.7071)"}},
        ProfileCase{"CircularRing",
                    [] {
                        auto r = std::make_unique<CTavCircularRing>();
                        // Outer diameter 10 gives radius 5, and the width of 2 leaves 3 for the
                        // inner circle.
                        r->SetParameters(10.0, 2.0, rxyzcoord_record{});
                        r->BuildProfile(20044, 0xFFFFFF);
                        return std::unique_ptr<CShapeBase>(std::move(r));
                    },
                    {"arc (0, 0) r5 0..360", "arc (0, 0) r3 0..360"}},
        ProfileCase{"RectangularRing",
                    [] {
                        auto r = std::make_unique<CTavRectRing>();
                        // The width is taken off on each side, so the inner outline is 20 - 4 = 16
                        // by 10 - 4 = 6. The outer outline comes first in the list.
                        r->SetParameters(20.0, 10.0, 2.0, 0.0, rxyzcoord_record{});
                        r->BuildProfile(20043, 0xFFFFFF);
                        return std::unique_ptr<CShapeBase>(std::move(r));
                    },
                    {"(-10, -5)-(10, -5)", "(10, -5)-(10, 5)", "(10, 5)-(-10, 5)",
                     "(-10, 5)-(-10, -5)", "(-8, -3)-(8, -3)", "(8, -3)-(8, 3)", "(8, 3)-(-8, 3)",
                     "(-8, 3)-(-8, -3)"}},
        ProfileCase{"RectangleByOppositeCorners",
                    [] {
                        auto r = std::make_unique<CTavRectangle>();
                        // The first corner is the upper right one, so the chain starts at (10, 0),
                        // with the x of the first and the y of the second corner, and runs to the
                        // left.
                        r->SetCorners({10, 20, 0}, {0, 0, 0});
                        r->BuildProfile(20143, 0xFFFFFF);
                        return std::unique_ptr<CShapeBase>(std::move(r));
                    },
                    {"(10, 0)-(0, 0)", "(0, 0)-(0, 20)", "(0, 20)-(10, 20)", "(10, 20)-(10, 0)"}}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// The radius of 5 shortens each side at both ends, so the bottom of 100 runs from -45 to 45 at y =
// -20.
TEST(RectangleTest, RoundedCornersGiveEightMembersWithTheBottomBetweenTheArcs)
{
    CTavRectangle rect;
    rect.SetParameters(100.0, 40.0, 5.0, 0.0, detail_shapesTest::kOrigin, 20037);
    rect.BuildProfile(20037, 0xFFFFFF);
    ASSERT_EQ(rect.GetBoundary().GetCount(), 8);
    const CTavEntity& bottom = *rect.GetBoundary().Entities().front();
    ASSERT_EQ(bottom.GetType(), ENTITY_LINE);
    EXPECT_EQ(detail_shapesTest::SortedLine(bottom), "(-45, -20)-(45, -20)");
    int arcs = 0;
    for (auto& e : rect.GetBoundary().Entities())
        if (e->GetType() == ENTITY_ARC) {
            ++arcs;
            EXPECT_NEAR(static_cast<CTavArc&>(*e).GetRadius(), 5.0, 1e-9);
            EXPECT_EQ(static_cast<CTavArc&>(*e).GetAngleUnit(), 1);
        }
    EXPECT_EQ(arcs, 4);
    // The four sides and four arcs join end to end, so the profile counts as chained; the open
    // slot in ShapeBaseTest does not.
    EXPECT_EQ(rect.IsProfileChained(), 1);
}

TEST(RectangleTest, ByCornerTurnsAboutTheCornerAndTracksRotationOnlyInClones)
{
    CTavRectangle rect;
    // The centre lies (10, 5) from the corner. A quarter turn makes that (-5, 10), which puts it
    // at (0, 15).
    rect.SetParameters(20.0, 10.0, 0.0, 90.0, {5, 5, 0}, 20142);
    rect.BuildProfile(20142, 0xFFFFFF);
    rxyzcoord_record first{}, second{};
    rect.GetCorners(first, second);
    EXPECT_NEAR(first.x, 5.0, 1e-6);
    EXPECT_NEAR(second.x, 0.0, 1e-6);  // the centre (15, 10) turned about (5, 5)
    EXPECT_NEAR(second.y, 15.0, 1e-6);
    // Rotate leaves the stored angle of the original at 90, but turns that of a clone from 90 to
    // 100. Code that reads GetRotation after a turn has to know which of the two it holds.
    rect.Rotate(0, 0, 0, 10.0);
    EXPECT_DOUBLE_EQ(rect.GetRotation(), 90.0);
    auto clone = rect.Clone();
    clone->Rotate(0, 0, 0, 10.0);
    EXPECT_DOUBLE_EQ(static_cast<CTavRectangle&>(*clone).GetRotation(), 100.0);
}

TEST(RectangleTest, MirroredByCentreKeepsAnAngleThatRebuildsTheMirroredBoundary)
{
    CTavRectangle rect;
    rect.SetParameters(20.0, 10.0, 0.0, 30.0, {10, 0, 0}, 20037);
    rect.BuildProfile(20037, 0xFFFFFF);
    // The centre (10, 0) lies on the mirror axis and stays where it is, so only the angle has to
    // change.
    rect.Mirror(0, 0, 0, 0.0);  // about the x axis
    CTavRectangle rebuilt;
    double l, b, r, a;
    rxyzcoord_record p{};
    rect.GetParameters(l, b, r, a, p);
    // Building a second rectangle from the reported values tests the angle by its effect. A
    // rectangle looks the same after half a turn, so the angle itself may have more than one right
    // value.
    rebuilt.SetParameters(l, b, r, a, p, 20037);
    rebuilt.BuildProfile(20037, 0xFFFFFF);
    std::vector<std::string> got, want;
    for (auto& e : rect.GetBoundary().Entities())
        got.push_back(detail_shapesTest::SortedLine(*e));
    for (auto& e : rebuilt.GetBoundary().Entities())
        want.push_back(detail_shapesTest::SortedLine(*e));
    // Mirroring can change the order and direction of the members, so both lists are compared as
    // sorted sets of undirected lines.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST(CornerTest, RoundingOrientsBothLinesTowardsTheCornerAndTrims)
{
    CTavLine a({0, 0, 0}, {10, 0, 0});
    CTavLine b({10, 0, 0}, {10, 10, 0});
    // At a right angle a radius of 2 cuts 2 off each line. Line b started at the corner; it is
    // turned round, so that both lines now end at the arc.
    const arctype_record arc = RoundLineCorner(a, b, 2.0);
    // The status belongs to the latest corner call, so it has to be read before the next one.
    EXPECT_EQ(GetLastCornerStatus(), 0);
    EXPECT_EQ(Describe(a), "(0, 0)-(8, 0)");
    EXPECT_EQ(Describe(b), "(10, 10)-(10, 2)");
    EXPECT_EQ(arc.unit, 1);
    EXPECT_NEAR(arc.cx, 8.0, 1e-9);
    EXPECT_NEAR(arc.cy, 2.0, 1e-9);

    CTavLine c({0, 0, 0}, {3, 0, 0});
    CTavLine d({3, 0, 0}, {3, 3, 0});
    // A radius of 100 would need 100 of each line and they are 3 long. The call fails, but the
    // lines have been turned all the same, so a caller cannot expect them back as they were.
    RoundLineCorner(c, d, 100.0);
    EXPECT_NE(GetLastCornerStatus(), 0);
    EXPECT_EQ(Describe(c), "(0, 0)-(3, 0)");  // oriented, untrimmed
    EXPECT_EQ(Describe(d), "(3, 3)-(3, 0)");

    CTavLine e({0, 0, 0}, {10, 0, 0});
    CTavLine f({10, 0, 0}, {10, 10, 0});
    rxyzcoord_record s{}, t{};
    // At a right angle a chamfer of 2 trims the lines just as a rounding of 2 does.
    ChamferLineCorner(e, f, 2.0, s, t);
    EXPECT_EQ(Describe(e), "(0, 0)-(8, 0)");
    EXPECT_EQ(Describe(f), "(10, 10)-(10, 2)");
}

TEST(GrooveTest, TopRadiusStartsTheChainOnTheSurfaceAndFullBaseCornersDropTheBase)
{
    auto top = detail_shapesTest::Groove(0, 0.0, {10, 5, 0}, 0.5, 0);
    rxyzcoord_record start{};
    ASSERT_EQ(top->GetStartPoint(start), 1);
    // The top radius of 0.5 widens the opening, so the chain starts that much outside the wall at
    // x = 10, still on the surface y = 5.
    EXPECT_NEAR(start.x, 10.5, 1e-9);
    EXPECT_NEAR(start.y, 5.0, 1e-9);
    // Two walls, the base and one arc at each top corner.
    EXPECT_EQ(top->GetBoundary().GetCount(), 5);

    // Two base radii of 1.5 use up the width of 3 and meet at x = 8.5. The base line would have no
    // length, so it must not be in the list.
    auto base = detail_shapesTest::Groove(0, 0.0, {10, 5, 0}, 0.0, 0, 1.5, 0);
    for (auto& e : base->GetBoundary().Entities())
        EXPECT_NE(Describe(*e), "(8.5, 3)-(8.5, 3)");
    EXPECT_EQ(base->GetBoundary().GetCount(), 4);  // two sides, two arcs
}

TEST(GrooveTest, ACornerThatCannotBeRoundedStaysSharpWithoutAnArc)
{
    // A base radius of 40 cannot fit a groove 2 deep and 3 wide. The result is the same three
    // lines as with no radius at all.
    auto groove = detail_shapesTest::Groove(0, 0.0, {10, 5, 0}, 0.0, 0, 40.0, 0);
    for (auto& e : groove->GetBoundary().Entities())
        EXPECT_EQ(e->GetType(), ENTITY_LINE);
    EXPECT_EQ(Members(*groove),
              (std::vector<std::string>{"(10, 5)-(10, 3)", "(10, 3)-(7, 3)", "(7, 3)-(7, 5)"}));
}

TEST(GrooveTest, ScalingDoublesTheDimensionsButNotTheSideAngle)
{
    auto shape = detail_shapesTest::Groove(0, 30.0, {10, 5, 0}, 0.5, 0, 0.25, 1);
    // Lengths grow with the factor, including the corner sizes, 0.5 to 1 and 0.25 to 0.5. An angle
    // does not depend on scale and stays at 30.
    shape->Scale(0, 0, 0, 2.0);
    double depth, width, side, top, base;
    static_cast<CTavGroove&>(*shape).GetDimensions(depth, width, side, top, base);
    EXPECT_DOUBLE_EQ(depth, 4.0);
    EXPECT_DOUBLE_EQ(width, 6.0);
    EXPECT_DOUBLE_EQ(side, 30.0);
    EXPECT_DOUBLE_EQ(top, 1.0);
    EXPECT_DOUBLE_EQ(base, 0.5);
}

TEST(PolygonTest, SizesFollowEachOtherAndTooLargeCornersAreNotAdded)
{
    CTavPolygon hexagon;
    hexagon.SetBySideLength(6, 0.0, 0.0, 10.0, {});
    int sides;
    double radius, angle, diameter;
    hexagon.GetByOuterDiameter(sides, radius, angle, diameter);
    // The outer diameter follows from the side as side / sin(180 / n): 10 / sin(30) = 20.
    EXPECT_NEAR(diameter, 20.0, 1e-6);

    // In a square of side 10 two roundings of 5 just meet in the middle of a side, so 5 still fits
    // and 5.1 does not.
    EXPECT_TRUE(CTavPolygon::CornerRadiusFits(4, 10.0, 5.0));
    EXPECT_FALSE(CTavPolygon::CornerRadiusFits(4, 10.0, 5.1));
    // The limit is half the side times the tangent of half the inner angle. A hexagon has 120
    // degrees inside, so this is 5 * tan(60), about 8.66; for a square tan(45) gives the 5 above.
    EXPECT_NEAR(CTavPolygon::LargestCornerRadius(6, 10.0), 5.0 * std::tan(60.0 * M_PI / 180.0),
                1e-6);

    CTavPolygon tooRound;
    // A corner radius of 50 is far above the limit of 5, so the square is built with four plain
    // sides and no error.
    tooRound.SetBySideLength(4, 50.0, 0.0, 10.0, {});
    tooRound.BuildProfile(20038, 0xFFFFFF);
    for (auto& e : tooRound.GetBoundary().Entities())
        EXPECT_EQ(e->GetType(), ENTITY_LINE);
    EXPECT_EQ(tooRound.GetBoundary().GetCount(), 4);

    CTavPolygon square;
    square.SetBySideLength(4, 0.0, 0.0, 10.0, {});
    square.BuildProfile(20038, 0xFFFFFF);
    // Against a side of 10, a value just below it is accepted and one 0.00002 above it is refused,
    // so the margin is smaller than that.
    EXPECT_EQ(square.TestValue(9.99999), 1);
    EXPECT_EQ(square.TestValue(10.00002), 0);
}

TEST(PolygonTest, OnlyAClonedPolygonAddsTheRotateAngle)
{
    CTavPolygon drawn;
    drawn.SetBySideLength(3, 0.0, 0.0, 10.0, {});
    drawn.BuildProfile(20038, 0xFFFFFF);
    // Cloned before either is turned, so both start from angle 0 and differ only in being a clone
    // or not.
    auto clone = drawn.Clone();
    drawn.Rotate(0, 0, 0, 15.0);
    clone->Rotate(0, 0, 0, 15.0);
    int n;
    double r, a, s;
    drawn.GetBySideLength(n, r, a, s);
    EXPECT_DOUBLE_EQ(a, 0.0);
    static_cast<CTavPolygon&>(*clone).GetBySideLength(n, r, a, s);
    EXPECT_DOUBLE_EQ(a, 15.0);
}

TEST(RingTest, PointsOnlyOnTheirOutlinesAreOnThem)
{
    CTavCircularRing ring;
    ring.SetParameters(10.0, 2.0, {});
    ring.BuildProfile(20044, 0xFFFFFF);
    // The circles have radii 5 and 3. The point (0, 4) lies in the material between them but on
    // neither, so it does not count as on the ring.
    EXPECT_EQ(ring.IsPointOn({5, 0, 0}), 1);
    EXPECT_EQ(ring.IsPointOn({0, 3, 0}), 1);
    EXPECT_EQ(ring.IsPointOn({0, 4, 0}), 0);
    EXPECT_EQ(ring.IsPointOn({50, 50, 0}), 0);

    CTavRectRing rect;
    rect.SetParameters(20.0, 10.0, 2.0, 0.0, {});
    rect.BuildProfile(20043, 0xFFFFFF);
    EXPECT_EQ(rect.IsPointOn({0, -5, 0}), 1);
    // The outer side is at y = -5 and the inner one at y = -3, so -4 falls between them.
    EXPECT_EQ(rect.IsPointOn({0, -4, 0}), 0);
}

TEST(IntersectionTest, TracksPolygonsAndRingsAnswerFromTheirMembers)
{
    CTavLine cut({-100, 0, 0}, {100, 0, 0});
    auto count = [&](CShapeBase& shape) {
        // A new list for each shape, so the counts do not add up.
        CPointListArray points;
        rxyzcoord_record a{}, b{};
        EXPECT_EQ(shape.IntersectAt(a, b, &cut, 0, &points), 1);
        return points.size();
    };
    CTavTrack track;
    track.SetParameters(40.0, 10.0, 0.0, {});
    track.BuildProfile(20039, 0xFFFFFF);
    EXPECT_EQ(count(track), 2u);  // (-30, 0) and (30, 0)
    CTavPolygon square;
    square.SetByOuterDiameter(4, 0.0, 0.0, 2.0, {});
    square.BuildProfile(20038, 0xFFFFFF);
    // The square crosses the x axis at its left and right sides, near -0.7071 and 0.7071.
    EXPECT_EQ(count(square), 2u);
    CTavCircularRing ring;
    ring.SetParameters(10.0, 2.0, {});
    ring.BuildProfile(20044, 0xFFFFFF);
    // Two crossings for each circle, at 5 and 3 on both sides of the centre.
    EXPECT_EQ(count(ring), 4u);

    // The point is input and output: it goes in as the place to look from and comes back as the
    // nearest crossing.
    rxyzcoord_record near{28, 1, 0};
    track.IntersectNearest(near, &cut);
    EXPECT_NEAR(near.x, 30.0, 1e-9);
    EXPECT_NEAR(near.y, 0.0, 1e-9);
}

TEST(CircleTest, TransformsMoveTheBoundaryWithTheCentre)
{
    CTavCircle circle(20.0, {0, 0, 0});
    circle.AddCircleArc();
    circle.Move(5.0, 1.0);
    // Scaling is about the origin, so the moved centre (5, 1) goes to (10, 2) and the radius from
    // 10 to 20.
    circle.Scale(0, 0, 0, 2.0);
    rxyzcoord_record centre{};
    circle.GetCentrePoint(centre);
    EXPECT_EQ(detail_shapesTestSupport::Point(centre), "(10, 2)");
    EXPECT_EQ(Describe(*circle.GetBoundary().Entities().front()), "arc (10, 2) r20 0..360");
    EXPECT_DOUBLE_EQ(circle.GetDiameter(), 40.0);

    CTavCircle plain(20.0, {0, 0, 0});
    rxyzcoord_record key{};
    // This circle has no arc in its boundary, so the key point must come from centre and diameter.
    // The top of the circle, (0, 10), is nearest to (3, 9).
    plain.GetNearestKeyPoint({3, 9, 0}, key);
    EXPECT_EQ(detail_shapesTestSupport::Point(key), "(0, 10)");
    EXPECT_EQ(plain.Clone()->GetType(), ENTITY_SHAPE);
    // A clone copies the empty boundary as it is and adds no arc of its own.
    EXPECT_EQ(static_cast<CShapeBase&>(*plain.Clone()).GetBoundary().GetCount(), 0);
}

TEST(ClampTest, CopiesAreByCentreAndAClickInsidePicksTheClamp)
{
    // The constructor takes the point as the centre, so the second of the two points is that same
    // (100, 100).
    CFixtureClamp clamp(50.0, 20.0, 10.0, -5.0, {100, 100, 0});
    EXPECT_EQ(clamp.GetDefinitionKind(), 1);
    rxyzcoord_record first{}, second{};
    clamp.GetCorners(first, second);
    EXPECT_EQ(detail_shapesTestSupport::Point(second), "(100, 100)");
    clamp.SetParameters(50.0, 20.0, 10.0, -5.0, 90.0, {0, 0, 0});
    clamp.BuildProfile(20118, 0xFFFFFF);
    auto copy = clamp.Clone();
    auto& c = static_cast<CFixtureClamp&>(*copy);
    EXPECT_EQ(c.GetDefinitionKind(), 1);
    c.GetCorners(first, second);
    // By centre both points are equal, and the copy has to keep it that way after the turn by 90
    // degrees.
    EXPECT_EQ(detail_shapesTestSupport::Point(second), detail_shapesTestSupport::Point(first));
    EXPECT_DOUBLE_EQ(c.GetHeight(), 10.0);
    EXPECT_DOUBLE_EQ(c.GetBottomZ(), -5.0);
    rxyzcoord_record lo{}, hi{};
    clamp.GetMinCorner(lo);
    clamp.GetMaxCorner(hi);
    EXPECT_NEAR(hi.y - lo.y, 50.0, 1e-6);  // long sides along y at 90 degrees
    // A point within the outline counts as distance 0, so a click in the middle of the clamp finds
    // it without coming near an edge.
    EXPECT_DOUBLE_EQ(clamp.DistanceTo({1, 1, 0}), 0.0);
    // Turned by 90 degrees the clamp reaches half its breadth of 20, that is 10, along x. From x =
    // 20 another 10 remain.
    EXPECT_NEAR(clamp.DistanceTo({20, 0, 0}), 10.0, 1e-6);
}

TEST(ClampTest, HatchIsDrawnInsideTheClampInItsColour)
{
    CFixtureClamp clamp;
    clamp.SetParameters(50.0, 20.0, 10.0, 0.0, 0.0, {0, 0, 0});
    clamp.BuildProfile(20118, 0xFFFFFF);
    // Set after the profile was built in white, so the pen colour below shows that the hatch
    // follows the clamp's own colour.
    clamp.SetColor(0x00FF00);
    drawing_test::UnitView view;
    // Makes the view the active one for as long as this object lives, so it has to be there before
    // the drawing calls.
    CActiveEntityViewScope active(&view);
    drawing_test::RecordingDC dc;
    clamp.DrawDC(&dc);
    EXPECT_GT(dc.lines, 4);  // the hatch alone, no boundary
    ASSERT_FALSE(dc.pens.empty());
    EXPECT_EQ(dc.pens.front().color, 0x00FF00u);
    drawing_test::RecordingDC both;
    clamp.DrawWithPen(&both, 0, 1, 0x0000FF);
    // DrawWithPen draws the same hatch and adds the four sides.
    EXPECT_EQ(both.lines, dc.lines + 4);
}

TEST(ListingTest, ToolTipShowsTitleLayerRowsAndTheMemberUnderTheCursor)
{
    CTavTrack track;
    track.SetParameters(40.0, 10.0, 0.0, {});
    track.BuildProfile(20039, 0xFFFFFF);
    CTooltipFormat format;
    format.pointFormat = "%.1f, %.1f";
    format.valueFormat = "%.1f";
    // The label and its value are joined without a separator, so the layer text brings its own
    // space; the sizes do not, as in "Length40.0".
    format.layerText = " L1";
    // Lies on the lower line of the track, at y = -10, so the pick has a member to find.
    format.pickPoint = {0, -10, 0};
    format.pickTolerance = 0.5;
    std::string text;
    track.GetPropertyText(text, format);
    // rfind from position 0 gives 0 only when the text begins with this string, so whatever
    // follows is left open.
    EXPECT_EQ(text.rfind("Track\n\nLayer name L1\nCenter point0.0, 0.0\nLength40.0\n"
                         "Arc radius10.0\nRotation angle0.0\n\n",
                         0),
              0u)
        << text;
    EXPECT_GT(text.size(), 80u);  // the member's own text follows

    RecordingListPage page;
    track.FillListPage(page, "L1", {0, -10, 0}, 0.5, nullptr, 0xFF);
    EXPECT_EQ(page.texts[CListPageInterface::IDC_LIST_TITLE], "Track");
    // The list page shows six decimals, independent of the formats set for the tool tip.
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST],
              (std::vector<std::string>{"Layer name = L1", "Center point = 0.000000, 0.000000",
                                        "Length = 40.000000", "Arc radius = 10.000000",
                                        "Rotation angle = 0.000000"}));
    EXPECT_FALSE(page.enabled[CListPageInterface::IDC_LIST_PREV]);  // the first member
    EXPECT_TRUE(page.enabled[CListPageInterface::IDC_LIST_NEXT]);
    // Next and Prev walk the boundary from the picked member.
    EXPECT_EQ(page.walkCount, track.GetBoundary().GetCount());
    EXPECT_EQ(page.walkCurrent, track.EntityAt({0, -10, 0}, 0.5));
}

// The slot keeps its angle between 0 and 360 however often it is turned, and
// scaling grows its sizes but not its angle; the width a slot or a track
// takes is its breadth or its two arc radii, each with its own small margin.
TEST(SlotTrackTest, SlotAngleStaysInOneTurnAndWidthsFitWithTheirMargins)
{
    struct Turn {
        double built, turnedBy, expected;
    };
    // 350 + 20 comes back as 10 and 10 - 20 as 350, but 340 + 20 stays at 360 and is not turned
    // into 0. Both ends of the range can therefore occur.
    for (const Turn& t : {Turn{350.0, 20.0, 10.0}, Turn{10.0, -20.0, 350.0}, Turn{340.0, 20.0, 360.0},
                          Turn{0.0, 90.0, 90.0}}) {
        SCOPED_TRACE(t.built);
        CTavSlot slot(40.0, 10.0, detail_shapesTest::kOrigin, t.built);
        slot.BuildProfile(20023, 0xFFFFFF);
        // The slot updates its angle on the object itself, where the rectangle and the polygon do
        // so only on a clone.
        slot.Rotate(0, 0, 0, t.turnedBy);
        EXPECT_NEAR(slot.GetRotation(), t.expected, 1e-9);
    }

    CTavSlot slot(40.0, 10.0, detail_shapesTest::kOrigin, 30.0);
    slot.BuildProfile(20023, 0xFFFFFF);
    slot.Scale(0, 0, 0, 2.0);
    EXPECT_DOUBLE_EQ(slot.GetLength(), 80.0);
    EXPECT_DOUBLE_EQ(slot.GetBreadth(), 20.0);
    EXPECT_DOUBLE_EQ(slot.GetRotation(), 30.0);

    CTavTrack track;
    track.SetParameters(40.0, 10.0, 0.0, detail_shapesTest::kOrigin);
    track.BuildProfile(20039, 0xFFFFFF);
    struct Fit {
        // A reference, so the track and the slot must outlive the list of cases.
        const CShapeBase& shape;
        double width;
        int fits;
    };
    // No profile is built here, so the answer has to come from the breadth and not from the
    // boundary.
    CTavSlot narrow(40.0, 10.0, detail_shapesTest::kOrigin, 0.0);
    // The track takes two radii, 20, and accepts 0.0005 more but not 0.002. The slot takes its
    // breadth of 10 and accepts 0.00001 more but not 0.0001, so its margin is the tighter one.
    for (const Fit& f : {Fit{track, 20.0005, 1}, Fit{track, 20.002, 0}, Fit{narrow, 10.00001, 1},
                         Fit{narrow, 10.0001, 0}}) {
        SCOPED_TRACE(f.width);
        EXPECT_EQ(f.shape.TestValue(f.width), f.fits);
    }
}

TEST(ShapeBaseTest, InsideOnAndOutsideTheBoundary)
{
    CTavRectangle rect;
    rect.SetParameters(100.0, 40.0, 5.0, 0.0, detail_shapesTest::kOrigin, 20037);
    rect.BuildProfile(20037, 0xFFFFFF);
    EXPECT_EQ(rect.ContainsPoint({0, 0, 0}), 1);
    // A point on the boundary itself counts as not contained.
    EXPECT_EQ(rect.ContainsPoint({0, -20, 0}), 0);
    EXPECT_EQ(rect.ContainsPoint({200, 0, 0}), 0);
    CTavTrack small;
    small.SetParameters(10.0, 2.0, 0.0, {});
    small.BuildProfile(20039, 0xFFFFFF);
    // The small track measures 14 by 4 and lies around the same centre, well within 100 by 40.
    EXPECT_EQ(rect.ContainsExtents(small), 1);
    EXPECT_EQ(small.ContainsExtents(rect), 0);

    rxyzcoord_record free{};
    // In a closed boundary each end of a member meets a neighbour, so there is no free end to
    // report.
    EXPECT_EQ(rect.FindFreeEnd(rect.GetBoundary().Entities().front().get(), free), 0);
    CTavSlot slot(40.0, 10.0, rxyzcoord_record{}, 0.0);
    slot.BuildProfile(20023, 0);
    EXPECT_EQ(slot.IsProfileChained(), 0);
    rxyzcoord_record reference{};
    // A groove with no profile has no reference point: the call returns 0 and overwrites the
    // argument with the marker value, so a caller must test the result before using the point.
    EXPECT_EQ(static_cast<const CShapeBase&>(CTavGroove()).GetReferencePoint(reference), 0);
    EXPECT_DOUBLE_EQ(reference.x, -999999.999);
}

TEST(ShapeBaseTest, StretchBetweenTwoPointsOfTheBoundary)
{
    CTavRectangle rect;
    rect.SetParameters(10.0, 10.0, 0.0, 0.0, detail_shapesTest::kOrigin, 20037);
    rect.BuildProfile(20037, 0xFFFFFF);
    CContour part;
    // The stretch follows the chain from the first point to the second, round the corner (5, -5).
    // The first and last members are cut at the points given.
    EXPECT_EQ(rect.ExtractContourBetween({0, -5, 0}, {5, 0, 0}, part), 1);
    std::vector<std::string> members;
    for (auto& e : part.GetMemberList().Entities())
        members.push_back(Describe(*e));
    EXPECT_EQ(members, (std::vector<std::string>{"(0, -5)-(5, -5)", "(5, -5)-(5, 0)"}));
}

TEST(ShapeBaseTest, SplitProfileGivesBothStretchesBetweenTwoPoints)
{
    CTavRectangle rect;
    rect.SetParameters(10.0, 10.0, 0.0, 0.0, detail_shapesTest::kOrigin, 20037);
    rect.BuildProfile(20037, 0xFFFFFF);
    const std::size_t before = rect.GetBoundary().Entities().size();
    auto members = [](const CContour& c) {
        std::vector<std::string> out;
        for (auto& e : c.GetMemberList().Entities())
            out.push_back(Describe(*e));
        return out;
    };
    CContour longWay, shortWay;
    // The second contour runs from p1 to p2 and the first holds the rest, from p2 on round to p1.
    // Both keep the direction of the chain, and together they make up the whole outline.
    EXPECT_EQ(rect.SplitProfile({0, -5, 0}, {5, 0, 0}, longWay, shortWay), 1);
    EXPECT_EQ(members(longWay), (std::vector<std::string>{"(5, 0)-(5, 5)", "(5, 5)-(-5, 5)",
                                                          "(-5, 5)-(-5, -5)", "(-5, -5)-(0, -5)"}));
    EXPECT_EQ(members(shortWay), (std::vector<std::string>{"(0, -5)-(5, -5)", "(5, -5)-(5, 0)"}));
    // The shape's own boundary is left whole.
    EXPECT_EQ(rect.GetBoundary().Entities().size(), before);

    // A second point off the boundary: both are the whole boundary, split at p1.
    CContour first, second;
    EXPECT_EQ(rect.SplitProfile({0, -5, 0}, {50, 50, 0}, first, second), 1);
    // The bottom line is cut in two at p1, so four members become five and the chain now starts at
    // that point. The call still returns 1, so the result alone does not tell that p2 was off the
    // boundary.
    EXPECT_EQ(members(first).size(), before + 1);
    EXPECT_EQ(members(first).front(), "(0, -5)-(5, -5)");
    EXPECT_EQ(members(second), members(first));
}

TEST(ShapeBaseTest, ApplyColorsRecoloursLiveMembersOnly)
{
    CTavRectangle rect;
    rect.SetParameters(10.0, 10.0, 0.0, 0.0, detail_shapesTest::kOrigin, 20037);
    rect.BuildProfile(20037, 0xFFFFFF);
    auto& members = rect.GetBoundary().Entities();
    members.front()->SetDeleted(1);
    // With 1 as the first argument the live members take the first of the four colours. The others
    // are all different, so a wrong choice would show.
    rect.ApplyColors(1, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456);
    // The deleted member keeps the white it was built with.
    EXPECT_EQ(members.front()->GetColor(), 0xFFFFFFu);
    for (auto it = std::next(members.begin()); it != members.end(); ++it)
        EXPECT_EQ((*it)->GetColor(), 0x0000FFu);
    // The shape's own colour is not a member's.
    EXPECT_EQ(rect.GetColor(), 0xFFFFFFu);
}
