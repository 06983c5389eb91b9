/*
 * Asks the user for one positive number. The caller fills caption, label and starting value before
 * running the dialog; OnInitDialog copies them into the controls, and OnOK stores the result.
 */
#include "commands/ui/CValueInputDlg.h"

#include "commands/CCoordinateEdit.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

CValueInputDlg::CValueInputDlg(QWidget* parent) : platform::Dialog(parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3010);
    AddStatic(kLabel, "");
    AddEdit(kValue);
    AddOkCancel();
    AddHelpButton();
}

bool CValueInputDlg::OnInitDialog()
{
    setWindowTitle(QString::fromStdString(m_strCaption));
    SetDlgItemText(kLabel, m_strLabel);
    ShowDlgItem(kLabel, !m_strLabel.empty());
    SetDlgItemText(kValue, platform::FormatGeneral(m_dValue, 10));
    return true;
}

void CValueInputDlg::OnOK()
{
    double value = 0.0;
    // Written as !(value > 0.0) so that NaN is refused along with 0 and -2; m_dValue keeps its
    // former value.
    if (!CCoordinateEdit::EvaluateEntry(GetDlgItemText(kValue), value) || !(value > 0.0)) {
        platform::ShowMessageId(40001, platform::MB_OK);
        GotoDlgCtrl(kValue);
        SetSel(kValue, 0, -1);
        return;
    }
    m_dValue = value;
    EndDialog(platform::IDOK);
}
