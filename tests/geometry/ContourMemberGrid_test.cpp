// The grid of a contour's members answers as a walk over every member does:
// every member within the reach of a point is found, and the distance within
// the reach is the contour's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ContourTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourMemberGrid.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"

namespace detail_ContourMemberGrid_test {

using contour_support::ArcRec;
using contour_support::Polyline;
using contour_support::Pt;

// A shaft of shoulders, each a diameter, a chamfer and a rounded corner.
void Shaft(CContour& c)
{
    double z = 0.0, x = 5.0;
    for (int i = 0; i < 60; ++i) {
        c.AppendLineFromPoints(Pt(z, x), Pt(z - 1.5, x));
        c.AppendLineFromPoints(Pt(z - 1.5, x), Pt(z - 2.0, x + 0.8));
        c.AppendArc(ArcRec(z - 2.2, x + 0.8, 0.2, 0.0, 90.0));
        z -= 2.2;
        x += 1.0;
    }
}

// A face of steps down towards the axis: members tall rather than wide.
void Face(CContour& c)
{
    std::vector<rxyzcoord_record> points;
    for (int i = 0; i <= 80; ++i)
        points.push_back(i % 2 == 0 ? Pt(-0.3 * i, 50.0 - 0.6 * i) : Pt(-0.3 * (i - 1), 50.0 - 0.6 * (i + 1)));
    Polyline(c, points);
}

// A long diameter beside many short members, and a wide arc over them all.
void Mixed(CContour& c)
{
    c.AppendLineFromPoints(Pt(0, 10), Pt(-200, 10));
    std::vector<rxyzcoord_record> teeth;
    for (int i = 0; i <= 200; ++i)
        teeth.push_back(Pt(-200.0 + i, 10.0 + (i % 2 == 0 ? 0.0 : 0.5)));
    Polyline(c, teeth);
    c.AppendArc(ArcRec(-100, 10, 100, 0, 180));
}

// Every member along one diameter: a grid of no height.
void Flat(CContour& c)
{
    for (int i = 0; i < 50; ++i)
        c.AppendLineFromPoints(Pt(-i, 7), Pt(-i - 1, 7));
}

// An arc whose angles are given in another unit than the grid reads.
void OtherUnit(CContour& c)
{
    Polyline(c, {Pt(0, 0), Pt(-5, 0), Pt(-5, 5)});
    arctype_record arc = ArcRec(-10, 5, 5, 0, 90);
    arc.unit = GL_ARC_UNIT_QUADRANT;
    arc.start_angle = 0.0;
    arc.end_angle = 1.0;
    c.AppendArc(arc);
}

void Empty(CContour&) {}

// A metric job's tolerance for the test, the one before put back after it.
class MetricTolerance {
public:
    MetricTolerance() : saved_(GetGeometryTolerance()) { SetGeometryTolerance(0.001); }
    ~MetricTolerance() { SetGeometryTolerance(saved_); }
    MetricTolerance(const MetricTolerance&) = delete;
    MetricTolerance& operator=(const MetricTolerance&) = delete;

private:
    double saved_;
};

// The points asked about: a lattice over the contour and beyond it, and
// each member's ends and middle, with points a little off them.
std::vector<rxyzcoord_record> Probes(const CContour& c)
{
    std::vector<rxyzcoord_record> out;
    double minX = -1, minY = -1, maxX = 1, maxY = 1;
    for (const auto& e : c.GetMemberList().Entities()) {
        rxyzcoord_record s{}, t{}, m{};
        e->GetStartPoint(s);
        e->GetEndPoint(t);
        e->GetMidPoint(m);
        for (const rxyzcoord_record& p : {s, t, m}) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
            for (double off : {0.0, 0.004, -0.7})
                out.push_back(Pt(p.x + off, p.y - off / 2.0));
        }
    }
    for (int i = 0; i <= 24; ++i)
        for (int j = 0; j <= 24; ++j)
            out.push_back(Pt(minX - 3.0 + (maxX - minX + 6.0) * i / 24.0, minY - 3.0 + (maxY - minY + 6.0) * j / 24.0));
    return out;
}

}  // namespace detail_ContourMemberGrid_test

TEST(ContourMemberGrid, FindsEveryMemberWithinReachAsAWalkOverAllMembersDoes)
{
    using namespace detail_ContourMemberGrid_test;
    const MetricTolerance tolerance;
    const std::vector<std::pair<std::string, std::function<void(CContour&)>>> contours = {
        {"shaft", Shaft}, {"face", Face}, {"mixed", Mixed}, {"flat", Flat}, {"other unit", OtherUnit},
        {"empty", Empty}};
    for (const auto& [name, build] : contours) {
        CContour c;
        build(c);
        const ContourMemberGrid grid(c);
        std::vector<const CTavEntity*> order;
        for (const auto& e : c.GetMemberList().Entities())
            order.push_back(e.get());
        int within = 0;
        for (const rxyzcoord_record& p : Probes(c)) {
            const double all = c.DistanceTo(p);
            for (double reach : {0.0, 1e-4, 0.01, 0.5, 4.0}) {
                const std::string at = name + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                       ") reach " + std::to_string(reach);
                const double found = grid.DistanceWithin(p, reach);
                if (all <= reach) {
                    ++within;
                    ASSERT_EQ(found, all) << at;
                } else {
                    ASSERT_GT(found, reach) << at;
                }
                std::vector<const CTavEntity*> near;
                grid.MembersNear(p, reach, near);
                // In the contour's order, and holding every member within reach.
                std::size_t next = 0;
                for (const CTavEntity* member : near) {
                    while (next < order.size() && order[next] != member)
                        ++next;
                    ASSERT_LT(next, order.size()) << at << ": out of order or no member";
                }
                for (const CTavEntity* member : order) {
                    if (member->DistanceTo(p) <= reach) {
                        ASSERT_NE(std::find(near.begin(), near.end(), member), near.end()) << at;
                    }
                }
            }
        }
        if (name != "empty") {
            EXPECT_GT(within, 0) << name;
        }
    }
}

TEST(ContourMemberGrid, LooksAtFewMembersOfALongProfile)
{
    using namespace detail_ContourMemberGrid_test;
    const MetricTolerance tolerance;
    CContour c;
    Shaft(c);
    const ContourMemberGrid grid(c);
    std::vector<const CTavEntity*> near;
    rxyzcoord_record mid{};
    (*std::next(c.GetMemberList().Entities().begin(), 90))->GetMidPoint(mid);
    grid.MembersNear(mid, 1e-4, near);
    EXPECT_GE(near.size(), 1u);
    EXPECT_LE(near.size(), 12u);
}
