/*
 * Edits the number and the X, Y, Z values of one work offset against the list of offsets already
 * in the job. The opener sets the coordinates after construction, and OnInitDialog shows them.
 * OnOK reads the fields into locals, tests the number against the list and only then writes the
 * members, so they change together or not at all.
 */
#include "machining/framework/ui/CWorkOffsetDlg.h"

#include "machining/framework/setup/CWorkCoordinatesList.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CWorkOffsetDlg::CWorkOffsetDlg(const CWorkCoordinatesList& offsets, int mode, int number,
                               QWidget* parent)
    : platform::Dialog(parent, "Add / modify work offsets"),
      m_nNumber(number),
      m_offsets(offsets),
      m_nMode(mode),
      m_nOpenedNumber(number)
{
    SetHelpContext(platform::kDialogHelpBase + 131);
    AddEdit(7117, "Coordinate number");
    AddEdit(7078, "X");
    AddEdit(7079, "Y");
    AddEdit(7083, "Z");
    AddOkCancel();
}

bool CWorkOffsetDlg::OnInitDialog()
{
    SetDlgItemInt(7117, m_nNumber);
    platform::SetDlgItemDouble(*this, 7078, "%.4f", m_dX);
    platform::SetDlgItemDouble(*this, 7079, "%.4f", m_dY);
    platform::SetDlgItemDouble(*this, 7083, "%.4f", m_dZ);
    if (m_nOpenedNumber >= 1 && m_nOpenedNumber <= 6)
        EnableDlgItem(7117, false);
    return true;
}

void CWorkOffsetDlg::OnOK()
{
    int number = m_nNumber;
    double x = m_dX, y = m_dY, z = m_dZ;
    // The chain stops at the first field that fails, so the user gets one message at a time.
    if (!platform::GetDlgItemIntId(*this, 7117, number, 1, 9999, 40318) ||
        !platform::GetDlgItemDoubleId(*this, 7078, x, -99999.999, 99999.999, 40318) ||
        !platform::GetDlgItemDoubleId(*this, 7079, y, -99999.999, 99999.999, 40318) ||
        !platform::GetDlgItemDoubleId(*this, 7083, z, -99999.999, 99999.999, 40318))
        return;
    // A modified offset already occupies its own number, so keeping it must skip the test: opened
    // on 7, 7 passes untested while 8 must be free. Adding tests the number even when it is the
    // one proposed.
    const bool numberChanged = m_nMode == kAdd || number != m_nOpenedNumber;
    if (numberChanged && !m_offsets.IsNumberFree(number)) {
        platform::ShowFieldErrorId(*this, 7117, 40665);
        return;
    }
    m_nNumber = number;
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    EndDialog(platform::IDOK);
}
