#include "tools/selection/ui/CToolShapeDlg.h"

#include "platform/base/MessageService.h"
#include "tools/selection/ui/CToolPictureWnd.h"

CToolShapeDlg::CToolShapeDlg(QWidget* parent) : platform::Dialog(parent, "Tool shape")
{
    SetHelpContext(platform::kDialogHelpBase + 3126);
    AddEdit(6092);
    AddButton(platform::IDOK, "&OK");
    OnClicked(platform::IDOK, [this] { EndDialog(platform::IDOK); });
    m_pPicture = new CToolPictureWnd;
}

bool CToolShapeDlg::OnInitDialog()
{
    m_pPicture->SetBKColor(0);
    m_pPicture->CreateChildWindow(6092, this, GetDlgItem(6092));
    // The picture takes the place of a one-line field: it gets room for
    // the whole tool.
    m_pPicture->setMinimumSize(kPictureWidth, kPictureHeight);
    m_pPicture->MakeCurrentWindow(0);
    m_pPicture->SetCurrentView(3);
    return true;
}
