// TAVO: the CAD/CAM program for CNC lathes.
#include "platform/base/MessageService.h"
#include "platform/ui/QtMessageService.h"
#include "shell/CTAVOApp.h"

#include <QApplication>
#include <QIcon>
#include <QSurfaceFormat>

#include <clocale>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The renderer uses the fixed-function pipeline: ask for it before any
    // context can exist.
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication::setOrganizationName("VARNE");
    QApplication::setApplicationName("Lorvo_Zeza 8.1");
    QApplication application(argc, argv);
    // Numbers in files never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setWindowIcon(CTAVOApp::ProgramIcon());

    platform::QtMessageService messages(CTAVOApp::kAppName);
    platform::SetMessageService(&messages);

    std::vector<std::string> arguments;
    const QStringList given = QApplication::arguments();
    for (int i = 1; i < given.size(); ++i)
        arguments.push_back(given[i].toStdString());

    int result = 1;
    {
        CTAVOApp app;
        if (app.InitInstance(arguments))
            result = application.exec();
        app.ExitInstance();
    }
    platform::SetMessageService(nullptr);
    return result;
}
