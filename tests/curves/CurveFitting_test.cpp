/*
 * Checks the curve library against samples worked out by hand and against properties such as end
 * points, sample counts and passing through the data. The library keeps its input and spacing
 * between calls: SetCurveInput or ReadCurvePointFile stores the points and the number asked for,
 * then a fitting entry computes from them into the caller's arrays. The entries share one
 * signature, so tables and loops can run them through RunEntry. Several tests also call the knot,
 * interpolation and evaluation classes directly, and failures are checked through the recorded
 * messages and the untouched output.
 */
#include "curves/fitting/CBSplineCurve.h"
#include "curves/fitting/CBSplineInterpolation.h"
#include "curves/fitting/CBasisFunctions.h"
#include "curves/fitting/CCurveLibrary.h"
#include "curves/fitting/CNurbsCurve.h"
#include "curves/fitting/CNurbsInterpolation.h"
#include "platform/base/MessageService.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace curve_fitting_test {

using Entry = std::function<bool(std::vector<double>&, std::vector<double>&, std::vector<double>&, std::uint32_t*)>;

// Input points as three parallel arrays, the form the library takes. The list constructor gets x
// and y pairs and adds z = 0, so the arrays stay equally long and size() can rely on x alone.
struct Points {
    std::vector<double> x, y, z;
    Points(std::initializer_list<std::pair<double, double>> xy)
    {
        for (const auto& p : xy) {
            x.push_back(p.first);
            y.push_back(p.second);
            z.push_back(0.0);
        }
    }
    Points() = default;
    std::uint32_t size() const { return static_cast<std::uint32_t>(x.size()); }
};

// Output of one entry. Tests of failing calls fill it with marker values first, to see that the
// entry did not write to it.
struct Result {
    std::vector<double> x, y, z;
    std::uint32_t count = 0;
};

// SetCurveInput with m points asked for, then the entry.
bool RunEntry(const Points& in, std::uint32_t m, const Entry& entry, Result& out)
{
    // This does not stop on failure, so the entry runs either way. The input must be accepted even
    // in the tests of unusable points, because there the refusal has to come from the entry.
    EXPECT_TRUE(SetCurveInput(in.x, in.y, in.z, in.size(), m));
    return entry(out.x, out.y, out.z, &out.count);
}

// Repeatable test data: x grows by 2 per point, so neighbours are at least 2 apart and no chord
// has length 0.
Points Wave(std::uint32_t n)
{
    Points p;
    for (std::uint32_t i = 0; i < n; ++i) {
        p.x.push_back(2.0 * i);
        p.y.push_back(std::sin(0.9 * i) * 3.0);
        p.z.push_back(0.0);
    }
    return p;
}

class CurveLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const double cubic = 0.1, bezier = 1.0;
        SetCurveSpacing(&cubic, &bezier);
    }
    // The spacing belongs to the library, not to the fixture, so a test that changes it would
    // otherwise affect whatever runs next.
    void TearDown() override { SetUp(); }
    platform::ScopedRecordingMessages messages;
};

TEST_F(CurveLibraryTest, CubicSplineSamplesHermiteSegments)
{
    Result r;
    ASSERT_TRUE(RunEntry(Points{{0, 0}, {10, 0}}, 4, FitCubicSpline, r));
    ASSERT_EQ(r.count, 5u);
    ASSERT_EQ(r.x.size(), 5u);
    // Both end tangents are (1, 1).
    const double ex[] = {0, 1.65625, 5, 8.34375, 10};
    const double ey[] = {0, 0.09375, 0, -0.09375, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(r.x[i], ex[i], 1e-12) << i;
        EXPECT_NEAR(r.y[i], ey[i], 1e-12) << i;
        EXPECT_EQ(r.z[i], 0.0);
    }
    EXPECT_DOUBLE_EQ(TheCurveLibrary().GetParameterStep(), 0.25);
}

