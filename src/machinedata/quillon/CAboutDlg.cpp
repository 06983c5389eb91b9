#include "machinedata/quillon/CAboutDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

CAboutDlg::CAboutDlg(QWidget* parent) : platform::Dialog(parent, platform::LoadString(5502))
{
    SetHelpContext(platform::kDialogHelpBase + 100);
    AddStatic(platform::IDC_STATIC, platform::LoadString(5502));
    AddStatic(platform::IDC_STATIC, "Version 1.0");
    AddButton(platform::IDOK, "OK");
    OnClicked(platform::IDOK, [this] { EndDialog(platform::IDOK); });
}
