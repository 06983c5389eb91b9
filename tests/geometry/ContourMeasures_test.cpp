// Sections of a contour between two points, replacing a stretch, extreme
// points inside a box, the crossing with a diameter and the length.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "ContourTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace contourmeasures_test {

using contour_support::Pt;
using contour_support::ArcRec;
using contour_support::Polyline;
using contour_support::Vertices;
using contour_support::ExpectVertices;

// The stepped shaft's outline from the axis at the left to the axis at the right.
const std::vector<rxyzcoord_record> kShaft{Pt(0, 0),   Pt(0, 10),  Pt(20, 10),
                                           Pt(20, 15), Pt(40, 15), Pt(40, 0)};

TEST(ContourSectionCopy, CopyBetweenPoints)
{
    CContour shaft;
    Polyline(shaft, kShaft);
    auto forward = shaft.CopyBetweenPoints(Pt(0, 10), Pt(40, 15));
    ASSERT_TRUE(forward);
    ExpectVertices(*forward, {Pt(0, 10), Pt(20, 10), Pt(20, 15), Pt(40, 15)});
    for (const auto& e : forward->GetMemberList().Entities())
        EXPECT_EQ(e->GetId(), 0);  // copies made from data
    auto backward = shaft.CopyBetweenPoints(Pt(40, 15), Pt(20, 10));
    ASSERT_TRUE(backward);
    ExpectVertices(*backward, {Pt(20, 10), Pt(20, 15), Pt(40, 15)});
    auto none = shaft.CopyBetweenPoints(Pt(5, 10), Pt(30, 15));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetMemberCount(), 0);
    CContour empty;
    EXPECT_FALSE(empty.CopyBetweenPoints(Pt(0, 0), Pt(1, 1)));
}

TEST(ContourSectionCopy, ReplaceSection)
{
    // A blank with the part's shoulder joined in between two points.
    CContour blank;
    Polyline(blank, {Pt(0, 0), Pt(0, 20), Pt(50, 20), Pt(50, 0)});
    CContour shoulder;
    Polyline(shoulder, {Pt(10, 20), Pt(10, 12), Pt(30, 12), Pt(30, 20)});
    EXPECT_EQ(blank.ReplaceSection(Pt(10, 20), Pt(30, 20), shoulder), 1);
    ExpectVertices(blank, {Pt(0, 0), Pt(0, 20), Pt(10, 20), Pt(10, 12), Pt(30, 12), Pt(30, 20),
                           Pt(50, 20), Pt(50, 0)});
    // The same with the points given the other way round.
    CContour again;
    Polyline(again, {Pt(0, 0), Pt(0, 20), Pt(50, 20), Pt(50, 0)});
    EXPECT_EQ(again.ReplaceSection(Pt(30, 20), Pt(10, 20), shoulder), 1);
    ExpectVertices(again, Vertices(blank));
    // A replacement drawn the other way goes in turned round: its members
    // went in as drawn and broke the chain at both of its ends.
    CContour backwards;
    Polyline(backwards, {Pt(30, 20), Pt(30, 12), Pt(10, 12), Pt(10, 20)});
    for (const auto& [from, to] : {std::pair{Pt(10, 20), Pt(30, 20)}, std::pair{Pt(30, 20), Pt(10, 20)}}) {
        CContour turned;
        Polyline(turned, {Pt(0, 0), Pt(0, 20), Pt(50, 20), Pt(50, 0)});
        EXPECT_EQ(turned.ReplaceSection(from, to, backwards), 1);
        ExpectVertices(turned, Vertices(blank));
    }

    EXPECT_EQ(blank.ReplaceSection(Pt(10, 25), Pt(30, 20), shoulder), 0);

    // Both points at the end: the replacement is appended, lines cloned.
    CContour open;
    Polyline(open, {Pt(0, 0), Pt(0, 10)});
    CContour tail;
    Polyline(tail, {Pt(0, 10), Pt(5, 10)});
    tail.GetFirstMember()->SetId(77);
    EXPECT_EQ(open.ReplaceSection(Pt(0, 10), Pt(0, 10), tail), 1);
    ExpectVertices(open, {Pt(0, 0), Pt(0, 10), Pt(5, 10)});
    EXPECT_EQ(open.GetLastMember()->GetId(), 77);
}

