// The yardstick of the program's start: a bare Qt 6 main window with what
// the program's main window shows at first sight (menus, a tool bar, a
// status bar and an OpenGL view in the same surface format), and nothing
// else. It prints how long it took to its first paint (or with
// --frame-shown, to its first whole frame on the screen) since the moment
// given by its caller, its window's size and its peak memory, as
// start_tavo does.
//
//   start_bare SPAWNED_NS [--frame-shown]
#include "common/ProcessRun.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScreen>
#include <QStatusBar>
#include <QSurfaceFormat>
#include <QTimer>
#include <QToolBar>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace detail_startBare {

long long g_spawnedNs = 0;
QWidget* g_window = nullptr;

class View : public QOpenGLWidget, protected QOpenGLFunctions {
protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

void Shown()
{
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::printf("shown ns %lld\n", now - g_spawnedNs);
    std::printf("window %d %d\n", g_window->width(), g_window->height());
    benchprocess::PrintPeakMemory();
    std::_Exit(0);
}

// As start_tavo's: the first paint of a widget of the window, or the next
// turn of the event loop after the window's own first paint, when the
// whole window (the OpenGL view composed in) has been flushed.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(bool frameShown) : frameShown_(frameShown) {}
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType() ||
            static_cast<QWidget*>(object)->window() != g_window)
            return false;
        if (!frameShown_)
            Shown();
        if (object == g_window && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, &Shown);
        }
        return false;
    }

private:
    bool frameShown_;
    bool pending_ = false;
};

}  // namespace detail_startBare

int main(int argc, char** argv)
{
    namespace d = detail_startBare;
    if (argc < 2) {
        std::fprintf(stderr, "usage: start_bare SPAWNED_NS [--frame-shown]\n");
        return 2;
    }
    d::g_spawnedNs = std::atoll(argv[1]);
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    QMainWindow window;
    d::g_window = &window;
    // About as many menus and items as the program's first menu bar.
    const char* const menus[] = {"&File", "&Edit", "&View", "&Draw", "&Modify", "&Settings", "&Window", "&Help"};
    QToolBar* bar = window.addToolBar("Main");
    for (const char* title : menus) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int i = 0; i < 12; ++i) {
            QAction* action = menu->addAction(QString("%1 item %2").arg(title).arg(i + 1));
            if (i < 3)
                bar->addAction(action);
        }
    }
    window.setCentralWidget(new d::View);
    window.statusBar()->showMessage("Ready");
    d::FirstPaint watcher(argc > 2 && std::string(argv[2]) == "--frame-shown");
    application.installEventFilter(&watcher);
    // As the program's first start places its window: nine tenths of the
    // screen, centred, then maximised. Where nothing maximises it (a display
    // with no window manager) the window keeps that rectangle, as the
    // program's does; left at Qt's default size it would be a strip with a
    // view 30 pixels high, and the two starts would not draw the same thing.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int width = area.width() * 9 / 10;
        const int height = area.height() * 9 / 10;
        window.setGeometry(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width,
                           height);
    }
    window.showMaximized();
    application.exec();
    return 1;  // closed before it was painted
}
