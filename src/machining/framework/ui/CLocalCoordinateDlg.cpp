/*
 * Edits the origin of a local coordinate system and its output option. The caller sets the public
 * members before running the dialog and reads them after IDOK; until OK succeeds they keep the
 * values they came with.
 */
#include "machining/framework/ui/CLocalCoordinateDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

CLocalCoordinateDlg::CLocalCoordinateDlg(bool modify, QWidget* parent)
    : platform::Dialog(parent, platform::LoadString(modify ? 25504 : 25715))
{
    SetHelpContext(platform::kDialogHelpBase + 3066);
    AddEdit(7078, "X");
    AddEdit(7079, "Y");
    AddEdit(7083, "Z");
    AddCheckBox(6763, "Output absolute coordinate instead of machine's local coordinate system command");
    AddOkCancel();
}

bool CLocalCoordinateDlg::OnInitDialog()
{
    platform::SetDlgItemDouble(*this, 7078, "%.5lf", m_dX);
    platform::SetDlgItemDouble(*this, 7079, "%.5lf", m_dY);
    platform::SetDlgItemDouble(*this, 7083, "%.5lf", m_dZ);
    CheckDlgButton(6763, m_nOutputAbsolute ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    return true;
}

void CLocalCoordinateDlg::OnOK()
{
    // The fields are read into locals and the members set after all three pass. If Z is out of the
    // range -99999.999 to 99999.999, an X already read is not kept, and the dialog stays open.
    double x = m_dX, y = m_dY, z = m_dZ;
    if (!platform::GetDlgItemDoubleId(*this, 7078, x, -99999.999, 99999.999, 40001) ||
        !platform::GetDlgItemDoubleId(*this, 7079, y, -99999.999, 99999.999, 40001) ||
        !platform::GetDlgItemDoubleId(*this, 7083, z, -99999.999, 99999.999, 40001))
        return;
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    m_nOutputAbsolute = IsDlgButtonChecked(6763) ? 1 : 0;
    EndDialog(platform::IDOK);
}
