#include "shell/CTAVToolBar.h"

#include <QAction>
#include <QActionEvent>
#include <QChildEvent>
#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace detail_ctavtoolbar {

// The buttons of a wrapped bar in rows: a row ends after each button the
// bar marks wrapped; separators stand as narrow lines within their row.
class WrappedRows : public QWidget {
public:
    WrappedRows(CTAVToolBar& bar, const std::vector<QAction*>& actions) : QWidget(&bar)
    {
        setObjectName(QStringLiteral("wrappedRows"));
        int button = 0;
        int x = 0, y = 0, rowHeight = 0;
        const int spacing = 1;
        for (QAction* action : actions) {
            QWidget* item = nullptr;
            if (action->isSeparator()) {
                auto* line = new QFrame(this);
                line->setFrameShape(QFrame::VLine);
                line->setFrameShadow(QFrame::Sunken);
                line->setFixedWidth(6);
                item = line;
            } else {
                auto* tool = new QToolButton(this);
                tool->setDefaultAction(action);
                tool->setAutoRaise(true);
                tool->setToolButtonStyle(bar.toolButtonStyle());
                tool->setIconSize(bar.iconSize());
                tool->setFocusPolicy(Qt::NoFocus);
                tool->installEventFilter(&bar);
                item = tool;
            }
            const QSize size = item->sizeHint();
            item->setGeometry(x, y, size.width(), size.height());
            x += size.width() + spacing;
            rowHeight = std::max(rowHeight, size.height());
            width_ = std::max(width_, x - spacing);
            height_ = std::max(height_, y + rowHeight);
            if (!action->isSeparator() && bar.IsWrapped(button++)) {
                x = 0;
                y += rowHeight + spacing;
                rowHeight = 0;
            }
            // Separators take the row's height once it is known.
            if (action->isSeparator())
                item->setFixedHeight(std::max(rowHeight, 16));
        }
    }
    QSize sizeHint() const override { return {width_, height_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace detail_ctavtoolbar

CTAVToolBar::CTAVToolBar(unsigned resourceId, QWidget* parent) : QToolBar(parent), m_nResourceId(resourceId)
{
    setObjectName(QStringLiteral("toolbar%1").arg(resourceId));
    setMovable(true);
    // Buttons show their pictures; one without a picture shows its text.
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    connect(this, &QToolBar::orientationChanged, this, [this] { Rewrap(); });
}

std::vector<QAction*> CTAVToolBar::Buttons() const
{
    std::vector<QAction*> buttons;
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action != m_pWrappedRows)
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
    Rewrap();
    update();
    if (parentWidget())
        parentWidget()->updateGeometry();
}

bool CTAVToolBar::ShouldWrap() const
{
    return m_nColumns > 0 && orientation() == Qt::Horizontal &&
           static_cast<int>(Buttons().size()) > m_nColumns;
}

void CTAVToolBar::Rewrap()
{
    std::vector<QAction*> items;
    for (QAction* action : actions())
        if (action != m_pWrappedRows)
            items.push_back(action);
    // The framework's bar keeps one line: while wrapped, its own buttons
    // leave its layout (the actions stay the bar's) and one widget holds
    // the rows instead.
    if (m_pWrappedRows != nullptr) {
        QAction* rows = m_pWrappedRows;
        m_pWrappedRows = nullptr;
        delete rows;
    } else if (ShouldWrap()) {
        for (QAction* action : items) {
            QActionEvent removed(QEvent::ActionRemoved, action);
            QToolBar::actionEvent(&removed);
        }
    }
    if (ShouldWrap()) {
        m_pWrappedRows = addWidget(new detail_ctavtoolbar::WrappedRows(*this, items));
        return;
    }
    // Back to one line: the buttons return to the bar's layout in their
    // order, unless they are there already.
    for (QAction* action : items) {
        if (QToolBar::widgetForAction(action) != nullptr)
            return;
        QActionEvent added(QEvent::ActionAdded, action);
        QToolBar::actionEvent(&added);
    }
}

void CTAVToolBar::actionEvent(QActionEvent* event)
{
    QAction* action = event->action();
    const bool ours = qobject_cast<QWidgetAction*>(action) != nullptr;
    if (m_pWrappedRows == nullptr || ours) {
        QToolBar::actionEvent(event);
        return;
    }
    // A button added to or taken from a wrapped bar: its rows are laid out
    // anew (in the order of the bar's actions).
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
        QMetaObject::invokeMethod(this, [this] { Rewrap(); }, Qt::QueuedConnection);
}

bool CTAVToolBar::event(QEvent* event)
{
    // Every button the bar makes for an action passes its tool tips by us
    // (told once the button is whole).
    if (event->type() == QEvent::ChildPolished)
        if (auto* button = qobject_cast<QToolButton*>(static_cast<QChildEvent*>(event)->child()))
            button->installEventFilter(this);
    return QToolBar::event(event);
}

bool CTAVToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_bToolTipsShown)
        return true;
    return QToolBar::eventFilter(watched, event);
}

QWidget* CTAVToolBar::ButtonFor(QAction* action) const
{
    auto* rows = qobject_cast<QWidgetAction*>(m_pWrappedRows);
    if (rows == nullptr || rows->defaultWidget() == nullptr)
        return widgetForAction(action);
    for (QToolButton* button : rows->defaultWidget()->findChildren<QToolButton*>())
        if (button->defaultAction() == action)
            return button;
    return nullptr;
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

void CTAVToolBar::paintEvent(QPaintEvent*)
{
    // The bar's panel as the style draws it, but not the style's own handle:
    // the gripper is the bar's two grooves alone.
    QPainter painter(this);
    QStyleOptionToolBar option;
    initStyleOption(&option);
    if (isWindow()) {
        painter.fillRect(option.rect, palette().window());
        style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
        style()->drawPrimitive(QStyle::PE_FrameMenu, &option, &painter, this);
    } else {
        style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
    }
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
