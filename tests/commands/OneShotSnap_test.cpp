// The one-shot snaps of the popup menu and the snap marker that shows them.
#include <gtest/gtest.h>

#include <cmath>

#include "commands/OneShotSnap.h"
#include "commands/SnapMarker.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/MessageService.h"

namespace oneshotsnaptest {

class OneShotSnapTest : public ::testing::Test {
protected:
    void SetUp() override { drawing.ResetLayers(); }
    oneshot::Context Context(int mode, int command = 20041)
    {
        oneshot::Context c;
        c.drawing = &drawing;
        c.mode = mode;
        c.command = command;
        c.aperture = 2.0;
        return c;
    }
    void Line(double x1, double y1, double x2, double y2)
    {
        drawing.AddLineOnLayer({x1, y1, 0}, {x2, y2, 0}, 20041, 0, 0);
    }
    void Circle(double cx, double cy, double r)
    {
        arctype_record a;
        a.cx = cx;
        a.cy = cy;
        a.radius = r;
        a.start_angle = 0;
        a.end_angle = 360;
        drawing.AddArcOnLayer(a, 20050, 0, 0);
    }

    CEntityList drawing;
    platform::ScopedRecordingMessages messages;
};

TEST_F(OneShotSnapTest, EachModeMovesTheClickOntoItsPoint)
{
    Line(0, 0, 10, 0);
    Line(5, -5, 5, 5);
    Circle(30, 0, 5);
    struct Case {
        int mode;
        rxyzcoord_record click;
        double x, y;
    } cases[] = {
        {oneshot::kEndOf, {9.5, 0.3, 0}, 10, 0},
        {oneshot::kMidOf, {1.0, 0.3, 0}, 5, 0},
        {oneshot::kIntersectionOf, {5.4, 0.4, 0}, 5, 0},
        {oneshot::kCenterOf, {35.2, 0.0, 0}, 30, 0},
    };
    for (const Case& c : cases) {
        rxyzcoord_record p = c.click;
        ASSERT_EQ(oneshot::ApplyOneShotSnap(Context(c.mode), p), 1) << c.mode;
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.mode;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.mode;
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OneShotSnapTest, RefusalsNameTheirReason)
{
    Line(0, 0, 10, 0);
    struct Case {
        int mode;
        rxyzcoord_record click;
        const char* text;  // null: silent
    } cases[] = {
        {oneshot::kEndOf, {50, 50, 0}, "No object found"},
        {oneshot::kIntersectionOf, {3, 0.2, 0}, "Use End of option"},
        {oneshot::kCenterOf, {3, 0.2, 0}, "Select an arc or circle"},
        {oneshot::kTangentTo, {3, 0.2, 0}, nullptr},
    };
    for (const Case& c : cases) {
        messages->clear();
        rxyzcoord_record p = c.click;
        EXPECT_EQ(oneshot::ApplyOneShotSnap(Context(c.mode), p), 0) << c.mode;
        if (c.text == nullptr) {
            EXPECT_TRUE(messages->shown().empty()) << c.mode;
        } else {
            ASSERT_EQ(messages->shown().size(), 1u) << c.mode;
            EXPECT_EQ(messages->last()->text, c.text);
        }
    }
}

TEST_F(OneShotSnapTest, TangentTakesTheTouchingPointFromTheFirstPointOrTheNearestPoint)
{
    Circle(0, 0, 5);
    oneshot::Context c = Context(oneshot::kTangentTo, 20041);
    c.firstPoint = {10, 0, 0};
    rxyzcoord_record p{2.6, 4.4, 0};
    ASSERT_EQ(oneshot::ApplyOneShotSnap(c, p), 1);
    // The tangent from (10, 0) touches at (2.5, +-4.330).
    EXPECT_NEAR(p.x, 2.5, 1e-9);
    EXPECT_NEAR(p.y, std::sqrt(18.75), 1e-9);
    // In the tangent commands the click goes onto the circle itself.
    rxyzcoord_record q{0.3, 5.5, 0};
    ASSERT_EQ(oneshot::ApplyOneShotSnap(Context(oneshot::kTangentTo, 20155), q), 1);
    EXPECT_NEAR(std::hypot(q.x, q.y), 5.0, 1e-9);
    // Tracking finds the same point without a word.
    rxyzcoord_record tracked{};
    EXPECT_EQ(oneshot::TrackOneShotSnap(c, {2.6, 4.4, 0}, tracked), 1);
    EXPECT_NEAR(tracked.x, 2.5, 1e-9);
    EXPECT_EQ(oneshot::TrackOneShotSnap(Context(oneshot::kEndOf), {50, 50, 0}, tracked), 0);
    EXPECT_LT(tracked.x, -999999.0);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OneShotSnapTest, LinePointGoesToTheNearerEndOrAStrictlyNearerGridNode)
{
    Line(0, 0.5, 10.5, 0.5);
    struct Case {
        rxyzcoord_record click;
        int grid;
        double gridSize;
        int moved;
        double x, y;
    } cases[] = {
        {{9.5, 0.25, 3}, 0, 5, 1, 10.5, 0.5},         // the line's end
        {{10.125, 0.125, 3}, 1, 5, 1, 10, 0},         // the node is nearer in x and in y
        {{10.25, 0.25, 3}, 1, 5, 1, 10.5, 0.5},       // equally near: the end stays
        {{10.125, 0.375, 3}, 1, 5, 1, 10.5, 0.5},     // nearer in x only: the end stays
        {{5, 0.75, 3}, 1, 5, 0, 5, 0.75},             // the end is too far, the node no nearer
        {{20.5, 20.5, 3}, 1, 5, 1, 20, 20},           // no object: the node alone
        {{20.5, 20.5, 3}, 0, 5, 0, 20.5, 20.5},       // no object, no grid
        {{12, 12, 3}, 1, 5, 1, 10, 10},               // a node just at the pick distance
        {{12.5, 12.5, 3}, 1, 5, 0, 12.5, 12.5},       // ... and one beyond it
        {{20.5, 20.5, 3}, 1, 50, 0, 20.5, 20.5},      // a coarse grid's node is too far
        {{20.5, 20.5, 3}, 1, 0, 0, 20.5, 20.5},       // a grid of no spacing has no nodes
    };
    for (const Case& c : cases) {
        oneshot::Refinement r;
        r.drawing = &drawing;
        r.pickDistance = 2.0;
        r.grid = c.grid;
        r.gridSize = c.gridSize;
        rxyzcoord_record p = c.click;
        EXPECT_EQ(oneshot::RefineLinePoint(r, p), c.moved) << c.click.x << ", " << c.click.y;
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.click.x << ", " << c.click.y;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.click.x << ", " << c.click.y;
        EXPECT_EQ(p.z, 3.0);
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST(SnapMarkerTest, ModesGiveShapesAndAResetTakesTheModeBack)
{
    CSnapMarker marker;
    EXPECT_EQ(marker.SetMode(20293), 1);
    EXPECT_EQ(marker.shape, CSnapMarker::kSquare);
    EXPECT_EQ(marker.SetMode(20293), 0);
    const int shapes[][2] = {{20294, 4}, {20295, 3}, {20298, 3}, {20296, 2}};
    for (const auto& s : shapes) {
        marker.SetMode(s[0]);
        EXPECT_EQ(marker.shape, s[1]) << s[0];
    }
    EXPECT_EQ(CSnapMarker::ShapeOfMode(-1), CSnapMarker::kNone);
    marker.SetMode(20293);
    EXPECT_EQ(marker.Reset(), 1);
    EXPECT_EQ(marker.mode, -1);
    EXPECT_EQ(marker.shape, CSnapMarker::kNone);
    EXPECT_EQ(marker.Reset(), 0);
}

}  // namespace oneshotsnaptest
