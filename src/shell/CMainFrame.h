#pragma once
// The main window of the program: menus, toolbars and accelerators built
// from the command tables, the status bar, the docking panes with the NC
// program editor, the working-mode switch, the program-wide switches kept in
// the profile, and the services the document and the view need of a frame.
#include "shell/CPersistentFrame.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/UpdateUI.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CNCProgramEditCtrl;
class CTAVODockBarSheet;
class CTAVODockPane;
class CTAVOOperationPage;
class CTAVOWizardPage;
class QTabBar;
class CTAVOView;
class CEntryBarWidget;
class QToolBar;
class CTAVStatusBar;
class CTAVToolBar;
class QAction;
class COwnerDrawMenu;
class QMenu;
class QProgressBar;
class QSlider;
class QTabWidget;
class QTimer;
struct OperationInfo;
namespace shellmenus {
struct MenuItem;
}
namespace platform {
class BackingStorePages;
}
namespace simulation {
class CTAVOSimulationPage;
}
struct SimulationInfo;

// Highlight the NC block in the text while a simulation runs ("Setting"/"Hilite NC").
extern int g_bHiliteNC;

class CMainFrame : public CPersistentFrame, public CTAVOFrameServices {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The window's creation: bars, panes, menu 147, splash. 0 or -1.
    int OnCreate();
    int CreateBars();

    // ---- document and view (set by the application) ------------------------------
    void SetDocument(CTAVODoc* document) { m_pDocument = document; }
    void SetView(CTAVOView* view);
    CTAVOView* GetActiveView() const { return m_pView; }

    // ---- commands ----------------------------------------------------------------------
    // Runs a command as a menu item does: its update handler first (a
    // disabled command does not run), then the view, the document, the frame
    // and the application. True when someone answered it.
    bool OnCommand(unsigned id);
    // Runs a command without asking its update handler (WM_COMMAND sent by code).
    bool RouteCommand(unsigned id);
    // Queues a command for the event loop (PostMessage).
    void PostCommand(unsigned id);
    // The application's own commands (File/Open, About, Exit).
    void SetApplicationCommands(std::function<bool(unsigned)> handler) { m_appCommands = std::move(handler); }
    // The state of one command after its update handlers.
    CmdUI QueryCommandUI(unsigned id);
    QAction* ActionFor(unsigned id);
    // A file dropped on the window is opened as File/Open would (the save
    // question of a modified document first). False when nothing was opened.
    bool OpenDroppedFile(const std::string& path);
    // Refreshes the enabled and checked state of every action, and the status panes.
    void UpdateAllCommandUI();

    // ---- menus ---------------------------------------------------------------------------
    // Makes menu resource 147 (NC program) or 128 (job) the frame's menu.
    void LoadMenu(unsigned resourceId);
    unsigned GetMenuResource() const { return m_nMenuResource; }
    // The menu that fits the active document's kind.
    void SyncMenuWithDocument();
    // The command ids of the menu bar as it stands (depth first).
    std::vector<unsigned> MenuCommandIds() const;
    // Removes a command from a top-level popup of the menu bar; false when not found.
    bool RemoveMenuCommand(unsigned id);
    // Top-level item texts and enabled states (for the working mode).
    std::vector<std::string> TopLevelTexts() const;
    bool IsTopLevelEnabled(int position) const;

    // ---- bars ---------------------------------------------------------------------------
    CTAVToolBar* GetToolBar(unsigned resourceId) const;
    CTAVStatusBar* GetStatusBar() const { return m_pStatusBar; }
    void DockControlBarLeftOf(CTAVToolBar* bar, CTAVToolBar* leftOf);
    CTAVODockBarSheet* GetDockBarSheet() const { return m_pDockBarSheet; }
    CNCProgramEditCtrl* GetNCProgramEdit() const { return m_pNCProgramText; }
    CTAVODockPane* GetBottomPane() const { return m_pBottomPane; }
    CTAVODockPane* GetRightPane() const { return m_pRightPane; }
    // The panes get their first sizes from the window's own, before it shows.
    void setVisible(bool visible) override;
    // The right pane's sheet, where the NC program mode puts its pages.
    QTabWidget* GetErrorSheet() const { return m_pErrorSheet; }
    QProgressBar* GetProgress() const { return m_pProgress; }
    QSlider* GetSpeedSlider() const { return m_pSpeedSlider; }

