// The solid-mode scene in an OpenGL view: the default blank's half-section
// and its mirror in the blank colour, and a cut that a repaint and a zoom
// keep, since the view draws the stock's snapshot rather than pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <string>
#include <vector>

#include "platform/base/MessageService.h"
#include "platform/ui/QtMessageService.h"

#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/CThreadFormSource.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "geometry/drawing/CEntityList.h"
#include "opengl/COpenGLView.h"
#include "tools/model/CToolData.h"
#include "simulation/control/SimulationController.h"
#include "simulation/scene/StockSection.h"
#include "simulation/ui/SimulationScene.h"
#include "simulation/ui/SimulationViewHost.h"

#include "simulation/PlungeFixtures.h"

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
        if (over)
            DrawOverStock([this] { over(*GetOpenGL()); });
        else
            DrawSolidStock(stock ? stock->Snapshot() : std::vector<SectionPolygon>{}, kBlank, kTopPlane);
        PostDrawing();
        ++frames;
        if (painted)
            painted();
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
    std::function<void()> painted;
    // Lines drawn over the scene, as the view draws the part outline.
    std::function<void(COpenGL&)> over;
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

// The part outline drawn over the shaded stock of solid mode shows on it,
// as the tool does, and is not hidden behind the stock.
TEST_F(SolidScene, ThePartOutlineStandsOverTheStock)
{
    SimulationViewSink sink;
    SimulationController controller(sink, true);
    controller.SetStockSection(DefaultBlankSection());
    view.controller = &controller;
    view.over = [](COpenGL& gl) { gl.DrawLine(-150, 20, 0, -50, 20, 0, 0xFFFFFF, 1.0f, 0); };
    view.update();
    ASSERT_TRUE(WaitFor([&] { return view.frames > 1; }));
    EXPECT_TRUE(view.IsBlank(-100, 30)) << "the stock beside the outline";
    CPoint q;
    view.UCtoLP(rxyzcoord_record{-100, 20, 0}, &q);
    const QImage image = view.grabFramebuffer();
    bool white = false;
    for (int dy = -1; dy <= 1; ++dy)
        white = white || image.pixel(q.x, q.y + dy) == qRgb(255, 255, 255);
    EXPECT_TRUE(white) << "the outline is hidden behind the stock";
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

TEST(SimulationViewHost, WorkerMessagesArriveOnTheUserInterfaceThreadInOrder)
{
    platform::ScopedRecordingMessages messages;
    SimulationViewHost host(nullptr);
    std::thread worker([&] {
        host.ShowMessage(50219, 0);
        host.ShowMessage(50219, 7);
    });
    worker.join();
    EXPECT_TRUE(messages->shown().empty()) << "nothing shown on the worker";
    ASSERT_TRUE(WaitFor([&] { return messages->shown().size() >= 2; }));
    const std::vector<std::string> texts = messages->texts();
    EXPECT_NE(texts[0].find("(1)"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("(8)"), std::string::npos) << texts[1];
}

// Hundreds of collisions arrive while the first box is open (its loop runs
// the queued calls): they come in one more box of a line, not one line each.
TEST(SimulationViewHost, CollisionsDuringAnOpenBoxComeTogetherInABoxThatFits)
{
    class ModalBoxes : public platform::MessageService {
    public:
        std::function<void()> whileOpen;
        std::vector<std::string> texts;
        int Show(const std::string& text, const std::string&, unsigned, unsigned) override
        {
            texts.push_back(text);
            if (auto run = std::exchange(whileOpen, nullptr))
                run();
            return platform::IDOK;
        }
    } boxes;
    platform::SetMessageService(&boxes);
    SimulationViewHost host(nullptr);
    boxes.whileOpen = [&] {
        std::thread worker([&] {
            for (long i = 1; i <= 500; ++i)
                host.ShowMessage(50219, i);
        });
        worker.join();
        QApplication::processEvents();  // the box's own loop
    };
    host.ShowMessage(50219, 0);
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() >= 2; }));
    platform::SetMessageService(nullptr);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "Tool collides with the blank (1)");
    EXPECT_EQ(boxes.texts[1], "Tool collides with the blank (2, 3, 4, 5, 6, 7, 8, 9 ... and 492 more)");
}

