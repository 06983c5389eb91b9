#include "simulation/solid/SolidCutter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using simulation::SectionPolygon;
using simulation::SolidCollision;
using simulation::SolidCutter;

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kCot80 = std::cos(80.0 * kPi / 180.0) / std::sin(80.0 * kPi / 180.0);

// Tip at (0, 0), edge along +z, the other edge at 80 degrees.
SectionPolygon Rhombic() {
    const double L = 12.0, c = L * std::cos(80.0 * kPi / 180.0), s = L * std::sin(80.0 * kPi / 180.0);
    return {{0, 0}, {L, 0}, {L + c, s}, {c, s}};
}

// Round insert of radius 4 about the control point.
SectionPolygon Round() {
    SectionPolygon p{{4, 0}};
    simulation::AppendArcChords(p, 4, 0, 4, 0, 0, 0, true, 0.0005);
    p.pop_back();
    return p;
}

// Grooving insert 3 wide, tip at its lower right corner.
SectionPolygon Grooving() { return {{-3, 0}, {0, 0}, {0, 20}, {-3, 20}}; }

// The same insert reaching downwards (under the axis).
SectionPolygon GroovingDown() { return {{-3, -20}, {0, -20}, {0, 0}, {-3, 0}}; }

// Drill of diameter 10 on the axis, 90 degree point at (0, 0).
SectionPolygon Drill() { return {{0, 0}, {5, -5}, {40, -5}, {40, 5}, {5, 5}}; }

struct Motion {
    double z, r;
    bool arc = false;
    double cz = 0, cr = 0;
    bool ccw = true;
};

struct CutCase {
    std::string name;
    SectionPolygon insert;
    double startZ, startR;
    std::vector<Motion> motions;
    double area;          // removed
    double firstMoment;   // of the removed area about the axis
    // On the area; the volume gets 2 pi 60 times it. Leaning edges end on the
    // integer grid, a round insert and an arc are chorded.
    double tolerance;
};

// Circular segment of a disc of radius R cut off at distance d from its
// centre: area and the distance of its centroid from the centre.
double SegmentArea(double R, double d) { return R * R * std::acos(d / R) - d * std::sqrt(R * R - d * d); }
double SegmentCentroid(double R, double d) {
    return 2.0 * std::pow(R * R - d * d, 1.5) / (3.0 * SegmentArea(R, d));
}

std::vector<CutCase> Cases() {
    std::vector<CutCase> v;
    // Grooving plunge from above the stock to r = 40 at z = -50.
    v.push_back({"GroovingPlunge", Grooving(), -50, 60, {{-50, 40}}, 30.0, 30.0 * 45.0, 1e-6});
    // A short plunge of 0.5 removes the whole groove.
    v.push_back({"GroovingShortPlunge", Grooving(), -50, 60, {{-50, 49.5}}, 1.5, 1.5 * 49.75, 1e-6});
    // Rhombic face at z = -2 down to the axis.
    v.push_back({"RhombicFace", Rhombic(), -2, 55, {{-2, 0}}, 100.0, 100.0 * 25.0, 1e-6});
    // Rhombic turn at r = 45 from z = 5 to z = -100: the band less the
    // triangle the leaning edge leaves at the end.
    {
        const double area = 500.0 - 12.5 * kCot80;
        const double moment = 23750.0 - kCot80 * (125.0 / 3.0 + 45.0 * 12.5);
        v.push_back({"RhombicTurn", Rhombic(), 5, 45, {{-100, 45}}, area, moment, 1e-4});
    }
    // Rhombic taper from (0, 45) to (-50, 50): the triangle above the line.
    v.push_back({"RhombicTaper", Rhombic(), 0, 45, {{-50, 50}}, 125.0, 125.0 * (145.0 / 3.0), 1e-4});
    // Round insert turning with its centre at r = 48 from z = 10 to -100.
    {
        const double cap = std::sqrt(12.0) + 8.0 * kPi / 6.0 + 8.0 * kPi / 2.0;
        const double capMoment = 48.0 * cap - std::pow(12.0, 1.5) / 3.0;
        v.push_back({"RoundTurn", Round(), 10, 48, {{-100, 48}}, 600.0 + cap,
                     28200.0 + capMoment, 0.02});
    }
    // Round insert on a half circle of radius 14 about (-50, 60) under the
    // centre: the disc of radius 18 below r = 50.
    {
        const double a = SegmentArea(18, 10);
        const double m = a * (60.0 - SegmentCentroid(18, 10));
        v.push_back({"RoundArc", Round(), -64, 60, {{-36, 60, true, -50, 60, true}}, a, m, 0.05});
    }
    // Drill on the axis from z = 10 to -30: cylinder and point.
    v.push_back({"DrillPlunge", Drill(), 10, 0, {{-30, 0}}, 137.5, 375.0 - 125.0 / 3.0, 1e-6});
    // Grooving under the axis at r = -45: folded onto the band r 45 to 50.
    v.push_back({"GroovingUnderAxis", GroovingDown(), 10, -45, {{-100, -45}}, 515.0,
                 103.0 * (2500.0 - 2025.0) / 2.0, 1e-6});
    return v;
}

}  // namespace

