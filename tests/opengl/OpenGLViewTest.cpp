// The OpenGL view and child window as widgets: painting through the owner's
// hooks, mouse features driven by Qt events, the overlay device context.
#include "opengl/COpenGLView.h"
#include "opengl/COpenGLWnd.h"
#include "opengl/GlHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include <GL/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace gl_widget_test {

// Colours are packed with red in the lowest byte, so 0x0000FF is red and the 0x00FFFF used further
// down is yellow. QRgb orders its bytes the other way, which is why the pixel checks go through
// qRed() and qGreen().
constexpr unsigned long kRed = 0x0000FF;

// The owner's side: draws one red line and counts the frames.
class TestView : public COpenGLView {
public:
    void OnDraw(platform::DeviceContext*) override
    {
        // Drawing calls belong between PrepareForDrawing() and PostDrawing(), with the view's
        // context selected first. The end points are read anew on each call, so a changed line
        // shows from the next scene on.
        MakeCurrentWindow(0);
        PrepareForDrawing();
        GetOpenGL()->DrawLine(lineFrom.x, lineFrom.y, 0, lineTo.x, lineTo.y, 0, kRed, 3.0f, 0);
        PostDrawing();
    }
    void PostRenderScene() override
    {
        // Counts finished frames, including those drawn by calling the view directly, not just
        // runs of OnDraw(). The base call has to stay, since the base class does its own work at
        // the end of a frame here.
        ++frames;
        COpenGLView::PostRenderScene();
    }
    rxyzcoord_record lineFrom{0, 0, 0};
    rxyzcoord_record lineTo{100, 100, 0};
    int frames = 0;
};

// Polls the condition while letting Qt deliver events, for at most about five seconds. A condition
// that holds is evaluated twice, once to leave the loop and once for the result, so it must stand
// being repeated.
bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Delivers the event synchronously, so its effects can be checked on the next line. `button` is
// the one that changed and `buttons` the state afterwards: a left press passes left and left, a
// release left and none, a move none and whatever is held.
void SendMouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void Click(QWidget& w, QPoint pos)
{
    SendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Without buttons this is the hover between two clicks; pass Qt::LeftButton for a move inside a
// drag.
void Move(QWidget& w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

void PressKey(QWidget& w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

struct Window {
    double xmin, ymin, xmax, ymax;
};

// Shows a 400 x 300 view and hands it over once it has drawn. A failed assertion in SetUp() keeps
// the test body from running, so the tests may rely on a context and a first frame.
class OpenGLView : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 300);
        view.OnInitialUpdate();
        view.show();
        ASSERT_TRUE(WaitFor([&] { return view.HasContext() && view.frames > 0; }));
        // The tests use widget positions directly as frame buffer pixels, which is right only at a
        // device pixel ratio of 1.
        ASSERT_DOUBLE_EQ(view.devicePixelRatioF(), 1.0);
    }
    Window Current()
    {
        Window w{};
        view.GetWorldWindow(&w.xmin, &w.ymin, &w.xmax, &w.ymax);
        return w;
    }
    // Converts with the world window in force at the time of the call. Take a point before a zoom
    // or pan to remember what lay there, and again afterwards to see what lies there now.
    rxyzcoord_record World(QPoint p)
    {
        rxyzcoord_record w;
        view.LPtoUC(CPoint{p.x(), p.y()}, &w, 0);
        return w;
    }

    TestView view;
};

TEST_F(OpenGLView, OwnerDrawsTheFrameInItsPaintHook)
{
    double xmin, ymin, xmax, ymax;
    view.GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
    EXPECT_DOUBLE_EQ(view.GetXScale(), view.GetYScale());
    // The line spans the full width at mid height, so it must cross the centre column whatever
    // world window the view starts with.
    view.lineFrom = {xmin, (ymin + ymax) / 2, 0};
    view.lineTo = {xmax, (ymin + ymax) / 2, 0};
    const QImage image = view.grabFramebuffer();
    CPoint q;
    view.UCtoLP(rxyzcoord_record{(xmin + xmax) / 2, (ymin + ymax) / 2, 0}, &q);
    bool found = false;
    // Searching three rows either way allows for the line's width and for the rounding of the
    // converted position.
    for (int dy = -3; dy <= 3; ++dy) {
        const QRgb c = image.pixel(q.x, q.y + dy);
        found = found || (qRed(c) > 150 && qGreen(c) < 80);
    }
    EXPECT_TRUE(found);
    EXPECT_LT(qRed(image.pixel(q.x, 10)), 30);
}

