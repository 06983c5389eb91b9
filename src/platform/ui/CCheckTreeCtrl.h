#pragma once
// A tree with a check box per item. A click that changes an item's check (a
// hit on its check box) gives the item's direct children its new check; a
// click on the expand button or the label changes no check. A right click
// leaves the selection where it was; its point is kept in screen
// coordinates for the owner's context menu.
#include <QPoint>
#include <QTreeWidget>

namespace platform {

class CCheckTreeCtrl : public QTreeWidget {
public:
    explicit CCheckTreeCtrl(QWidget* parent = nullptr);

    QPoint LastRightClick() const { return m_lastRightClick; }

    // Checks or unchecks every item.
    void SetAllChecks(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_lastRightClick{100, 100};
    QTreeWidgetItem* m_pressedItem = nullptr;
    Qt::CheckState m_pressedState = Qt::Unchecked;
};

}  // namespace platform
