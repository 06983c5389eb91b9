#include "commands/ui/CEditPointDlg.h"

#include <cstdlib>
#include <string>

#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CEditPointDlg::CEditPointDlg(QWidget* parent) : platform::Dialog(parent, "Edit point")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    BeginGroup(platform::IDC_STATIC, "Point coordinates");
    AddEdit(IDC_X, "X");
    AddEdit(IDC_Y, "Y");
    EndGroup();
    AddOkCancel();
}

void CEditPointDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_X, m_dX);
    dx.Text(IDC_Y, m_dY);
}

void CEditPointDlg::OnOK()
{
    // The range is this dialog's check; a field that is not a plain number
    // is refused by the exchange with its own message.
    for (int id : {IDC_X, IDC_Y}) {
        const std::string text = GetDlgItemText(id);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && !(value >= -99999.999 && value <= 99999.999)) {
            platform::ShowFieldErrorId(*this, id, 40001);
            return;
        }
    }
    if (!UpdateData(true))
        return;
    EndDialog(platform::IDOK);
}
