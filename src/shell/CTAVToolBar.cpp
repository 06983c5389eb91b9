#include "shell/CTAVToolBar.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>

CTAVToolBar::CTAVToolBar(unsigned resourceId, QWidget* parent) : QToolBar(parent), m_nResourceId(resourceId)
{
    setObjectName(QStringLiteral("toolbar%1").arg(resourceId));
    setMovable(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
}

std::vector<QAction*> CTAVToolBar::Buttons() const
{
    std::vector<QAction*> buttons;
    for (QAction* action : actions()) {
        if (!action->isSeparator())
            buttons.push_back(action);
    }
    return buttons;
}

int CTAVToolBar::CommandToIndex(unsigned id) const
{
    const std::vector<QAction*> buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->data().toUInt() == id)
            return static_cast<int>(i);
    }
    return -1;
}

bool CTAVToolBar::DeleteButton(int index)
{
    const std::vector<QAction*> buttons = Buttons();
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return false;
    removeAction(buttons[static_cast<std::size_t>(index)]);
    return true;
}

std::vector<unsigned> CTAVToolBar::ButtonIds() const
{
    std::vector<unsigned> ids;
    for (QAction* action : Buttons())
        ids.push_back(action->data().toUInt());
    return ids;
}

void CTAVToolBar::SetColumns(int count)
{
    m_nColumns = count < 1 ? 1 : count;
    update();
    if (parentWidget())
        parentWidget()->updateGeometry();
}

bool CTAVToolBar::IsWrapped(int index) const
{
    return m_nColumns > 0 && (index + 1) % m_nColumns == 0;
}

std::vector<CTAVToolBar::Groove> CTAVToolBar::GripperGrooves(int width, int height, bool horizontal, bool floating)
{
    if (floating)
        return {};
    // The window rectangle at the origin, shrunk as the bar's non-client
    // area leaves it, holds the groove at its start; the second groove
    // follows 3 pixels on, and each is one pixel short of the first's size.
    Groove g{};
    if (horizontal) {
        g = {4, 3, 4 + 3, height - 3 + 1};
    } else {
        g = {3, 4 - 1, width - 3, 4 + 2};
    }
    g.right -= 1;
    g.bottom -= 1;
    Groove second = g;
    if (horizontal) {
        second.left += 3;
        second.right += 3;
    } else {
        second.top += 3;
        second.bottom += 3;
    }
    return {g, second};
}

void CTAVToolBar::paintEvent(QPaintEvent* event)
{
    QToolBar::paintEvent(event);
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const QRect r = rect();
    if (!isFloating()) {
        // Borders: shadow along the right and bottom edges, highlight along
        // the top and left ones.
        painter.setPen(shadow);
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter.setPen(highlight);
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    }
    for (const Groove& g : GripperGrooves(r.width(), r.height(), orientation() == Qt::Horizontal, isFloating())) {
        painter.setPen(shadow);
        painter.drawLine(g.right, g.top, g.right, g.bottom);
        painter.drawLine(g.right, g.bottom, g.left, g.bottom);
        painter.setPen(highlight);
        painter.drawLine(g.left, g.bottom, g.left, g.top);
        painter.drawLine(g.left, g.top, g.right, g.top);
    }
}