// A segment is divided by its chord over the spacing of 0.1, with at least two intervals and at
// most m. A chord of 0.8 gives 8 intervals and 9 samples although 40 were allowed, 0.1 still gives
// 3 samples, and 10 is held to m = 4. Each segment writes both of its ends, so two segments of 5
// samples make 10.
TEST_F(CurveLibraryTest, CubicSplineStepFollowsTheChord)
{
    struct Case {
        const char* name;
        Points points;
        std::uint32_t m;
        std::uint32_t count;
    };
    const Case cases[] = {
        {"chord equal to the spacing", Points{{0, 0}, {0.1, 0}}, 4, 3},
        {"short chord", Points{{0, 0}, {0.2, 0}}, 20, 3},
        {"chord of eight spacings", Points{{0, 0}, {0.8, 0}}, 40, 9},
        {"inner end point repeated", Points{{0, 0}, {10, 0}, {20, 0}}, 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r;
        ASSERT_TRUE(RunEntry(c.points, c.m, FitCubicSpline, r));
        EXPECT_EQ(r.count, c.count);
        EXPECT_DOUBLE_EQ(r.x.back(), c.points.x.back());
        EXPECT_DOUBLE_EQ(r.y.back(), c.points.y.back());
        // Room needed by a caller: m intervals, thus m + 1 samples, for each of the size - 1
        // segments.
        EXPECT_LE(r.count, (c.points.size() - 1) * (c.m + 1));
    }
}

TEST_F(CurveLibraryTest, CubicSplinePassesThroughEveryPoint)
{
    const Points p = Wave(23);
    Result r;
    ASSERT_TRUE(RunEntry(p, 2 * p.size(), FitCubicSpline, r));
    EXPECT_LE(r.count, (p.size() - 1) * (2 * p.size() + 1));
    // The number of samples per segment depends on its chord, so an input point has no fixed index
    // in the output and is searched for.
    for (std::uint32_t i = 0; i < p.size(); ++i) {
        bool found = false;
        for (std::uint32_t j = 0; j < r.count && !found; ++j)
            found = std::fabs(r.x[j] - p.x[i]) < 1e-9 && std::fabs(r.y[j] - p.y[i]) < 1e-9;
        EXPECT_TRUE(found) << "input point " << i;
    }
}

// The number of intervals is the length of the control polygon over the spacing: 10 / 1 gives 10
// intervals, 11 samples and a step of 0.1, whatever m says.
TEST_F(CurveLibraryTest, BezierCurveSamplesByPolygonLength)
{
    Result r;
    ASSERT_TRUE(RunEntry(Points{{0, 0}, {10, 0}}, 4, FitBezierCurve, r));
    ASSERT_EQ(r.count, 11u);
    for (std::uint32_t k = 0; k <= 10; ++k) {
        EXPECT_NEAR(r.x[k], double(k), 1e-12);
        EXPECT_NEAR(r.y[k], 0.0, 1e-12);
    }
    EXPECT_DOUBLE_EQ(TheCurveLibrary().GetParameterStep(), 0.1);

    // The polygon is 2 * sqrt(2), about 2.83 long, which is rounded up to 3 intervals. At t = 1/3
    // the middle vertex has weight 2 * 1/3 * 2/3 = 4/9, so y = 4/9 and x = 4/9 + 2 * 1/9 = 2/3.
    ASSERT_TRUE(RunEntry(Points{{0, 0}, {1, 1}, {2, 0}}, 6, FitBezierCurve, r));
    ASSERT_EQ(r.count, 4u);
    EXPECT_NEAR(r.x[1], 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(r.y[1], 4.0 / 9.0, 1e-12);
    EXPECT_DOUBLE_EQ(r.x[3], 2.0);
    EXPECT_DOUBLE_EQ(r.y[3], 0.0);

    // Halving the spacing doubles the intervals: 10 / 0.5 = 20, so 21 samples.
    const double cubic = 0.1, half = 0.5;
    SetCurveSpacing(&cubic, &half);
    ASSERT_TRUE(RunEntry(Points{{0, 0}, {10, 0}}, 4, FitBezierCurve, r));
    EXPECT_EQ(r.count, 21u);
    EXPECT_TRUE(messages->texts().empty());
}

// The limit lies between 169 and 170 vertices. The refusal must come before any output is written,
// which the markers 42 and 7 show.
TEST_F(CurveLibraryTest, BezierCurveRefusesTooManyVertices)
{
    Result r;
    EXPECT_TRUE(RunEntry(Wave(169), 338, FitBezierCurve, r));
    EXPECT_TRUE(messages->texts().empty());
    Result kept;
    kept.x = {42.0};
    kept.count = 7;
    EXPECT_FALSE(RunEntry(Wave(170), 340, FitBezierCurve, kept));
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Vertex count exceeds maximum permissible limit"});
    EXPECT_EQ(kept.x, std::vector<double>{42.0});
    EXPECT_EQ(kept.count, 7u);
}

TEST_F(CurveLibraryTest, BSplineAndNurbsGiveTwiceThePointsFromEndToEnd)
{
    // The fitting entries end on the last input point exactly; the fairing
    // ones on the last computed control point, which lies on it up to the
    // parameter nudged inside the range.
    const struct {
        const char* name;
        Entry entry;
        double endTolerance;
    } entries[] = {{"FitBSpline", FitBSpline, 0.0}, {"FairBSpline", FairBSpline, 0.05},
                   {"FitNurbs", FitNurbs, 0.0},     {"FairNurbs", FairNurbs, 1e-6}};
    for (const auto& e : entries) {
        // The smallest inputs, 2 and 3 points, are included because a curve of order 3 has no full
        // set of control points for 2.
        for (std::uint32_t n : {2u, 3u, 7u, 16u}) {
            SCOPED_TRACE(std::string(e.name) + " n=" + std::to_string(n));
            const Points p = Wave(n);
            Result r;
            ASSERT_TRUE(RunEntry(p, 2 * n, e.entry, r));
            ASSERT_EQ(r.count, 2 * n);
            ASSERT_EQ(r.x.size(), 2 * n);
            EXPECT_NEAR(r.x.front(), p.x.front(), 1e-9);
            EXPECT_NEAR(r.y.front(), p.y.front(), 1e-9);
            EXPECT_NEAR(r.x.back(), p.x.back(), e.endTolerance);
            EXPECT_NEAR(r.y.back(), p.y.back(), e.endTolerance);
        }
    }
    EXPECT_TRUE(messages->texts().empty());
}

TEST_F(CurveLibraryTest, TwoPointsMakeAStraightSegment)
{
    for (const Entry& entry : std::vector<Entry>{FitBSpline, FairBSpline, FitNurbs, FairNurbs}) {
        Result r;
        ASSERT_TRUE(RunEntry(Points{{0, 0}, {4, 2}}, 4, entry, r));
        ASSERT_EQ(r.count, 4u);
        for (std::uint32_t i = 0; i < 4; ++i) {
            // The points (0, 0) and (4, 2) lie on y = x / 2, so each sample must too, wherever
            // along the segment it falls.
            EXPECT_NEAR(r.y[i], r.x[i] / 2.0, 1e-9) << i;
            EXPECT_GE(r.x[i], 0.0);
            EXPECT_LE(r.x[i], 4.0 + 1e-3);
        }
        // The fairing samples its last row just inside the range.
        EXPECT_NEAR(r.x.back(), 4.0, 1e-3);
    }
}

TEST_F(CurveLibraryTest, BSplineCountIsTheRequestedCount)
{
    // n / (n / m) must not truncate to m - 1.
    for (std::uint32_t m : {7u, 10u, 11u, 13u, 29u}) {
        Result r;
        ASSERT_TRUE(RunEntry(Wave(3), m, FitBSpline, r));
        EXPECT_EQ(r.count, m);
    }
}

TEST_F(CurveLibraryTest, BSplineOfThreeControlPoints)
{
    // Three control points of order 3 need 3 + 3 = 6 knots, which are just the repeated ends. A
    // fourth point adds one inner knot, at 0.5.
    std::vector<double> knots;
    CBasisFunctions::OpenUniformKnots(3, 3.0, knots);
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
    CBasisFunctions::OpenUniformKnots(4, 3.0, knots);
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}));

    Result r;
    ASSERT_TRUE(RunEntry(Points{{0, 0}, {1, 1}, {2, 0}}, 3, FitBSpline, r));
    ASSERT_EQ(r.count, 3u);
    // Without inner knots the curve is a single parabola. At its middle the weights are 1/4, 1/2
    // and 1/4, so x = 0.5 + 0.5 = 1 and y = 0.5.
    EXPECT_DOUBLE_EQ(r.x[1], 1.0);
    EXPECT_DOUBLE_EQ(r.y[1], 0.5);
    EXPECT_DOUBLE_EQ(r.x[2], 2.0);
}

