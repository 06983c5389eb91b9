// World window fitting, zoom, pan, standard views and saved views.
#include "opengl/COpenGL.h"

#include "OffscreenGl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gl_views_test {

// The corners in world units, in the order in which GetWorldWindow hands them out.
struct Window {
    double xmin, ymin, xmax, ymax;
};

// A 200 x 100 viewport: the device extent is 2000 by 1000.
class OpenGLViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid());
        ASSERT_EQ(renderer.InitializeOpenGL(nullptr), 1);
        // Fits the default window to the viewport. Without a fit the scale stays 0, as the resize
        // test at the end shows.
        renderer.SetWorldWindow(0, 0, 0, 0);
    }
    Window Current() const
    {
        Window w{};
        renderer.GetWorldWindow(&w.xmin, &w.ymin, &w.xmax, &w.ymax);
        return w;
    }
    static void ExpectWindow(const Window& w, double xmin, double ymin, double xmax, double ymax)
    {
        EXPECT_NEAR(w.xmin, xmin, 1e-6);
        EXPECT_NEAR(w.ymin, ymin, 1e-6);
        EXPECT_NEAR(w.xmax, xmax, 1e-6);
        EXPECT_NEAR(w.ymax, ymax, 1e-6);
    }

    // Declared before the renderer, so the context exists when the renderer is built and is still
    // there when it is destroyed.
    OffscreenGl gl{200, 100};
    COpenGL renderer;
};

TEST_F(OpenGLViews, DefaultWindowIsWidenedToTheAspect)
{
    int w = 0, h = 0;
    renderer.GetDeviceExtent(w, h);
    EXPECT_EQ(w, 2000);
    EXPECT_EQ(h, 1000);
    // -90 .. 470 by -80 .. 320 is too narrow for 2:1, so x grows on both sides.
    ExpectWindow(Current(), -210, -80, 590, 320);
    EXPECT_DOUBLE_EQ(renderer.GetXScale(), 2.5);
    EXPECT_DOUBLE_EQ(renderer.GetYScale(), 2.5);
}

TEST_F(OpenGLViews, WidenAddsMoreOnTheLowSideOfX)
{
    // The last argument asks for the margins. x becomes -15 .. 205, 220 wide, and 220 / 2 = 110
    // gives y -5 .. 105, so no further widening to 2:1 is needed.
    renderer.SetXandYScaleRatio(0, 0, 200, 100, 1);
    // y: 5 % at each end; x: 7.5 % of the width below and 2.5 % above.
    const Window w = Current();
    EXPECT_NEAR(w.xmin, -15, 1e-6);
    EXPECT_NEAR(w.xmax, 205, 1e-6);
    EXPECT_NEAR(w.ymin, -5, 1e-6);
    EXPECT_NEAR(w.ymax, -5 + 220.0 / 2.0, 1e-6) << "y max follows the x scale";
    EXPECT_DOUBLE_EQ(renderer.GetXScale(), renderer.GetYScale());
}

TEST_F(OpenGLViews, TooSmallAWindowChangesNothing)
{
    const Window before = Current();
    renderer.SetXandYScaleRatio(5, 5, 5 + 1e-12, 5 + 1e-12, 0);
    ExpectWindow(Current(), before.xmin, before.ymin, before.xmax, before.ymax);
    // Nor does a window that is not finite, whichever side it spoils.
    const double inf = HUGE_VAL;
    const double nan = std::nan("");
    // One bad value per row, so that each of the four bounds is spoilt once: xmax, ymax, xmin,
    // ymin.
    const double spoilt[][4] = {{0, 0, inf, 100}, {0, 0, 100, nan}, {nan, 0, 100, 100}, {0, -inf, 100, 100}};
    for (const auto& b : spoilt) {
        renderer.SetXandYScaleRatio(b[0], b[1], b[2], b[3], 0);
        ExpectWindow(Current(), before.xmin, before.ymin, before.xmax, before.ymax);
    }
    double limits[6] = {0, 0, 0, inf, 100, 0};
    renderer.ZoomAll(limits[0], limits[1], limits[2], limits[3], limits[4], limits[5]);
    ExpectWindow(Current(), before.xmin, before.ymin, before.xmax, before.ymax);
}

