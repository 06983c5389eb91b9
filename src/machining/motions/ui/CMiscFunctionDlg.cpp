/*
 * Lists the machine's functions of one kind, which the command id decides, and keeps the user's
 * pick. The selection handler records row and code at once; OnOK adds the name.
 */
#include "machining/motions/ui/CMiscFunctionDlg.h"

CMiscFunctionDlg::CMiscFunctionDlg(const MiscFunctionChoices* functions, int commandId, QWidget* parent)
    : CMotionDialog(functions, "Miscellaneous functions", parent), m_pChoices(functions), m_nCommand(commandId) {
    SetHelpContext(platform::kDialogHelpBase + 3057);
    AddListBox(5046);
    OnSelChange(5046, [this] {
        m_nListIndex = GetCurSel(5046);
        if (m_nListIndex >= 0) m_nFunction = static_cast<int>(GetItemData(5046, m_nListIndex));
    });
    AddOkCancel();
}

bool CMiscFunctionDlg::OnInitDialog() {
    if (m_pChoices == nullptr) return true;
    // Command 20234 lists kind 1, any other command kind 0.
    const int kind = m_nCommand == 20234 ? 1 : 0;
    for (const MiscFunctionChoice& f : *m_pChoices) {
        if (f.kind != kind) continue;
        const int index = AddString(5046, f.name);
        // Skipped functions make list rows differ from positions in the choices, so each row
        // carries its code.
        SetItemData(5046, index, f.code);
        if (f.code == m_nFunction) {
            SetCurSel(5046, index);
            m_nListIndex = index;
        }
    }
    return true;
}

void CMiscFunctionDlg::OnOK() {
    const int index = GetCurSel(5046);
    if (index >= 0) m_strChosen = GetItemText(5046, index);
    EndDialog(platform::IDOK);
}
