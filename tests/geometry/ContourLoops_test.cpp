// Self-crossings of a contour: the search that cuts and records them, the
// loops traced through them, and crossings with another contour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ContourTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace contourloops_test {

using contour_support::Pt;
using contour_support::ArcRec;
using contour_support::Polyline;

bool Near(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

TEST(ContourLoops, NoCrossings)
{
    CContour square;
    Polyline(square, {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10), Pt(0, 0)});
    for (auto& e : square.GetMemberList().Entities())
        e->SetId(40);
    EXPECT_EQ(square.FindSelfIntersections(), 0);
    EXPECT_TRUE(square.GetIntersections().empty());
    ASSERT_EQ(square.GetMemberCount(), 4);
    int id = 1;
    for (auto& e : square.GetMemberList().Entities())
        EXPECT_EQ(e->GetId(), id++);

    // Two arcs meeting tangentially, and a line going on from the second.
    CContour s;
    s.AppendArc(ArcRec(0, 0, 5, 180, 360));  // (-5, 0) below to (5, 0)
    s.AppendArc(ArcRec(10, 0, 5, 0, 180));   // over the top, clockwise
    static_cast<CTavArc*>(s.GetLastMember())->SetOrientation(CTavArc::CLOCKWISE);
    s.AppendLineFromPoints(Pt(15, 0), Pt(15, -10));
    ASSERT_EQ(s.IsChained(), 1);
    EXPECT_EQ(s.FindSelfIntersections(), 0);
    EXPECT_EQ(s.GetMemberCount(), 3);
}

TEST(ContourLoops, FigureEightGivesTwoTriangles)
{
    CContour eight(101);
    eight.SetId(5);
    Polyline(eight, {Pt(0, 0), Pt(2, 2), Pt(2, 0), Pt(0, 2), Pt(0, 0)});
    ASSERT_EQ(eight.FindSelfIntersections(), 1);
    ASSERT_EQ(eight.GetIntersections().size(), 1u);
    const CContourIntersection& record = *eight.GetIntersections().front();
    EXPECT_TRUE(Near(record.m_point, Pt(1, 1)));
    EXPECT_EQ(eight.GetMemberCount(), 6);
    // Both branch entries begin at the crossing.
    rxyzcoord_record s;
    record.m_pFirst->GetStartPoint(s);
    EXPECT_TRUE(Near(s, Pt(1, 1)));
    record.m_pSecond->GetStartPoint(s);
    EXPECT_TRUE(Near(s, Pt(1, 1)));

    std::vector<std::unique_ptr<CContour>> loops;
    eight.SplitIntoLoops(loops);
    EXPECT_TRUE(eight.GetIntersections().empty());
    ASSERT_EQ(loops.size(), 2u);
    std::vector<int> windings;
    for (auto& loop : loops) {
        EXPECT_EQ(loop->GetMemberCount(), 3);
        EXPECT_EQ(loop->IsClosed(), 1);
        EXPECT_EQ(loop->IsChained(), 1);
        EXPECT_EQ(loop->GetOrientationCode(), 101);
        EXPECT_EQ(loop->GetWinding(), 0);
        EXPECT_EQ(loop->GetId(), 5);
        windings.push_back(loop->GetOrientation(1));
    }
    // The two lobes of a figure-eight turn opposite ways.
    EXPECT_NE(windings[0], windings[1]);
    EXPECT_EQ(eight.GetMemberCount(), 6);
}

// A line crosses an arc that is not its neighbour twice: two records, the
// crossing nearer to the arc's start first, and both members cut twice.
TEST(ContourLoops, LineCrossingAnArcTwice)
{
    CContour c;
    c.AppendArc(ArcRec(0, 0, 5, 0, 180));  // (5, 0) over the top to (-5, 0)
    Polyline(c, {Pt(-5, 0), Pt(-5, 3), Pt(6, 3), Pt(6, 10)});
    ASSERT_EQ(c.FindSelfIntersections(), 1);
    ASSERT_EQ(c.GetIntersections().size(), 2u);
    EXPECT_TRUE(Near(c.GetIntersections().front()->m_point, Pt(4, 3)));
    EXPECT_TRUE(Near(c.GetIntersections().back()->m_point, Pt(-4, 3)));
    EXPECT_EQ(c.GetMemberCount(), 8);
    // Every member still runs on from the one before it: no piece was cut
    // outside the member it came from.
    for (auto& e : c.GetMemberList().Entities()) {
        rxyzcoord_record a, b;
        e->GetStartPoint(a);
        e->GetEndPoint(b);
        EXPECT_FALSE(Near(a, b));
    }
    EXPECT_NEAR(c.GetLength(), 0.5 * 5 * 6.283185306 + 3 + 11 + 7, 1e-6);
    EXPECT_EQ(c.IsChained(), 1);
}

// A pentagram crosses itself five times; every piece of it ends up in
// exactly one closed loop.
TEST(ContourLoops, PentagramSplitsIntoClosedLoops)
{
    CContour star;
    std::vector<rxyzcoord_record> points;
    for (int i = 0; i <= 5; ++i) {
        const double a = (90.0 + 144.0 * i) * 3.14159265358979 / 180.0;
        points.push_back(Pt(10 * std::cos(a), 10 * std::sin(a)));
    }
    points.back() = points.front();
    Polyline(star, points);
    ASSERT_EQ(star.FindSelfIntersections(), 1);
    EXPECT_EQ(star.GetIntersections().size(), 5u);
    EXPECT_EQ(star.GetMemberCount(), 15);
    std::vector<std::unique_ptr<CContour>> loops;
    star.SplitIntoLoops(loops);
    int members = 0;
    for (auto& loop : loops) {
        EXPECT_EQ(loop->IsClosed(), 1);
        EXPECT_EQ(loop->IsChained(), 1);
        members += loop->GetMemberCount();
    }
    EXPECT_EQ(members, 15);
    for (auto& e : star.GetMemberList().Entities())
        EXPECT_EQ(e->IsSelected(), 1);  // every piece was walked
}