TEST_F(OpenGLView, DrawingOutsidePaintIsShownWithoutRedrawing)
{
    const int before = view.frames;
    view.MakeCurrentWindow(0);
    view.PrepareForDrawing();
    // The rectangle is drawn straight from the test, not in OnDraw(). The owner's scene holds only
    // a red line, so green at the centre can come from nowhere else.
    view.GetOpenGL()->DrawFilledRect({-1000, -1000, 0}, {1000, 1000, 0}, 0x00FF00);
    view.PostDrawing();
    EXPECT_EQ(view.frames, before + 1);  // the rubber-band hook follows every frame
    const QImage image = view.grabFramebuffer();
    EXPECT_GT(qGreen(image.pixel(200, 150)), 150) << "the owner's scene was not drawn over it";
    EXPECT_EQ(view.frames, before + 1);
}

TEST_F(OpenGLView, ZoomWindowByTwoClicks)
{
    // The second argument selects the input mode: 1.0 works by two separate clicks, as here, while
    // the tests that press, drag and release pass 0.0.
    view.EnableLibFeature(400, 1.0);
    // Both corners are converted before the zoom, because afterwards the same pixels stand for
    // other world points.
    const rxyzcoord_record a = World({100, 100});
    const rxyzcoord_record b = World({200, 150});
    Click(view, {100, 100});
    EXPECT_EQ(view.m_bFirstPointSet, 1);
    EXPECT_EQ(view.GetOpenGL()->GetDragEntity(), 2u);
    Move(view, {150, 120});
    Move(view, {200, 150});
    EXPECT_FALSE(view.Overlay().IsEmpty()) << "rubber band over the picture";
    Click(view, {200, 150});
    // The rectangle is flatter than the window: x spans it, y grows to the aspect.
    const Window w = Current();
    // Window y runs down and world y up, so the first corner is not the lower one in both systems;
    // min and max make the checks independent of that. The picked 100 x 50 pixels need 100 x 75 to
    // match the 400 x 300 view, so y gains 12.5 pixels' worth on each side.
    EXPECT_NEAR(w.xmin, std::min(a.x, b.x), 1e-6);
    EXPECT_NEAR(w.xmax, std::max(a.x, b.x), 1e-6);
    EXPECT_LT(w.ymin, std::min(a.y, b.y));
    EXPECT_GT(w.ymax, std::max(a.y, b.y));
    // The sum of the limits is twice the centre, so this shows that y grew equally up and down.
    EXPECT_NEAR(w.ymin + w.ymax, a.y + b.y, 1e-6);
    EXPECT_EQ(view.IsPrveViewPresent(), 1);
    EXPECT_EQ(view.m_bActive, 1) << "the feature stays enabled";
    EXPECT_EQ(view.m_bFirstPointSet, 0) << "the view waits for a new first click";
    EXPECT_EQ(view.GetOpenGL()->GetDragEntity(), 0u);

    // Going back uses up the saved view: the flag set by the zoom is cleared again.
    view.EnableLibFeature(404);  // previous view
    EXPECT_EQ(view.IsPrveViewPresent(), 0);
}

TEST_F(OpenGLView, EscEndsTheFeature)
{
    view.EnableLibFeature(400, 1.0);
    Click(view, {100, 100});
    PressKey(view, Qt::Key_Escape);
    EXPECT_EQ(view.m_bActive, 0);
    EXPECT_EQ(view.m_nOperation, -1);
    EXPECT_EQ(view.m_nFeatureCode, -1);
    EXPECT_EQ(view.GetOpenGL()->GetDragEntity(), 0u);
    const Window before = Current();
    // Two clicks that would have zoomed had the feature still been running. The limits are
    // compared exactly because nothing may touch the window at all.
    Click(view, {300, 250});
    Click(view, {350, 280});
    const Window after = Current();
    EXPECT_EQ(before.xmin, after.xmin);
    EXPECT_EQ(before.ymax, after.ymax);
}

