/*
 * Exercises a view that maps world points to NPC and device coordinates and back, clips and draws
 * lines, and keeps tool outlines, together with the inversion of 4 x 4 matrices. The PlanView
 * cases start from a window and viewport already accepted, so one case can change the view without
 * affecting another; the perspective case builds its own. Drawn lines end in a recording device
 * context, where clipping is read back as device coordinates. Setters answer 0 or 8 at once, while
 * a bad combination of accepted values shows only in the error flags.
 */
#include "simulation/scene/CViewWindow.h"

#include <gtest/gtest.h>

#include "common/FixedTextDC.h"

using namespace simulation;

namespace detail_cviewwindow_test {

// Keeps the lines drawn.
struct LineDC : tavotest::FixedTextDC {
    // Only remembers the start; a segment is recorded by the LineTo that follows. The returned
    // point is a default one, not the previous position.
    platform::Point MoveTo(int x, int y) override
    {
        at = {x, y};
        return {};
    }
    void LineTo(int x, int y) override
    {
        lines.push_back({at.x, at.y, x, y});
        // Moving the position on lets consecutive LineTo calls record a joined polyline.
        at = {x, y};
    }
    platform::Point at;
    std::vector<CScreenSegment> lines;
};

// A plan view of the world box (0, 0) .. (100, 50) on a 1000 x 500 device.
struct PlanView : ::testing::Test {
    // The 500 for y comes before the 1000 for x in the constructor. Non-fatal EXPECT is used
    // because googletest's ASSERT macros cannot be used in a constructor.
    PlanView() : view(0, 0, 500, 1000, 0)
    {
        EXPECT_EQ(view.SetViewMappingWindow(0, 100, 0, 50), 0);
        EXPECT_EQ(view.SetProjectionViewport(0, 1, 0, 1), 0);
    }
    CViewWindow view;
};

}  // namespace detail_cviewwindow_test

using detail_cviewwindow_test::PlanView;

TEST_F(PlanView, WorldNpcAndDeviceMapBothWays)
{
    Vector3 npc;
    EXPECT_EQ(view.WorldToNpc(50, 25, npc), 0);
    EXPECT_NEAR(npc.x, 0.5, 1e-12);
    EXPECT_NEAR(npc.y, 0.5, 1e-12);
    // NPC (0.5, 0.5) times 1000 x 500 gives (500, 250), which is 10 device units per world unit on
    // both axes.
    const platform::Point d = view.WorldToDevice({50, 25, 0});
    EXPECT_EQ(d.x, 500);
    EXPECT_EQ(d.y, 250);
    EXPECT_EQ(view.WorldToDevice({0, 0, 0}).x, 0) << "NPC (0, 0) is the lower-left corner";
    EXPECT_EQ(view.WorldToDevice({100, 50, 0}).y, 500);
    Vector3 w;
    // The inverse path: 250 / 1000 and 125 / 500 are both 0.25, so world x is 25 and y is 12.5.
    EXPECT_EQ(view.DeviceToWorld(250, 125, w), 0);
    EXPECT_NEAR(w.x, 25.0, 1e-9);
    EXPECT_NEAR(w.y, 12.5, 1e-9);
    EXPECT_EQ(view.WorldToNpc(150, 25, npc), CViewWindow::kInvalid) << "outside, still delivered";
    EXPECT_NEAR(npc.x, 1.5, 1e-12);
    // Device x 1200 lies past the 1000 wide device and would be world x 120.
    EXPECT_EQ(view.DeviceToWorld(1200, 10, w), CViewWindow::kInvalid);
}

TEST_F(PlanView, InvalidInputStoresNothing)
{
    // Equal x limits leave a window of no width to scale by.
    EXPECT_EQ(view.SetViewMappingWindow(1, 1, 0, 1), 8);
    EXPECT_EQ(view.SetViewPlaneNormal(0, 0, 0), 8);
    EXPECT_EQ(view.SetViewUpVector(0, 0), 8);
    EXPECT_EQ(view.SetFrontBackDistances(2, 1), 8);
    EXPECT_EQ(view.SetProjection(CViewWindow::kParallel, 0, 0, 0), 8);
    EXPECT_EQ(view.SetNpcExtent(0, 1, 0), 8);
    EXPECT_EQ(view.SetNpcExtent(1, 0.5), 8) << "the two-value form takes y up to 0.1";
    // This accepted extent sets up the two calls below: the viewport 0 .. 1 that the fixture could
    // set no longer fits once y ends at 0.1.
    EXPECT_EQ(view.SetNpcExtent(1, 0.1), 0);
    EXPECT_EQ(view.SetProjectionViewport(0, 1, 0, 1), 8) << "beyond the NPC extent";
    // Here y fits the new extent, so the negative x limit alone causes the refusal.
    EXPECT_EQ(view.SetProjectionViewport(-0.1, 1, 0, 0.1), 8);
}

TEST_F(PlanView, NormalParallelToUpKeepsThePreviousMapping)
{
    const Matrix4 before = view.ViewMatrix();
    // The setter still returns 0, since the normal is valid by itself; only together with the up
    // vector does it fail, which the flag reports. The matrix is compared exactly because it must
    // be kept, not recomputed.
    EXPECT_EQ(view.SetViewPlaneNormal(0, 1, 0), 0);
    EXPECT_EQ(view.ErrorFlags() & CViewWindow::kNormalParallelToUp, CViewWindow::kNormalParallelToUp);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(view.ViewMatrix().m[i][j], before.m[i][j]);
    // A normal that is usable with the up vector clears the flag again.
    EXPECT_EQ(view.SetViewPlaneNormal(0, 0, -1), 0);
    EXPECT_EQ(view.ErrorFlags(), 0);
}