// A saw of many teeth and a line back through all of them at half height:
// every tooth member is crossed once, however far apart the two stand in
// the chain and however many pieces the cuts insert.
TEST(ContourLoops, LongSawCrossedByOneLine)
{
    constexpr int kTeeth = 300;
    std::vector<rxyzcoord_record> points;
    for (int i = 0; i < kTeeth; ++i) {
        points.push_back(Pt(i, 0));
        points.push_back(Pt(i + 0.5, 1));
    }
    points.push_back(Pt(kTeeth, 0));
    points.push_back(Pt(kTeeth + 1, 0.5));
    points.push_back(Pt(-1, 0.5));
    CContour chain;
    Polyline(chain, points);
    ASSERT_EQ(chain.FindSelfIntersections(), 1);
    ASSERT_EQ(chain.GetIntersections().size(), static_cast<std::size_t>(2 * kTeeth));
    std::vector<double> xs;
    for (const auto& record : chain.GetIntersections()) {
        EXPECT_NEAR(record->m_point.y, 0.5, 1e-9);
        xs.push_back(record->m_point.x);
    }
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 2 * kTeeth; ++i)
        EXPECT_NEAR(xs[static_cast<std::size_t>(i)], 0.25 + 0.5 * i, 1e-9);
    // Each crossing cut a tooth and the line once.
    EXPECT_EQ(chain.GetMemberCount(), 2 * kTeeth + 2 + 2 * (2 * kTeeth));
    EXPECT_EQ(chain.IsChained(), 1);
}

TEST(ContourLoops, CrossingsWithAnotherContour)
{
    CContour square;
    Polyline(square, {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10), Pt(0, 0)});
    CContour bar;
    Polyline(bar, {Pt(-5, 5), Pt(15, 5)});
    square.FindIntersectionsWith(bar);
    ASSERT_EQ(square.GetIntersections().size(), 2u);
    EXPECT_EQ(square.GetMemberCount(), 6);
    EXPECT_EQ(bar.GetMemberCount(), 3);
    EXPECT_EQ(bar.IsChained(), 1);
    EXPECT_EQ(square.IsChained(), 1);
}

TEST(ContourLoops, MemberTests)
{
    CContour c;
    CTavLine a(Pt(0, 0), Pt(10, 0));
    CTavLine b(Pt(10.05, 0), Pt(10, 10));
    EXPECT_EQ(c.IsCommonEndPoint(&a, &b, Pt(10, 0)), 1);   // joints match within 0.1
    EXPECT_EQ(c.IsCommonEndPoint(&a, &b, Pt(5, 0)), 0);
    EXPECT_EQ(c.IsPointInMemberBox(&a, Pt(5, 0)), 1);
    EXPECT_EQ(c.IsPointInMemberBox(&a, Pt(11, 0)), 0);
    EXPECT_EQ(c.IsPointInMemberBox(&b, Pt(10.02, 5)), 1);
    CTavArc arc(ArcRec(0, 0, 5, 0, 180));
    EXPECT_EQ(c.IsPointInMemberBox(&arc, Pt(0, 4.9)), 1);  // widened to the arc's top
    EXPECT_EQ(c.IsPointInMemberBox(&arc, Pt(0, 5.5)), 0);
}

// An outward offset of a block with a narrow notch: the notch walls cross
// and leave a small reversed loop, which the clean-up drops.
TEST(ContourOffsetCleanup, KeepsTheLongestLoopOfTheOriginalWinding)
{
    CContour block;
    Polyline(block, {Pt(0, 0), Pt(30, 0), Pt(30, 10), Pt(16, 10), Pt(16, 6), Pt(14, 6),
                     Pt(14, 10), Pt(0, 10), Pt(0, 0)});
    CContour original;
    original.Copy(block);
    ASSERT_EQ(block.GetOrientation(1), 2);
    EXPECT_EQ(block.OffsetWithCleanup(Pt(15, 30), 3.0, 1, 0xFF, 1, 0), 1);
    EXPECT_EQ(block.IsClosed(), 1);
    EXPECT_EQ(block.IsChained(), 1);
    EXPECT_EQ(block.GetOrientation(1), 2);
    EXPECT_EQ(block.FindSelfIntersections(), 0);
    // The block grown by 3 with round corners; over the notch the arcs
    // about its two upper corners meet at (15, 12.83).
    EXPECT_NEAR(block.GetLength(), 2 * (30 + 10) + 2 * 3.141592653 * 3, 0.5);
    for (const auto& e : block.GetMemberList().Entities()) {
        rxyzcoord_record p;
        e->GetStartPoint(p);
        EXPECT_NEAR(original.DistanceTo(p), 3.0, 1e-6) << p.x << " " << p.y;
    }

    CContour empty;
    EXPECT_EQ(empty.OffsetWithCleanup(Pt(1, 1), 1.0, 1, 0xFF, 1, 0), 4);
}

TEST(ContourOffsetCleanup, OffsetTowardsAPoint)
{
    CContour square;
    Polyline(square, {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10), Pt(0, 0)});
    EXPECT_EQ(square.OffsetTowardsPoint(Pt(5, 5), 1.0, 1, 0xFF, 0), 1);  // inwards
    EXPECT_NEAR(square.GetLength(), 32.0, 1e-6);
    CContour empty;
    EXPECT_EQ(empty.OffsetTowardsPoint(Pt(5, 5), 1.0, 1, 0xFF, 0), 4);
}

}  // namespace contourloops_test
