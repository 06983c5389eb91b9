// The renderer drawing into an offscreen frame buffer: real pixels, picking
// and conversions between window and world.
#include "opengl/COpenGL.h"
#include "opengl/GlHelpers.h"

#include "OffscreenGl.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace gl_renderer_test {

// Red sits in the lowest byte and green in the next, as the renderer expects its colours.
constexpr unsigned long kRed = 0x0000FF;
constexpr unsigned long kGreen = 0x00FF00;

// The two tests leave a gap between them: a half-bright pixel is neither reddish nor dark and
// fails either expectation.
bool IsReddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; }
bool IsDark(QRgb c) { return qRed(c) < 30 && qGreen(c) < 30 && qBlue(c) < 30; }

// A 200 x 100 frame buffer showing the world 0..200 by 0..100 at one pixel
// per unit (y up), so world and pixel positions are easy to relate.
class OpenGLRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid());
        // Needs a current context, which the frame buffer object has already provided. The world
        // window set next takes effect in the scale through SetScaleRatio(), so the two calls
        // belong together in this order.
        ASSERT_EQ(renderer.InitializeOpenGL(nullptr), 1);
        renderer.SetWorldWindow(0, 0, 200, 100);
        renderer.SetScaleRatio();
    }

    // Rows of the image (top down) where a row of the given colour test holds at column x.
    int CountMatchingRows(const QImage& image, int x, bool (*test)(QRgb)) const
    {
        // On a horizontal line this gives its thickness in pixels at that column.
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += test(image.pixel(x, y)) ? 1 : 0;
        return rows;
    }

    // Must stay ahead of the renderer: members are built in this order and destroyed in reverse,
    // so the context is current for the renderer's whole life.
    OffscreenGl gl{200, 100};
    COpenGL renderer;
};

TEST_F(OpenGLRenderer, FitsTheWorldWindowToTheViewport)
{
    double xmin, ymin, xmax, ymax;
    renderer.GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
    EXPECT_NEAR(xmin, 0, 1e-9);
    EXPECT_NEAR(xmax, 200, 1e-9);
    EXPECT_NEAR(ymin, 0, 1e-9);
    EXPECT_NEAR(ymax, 100, 1e-9);
    EXPECT_DOUBLE_EQ(renderer.GetXScale(), renderer.GetYScale());
}

TEST_F(OpenGLRenderer, DrawsALineAtItsPixels)
{
    renderer.PrepareForDrawing();
    // The halves put the line through pixel centres, so rounding cannot move it to a neighbouring
    // row: y = 30.5 is the middle of row 30 from the bottom, row 69 from the top.
    renderer.DrawLine(20.5, 30.5, 0, 180.5, 30.5, 0, kRed, 1.0f, 0);
    renderer.PostDrawing();
    const QImage image = gl.Image();
    const int row = 100 - 1 - 30;  // image rows count from the top
    for (int x : {25, 100, 175})
        EXPECT_TRUE(IsReddish(image.pixel(x, row))) << x;
    EXPECT_TRUE(IsDark(image.pixel(10, row)));
    EXPECT_TRUE(IsDark(image.pixel(190, row)));
    EXPECT_EQ(CountMatchingRows(image, 100, IsReddish), 1);
    // Starts at a value other than the expected 0, so that a call that writes nothing is noticed.
    unsigned long cached = 1;
    renderer.GetCurrentColor(cached);
    EXPECT_EQ(cached, 0u) << "the frame ends with the background colour cached";
}

TEST_F(OpenGLRenderer, FrameStartsBlueWhateverTheColourCache)
{
    // Puts red into the cache. PrepareForDrawing() then makes OpenGL's own colour blue but leaves
    // the cache, so the second SetColor() sees no change and is skipped. Shapes drawn with a
    // colour equal to the cached one therefore come out blue at the start of a frame.
    renderer.SetColor(kRed);
    renderer.PrepareForDrawing();
    renderer.SetColor(kRed);  // equal to the cache: no OpenGL call
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    renderer.PostDrawing();
}