TEST_F(CurveLibraryTest, NurbsKnotsFollowChordLengths)
{
    // Chords 3, 4 and 5.
    const Points p{{0, 0}, {3, 0}, {3, 4}, {6, 8}};
    std::vector<double> d, knots;
    const double total = CNurbsCurve::ChordLengths(p.x, p.y, p.z, 4, d);
    EXPECT_DOUBLE_EQ(total, 12.0);
    CBasisFunctions::ChordLengthKnots(4, 3.0, d, total, knots);
    ASSERT_EQ(knots.size(), 7u);
    // The single inner knot moves with the chords: it stands at 5/12, about 0.417, where uniform
    // knots for four points have 0.5.
    EXPECT_DOUBLE_EQ(knots[3], 5.0 / 12.0);
    EXPECT_EQ(knots[2], 0.0);
    EXPECT_EQ(knots[4], 1.0);
}

TEST_F(CurveLibraryTest, BSplineInterpolationPassesThroughTheData)
{
    CBSplineInterpolation fit;
    std::vector<double> cx, cy, cz;
    const Points three{{0, 0}, {1, 1}, {2, 0}};
    ASSERT_TRUE(fit.Solve(three.x, three.y, three.z, 3, cx, cy, cz));
    EXPECT_EQ(cx[0], 0.0);
    EXPECT_EQ(cy[0], 0.0);
    // The curve gives the middle control point a weight of 1/2 at its centre, so that point must
    // stand at y = 2 for the curve to reach the data point (1, 1).
    EXPECT_NEAR(cx[1], 1.0, 1e-3);
    EXPECT_NEAR(cy[1], 2.0, 1e-3);
    EXPECT_NEAR(cx[2], 2.0, 1e-3);
    EXPECT_NEAR(cy[2], 0.0, 1e-3);

    Result r;
    ASSERT_TRUE(RunEntry(three, 3, FairBSpline, r));
    EXPECT_NEAR(r.x[1], 1.0, 1e-9);
    EXPECT_NEAR(r.y[1], 1.0, 1e-9);

    // Sampled at its own parameters, the curve meets every inner data point.
    const Points p = Wave(8);
    ASSERT_TRUE(fit.Solve(p.x, p.y, p.z, 8, cx, cy, cz));
    CBSplineCurve curve;
    Result s;
    ASSERT_TRUE(curve.Evaluate(cx, cy, cz, 8, 8, s.x, s.y, s.z));
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(s.x[i], p.x[i], 1e-9) << i;
        EXPECT_NEAR(s.y[i], p.y[i], 1e-9) << i;
    }
}

