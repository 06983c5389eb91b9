/*
 * Runs a property page that lists the thread types of a database, either for editing or for
 * choosing one. Each row carries its record id as item data, and OnListClick copies the row index
 * and the id into public fields, from which the button handlers and the second page work. Add,
 * Modify and Delete change the database first and touch the list only when that call returned 1,
 * so the rows follow the records without a refill.
 */
#include "machining/turning/ui/CStdPage1.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "machining/turning/ui/CAddStandardDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"
#include "platform/ui/PropertySheet.h"
#include "tools/database/ThreadStandards.h"

namespace detail_CStdPage1 {

constexpr int kList = 5042;

std::string UnitsWord(int inch) { return platform::LoadString(inch != 0 ? 25085 : 25086); }
std::string LocationWord(int external) { return platform::LoadString(external != 0 ? 52180 : 52198); }

}  // namespace detail_CStdPage1

namespace dp1 = detail_CStdPage1;

CStdPage1::CStdPage1(platform::Database* db, int selectionMode, int external)
    : platform::PropertyPage(platform::LoadString(25703)),
      db_(db),
      selectionMode_(selectionMode),
      external_(external)
{
    SetHelpContext(platform::kDialogHelpBase + 3252);
    // The three columns are name, units and location, in the order SetItemTexts fills them.
    AddListView(dp1::kList, {platform::LoadString(25695), platform::LoadString(52089),
                        platform::LoadString(25696)});
    BeginRow();
    AddButton(6803, "&Add");
    AddButton(6804, "&Modify");
    AddButton(6805, "&Delete");
    EndRow();
    OnSelChange(dp1::kList, [this] { OnListClick(); });
    OnClicked(6803, [this] { OnAdd(); });
    OnClicked(6804, [this] { OnModify(); });
    OnClicked(6805, [this] { OnDelete(); });
    m_runAddDialog = [](CAddStandardDlg& dlg) { return dlg.DoModal(); };
}

bool CStdPage1::OnInitDialog()
{
    if (selectionMode_ != 0) {
        for (int id : {6803, 6804, 6805}) ShowDlgItem(id, false);
        if (GetSheet() != nullptr)
            GetSheet()->setWindowTitle(QString::fromStdString(platform::LoadString(25704)));
    }
    if (auto* view = Item<QTreeWidget>(dp1::kList)) {
        view->setAllColumnsShowFocus(true);
        platform::ShowGridLines(*view);
        platform::KeepColumnShares(*view, {60, 20, 20});
    }
    FillList();
    return true;
}

// The second page puts its own title on the shared sheet when it becomes active, so this one has
// to be set again whenever the user comes back, not just at the start.
bool CStdPage1::OnSetActive()
{
    if (selectionMode_ != 0 && GetSheet() != nullptr)
        GetSheet()->setWindowTitle(QString::fromStdString(platform::LoadString(25704)));
    return true;
}

void CStdPage1::FillList()
{
    ResetContent(dp1::kList);
    CStdMachTable types(db_);
    // The first argument turns on the filter by location, and external_ then says which location
    // is wanted; the editor passes 0 and lists all types.
    for (const ThreadType& type : types.ListStandards(selectionMode_ != 0 ? 1 : 0, external_ != 0)) {
        const int index = InsertItem(dp1::kList, GetCount(dp1::kList), type.name);
        SetItemTexts(index, type.name, type.inch ? 1 : 0, type.external ? 1 : 0);
        SetItemData(dp1::kList, index, type.id);
    }
}

void CStdPage1::SetItemTexts(int index, const std::string& name, int inch, int external)
{
    SetItemText(dp1::kList, index, 0, name);
    SetItemText(dp1::kList, index, 1, dp1::UnitsWord(inch));
    SetItemText(dp1::kList, index, 2, dp1::LocationWord(external));
    // A long name widens the list rather than hiding its units and location.
    if (auto* view = Item<QTreeWidget>(dp1::kList))
        platform::WidenForContents(*view);
}

// Without a selection only the index is reset. m_nSelectedTypeId keeps the last chosen id, so the
// two fields needn't describe the same row.
void CStdPage1::OnListClick()
{
    m_nSelectedIndex = GetCurSel(dp1::kList);
    if (m_nSelectedIndex < 0) {
        m_nSelectedIndex = -1;
        return;
    }
    m_nSelectedTypeId = static_cast<long>(GetItemData(dp1::kList, m_nSelectedIndex));
}

// The second page takes over m_nSelectedTypeId when it opens, so this page can't be left without a
// chosen row. The index is tested and not the id, because OnDelete clears only the index: after a
// deletion another row has to be chosen first.
bool CStdPage1::OnKillActive()
{
    if (m_nSelectedIndex == -1) {
        platform::ShowMessageId(40019, platform::MB_OK);
        return false;
    }
    return true;
}

void CStdPage1::OnAdd()
{
    CAddStandardDlg dlg(db_, this);
    if (m_runAddDialog(dlg) != platform::IDOK)
        return;
    long id = 0;
    CStdMachTable types(db_);
    // In the dialog's fields 1 stands for external and for inch: location 1 with units 0 adds an
    // external metric type. The call also delivers the new record's id, which the row needs as its
    // item data.
    if (types.AddStandard(dlg.m_strName, dlg.m_nLocation == 1, dlg.m_nUnits == 1, id) != 1)
        return;
    const int index = InsertItem(dp1::kList, GetCount(dp1::kList), dlg.m_strName);
    // Units come before location here, the reverse of AddStandard and ModifyStandard; both are
    // plain integers, so the compiler wouldn't notice a swap.
    SetItemTexts(index, dlg.m_strName, dlg.m_nUnits, dlg.m_nLocation);
    SetItemData(dp1::kList, index, id);
}

void CStdPage1::OnModify()
{
    if (m_nSelectedTypeId == -1) {
        platform::ShowMessageId(40019, platform::MB_OK);
        return;
    }
    CStdMachTable types(db_);
    CAddStandardDlg dlg(db_, this);
    ThreadType type;
    if (types.GetStandard(m_nSelectedTypeId, type) == 1) {
        dlg.m_strName = type.name;
        dlg.m_strNameBefore = type.name;
        dlg.m_nLocation = type.external ? 1 : 0;
        dlg.m_nUnits = type.inch ? 1 : 0;
    }
    if (m_runAddDialog(dlg) != platform::IDOK)
        return;
    if (types.ModifyStandard(m_nSelectedTypeId, dlg.m_strName, dlg.m_nLocation == 1,
                             dlg.m_nUnits == 1) != 1)
        return;
    // After a deletion the index is -1 while the id is still set, and then there is no row to
    // rewrite.
    if (m_nSelectedIndex >= 0)
        SetItemTexts(m_nSelectedIndex, dlg.m_strName, dlg.m_nUnits, dlg.m_nLocation);
}

void CStdPage1::OnDelete()
{
    if (m_nSelectedTypeId == -1) {
        platform::ShowMessageId(40019, platform::MB_OK);
        return;
    }
    if (platform::ShowMessageId(50028, platform::MB_YESNO) != platform::IDYES)
        return;
    CStdMachTable types(db_);
    // The row goes only when the record was deleted, but the index is cleared in either case, so a
    // row must be chosen again before the page can be left.
    if (types.DeleteStandard(m_nSelectedTypeId) == 1 && m_nSelectedIndex >= 0)
        DeleteString(dp1::kList, m_nSelectedIndex);
    // The id stays: a second Modify or Delete reports the missing record.
    m_nSelectedIndex = -1;
}
