#include "shell/CTAVToolBar.h"

#include <QAction>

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
