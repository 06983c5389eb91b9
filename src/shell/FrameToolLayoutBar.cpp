// The main frame's part of the tool layout sheet mode: the sheet toolbar and
// the top-level menu items the mode greys.
#include "shell/CMainFrame.h"

#include "platform/base/StringTable.h"
#include "shell/CTAVToolBar.h"
#include "shell/MenuTables.h"

#include <QAction>
#include <QMenuBar>

namespace detail_frametoollayoutbar {

constexpr unsigned kToolbarLayoutSheet = shellmenus::kToolbarLayoutSheet;

// "Status text\nTool tip" of a button's string.
void ApplyButtonTexts(QAction* action, unsigned id)
{
    const std::string text = platform::LoadString(id);
    const auto cut = text.find('\n');
    const std::string status = cut == std::string::npos ? text : text.substr(0, cut);
    const std::string tip = cut == std::string::npos ? text : text.substr(cut + 1);
    action->setText(QString::fromStdString(tip));
    action->setToolTip(QString::fromStdString(tip));
    action->setStatusTip(QString::fromStdString(status));
}

}  // namespace detail_frametoollayoutbar

void CMainFrame::ShowToolLayoutBar(bool shown)
{
    namespace d = detail_frametoollayoutbar;
    CTAVToolBar* bar = GetToolBar(d::kToolbarLayoutSheet);
    if (bar == nullptr && shown) {
        bar = new CTAVToolBar(d::kToolbarLayoutSheet, this);
        bar->LoadToolBar(shellmenus::ToolbarButtons(d::kToolbarLayoutSheet), [this](unsigned id) {
            QAction* action = ActionFor(id);
            d::ApplyButtonTexts(action, id);
            return action;
        });
        bar->setAllowedAreas(Qt::TopToolBarArea);
        // A row of its own: the sheet's way back to the drawing must never
        // fall into the overflow of a row shared with the other toolbars.
        addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        m_toolBars[d::kToolbarLayoutSheet] = bar;
    }
    if (bar != nullptr)
        bar->setVisible(shown);
    if (!shown)
        if (CTAVToolBar* main = GetToolBar(shellmenus::kToolbarMain))
            main->show();
    UpdateAllCommandUI();
}

void CMainFrame::EnableMainMenuItems(int enable)
{
    const QList<QAction*> top = menuBar()->actions();
    for (int position : {2, 3, 4})
        if (position < top.size())
            top[position]->setEnabled(enable != 0);
    menuBar()->update();
}