TEST(SolidCutter, InsertsByMotionsRemoveTheHandComputedAreaAndVolume) {
    const double stockArea = 200.0 * 50.0;
    const double stockVolume = kPi * 50.0 * 50.0 * 200.0;
    for (const CutCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        SolidCutter cutter(0.0005);
        ASSERT_TRUE(cutter.SetStock(simulation::BarSection(100, 200)));
        EXPECT_NEAR(cutter.Area(), stockArea, 1e-6);
        EXPECT_NEAR(cutter.Volume(), stockVolume, 1e-3);
        cutter.SetTool(c.insert, {});
        cutter.SetPosition(c.startZ, c.startR);
        long index = 0;
        for (const Motion& m : c.motions) {
            if (m.arc)
                EXPECT_FALSE(cutter.MoveCircular(m.z, m.r, m.cz, m.cr, m.ccw, false, ++index));
            else
                EXPECT_FALSE(cutter.MoveLinear(m.z, m.r, false, ++index));
        }
        EXPECT_NEAR(stockArea - cutter.Area(), c.area, c.tolerance);
        EXPECT_NEAR(stockVolume - cutter.Volume(), 2.0 * kPi * c.firstMoment,
                    2.0 * kPi * 60.0 * c.tolerance);
        EXPECT_TRUE(cutter.Collisions().empty());
    }
}

TEST(SolidCutter, ShortPlungeLeavesNoStockInTheGroove) {
    SolidCutter cutter;
    cutter.SetStock(simulation::BarSection(100, 200));
    cutter.SetTool(Grooving(), {});
    cutter.SetPosition(-50, 60);
    cutter.MoveLinear(-50, 49.5, false, 1);
    for (double z : {-52.99, -51.5, -50.01})
        for (double r : {49.51, 49.75, 49.99}) EXPECT_FALSE(cutter.Contains(z, r)) << z << " " << r;
    EXPECT_TRUE(cutter.Contains(-51.5, 49.49));
    EXPECT_TRUE(cutter.Contains(-53.01, 49.75));
}

TEST(SolidCutter, RapidThroughStockRemovesNothingAndCollidesOnce) {
    SolidCutter cutter;
    cutter.SetStock(simulation::BarSection(100, 200));
    cutter.SetTool(Rhombic(), {});
    std::vector<SolidCollision> reported;
    cutter.SetCollisionHandler([&](const SolidCollision& c) { reported.push_back(c); });
    cutter.SetPosition(10, 45);
    EXPECT_FALSE(cutter.MoveLinear(10, 60, true, 1));
    EXPECT_TRUE(cutter.MoveLinear(-100, 45, true, 7));
    EXPECT_TRUE(cutter.MoveLinear(-100, 60, true, 8));
    EXPECT_NEAR(cutter.Area(), 10000.0, 1e-9);
    ASSERT_EQ(reported.size(), 2u);  // the rapid through the stock and the one out of it
    EXPECT_EQ(reported[0].messageId, 50219);
    EXPECT_EQ(reported[0].motionIndex, 7);
    EXPECT_FALSE(reported[0].holder);
    EXPECT_EQ(reported[1].motionIndex, 8);
    EXPECT_EQ(cutter.Collisions().size(), 2u);
}

