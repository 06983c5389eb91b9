#include "simulation/solid/SolidCutter.h"

#include <clipper.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using simulation::SectionPoint;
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

// A drill backing out of the hole it has just cut runs along the walls it
// made: no collision, however the hole is drilled; a rapid into the stock
// beside it still collides.
TEST(SolidCutter, RetractOutOfTheHoleJustCutIsNoCollision) {
    for (const double depth : {-30.0, -17.3, -23.456}) {
        SCOPED_TRACE(depth);
        SolidCutter cutter;
        cutter.SetStock(simulation::BarSection(100, 200));
        cutter.SetTool(Drill(), {});
        cutter.SetPosition(10, 0);
        EXPECT_FALSE(cutter.MoveLinear(depth / 2.0, 0, false, 1));
        EXPECT_FALSE(cutter.MoveLinear(depth / 2.0 + 5.0, 0, true, 2));
        EXPECT_FALSE(cutter.MoveLinear(depth, 0, false, 3));
        EXPECT_FALSE(cutter.MoveLinear(10, 0, true, 4));
        EXPECT_TRUE(cutter.Collisions().empty());
        EXPECT_TRUE(cutter.MoveLinear(depth, 3.0, true, 5));
    }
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

// A feed takes the stock in the order the tool meets it: a holder behind
// its insert only passes where the insert has just cut (facing down to the
// axis through the face stock is no collision), while a holder ahead of
// its insert runs into stock that nothing has cut yet.
TEST(SolidCutter, AHolderMeetsWhatItsInsertHasNotCutBeforeIt) {
    const SectionPolygon faceStock{{1, 0}, {1, 50}, {-200, 50}, {-200, 0}};
    const SectionPolygon insert{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const SectionPolygon holder{{0, 4}, {8, 4}, {8, 30}, {0, 30}};
    struct Case {
        const char* what;
        double fromR, toR;
        bool collides;
    } cases[] = {{"facing down, the holder behind the insert", 60.0, -1.0, false},
                 {"facing up, the holder ahead of the insert", 0.0, 60.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolidCutter cutter;
        ASSERT_TRUE(cutter.SetStock(faceStock));
        cutter.SetTool(insert, holder);
        cutter.SetPosition(0, c.fromR);
        EXPECT_EQ(cutter.MoveLinear(0, c.toR, false, 1), c.collides);
        EXPECT_EQ(cutter.Collisions().size(), c.collides ? 1u : 0u);
        EXPECT_FALSE(cutter.Contains(0.5, 20.0)) << "the insert cut the face stock";
        EXPECT_TRUE(cutter.Contains(-0.5, 20.0));
    }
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

// The stock is kept in parts along z; whoever looks at it sees the one
// section: no seam is an edge, and a point on one lies inside.
TEST(SolidCutter, StockIsSeenWholeWithoutSeams) {
    SolidCutter cutter;
    ASSERT_TRUE(cutter.SetStock(simulation::BarSection(100, 200)));
    std::vector<SectionPolygon> whole = cutter.Snapshot();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].size(), 4u);
    for (double z = -199.0; z < 0.0; z += 1.0) EXPECT_TRUE(cutter.Contains(z, 25.0)) << z;
    // A pass from the face to z -60 over many parts leaves one polygon of
    // six corners: face, shoulder, and the insert's trailing edge.
    cutter.SetTool(Rhombic(), {});
    cutter.SetPosition(5, 45);
    cutter.MoveLinear(-60, 45, false, 1);
    whole = cutter.Snapshot();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].size(), 6u);
    for (double z = -199.0; z < 0.0; z += 1.0) EXPECT_TRUE(cutter.Contains(z, 44.5)) << z;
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

// ---- the slabbed stock against a reference cut of the whole section ---------------------

namespace detail_SolidCutterTest {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kGrid = 1e5;

IntPoint ToGrid(double z, double r) { return IntPoint(std::llround(z * kGrid), std::llround(r * kGrid)); }

Path ToGrid(const SectionPolygon& polygon) {
    Path path;
    for (const auto& p : polygon) path.push_back(ToGrid(p.z, p.r));
    return path;
}

Paths Boolean(ClipperLib::ClipType type, const Paths& subject, const Paths& clip) {
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    Paths out;
    c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

double AreaOf(const Paths& paths) {
    double a = 0.0;
    for (const Path& p : paths) a += std::fabs(ClipperLib::Area(p));
    return a / (kGrid * kGrid);
}

double LengthOf(const Paths& paths) {
    double l = 0.0;
    for (const Path& p : paths)
        for (std::size_t i = 0; i < p.size(); ++i) {
            const IntPoint& a = p[i];
            const IntPoint& b = p[(i + 1) % p.size()];
            l += std::hypot(double(b.X - a.X), double(b.Y - a.Y)) / kGrid;
        }
    return l;
}

// The stock as one set of polygons: every motion clips all of it; the
// swept area is the Minkowski sum of the outline with the motion.
class ReferenceCutter {
public:
    void SetStock(const SectionPolygon& section) {
        const Path path = ToGrid(section);
        ClipperLib::cInt zmin = path[0].X, zmax = path[0].X, rmax = path[0].Y;
        for (const IntPoint& q : path) {
            zmin = std::min(zmin, q.X);
            zmax = std::max(zmax, q.X);
            rmax = std::max(rmax, q.Y);
        }
        const Path above{{zmin, 0}, {zmax, 0}, {zmax, rmax}, {zmin, rmax}};
        m_stock = Boolean(ClipperLib::ctIntersection, {path}, {above});
    }
    void SetTool(const SectionPolygon& insert, const SectionPolygon& holder) {
        m_insert = ToGrid(insert);
        m_holder = ToGrid(holder);
    }
    void SetPosition(double z, double r) { m_at = ToGrid(z, r); }

    // Returns the collision: 0 none, 1 the insert on a rapid, 2 the holder.
    int Move(const std::vector<SectionPoint>& points, bool rapid) {
        int collision = 0;
        for (const SectionPoint& p : points) {
            const IntPoint to = ToGrid(p.z, p.r);
            const Paths insertSweep = Swept(m_insert, to);
            if (collision == 0 && rapid && Meets(insertSweep)) collision = 1;
            if (collision == 0 && m_holder.size() >= 3 && Meets(Swept(m_holder, to))) collision = 2;
            if (!rapid) m_stock = Boolean(ClipperLib::ctDifference, m_stock, insertSweep);
            m_at = to;
        }
        return collision;
    }
    const Paths& Stock() const { return m_stock; }

private:
    Paths Swept(const Path& tool, const IntPoint& to) const {
        auto moved = [&](const IntPoint& by) {
            Path p = tool;
            for (IntPoint& q : p) q = IntPoint(q.X + by.X, q.Y + by.Y);
            if (!ClipperLib::Orientation(p)) std::reverse(p.begin(), p.end());
            return p;
        };
        Paths sum;
        ClipperLib::MinkowskiSum(tool, Path{m_at, to}, sum, false);
        sum.push_back(moved(m_at));
        sum.push_back(moved(to));
        Paths swept = Boolean(ClipperLib::ctUnion, sum, {});
        const std::size_t n = swept.size();
        for (std::size_t i = 0; i < n; ++i) {
            Path mirror = swept[i];
            for (IntPoint& q : mirror) q.Y = -q.Y;
            std::reverse(mirror.begin(), mirror.end());
            swept.push_back(std::move(mirror));
        }
        return swept;
    }
    bool Meets(const Paths& swept) const {
        double area = 0.0;
        for (const Path& p : Boolean(ClipperLib::ctIntersection, m_stock, swept))
            area += std::fabs(ClipperLib::Area(p)) / (kGrid * kGrid);
        return area > simulation::kLeastCollisionArea;
    }

    Paths m_stock;
    Path m_insert, m_holder;
    IntPoint m_at;
};

struct Step {
    double z, r;
    bool rapid = false;
    bool arc = false;
    double cz = 0.0, cr = 0.0;
    bool ccw = true;
};

struct ReferenceCase {
    std::string name;
    SectionPolygon stock;
    SectionPolygon insert, holder;
    double startZ, startR;
    std::vector<Step> steps;
};

// A bar of diameter 80 whose outer line from z 0 to z -150 is a saw-tooth of
// `points` points between r 39 and 40.
SectionPolygon SawTooth(int points) {
    SectionPolygon s{{0.0, 0.0}};
    for (int i = 0; i < points; ++i) s.push_back({-150.0 * i / (points - 1), (i % 2) ? 39.0 : 40.0});
    s.push_back({-150.0, 0.0});
    return s;
}

// A bar of diameter 60, 50 long, with 30 fingers along z stacked in r at its
// face: detail that every parting line along z crosses.
SectionPolygon Comb() {
    SectionPolygon s{{-50.0, 0.0}};
    for (int k = 0; k < 30; ++k) {
        s.push_back({0.0, k * 1.0});
        s.push_back({3.0, k * 1.0 + 0.2});
        s.push_back({3.0, k * 1.0 + 0.6});
        s.push_back({0.0, k * 1.0 + 0.8});
    }
    s.push_back({0.0, 30.0});
    s.push_back({-50.0, 30.0});
    return s;
}

std::vector<ReferenceCase> ReferenceCases() {
    const SectionPolygon holder{{0, 8}, {20, 8}, {20, 30}, {0, 30}};
    std::vector<ReferenceCase> v;
    // Roughing passes on the bar, a rapid back along the cut surface (it
    // only touches the stock), one through the stock, and the holder in it.
    {
        ReferenceCase c{"BarRoughing", simulation::BarSection(100, 200), Rhombic(), holder, 5, 55, {}};
        for (int pass = 1; pass <= 6; ++pass) {
            const double r = 50.0 - 0.7 * pass;
            c.steps.push_back({5, r, true});
            for (int i = 1; i <= 40; ++i) c.steps.push_back({5.0 - 4.0 * i + 0.3 * (pass % 2), r});
            c.steps.push_back({5, r, true});
            c.steps.push_back({5, 55, true});
        }
        c.steps.push_back({-60, 55, true});
        c.steps.push_back({-60, 40, true});
        c.steps.push_back({-70, 30});
        c.steps.push_back({-70, 55, true});
        v.push_back(c);
        // A grooving insert set down inside the stock, within one slab of
        // it: a rapid that crosses none of its edges, then a cut.
        ReferenceCase inside{"BarInsideOneSlab", simulation::BarSection(100, 200), Grooving(), {}, -48, 10, {}};
        inside.steps = {{-48.5, 10, true}, {-48.5, 70, true}, {-40, 70, true}, {-40, 45}};
        v.push_back(inside);
    }
    // One feed across some 1400 teeth, then a shallower and a deeper pass
    // over part of them, rapids along the new surface and through the
    // teeth left, and a round insert on an arc over them.
    {
        ReferenceCase c{"SawToothAcrossManyTeeth", SawTooth(1501), Rhombic(), holder, 5, 45, {}};
        c.steps = {{5, 39.5, true},    {-140, 39.5},       {5, 39.5, true},  {5, 45, true},
                   {-40, 45, true},    {-40, 39.3},        {-100, 39.3},     {-100, 45, true},
                   {-100, 39.2, true}, {-130, 39.2, true}, {-130, 45, true}, {-10, 45, true},
                   {-10, 38.8},        {-60, 38.8},        {-60, 45, true},  {-15, 45, true},
                   {-15, 38.5},        {-55, 38.5},        {-55, 45, true},  {-145, 45, true},
                   {-145, 38.0, true}};
        v.push_back(c);
        ReferenceCase round{"SawToothRoundArc", SawTooth(801), Round(), {}, -20, 45, {}};
        round.steps = {{-20, 43.5, true}, {-50, 43.5, false, true, -35, 43.5, false}, {-50, 45, true}};
        v.push_back(round);
    }
    // A grooving insert through the comb's fingers and a rapid into them.
    {
        ReferenceCase c{"CombAcrossFingers", Comb(), Grooving(), {}, 2, 40, {}};
        c.steps = {{2, 5.5}, {2, 40, true}, {4, 40, true}, {4, 12.3}, {1, 12.3}, {1, 40, true},
                   {-20, 40, true}, {-20, 25}, {-20, 40, true}, {3.5, 40, true}, {3.5, 8, true}};
        v.push_back(c);
    }
    return v;
}

}  // namespace detail_SolidCutterTest

// The slabs the stock is kept in must give the same section and the same
// collisions as clipping the whole section at every motion.
TEST(SolidCutter, SlabbedStockCutsAndCollidesAsTheWholeSection) {
    using namespace detail_SolidCutterTest;
    for (const ReferenceCase& c : ReferenceCases()) {
        SCOPED_TRACE(c.name);
        SolidCutter cutter;
        ReferenceCutter reference;
        ASSERT_TRUE(cutter.SetStock(c.stock));
        reference.SetStock(c.stock);
        cutter.SetTool(c.insert, c.holder);
        reference.SetTool(c.insert, c.holder);
        cutter.SetPosition(c.startZ, c.startR);
        reference.SetPosition(c.startZ, c.startR);
        auto compare = [&](const char* when) {
            Paths stock;
            for (const SectionPolygon& p : cutter.Snapshot()) stock.push_back(ToGrid(p));
            const Paths& expected = reference.Stock();
            const double apart = AreaOf(Boolean(ClipperLib::ctXor, stock, expected));
            // A hairline along the outline: the two round some crossings
            // of edges their own ways.
            const double hairline = 0.25 / kGrid * LengthOf(expected);
            EXPECT_LE(apart, hairline) << when;
            EXPECT_EQ(stock.size(), expected.size()) << when;
            EXPECT_NEAR(cutter.Area(), AreaOf(expected), hairline) << when;
        };
        compare("as set");
        long index = 0;
        int collisions = 0;
        for (const Step& s : c.steps) {
            ++index;
            std::vector<SectionPoint> points{{s.z, s.r}};
            bool collided;
            if (s.arc) {
                const SectionPoint from = cutter.Position();
                points.clear();
                simulation::AppendArcChords(points, from.z, from.r, s.z, s.r, s.cz, s.cr, s.ccw,
                                            cutter.ChordTolerance());
                collided = cutter.MoveCircular(s.z, s.r, s.cz, s.cr, s.ccw, s.rapid, index);
            } else {
                collided = cutter.MoveLinear(s.z, s.r, s.rapid, index);
            }
            const int expected = reference.Move(points, s.rapid);
            EXPECT_EQ(collided, expected != 0) << "motion " << index;
            if (collided && expected != 0) {
                ASSERT_LT(static_cast<std::size_t>(collisions), cutter.Collisions().size());
                EXPECT_EQ(cutter.Collisions()[collisions].holder, expected == 2) << "motion " << index;
                EXPECT_EQ(cutter.Collisions()[collisions].motionIndex, index);
            }
            if (collided) ++collisions;
        }
        compare("after the motions");
    }
}

// What of an area and of lines lies in the stock: a thread's teeth and
// their flanks as they stand before its passes, none past the stock's
// outline (the bar's diameter, its face); the teeth put back after the
// passes cut their whole depth stand in the stock again, the collisions
// kept.
TEST(SolidCutter, AnAreaWithinTheStockIsKeptAndStandsAgainAfterTheCuts) {
    SolidCutter cutter;
    ASSERT_TRUE(cutter.SetStock(simulation::BarSection(20.0, 30.0)));
    // Teeth of pitch 2 between the root at r 8 and crests at r 11, from z 4
    // in front of the face to z -20: the bar holds them up to its r 10 and
    // behind its face only.
    SectionPolygon teeth{{4.0, 8.0}};
    std::vector<simulation::SectionSegment> flanks;
    for (double z = 4.0; z > -20.0 + 1e-9; z -= 2.0) {
        teeth.push_back({z - 1.0, 11.0});
        teeth.push_back({z - 2.0, 8.0});
        flanks.push_back({{z, 8.0}, {z - 1.0, 11.0}});
        flanks.push_back({{z, -8.0}, {z - 1.0, -11.0}});
    }
    const std::vector<SectionPolygon> kept = cutter.Within(std::vector<SectionPolygon>{teeth});
    double keptArea = 0.0;
    for (const SectionPolygon& p : kept) {
        ClipperLib::Path path;
        for (const SectionPoint& q : p)
            path.push_back(ClipperLib::IntPoint(std::llround(q.z * 1e5), std::llround(q.r * 1e5)));
        keptArea += std::fabs(ClipperLib::Area(path)) / 1e10;
        for (const SectionPoint& q : p) {
            EXPECT_LE(q.z, 1e-9);
            EXPECT_LE(q.r, 10.0 + 1e-9);
        }
    }
    // Ten teeth behind the face, each of base 2 and height 3 less its tip
    // above r 10 (base 2/3, height 1).
    EXPECT_NEAR(keptArea, 10 * (3.0 - 1.0 / 3.0), 1e-4);
    const std::vector<simulation::SectionSegment> lines = cutter.Within(flanks);
    ASSERT_FALSE(lines.empty());
    int below = 0;
    for (const auto& line : lines) {
        for (const SectionPoint& q : {line.a, line.b}) {
            EXPECT_LE(q.z, 1e-9);
            EXPECT_LE(std::fabs(q.r), 10.0 + 1e-9);
        }
        below += line.a.r < 0.0 ? 1 : 0;
    }
    EXPECT_EQ(2 * below, static_cast<int>(lines.size())) << "the mirror images are clipped as their lines";

    // The passes: a 3 wide blade down to r 8 along the whole length, and a
    // rapid through the stock behind it.
    cutter.SetTool(Grooving(), {});
    cutter.SetPosition(3.0, 12.0);
    cutter.MoveLinear(3.0, 8.0, false, 1);
    cutter.MoveLinear(-20.0, 8.0, false, 2);
    EXPECT_TRUE(cutter.MoveLinear(-20.0, 0.0, true, 3));
    EXPECT_FALSE(cutter.Contains(-5.0, 9.9));
    const double cut = cutter.Area();
    cutter.Add(kept);
    EXPECT_NEAR(cutter.Area(), cut + keptArea, 1e-4);
    EXPECT_TRUE(cutter.Contains(-5.0, 9.9)) << "the crest of the third tooth";
    EXPECT_FALSE(cutter.Contains(-4.0, 9.0)) << "between the second and third teeth";
    EXPECT_FALSE(cutter.Contains(-5.0, 10.1));
    EXPECT_TRUE(cutter.Contains(-25.0, 9.9)) << "behind the thread";
    EXPECT_EQ(cutter.Collisions().size(), 1u);
    // A cut after it takes the teeth as any stock.
    cutter.SetPosition(-3.0, 12.0);
    cutter.MoveLinear(-3.0, 8.0, false, 4);
    EXPECT_FALSE(cutter.Contains(-5.0, 9.9));
}
