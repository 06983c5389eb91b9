#pragma once
// A black child window with the cross cursor (no caller in this program).
#include <QWidget>

class CBlackPanelWnd : public QWidget {
public:
    static constexpr int kChildId = 5416;
    // Creates the panel at the rectangle of the parent, shown at once.
    static CBlackPanelWnd* Create(const QRect& rect, QWidget* parent);
    explicit CBlackPanelWnd(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
