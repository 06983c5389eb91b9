#pragma once
// The report list of the pages and dialogs: single selection always shown,
// grid lines and whole-row selection; it remembers where the right button
// was last pressed (screen coordinates).
#include <QTreeWidget>

class CCursorListCtrl : public QTreeWidget {
public:
    explicit CCursorListCtrl(QWidget* parent = nullptr);

    QPoint m_ptRightPress{100, 100};

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