    // ---- working mode, panes, prompts of the simulation -------------------------------------------
    void SetWorkingMode(int mode, int fromWizard) override;
    int GetWorkingMode() const { return m_nWorkingMode; }
    void SetDockPaneShown(int shown) { m_bDockPaneShown = shown; }
    int IsDockPaneShown() const { return m_bDockPaneShown; }
    void SetContinuePrompt(int show);
    const std::string& GetContinuePrompt() const { return m_strContinuePrompt; }
    // WM_USER+117: 1 shows the Simulation page, anything else goes to it.
    int OnSimulationPageMessage(int wParam, int lParam);
    void SetSimulationPageRelay(std::function<void(int, int)> relay) { m_simulationRelay = std::move(relay); }
    // The error sheet's Simulation page, its second page beside "Syntax
    // status": a field of the simulation shown there too (its activation
    // brings the page to the front of the sheet).
    simulation::CTAVOSimulationPage* GetErrorSimulationPage() const { return m_pErrorSimulationPage; }
    void RelaySimulationInfo(const SimulationInfo& info);
    void HighlightNCProgramLine(int lineIndex);

    // ---- the frame's command handlers (rows of the command table) ---------------------
    void OnShowStartupDialog();
    void OnNCProgrammingGuide();
    void OnFileSaveAs();
    // The recent file of the File menu at the index (0 the newest).
    template <int Index>
    void OnRecentFile() { OpenRecentFile(Index); }
    // An edit request to the NC program page (CTAVONCProgramPage::EDIT_...).
    template <int Code>
    void OnNCEditRequest() { SendNCEditRequest(Code); }
    void OnErrorMessages();
    void OnNCProgramPane();
    void OnNotAvailable();
    void OnNoAction() {}

    // ---- entry operations that show nothing: the prompt and the entry state of
    // the running command are the entry bar's (CEntryBar of the view's host) ----------
    void EnableLengthField(int) {}
    void EnableSecondField(int) {}
    void EnableAngleField(int) {}
    void EnableSideEntry(int) {}
    void EnableCoordinateEntry(int) {}
    void EnableEntryOption(int) {}
    void ShowValueEntry() {}
    void UpdateEntryBar() {}
    void EnableEntryBar(int) override {}
    void SetEntryCommand(int, int) override {}
    void SetReferencePoint(double, double, double) {}
    void SetPointEntryState(int, int, int, unsigned, double, double, double) {}
    void ResetEntryBar() {}
    void SetTransparentCommand(int, int, unsigned) override {}
    void SetTransparentCommand(unsigned*, int*, unsigned*) {}
    void SetJobLoaded(int) {}
    void SetXScale(double) {}
    void SetLayerList(void*) {}
    void RefreshOperationView(void*, void*, int, int) {}
    void SetEntryDefaults(int, int, int, int, int) {}
    void AddOperationItem(const std::string&, int) {}
    void SetSelectionText(const std::string&) {}
    int SetSimulationMode(int flag);
    void SetSimulationSwitch(int) {}
    void SetSimulationCommand(int, unsigned) {}