TEST_F(OpenGLView, ModesAndDirectionsNoIntCanHoldSelectNothing)
{
    view.EnableLibFeature(400, 1.0);
    // The first two values lie outside the range of int and the third is no number; converting any
    // of them to int is undefined in C++, so they must be caught while still doubles. Mode 1, set
    // by the valid call above, has to survive each of them.
    for (double wild : {1e300, -1e12, std::nan("")}) {
        view.EnableLibFeature(401, wild);
        EXPECT_EQ(view.m_nInputMode, 1) << wild;
        const Window before = Current();
        view.EnableLibFeature(406, wild, 0.25);
        view.EnableLibFeature(407, wild, 0.25);
        const Window after = Current();
        // Unchanged but for the last bits the fit to the window's shape
        // may round differently on another screen.
        const double span = before.xmax - before.xmin;
        EXPECT_NEAR(before.xmin, after.xmin, 1e-9 * span) << wild;
        EXPECT_NEAR(before.ymax, after.ymax, 1e-9 * span) << wild;
    }
}

TEST_F(OpenGLView, RealTimeZoomWhileDragging)
{
    view.EnableLibFeature(405, 0.0);
    const Window start = Current();
    SendMouse(view, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton);
    // Moves 30 pixels above the press, then 30 below it. The second result is compared with the
    // zoomed-in window, not with the start, so it only has to show that the direction reversed.
    Move(view, {200, 120}, Qt::LeftButton);  // up: zoom in
    const Window in = Current();
    EXPECT_LT(in.xmax - in.xmin, start.xmax - start.xmin);
    Move(view, {200, 180}, Qt::LeftButton);  // down: zoom out
    const Window out = Current();
    EXPECT_GT(out.xmax - out.xmin, in.xmax - in.xmin);
    SendMouse(view, QEvent::MouseButtonRelease, {200, 180}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view.m_bButtonDown, 0);
}

TEST_F(OpenGLView, PanByTwoPointsMovesThePictureWithTheMouse)
{
    view.EnableLibFeature(450, 0.0);
    const rxyzcoord_record grabbed = World({100, 100});
    SendMouse(view, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    Move(view, {160, 130}, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, {160, 130}, Qt::LeftButton, Qt::NoButton);
    // The world point first under (100, 100) must now be found under (160, 130), so the picture
    // has followed the mouse by 60 and 30 pixels.
    const rxyzcoord_record now = World({160, 130});
    EXPECT_NEAR(now.x, grabbed.x, 1e-3);
    EXPECT_NEAR(now.y, grabbed.y, 1e-3);
}

TEST_F(OpenGLView, StandardViewsAndCurrentCoordinates)
{
    view.EnableLibFeature(205);  // view 2
    EXPECT_EQ(view.GetOpenGL()->GetCurrentView(), 2);
    // Two sources are mixed: the point gives the two coordinates in the view plane,
    // SetCurrentXYZ() the one along the line of sight. In view 2 the point (7, 8) becomes y = 8
    // and z = -7, with x = 1 from the call. View 3 takes x = 7 and y = 8 from the point and z = 3
    // from the call.
    view.m_ptCurrent = {7, 8, 0};
    view.SetCurrentXYZ(1, 2, 3);
    rxyzcoord_record out;
    view.GetCurrentCoordinates(out);
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.y, 8);
    EXPECT_EQ(out.z, -7);
    view.EnableLibFeature(100);
    EXPECT_EQ(view.GetOpenGL()->GetCurrentView(), 3);
    view.GetCurrentCoordinates(out);
    EXPECT_EQ(out.x, 7);
    EXPECT_EQ(out.y, 8);
    EXPECT_EQ(out.z, 3);
}

TEST_F(OpenGLView, ZoomToGivenLimits)
{
    double box[6] = {0.0, 0.0, 0.0, 100.0, 50.0, 0.0};
    view.EnableLibFeature(402, box[0], box[1], box[2], box[3], box[4], box[5]);
    EXPECT_EQ(view.m_nFeatureCode, 402);
    // The margin is added to the window alone; the caller's limits keep their values.
    EXPECT_EQ(box[3], 100.0);
    const Window w = Current();  // -10 .. 110 wide, y grown to the window's aspect about 25
    // The box is 100 wide and gets 10 on each side, making 120. At 400 x 300 that needs a height
    // of 90, centred on y = 25: from -20 to 70, whose sum is the 50 checked below.
    EXPECT_NEAR(w.xmin, -10, 1e-6);
    EXPECT_NEAR(w.xmax, 110, 1e-6);
    EXPECT_NEAR(w.ymin + w.ymax, 50, 1e-6);
}