// The collisions of a run are listed in a message box with the stop icon,
// the blank's and the clamp's each with its motions.
TEST(SimulationViewHost, CollisionsAreListedWithTheStopIcon)
{
    platform::QtMessageService service;
    platform::SetMessageService(&service);
    SimulationViewHost host(nullptr);
    host.RunStarting();
    std::thread worker([&] {
        host.ShowMessage(50219, 2);
        host.ShowMessage(50256, 4);
        host.ShowMessage(50219, 6);
        host.RunEnded(0);
    });
    worker.join();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QImage shownIcon;
    QImage stopIcon;
    bool seen = false;
    // The box runs its own loop: a timer looks at it from inside that loop.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (seen)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            text = box->text();
            shownIcon = box->iconPixmap().toImage();
            const int extent = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
            stopIcon = box->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box)
                           .pixmap(extent, extent).toImage();
            seen = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    look.start(10);
    ASSERT_TRUE(WaitFor([&] { return seen; }));
    platform::SetMessageService(nullptr);
    EXPECT_EQ(icon, QMessageBox::Critical);
    ASSERT_FALSE(shownIcon.isNull());
    EXPECT_TRUE(shownIcon.convertToFormat(QImage::Format_ARGB32) == stopIcon.convertToFormat(QImage::Format_ARGB32))
        << "the box does not show the stop icon's picture";
    EXPECT_EQ(text.toStdString(), "Tool collides with the blank (3, 7)\nTool collides with the clamp (5)");
}