TEST_F(PlanView, ClippingShortensOrRejects)
{
    // The line is y = x + 1, which meets the unit square only at the corner (0, 1). Both ends
    // collapse onto that point and the segment still counts as visible.
    Vector3 a{-0.5, 0.5, 0}, b{0.5, 1.5, 0};  // crosses x = 0 and y = 1
    ASSERT_EQ(view.ClipSegment(a, b), 1);
    EXPECT_NEAR(a.x, 0.0, 1e-12);
    EXPECT_NEAR(a.y, 1.0, 1e-12);
    EXPECT_NEAR(b.y, 1.0, 1e-12);
    EXPECT_NEAR(b.x, 0.0, 1e-12);
    // The slope is 0.5 / 2 = 0.25, so y is 0.25 + 0.5 * 0.25 = 0.375 at x = 0 and 0.625 at x = 1.
    Vector3 c{-0.5, 0.25, 0}, d{1.5, 0.75, 0};  // through both x limits
    ASSERT_EQ(view.ClipSegment(c, d), 1);
    EXPECT_NEAR(c.x, 0.0, 1e-12);
    EXPECT_NEAR(c.y, 0.375, 1e-12);
    EXPECT_NEAR(d.x, 1.0, 1e-12);
    EXPECT_NEAR(d.y, 0.625, 1e-12);
    Vector3 e{0.2, 1.2, 0}, f{0.8, 1.5, 0};
    EXPECT_EQ(view.ClipSegment(e, f), 0) << "wholly above";
}

TEST_F(PlanView, DrawsClippedLinesAndToolOutlines)
{
    detail_cviewwindow_test::LineDC dc;
    view.DrawLine3({-50, 25, 0}, {50, 25, 0}, dc, 0x00FFFF);
    ASSERT_EQ(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].x1, 0) << "clipped at the left edge";
    EXPECT_EQ(dc.lines[0].x2, 500);
    EXPECT_EQ(dc.lines[0].y1, 250);
    view.DrawLine3({0, 60, 0}, {50, 70, 0}, dc, 0x00FFFF);
    EXPECT_EQ(dc.lines.size(), 1u) << "wholly outside: nothing drawn";
    // Outline points are stored relative to this origin at 10 device units per world unit: x 20
    // gives (20 - 10) * 10 = 100, and y 15 gives 100, mirrored to -100.
    view.SetOutlineOrigin(10, 5);
    view.AddOutlineSegment(10, 5, 20, 5, 3);  // classes 1 .. 6 have no mirror
    view.AddOutlineSegment(10, 5, 10, 15, 20);
    ASSERT_EQ(view.Outline().size(), 2u);
    ASSERT_EQ(view.MirrorOutline().size(), 1u);
    EXPECT_EQ(view.Outline()[0].x1, 0);
    EXPECT_EQ(view.Outline()[0].x2, 100);
    EXPECT_EQ(view.MirrorOutline()[0].y2, -100) << "mirror below the axis";
    view.ClearOutline();
    EXPECT_TRUE(view.Outline().empty());
    EXPECT_TRUE(view.MirrorOutline().empty());
}

TEST(Matrix4, InverseAndSingular)
{
    const Matrix4 m = Matrix4::RotationZ(0.3) * Matrix4::Translation(1, 2, 3) * Matrix4::Scale(2, 4, 8);
    Matrix4 inv;
    ASSERT_TRUE(m.Inverse(inv));
    const Matrix4 id = m * inv;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(id.m[i][j], i == j ? 1.0 : 0.0, 1e-12);
    Matrix4 keep = Matrix4::Identity();
    // A zero scale on one axis has no inverse; the output matrix must stay as it was.
    EXPECT_FALSE(Matrix4::Scale(1, 0, 1).Inverse(keep));
    EXPECT_EQ(keep.m[1][1], 1.0);
}

TEST(CViewWindowPerspective, FartherPointsLieNearerTheCentreAndBehindTheEyeIsRefused)
{
    CViewWindow view(1, 0, 500, 500, 0);
    ASSERT_EQ(view.SetProjectionViewport(0, 1, 0, 1), 0);
    ASSERT_EQ(view.SetViewMappingWindow(-1, 1, -1, 1), 0);
    ASSERT_EQ(view.SetFrontBackDistances(0, 5), 0);
    ASSERT_EQ(view.SetProjection(CViewWindow::kPerspective, 0, 0, 10), 0);
    ASSERT_EQ(view.ErrorFlags(), 0);
    Vector3 nearPoint, farPoint, behind;
    EXPECT_EQ(view.WorldToNpc({0.5, 0, 0}, nearPoint), 0);
    EXPECT_EQ(view.WorldToNpc({0.5, 0, -10}, farPoint), 0);
    EXPECT_NEAR(nearPoint.x, 0.75, 1e-12) << "on the view plane: the window's scale";
    // The eye is at z = 10, so this point is 20 away and projects to 0.5 * 10 / 20 = 0.25; in the
    // window -1 .. 1 that is (0.25 + 1) / 2 = 0.625.
    EXPECT_NEAR(farPoint.x, 0.625, 1e-12) << "twice as far from the eye: half the offset";
    EXPECT_NEAR(farPoint.y, 0.5, 1e-12);
    EXPECT_EQ(view.WorldToNpc({0, 0, 20}, behind), CViewWindow::kInvalid);

    // An eye beyond the front plane keeps the mapping and says why.
    EXPECT_EQ(view.SetFrontBackDistances(-20, 5), 0);
    EXPECT_NE(view.ErrorFlags() & CViewWindow::kEyeBeyondFrontPlane, 0);
}