TEST_F(OpenGLViews, ZoomToLimitsGuardsZeroBounds)
{
    renderer.SetWindowLimits(0, 0, 0, 100, 100, 0);
    // The window asked for is -11 .. 110 in both; x then widens to 2:1.
    const Window w = Current();
    EXPECT_NEAR(w.ymin, -11, 1e-6);
    EXPECT_NEAR(w.ymax, 110, 1e-6);
    // 121 high needs 242 wide, spread evenly about the middle of -11 .. 110, which is 49.5: x runs
    // from -71.5 to 170.5.
    EXPECT_NEAR((w.xmin + w.xmax) / 2, 49.5, 1e-6);
    EXPECT_NEAR(w.xmax - w.xmin, 242, 1e-6);
    double l[6];
    renderer.GetWindowLimits(l[0], l[1], l[2], l[3], l[4], l[5]);
    EXPECT_EQ(l[0], 0);
    EXPECT_EQ(l[3], 100) << "the stored limits keep their values";
}

// Each side gets a tenth of the box's extent, also a bound at or near 0 (a
// blank's face at Z1 stays in the view).
TEST_F(OpenGLViews, ZoomAllWidensTheCallersBoxInPlace)
{
    double xmin = 0, ymin = -20, zmin = -5, xmax = 100, ymax = 50, zmax = 0;
    renderer.ZoomAll(xmin, ymin, zmin, xmax, ymax, zmax);
    EXPECT_DOUBLE_EQ(xmin, -10);
    EXPECT_DOUBLE_EQ(xmax, 110);
    EXPECT_DOUBLE_EQ(ymin, -27);
    EXPECT_DOUBLE_EQ(ymax, 57);
    EXPECT_DOUBLE_EQ(zmin, -5.5);
    EXPECT_DOUBLE_EQ(zmax, 0.5);
    // The box is now 120 by 84. 2:1 needs 168 in x, so x grows again and only y still equals the
    // box.
    const Window w = Current();
    EXPECT_NEAR(w.ymin, -27, 1e-6);
    EXPECT_NEAR(w.ymax, 57, 1e-6);
    EXPECT_FALSE(renderer.IsPrveViewPresent()) << "zoom all saves no view";

    // x spans 90 and gets 9 at each end, -98 .. 10. y becomes 55.2 high, which needs a width of
    // 110.4 rather than 108, so x ends slightly further out and the checks are one-sided.
    double face[6] = {-89, -23, 0, 1, 23, 0};
    renderer.ZoomAll(face[0], face[1], face[2], face[3], face[4], face[5]);
    const Window blank = Current();
    EXPECT_GE(blank.xmax, 1 + 9 - 1e-6) << "the face at Z1 lies on the view's edge";
    EXPECT_LE(blank.xmin, -89 - 9 + 1e-6);
}

TEST_F(OpenGLViews, PreviousViewsStepBackPerView)
{
    const Window start = Current();
    // Both zoom boxes are already 2:1 (40 by 20, then 10 by 5), so the window equals the box. Each
    // Zooming saves the window it leaves.
    renderer.Zooming({10, 10, 0}, {50, 30, 0});
    const Window first = Current();
    ExpectWindow(first, 10, 10, 50, 30);
    renderer.Zooming({20, 15, 0}, {30, 20, 0});
    EXPECT_EQ(renderer.IsPrveViewPresent(), 1);
    renderer.ZoomPrev();
    ExpectWindow(Current(), first.xmin, first.ymin, first.xmax, first.ymax);
    renderer.ZoomPrev();
    ExpectWindow(Current(), start.xmin, start.ymin, start.xmax, start.ymax);
    EXPECT_EQ(renderer.IsPrveViewPresent(), 0);

    renderer.Zooming({10, 10, 0}, {50, 30, 0});
    // The view saved above belongs to the standard view the renderer starts in, so after the
    // switch ZoomPrev finds nothing to restore.
    renderer.SetCurrentView(0);
    const Window inFront = Current();
    renderer.ZoomPrev();  // nothing saved for view 0
    ExpectWindow(Current(), inFront.xmin, inFront.ymin, inFront.xmax, inFront.ymax);
}

TEST_F(OpenGLViews, EachStandardViewKeepsItsOwnWindow)
{
    renderer.Zooming({10, 10, 0}, {50, 30, 0});
    const Window plan = Current();
    // Switching away stores the window of the view being left; view 3, where the renderer starts,
    // gets the plan window back further down.
    renderer.SetCurrentView(2);
    double x, y, z;
    renderer.GetRotationAngle(x, y, z);
    EXPECT_EQ(x, 270);
    EXPECT_EQ(z, -90);
    renderer.Zooming({-5, -5, 0}, {5, 0, 0});
    renderer.SetCurrentView(3);
    ExpectWindow(Current(), plan.xmin, plan.ymin, plan.xmax, plan.ymax);
    renderer.GetRotationAngle(x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);
    renderer.SetCurrentView(2);
    ExpectWindow(Current(), -5, -5, 5, 0);
}

