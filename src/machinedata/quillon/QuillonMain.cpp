// Quillon, the machine data builder.
#include "machinedata/quillon/CMainFrame.h"
#include "machinedata/quillon/CStartUpDlg.h"
#include "platform/base/Folders.h"
#include "platform/base/Help.h"
#include "platform/base/StringTable.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/QtMessageService.h"

#include <QApplication>

#include <clocale>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    QApplication::setOrganizationName(QStringLiteral("VARNE"));
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication app(argc, argv);
    // Numbers in files and fields never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    platform::QtMessageService messages(platform::LoadString(5502));
    platform::SetMessageService(&messages);
    // The user guide of the program folder, at its page on this program.
    std::string programFolder;
    platform::GetAppDirectory(programFolder);
    platform::QtHelpService help((std::filesystem::path(programFolder) / "help").string(), "Quillon Help",
                                 "quillon.html");
    platform::SetHelpService(&help);

    quillon::CMainFrame frame;
    frame.InitInstance();
    frame.show();
    CStartUpDlg startUp(frame, &frame);
    startUp.DoModal();
    const int result = frame.isVisible() ? app.exec() : 0;
    platform::SetHelpService(nullptr);
    platform::SetMessageService(nullptr);
    return result;
}
