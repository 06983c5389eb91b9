#include "machining/framework/ui/CSaveAsDefaultDlg.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"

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
    if (auto* list = Item<QTreeWidget>(6300))
        platform::KeepColumnShares(*list, {60, 100});
    ResetContent(6300);
    const std::vector<std::string>& rows = GetRows();
    for (std::size_t i = 0; i < rows.size(); i += 2) {
        const int row = InsertItem(6300, static_cast<int>(i / 2), rows[i]);
        if (i + 1 < rows.size())
            SetItemText(6300, row, 1, rows[i + 1]);
    }
    return true;
}
