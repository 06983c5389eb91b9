// Winding, inside test and side of a point on turning profiles: a stepped
// shaft, a taper, a profile with an arc, a recess and a bore, open and
// closed, in both windings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContourTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace contoursides_test {

using contour_support::Pt;
using contour_support::ArcRec;

using Points = std::vector<rxyzcoord_record>;

std::unique_ptr<CContour> Chain(const Points& points, bool reversed = false)
{
    auto c = std::make_unique<CContour>();
    Points p = points;
    if (reversed)
        p.assign(points.rbegin(), points.rend());
    for (std::size_t i = 1; i < p.size(); ++i)
        c->AppendLineFromPoints(p[i - 1], p[i]);
    return c;
}

// Part profiles above the axis, closed along the axis, drawn
// counter-clockwise (right along the axis first).
const Points kSteppedShaft{Pt(0, 0), Pt(40, 0), Pt(40, 15), Pt(20, 15),
                           Pt(20, 10), Pt(0, 10), Pt(0, 0)};
const Points kTaper{Pt(0, 0), Pt(30, 0), Pt(30, 20), Pt(0, 10), Pt(0, 0)};
const Points kRecess{Pt(0, 0), Pt(30, 0), Pt(30, 10), Pt(14, 10), Pt(14, 6),
                     Pt(10, 6), Pt(10, 10), Pt(0, 10), Pt(0, 0)};
// A bore: the wall of a tube between radius 8 and 20.
const Points kBore{Pt(0, 8), Pt(40, 8), Pt(40, 20), Pt(0, 20), Pt(0, 8)};

struct Fixture {
    const char* name;
    const Points* points;
    rxyzcoord_record inside;
    rxyzcoord_record outside;
};

const Fixture kFixtures[] = {
    {"stepped shaft", &kSteppedShaft, Pt(30, 12), Pt(10, 12)},
    {"taper", &kTaper, Pt(20, 10), Pt(5, 18)},
    {"recess", &kRecess, Pt(20, 5), Pt(12, 8)},
    {"bore", &kBore, Pt(20, 15), Pt(20, 4)},
};

TEST(ContourSides, ClosedProfilesInBothWindings)
{
    for (const Fixture& f : kFixtures) {
        for (bool cw : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (cw ? " clockwise" : " counter-clockwise"));
            auto c = Chain(*f.points, cw);
            ASSERT_EQ(c->IsClosed(), 1);
            const int winding = c->GetOrientation(1);
            EXPECT_EQ(winding, cw ? 1 : 2);
            EXPECT_EQ(c->ClassifyPoint(f.inside), 2);
            EXPECT_EQ(c->ClassifyPoint(f.outside), 3);
            // Inside lies left of travel on a counter-clockwise chain.
            EXPECT_EQ(c->GetSideOfPoint(f.inside, winding), cw ? 1 : 0);
            EXPECT_EQ(c->GetSideOfPoint(f.outside, winding), cw ? 0 : 1);
        }
    }
}

TEST(ContourSides, OpenProfilesAreClosedByTheirChordForTheWinding)
{
    // The part profile without the axis line, drawn from the right end up.
    const Points open(kSteppedShaft.begin() + 1, kSteppedShaft.end() - 1);
    for (bool reversed : {false, true}) {
        auto c = Chain(open, reversed);
        ASSERT_EQ(c->IsClosed(), 0);
        EXPECT_EQ(c->GetOrientation(0), reversed ? 1 : 2);
        EXPECT_EQ(c->GetMemberCount(), 4);  // the closing line is gone again
        EXPECT_EQ(c->IsClosed(), 0);
    }
}

TEST(ContourSides, OpenChainSideFromTheNearestLine)
{
    // Travel from (0, 0) to (10, 0): a point above lies left.
    auto line = Chain({Pt(0, 0), Pt(10, 0)});
    EXPECT_EQ(line->GetSideOfPoint(Pt(5, 5), 2), 0);
    EXPECT_EQ(line->GetSideOfPoint(Pt(5, -5), 2), 1);
    auto back = Chain({Pt(0, 0), Pt(10, 0)}, true);
    EXPECT_EQ(back->GetSideOfPoint(Pt(5, 5), 2), 1);

    // The stepped shaft's upper outline, open: outside the part is right
    // of travel when it runs from the left end to the right end.
    auto shaft = Chain({Pt(0, 10), Pt(20, 10), Pt(20, 15), Pt(40, 15)});
    EXPECT_EQ(shaft->GetSideOfPoint(Pt(10, 12), 2), 0);
    EXPECT_EQ(shaft->GetSideOfPoint(Pt(30, 12), 2), 1);
    EXPECT_EQ(shaft->GetSideOfPoint(Pt(30, 18), 2), 0);

    CContour empty;
    EXPECT_EQ(empty.GetSideOfPoint(Pt(1, 1), 2), 2);
    EXPECT_EQ(empty.ClassifyPoint(Pt(1, 1)), 2);  // an empty chain holds every point
}