    // ---- frame services for the document and the view ----------------------------------------------
    CTAVODoc* GetActiveDocument() override { return m_pDocument; }
    void SetCaption(const std::string& caption) override;
    void SetNCProgramText(const std::string& text) override;
    void SetNCProgramWholeFile(const std::string& path) override;
    std::string NCProgramWholeFile() override { return m_strNCWholeFile; }
    std::string GetNCProgramText() override;
    int IsNCProgramModified() override;
    bool OfferToSaveNCProgramText() override;
    void SetNCProgramModified(int flag) override;
    void ClearSyntaxErrors() override {}
    void SendSimulationStatus(int code) override { OnSimulationPageMessage(code, 0); }
    void ProgramOpened() override;
    bool PromptSaveName(std::string& path) override;
    void AddToRecentFileList(const std::string& path) override;
    // The recent file list (newest first, at most four) and the File menu
    // items 57616 to 57619 that open its entries.
    std::vector<std::string> GetRecentFiles() const;
    void RefreshRecentFileItems();
    void EnableMenuItem(int id, bool enable) override;
    void SendCommand(int id) override { RouteCommand(static_cast<unsigned>(id)); }
    bool IsCommandEnabled(int id) override { return QueryCommandUI(static_cast<unsigned>(id)).IsEnabled(); }
    void SetStatusPaneText(int id, const std::string& text) override;
    // ---- the coordinate entry bar (FrameEntryBar.cpp) ----------------------------------
    bool IsEntryField(const QWidget* widget) override;
    // Shows the entry bar of the view's commands at the bottom of the window.
    void AttachEntryBar(CTAVOView* view);
    CEntryBarWidget* GetEntryBar() const { return m_pEntryBar; }
    int IsCursorShown() override { return m_bCursorShown; }
    void SetCursorShown(int shown) override { m_bCursorShown = shown; }
    bool IsFrameEnabled() override { return isEnabled(); }
    // The cursor convention of the panes and bars: show it again once.
    void ShowSystemCursorOnce();

    // ---- switches kept in the profile ---------------------------------------------------------------
    int m_bToolBarToolTips = 1;
    int m_bObjectToolTips = 1;
    int m_bShowWizard = 0;
    int m_bShowWizardStartupDialog = 1;
    int m_bShowStartupDialog = 1;
    int m_bAfterOpeningFile = 0;
    int m_bAfterSelectingTools = 0;
    int m_bImplementCRC = 1;
    int m_bEnableSkip = 0;
    int m_bEnquireCld = 1;
    int m_bCursorShown = 1;
    int m_bErrorPaneShown = 0;
    int m_bNCPaneShown = 1;
    int m_bDockPaneShown = 1;
    int m_bLeftPaneShown = 0;

    CNCProgramEditCtrl* m_pNCProgramText = nullptr;
    std::string m_strNCWholeFile;
    CTAVODockBarSheet* m_pDockBarSheet = nullptr;

    // ---- shell2: the job's panes: operation page, wizard page, mode tabs ----------------
    // Adds or removes the job's pages and bars for the document's kind.
    void SyncJobPanes();
    void ShowModeTabs(bool shown);
    void ActivateOperationPage();
    // "Show wizard" (20311) switches the wizard page on and off.
    void OnShowWizard();
    // A mode tab chosen by the user (0 Geometry, 1 Machining, 2 Toolpath).
    void OnModeTab(int tab);
    int IsWizardShown() override { return m_bShowWizard; }
    CTAVOOperationPage* GetOperationPage() const { return m_pOperationPage; }
    CTAVOWizardPage* GetWizardPage() const { return m_pWizardPage; }
    QTabBar* GetModeTabs() const { return m_pModeTabs; }

