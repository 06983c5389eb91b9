/*
 * Lets the user settle which of several overlapping objects a click meant. SetEntities stores the
 * candidates and fills the list, moves through the list report the highlighted object through
 * listed, and Done or Cancel ends the round. Rows carry object numbers, which Candidate turns back
 * into pointers from candidates_. Those pointers are borrowed, so the objects must outlive the
 * round.
 */
#include "commands/ui/CNearestEntitiesDlg.h"

#include <QTreeWidget>

#include "geometry/entities/CTavEntity.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"

CNearestEntitiesDlg::CNearestEntitiesDlg(QWidget* parent) : platform::Dialog(parent, "Select object")
{
    SetHelpContext(platform::kDialogHelpBase + 3323);
    setModal(false);
    AddStatic(-1, "Overlapping objects found. Select required object from the list.");
    AddListView(kList, {"Select entity"});
    BeginRow();
    AddButton(kDone, "Done");
    AddButton(2, "Cancel");
    EndRow();
    OnClicked(kDone, [this] { OnChoose(); });
    OnClicked(2, [this] { OnCancel(); });
    OnSelChange(kList, [this] { OnItemChanged(); });
    if (auto* list = Item<QTreeWidget>(kList)) {
        list->setRootIsDecorated(false);
        // Without mouse tracking Qt sends itemEntered just while a button is held, and plain
        // hovering would select nothing.
        list->setMouseTracking(true);
        platform::ShowGridLines(*list);
        platform::KeepColumnShares(*list, {100});
        // Hovering selects, as the list's hover tracking does.
        connect(list, &QTreeWidget::itemEntered, list,
                [list](QTreeWidgetItem* item) { list->setCurrentItem(item); });
    }
}

void CNearestEntitiesDlg::SetEntities(const std::vector<CTavEntity*>& entities)
{
    candidates_.clear();
    ResetContent(kList);
    for (CTavEntity* e : entities) {
        candidates_.push_back(e);
        const std::string text = platform::LoadString(e->GetNameStringId()) +
                                 platform::FormatC(" (%d)", e->GetId());
        const int row = InsertItem(kList, GetCount(kList), text);
        SetItemData(kList, row, e->GetId());
    }
    show();
    raise();
    // With three objects row 2 is selected and reported to listed at once; with none the dialog
    // shows an empty list and nothing is reported.
    if (GetCount(kList) > 0) {
        SetCurSel(kList, GetCount(kList) - 1);
        OnItemChanged();
    }
    if (QWidget* list = GetDlgItem(kList))
        list->setFocus();
}

// The first match wins, so numbers have to be unique among the candidates; an unknown number gives
// null.
CTavEntity* CNearestEntitiesDlg::Candidate(int number) const
{
    for (CTavEntity* e : candidates_)
        if (e->GetId() == number)
            return e;
    return nullptr;
}

void CNearestEntitiesDlg::OnItemChanged()
{
    const int row = GetCurSel(kList);
    selected_ = row < 0 ? 0 : static_cast<int>(GetItemData(kList, row));
    if (selected_ != 0 && actions_.listed)
        actions_.listed(Candidate(selected_));
}

void CNearestEntitiesDlg::OnChoose()
{
    const int row = GetCurSel(kList);
    if (row >= 0)
        selected_ = static_cast<int>(GetItemData(kList, row));
    // The pointer is looked up before the list and candidates_ are emptied, since nothing could be
    // found afterwards.
    CTavEntity* chosen = Candidate(selected_);
    ResetContent(kList);
    hide();
    if (actions_.listed)
        actions_.listed(nullptr);
    if (chosen != nullptr && actions_.chosen)
        actions_.chosen(chosen);
    selected_ = 0;
    candidates_.clear();
}

void CNearestEntitiesDlg::OnCancel()
{
    ResetContent(kList);
    selected_ = 0;
    candidates_.clear();
    if (actions_.listed)
        actions_.listed(nullptr);
    if (actions_.cancelled)
        actions_.cancelled();
    hide();
}
