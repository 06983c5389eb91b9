#include "commands/ui/CTAVOListPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/base/StringTable.h"

namespace detail_ctavolistpage {

QTreeWidget* MakeList(QWidget* parent, int id)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::number(id));
    list->setRootIsDecorated(false);
    list->setColumnCount(2);
    list->setHeaderLabels({QString::fromStdString(platform::LoadString(25847)),
                           QString::fromStdString(platform::LoadString(25093))});
    return list;
}

}  // namespace detail_ctavolistpage

CTAVOListPage::CTAVOListPage(QWidget* parent) : QWidget(parent)
{
    using namespace detail_ctavolistpage;
    setObjectName("3247");
    auto* column = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QString::number(IDC_LIST_TITLE));
    column->addWidget(title_);
    first_ = MakeList(this, IDC_LIST_FIRST);
    column->addWidget(first_, 1);
    title2_ = new QLabel(this);
    title2_->setObjectName(QString::number(IDC_LIST_TITLE2));
    column->addWidget(title2_);
    second_ = MakeList(this, IDC_LIST_SECOND);
    column->addWidget(second_, 1);
    auto* row = new QHBoxLayout;
    next_ = new QPushButton("&Next", this);
    next_->setObjectName(QString::number(IDC_LIST_NEXT));
    prev_ = new QPushButton("&Prev", this);
    prev_->setObjectName(QString::number(IDC_LIST_PREV));
    row->addWidget(next_);
    row->addWidget(prev_);
    column->addLayout(row);
}

void CTAVOListPage::Prepare(bool distance, int yFactor)
{
    m_nYFactor = yFactor;
    m_pListedObject = nullptr;
    first_->clear();
    second_->clear();
    second_->setVisible(!distance);
    title2_->setVisible(!distance);
    next_->setVisible(!distance);
    prev_->setVisible(!distance);
    next_->setEnabled(false);
    prev_->setEnabled(false);
    title_->setText(QString::fromStdString(platform::LoadString(distance ? 25862 : 25861)));
}

QTreeWidget* CTAVOListPage::List(int id) const
{
    return id == IDC_LIST_SECOND ? second_ : first_;
}

void CTAVOListPage::EnableItem(int id, bool enable)
{
    if (id == IDC_LIST_NEXT)
        next_->setEnabled(enable);
    else if (id == IDC_LIST_PREV)
        prev_->setEnabled(enable);
}

void CTAVOListPage::SetItemText(int id, const std::string& text)
{
    if (id == IDC_LIST_TITLE)
        title_->setText(QString::fromStdString(text));
    else if (id == IDC_LIST_TITLE2)
        title2_->setText(QString::fromStdString(text));
}

void CTAVOListPage::ResetList(int listId) { List(listId)->clear(); }

int CTAVOListPage::AddRow(int listId, const std::string& label, const std::string& value)
{
    QTreeWidget* list = List(listId);
    list->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(label), QString::fromStdString(value)}));
    return list->topLevelItemCount() - 1;
}

int CTAVOListPage::RowCount(int listId) const { return List(listId)->topLevelItemCount(); }

std::string CTAVOListPage::CellText(int listId, int row, int column) const
{
    QTreeWidgetItem* item = List(listId)->topLevelItem(row);
    return item ? item->text(column).toStdString() : std::string();
}
