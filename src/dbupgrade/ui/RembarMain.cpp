// Rembar, the tool database upgrade program.
#include "dbupgrade/ui/CAboutDlg.h"
#include "dbupgrade/ui/CRembarDlg.h"
#include "dbupgrade/ui/RembarIcon.h"
#include "platform/base/Folders.h"
#include "platform/base/Help.h"
#include "platform/base/StringTable.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/QtMessageService.h"

#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <clocale>
#include <filesystem>
#include <string>

// Sets up the application and its message and help services, then runs the one dialog. The
// services must be registered before the dialog is created, as its code relies on them for
// messages and help.
int main(int argc, char** argv)
{
    // The database password is the main program's setting.
    QApplication::setOrganizationName(QStringLiteral("VARNE"));
    // Qt finds stored settings by organization and application name, so both must match the main
    // program's.
    QApplication::setApplicationName(QStringLiteral("Lorvo_Zeza 8.1"));
    QApplication app(argc, argv);
    // Must follow the QApplication constructor, which on Unix adopts the user's locale; this
    // restores the point as decimal separator for the C number functions.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setWindowIcon(rembar::RembarIcon());
    platform::QtMessageService messages("Rembar");
    platform::SetMessageService(&messages);
    // The user guide of the program folder, at its page on this program.
    std::string programFolder;
    platform::GetAppDirectory(programFolder);
    platform::QtHelpService help((std::filesystem::path(programFolder) / "help").string(), "Rembar Help",
                                 "rembar.html");
    platform::SetHelpService(&help);

    rembar::CRembarDlg dialog;
    const std::string about = platform::LoadString(101);
    // With an empty string 101 the dialog gets no menu bar at all, so Help Topics is missing too.
    if (!about.empty()) {
        auto* bar = new QMenuBar(&dialog);
        QMenu* menu = bar->addMenu(QStringLiteral("&Help"));
        QObject::connect(menu->addAction(QStringLiteral("&Help Topics")), &QAction::triggered, &dialog,
                         [] { platform::ShowHelp(0); });
        QAction* action = menu->addAction(QString::fromStdString(about));
        QObject::connect(action, &QAction::triggered, &dialog, [&dialog] { rembar::CAboutDlg(&dialog).DoModal(); });
        dialog.layout()->setMenuBar(bar);
    }
    dialog.DoModal();
    // Both services are locals of main, so the global pointers are cleared before the objects go
    // away.
    platform::SetHelpService(nullptr);
    platform::SetMessageService(nullptr);
    return 0;
}