TEST_F(OpenGLRenderer, StyleCacheSwitchesStipple)
{
    renderer.SetStyle(10);
    EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE));
    GLint pattern = 0;
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    // OpenGL reads the pattern from the lowest bit: four on, six off, two on, four off.
    EXPECT_EQ(pattern, 0x0C0F);
    renderer.SetStyle(5);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    unsigned int style = 0;
    renderer.GetStyle(style);
    EXPECT_EQ(style, 5u);
}

TEST_F(OpenGLRenderer, LongDashStippleLeavesGapsOfEightPixels)
{
    renderer.PrepareForDrawing();
    // Spans the whole width, so the first 64 pixels hold four full periods of 16, half of them
    // drawn.
    renderer.DrawLine(0.5, 50.5, 0, 199.5, 50.5, 0, kRed, 1.0f, 20);
    renderer.PostDrawing();
    const QImage image = gl.Image();
    const int row = 100 - 1 - 50;
    int on = 0, off = 0;
    for (int x = 0; x < 64; ++x)
        (IsReddish(image.pixel(x, row)) ? on : off) += 1;
    EXPECT_EQ(on, 32);
    EXPECT_EQ(off, 32);
    // Comparing each pixel with those 8 and 16 further on proves the dash, the gap and the period
    // without assuming whether the line starts with a dash or a gap.
    for (int x = 0; x < 8; ++x) {
        EXPECT_NE(IsReddish(image.pixel(x, row)), IsReddish(image.pixel(x + 8, row))) << x;
        EXPECT_EQ(IsReddish(image.pixel(x, row)), IsReddish(image.pixel(x + 16, row))) << x;
    }
}

TEST_F(OpenGLRenderer, DisplayListsReplayAndTranslate)
{
    const unsigned int id = renderer.BeginDisplayList();
    ASSERT_NE(id, 0u);
    // Between begin and end the line is only recorded; the frame below stays dark there until the
    // list is called.
    renderer.DrawLine(10.5, 20.5, 0, 190.5, 20.5, 0, kRed, 1.0f, 0);
    renderer.EndDisplayList();
    EXPECT_EQ(renderer.GetDisplayListIds().back(), id);

    renderer.PrepareForDrawing();
    QImage image = gl.Image();
    EXPECT_TRUE(IsDark(image.pixel(100, 99 - 20))) << "compiled, not executed";
    // Moves the recorded line from y = 20 to y = 60 for this call alone: the plain replay in the
    // next frame finds it at 20 again.
    renderer.TransalteDisplayList(id, 0.0, 40.0, 0.0);
    renderer.PostDrawing();
    image = gl.Image();
    EXPECT_TRUE(IsReddish(image.pixel(100, 99 - 60)));
    EXPECT_TRUE(IsDark(image.pixel(100, 99 - 20)));

    renderer.PrepareForDrawing();
    renderer.DrawDisplayList(static_cast<int>(id));
    renderer.PostDrawing();
    image = gl.Image();
    EXPECT_TRUE(IsReddish(image.pixel(100, 99 - 20)));

    renderer.DeleteDisplayList(id);
    EXPECT_FALSE(glIsList(id));
}

TEST_F(OpenGLRenderer, ArcsSweepCounterClockwiseFromStartToEnd)
{
    arctype_record arc;
    arc.cx = 100;
    arc.cy = 50;
    arc.radius = 40;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = 30;
    // An end below the start runs on through a full turn: from 30 to 370 degrees.
    arc.end_angle = 10;  // 340 degrees, leaving the gap on the right
    renderer.PrepareForDrawing();
    renderer.DrawArc(arc, 0.0, kGreen, 2.0f, 0);
    renderer.PostDrawing();
    QImage image = gl.Image();
    // Looks at the 5 x 5 pixels around a world point, turning y into an image row. The image is
    // captured by reference, so after the reassignment below the lambda examines the new frame.
    auto greenNear = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (qGreen(image.pixel(x + dx, 99 - (y + dy))) > 150)
                    return true;
        return false;
    };
    EXPECT_TRUE(greenNear(100, 90));   // top
    EXPECT_TRUE(greenNear(60, 50));    // left
    EXPECT_TRUE(greenNear(100, 10));   // bottom
    // At 20 degrees the circle passes through about (137.6, 63.7), in the middle of the undrawn 10
    // to 30 degrees.
    EXPECT_FALSE(greenNear(138, 64));  // 20 degrees lies in the gap

    // Equal angles mean an empty arc, not a full circle; a full turn has to be given as two
    // different angles.
    arc.end_angle = 30;  // start equal to end: nothing
    renderer.PrepareForDrawing();
    renderer.DrawArc(arc, 0.0, kGreen, 2.0f, 0);
    renderer.PostDrawing();
    image = gl.Image();
    EXPECT_FALSE(greenNear(60, 50));
}

