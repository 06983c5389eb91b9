// The solid-mode scene in an OpenGL view: the default blank's half-section
// and its mirror in the blank colour, and a cut that a repaint and a zoom
// keep, since the view draws the stock's snapshot rather than pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <functional>

#include "opengl/COpenGLView.h"
#include "simulation/control/SimulationController.h"
#include "simulation/scene/StockSection.h"
#include "simulation/ui/SimulationScene.h"
#include "simulation/ui/SimulationViewHost.h"

using namespace simulation;

namespace detail_solidscenepixels_test {

constexpr platform::COLORREF kBlank = 10074438;  // the settings' default blank colour

bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Draws a stock (or a controller's scene) in the solid mode of the top plane.
class SceneView : public COpenGLView {
public:
    void OnDraw(platform::DeviceContext*) override
    {
        MakeCurrentWindow(0);
        PrepareForDrawing();
        if (controller != nullptr)
            scene.Draw(*GetOpenGL(), *controller, DefaultBlankSection());
        else
            DrawSolidStock(stock ? stock->Snapshot() : std::vector<SectionPolygon>{}, kBlank, kTopPlane);
        PostDrawing();
        ++frames;
    }
    void Zoom(double xmin, double ymin, double xmax, double ymax)
    {
        double zmin = -100, zmax = 100;
        GetOpenGL()->ZoomAll(xmin, ymin, zmin, xmax, ymax, zmax);
    }
    bool IsBlank(double x, double y)
    {
        const QRgb c = Pixel(x, y);
        return qRed(c) == (kBlank & 0xFF) && qGreen(c) == ((kBlank >> 8) & 0xFF) &&
               qBlue(c) == ((kBlank >> 16) & 0xFF);
    }
    bool IsBackground(double x, double y)
    {
        const QRgb c = Pixel(x, y);
        return qRed(c) < 20 && qGreen(c) < 20 && qBlue(c) < 20;
    }
    QRgb Pixel(double x, double y)
    {
        CPoint q;
        UCtoLP(rxyzcoord_record{x, y, 0}, &q);
        return grabFramebuffer().pixel(q.x, q.y);
    }
    const SolidCutter* stock = nullptr;
    const SimulationController* controller = nullptr;
    SimulationScene scene;
    int frames = 0;
};

struct SolidScene : ::testing::Test {
    void SetUp() override
    {
        view.resize(400, 300);
        view.OnInitialUpdate();
        view.show();
        ASSERT_TRUE(WaitFor([&] { return view.HasContext() && view.frames > 0; }));
        view.Zoom(-220, -60, 20, 60);
    }
    SceneView view;
};

}  // namespace detail_solidscenepixels_test

using namespace detail_solidscenepixels_test;

TEST_F(SolidScene, DefaultBlankShowsItsHalfSectionAndMirror)
{
    SimulationViewSink sink;
    SimulationController controller(sink, true);
    controller.SetStockSection(DefaultBlankSection());
    view.controller = &controller;
    ASSERT_EQ(controller.IsSolidMode(), 1);
    view.update();
    EXPECT_TRUE(view.IsBlank(-100, 25)) << "the half-section";
    EXPECT_TRUE(view.IsBlank(-100, -25)) << "its mirror";
    EXPECT_TRUE(view.IsBlank(-5, 45));
    EXPECT_TRUE(view.IsBackground(-100, 55)) << "beyond the diameter";
    EXPECT_TRUE(view.IsBackground(10, 0)) << "beyond the face";
    EXPECT_TRUE(view.IsBackground(-210, -20)) << "beyond the length";
}

TEST_F(SolidScene, RepaintAndZoomKeepTheCut)
{
    SolidCutter cutter;
    ASSERT_TRUE(cutter.SetStock(DefaultBlankSection()));
    cutter.SetTool({{-5, 0}, {5, 0}, {5, 10}, {-5, 10}}, {});
    cutter.SetPosition(-80, 60);
    cutter.MoveLinear(-80, 30, false, 0);  // a groove from r 30 to 50, z -85 to -75
    view.stock = &cutter;
    view.update();
    ASSERT_TRUE(view.IsBackground(-80, 40)) << "cut";
    EXPECT_TRUE(view.IsBackground(-80, -40)) << "cut on the mirror too";
    EXPECT_TRUE(view.IsBlank(-80, 20)) << "below the groove";
    EXPECT_TRUE(view.IsBlank(-100, 40));

    const int before = view.frames;
    view.update();
    ASSERT_TRUE(WaitFor([&] { return view.frames > before; }));
    EXPECT_TRUE(view.IsBackground(-80, 40)) << "a repaint refills nothing";

    view.Zoom(-95, 25, -65, 55);
    view.update();
    EXPECT_TRUE(view.IsBackground(-80, 40)) << "nor does a zoom";
    EXPECT_TRUE(view.IsBackground(-76, 31));
    EXPECT_TRUE(view.IsBlank(-90, 40));
    EXPECT_TRUE(view.IsBlank(-80, 28));
}

TEST_F(SolidScene, HostRepaintsArePacedAndQueued)
{
    SimulationViewHost host(&view);
    for (int i = 0; i < 200; ++i)
        host.RequestRepaint();  // as the worker would, all at once
    EXPECT_EQ(host.RepaintsIssued(), 0) << "queued, not run on the caller's stack";
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GE(host.RepaintsIssued(), 1);
    EXPECT_LE(host.RepaintsIssued(), 2) << "one burst: at most one repaint now and one later";
}
