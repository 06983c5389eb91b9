// One start of the program up to its main window and nothing after: main()'s
// start-up with the program's data (profile, tool database, machines) in a
// folder of its own, ended at the first paint of the main window, or with
// --frame-shown once that first frame, every widget of it painted, has gone
// to the screen. It prints how long that took since the moment given by its
// caller, the main window's size and its peak memory, and leaves without
// closing anything, as a measurement only.
//
//   start_tavo DATAFOLDER SPAWNED_NS [--frame-shown] [PROGRAM ARGUMENTS...]
//
// SPAWNED_NS is the steady clock (CLOCK_MONOTONIC) in nanoseconds just
// before the caller started this process.
#include "common/ProcessRun.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "platform/ui/QtMessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVOApp.h"
#include "tools/database/ToolDbLocation.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace detail_startTavo {

long long g_spawnedNs = 0;

void Shown()
{
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::printf("shown ns %lld\n", now - g_spawnedNs);
    const CTAVOApp* app = CTAVOApp::GetApp();
    if (const QWidget* frame = app != nullptr ? app->GetMainFrame() : nullptr)
        std::printf("window %d %d\n", frame->width(), frame->height());
    benchprocess::PrintPeakMemory();
    std::_Exit(0);
}

// Ends the process at the first paint of a widget of the main window, or
// when the paint of the whole window that began with the window's own
// paint has been flushed to the screen (the event loop's next turn).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(bool frameShown) : frameShown_(frameShown) {}
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            const QWidget* window = static_cast<QWidget*>(object)->window();
            const CTAVOApp* app = CTAVOApp::GetApp();
            const QWidget* frame = app != nullptr ? app->GetMainFrame() : nullptr;
            if (window == nullptr || window != frame)
                return false;
            if (!frameShown_)
                Shown();
            if (object == frame && !pending_) {
                pending_ = true;
                QTimer::singleShot(0, &Shown);
            }
        }
        return false;
    }

private:
    bool frameShown_;
    bool pending_ = false;
};

// A first start asks before it makes its databases: the user's answer is
// yes, and the making counts in the start. Anything else is shown, and
// waits.
class FirstStartAnswers : public platform::MessageService {
public:
    explicit FirstStartAnswers(platform::MessageService& shown) : shown_(shown) {}
    int Show(const std::string& text, const std::string& caption, unsigned type, unsigned helpId) override
    {
        if ((type & platform::MB_TYPEMASK) == platform::MB_YESNO && text.find("Create new database") != std::string::npos)
            return platform::IDYES;
        return shown_.Show(text, caption, type, helpId);
    }

private:
    platform::MessageService& shown_;
};

}  // namespace detail_startTavo

int main(int argc, char** argv)
{
    namespace d = detail_startTavo;
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_tavo DATAFOLDER SPAWNED_NS [--frame-shown] [PROGRAM ARGUMENTS...]\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    d::g_spawnedNs = std::atoll(argv[2]);

    // As main() does.
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication::setOrganizationName("VARNE");
    QApplication::setApplicationName("Lorvo_Zeza 8.1");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setWindowIcon(CTAVOApp::ProgramIcon());
    platform::QtMessageService messages(CTAVOApp::kAppName);
    d::FirstStartAnswers answers(messages);
    platform::SetMessageService(&answers);

    // The program's data in the folder given, not in the program folder.
    std::filesystem::create_directories(data);
    platform::SetProfileFileForTesting((data / "profile.ini").string());
    platform::SetWritableDataFolderForTesting(data.string());
    tooldb::ToolDbLocation::SetFolderForTesting(data.string());

    const bool frameShown = argc > 3 && std::string(argv[3]) == "--frame-shown";
    d::FirstPaint watcher(frameShown);
    application.installEventFilter(&watcher);
    // A question at start-up would wait for an answer: that is a failure
    // here, told with the windows that were waiting.
    QTimer::singleShot(30000, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            std::string text = window->windowTitle().toStdString();
            for (const QLabel* label : window->findChildren<QLabel*>())
                text += " | " + label->text().toStdString();
            std::fprintf(stderr, "waiting: %s %s\n", window->metaObject()->className(), text.c_str());
        }
        std::_Exit(3);
    });

    const int first = frameShown ? 4 : 3;
    std::vector<std::string> arguments;
    for (int i = first; i < argc; ++i)
        arguments.push_back(argv[i]);
    CTAVOApp app;
    if (app.InitInstance(arguments))
        application.exec();
    return 1;   // closed before its main window was painted
}
