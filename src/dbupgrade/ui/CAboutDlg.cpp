#include "dbupgrade/ui/CAboutDlg.h"

#include "dbupgrade/ui/RembarIcon.h"
#include "platform/base/MessageService.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace rembar {

CAboutDlg::CAboutDlg(QWidget* parent) : platform::Dialog(parent, "About Rembar")
{
    setWindowIcon(RembarIcon());
    BeginRow();
    auto* icon = new QLabel;
    icon->setPixmap(RembarPixmap(32));
    AddControl(kIcon, icon);
    AddStatic(platform::IDC_STATIC, "Rembar Version 1.0");
    EndRow();
    // The box's only button is its default one: Enter closes it, as it
    // closes every other dialog of the program.
    QPushButton* ok = AddButton(platform::IDOK, "OK");
    ok->setAutoDefault(true);
    ok->setDefault(true);
    OnClicked(platform::IDOK, [this] { EndDialog(platform::IDOK); });
    // Wide enough that the title bar shows the caption whole beside the
    // window's icon and buttons.
    setMinimumWidth(QFontMetrics(font()).horizontalAdvance(windowTitle()) + kTitleBarRoom);
}

}  // namespace rembar
