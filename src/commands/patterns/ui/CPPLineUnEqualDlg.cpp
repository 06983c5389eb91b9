/*
 * Collects the angle and the list of pitches for an unevenly spaced line. The base class edits the
 * pitches straight in m_values, and OnOK adds the angle and refuses an empty list. As the list is
 * not angular, the sum of its pitches has no limit here.
 */
#include "commands/patterns/ui/CPPLineUnEqualDlg.h"

#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CPPLineUnEqualDlg::CPPLineUnEqualDlg(QWidget* parent)
    : CPPListPitchDlg(parent, "Points on line - unequally spaced", false)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_ANGLE, "Angle");
    AddPitchControls();
    AddColorButton();
    AddOkCancel();
}

bool CPPLineUnEqualDlg::OnInitDialog()
{
    ShowDouble(IDC_ANGLE, m_values.angle);
    FillList();
    return true;
}

void CPPLineUnEqualDlg::OnOK()
{
    double angle = m_values.angle;
    if (!platform::GetDlgItemDoubleId(*this, IDC_ANGLE, angle, 0.0, 360.0, 40149))
        return;
    m_values.angle = angle;
    if (m_values.pitches.empty()) {
        platform::ShowMessageId(40099, platform::MB_OK);
        return;
    }
    EndDialog(platform::IDOK);
}
