/*
 * Edits three tool numbers and a choice from the machine's miscellaneous functions, where each
 * list entry carries its function code as item data. OnOK changes no member until all three
 * numbers have been read.
 */
#include "machining/motions/ui/CToolNumberDlg.h"

#include "platform/ui/FieldEntry.h"

CToolNumberDlg::CToolNumberDlg(const MiscFunctionChoices* functions, QWidget* parent)
    : CMotionDialog(functions, "Tool", parent), m_pChoices(functions) {
    SetHelpContext(platform::kDialogHelpBase + 3059);
    AddEdit(5216, "Tool no.  ");
    AddEdit(5218, "Tool offset no.");
    AddEdit(5220, "Dia offset no.");
    AddComboBox(5768, "Misc. function");
    AddOkCancel();
}

bool CToolNumberDlg::OnInitDialog() {
    SetDlgItemInt(5216, m_nTool);
    SetDlgItemInt(5218, m_nToolOffset);
    SetDlgItemInt(5220, m_nDiameterOffset);
    if (m_pChoices == nullptr) return true;
    int index = 0;
    for (const MiscFunctionChoice& f : *m_pChoices) {
        InsertString(5768, index, f.reservedText);
        SetItemData(5768, index, f.code);
        // The stored function is found by its code, not by its place in the list; if no entry has
        // that code, this loop selects nothing.
        if (f.code == m_nMiscFunction) SetCurSel(5768, index);
        ++index;
    }
    return true;
}

void CToolNumberDlg::OnOK() {
    int tool = 0, offset = 0, diameter = 0;
    if (!platform::GetDlgItemIntChecked(*this, 5216, tool, -2147483647, 2147483647, "Invalid input") ||
        !platform::GetDlgItemIntChecked(*this, 5218, offset, -2147483647, 2147483647, "Invalid input") ||
        !platform::GetDlgItemIntChecked(*this, 5220, diameter, -2147483647, 2147483647, "Invalid input"))
        return;
    m_nTool = tool;
    m_nToolOffset = offset;
    m_nDiameterOffset = diameter;
    const int sel = GetCurSel(5768);
    // Without a selection, as when there is no function list, the earlier function code is kept.
    if (sel >= 0) m_nMiscFunction = static_cast<int>(GetItemData(5768, sel));
    EndDialog(platform::IDOK);
}