TEST_F(OpenGLViews, SavedViewsOfAnotherDrawingModeStillCountAsPresent)
{
    renderer.SetCurrentView(3, 1);
    // Saved while mode 1 is set. IsPrveViewPresent counts it from mode 0 as well, while ZoomPrev
    // passes over it.
    renderer.AddViewListNode();
    renderer.SetCurrentView(3, 0);
    EXPECT_EQ(renderer.IsPrveViewPresent(), 1);
    const Window w = Current();
    renderer.ZoomPrev();  // but only the own mode is restored
    ExpectWindow(Current(), w.xmin, w.ymin, w.xmax, w.ymax);
    renderer.ResetPrveViewLimits(1);
    EXPECT_EQ(renderer.IsPrveViewPresent(), 0);
}

TEST_F(OpenGLViews, PanningMovesTheWindowByTheMouseTravel)
{
    renderer.SetXandYScaleRatio(0, 0, 200, 100, 0);
    // The window moves by the second point minus the first: 20 in x and -5 in y. The move saves
    // one view.
    renderer.Panning({10, 10, 0}, {30, 5, 0});
    ExpectWindow(Current(), 20, -5, 220, 95);
    EXPECT_EQ(renderer.GetPrevViewList().size(), 1u);
    renderer.RealTimePanning({0, 0, 0}, {10, 0, 0}, 0);
    EXPECT_EQ(renderer.GetPrevViewList().size(), 1u) << "no saved view without the flag";
    // RealTimePanning has left x at 30 .. 230; half of the width of 200 is taken off again: 30 -
    // 100 = -70.
    renderer.IncrementalPanning(1, 0.5);
    ExpectWindow(Current(), -70, -5, 130, 95);
    // A quarter of 200 comes off each end of x: -70 + 50 = -20 and 130 - 50 = 80. y keeps its
    // middle at 45 and is half as high as the new width: 20 .. 70.
    renderer.IncrementalZooming(0, 0.25);  // in by a quarter of the larger side
    ExpectWindow(Current(), -20, 20, 80, 70);
}

TEST_F(OpenGLViews, RealTimeZoomFollowsTheMouseDirection)
{
    renderer.SetXandYScaleRatio(0, 0, 200, 100, 0);
    // Only y differs between the points, 50 against 60, so the order of the y values picks the
    // direction; the middle in x stays at 100.
    renderer.RealTimeZooming({100, 50, 0}, {100, 60, 0});  // a below b: out
    Window w = Current();
    EXPECT_LT(w.xmin, 0);
    EXPECT_GT(w.xmax, 200);
    EXPECT_NEAR((w.xmin + w.xmax) / 2, 100, 1e-9);
    renderer.SetXandYScaleRatio(0, 0, 200, 100, 0);
    renderer.RealTimeZooming({100, 60, 0}, {100, 50, 0});
    w = Current();
    EXPECT_GT(w.xmin, 0);
    EXPECT_LT(w.xmax, 200);
    EXPECT_TRUE(renderer.GetPrevViewList().empty());
}

// Uses no fixture, because its SetUp fits the window and this case needs a renderer that has never
// been fitted.
TEST(OpenGLViewsResize, BeforeAnyFitOnlyTheViewportChanges)
{
    OffscreenGl context(200, 100);
    ASSERT_TRUE(context.IsValid());
    COpenGL fresh;
    ASSERT_EQ(fresh.InitializeOpenGL(nullptr), 1);
    fresh.OnSize(0, 120, 60);
    int x, y, w, h;
    fresh.GetViewPort(x, y, w, h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 60);
    EXPECT_EQ(fresh.GetXScale(), 0.0);
    double xmin, ymin, xmax, ymax;
    fresh.GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
    EXPECT_EQ(xmin, -90);
    EXPECT_EQ(ymax, 320);
    EXPECT_EQ(fresh.GetViewLimitsList().size(), 7u) << "one saved window per standard view";

    fresh.SetWorldWindow(0, 0, 100, 50);
    // The lower edge stays at 0, so the whole change in height goes to ymax.
    fresh.OnSize(0, 60, 60);  // now square: y follows the new aspect
    fresh.GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
    EXPECT_NEAR(xmax - xmin, ymax - ymin, 1e-9);
    EXPECT_NEAR(ymin, 0, 1e-9);
}

}  // namespace test
