#include "documents/ui/CPrintSelectionDlg.h"

#include "platform/ui/TreeImages.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/base/MessageService.h"

namespace detail_CPrintSelectionDlg {

enum : int { kStartOfOperation = 11, kEndOfOperation = 12 };
// The tree images of the single motions (rapid 34 to end of operation 56).

QTreeWidgetItem* NewItem(const PrintSelectionEntry& entry)
{
    // Item texts are held to the old buffer lengths: 255 characters for an
    // operation, 49 for a single motion.
    const std::size_t limit = entry.kind == 0 ? 255 : 49;
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(entry.text.substr(0, limit))});
    item->setData(0, Qt::UserRole, entry.id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, entry.selected ? Qt::Checked : Qt::Unchecked);
    if (entry.image >= 0)
        item->setIcon(0, CPrintSelectionDlg::ImageIcon(entry.image));
    return item;
}

}  // namespace detail_CPrintSelectionDlg

QIcon CPrintSelectionDlg::ImageIcon(int image)
{
    return platform::TreeImageIcon(image);
}

CPrintSelectionDlg::CPrintSelectionDlg(std::vector<PrintSelectionEntry> entries, int allSelected, int mode,
                                       QWidget* parent)
    : platform::Dialog(parent, "Select operations for print"),
      entries_(std::move(entries)),
      allSelected_(allSelected),
      mode_(mode == 1 ? 1 : 0)
{
    SetHelpContext(platform::kDialogHelpBase + 3248);
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setMinimumSize(360, 300);
    AddControl(kTree, tree_);
    AddButton(kSelectAll, "&Select all");
    BeginGroup(6000, "Number of operations per page");
    AddRadioButton(kTwo, "Two", true);
    AddRadioButton(kFour, "Four");
    EndGroup();
    BeginRow();
    AddButton(kPreview, "Print preview");
    AddButton(kPrint, "Print");
    AddButton(platform::IDOK, "Done");
    EndRow();
    OnClicked(kSelectAll, [this] {
        for (QTreeWidgetItemIterator it(tree_); *it; ++it)
            (*it)->setCheckState(0, Qt::Checked);
    });
    OnClicked(kTwo, [this] { mode_ = 0; });
    OnClicked(kFour, [this] { mode_ = 1; });
    OnClicked(kPreview, [this] { Finish(Preview); });
    OnClicked(kPrint, [this] { Finish(Print); });
    OnClicked(platform::IDOK, [this] { Finish(Done); });
}

bool CPrintSelectionDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    Fill();
    CheckRadioButton(kTwo, kFour, mode_ == 1 ? kFour : kTwo);
    return true;
}

void CPrintSelectionDlg::Fill()
{
    namespace d = detail_CPrintSelectionDlg;
    tree_->clear();
    QTreeWidgetItem* group = nullptr;
    for (const auto& entry : entries_) {
        QTreeWidgetItem* item = d::NewItem(entry);
        if (entry.kind == d::kStartOfOperation || entry.kind == 0 || group == nullptr) {
            tree_->addTopLevelItem(item);
            group = entry.kind == d::kStartOfOperation ? item : nullptr;
        } else {
            group->addChild(item);
            if (entry.kind == d::kEndOfOperation)
                group = nullptr;
        }
    }
    tree_->expandAll();
    if (allSelected_ != 0)
        for (QTreeWidgetItemIterator it(tree_); *it; ++it)
            (*it)->setCheckState(0, Qt::Checked);
}

void CPrintSelectionDlg::Collect()
{
    if (tree_->topLevelItemCount() == 0) {
        allSelected_ = 1;
        return;
    }
    allSelected_ = 1;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const int id = (*it)->data(0, Qt::UserRole).toInt();
        const bool checked = (*it)->checkState(0) == Qt::Checked;
        if (!checked)
            allSelected_ = 0;
        for (auto& entry : entries_)
            if (entry.id == id)
                entry.selected = checked;
    }
}

void CPrintSelectionDlg::Finish(int action)
{
    Collect();
    action_ = action;
    EndDialog(platform::IDOK);
}
