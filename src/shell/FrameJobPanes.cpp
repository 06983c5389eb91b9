// The main frame's panes of a job: the operation page and, while "Show
// wizard" is on, the wizard page in the bottom pane's sheet, and the bar of
// mode tabs that switch the view's working mode.
#include <QAction>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>

#include "platform/base/AutoResetEvent.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVOOperationPage.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVOWizardPage.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "shell/OperationRequests.h"
#include "shell/model/ShellRules.h"

// Keeps the pages of the bottom sheet and the mode tabs in step with the document, the wizard
// switch and the working mode. SyncJobPanes creates the pages and the tab bar when first needed
// and afterwards only adds, removes, shows or hides them, so it can be called again at any time. A
// click on a tab is queued to OnModeTab, which lets the shell rules decide and routes the command
// they return. ApplyModeToJobPanes brings the wizard, the operation page and the tabs to a given
// mode.
void CMainFrame::SyncJobPanes()
{
    if (m_pDockBarSheet == nullptr)
        return;
    const bool job = m_pDocument && m_pDocument->GetDocumentKind() == CTAVODoc::KIND_JOB;
    if (job && m_pOperationPage == nullptr) {
        m_pOperationPage = new CTAVOOperationPage(this);
        operationrequests::SetOperationPage(m_pOperationPage);
        // The mode may have been set before the page existed, so a new page takes it over here.
        m_pOperationPage->EnableControls(m_nWorkingMode == cmd::kModeMachining);
    }
    if (m_pOperationPage) {
        if (job) {
            if (m_pDockBarSheet->GetPageIndex(m_pOperationPage) < 0)
                m_pDockBarSheet->AddPage(m_pOperationPage, "Operation");
            // Operations added or removed by any command show at once, and
            // so does another job (tree: whatever its number of items).
            if (m_pOperationPage->Tree().Records().size() !=
                    m_pDocument->Job().Operations().GetSequence().size() + 2 ||
                m_nTreeContentsStamp != m_pDocument->GetContentsStamp() ||
                !m_pOperationPage->ShowsSameAs(m_pDocument->Job().Operations())) {
                // The tree holds two records more than there are operations: with 3 operations, 5
                // records count as matching. Another number, a changed contents stamp or different
                // operations lead here. Storing the stamp keeps the next call from rebuilding for
                // the same contents.
                m_nTreeContentsStamp = m_pDocument->GetContentsStamp();
                m_pOperationPage->RebuildTree();
            }
        } else {
            // The page only leaves the sheet; the pointer stays set, and the same page is added
            // again for the next job.
            m_pDockBarSheet->RemovePage(m_pOperationPage);
        }
    }
    const bool wizardShown = m_bShowWizard != 0;
    if (wizardShown && m_pWizardPage == nullptr)
        m_pWizardPage = new CTAVOWizardPage(this, this);
    if (m_pWizardPage) {
        if (wizardShown) {
            if (m_pDockBarSheet->GetPageIndex(m_pWizardPage) < 0)
                m_pDockBarSheet->AddPage(m_pWizardPage, "Wizard");
        } else {
            m_pDockBarSheet->RemovePage(m_pWizardPage);
        }
    }
    if (job && m_pModeBar == nullptr) {
        m_pModeBar = new QToolBar(QStringLiteral("Mode"), this);
        m_pModeBar->setObjectName(QStringLiteral("ModeTabs"));
        m_pModeTabs = new QTabBar(m_pModeBar);
        // The order of the tabs must follow the mode numbers, because m_nWorkingMode is used
        // directly as a tab index here and in the methods below.
        m_pModeTabs->addTab(QStringLiteral("Geometry"));
        m_pModeTabs->addTab(QStringLiteral("Machining"));
        m_pModeTabs->addTab(QStringLiteral("Toolpath"));
        m_pModeTabs->setCurrentIndex(m_nWorkingMode);
        // The three modes are read in full, however many bars share the row.
        m_pModeTabs->setElideMode(Qt::ElideNone);
        m_pModeTabs->setUsesScrollButtons(false);
        m_pModeTabs->setMinimumWidth(m_pModeTabs->sizeHint().width());
        m_pModeBar->addWidget(m_pModeTabs);
        addToolBar(Qt::TopToolBarArea, m_pModeBar);
        // Qt reports a click beside the tabs as -1, and reports a click before the bar changes its
        // own index. The queued call runs after the bar has finished with the click, so the index
        // that OnModeTab sets is the one that stays.
        connect(m_pModeTabs, &QTabBar::tabBarClicked, this, [this](int tab) {
            if (tab >= 0 && tab != m_pModeTabs->currentIndex())
                QMetaObject::invokeMethod(this, [this, tab] { OnModeTab(tab); }, Qt::QueuedConnection);
        });
    }
    // A job the wizard ended ("End this part") has no part to switch modes
    // for until a new one is made or opened.
    const bool partOpen = job && m_pDocument->Job().WorkSetUp().m_nDefined != 0;
    // isVisibleTo asks whether the bar would show with the frame, so the answer is right even
    // while the frame itself is still hidden.
    if (m_pModeBar && m_pModeBar->isVisibleTo(this) != partOpen)
        ShowModeTabs(partOpen);
}

