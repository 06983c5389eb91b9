// The curve fit through points: one arc through three points, tangent
// continuation, straight pieces, and the end of a fit at a cusp.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/edit/CCurveFitter.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

namespace curve_fitter_tests {

// Checks a fitter that takes points in order and turns them into a chain of pieces. The tests add
// points, run the fit and then read the pieces, looking at the exact arc, at passing through the
// points without a kink, and at the inputs that make the fit return 0. Two helpers measure the
// direction of travel on either side of a joint.
rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

// The direction of travel of a piece at its start and at its end (degrees).
double TravelAngle(const CTavEntity& e, bool atStart)
{
    rxyzcoord_record s{}, t{};
    e.GetStartPoint(s);
    e.GetEndPoint(t);
    if (e.GetType() == ENTITY_LINE)
        return std::atan2(t.y - s.y, t.x - s.x) * 180.0 / 3.141592653589793;
    const auto& arc = static_cast<const CTavArc&>(e);
    const arctype_record& r = arc.GetArcData();
    const rxyzcoord_record& p = atStart ? s : t;
    const double radial = std::atan2(p.y - r.cy, p.x - r.cx) * 180.0 / 3.141592653589793;
    // The tangent is square to the radius: 90 degrees ahead for orientation 2, counter-clockwise,
    // otherwise 90 behind. On the clockwise arc from (0, 0) over (10, 10), the start has radial
    // angle 180, so travel is at 90, straight up.
    return radial + (arc.GetOrientation() == 2 ? 90.0 : -90.0);
}

double AngleGap(double a, double b)
{
    // Travel angles are not normalised, so 270 and -90 must give 0, and 350 and 10 must give 20,
    // not 340.
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

TEST(CurveFitter, ThreePointsGiveOneArc)
{
    CCurveFitter fitter;
    for (auto p : {P(0, 0), P(10, 10), P(20, 0)})
        fitter.AddPoint(p);
    ASSERT_EQ(1, fitter.Fit());
    ASSERT_EQ(1u, fitter.GetPieces().size());
    const auto& arc = static_cast<const CTavArc&>(*fitter.GetPieces()[0]);
    EXPECT_NEAR(10.0, arc.GetArcData().cx, 1e-9);
    EXPECT_NEAR(0.0, arc.GetArcData().cy, 1e-9);
    EXPECT_NEAR(10.0, arc.GetRadius(), 1e-9);
}

TEST(CurveFitter, PiecesPassThroughThePointsTangentToEachOther)
{
    CCurveFitter fitter;
    const std::vector<rxyzcoord_record> points{P(0, 0), P(10, 8), P(20, 10), P(30, 6), P(40, 9)};
    for (auto p : points)
        fitter.AddPoint(p);
    ASSERT_EQ(1, fitter.Fit());
    const auto& pieces = fitter.GetPieces();
    ASSERT_EQ(points.size() - 1, pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        rxyzcoord_record s{}, e{};
        pieces[i]->GetStartPoint(s);
        pieces[i]->GetEndPoint(e);
        EXPECT_TRUE(IsSamePoint(s, points[i], 1e-6)) << i;
        EXPECT_TRUE(IsSamePoint(e, points[i + 1], 1e-6)) << i;
        if (i > 0) {
            EXPECT_LT(AngleGap(TravelAngle(*pieces[i - 1], false), TravelAngle(*pieces[i], true)),
                      1e-4)
                << i;
        }
    }
}

TEST(CurveFitter, RefusalsAndACuspEndTheFit)
{
    // Both refusing fitters write to this one list, so it also fixes the order: the two-point
    // refusal first, then the straight one.
    std::vector<unsigned> told;
    auto tell = [&](const CGeometryPrompt& p) {
        told.push_back(p.id);
        return 1;
    };
    CCurveFitter two;
    two.tell = tell;
    two.AddPoint(P(0, 0));
    two.AddPoint(P(1, 1));
    EXPECT_EQ(0, two.Fit());
    CCurveFitter straight;
    straight.tell = tell;
    for (auto p : {P(0, 0), P(10, 0), P(20, 0)})
        straight.AddPoint(p);
    EXPECT_EQ(0, straight.Fit());
    EXPECT_EQ((std::vector<unsigned>{0, 40702}), told);

    // The curve would have to turn back on itself after (20, 0).
    CCurveFitter cusp;
    // The arc through the first three points has its centre at (10, 0) and reaches (20, 0) heading
    // straight down, while (12, 6) lies up and to the left.
    for (auto p : {P(0, 0), P(10, 10), P(20, 0), P(12, 6)})
        cusp.AddPoint(p);
    EXPECT_EQ(0, cusp.Fit());
}

}  // namespace curve_fitter_tests