TEST_F(OpenGLRenderer, FilledShapesAndTessellatedPolygon)
{
    // The upper edge dips to (50, 30) between two prongs. At x = 20 the slope is at y = 75, so the
    // point at 70 is inside, while (50, 70) lies in the notch. A fill that treated the outline as
    // convex would colour it.
    rxyzcoord_record concave[] = {{10, 10, 0}, {90, 10, 0}, {90, 90, 0}, {50, 30, 0}, {10, 90, 0}};
    renderer.PrepareForDrawing();
    renderer.DrawFilledRect({120, 20, 0}, {180, 80, 0}, kRed);
    renderer.DrawIrregularPolygon(concave, 5, kGreen);
    renderer.PostDrawing();
    const QImage image = gl.Image();
    EXPECT_TRUE(IsReddish(image.pixel(150, 50)));
    EXPECT_GT(qGreen(image.pixel(50, 99 - 20)), 100);  // inside the polygon
    EXPECT_GT(qGreen(image.pixel(20, 99 - 70)), 100);  // inside the left prong
    EXPECT_LT(qGreen(image.pixel(50, 99 - 70)), 30);   // in the notch: not filled
}

TEST_F(OpenGLRenderer, PickingReturnsTheNameOfTheOneHit)
{
    renderer.SetPicking(1);
    // A value used by neither shape, so an untouched name can be told from a picked one.
    unsigned int name = 99;
    renderer.StartPickingProcess(50, 50);  // window point, y from the top
    // The name has to be loaded before the shape it stands for. The second rectangle is drawn too
    // but lies 90 units from the picked point, so it gives no hit.
    renderer.LoadName(7);
    renderer.DrawFilledRect({40, 40, 0}, {60, 60, 0}, kRed);
    renderer.LoadName(8);
    renderer.DrawFilledRect({140, 40, 0}, {160, 60, 0}, kRed);
    renderer.EndPickingProcess(name);
    EXPECT_EQ(name, 7u);

    name = 99;
    renderer.StartPickingProcess(50, 50);
    renderer.LoadName(3);
    renderer.DrawFilledRect({40, 40, 0}, {60, 60, 0}, kRed);
    renderer.LoadName(4);
    // Both rectangles cover the picked point, and the renderer does not choose between them.
    renderer.DrawFilledRect({45, 45, 0}, {55, 55, 0}, kRed);
    renderer.EndPickingProcess(name);
    EXPECT_EQ(name, 99u) << "two hits leave the name unchanged";

    renderer.SetPicking(0);
    renderer.StartPickingProcess(50, 50);  // picking off: no selection pass
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_RENDER);
}

TEST_F(OpenGLRenderer, ConvertsBetweenWorldAndWindow)
{
    CPoint q;
    renderer.UCtoLP({100, 25, 33}, &q);
    // Projected coordinates are cut, so a hair below 100 becomes 99.
    EXPECT_NEAR(q.x, 100, 1);
    // Window y counts from the top with an offset of one: 100 - 25 + 1 = 76. The z of 33 has no
    // influence in this view.
    EXPECT_NEAR(q.y, 100 - 25 + 1, 1);
    rxyzcoord_record back;
    renderer.LPtoUC(CPoint{100, 76}, &back, 1);
    EXPECT_NEAR(back.x, 100, 1e-3);
    // The way back subtracts one more: 100 - 76 - 1 = 23 for a point that started at 25.
    EXPECT_NEAR(back.y, 23, 1e-3) << "the round trip lands two pixels lower";

    // With a view rotation the conversion back undoes it.
    renderer.SetRotationAngle(0.0, 0.0, 90.0);
    rxyzcoord_record p{30, -120, 0};
    // UCtoLP1() rotates its argument in place, so the original is kept for comparison. A quarter
    // turn about z takes (x, y) to (-y, x), here (30, -120) to (120, 30).
    rxyzcoord_record onScreen = p;
    renderer.UCtoLP1(onScreen);
    EXPECT_NEAR(onScreen.x, 120, 1e-6);
    EXPECT_NEAR(onScreen.y, 30, 1e-6);
    // Gets the point already rotated, while LPtoUC() undoes the rotation itself. The two-pixel
    // shift in window y turns into world x on the way back, hence the wider tolerance.
    renderer.UCtoLP(onScreen, &q);
    renderer.LPtoUC(q, &back, 0);
    EXPECT_NEAR(back.x, p.x, 2.5);
    EXPECT_NEAR(back.y, p.y, 2.5);
}

