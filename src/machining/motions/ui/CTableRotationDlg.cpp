/*
 * Fills two fields from the public members and, on OK, writes both back together or not at all.
 */
#include "machining/motions/ui/CTableRotationDlg.h"

#include "platform/ui/FieldEntry.h"

CTableRotationDlg::CTableRotationDlg(QWidget* parent) : CMotionDialog(nullptr, "Table rotation", parent) {
    SetHelpContext(platform::kDialogHelpBase + 3052);
    AddEdit(5022, "Table rotation angle");
    AddEdit(5019, "Retract Z");
    AddOkCancel();
}

bool CTableRotationDlg::OnInitDialog() {
    ShowValue(5022, m_dAngle, true);
    ShowValue(5019, m_dRetractZ, true);
    return true;
}

void CTableRotationDlg::OnOK() {
    if (IsEmpty(5022)) return (void)platform::ShowFieldErrorId(*this, 5022, 40729);
    if (IsEmpty(5019)) return (void)platform::ShowFieldErrorId(*this, 5019, 40730);
    double angle = m_dAngle, z = m_dRetractZ;
    // Both numbers are read into locals, so a good angle beside a bad Z changes neither member.
    // The lower limit of 0.00001 refuses an angle of 0.
    if (!platform::GetDlgItemDouble(*this, 5022, angle, 0.00001, 360.0, "Enter angle") ||
        !platform::GetDlgItemDouble(*this, 5019, z, -99999.999, 99999.999, "Enter retract z"))
        return;
    m_dAngle = angle;
    m_dRetractZ = z;
    EndDialog(platform::IDOK);
}
