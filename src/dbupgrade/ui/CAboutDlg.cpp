#include "dbupgrade/ui/CAboutDlg.h"

#include "platform/base/MessageService.h"

namespace rembar {

CAboutDlg::CAboutDlg(QWidget* parent) : platform::Dialog(parent, "About Rembar")
{
    AddStatic(platform::IDC_STATIC, "Rembar Version 1.0");
    AddButton(platform::IDOK, "OK");
    OnClicked(platform::IDOK, [this] { EndDialog(platform::IDOK); });
}

}  // namespace rembar