    // ---- layout: the tool layout sheet mode's toolbar and menu (FrameToolLayoutBar.cpp) ----
    // Shows the sheet toolbar (144: Next operation, Previous operation,
    // Print, Close) while the sheet is shown; hiding it shows the main toolbar.
    void ShowToolLayoutBar(bool shown);
    // Enables (non-zero) or greys the top-level menu items at positions 2 to 4.
    void EnableMainMenuItems(int enable);
    // ---- end layout ----
    // ---- tree: the operation tree's job and the operation description ----
    // The description of the operation the view shows (the view's answer to
    // the simulation page's request): kept for the status display.
    void ShowOperationInfo(const OperationInfo& info);
    const OperationInfo* GetShownOperationInfo() const { return m_shownOperationInfo.get(); }
    std::shared_ptr<OperationInfo> m_shownOperationInfo;
    // The document contents the operation tree was built from.
    int m_nTreeContentsStamp = -1;
    // ---- end tree ----

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ReadSwitches();
    void WriteSwitches();
    void CreateActions();
    QAction* MakeAction(unsigned id, const std::string& text, bool checkable);
    void FillMenu(QMenu* menu, const std::vector<shellmenus::MenuItem>& items, unsigned resourceId);
    // The action a menu item shows: the command's own, unless this menu
    // names the command with another text or check mark than the one the
    // action was made with, or the item stands on the menu bar and the
    // command's toolbar button has a picture (the bar would show it for the
    // text); then an action of this menu's item, which follows the
    // command's enabled and visible state.
    QAction* MenuItemAction(unsigned resourceId, const shellmenus::MenuItem& item, bool onMenuBar = false);
    // The command's prompt (status bar) and tool tip on a shown action.
    void ApplyCommandTexts(QAction* action, unsigned id, const std::string& shownText);
    // Every popup of the menu bar as it opens: an owner-drawn one has its
    // records brought in line with its items first.
    void OnInitMenuPopup(QMenu* popup);
    CTAVToolBar* CreateToolBar(unsigned resourceId, Qt::ToolBarArea area, Qt::ToolBarAreas allowed);
    void CreatePanes();
    void SizePanesToWindow();
    void CreateStatusBar();
    void OpenRecentFile(int index);
    void SendNCEditRequest(int code);
    UpdateUIContext GatherContext() const;
    void UpdateStatusPanes();

    CTAVODoc* m_pDocument = nullptr;
    CTAVOView* m_pView = nullptr;
    CEntryBarWidget* m_pEntryBar = nullptr;
    QToolBar* m_pEntryBarHost = nullptr;
    CTAVStatusBar* m_pStatusBar = nullptr;
    std::map<unsigned, CTAVToolBar*> m_toolBars;
    CTAVODockPane* m_pBottomPane = nullptr;
    bool m_bPanesSized = false;
    CTAVODockPane* m_pRightPane = nullptr;
    QTabWidget* m_pErrorSheet = nullptr;
    simulation::CTAVOSimulationPage* m_pErrorSimulationPage = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QSlider* m_pSpeedSlider = nullptr;
    QTimer* m_pIdleTimer = nullptr;
    bool m_bIdleTimerStarted = false;
    std::map<unsigned, QAction*> m_actions;
    // The actions of menu items that name their command unlike its own
    // action, by menu resource and command.
    std::map<std::pair<unsigned, unsigned>, QAction*> m_menuItemActions;
    std::set<unsigned> m_greyedByCommand;
    std::function<bool(unsigned)> m_appCommands;
    std::function<void(int, int)> m_simulationRelay;
    unsigned m_nMenuResource = 0;
    QMenu* m_pFileMenu = nullptr;
    // The frame's owner-drawn menu, kept for its lifetime; nothing loads it,
    // so the menu bar's popups stay the platform's.
    std::unique_ptr<COwnerDrawMenu> m_pOwnerDrawMenu;
    // The window's backing store is made, with its pages present, just
    // before each paint that needs a new one (the first above all).
    std::unique_ptr<platform::BackingStorePages> m_pBackingStorePages;
    std::vector<QAction*> m_recentActions;
    int m_nWorkingMode = 2;
    int m_nCaretLine = 0;
    std::string m_strContinuePrompt;
    bool m_bCreated = false;
    // shell2: the job's panes.
    void ApplyModeToJobPanes(int mode, int fromWizard);
    CTAVOOperationPage* m_pOperationPage = nullptr;
    CTAVOWizardPage* m_pWizardPage = nullptr;
    QToolBar* m_pModeBar = nullptr;
    QTabBar* m_pModeTabs = nullptr;
};
