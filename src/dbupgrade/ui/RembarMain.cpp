// Rembar, the tool database upgrade program.
#include "dbupgrade/ui/CAboutDlg.h"
#include "dbupgrade/ui/CRembarDlg.h"
#include "platform/base/StringTable.h"
#include "platform/ui/QtMessageService.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>

#include <clocale>

int main(int argc, char** argv)
{
    // The database password is the main program's setting.
    QApplication::setOrganizationName(QStringLiteral("VARNE"));
    QApplication::setApplicationName(QStringLiteral("Lorvo_Zeza 8.1"));
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    platform::QtMessageService messages("Rembar");
    platform::SetMessageService(&messages);

    rembar::CRembarDlg dialog;
    const std::string about = platform::LoadString(101);
    if (!about.empty()) {
        auto* bar = new QMenuBar(&dialog);
        QAction* action = bar->addMenu(QStringLiteral("&Help"))->addAction(QString::fromStdString(about));
        QObject::connect(action, &QAction::triggered, &dialog, [&dialog] { rembar::CAboutDlg(&dialog).DoModal(); });
        dialog.layout()->setMenuBar(bar);
    }
    dialog.DoModal();
    platform::SetMessageService(nullptr);
    return 0;
}
