/*
 * Keeps the selected row of a record list and its item data in step with the clicks, and gives
 * derived pages the shared steps for changing that list. The buttons lead to the OnAdd, OnModify
 * and OnDelete of the derived page. Such a handler is expected to pass HasSelection before it uses
 * the selected row.
 */
#include "machining/framework/ui/MachLocationListPage.h"

#include "machining/framework/ui/CMachLocationSheet.h"

#include "platform/base/MessageService.h"
#include "platform/ui/ColumnShares.h"

#include <QTreeWidget>

MachLocationListPage::MachLocationListPage(CMachLocationSheet& sheet, const std::string& caption,
                                           int listId)
    : platform::PropertyPage(caption), m_sheet(sheet), m_nListId(listId)
{
    m_runDialog = [](platform::Dialog& dlg) { return dlg.DoModal(); };
}

void MachLocationListPage::AddButtons()
{
    // The derived page must have created its list before this call, or the grid lines and column
    // shares are skipped.
    if (auto* list = Item<QTreeWidget>(m_nListId)) {
        platform::ShowGridLines(*list);
        platform::KeepEvenColumnShares(*list);
    }
    BeginRow();
    AddButton(5007, "&Add");
    AddButton(5051, "&Modify");
    AddButton(5041, "&Delete");
    EndRow();
    OnClicked(5007, [this] { OnAdd(); });
    OnClicked(5051, [this] { OnModify(); });
    OnClicked(5041, [this] { OnDelete(); });
    OnSelChange(m_nListId, [this] { OnListClick(); });
}

CWorkSetUp& MachLocationListPage::SetUp()
{
    return m_sheet.GetWorkSetUp();
}

void MachLocationListPage::OnListClick()
{
    // With no row selected, m_selectedData keeps its former value, so it counts only while
    // m_nSelected is 0 or more.
    m_nSelected = GetCurSel(m_nListId);
    if (m_nSelected >= 0)
        m_selectedData = GetItemData(m_nListId, m_nSelected);
}

bool MachLocationListPage::HasSelection()
{
    // The upper bound catches an index left over from a longer list.
    if (m_nSelected >= 0 && m_nSelected < GetCount(m_nListId))
        return true;
    platform::ShowMessageId(40019, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

bool MachLocationListPage::ConfirmDelete()
{
    return platform::ShowMessageId(25506, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
           platform::IDYES;
}

void MachLocationListPage::RemoveSelectedRow()
{
    DeleteString(m_nListId, m_nSelected);
    // A stale index would now point at the row that moved up.
    m_nSelected = -1;
    m_selectedData = -1;
}

void MachLocationListPage::SetRow(int row, const std::vector<std::string>& texts,
                                  std::intptr_t data)
{
    // A row outside the list means append: with 3 rows, both -1 and 3 add a fourth. The texts must
    // not be empty, because front() needs a first element.
    if (row < 0 || row >= GetCount(m_nListId))
        row = InsertItem(m_nListId, GetCount(m_nListId), texts.front());
    for (std::size_t c = 0; c < texts.size(); ++c)
        SetItemText(m_nListId, row, static_cast<int>(c), texts[c]);
    SetItemData(m_nListId, row, data);
}