TEST_F(CurveLibraryTest, NurbsInterpolationUsesChordParameters)
{
    CNurbsInterpolation fit;
    std::vector<double> cx, cy, cz;
    const Points p{{0, 0}, {1, 0}, {1, 3}};
    ASSERT_TRUE(fit.Solve(p.x, p.y, p.z, 3, cx, cy, cz));
    // The chords are 1 and 3, so the middle point gets the parameter 1/4 instead of 1/2.
    EXPECT_EQ(fit.GetParameters(), (std::vector<double>{0, 0.25, 1}));
    EXPECT_NEAR(cx[0], 0.0, 1e-12);
    EXPECT_NEAR(cy[0], 0.0, 1e-12);
}

TEST_F(CurveLibraryTest, FailedFairingLeavesTheCallersArrays)
{
    Result kept;
    kept.x = {1, 2};
    kept.y = {3, 4};
    kept.count = 2;
    // The second and third points coincide. Their chord is 0, so both get the same parameter and
    // the equations for the control points have no unique solution.
    EXPECT_FALSE(RunEntry(Points{{0, 0}, {1, 0}, {1, 0}, {2, 1}}, 8, FairNurbs, kept));
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"\nUnable to determine transformation."});
    EXPECT_EQ(kept.x, (std::vector<double>{1, 2}));
    EXPECT_EQ(kept.y, (std::vector<double>{3, 4}));
    EXPECT_EQ(kept.count, 2u);
}

