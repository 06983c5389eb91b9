// The spline entity fitted by the program's curve library.
#include <gtest/gtest.h>

#include <cmath>

#include "curves/fitting/CCurveSplineFitting.h"
#include "geometry/contour/CTavSpline.h"
#include "platform/base/MessageService.h"

namespace curvesplinefitting_test {

// The library's fitting has to be installed before the spline can use it, and is taken out again
// at the end because it is shared by the whole program. Three joined lines supply four points,
// from (0, 0) to (30, 5); more than three members show that the curve was sampled more finely than
// its input.
TEST(CurveSplineFittingTest, CubicSplineThroughAContour)
{
    platform::ScopedRecordingMessages messages;
    InstallCurveSplineFitting();
    CContour points;
    points.AppendLineFromPoints({0, 0, 0}, {10, 5, 0});
    points.AppendLineFromPoints({10, 5, 0}, {20, 0, 0});
    points.AppendLineFromPoints({20, 0, 0}, {30, 5, 0});
    CTavSpline spline;
    ASSERT_EQ(spline.FitThroughContour(points, CTavSpline::KIND_CUBIC), 1) << messages->texts().size();
    ASSERT_GT(spline.GetMemberCount(), 3);
    rxyzcoord_record s, e;
    spline.GetStartPoint(s);
    spline.GetEndPoint(e);
    EXPECT_NEAR(s.x, 0.0, 1e-6);
    EXPECT_NEAR(e.x, 30.0, 1e-6);
    EXPECT_NEAR(e.y, 5.0, 1e-6);
    EXPECT_TRUE(messages->shown().empty());
    SetSplineFitting(nullptr);
}

}  // namespace curvesplinefitting_test
