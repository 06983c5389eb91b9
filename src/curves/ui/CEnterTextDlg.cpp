/*
 * Asks for one line of text and passes it to m_strText only when OK accepts it.
 */
#include "curves/ui/CEnterTextDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

CEnterTextDlg::CEnterTextDlg(QWidget* parent) : platform::Dialog(parent, "Enter the text")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_TEXT);
    SetLimitText(IDC_TEXT, 255);
    AddOkCancel("&Ok", "&Cancel");
    AddHelpButton();
}

bool CEnterTextDlg::OnInitDialog()
{
    SetDlgItemText(IDC_TEXT, m_strText);
    GotoDlgCtrl(IDC_TEXT);
    return false;
}

void CEnterTextDlg::OnOK()
{
    const std::string text = GetDlgItemText(IDC_TEXT);
    // An empty string also yields npos, so "" and "   " are both refused; the dialog stays open
    // with the whole entry selected.
    if (text.find_first_not_of(' ') == std::string::npos) {
        platform::DoMessageBox(platform::LoadString(MSG_NO_TEXT));
        GotoDlgCtrl(IDC_TEXT);
        SetSel(IDC_TEXT, 0, -1);
        return;
    }
    m_strText = text;
    EndDialog(platform::IDOK);
}