TEST_F(OpenGLView, PickingFollowsTheFeatureSwitch)
{
    view.EnableLibFeature(700);
    EXPECT_EQ(view.GetOpenGL()->IsPickingEnabled(), 1);
    view.DisableLibFeature(700);
    EXPECT_EQ(view.GetOpenGL()->IsPickingEnabled(), 0);
    // With picking off, the start and end calls must leave the caller's name alone; the 5 is there
    // to reveal a write.
    unsigned int name = 5;
    view.StartPickingProcess(CPoint{10, 10});
    view.EndPickingProcess(name);
    EXPECT_EQ(name, 5u);
}

TEST_F(OpenGLView, InvertingMarkersToggleInTheOverlay)
{
    GlOverlayDC& dc = view.Overlay();
    dc.Clear();
    const rxyzcoord_record p = World({200, 150});
    const int old = dc.SetROP2(platform::R2_XORPEN);
    view.MarkPoint(p, 1, 20, 0xFFFFFF);
    ASSERT_EQ(dc.Shapes().size(), 1u);
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block destroys the painter, which ends painting before the pixels are read.
        QPainter painter(&image);
        dc.Paint(painter);
    }
    CPoint q;
    view.UCtoLP(p, &q);
    EXPECT_EQ(qRed(image.pixel(q.x + 20, q.y)), 255) << "square side 20 pixels from the point";
    // Only the outline is drawn: the centre keeps the transparent fill.
    EXPECT_EQ(qAlpha(image.pixel(q.x, q.y)), 0);
    view.MarkPoint(p, 1, 20, 0xFFFFFF);
    EXPECT_TRUE(dc.IsEmpty()) << "drawn twice in XOR: gone";
    dc.SetROP2(old);
    // One marker of this kind adds three shapes, so two of them leave six. Unlike in XOR mode, the
    // identical second marker does not cancel the first.
    view.MarkPoint(p, 4, 10, 0x0000FF);
    view.MarkPoint(p, 4, 10, 0x0000FF);
    EXPECT_EQ(dc.Shapes().size(), 6u) << "copy-pen drawing accumulates";
    view.GetOpenGL()->MakeCurrentWindow(0);
    view.PrepareForDrawing();
    EXPECT_TRUE(dc.IsEmpty()) << "a new frame wipes the old overlay";
    view.PostDrawing();
}

TEST_F(OpenGLView, RubberBandIsDrawnAgainAfterEachFrame)
{
    view.EnableLibFeature(450, 1.0);
    Click(view, {100, 100});
    Move(view, {180, 140});
    ASSERT_EQ(view.Overlay().Shapes().size(), 1u);
    // A copy, because the repaint below clears the overlay and draws the band anew.
    const auto line = view.Overlay().Shapes().front();
    view.grabFramebuffer();  // a full repaint
    ASSERT_EQ(view.Overlay().Shapes().size(), 1u);
    EXPECT_EQ(view.Overlay().Shapes().front().points, line.points);
    Move(view, {190, 150});
    ASSERT_EQ(view.Overlay().Shapes().size(), 1u) << "the old band was erased";
    // Element 1 is the end that follows the mouse; the other stays at the first click.
    EXPECT_EQ(view.Overlay().Shapes().front().points[1].x, 190);
}