TEST_F(OpenGLRenderer, GridIsAnchoredAtTheOrigin)
{
    renderer.SetWorldWindow(20, 10, 220, 110);  // entirely at positive x
    renderer.SetScaleRatio();
    renderer.PrepareForDrawing();
    renderer.DrawGrid(50.0);
    renderer.PostDrawing();
    const QImage image = gl.Image();
    // Grid points at x = 50, 100 ... and y = 50, 100, shifted by the window origin.
    EXPECT_GT(qRed(image.pixel(50 - 20, 99 - (50 - 10))), 200);
    EXPECT_GT(qRed(image.pixel(150 - 20, 99 - (50 - 10))), 200);
    EXPECT_TRUE(IsDark(image.pixel(75 - 20, 99 - (50 - 10))));
}

TEST_F(OpenGLRenderer, MarkersInWorldUnitsAndPixels)
{
    renderer.PrepareForDrawing();
    // A size of 0.0 falls back on the point size, so the arms reach to about x = 55: pixel 54 is
    // lit and 57 is not.
    renderer.MarkPoint_OpenGL({50, 50, 0}, 0, kRed, 0.0, 0);  // cross of the point size 5
    renderer.MarkPoint_OpenGL({150, 50, 0}, 3, kRed, 10.0, 0);  // kind 3 draws nothing
    renderer.PostDrawing();
    const QImage image = gl.Image();
    // World y = 50 is the border between two pixel rows, and either of them may receive the arm.
    EXPECT_TRUE(IsReddish(image.pixel(54, 99 - 50)) || IsReddish(image.pixel(54, 100 - 50)));
    EXPECT_TRUE(IsDark(image.pixel(57, 99 - 50)));
    for (int x = 140; x < 160; ++x)
        EXPECT_TRUE(IsDark(image.pixel(x, 99 - 50)));
}

// Vertices as OpenGL receives them (window coordinates, here equal to world x and y).
std::vector<QPointF> FeedbackVertices(const std::function<void()>& draw)
{
    // Room for about 1600 line segments at five values each. The buffer has to be registered
    // before feedback mode is entered, and nothing reaches the frame buffer in that mode.
    std::vector<GLfloat> buffer(8192);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small; the loop then does not run and the result is empty.
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<QPointF> points;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        // A token is followed by x and y for each vertex: two vertices for a line, one for a
        // point. Polygon tokens carry a vertex count as well, so `draw` should emit lines and
        // points only.
        const int vertices = token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN ? 2 : 1;
        // A vertex equal to the one before it is dropped, so a chain of n segments gives n + 1
        // points instead of 2n.
        for (int v = 0; v < vertices; ++v, i += 2)
            if (points.empty() || points.back() != QPointF(buffer[i], buffer[i + 1]))
                points.emplace_back(buffer[i], buffer[i + 1]);
    }
    return points;
}

// A grid with more points than the screen has pixels is left out: drawn, it
// would be a solid area that takes ages at every repaint.
TEST_F(OpenGLRenderer, GridTooDenseForTheScreenIsLeftOut)
{
    // At this spacing the window would hold about two million by one million points.
    const auto dense = FeedbackVertices([&] { renderer.DrawGrid(1e-4); });
    EXPECT_TRUE(dense.empty());
    const auto coarse = FeedbackVertices([&] { renderer.DrawGrid(20.0); });
    // At 20 units there are 11 by 6 points with the borders, 66 in all.
    EXPECT_GT(coarse.size(), 60u);
}