TEST(ContourSectionCopy, SectionMidPoint)
{
    CContour arc;
    arc.AppendArc(ArcRec(0, 0, 10, 300, 60));
    rxyzcoord_record s, e, mid;
    arc.GetStartPoint(s);
    arc.GetEndPoint(e);
    arc.GetSectionMidPoint(mid, s, e);
    EXPECT_NEAR(mid.x, 10.0, 1e-6);
    EXPECT_NEAR(mid.y, 0.0, 1e-6);

    CContour shaft;
    Polyline(shaft, kShaft);
    shaft.GetSectionMidPoint(mid, Pt(30, 15), Pt(10, 10));
    EXPECT_NEAR(mid.x, 15.0, 1e-9);  // the first member from the nearer point on
    EXPECT_NEAR(mid.y, 10.0, 1e-9);
    shaft.GetSectionMidPoint(mid, Pt(30, 15), Pt(30, 15));
    EXPECT_EQ(mid.x, 30.0);
}

TEST(ContourExtremes, FindExtremeInBox)
{
    CContour c;
    Polyline(c, {Pt(0, 0), Pt(0, 10), Pt(20, 10)});
    c.AppendArc(ArcRec(20, 15, 5, 270, 90));  // bulges right to x = 25
    Polyline(c, {Pt(20, 20), Pt(40, 20), Pt(40, 30), Pt(60, 30), Pt(60, 0)});
    struct Case {
        const char* name;
        rxyzcoord_record a, b;
        int mode;
        rxyzcoord_record expected;
    };
    const Case cases[] = {
        {"highest within x 0..35", Pt(0, -5), Pt(35, 50), 2, Pt(20, 20)},
        {"highest everywhere", Pt(0, -5), Pt(70, 50), 2, Pt(40, 30)},
        {"lowest", Pt(-1, -5), Pt(70, 50), 3, Pt(0, 0)},
        {"rightmost within y 5..25", Pt(-5, 5), Pt(100, 25), 1, Pt(40, 20)},
        {"rightmost of the arc band", Pt(-5, 11), Pt(100, 19), 1, Pt(25, 15)},
        {"leftmost within y 20..30", Pt(-5, 20), Pt(100, 30), 0, Pt(20, 20)},
    };
    for (const Case& k : cases) {
        rxyzcoord_record out{-1, -1, 0};
        EXPECT_EQ(c.FindExtremeInBox(k.a, k.b, out, k.mode), 1);
        EXPECT_NEAR(out.x, k.expected.x, 1e-6) << k.name;
        EXPECT_NEAR(out.y, k.expected.y, 1e-6) << k.name;
    }
}

TEST(ContourExtremes, IntersectAtDiameter)
{
    CContour shaft;
    Polyline(shaft, kShaft);
    double x = -1.0;
    EXPECT_EQ(shaft.IntersectAtDiameter(x, 24.0), 1);
    EXPECT_DOUBLE_EQ(x, 40.0);
    EXPECT_EQ(shaft.IntersectAtDiameter(x, 40.0), 0);

    CContour dome;
    dome.AppendArc(ArcRec(0, 0, 10, 0, 180));
    EXPECT_EQ(dome.IntersectAtDiameter(x, 12.0), 1);
    EXPECT_NEAR(x, 8.0, 1e-9);
}

TEST(ContourMeasure, LengthEndPointsAndFollowing)
{
    CContour half;
    half.AppendArc(ArcRec(0, 0, 10, 90, 270));
    EXPECT_NEAR(half.GetLength(), 31.41592653, 1e-9);
    CContour shaft;
    Polyline(shaft, kShaft);
    EXPECT_DOUBLE_EQ(shaft.GetLength(), 10 + 20 + 5 + 20 + 15);
    EXPECT_EQ(shaft.IsMemberEndPoint(Pt(20, 15)), 1);
    EXPECT_EQ(shaft.IsMemberEndPoint(Pt(20, 12)), 0);

    rxyzcoord_record p;
    EXPECT_EQ(shaft.FollowFromStart(p), 1);
    EXPECT_EQ(p.x, 0.0);  // no later member starts where the first one does
    EXPECT_EQ(p.y, 0.0);
    CContour empty;
    EXPECT_EQ(empty.FollowFromStart(p), 0);
}

}  // namespace contourmeasures_test
