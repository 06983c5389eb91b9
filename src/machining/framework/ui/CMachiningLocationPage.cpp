/*
 * Splits the known machining locations between an available list (5616) and an ordered chosen list
 * (5617), and turns the user's arrangement back into ids. SetChosenIds has to run and m_pLocations
 * has to be set before the page opens, because OnInitDialog fills both lists from them. While the
 * page is open the list widgets hold the state. OnApply settles the use counts against
 * m_openedWith, the ids found at opening or at the last Apply, and then rewrites m_chosenIds.
 */
#include "machining/framework/ui/CMachiningLocationPage.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <algorithm>

#include "machining/framework/operations/CMachiningLocationId.h"
#include "machining/framework/setup/CMachiningLocationsList.h"

#include "platform/base/MessageService.h"

CMachiningLocationPage::CMachiningLocationPage() : platform::PropertyPage("Machining locations")
{
    SetHelpContext(platform::kDialogHelpBase + 3051);
    BeginRow();
    AddListBox(5616, "Machining locations");
    BeginGroup(platform::IDC_STATIC, "");
    AddButton(5614, "&Add       >>");
    AddButton(5615, "&Remove <<");
    EndGroup();
    AddListBox(5617, "Drag and drop for re-order");
    EndRow();
    // InternalMove lets the widget reorder its own items, so no handler tracks the order; OnApply
    // takes it from the rows.
    if (auto* chosen = Item<QListWidget>(5617))
        chosen->setDragDropMode(QAbstractItemView::InternalMove);
    OnClicked(5614, [this] { OnAddLocation(); });
    OnClicked(5615, [this] { OnRemoveLocation(); });
}

void CMachiningLocationPage::SetChosenIds(
    const std::vector<std::unique_ptr<CMachiningLocationId>>& locations)
{
    m_chosenIds.clear();
    for (const auto& loc : locations)
        if (loc && loc->m_nLocationId != 0)
            m_chosenIds.push_back(static_cast<std::uint32_t>(loc->m_nLocationId));
}

bool CMachiningLocationPage::OnInitDialog()
{
    ResetContent(5616);
    ResetContent(5617);
    m_openedWith.clear();
    if (m_pLocations == nullptr)
        return true;
    if (m_pLocations->GetRecords().empty()) {
        m_chosenIds.clear();
        return true;
    }
    for (std::uint32_t id : m_chosenIds) {
        const CMachiningLocations* loc = m_pLocations->Find(static_cast<int>(id));
        if (loc == nullptr)
            continue;  // a deleted location drops out
        const int index = AddString(5617, loc->m_strName);
        SetItemData(5617, index, loc->m_nId);
        // Recorded after the lookup, so an id without a location is not later taken for one the
        // user removed.
        m_openedWith.push_back(id);
    }
    // What is not chosen goes to the other list: with records 1, 2, 3 and chosen 3, 1, list 5617
    // shows 3, 1 and list 5616 shows 2.
    for (const auto& loc : m_pLocations->GetRecords()) {
        const auto id = static_cast<std::uint32_t>(loc->m_nId);
        if (std::find(m_chosenIds.begin(), m_chosenIds.end(), id) != m_chosenIds.end())
            continue;
        const int index = AddString(5616, loc->m_strName);
        SetItemData(5616, index, loc->m_nId);
    }
    return true;
}

// The location id travels as item data beside the name; both are read before DeleteString removes
// the row.
void CMachiningLocationPage::MoveEntry(platform::Dialog& dialog, int fromList, int index, int toList)
{
    const std::string name = dialog.GetItemText(fromList, index);
    const auto data = dialog.GetItemData(fromList, index);
    const int added = dialog.AddString(toList, name);
    dialog.SetItemData(toList, added, data);
    dialog.DeleteString(fromList, index);
}

void CMachiningLocationPage::OnAddLocation()
{
    const int index = GetCurSel(5616);
    if (index < 0) {
        platform::ShowMessageId(40019, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    MoveEntry(*this, 5616, index, 5617);
}

void CMachiningLocationPage::OnRemoveLocation()
{
    const int index = GetCurSel(5617);
    if (index < 0) {
        platform::ShowMessageId(40019, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    MoveEntry(*this, 5617, index, 5616);
}

// The target index counts after the item has been taken out: moving 0 to 2 in A, B, C leaves B, C,
// and inserting at 2 gives B, C, A. Between takeItem and insertItem the item belongs to this
// function.
void CMachiningLocationPage::MoveChosen(int from, int to)
{
    auto* list = Item<QListWidget>(5617);
    if (list == nullptr || from < 0 || from >= list->count() || to < 0 || to >= list->count())
        return;
    QListWidgetItem* item = list->takeItem(from);
    list->insertItem(to, item);
}

// Compares by membership, so reordering alone changes no count. With 1, 2 at opening and 2, 3 now,
// 3 gains one, 1 loses one and 2 stays. A count stops at 0.
void CMachiningLocationPage::ApplyUseCounts(const std::vector<std::uint32_t>& chosen)
{
    if (m_pLocations == nullptr)
        return;
    auto contains = [](const std::vector<std::uint32_t>& ids, std::uint32_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    for (std::uint32_t id : chosen)
        if (!contains(m_openedWith, id))
            if (CMachiningLocations* loc = m_pLocations->Find(static_cast<int>(id)))
                ++loc->m_nUseCount;
    for (std::uint32_t id : m_openedWith)
        if (!contains(chosen, id))
            if (CMachiningLocations* loc = m_pLocations->Find(static_cast<int>(id)))
                loc->m_nUseCount = std::max(0, loc->m_nUseCount - 1);
}

bool CMachiningLocationPage::OnApply()
{
    // Without this, a page not yet initialised would be read as an empty choice and m_chosenIds
    // would be lost.
    if (!IsInitialised())
        return true;
    std::vector<std::uint32_t> chosen;
    for (int i = 0; i < GetCount(5617); ++i)
        chosen.push_back(static_cast<std::uint32_t>(GetItemData(5617, i)));
    ApplyUseCounts(chosen);
    // The new baseline keeps a second Apply, or OK after Apply, from counting the same changes
    // again.
    m_openedWith = chosen;
    m_chosenIds = chosen;
    return true;
}