namespace detail_solidscenepixels_test {

// Feed motions along the axis at radius 10, from z -1 towards -40.
class FeedOperation : public CMachiningData {
public:
    FeedOperation()
    {
        AssignToolNumber(1);
        AddLinearMotion(-1.0, 10.0, 0.0, 0);
        AddLinearMotion(-40.0, 10.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

// Repaints on request and tells the controller it has painted.
class PaintingSink : public SimulationViewSink {
public:
    void RequestRepaint() override
    {
        // The repaint may come after the sink, or the view, has gone.
        QPointer<SceneView> target(view);
        QMetaObject::invokeMethod(qApp, [target] {
            if (target)
                target->update();
        }, Qt::QueuedConnection);
    }
    SceneView* view = nullptr;
};

}  // namespace detail_solidscenepixels_test

TEST_F(SolidScene, LineModeToolpathSurvivesRepaintAndZoom)
{
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    list.AddTool(new CToolData());
    list.InsertOperation(std::make_unique<FeedOperation>(), COperationList::APPEND);
    PaintingSink sink;
    sink.view = &view;
    SimulationController controller(sink, true);
    SimulationJob job;
    job.operations = &list;
    job.workSetUp = &setUp;
    job.drawing = &drawing;
    controller.SetJob(job);
    SimulationSettings s = controller.GetSettings();
    s.solidMode = 0;
    s.stepMode = kStepEnd;
    s.toolInLineMode = 0;
    controller.ApplySettings(s);
    controller.EnterSimulation();
    view.controller = &controller;
    view.painted = [&] { controller.Painted(); };
    ASSERT_TRUE(controller.Start());
    ASSERT_TRUE(WaitFor([&] { return !controller.Running(); }));
    view.Zoom(-60, -30, 20, 30);
    view.update();
    const platform::COLORREF cyan = GetToolColour(s.toolPathColour);
    // A one-pixel line: the row of the point or a neighbour.
    auto isPath = [&](double x, double y) {
        CPoint q;
        view.UCtoLP(rxyzcoord_record{x, y, 0}, &q);
        const QImage image = view.grabFramebuffer();
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb c = image.pixel(q.x, q.y + dy);
            if (qRed(c) == int(cyan & 0xFF) && qGreen(c) == int((cyan >> 8) & 0xFF) &&
                qBlue(c) == int((cyan >> 16) & 0xFF))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(isPath(-20, 10)) << "the feed along the axis";
    const int before = view.frames;
    view.update();
    ASSERT_TRUE(WaitFor([&] { return view.frames > before; }));
    EXPECT_TRUE(isPath(-20, 10)) << "a repaint keeps the toolpath";
    view.Zoom(-30, 0, -10, 20);
    view.update();
    EXPECT_TRUE(isPath(-20, 10)) << "and so does a zoom";
    EXPECT_FALSE(isPath(-20, 15));
}

namespace detail_solidscenepixels_test {

// Feed motions at radius r from z -1 towards -40 with the given tool.
class ToolFeed : public CMachiningData {
public:
    ToolFeed(int tool, double r)
    {
        AssignToolNumber(tool);
        AddLinearMotion(-1.0, r, 0.0, 0);
        AddLinearMotion(-40.0, r, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

// A thread from z 0 to -8 at radius 12, pitch 2 and depth 1.
class Threading : public CMachiningData, public CThreadFormSource {
public:
    Threading()
    {
        AssignToolNumber(1);
        AddRapidMotion(2.0, 12.0, 0.0, 0);
        AddThreadMotion(-8.0, 12.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
    bool GetThreadForm(ThreadFormValues& values) const override
    {
        values.start = {0.0, 12.0, 0.0};
        values.end = {-8.0, 12.0, 0.0};
        values.pitch = 2.0;
        values.depth = 1.0;
        return true;
    }
};

// True when the colour is at the world point or a pixel next to it.
bool HasColourNear(SceneView& view, double x, double y, platform::COLORREF colour)
{
    CPoint q;
    view.UCtoLP(rxyzcoord_record{x, y, 0}, &q);
    const QImage image = view.grabFramebuffer();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb c = image.pixel(q.x + dx, q.y + dy);
            if (qRed(c) == int(colour & 0xFF) && qGreen(c) == int((colour >> 8) & 0xFF) &&
                qBlue(c) == int((colour >> 16) & 0xFF))
                return true;
        }
    return false;
}

struct LineRun {
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    PaintingSink sink;
    std::unique_ptr<SimulationController> controller;

    // In line mode over no stock, or in the mode given over the stock.
    void Run(SceneView& view, const SectionPolygon& stock = {}, int solidMode = 0)
    {
        sink.view = &view;
        controller = std::make_unique<SimulationController>(sink, true);
        SimulationJob job;
        job.operations = &list;
        job.workSetUp = &setUp;
        job.drawing = &drawing;
        controller->SetJob(job);
        if (!stock.empty())
            controller->SetStockSection(stock);
        SimulationSettings s = controller->GetSettings();
        s.solidMode = solidMode;
        s.stepMode = kStepEnd;
        s.toolInLineMode = 0;
        controller->ApplySettings(s);
        controller->EnterSimulation();
        view.controller = controller.get();
        view.painted = [this] { controller->Painted(); };
        ASSERT_TRUE(controller->Start());
        ASSERT_TRUE(WaitFor([&] { return !controller->Running(); }));
    }
    ~LineRun()
    {
        if (controller)
            controller->StopAndJoin();
    }
};

}  // namespace detail_solidscenepixels_test

TEST_F(SolidScene, LineModeFreezesFinishedToolsIntoListsThatRepaintsReplay)
{
    LineRun run;
    run.list.AddTool(new CToolData());
    run.list.AddTool(new CToolData());
    run.list.InsertOperation(std::make_unique<ToolFeed>(1, 10.0), COperationList::APPEND);
    run.list.InsertOperation(std::make_unique<ToolFeed>(2, 20.0), COperationList::APPEND);
    run.Run(view);
    view.Zoom(-60, -30, 20, 30);
    view.update();
    ASSERT_TRUE(WaitFor([&] { return view.scene.ToolpathListCount() >= 1; }));
    const SimulationSettings s = run.controller->GetSettings();
    const platform::COLORREF first = GetToolColour(s.toolPathColour);
    const platform::COLORREF second = GetToolColour(s.toolPathColour + 1);
    EXPECT_TRUE(HasColourNear(view, -20, 10, first)) << "the finished tool, from its list";
    EXPECT_TRUE(HasColourNear(view, -20, 20, second)) << "the current tool";
    const int builds = view.scene.SceneListBuilds();
    for (int i = 0; i < 2; ++i) {
        const int before = view.frames;
        view.update();
        ASSERT_TRUE(WaitFor([&] { return view.frames > before; }));
    }
    EXPECT_EQ(view.scene.SceneListBuilds(), builds) << "repaints replay the scene list";
    EXPECT_TRUE(HasColourNear(view, -20, 10, first)) << "a repaint keeps both toolpaths";
    EXPECT_TRUE(HasColourNear(view, -20, 20, second));
    view.scene.InvalidateSceneList();
    view.update();
    ASSERT_TRUE(WaitFor([&] { return view.scene.SceneListBuilds() > builds; }));
}

TEST_F(SolidScene, AThreadFormIsDrawnInYellow)
{
    LineRun run;
    run.list.AddTool(new CToolData());
    run.list.InsertOperation(std::make_unique<Threading>(), COperationList::APPEND);
    run.Run(view);
    view.Zoom(-10, 5, 4, 18);
    view.update();
    ASSERT_EQ(run.controller->ThreadForms().size(), 1u);
    const platform::COLORREF yellow = 0x00FFFF;
    EXPECT_TRUE(HasColourNear(view, -1.0, 13.0, yellow)) << "the first crest";
    EXPECT_TRUE(HasColourNear(view, -0.5, 12.5, yellow)) << "its flank";
    EXPECT_FALSE(HasColourNear(view, -1.0, 15.5, yellow));
}

// The same thread on a bar of radius 12.5 whose face is at z -2, in line
// and in solid mode: its flanks are drawn on the bar only, none in front of
// its face nor above it; in solid mode the teeth stand in the bar.
TEST_F(SolidScene, AThreadFormIsDrawnOnlyWhereTheStockStood)
{
    const SectionPolygon bar{{-2.0, 0.0}, {-2.0, 12.5}, {-30.0, 12.5}, {-30.0, 0.0}};
    for (const int solid : {0, 1}) {
        SCOPED_TRACE(solid);
        LineRun run;
        run.list.AddTool(new CToolData());
        run.list.InsertOperation(std::make_unique<Threading>(), COperationList::APPEND);
        run.Run(view, bar, solid);
        view.Zoom(-10, 5, 4, 18);
        view.update();
        ASSERT_EQ(run.controller->ThreadForms().size(), 1u);
        const platform::COLORREF yellow = 0x00FFFF;
        EXPECT_FALSE(HasColourNear(view, -1.0, 13.0, yellow)) << "the first crest, in front of the face";
        EXPECT_FALSE(HasColourNear(view, -0.5, 12.5, yellow)) << "its flank";
        EXPECT_FALSE(HasColourNear(view, -3.0, 12.9, yellow)) << "the second crest, above the bar";
        EXPECT_TRUE(HasColourNear(view, -2.25, 12.25, yellow)) << "the second tooth's flank on the bar";
        if (solid != 0) {
            EXPECT_TRUE(view.IsBlank(-3.0, 12.4)) << "the second tooth";
            EXPECT_TRUE(view.IsBackground(-3.0, 12.8)) << "above the bar";
        }
        view.controller = nullptr;
        view.painted = nullptr;
    }
}

TEST_F(SolidScene, TheStockLeftByItemsBeforeTheSelectionIsWhereSolidModeStarts)
{
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    list.AddTool(new simulation_fixtures::InsertAndHolderTool());
    list.InsertOperation(std::make_unique<simulation_fixtures::PlungeOperation>(), COperationList::APPEND);
    list.InsertOperation(std::make_unique<FeedOperation>(), COperationList::APPEND);
    list.GetSequence().front()->SetActive(0);
    SimulationViewSink sink;
    SimulationController controller(sink, true);
    SimulationJob job;
    job.operations = &list;
    job.workSetUp = &setUp;
    job.drawing = &drawing;
    controller.SetJob(job);
    controller.SetStockSection(DefaultBlankSection());
    ASSERT_TRUE(controller.HasLeadingStock());
    view.controller = &controller;
    view.Zoom(-70, -60, -30, 60);
    view.update();
    EXPECT_TRUE(view.IsBackground(-50, 45)) << "the groove of the item before the selection";
    EXPECT_TRUE(view.IsBackground(-50, -45)) << "and its mirror";
    EXPECT_TRUE(view.IsBlank(-50, 35)) << "below the groove";
    EXPECT_TRUE(view.IsBlank(-47.5, 45)) << "the holder beside the insert cut nothing";
}

namespace detail_solidscenepixels_test {

// A rapid to (-1, r) and a feed on to (-40, r), and in solid mode a plunge
// that ends at (-50, 40) after a rapid to (-50, 60).
class RapidAndFeed : public CMachiningData {
public:
    RapidAndFeed(int tool, double r)
    {
        AssignToolNumber(tool);
        AddRapidMotion(-1.0, r, 0.0, 0);
        AddLinearMotion(-40.0, r, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

// A run of the list to its end with the settings the test makes.
struct SettingsRun {
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    PaintingSink sink;
    std::unique_ptr<SimulationController> controller;

    void Run(SceneView& view, const std::function<void(SimulationSettings&)>& adjust)
    {
        view.scene.Reset();  // as the view's ClearToolpathDisplay does at a start
        sink.view = &view;
        controller = std::make_unique<SimulationController>(sink, true);
        SimulationJob job;
        job.operations = &list;
        job.workSetUp = &setUp;
        job.drawing = &drawing;
        controller->SetJob(job);
        controller->SetStockSection(DefaultBlankSection());
        SimulationSettings s = controller->GetSettings();
        s.stepMode = kStepEnd;
        adjust(s);
        controller->ApplySettings(s);
        controller->EnterSimulation();
        view.controller = controller.get();
        view.painted = [this] { controller->Painted(); };
        ASSERT_TRUE(controller->Start());
        ASSERT_TRUE(WaitFor([&] { return !controller->Running(); }));
    }
    ~SettingsRun()
    {
        if (controller)
            controller->StopAndJoin();
    }
};

}  // namespace detail_solidscenepixels_test

// "Display tool at previous position": in line mode every motion's end
// shows the tool that made it, the finished tools' from their lists too;
// switched off, no tool stands at the motions' ends.
TEST_F(SolidScene, LineModeShowsTheToolAtEveryMotionsEnd)
{
    for (const int atEveryMotion : {0, 1}) {
        SettingsRun run;
        run.list.AddTool(new simulation_fixtures::InsertAndHolderTool());  // numbered 1
        run.list.AddTool(new simulation_fixtures::InsertAndHolderTool());  // and 2
        run.list.InsertOperation(std::make_unique<RapidAndFeed>(1, 10.0), COperationList::APPEND);
        run.list.InsertOperation(std::make_unique<RapidAndFeed>(2, 30.0), COperationList::APPEND);
        ASSERT_NO_FATAL_FAILURE(run.Run(view, [atEveryMotion](SimulationSettings& s) {
            s.solidMode = 0;
            s.toolInLineMode = 0;
            s.toolAtEveryMotion = atEveryMotion;
        }));
        view.Zoom(-60, -10, 20, 60);
        view.update();
        const SimulationSettings s = run.controller->GetSettings();
        const platform::COLORREF first = GetToolColour(s.toolPathColour);
        const platform::COLORREF next = GetToolColour(s.toolPathColour + 1);
        // The holder's top edge runs 10 above the control point, from 1
        // behind it to 4 ahead (clear of the rapids from the tool change
        // position).
        struct End {
            double z, r;
            platform::COLORREF colour;
            const char* what;
        } ends[] = {{2.5, 20, first, "the first tool after its rapid"},
                    {-38.5, 20, first, "the first tool after its feed"},
                    {2.5, 40, next, "the second tool after its rapid"},
                    {-38.5, 40, next, "the second tool at the run's end"}};
        for (const End& end : ends) {
            EXPECT_EQ(HasColourNear(view, end.z, end.r, end.colour), atEveryMotion == 1)
                << end.what << (atEveryMotion ? "" : " (switched off)");
        }
        if (atEveryMotion == 1) {
            EXPECT_GE(view.scene.ToolpathListCount(), 1u) << "the first tool's motions went into a list";
        }
    }
}

// Solid mode: the tool is red on a rapid and where a rapid leaves it, in its
// own colour after a feed.
TEST_F(SolidScene, SolidModeShowsTheToolRedOnARapid)
{
    constexpr platform::COLORREF kRed = 0x0000FF;
    {
        SettingsRun run;
        run.list.AddTool(new simulation_fixtures::InsertAndHolderTool());
        run.list.InsertOperation(std::make_unique<simulation_fixtures::PlungeOperation>(), COperationList::APPEND);
        ASSERT_NO_FATAL_FAILURE(run.Run(view, [](SimulationSettings& s) { s.solidMode = 1; }));
        view.Zoom(-70, -70, -30, 70);
        view.update();
        EXPECT_TRUE(run.controller->Tool().rapid);
        EXPECT_TRUE(HasColourNear(view, -50, 62, kRed)) << "the insert's top edge after the rapid out";
    }
    {
        SettingsRun run;
        run.list.AddTool(new simulation_fixtures::InsertAndHolderTool());
        run.list.InsertOperation(std::make_unique<RapidAndFeed>(1, 40.0), COperationList::APPEND);
        ASSERT_NO_FATAL_FAILURE(run.Run(view, [](SimulationSettings& s) { s.solidMode = 1; }));
        view.Zoom(-60, -70, 20, 70);
        view.update();
        const platform::COLORREF own = GetToolColour(run.controller->Tool().colourIndex);
        EXPECT_FALSE(run.controller->Tool().rapid);
        EXPECT_TRUE(HasColourNear(view, -40, 42, own)) << "after the feed the tool has its own colour";
        EXPECT_FALSE(HasColourNear(view, -40, 42, kRed));
    }
}

namespace detail_solidscenepixels_test {

// A rapid to (-50, 60) and a plunge that stops in the bar at (-50, 40).
class PlungeAndStay : public CMachiningData {
public:
    PlungeAndStay()
    {
        AssignToolNumber(1);
        AddRapidMotion(-50.0, 60.0, 0.0, 0);
        AddLinearMotion(-50.0, 40.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

}  // namespace detail_solidscenepixels_test

// Solid mode: the tool's mirror image stands at the mirror point below the
// axis, in black on the stock's mirror half, and no flipped copy hangs from
// the tool's own tip (its holder would run down towards the axis).
TEST_F(SolidScene, SolidModeDrawsTheToolsMirrorBelowTheAxisNotUnderItsTip)
{
    constexpr platform::COLORREF kBlack = 0x000000;
    SettingsRun run;
    run.list.AddTool(new simulation_fixtures::InsertAndHolderTool());
    run.list.InsertOperation(std::make_unique<PlungeAndStay>(), COperationList::APPEND);
    ASSERT_NO_FATAL_FAILURE(run.Run(view, [](SimulationSettings& s) { s.solidMode = 1; }));
    view.Zoom(-70, -60, -30, 60);
    view.update();
    const platform::COLORREF own = GetToolColour(run.controller->Tool().colourIndex);
    // The holder's right edge runs at z -46 from r 2 to 10 above the tip.
    EXPECT_TRUE(HasColourNear(view, -46, 46, own)) << "the tool above the axis";
    EXPECT_FALSE(HasColourNear(view, -46, 34, own)) << "a flipped copy under the tip";
    EXPECT_TRUE(view.IsBlank(-47.5, 34)) << "the stock under the tip is whole";
    EXPECT_TRUE(HasColourNear(view, -46, -46, kBlack)) << "the mirror image on the stock below the axis";
    EXPECT_TRUE(view.IsBlank(-47.5, -46)) << "beside its holder's edge the stock stays";
}

namespace detail_solidscenepixels_test {

// A rapid to (-10, 70), a rapid along the bar to (-150, 70) and a feed down
// to (-150, 60).
class RapidAlongTheBar : public CMachiningData {
public:
    RapidAlongTheBar()
    {
        AssignToolNumber(1);
        AddRapidMotion(-10.0, 70.0, 0.0, 0);
        AddRapidMotion(-150.0, 70.0, 0.0, 0);
        AddLinearMotion(-150.0, 60.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

// Looks at the view each time the worker shows the tool on its way along
// the bar: the worker waits while the user-interface thread paints and
// reads the frame, so every step on the way is seen.
class StepWatchingSink : public SimulationViewSink {
public:
    struct Seen {
        rxyzcoord_record at;
        bool red = false;        // the insert's top edge and the holder's
        bool ownColour = false;  // the insert's top edge in the tool's colour
    };
    void RequestRepaint() override
    {
        const SimulatedTool tool = controller->Tool();
        const bool onTheWay = tool.rapid && std::fabs(tool.position.y - 70.0) < 1e-9 &&
                              tool.position.x < -11.0 && tool.position.x > -149.0;
        if (!onTheWay)
            return Queue();
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> painted = done->get_future();
        SceneView* target = view;
        std::vector<Seen>* out = &seen;
        const platform::COLORREF own = GetToolColour(tool.colourIndex);
        QMetaObject::invokeMethod(qApp, [target, out, tool, own, done] {
            constexpr platform::COLORREF kRed = 0x0000FF;
            const rxyzcoord_record& p = tool.position;
            Seen s;
            s.at = p;
            s.red = HasColourNear(*target, p.x, p.y + 2.0, kRed) &&
                    HasColourNear(*target, p.x + 1.5, p.y + 10.0, kRed);
            s.ownColour = HasColourNear(*target, p.x, p.y + 2.0, own);
            out->push_back(s);
            done->set_value();
        }, Qt::QueuedConnection);
        painted.wait_for(std::chrono::seconds(5));
    }
    void Queue()
    {
        QPointer<SceneView> target(view);
        QMetaObject::invokeMethod(qApp, [target] {
            if (target)
                target->update();
        }, Qt::QueuedConnection);
    }
    SceneView* view = nullptr;
    const SimulationController* controller = nullptr;
    std::vector<Seen> seen;  // user-interface thread only, read after the run
};

}  // namespace detail_solidscenepixels_test

// Solid mode walks a rapid in the window's pixels: on its way the tool
// shows in red at every fifth pixel (x + y a multiple of 5), and rests red
// at the rapid's end; a feed shows it in its own colour. Watched with a
// pause, as a user who follows the run sees it.
TEST_F(SolidScene, SolidModeShowsTheToolRedAtEveryFifthPixelOfARapid)
{
    constexpr platform::COLORREF kRed = 0x0000FF;
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    list.AddTool(new simulation_fixtures::InsertAndHolderTool());
    list.InsertOperation(std::make_unique<RapidAlongTheBar>(), COperationList::APPEND);
    StepWatchingSink sink;
    sink.view = &view;
    SimulationController controller(sink, true);
    sink.controller = &controller;
    SimulationJob job;
    job.operations = &list;
    job.workSetUp = &setUp;
    job.drawing = &drawing;
    controller.SetJob(job);
    controller.SetStockSection(DefaultBlankSection());
    SimulationSettings s = controller.GetSettings();
    s.solidMode = 1;
    s.stepMode = kStepEnd;
    s.solidDelay = 1;
    controller.ApplySettings(s);
    controller.EnterSimulation();
    view.controller = &controller;
    view.painted = [&controller] { controller.Painted(); };
    view.Zoom(-220, -100, 20, 100);
    view.update();
    ASSERT_TRUE(WaitFor([&] { return view.frames > 1; }));
    ASSERT_TRUE(controller.Start());
    ASSERT_TRUE(WaitFor([&] { return !controller.Running(); }));

    // The way is 140 long: at the view's scale well over 100 pixels, so the
    // tool shows at many points between its ends, each a window point with
    // x + y a multiple of 5, each in red.
    ASSERT_GE(sink.seen.size(), 10u);
    for (const StepWatchingSink::Seen& seen : sink.seen) {
        CPoint q;
        view.UCtoLP(seen.at, &q);
        EXPECT_TRUE(seen.red) << "the tool on its way at Z" << seen.at.x;
        EXPECT_FALSE(seen.ownColour) << "the tool on its way at Z" << seen.at.x;
        const int rest = ((q.x + q.y) % 5 + 5) % 5;
        EXPECT_TRUE(rest == 0 || rest == 1 || rest == 4)
            << "a fifth pixel, within the rounding of the window point, at Z" << seen.at.x;
    }
    for (std::size_t i = 1; i < sink.seen.size(); ++i)
        EXPECT_LT(sink.seen[i].at.x, sink.seen[i - 1].at.x) << "the tool moves on along the rapid";
    // The feed after the rapid leaves the tool in its own colour.
    view.update();
    const SimulatedTool tool = controller.Tool();
    EXPECT_FALSE(tool.rapid);
    EXPECT_TRUE(HasColourNear(view, -150, 62, GetToolColour(tool.colourIndex)));
    EXPECT_FALSE(HasColourNear(view, -150, 62, kRed));
    controller.StopAndJoin();
}

namespace detail_solidscenepixels_test {

// Looks at the view whenever the worker has moved the tool to `at`, as a
// user who follows the run sees it: whether the tool's colour stands at
// `probe`.
class ToolWatchingSink : public SimulationViewSink {
public:
    void RequestRepaint() override
    {
        const SimulatedTool tool = controller->Tool();
        const bool there = std::fabs(tool.position.x - at.x) < 1e-9 && std::fabs(tool.position.y - at.y) < 1e-9;
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> painted = done->get_future();
        SceneView* target = view;
        std::vector<bool>* out = &seen;
        const platform::COLORREF colour = GetToolColour(tool.colourIndex);
        const rxyzcoord_record where = probe;
        QMetaObject::invokeMethod(qApp, [target, out, there, colour, where, done] {
            target->update();
            if (there)
                out->push_back(HasColourNear(*target, where.x, where.y, colour));
            done->set_value();
        }, Qt::QueuedConnection);
        painted.wait_for(std::chrono::seconds(5));
    }
    SceneView* view = nullptr;
    const SimulationController* controller = nullptr;
    rxyzcoord_record at{0.0, 0.0, 0.0};
    rxyzcoord_record probe{0.0, 0.0, 0.0};
    std::vector<bool> seen;  // user-interface thread only, read after the run
};

}  // namespace detail_solidscenepixels_test

// Every tool is drawn where its motions take it, in line and in solid mode:
// the second tool of the run, feeding along r 30, shows at the feed's end
// while the run goes on (it was taken out of sight at the change of tool
// and never shown again until the run had ended).
TEST_F(SolidScene, EveryToolOfTheRunIsDrawnWhereItsMotionsTakeIt)
{
    for (const int solid : {0, 1}) {
        SCOPED_TRACE(solid ? "solid mode" : "line mode");
        COperationList list;
        CWorkSetUp setUp;
        CEntityList drawing;
        list.AddTool(new simulation_fixtures::InsertAndHolderTool());
        list.AddTool(new simulation_fixtures::InsertAndHolderTool());
        list.InsertOperation(std::make_unique<RapidAndFeed>(1, 60.0), COperationList::APPEND);
        list.InsertOperation(std::make_unique<RapidAndFeed>(2, 55.0), COperationList::APPEND);
        ToolWatchingSink sink;
        sink.view = &view;
        sink.at = {-40.0, 55.0, 0.0};
        // The holder's top edge, 10 above the control point.
        sink.probe = {-38.5, 65.0, 0.0};
        view.scene.Reset();
        SimulationController controller(sink, true);
        sink.controller = &controller;
        SimulationJob job;
        job.operations = &list;
        job.workSetUp = &setUp;
        job.drawing = &drawing;
        controller.SetJob(job);
        controller.SetStockSection(DefaultBlankSection());
        SimulationSettings s = controller.GetSettings();
        s.solidMode = solid;
        s.stepMode = kStepEnd;
        s.lineDelay = 1;
        s.solidDelay = 1;
        s.toolInLineMode = 1;
        s.toolAtEveryMotion = 0;
        controller.ApplySettings(s);
        controller.EnterSimulation();
        view.controller = &controller;
        view.painted = [&controller] { controller.Painted(); };
        view.Zoom(-60, -10, 20, 80);
        view.update();
        ASSERT_TRUE(controller.Start());
        ASSERT_TRUE(WaitFor([&] { return !controller.Running(); }));
        ASSERT_FALSE(sink.seen.empty()) << "the second tool never reached the feed's end";
        EXPECT_TRUE(sink.seen.front()) << "the second tool is not drawn at the feed's end";
        controller.StopAndJoin();
        view.controller = nullptr;
        view.painted = nullptr;
    }
}
