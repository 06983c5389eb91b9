/*
 * Shows an object's data in one list and, outside distance mode, a member's data in a second list
 * with Next and Prev. Prepare sets the mode, callers fill rows through AddRow, and SetMemberWalk
 * supplies the members that Step moves through. The walk consists of m_members, m_nCurrent and
 * m_pDC, which ClearWalk resets together. Emptying the first list ends the walk, so SetMemberWalk
 * has to come after that.
 */
#include "commands/ui/CTAVOListPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"

namespace detail_ctavolistpage {

// The list belongs to its Qt parent, and its object name is the control number as text. The two
// columns share the width 35 to 65.
QTreeWidget* MakeList(QWidget* parent, int id)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::number(id));
    list->setRootIsDecorated(false);
    list->setColumnCount(2);
    list->setHeaderLabels({QString::fromStdString(platform::LoadString(25847)),
                           QString::fromStdString(platform::LoadString(25093))});
    platform::ShowGridLines(*list);
    platform::KeepColumnShares(*list, {35, 65});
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
    // Both lists get stretch 1, so they share the spare height equally; when the second is hidden,
    // the first takes it.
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
    connect(next_, &QPushButton::clicked, this, [this]() { OnNext(); });
    connect(prev_, &QPushButton::clicked, this, [this]() { OnPrev(); });
}

// Starts a new listing. With distance true the second list, its title and the buttons are hidden,
// and the first title changes. The buttons start disabled, as there is no walk yet.
void CTAVOListPage::Prepare(bool distance, int yFactor)
{
    m_nYFactor = yFactor;
    m_pListedObject = nullptr;
    ClearWalk();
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

// Empties the page but keeps its mode: the first title and the visibility set by Prepare stay.
void CTAVOListPage::Clear()
{
    m_pListedObject = nullptr;
    ClearWalk();
    first_->clear();
    second_->clear();
    title2_->clear();
    next_->setEnabled(false);
    prev_->setEnabled(false);
}

// An id other than IDC_LIST_SECOND gives the first list, so the result is not null for an unknown
// id.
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

void CTAVOListPage::ResetList(int listId)
{
    // Every listing starts by emptying the first list: the walk of the
    // object listed before ends there.
    if (listId == IDC_LIST_FIRST)
        ClearWalk();
    List(listId)->clear();
}

// An m_nCurrent of -1 is what Step and CurrentMember test before indexing m_members, so the two
// have to be reset together.
void CTAVOListPage::ClearWalk()
{
    m_members.clear();
    m_nCurrent = -1;
    m_pDC = nullptr;
}

// The page keeps clones, so the walk does not depend on the source list afterwards. The device
// context is kept as a plain pointer and must stay usable until ClearWalk drops it.
void CTAVOListPage::SetMemberWalk(const CEntityList& members, const CTavEntity& current,
                                  platform::COLORREF ownerColour, platform::DeviceContext* dc,
                                  platform::COLORREF highlight)
{
    ClearWalk();
    for (const auto& member : members.Entities()) {
        // Compared by address, so current has to be the element itself, not an equal copy. The
        // index is taken before the push: for the third member the size is 2, the place its clone
        // gets.
        if (member.get() == &current)
            m_nCurrent = static_cast<int>(m_members.size());
        m_members.push_back(member->Clone());
    }
    // If current is not among the members there is no walk, and Next and Prev do nothing.
    if (m_nCurrent < 0)
        m_members.clear();
    m_ownerColour = ownerColour;
    m_highlight = highlight;
    m_pDC = dc;
}

const CTavEntity* CTAVOListPage::CurrentMember() const
{
    return m_nCurrent >= 0 ? m_members[static_cast<std::size_t>(m_nCurrent)].get() : nullptr;
}

// Moves one member on or back. With 3 members and m_nCurrent 2, a step of 1 would reach 3 and is
// refused. Without a device context the second list is still refilled, but nothing is drawn.
void CTAVOListPage::Step(int by)
{
    const int count = static_cast<int>(m_members.size());
    if (m_nCurrent < 0 || m_nCurrent + by < 0 || m_nCurrent + by >= count)
        return;
    // The member being left is redrawn in the owner's colour to take its highlight away; this has
    // to happen before m_nCurrent moves.
    if (m_pDC != nullptr)
        m_members[static_cast<std::size_t>(m_nCurrent)]->DrawWithPen(m_pDC, platform::PS_SOLID, 1, m_ownerColour);
    m_nCurrent += by;
    CTavEntity& member = *m_members[static_cast<std::size_t>(m_nCurrent)];
    // While this runs the first list must not be emptied through ResetList: that would clear
    // m_members and destroy the member in use.
    member.FillSecondList(*this);
    if (m_pDC != nullptr) {
        // The solid line in colour 0 goes first, so that it shows in the gaps of the dotted
        // highlight drawn over it.
        member.DrawWithPen(m_pDC, platform::PS_SOLID, 1, 0);
        member.DrawWithPen(m_pDC, platform::PS_DOT, 1, m_highlight);
    }
    // After a step forward there is always a member behind, so Prev needs no test, and the reverse
    // holds for a step back. With 3 members, going from 1 to 2 disables Next.
    if (by > 0) {
        next_->setEnabled(m_nCurrent + 1 < count);
        prev_->setEnabled(true);
    } else {
        prev_->setEnabled(m_nCurrent > 0);
        next_->setEnabled(true);
    }
}

void CTAVOListPage::OnNext() { Step(1); }

void CTAVOListPage::OnPrev() { Step(-1); }

// Returns the index of the new row, which is the last one.
int CTAVOListPage::AddRow(int listId, const std::string& label, const std::string& value)
{
    QTreeWidget* list = List(listId);
    list->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(label), QString::fromStdString(value)}));
    return list->topLevelItemCount() - 1;
}

int CTAVOListPage::RowCount(int listId) const { return List(listId)->topLevelItemCount(); }

// Qt gives a null item for a row out of range, which becomes an empty text here.
std::string CTAVOListPage::CellText(int listId, int row, int column) const
{
    QTreeWidgetItem* item = List(listId)->topLevelItem(row);
    return item ? item->text(column).toStdString() : std::string();
}
