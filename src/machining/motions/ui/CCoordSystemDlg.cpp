/*
 * Serves two dialogs from one class: a list of numbers selects the work variant with its combo box
 * and note, a null pointer the local one. The constructor picks the three edit ids once, and the
 * other methods reach the fields through m_ids whichever variant is open.
 */
#include "machining/motions/ui/CCoordSystemDlg.h"

#include "platform/ui/FieldEntry.h"

CCoordSystemDlg::CCoordSystemDlg(const std::vector<int>* numbers, QWidget* parent)
    : CMotionDialog(nullptr, numbers != nullptr ? "Work coordinate system" : "Local coordinate system", parent),
      m_pNumbers(numbers),
      m_ids{numbers != nullptr ? 5092 : 5621, numbers != nullptr ? 5619 : 5622, numbers != nullptr ? 5620 : 5623} {
    if (numbers != nullptr) {
        AddComboBox(5618, "Work coordinate system");
        // The choice is 1-based: row 0 gives 1, and an index of -1 gives 0.
        OnSelChange(5618, [this] { m_nChoice = GetCurSel(5618) + 1; });
    }
    AddEdit(m_ids[0], "X coord");
    AddEdit(m_ids[1], "Y coord");
    AddEdit(m_ids[2], "Z coord");
    if (numbers != nullptr) AddStatic(platform::IDC_STATIC, "NOTE : The values entered here are used only for simulation.");
    AddOkCancel();
}

bool CCoordSystemDlg::OnInitDialog() {
    if (m_pNumbers != nullptr) {
        for (int n : *m_pNumbers) AddString(5618, std::to_string(n));
        // Choice 3 selects row 2; choice 0 falls back to the first row.
        if (!m_pNumbers->empty()) SetCurSel(5618, m_nChoice > 0 ? m_nChoice - 1 : 0);
    }
    ShowValue(m_ids[0], m_dX, true);
    ShowValue(m_ids[1], m_dY, true);
    ShowValue(m_ids[2], m_dZ, true);
    return true;
}

void CCoordSystemDlg::OnOK() {
    if (IsEmpty(m_ids[0])) return (void)platform::ShowFieldErrorId(*this, m_ids[0], 50065);
    if (IsEmpty(m_ids[1])) return (void)platform::ShowFieldError(*this, m_ids[1], "Specify Y coordinate");
    if (IsEmpty(m_ids[2])) return (void)platform::ShowFieldErrorId(*this, m_ids[2], 50064);
    // The fields are read into locals, so a rejected Z leaves all three members as they were, even
    // when X and Y were valid.
    double x = m_dX, y = m_dY, z = m_dZ;
    if (!platform::GetDlgItemDouble(*this, m_ids[0], x, -99999.999, 99999.999, "Enter X", false, 0.0, false) ||
        !platform::GetDlgItemDouble(*this, m_ids[1], y, -99999.999, 99999.999, "Enter Y", false, 0.0, false) ||
        !platform::GetDlgItemDouble(*this, m_ids[2], z, -99999.999, 99999.999, "Enter Z", false, 0.0, false))
        return;
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    EndDialog(platform::IDOK);
}
