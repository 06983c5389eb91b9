#include "machining/framework/ui/CSaveAsDefaultDlg.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/base/StringTable.h"

CSaveAsDefaultDlg::CSaveAsDefaultDlg(QWidget* parent) : platform::Dialog(parent, "Save as default")
{
    SetHelpContext(platform::kDialogHelpBase + 3221);
    AddStatic(6299, "Following values will be saved as default ");
    AddListView(6300, {platform::LoadString(25092), platform::LoadString(25093)});
    AddOkCancel("&Save", "&Cancel");
}

bool CSaveAsDefaultDlg::OnInitDialog()
{
    if (auto* list = Item<QTreeWidget>(6300)) {
        const int width = list->width();
        list->setColumnWidth(0, width * 6 / 10);
        list->setColumnWidth(1, width);
    }
    ResetContent(6300);
    const std::vector<std::string>& rows = GetRows();
    for (std::size_t i = 0; i < rows.size(); i += 2) {
        const int row = InsertItem(6300, static_cast<int>(i / 2), rows[i]);
        if (i + 1 < rows.size())
            SetItemText(6300, row, 1, rows[i + 1]);
    }
    return true;
}