TEST(SolidCutter, HolderTouchingStockCollidesAndCutsNothing) {
    SolidCutter cutter;
    cutter.SetStock(simulation::BarSection(100, 200));
    // Holder 8 above the tip: clear at r = 45, in the stock at r = 40.
    const SectionPolygon holder{{0, 8}, {20, 8}, {20, 30}, {0, 30}};
    cutter.SetTool(Rhombic(), holder);
    cutter.SetPosition(5, 45);
    EXPECT_FALSE(cutter.MoveLinear(-5, 45, false, 1));
    const double area = cutter.Area();
    cutter.SetPosition(5, 40);
    EXPECT_TRUE(cutter.MoveLinear(-10, 40, false, 2));
    // The insert still cut; the holder removed nothing beyond it.
    EXPECT_NEAR(area - cutter.Area(), 75.0 - 37.5 * kCot80, 1e-4);
    EXPECT_TRUE(cutter.Contains(-30, 49));
    ASSERT_EQ(cutter.Collisions().size(), 1u);
    EXPECT_TRUE(cutter.Collisions()[0].holder);
    EXPECT_EQ(cutter.Collisions()[0].motionIndex, 2);
}

TEST(SolidCutter, ArcOfAMotionCollidesOnceOnly) {
    SolidCutter cutter;
    cutter.SetStock(simulation::BarSection(100, 200));
    cutter.SetTool(Round(), {});
    cutter.SetPosition(-64, 60);
    EXPECT_TRUE(cutter.MoveCircular(-36, 60, -50, 60, true, true, 3));
    EXPECT_EQ(cutter.Collisions().size(), 1u);
    EXPECT_NEAR(cutter.Area(), 10000.0, 1e-9);
}

TEST(SolidCutter, StockBelowTheAxisIsDroppedAndTooFewPointsRefused) {
    SolidCutter cutter;
    EXPECT_TRUE(cutter.SetStock({{0, -10}, {0, 10}, {-10, 10}, {-10, -10}}));
    EXPECT_NEAR(cutter.Area(), 100.0, 1e-9);
    EXPECT_FALSE(cutter.SetStock({{0, 0}, {1, 1}}));
    EXPECT_EQ(cutter.Area(), 0.0);
    EXPECT_TRUE(cutter.Snapshot().empty());
}

TEST(SolidCutter, ArcChordsStayWithinTheTolerance) {
    SectionPolygon p;
    simulation::AppendArcChords(p, 10, 0, 0, 10, 0, 0, true, 0.01);
    ASSERT_GE(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p.back().z, 0.0);
    EXPECT_DOUBLE_EQ(p.back().r, 10.0);
    double prevZ = 10, prevR = 0;
    for (const auto& q : p) {
        EXPECT_NEAR(std::hypot(q.z, q.r), 10.0, 1e-9);
        const double mz = (prevZ + q.z) / 2, mr = (prevR + q.r) / 2;
        EXPECT_LE(10.0 - std::hypot(mz, mr), 0.01 + 1e-12);
        prevZ = q.z;
        prevR = q.r;
    }
    // Clockwise from (0, 10) to (10, 0) stays in the first quadrant.
    SectionPolygon cw;
    simulation::AppendArcChords(cw, 0, 10, 10, 0, 0, 0, false, 0.01);
    for (const auto& q : cw) EXPECT_GE(q.z, -1e-9);
}
