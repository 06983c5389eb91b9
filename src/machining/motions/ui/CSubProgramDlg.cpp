/*
 * Lists the subprograms of an operation list and lets the user pick one to modify, delete or call,
 * according to the command id given at construction. Opening fills the list boxes with names and
 * keeps each id as item data; Select copies the picked id and name into the public members that
 * later steps use. OnOK then branches: modify closes at once, delete changes the operation list
 * and stays open, and a call goes through its checks before OnOK closes the dialog.
 */
#include "machining/motions/ui/CSubProgramDlg.h"

#include <algorithm>

#include <QAbstractButton>

#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CSubProgramMotions.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CSubProgramDlg::CSubProgramDlg(COperationList& operations, int commandId, QWidget* parent)
    : platform::Dialog(parent, "Subprogram"), m_operations(operations), m_nCommand(commandId) {
    SetHelpContext(platform::kDialogHelpBase + 3115);
    SetHighlightFocusedEdit(true);
    AddStatic(platform::IDC_STATIC, "Single motions subprograms");
    AddListBox(6011);
    AddStatic(6012, "Point patterns subprograms ");
    AddListBox(6013, "", true);
    AddEdit(6014, "Number of calls", 6015);
    AddOkCancel("&OK", "&Cancel");
    OnSelChange(6011, [this] { Select(6011); });
    OnSelChange(6013, [this] { Select(6013); });
    OnDoubleClick(6011, [this] { EndDialog(platform::IDOK); });
    OnDoubleClick(6013, [this] { EndDialog(platform::IDOK); });
}

bool CSubProgramDlg::OnInitDialog() {
    ShowDlgItem(6012, false);
    ShowDlgItem(6013, false);
    if (m_nCommand == 20197 || m_nCommand == 20228) {
        SetDlgItemText(6015, "");
        ShowDlgItem(6014, false);
        if (auto* ok = Item<QAbstractButton>(platform::IDOK)) ok->setText(m_nCommand == 20197 ? "Modify" : "Delete");
        // OnOK does not close the dialog after a deletion, so further ones can follow; the cancel
        // button then merely ends the dialog and is labelled accordingly.
        if (m_nCommand == 20228)
            if (auto* cancel = Item<QAbstractButton>(platform::IDCANCEL)) cancel->setText("OK");
    }
    for (const auto& entry : m_operations.GetSubPrograms()) {
        const auto* sub = dynamic_cast<const CSubProgram*>(entry.get());
        const std::string name = sub != nullptr ? sub->GetName() : std::string();
        // Subprograms of hole positions go to list 6013, which was hidden above, the others to
        // 6011. Only an entry in 6011 can match the id preset in the member and be preselected.
        const int list = entry->GetKind() == CSubProgramEntry::KIND_HOLES ? 6013 : 6011;
        const int index = AddString(list, name);
        SetItemData(list, index, entry->GetSubProgramId());
        if (list == 6011 && entry->GetSubProgramId() == m_nSubProgramId) m_nSelected = index;
    }
    if (m_nSelected >= 0) SetCurSel(6011, m_nSelected);
    SetDlgItemInt(6014, m_nCalls);
    return true;
}

void CSubProgramDlg::Select(int list) {
    m_nSelected = GetCurSel(list);
    if (m_nSelected < 0) return;
    m_nSubProgramId = static_cast<int>(GetItemData(list, m_nSelected));
    m_strName = GetItemText(list, m_nSelected);
    if (list == 6011) {
        EnableDlgItem(6014, true);
    } else {
        SetDlgItemText(6014, "1");
        EnableDlgItem(6014, false);
    }
    if (QWidget* box = GetDlgItem(list)) box->setToolTip(QString::fromStdString(m_strName));
}

void CSubProgramDlg::DeleteSelected() {
    auto& list = m_operations.GetSubPrograms();
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->GetSubProgramId() == m_nSubProgramId; });
    if (at == list.end()) return;
    const auto* sub = dynamic_cast<const CSubProgram*>(at->get());
    if (sub != nullptr && sub->IsUsed()) {
        platform::ShowMessageId(40426, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (platform::ShowMessageId(25506, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) return;
    list.erase(at);
    m_operations.SetModified(1);
    DeleteString(6011, m_nSelected);
    // Clears the selection, so another press of Delete without a new pick brings the message in
    // OnOK instead of a search for the old id.
    m_nSelected = -1;
}

// Each requirement can be met by either source, the sequence or the subprogram itself; the first
// one missing is reported and ends the checks. With no tool in the sequence, a first tool number
// of 5 passes the first test and 0 fails it.
bool CSubProgramDlg::CallPrerequisites(const CSubProgramEntry& subprogram) {
    if (m_operations.GetToolAtOperation(0) == nullptr && subprogram.GetFirstToolNumber() == 0) {
        platform::ShowMessageId(40765, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    if (m_operations.IsSpindleSpeedSpecified() == 0 && subprogram.HasSpindleSpeed() == 0) {
        platform::ShowMessageId(40763, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    if (m_operations.IsFeedRateSpecified() == 0 && subprogram.HasFeedRate() == 0) {
        platform::ShowMessageId(40764, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CSubProgramDlg::OnOK() {
    if (m_nSelected < 0) {
        platform::ShowMessageId(40427, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (m_nCommand == 20197) return EndDialog(platform::IDOK);
    if (m_nCommand == 20228) return DeleteSelected();
    int calls = 0;
    if (!platform::GetDlgItemIntChecked(*this, 6014, calls, 1, 100, "Enter a valid number of calls")) return;
    m_nCalls = calls;
    const CSubProgramEntry* subprogram = m_operations.FindSubProgram(m_nSubProgramId);
    if (subprogram == nullptr) return;
    // Subprograms of another kind, such as hole positions, skip these checks and need only a valid
    // number of calls.
    if (subprogram->GetKind() == CSubProgramEntry::KIND_MOTIONS && !CallPrerequisites(*subprogram)) return;
    EndDialog(platform::IDOK);
}