TEST_F(OpenGLRenderer, HelixAgainstTheAngleRunsClockwiseAroundTheFullTurn)
{
    arctype_record arc;
    arc.cx = 100;
    arc.cy = 50;
    arc.radius = 40;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = 0;
    arc.end_angle = 360;
    // The last argument gives the direction: 1 runs clockwise, 2 counter-clockwise.
    const auto points = FeedbackVertices([&] { renderer.DrawHelicalArc(arc, 0.0, 0.0, kRed, 1.0f, 1); });
    ASSERT_GT(points.size(), 90u);
    EXPECT_NEAR(points[0].x(), 140, 0.01);
    EXPECT_NEAR(points[0].y(), 50, 0.01);
    EXPECT_LT(points[1].y(), 50) << "first step goes below the start: clockwise";
    // A quarter of the way round clockwise is the bottom of the circle. One step of 3.6 degrees at
    // radius 40 is about 2.5 units, so a tolerance of 3 allows the index to be off by one.
    EXPECT_NEAR(points[points.size() / 4].x(), 100, 3);
    EXPECT_NEAR(points[points.size() / 4].y(), 10, 3);

    arc.end_angle = 90;
    const auto ccw = FeedbackVertices([&] { renderer.DrawHelicalArc(arc, 0.0, 0.0, kRed, 1.0f, 2); });
    EXPECT_GT(ccw[1].y(), 50);
    // Unlike the quarter point, the end is checked closely: the last vertex must lie on the end
    // angle itself.
    EXPECT_NEAR(ccw.back().x(), 100, 0.01);
    EXPECT_NEAR(ccw.back().y(), 90, 0.01);
}

// Angles so large that a hundredth of the sweep no longer changes them: the
// curves end instead of stepping forever, with what they draw on the curve.
TEST_F(OpenGLRenderer, CurvesWithHugeAnglesEnd)
{
    arctype_record arc;
    arc.cx = 100;
    arc.cy = 50;
    arc.radius = 40;
    arc.unit = GL_ARC_UNIT_RADIANS;
    // Neighbouring doubles are 0.125 apart at this size, so adding a hundredth of the 0.25 sweep
    // leaves the angle as it was.
    arc.start_angle = 1e15;
    arc.end_angle = 1e15 + 0.25;
    ellipticalArc_record ellipse;
    ellipse.cx = 100;
    ellipse.cy = 50;
    ellipse.major_dx = 40;
    // Here the spacing is 16, and a hundredth of the sweep of 64 is lost in the same way.
    ellipse.start_param = 1e17;
    ellipse.end_param = 1e17 + 64;
    const std::function<void()> draws[] = {
        [&] { renderer.DrawArc(arc, 0.0, kRed, 1.0f, 0); },
        [&] { renderer.DrawHelicalArc(arc, 0.0, 0.0, kRed, 1.0f, 2); },
        [&] { renderer.DrawHelicalArc(arc, 0.0, 0.0, kRed, 1.0f, 1); },
        [&] { renderer.DrawEllipse(ellipse, kRed, 1.0f, 0); },  // one vertex: no line
    };
    for (std::size_t i = 0; i < std::size(draws); ++i) {
        // Adds the index to any failure message, since the four curves share the same checks.
        SCOPED_TRACE(i);
        const auto points = FeedbackVertices(draws[i]);
        EXPECT_EQ(points.empty(), i == 3);
        for (const QPointF& p : points)
            EXPECT_NEAR(std::hypot(p.x() - 100, p.y() - 50), 40, 0.01);
    }
}

TEST_F(OpenGLRenderer, PickedNameCanBeShownThroughTheMessageHook)
{
    // Static because the handler captures nothing and so can only write to objects that outlive
    // the call.
    static std::string shown;
    static unsigned shownType = 0;
    SetGlMessageHandler([](const std::string& text, unsigned type) {
        shown = text;
        shownType = type;
        return 1;
    });
    renderer.ProcessHit(42);
    // The handler is shared state: without the reset, messages from later tests would still arrive
    // here.
    SetGlMessageHandler(nullptr);
    EXPECT_EQ(shown, "42");
    EXPECT_EQ(shownType, 0x30u);
}

}  // namespace test
