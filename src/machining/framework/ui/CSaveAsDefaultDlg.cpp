#include "machining/framework/ui/CSaveAsDefaultDlg.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"

namespace detail_CSaveAsDefaultDlg {

// The user confirms what is stored only when he can read it: the list is
// made wide enough that its six tenths hold every label and the four tenths
// in view every value, as far as the screen allows.
void WidenForTheRows(QTreeWidget& list)
{
    constexpr int kPadding = 16;  // the item's margins and the elision's slack
    const QFontMetrics metrics(list.font());
    int labels = 0, values = 0;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        labels = std::max(labels, metrics.horizontalAdvance(item->text(0)) + kPadding);
        values = std::max(values, metrics.horizontalAdvance(item->text(1)) + kPadding);
    }
    int wanted = std::max(labels * 10 / 6 + 1, values * 10 / 4 + 1);
    wanted += list.frameWidth() * 2 + list.verticalScrollBar()->sizeHint().width();
    if (const QScreen* screen = list.screen())
        wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
    if (wanted > list.minimumWidth())
        list.setMinimumWidth(wanted);
}

}  // namespace detail_CSaveAsDefaultDlg

CSaveAsDefaultDlg::CSaveAsDefaultDlg(QWidget* parent) : platform::Dialog(parent, "Save as default")
{
    SetHelpContext(platform::kDialogHelpBase + 3221);
    AddStatic(6299, "Following values will be saved as default ");
    AddListView(6300, {platform::LoadString(25092), platform::LoadString(25093)});
    AddOkCancel("&Save", "&Cancel");
}

bool CSaveAsDefaultDlg::OnInitDialog()
{
    // The widths follow the list as the dialog lays it out, not the size a
    // widget has before it is shown: Data six tenths, Value the whole width.
    if (auto* list = Item<QTreeWidget>(6300)) {
        platform::ShowGridLines(*list);
        platform::KeepColumnShares(*list, {60, 100});
    }
    ResetContent(6300);
    const std::vector<std::string>& rows = GetRows();
    for (std::size_t i = 0; i < rows.size(); i += 2) {
        const int row = InsertItem(6300, static_cast<int>(i / 2), rows[i]);
        if (i + 1 < rows.size())
            SetItemText(6300, row, 1, rows[i + 1]);
    }
    if (auto* list = Item<QTreeWidget>(6300))
        detail_CSaveAsDefaultDlg::WidenForTheRows(*list);
    return true;
}
