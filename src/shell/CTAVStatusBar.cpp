/*
 * Builds a row of sunken label panes and lets callers reach them by id. SetIndicators fills
 * m_panes, and the text and enabling methods find their pane there through CommandToIndex. Indexes
 * count the message pane as 0, so index 1 is m_panes[0]. Until SetIndicators has run, no id is
 * found and those calls change nothing.
 */
#include "shell/CTAVStatusBar.h"

#include "shell/ShellCommandIds.h"

#include <QLabel>
#include <QMouseEvent>

CTAVStatusBar::CTAVStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar59393"));
}

void CTAVStatusBar::SetIndicators(const std::vector<unsigned>& ids)
{
    for (Pane& pane : m_panes) {
        // QStatusBar::removeWidget only takes the label out of the bar without destroying it, so
        // the delete must follow.
        removeWidget(pane.label);
        delete pane.label;
    }
    m_panes.clear();
    for (unsigned id : ids) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // These are minimum widths, so a longer text can still widen its pane.
        label->setMinimumWidth(id == 0 ? 20 : (id == cmd::kPaneX || id == cmd::kPaneZ) ? 130 : 80);
        switch (id) {
        case cmd::kPaneLine: label->setText(QStringLiteral("LINE 0000000")); break;
        case cmd::kPaneColumn: label->setText(QStringLiteral("COL 000")); break;
        case ID_INDICATOR_CAPS: label->setText(QStringLiteral("CAP")); break;
        case ID_INDICATOR_NUM: label->setText(QStringLiteral("NUM")); break;
        case ID_INDICATOR_SCRL: label->setText(QStringLiteral("SCRL")); break;
        default: break;
        }
        addPermanentWidget(label);
        m_panes.push_back({id, label});
    }
}

int CTAVStatusBar::CommandToIndex(unsigned id) const
{
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        // Id 0 is never found, since several separators may share it; of panes with the same id
        // the first wins.
        if (m_panes[i].id == id && id != 0)
            return static_cast<int>(i) + 1;
    }
    return -1;
}

void CTAVStatusBar::SetPaneInfo(int index, unsigned id, int width)
{
    if (index < 1 || index > static_cast<int>(m_panes.size()))
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(index - 1)];
    // From here on the pane answers to the new id only; its text stays until SetPaneText changes
    // it.
    pane.id = id;
    pane.label->setMinimumWidth(width);
}

bool CTAVStatusBar::SetPaneText(unsigned id, const std::string& text)
{
    const int index = CommandToIndex(id);
    if (index < 0)
        return false;
    m_panes[static_cast<std::size_t>(index - 1)].label->setText(QString::fromStdString(text));
    return true;
}

std::string CTAVStatusBar::GetPaneText(unsigned id) const
{
    const int index = CommandToIndex(id);
    if (index < 0)
        return std::string();
    return m_panes[static_cast<std::size_t>(index - 1)].label->text().toStdString();
}

void CTAVStatusBar::EnablePane(unsigned id, bool enable)
{
    const int index = CommandToIndex(id);
    if (index >= 0)
        m_panes[static_cast<std::size_t>(index - 1)].label->setEnabled(enable);
}

void CTAVStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onToggleSwitch) {
        for (const Pane& pane : m_panes) {
            const bool switchPane =
                pane.id == cmd::kPaneGrid || pane.id == cmd::kPaneOrtho || pane.id == cmd::kPaneSnap;
            // Label geometry and event position are both in the bar's coordinates. The handler
            // runs inside the loop over m_panes, so it must not call SetIndicators.
            if (switchPane && pane.label->geometry().contains(event->pos()))
                onToggleSwitch(pane.id);
        }
    }
    QStatusBar::mouseReleaseEvent(event);
}
