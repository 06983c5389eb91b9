/*
 * Edits a single pitch, shown with five decimals and read back with the bounds 0.0001 and
 * 99999.999.
 */
#include "commands/patterns/ui/CPitchDlg.h"

#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CPitchDlg::CPitchDlg(QWidget* parent) : platform::Dialog(parent, "Pitch")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    BeginRow();
    AddEdit(IDC_PITCH, "Pitch");
    AddStatic(IDC_DEGREES, "degrees");
    EndRow();
    AddOkCancel();
}

bool CPitchDlg::OnInitDialog()
{
    platform::SetDlgItemDouble(*this, IDC_PITCH, "%.5lf", m_dPitch);
    ShowDlgItem(IDC_DEGREES, m_nAngular == 1);
    return true;
}

void CPitchDlg::OnOK()
{
    // Read into a local first: when the reader refuses the entry, m_dPitch is unchanged and the
    // dialog stays open.
    double pitch = m_dPitch;
    if (!platform::GetDlgItemDoubleId(*this, IDC_PITCH, pitch, 0.0001, 99999.999, 40001))
        return;
    m_dPitch = pitch;
    EndDialog(platform::IDOK);
}