void CMainFrame::ShowModeTabs(bool shown)
{
    if (m_pModeBar)
        m_pModeBar->setVisible(shown);
}

void CMainFrame::ActivateOperationPage()
{
    if (m_pDockBarSheet && m_pOperationPage)
        m_pDockBarSheet->SetActivePage(m_pOperationPage);
}

void CMainFrame::OnShowWizard()
{
    m_bShowWizard = m_bShowWizard ? 0 : 1;
    if (QAction* action = ActionFor(cmd::kShowWizard)) {
        action->setCheckable(true);
        action->setChecked(m_bShowWizard != 0);
    }
    // The sync comes first because it creates the wizard page and adds it to the sheet; only then
    // can the page be made active.
    SyncJobPanes();
    if (m_bShowWizard && m_pWizardPage && m_pDockBarSheet)
        m_pDockBarSheet->SetActivePage(m_pWizardPage);
}

void CMainFrame::OnModeTab(int tab)
{
    const bool machine = m_pDocument && m_pDocument->Job().MachineSelected() != 0;
    const shellrules::ModeTabOutcome outcome =
        shellrules::ChooseModeTab(tab, machine, g_bSimulationRunning != 0, m_nWorkingMode);
    if (outcome.message)
        platform::ShowMessageId(outcome.message, platform::MB_OK);
    if (outcome.stopSimulation) {
        // The position is written before the event is set, so that whoever the event wakes already
        // finds the new value.
        g_nSimulationPosition = -99;
        if (platform::AutoResetEvent* step = g_hStepEvent.load())
            step->Set();
    }
    if (outcome.command)
        RouteCommand(static_cast<unsigned>(outcome.command));
    if (m_pModeTabs) {
        const QSignalBlocker block(m_pModeTabs);
        // A negative selectTab falls back to the working mode, read after the command was routed.
        // If the command did not change the mode, the tab returns to the old one.
        m_pModeTabs->setCurrentIndex(outcome.selectTab >= 0 ? outcome.selectTab : m_nWorkingMode);
    }
}

void CMainFrame::ApplyModeToJobPanes(int mode, int fromWizard)
{
    // A change that came from the wizard page (fromWizard 1) is not handed back to it.
    if (fromWizard != 1 && m_bShowWizard && m_pWizardPage)
        m_pWizardPage->FollowWorkingMode(mode);
    if (m_pOperationPage)
        m_pOperationPage->EnableControls(mode == cmd::kModeMachining);
    if (m_pModeTabs) {
        const QSignalBlocker block(m_pModeTabs);
        m_pModeTabs->setCurrentIndex(mode);
    }
    if (m_bShowWizard && m_pWizardPage && m_pDockBarSheet)
        m_pDockBarSheet->SetActivePage(m_pWizardPage);
}
