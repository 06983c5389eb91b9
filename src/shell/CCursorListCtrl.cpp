/*
 * Sets up a single-selection row list and notes the place of a right press before the base class
 * handles the press.
 */
#include "shell/CCursorListCtrl.h"

#include <QMouseEvent>

CCursorListCtrl::CCursorListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    // A tree view draws no grid of its own, so item borders stand in for the lines.
    setStyleSheet("QTreeView::item { border: 1px solid palette(mid); }");
}

void CCursorListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        m_ptRightPress = event->globalPosition().toPoint();
    QTreeWidget::mousePressEvent(event);
}
