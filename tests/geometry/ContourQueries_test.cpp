// Where lines and entities meet a contour.
#include <gtest/gtest.h>

#include <vector>

#include "ContourTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace contourqueries_test {

using contour_support::Pt;
using contour_support::ArcRec;
using contour_support::Polyline;

// Checks what a contour reports where lines and arcs meet it: the number of meetings, whether an
// entity counts as crossing, which members and points come back, and what a callback receives per
// hit. Each test builds a small contour whose hits can be worked out by hand.
TEST(ContourQueries, CountIntersectionsCountsJointsOnce)
{
    CContour rect;
    Polyline(rect, {Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10), Pt(0, 0)});
    struct Case {
        const char* name;
        rxyzcoord_record a, b;
        int count;
    };
    // The inner-corner line y = x - 20 meets the bottom and the right side in one point, (20, 0),
    // so two members are hit but the count is 1. The closing corner (0, 0) is the same case
    // between the last member and the first.
    const Case cases[] = {
        {"across two sides", Pt(-5, 5), Pt(25, 5), 2},
        {"through an inner corner", Pt(15, -5), Pt(25, 5), 1},
        {"through the closing corner", Pt(-5, 5), Pt(5, -5), 1},
        {"through two corners", Pt(-2, -1), Pt(22, 11), 2},
        {"missing", Pt(30, 0), Pt(30, 10), 0},
    };
    for (const Case& k : cases) {
        CTavLine line(k.a, k.b);
        EXPECT_EQ(rect.CountIntersections(&line), k.count) << k.name;
    }
}

TEST(ContourQueries, CrossesEntity)
{
    CContour c;
    Polyline(c, {Pt(0, 0), Pt(10, 0), Pt(10, 10)});
    // One touch at a joint is no crossing, but an end resting inside a member is, as are two
    // touches by the same line.
    CTavLine touchingJoint(Pt(10, 0), Pt(20, -5));
    EXPECT_EQ(c.CrossesEntity(&touchingJoint), 0);
    CTavLine endInside(Pt(5, 0), Pt(5, -5));
    EXPECT_EQ(c.CrossesEntity(&endInside), 1);
    CTavLine across(Pt(5, 5), Pt(15, 5));
    EXPECT_EQ(c.CrossesEntity(&across), 1);
    CTavLine twoTouches(Pt(0, 0), Pt(10, 10));  // touches the two free ends
    EXPECT_EQ(c.CrossesEntity(&twoTouches), 1);
    CTavArc arc(ArcRec(10, 5, 2, 0, 360));
    EXPECT_EQ(c.CrossesEntity(&arc), 1);
}

TEST(ContourQueries, FindLineIntersectionsSlots)
{
    // The arc first, then a line member: the later single hit takes the
    // second slot again.
    CContour arcFirst;
    arcFirst.AppendArc(ArcRec(0, 0, 5, 0, 180));
    Polyline(arcFirst, {Pt(-5, 0), Pt(-5, 10), Pt(8, 10), Pt(8, 0)});
    CTavEntity *m1 = nullptr, *m2 = nullptr;
    rxyzcoord_record p1, p2;
    const CLineRecord cut{Pt(-10, 3), Pt(10, 3)};
    // The line y = 3 cuts the arc at x = -4 and 4 and the sides at x = -5 and 8: four hits for two
    // slots. The count covers them all, while the slots end up with the arc and the side at x = 8.
    EXPECT_EQ(arcFirst.FindLineIntersections(cut, m1, m2, p1, p2), 4);
    EXPECT_EQ(m1, arcFirst.GetFirstMember());
    EXPECT_EQ(m2, arcFirst.GetLastMember());
    EXPECT_DOUBLE_EQ(p2.x, 8.0);

    // The arc last: its two points fill both slots.
    CContour arcLast;
    Polyline(arcLast, {Pt(8, 0), Pt(8, 10), Pt(-5, 10)});
    arcLast.AppendLineFromPoints(Pt(-5, 10), Pt(-5, 0));
    arcLast.AppendArc(ArcRec(0, 0, 5, 0, 180));
    EXPECT_EQ(arcLast.FindLineIntersections(cut, m1, m2, p1, p2), 4);
    EXPECT_EQ(m1, arcLast.GetLastMember());
    EXPECT_EQ(m2, arcLast.GetLastMember());
    // Only the distance is checked, so either arc point may take either slot.
    EXPECT_NEAR(std::abs(p1.x), 4.0, 1e-9);
    EXPECT_NEAR(std::abs(p2.x), 4.0, 1e-9);
}

TEST(ContourQueries, IntersectWithLineRecords)
{
    CContour c;
    c.SetId(31);
    c.AppendArc(ArcRec(0, 0, 5, 0, 180));
    Polyline(c, {Pt(-5, 0), Pt(-5, 10)});
    c.GetFirstMember()->SetId(4);
    struct Hit {
        rxyzcoord_record p;
        int type;
        int id;
        int owner;
    };
    std::vector<Hit> hits;
    // The sink owns the member it is handed, and that object dies when the lambda returns, so type
    // and id are copied out.
    auto sink = [&](const rxyzcoord_record& p, std::unique_ptr<CTavEntity> member, int owner) {
        hits.push_back({p, member->GetType(), member->GetId(), owner});
    };
    CTavLine line(Pt(-10, 3), Pt(10, 3));
    EXPECT_EQ(c.IntersectWithLine(line, sink), 3);
    ASSERT_EQ(hits.size(), 3u);
    // The arc's second point comes first.
    EXPECT_EQ(hits[0].type, ENTITY_ARC);
    EXPECT_EQ(hits[0].id, 4);
    EXPECT_EQ(hits[0].owner, 31);
    EXPECT_NE(hits[0].p.x, hits[1].p.x);
    EXPECT_EQ(hits[2].type, ENTITY_LINE);
    EXPECT_DOUBLE_EQ(hits[2].p.x, -5.0);

    CContour empty;
    hits.clear();
    EXPECT_EQ(empty.IntersectWithLine(line, sink), 0);
    EXPECT_TRUE(hits.empty());
}

}  // namespace contourqueries_test
