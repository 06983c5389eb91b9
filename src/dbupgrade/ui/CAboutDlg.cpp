#include "dbupgrade/ui/CAboutDlg.h"

#include "dbupgrade/ui/RembarIcon.h"
#include "platform/base/MessageService.h"

#include <QFontMetrics>
#include <QLabel>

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
    AddButton(platform::IDOK, "OK");
    OnClicked(platform::IDOK, [this] { EndDialog(platform::IDOK); });
    // Wide enough that the title bar shows the caption whole beside the
    // window's icon and buttons.
    setMinimumWidth(QFontMetrics(font()).horizontalAdvance(windowTitle()) + kTitleBarRoom);
}

}  // namespace rembar