// Each case must return false and leave the count at its marker 99 and the arrays empty.
// Coincident points make the total chord or polygon length 0, which leaves nothing to divide the
// parameters by.
TEST_F(CurveLibraryTest, UnusableInputFails)
{
    struct Case {
        const char* name;
        Points points;
        std::uint32_t m;
        Entry entry;
    };
    const Case cases[] = {
        {"cubic spline of one point", Points{{1, 1}}, 2, FitCubicSpline},
        {"B-spline of one point", Points{{1, 1}}, 2, FitBSpline},
        {"no points asked for", Points{{0, 0}, {1, 1}}, 0, FitBSpline},
        {"NURBS of coincident points", Points{{1, 1}, {1, 1}, {1, 1}}, 6, FitNurbs},
        {"fair NURBS of coincident points", Points{{1, 1}, {1, 1}, {1, 1}}, 6, FairNurbs},
        {"Bezier polygon of length 0", Points{{1, 1}, {1, 1}}, 4, FitBezierCurve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result kept;
        kept.count = 99;
        EXPECT_FALSE(RunEntry(c.points, c.m, c.entry, kept));
        EXPECT_EQ(kept.count, 99u);
        EXPECT_TRUE(kept.x.empty());
    }
    // Two points are claimed but each array holds one, so the input itself is refused.
    EXPECT_FALSE(SetCurveInput({1.0}, {1.0}, {1.0}, 2, 4));
}

TEST_F(CurveLibraryTest, NurbsEvaluationAfterFairingUsesItsOwnKnots)
{
    const Points q{{0, 0}, {2, 1}, {3, 5}, {7, 6}, {8, 2}};
    Result reference;
    ASSERT_TRUE(RunEntry(q, 10, FitNurbs, reference));
    Result faired;
    ASSERT_TRUE(RunEntry(Points{{0, 0}, {1, 3}, {5, 3}, {9, 9}, {10, 0}}, 10, FairNurbs, faired));
    Result again;
    ASSERT_TRUE(RunEntry(q, 10, FitNurbs, again));
    // Compared exactly, not within a tolerance: a fairing of other points in between must leave
    // nothing behind, such as its knots, that changes this result.
    EXPECT_EQ(again.x, reference.x);
    EXPECT_EQ(again.y, reference.y);
}

}  // namespace curve_fitting_test

namespace curve_fitting_test {

TEST(CurvePointFileTest, SegmentsWrittenAreReadBackAsThePolyline)
{
    tavotest::TempDir dir;
    const std::string file = (dir / "curve.txt").string();
    const Points p{{0, 0}, {1.5, 2}, {3, -1}, {4.25, 0}};
    ASSERT_TRUE(WriteCurveSegments(file, p.x, p.y));
    ASSERT_TRUE(ReadCurvePointFile(file));
    Result r;
    // Called without RunEntry, because reading the file has already stored the points as the
    // library's input.
    ASSERT_TRUE(FitBSpline(r.x, r.y, r.z, &r.count));
    EXPECT_EQ(r.count, 8u);  // four points read, twice as many asked for
    EXPECT_DOUBLE_EQ(r.x.back(), 4.25);
    EXPECT_FALSE(ReadCurvePointFile((dir / "missing.txt").string()));
    // A single point makes no segment to write.
    EXPECT_FALSE(WriteCurveSegments(file, {1.0}, {1.0}));
}

}  // namespace curve_fitting_test
