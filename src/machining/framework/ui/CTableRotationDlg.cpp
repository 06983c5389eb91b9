/*
 * Edits a retract Z and a table angle, copying the members into the edits on opening and the
 * entries back on OK.
 */
#include "machining/framework/ui/CTableRotationDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace tablesetup {

CTableRotationDlg::CTableRotationDlg(bool modify, QWidget* parent)
    : platform::Dialog(parent, platform::LoadString(modify ? 25504 : 25715))
{
    SetHelpContext(platform::kDialogHelpBase + 3068);
    AddEdit(5019, "Retract Z");
    AddEdit(5022, "Table rotation angle");
    AddOkCancel();
}

bool CTableRotationDlg::OnInitDialog()
{
    platform::SetDlgItemDouble(*this, 5019, "%.5lf", m_dRetractZ);
    platform::SetDlgItemDouble(*this, 5022, "%.5lf", m_dAngle);
    return true;
}

// Both values go through locals, so when the angle is refused the new retract Z is not stored
// either. The angle's limits are 0 and 360, while the retract Z may be negative.
void CTableRotationDlg::OnOK()
{
    double retract = m_dRetractZ;
    double angle = m_dAngle;
    if (!platform::GetDlgItemDoubleId(*this, 5019, retract, -99999.999, 99999.999, 40730) ||
        !platform::GetDlgItemDoubleId(*this, 5022, angle, 0.0, 360.0, 40729))
        return;
    m_dRetractZ = retract;
    m_dAngle = angle;
    EndDialog(platform::IDOK);
}

}  // namespace tablesetup
