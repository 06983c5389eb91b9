/*
 * Paints a widget black over its whole rectangle at each paint event, whatever its palette says.
 */
#include "shell/CBlackPanelWnd.h"

#include <QPainter>

CBlackPanelWnd::CBlackPanelWnd(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setProperty("controlId", kChildId);
}

CBlackPanelWnd* CBlackPanelWnd::Create(const QRect& rect, QWidget* parent)
{
    // The parent, when there is one, owns the panel and deletes it.
    auto* panel = new CBlackPanelWnd(parent);
    panel->setGeometry(rect);
    panel->show();
    panel->update();
    return panel;
}

void CBlackPanelWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}
