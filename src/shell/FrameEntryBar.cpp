// The main frame's coordinate entry bar: a bar at the bottom of the window
// that shows the prompt and the entry state of the view's running command
// and takes typed coordinates and values for it.
#include <QLineEdit>
#include <QToolBar>

#include "commands/CompletionTable.h"
#include "commands/ui/CEntryBarWidget.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVOView.h"
#include "shell/ShellCommandIds.h"
#include "shell/ViewCommandHost.h"

void CMainFrame::AttachEntryBar(CTAVOView* view)
{
    if (m_pEntryBarHost != nullptr) {
        removeToolBar(m_pEntryBarHost);
        delete m_pEntryBarHost;
        m_pEntryBarHost = nullptr;
        m_pEntryBar = nullptr;
    }
    if (view == nullptr)
        return;
    ViewCommandHost& host = view->CommandHost();
    m_pEntryBarHost = new QToolBar("Input", this);
    m_pEntryBarHost->setObjectName("EntryBar");
    m_pEntryBarHost->setMovable(false);
    m_pEntryBar = new CEntryBarWidget(host.EntryBar(), host.Edit(), m_pEntryBarHost);
    m_pEntryBarHost->addWidget(m_pEntryBar);
    addToolBar(Qt::BottomToolBarArea, m_pEntryBarHost);
    CEntryBarWidget::Actions actions;
    actions.target = [view] { return view->CommandHost().MakeTarget(); };
    actions.cancel = [view] {
        view->OnCommand(cmd::kCancel);
        view->Invalidate();
    };
    // The bar is refreshed inside the steps too (their prompts): the button
    // shows whether the command collects a selection, not whether a step
    // runs at this moment (a click can only come after the step anyway).
    actions.selectionWaiting = [view] { return completions::Waiting(view->CommandHost(), false); };
    actions.commandRunning = [view] { return view->IsCommandActive() != 0; };
    // A run of the simulation waits for the space bar over the view, not
    // for anything typed.
    actions.inputWaiting = [view] { return view->IsCommandActive() != 0 && !view->ShowsSimulationRun(); };
    actions.passesKeys = [view](const QWidget* widget) { return widget == view; };
    actions.viewKey = [view](unsigned key) { view->OnChar(key, 1, 0); };
    m_pEntryBar->SetActions(std::move(actions));
    host.SyncDiameterMode();
    m_pEntryBar->Refresh();
}

bool CMainFrame::IsEntryField(const QWidget* widget)
{
    return m_pEntryBar != nullptr && widget != nullptr && widget == static_cast<const QWidget*>(m_pEntryBar->Field());
}
