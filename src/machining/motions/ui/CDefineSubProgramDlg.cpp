/*
 * Asks for the name of a new subprogram and refuses one that is empty or already taken. The
 * constructor builds the controls, OnInitDialog fills the reference grid from the existing
 * entries, and OnOK walks the same entries again to look for a duplicate. The dialog only reads
 * the entries; the accepted name is left in m_strName for the caller.
 */
#include "machining/motions/ui/CDefineSubProgramDlg.h"

#include <algorithm>
#include <cctype>

#include "machining/motions/CSubProgram.h"
#include "platform/base/MessageService.h"
#include "platform/ui/ColumnShares.h"
#include "platform/ui/FieldEntry.h"

#include <QTreeWidget>

namespace detail_CDefineSubProgramDlg {

constexpr int kListWidth = 280;
constexpr int kListHeight = 200;

bool SameNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace detail_CDefineSubProgramDlg

// The vector is kept by reference and read again in OnOK, so it must outlive the dialog.
CDefineSubProgramDlg::CDefineSubProgramDlg(const std::vector<std::unique_ptr<CSubProgramEntry>>& subprograms,
                                           QWidget* parent)
    : platform::Dialog(parent, "Define subprogram"), m_subprograms(subprograms) {
    SetHelpContext(platform::kDialogHelpBase + 3116);
    SetHighlightFocusedEdit(true);
    // The existing subprograms, for reference: a grid of two columns that
    // share the list's width evenly, wide enough for both headings.
    QTreeWidget* list = AddListView(6001, {"Subprogram name", "Subprogram type"});
    list->setMinimumSize(detail_CDefineSubProgramDlg::kListWidth, detail_CDefineSubProgramDlg::kListHeight);
    platform::ShowGridLines(*list);
    platform::KeepEvenColumnShares(*list);
    platform::WidenForContents(*list);
    AddEdit(6002, "Subprogram name");
    BeginGroup(6003, "Subprogram type");
    AddRadioButton(6004, "Subprogram of single motions", true);
    AddRadioButton(6005, "Subprogram of hole positions");
    EndGroup();
    AddOkCancel("&OK", "&Cancel");
}

bool CDefineSubProgramDlg::OnInitDialog() {
    // The type buttons exist but stay hidden, and OnOK does not read them, so m_nType keeps the
    // caller's value.
    for (int id : {6003, 6004, 6005}) ShowDlgItem(id, false);
    int row = 0;
    for (const auto& entry : m_subprograms) {
        const auto* sub = dynamic_cast<const CSubProgram*>(entry.get());
        // An entry that is not a CSubProgram still gets its row, with an empty name.
        InsertItem(6001, row, sub != nullptr ? sub->GetName() : std::string());
        SetItemText(6001, row, 1, entry->GetKind() == CSubProgramEntry::KIND_HOLES ? "Hole positions" : "Single motions");
        SetItemData(6001, row, entry->GetSubProgramId());
        ++row;
    }
    // The constructor could measure only the headings; now the rows count too.
    if (auto* list = Item<QTreeWidget>(6001))
        platform::WidenForContents(*list);
    SetDlgItemText(6002, m_strName);
    return true;
}

void CDefineSubProgramDlg::OnOK() {
    const std::string name = GetDlgItemText(6002);
    if (name.empty()) return (void)platform::ShowFieldErrorId(*this, 6002, 40625);
    for (const auto& entry : m_subprograms) {
        const auto* sub = dynamic_cast<const CSubProgram*>(entry.get());
        // Case is ignored, so "PART1" is refused when "Part1" exists.
        if (sub != nullptr && detail_CDefineSubProgramDlg::SameNoCase(sub->GetName(), name))
            return (void)platform::ShowFieldErrorId(*this, 6002, 40626);
    }
    m_strName = name;
    EndDialog(platform::IDOK);
}