TEST_F(OpenGLView, RealTimePanKeepsTheGrabbedPointUnderTheMouse)
{
    view.EnableLibFeature(451, 0.0);
    const rxyzcoord_record grabbed = World({100, 100});
    SendMouse(view, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    Move(view, {130, 110}, Qt::LeftButton);
    // Two moves in a row, so an error made in one step would add to that of the next.
    Move(view, {170, 140}, Qt::LeftButton);
    const rxyzcoord_record now = World({170, 140});
    EXPECT_NEAR(now.x, grabbed.x, 1e-3);
    EXPECT_NEAR(now.y, grabbed.y, 1e-3);
    EXPECT_EQ(view.IsPrveViewPresent(), 0) << "real-time pans save no view";
}

TEST_F(OpenGLView, OverlayShowsOverThePictureOnScreen)
{
    // A line without length keeps the owner's red stroke away from the pixels examined below.
    view.lineFrom = {0, 0, 0};
    view.lineTo = {0, 0, 0};
    const int frames = view.frames;
    view.update();  // a new frame wipes what was drawn over the old one
    ASSERT_TRUE(WaitFor([&] { return view.frames > frames; }));
    GlOverlayDC& dc = view.Overlay();
    platform::Pen pen;
    pen.color = 0x00FFFF;  // yellow
    pen.width = 3;
    const platform::Pen old = dc.SelectPen(pen);
    dc.SetROP2(platform::R2_XORPEN);
    dc.MoveTo(50, 200);
    dc.LineTo(350, 200);
    dc.SelectPen(old);
    // Reads the real screen, not the frame buffer, since the overlay is painted over the picture.
    // The sampled pixel lies on the line from x = 50 to 350 at y = 200.
    auto yellowOnScreen = [&] {
        QApplication::processEvents();
        const QImage shot = view.screen()->grabWindow(view.winId()).toImage();
        const QRgb c = shot.pixel(200, 200);
        return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
    };
    EXPECT_TRUE(WaitFor(yellowOnScreen));
    // The earlier pen was put back, so the yellow one is selected again: the second line must
    // equal the first to cancel it. The XOR mode is still set.
    dc.SelectPen(pen);
    dc.MoveTo(50, 200);
    dc.LineTo(350, 200);  // the same line again removes it
    EXPECT_TRUE(WaitFor([&] { return !yellowOnScreen(); }));
}

// A window closing over the view uncovers it: the screen shows the last
// frame again without the owner drawing the scene; a requested paint draws it.
TEST_F(OpenGLView, UncoveredViewShowsItsLastFrameWithoutDrawingTheScene)
{
    double xmin, ymin, xmax, ymax;
    view.GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
    view.lineFrom = {xmin, (ymin + ymax) / 2, 0};
    view.lineTo = {xmax, (ymin + ymax) / 2, 0};
    view.Invalidate();
    const int before = view.frames;
    ASSERT_TRUE(WaitFor([&] { return view.frames > before; }));
    CPoint q;
    view.UCtoLP(rxyzcoord_record{(xmin + xmax) / 2, (ymin + ymax) / 2, 0}, &q);
    auto redOnScreen = [&] {
        QApplication::processEvents();
        const QImage shot = view.screen()->grabWindow(view.winId()).toImage();
        for (int dy = -3; dy <= 3; ++dy)
            if (qRed(shot.pixel(q.x, q.y + dy)) > 150 && qGreen(shot.pixel(q.x, q.y + dy)) < 80)
                return true;
        return false;
    };
    ASSERT_TRUE(WaitFor(redOnScreen));
    const int drawn = view.frames;

    QWidget cover;
    // A separate top-level window without a frame, so that its contents cover the view exactly.
    cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    cover.setGeometry(QRect(view.mapToGlobal(QPoint(0, 0)), view.size()));
    cover.setStyleSheet("background: white");
    cover.show();
    // Waiting for the red to vanish proves that the cover really reached the screen; otherwise its
    // removal would show nothing.
    ASSERT_TRUE(WaitFor([&] { return !redOnScreen(); }));
    cover.close();
    EXPECT_TRUE(WaitFor(redOnScreen));
    // The cast picks QWidget's own repaint(), which paints at once, so the frame count can be
    // checked straight afterwards.
    static_cast<QWidget&>(view).repaint();  // as Qt repaints an uncovered widget
    EXPECT_TRUE(redOnScreen());
    EXPECT_EQ(view.frames, drawn);

    view.update();
    EXPECT_TRUE(WaitFor([&] { return view.frames == drawn + 1; }));
}

// A first show draws the scene once: the frame drawn by the resize that
// comes with the show is the one painted. Its buffers are those of the pixel
// format the renderer asks for (16 depth bits, no stencil). A scene that
// changes while the view is hidden is drawn again when it shows.
TEST(OpenGLViewShow, FirstShowDrawsTheSceneOnceIntoTheRenderersBuffers)
{
    // Built without the fixture, whose SetUp() would already have used up the first show.
    TestView view;
    int paints = 0;
    struct PaintCounter : QObject {
        explicit PaintCounter(int& count) : count_(count) {}
        // Returning false lets the event travel on to the view; the filter only counts.
        bool eventFilter(QObject*, QEvent* event) override
        {
            count_ += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int& count_;
    } counter(paints);
    // Installed before the first show so that no paint is missed. The counter is declared after
    // the view and so destroyed before it.
    view.installEventFilter(&counter);
    view.resize(400, 300);
    view.OnInitialUpdate();
    view.show();
    ASSERT_TRUE(WaitFor([&] { return paints > 0; }));
    EXPECT_EQ(view.frames, 1);

    ASSERT_TRUE(view.MakeContextCurrent());
    GLint depthBits = 0;
    // Starts at -1 so that a query that writes nothing cannot pass for the expected 0.
    GLint stencilBits = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(depthBits, 16);
    EXPECT_EQ(stencilBits, 0);

    view.hide();
    // The count is read after Invalidate() on the hidden view, so the one further frame has to
    // come from showing it.
    view.Invalidate();
    const int drawn = view.frames;
    view.show();
    EXPECT_TRUE(WaitFor([&] { return view.frames == drawn + 1; }));
}

TEST_F(OpenGLView, NoRubberBandWithoutADragEntity)
{
    view.Overlay().Clear();
    view.GetOpenGL()->SetDragEntity(0);
    view.GetOpenGL()->DragEntity({0, 0, 0}, {50, 50, 0}, {10, 10, 0}, 1, 1);
    EXPECT_TRUE(view.Overlay().IsEmpty());
}

TEST(OpenGLWnd, ActivatingBeforeItIsShownIsQuiet)
{
    // Static, so that the handler, a lambda without captures, can reach it.
    static int messages = 0;
    SetGlMessageHandler([](const std::string&, unsigned) { return ++messages; });
    COpenGLWnd wnd;
    wnd.MakeCurrentWindow(1);
    SetGlMessageHandler(nullptr);
    EXPECT_EQ(messages, 0);
}

TEST(OpenGLWnd, TakesThePlaceOfThePlaceholder)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* placeholder = new QWidget;
    placeholder->setMinimumSize(120, 90);
    layout->addWidget(placeholder);
    dialog.resize(200, 150);
    // The window lives on the stack yet becomes a child of the dialog. Declared after the dialog,
    // it is destroyed first and leaves the dialog's children, so the dialog does not delete it.
    COpenGLWnd wnd;
    ASSERT_EQ(wnd.CreateChildWindow(1234, &dialog, placeholder), 1);
    EXPECT_EQ(wnd.GetControlId(), 1234u);
    EXPECT_EQ(layout->indexOf(&wnd), 0);
    EXPECT_EQ(wnd.parentWidget(), &dialog);
    dialog.show();
    EXPECT_TRUE(placeholder->isHidden());
    ASSERT_TRUE(WaitFor([&] { return wnd.HasContext() && wnd.GetOpenGL()->GetDrawingDC(); }));
    EXPECT_GT(wnd.GetOpenGL()->GetXScale(), 0.0);
    EXPECT_EQ(wnd.GetOpenGL()->GetCurrentView(), 3);

    // Click-click: each completing click starts the next feature at once.
    wnd.EnableLibFeature(401, 1.0);
    Click(wnd, {10, 10});
    EXPECT_EQ(wnd.m_bFirstPointSet, 1);
    Click(wnd, {40, 30});
    // Feature 400 in the view went back to waiting for a first click. Here the completing click is
    // at once the first point of the next round, which is why the drag start is (40, 30).
    EXPECT_EQ(wnd.m_bFirstPointSet, 1);
    EXPECT_EQ(wnd.m_ptDragStart, (CPoint{40, 30}));
    // A resize ends the running feature.
    dialog.resize(260, 200);
    ASSERT_TRUE(WaitFor([&] { return wnd.m_bActive == 0; }));
}

}  // namespace test
