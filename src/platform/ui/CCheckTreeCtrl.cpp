#include "platform/ui/CCheckTreeCtrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

namespace platform {

CCheckTreeCtrl::CCheckTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
}

void CCheckTreeCtrl::SetAllChecks(bool checked)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CCheckTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // A right click asks for the owner's menu about the node chosen
        // before: it neither chooses another node nor moves the current one.
        m_lastRightClick = event->globalPosition().toPoint();
        event->accept();
        return;
    }
    m_pressedItem = itemAt(event->position().toPoint());
    m_pressedState = m_pressedItem ? m_pressedItem->checkState(0) : Qt::Unchecked;
    QTreeWidget::mousePressEvent(event);
}

void CCheckTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    const bool samePress = item != nullptr && item == m_pressedItem;
    QTreeWidget::mouseReleaseEvent(event);
    // Only a hit on the check box toggles the check: that is the one click
    // whose check is passed on.
    if (event->button() != Qt::LeftButton || !samePress || item->checkState(0) == m_pressedState)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, item->checkState(0));
}

}  // namespace platform