// A profile with a radius: a shaft end rounded by a quarter arc.
std::unique_ptr<CContour> ArcProfile(bool clockwise)
{
    auto c = std::make_unique<CContour>();
    c->AppendLineFromPoints(Pt(0, 0), Pt(30, 0));
    c->AppendLineFromPoints(Pt(30, 0), Pt(30, 5));
    c->AppendArc(ArcRec(20, 5, 10, 0, 90));  // counter-clockwise up to (20, 15)
    c->AppendLineFromPoints(Pt(20, 15), Pt(0, 15));
    c->AppendLineFromPoints(Pt(0, 15), Pt(0, 0));
    if (clockwise)
        c->GetMemberList().ReverseChain();
    return c;
}

TEST(ContourSides, ProfileWithAnArc)
{
    for (bool cw : {false, true}) {
        SCOPED_TRACE(cw ? "clockwise" : "counter-clockwise");
        auto c = ArcProfile(cw);
        ASSERT_EQ(c->IsClosed(), 1);
        EXPECT_EQ(c->GetOrientation(1), cw ? 1 : 2);
        EXPECT_EQ(c->ClassifyPoint(Pt(26, 12)), 2);  // under the arc
        EXPECT_EQ(c->ClassifyPoint(Pt(29, 14)), 3);  // beyond the arc
    }

    CContour arc;
    arc.AppendArc(ArcRec(0, 0, 5, 0, 90));
    EXPECT_EQ(arc.GetOrientation(0), 2);
    static_cast<CTavArc*>(arc.GetFirstMember())->SetOrientation(1);
    EXPECT_EQ(arc.GetOrientation(0), 1);
    auto single = Chain({Pt(0, 0), Pt(0, 10)});
    EXPECT_EQ(single->GetOrientation(0), 2);

    CContour circle;
    circle.AppendArc(ArcRec(0, 0, 5, 0, 360));
    EXPECT_EQ(circle.IsClosed(), 1);
    EXPECT_EQ(circle.ClassifyPoint(Pt(1, 1)), 2);
    EXPECT_EQ(circle.ClassifyPoint(Pt(6, 1)), 3);
}

// Vertices of a chain for the winding test: a line gives its ends once, a
// long arc its travel start and the points at a third and two thirds.
TEST(ContourSides, WindingSamples)
{
    auto c = ArcProfile(false);
    std::vector<rxyzcoord_record> v;
    ChainCollectVertices(c->GetMemberList(), v);
    ASSERT_EQ(v.size(), 7u);
    EXPECT_NEAR(v[2].x, 20 + 10 * std::cos(30 * M_PI / 180), 1e-6);
    EXPECT_NEAR(v[2].y, 5 + 10 * std::sin(30 * M_PI / 180), 1e-6);
    EXPECT_NEAR(v[3].x, 25.0, 1e-6);
    rxyzcoord_record p, a, b;
    ChainFindLowestLeftVertex(c->GetMemberList(), p, a, b);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(a.y, 15.0);
    EXPECT_EQ(b.x, 30.0);
}

// The ray of the inside test runs at 18.5 degrees; where it passes through
// the joint of two lines, neither line counts it.
TEST(ContourSides, RayThroughAJointIsNotCounted)
{
    rxyzcoord_record joint;
    GetPolarPoint(0, Pt(0, 0), 10.0, 18.5, &joint);
    auto c = Chain({Pt(-5, -5), Pt(joint.x, -5), joint, Pt(-5, 20), Pt(-5, -5)});
    EXPECT_EQ(c->ClassifyPoint(Pt(0, 0)), 3);
    EXPECT_EQ(c->ClassifyPoint(Pt(0, 1)), 2);
}

}  // namespace contoursides_test
