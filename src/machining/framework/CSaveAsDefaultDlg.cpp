/*
 * Collects label and value pairs and shows them in a two-column list for the user to save or
 * cancel. The typed adders turn numbers and string ids into text and end in AddRow, which keeps
 * the pairs flat in m_rows. OnInitDialog copies them into the list, so rows must be added before
 * the dialog opens.
 */
#include "machining/framework/CSaveAsDefaultDlg.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

CSaveAsDefaultDlg::CSaveAsDefaultDlg(QWidget* parent) : platform::Dialog(parent, "Save as default")
{
    AddStatic(6299, "Following values will be saved as default ");
    AddListView(6300, {platform::LoadString(25092), platform::LoadString(25093)});
    AddOkCancel("&Save", "&Cancel");
}

void CSaveAsDefaultDlg::AddRow(const std::string& label, const std::string& value)
{
    // The label must go first: even indexes are read back as labels, odd ones as values.
    m_rows.push_back(label);
    m_rows.push_back(value);
}

void CSaveAsDefaultDlg::AddIntValue(const std::string& label, int value)
{
    AddRow(label, platform::FormatC("%d", value));
}

void CSaveAsDefaultDlg::AddDoubleValue(const std::string& label, double value)
{
    AddRow(label, platform::FormatDouble(value, "%f"));
}

void CSaveAsDefaultDlg::AddIntValueById(unsigned labelId, int value)
{
    AddIntValue(platform::LoadString(labelId), value);
}

void CSaveAsDefaultDlg::AddDoubleValueById(unsigned labelId, double value)
{
    AddDoubleValue(platform::LoadString(labelId), value);
}

void CSaveAsDefaultDlg::AddTextValueById(unsigned labelId, const std::string& value)
{
    AddRow(platform::LoadString(labelId), value);
}

void CSaveAsDefaultDlg::AddTextById(unsigned labelId, unsigned valueId)
{
    AddRow(platform::LoadString(labelId), platform::LoadString(valueId));
}

bool CSaveAsDefaultDlg::OnInitDialog()
{
    if (auto* list = Item<QTreeWidget>(6300)) {
        const int width = list->width();
        // The value column is as wide as the whole list, so long values have room: a width of 300
        // gives 180 and 300.
        list->setColumnWidth(0, width * 6 / 10);
        list->setColumnWidth(1, width);
    }
    ResetContent(6300);
    for (std::size_t i = 0; i < m_rows.size(); i += 2) {
        // Two entries make one row, so the label at index 4 goes to row 2.
        const int row = InsertItem(6300, static_cast<int>(i / 2), m_rows[i]);
        if (i + 1 < m_rows.size())
            SetItemText(6300, row, 1, m_rows[i + 1]);
    }
    return true;
}
