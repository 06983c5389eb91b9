/*
 * Builds the main window and connects commands to whatever carries them out. The constructor only
 * reads the stored switches; OnCreate makes the actions, status bar, toolbars, panes and menu, and
 * then lets the registered hooks add to them. Menu items and buttons share one QAction per command
 * id, whose trigger runs OnCommand, which checks the command's state and routes it to the view,
 * the document, the frame or the application. A repeating timer gathers a snapshot of view and
 * document and refreshes actions, menu and status panes from it. The rest serves the subsystems
 * through the frame: program text, recent files, simulation messages, save dialog and an orderly
 * close.
 */
#include "shell/CMainFrame.h"
#include "simulation/ui/CSimSpeedSlider.h"

#include "commands/CompletionTable.h"
#include "job/CJob.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/ProcessStarter.h"
#include "platform/services/Profile.h"
#include "platform/base/StringTable.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockBarSheet.h"
// shell2: the job's pages
#include "shell/CTAVOOperationPage.h"
#include "shell/CTAVOWizardPage.h"
#include "shell/CTAVODockPane.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"
#include "shell/COwnerDrawMenu.h"
#include "shell/CTAVStatusBar.h"
#include "shell/CTAVToolBar.h"
#include "shell/SimulationHosting.h"
#include "platform/ui/ToolbarImages.h"
#include "simulation/ui/CTAVOSimulationPage.h"
#include <QCheckBox>
#include "shell/ShellCommandIds.h"
#include "shell/CommandMap.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "shell/MenuTables.h"
#include "shell/MainFrameNCMode.h"
#include "ncmode/ui/NCProgramFileCommands.h"
#include "platform/ui/BackingStorePages.h"
#include "platform/ui/FrameMenuItems.h"
#include "machining/framework/operations/CMachiningData.h"  // tree

#include <QPointer>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace detail_mainframe {

// One stored switch: where it stands in the profile and which int member holds it. ReadSwitches
// and WriteSwitches both walk the table through the member pointer, so a new row is loaded and
// saved without further code.
struct SwitchEntry {
    const char* section;
    const char* entry;
    int CMainFrame::*member;
    int defaultValue;
};

// In the order the destructor writes them.
const SwitchEntry kSwitches[] = {
    {"Defaults", "Show wizard startup dialog", &CMainFrame::m_bShowWizardStartupDialog, 1},
    {"Defaults", "Show wizard", &CMainFrame::m_bShowWizard, 0},
    {"Defaults", "Show startup dialog", &CMainFrame::m_bShowStartupDialog, 1},
    {"View setting", "Tool bar tool tips", &CMainFrame::m_bToolBarToolTips, 1},
    {"View setting", "Object tool tips", &CMainFrame::m_bObjectToolTips, 1},
    {"Setting", "After opening file", &CMainFrame::m_bAfterOpeningFile, 0},
    {"Setting", "After selecting tools", &CMainFrame::m_bAfterSelectingTools, 0},
    {"Setting", "Implement CRC", &CMainFrame::m_bImplementCRC, 1},
    {"Setting", "Enable skip", &CMainFrame::m_bEnableSkip, 0},
    {"Setting", "Enquire cld", &CMainFrame::m_bEnquireCld, 1},
};

// The window as the subsystems see it while it is made: its menu items and
// its NC program mode.
class CreatedFrame : public CommandServices, public FrameMenuItems {
public:
    // Built on the stack in OnCreate and gone when the frame hooks return, so a hook must not keep
    // a pointer obtained from it.
    explicit CreatedFrame(CMainFrame& frame) : frame_(frame), ncmode_(frame) {}
    void SetVisible(int commandId, bool visible) override
    {
        // ActionFor makes a missing action on demand, so an id can be hidden before any menu shows
        // it. Separate items made by MenuItemAction copy the visibility through the command's
        // changed signal.
        if (QAction* item = frame_.ActionFor(static_cast<unsigned>(commandId)))
            item->setVisible(visible);
    }

protected:
    // Answers with the address as a void pointer, or null for a type this frame does not offer.
    void* FindService(std::type_index type) override
    {
        // The cast to the exact interface has to come before the conversion to void: with two base
        // classes their addresses can differ, and the caller can only turn the pointer back into
        // the type it asked for.
        if (type == std::type_index(typeid(FrameMenuItems)))
            return static_cast<FrameMenuItems*>(this);
        if (type == std::type_index(typeid(CNCModeFrame)))
            return static_cast<CNCModeFrame*>(&ncmode_);
        return nullptr;
    }

private:
    CMainFrame& frame_;
    MainFrameNCMode ncmode_;
};

}  // namespace detail_mainframe

// A global rather than a member, so it cannot have a row in the switch table; ReadSwitches and
// WriteSwitches handle it by hand.
int g_bHiliteNC = 1;

// No bars, panes or menus exist yet after this; they come with OnCreate. The switches are read
// here because CreateToolBar already needs the tool tip setting.
CMainFrame::CMainFrame()
    : m_pOwnerDrawMenu(std::make_unique<COwnerDrawMenu>()),
      m_pBackingStorePages(std::make_unique<platform::BackingStorePages>(*this))
{
    setObjectName(QStringLiteral("CMainFrame"));
    ReadSwitches();
}

// The order matters: first nothing may call back into the frame any more, then the switches are
// stored, then the job's pages go.
CMainFrame::~CMainFrame()
{
    // A tick during teardown would refresh actions and panes that are on their way out.
    if (m_pIdleTimer)
        m_pIdleTimer->stop();
    // Withdraws the registration only if it is still this frame's, so another frame registered in
    // the meantime stays in place.
    if (GetFrameServices() == this)
        SetFrameServices(nullptr);
    m_pNCProgramText = nullptr;
    WriteSwitches();
    // shell2: the job's pages belong to the frame, not to the sheet.
    if (m_pDockBarSheet) {
        // The sheet is a child widget and is destroyed after this body has run, so the pages are
        // taken out of it before they are deleted below.
        m_pDockBarSheet->RemovePage(m_pOperationPage);
        m_pDockBarSheet->RemovePage(m_pWizardPage);
    }
    delete m_pOperationPage;
    delete m_pWizardPage;
}

// A missing entry gives the default of its table row; the global highlight switch defaults to 1.
void CMainFrame::ReadSwitches()
{
    for (const auto& entry : detail_mainframe::kSwitches)
        this->*entry.member = platform::GetProfileInt(entry.section, entry.entry, entry.defaultValue);
    g_bHiliteNC = platform::GetProfileInt("Setting", "Hilite NC", 1);
}

void CMainFrame::WriteSwitches()
{
    for (const auto& entry : detail_mainframe::kSwitches) {
        platform::WriteProfileInt(entry.section, entry.entry, this->*entry.member);
        // The highlight switch is written straight after the CRC row, which places it between
        // "Implement CRC" and "Enable skip" in the order of writing.
        if (entry.member == &CMainFrame::m_bImplementCRC)
            platform::WriteProfileInt("Setting", "Hilite NC", g_bHiliteNC);
    }
    // Synchronised once after all rows instead of after every single write.
    platform::SyncProfile();
}

// Returns 0 on success. A repeated call returns 0 at once and makes nothing twice.
int CMainFrame::OnCreate()
{
    if (m_bCreated)
        return 0;
    // Set before the work starts, so a call that comes back in while the bars are being made also
    // ends at the check above.
    m_bCreated = true;
    setAcceptDrops(true);
    // Registered before the bars are made, so code that runs during their creation already finds
    // this frame as the frame services.
    SetFrameServices(this);
    const int result = CreateBars();
    if (result == 0) {
        // The hooks run last because they change menu items and use the program editor, both of
        // which CreateBars has to make first.
        detail_mainframe::CreatedFrame created(*this);
        commands::Registry().RunFrameHooks(created);
    }
    return result;
}

// Keeps one action per command id. For an id that already exists the text is ignored, and the
// action can become checkable but never loses that here, so the first caller decides the label.
QAction* CMainFrame::MakeAction(unsigned id, const std::string& text, bool checkable)
{
    auto it = m_actions.find(id);
    if (it != m_actions.end()) {
        if (checkable)
            it->second->setCheckable(true);
        return it->second;
    }
    std::string label = text;
    // Menu texts carry the shortcut after a tab: "Undo\tCtrl+Z" becomes the label "Undo". The
    // shortcut itself comes from the accelerator table in CreateActions.
    const std::size_t tab = label.find('\t');
    if (tab != std::string::npos)
        label.erase(tab);
    if (label.empty())
        label = shellmenus::ButtonTextOf(id);
    auto* action = new QAction(QString::fromStdString(label), this);
    // The id travels in the action's data, where MenuCommandIds and RemoveMenuCommand read it
    // back.
    action->setData(id);
    action->setCheckable(checkable);
    action->setShortcutContext(Qt::WindowShortcut);
    // Connected to triggered, not toggled: setChecked does not emit triggered, so the check marks
    // set by UpdateAllCommandUI do not run the command.
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
}

// Never returns null: an id without an action gets one labelled with its button text.
QAction* CMainFrame::ActionFor(unsigned id)
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? MakeAction(id, shellmenus::ButtonTextOf(id), false) : it->second;
}

// The NC program menu is walked first, so a command found in both menus keeps that menu's label;
// the job menu can still make it checkable.
void CMainFrame::CreateActions()
{
    for (unsigned resource : {shellmenus::kMenuNCProgram, shellmenus::kMenuJob}) {
        for (unsigned id : shellmenus::CommandIdsOf(resource)) {
            const std::string text = shellmenus::MenuTextOf(resource, id);
            bool checkable = false;
            // Searches the whole menu tree with an explicit stack. One checkable item with this id
            // anywhere in the resource is enough, however deep it is nested.
            std::vector<const shellmenus::MenuItem*> stack;
            for (const auto& item : shellmenus::Menu(resource))
                stack.push_back(&item);
            while (!stack.empty()) {
                const shellmenus::MenuItem* item = stack.back();
                stack.pop_back();
                if (item->id == id && item->checkable)
                    checkable = true;
                for (const auto& child : item->children)
                    stack.push_back(&child);
            }
            MakeAction(id, text, checkable);
        }
    }
    for (const auto& accelerator : shellmenus::Accelerators()) {
        // An accelerator whose command stands in neither menu gets its action here.
        QAction* action = ActionFor(accelerator.id);
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
        // A shortcut works only through a widget that holds the action. Adding it to the window
        // keeps the key alive while the loaded menu does not contain the command.
        addAction(action);
    }
}

// Calls itself for nested popups. The resource id is handed down unchanged because MenuItemAction
// keeps its separate items by resource and command.
void CMainFrame::FillMenu(QMenu* menu, const std::vector<shellmenus::MenuItem>& items, unsigned resourceId)
{
    for (const shellmenus::MenuItem& item : items) {
        if (item.IsSeparator())
            menu->addSeparator();
        else if (item.IsPopup()) {
            QMenu* popup = menu->addMenu(QString::fromStdString(item.text));
            // Nested popups are connected here; LoadMenu does the same for those directly on the
            // menu bar.
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { OnInitMenuPopup(popup); });
            FillMenu(popup, item.children, resourceId);
        }
        else
            menu->addAction(MenuItemAction(resourceId, item));
    }
}

namespace detail_mainframe {

std::string LabelOf(const std::string& menuText)
{
    // Without a tab, find gives npos and substr returns the whole text.
    return menuText.substr(0, menuText.find('\t'));
}

// Whether any menu offers the command as an item with a check mark.
bool CheckedInSomeMenu(unsigned id)
{
    for (unsigned resource : {unsigned(shellmenus::kMenuNCProgram), unsigned(shellmenus::kMenuJob)}) {
        std::vector<const shellmenus::MenuItem*> pending;
        for (const auto& item : shellmenus::Menu(resource))
            pending.push_back(&item);
        // Looks through the items depth first, popups included, and stops at the first checkable
        // one.
        while (!pending.empty()) {
            const shellmenus::MenuItem* item = pending.back();
            pending.pop_back();
            if (item->id == id && item->checkable)
                return true;
            for (const auto& child : item->children)
                pending.push_back(&child);
        }
    }
    return false;
}

}  // namespace detail_mainframe

// Returns either the command's shared action or a separate one that follows it. The separate one
// is needed where the shared action would show the wrong text, a picture on the menu bar, or a
// check mark that belongs to another menu's item.
QAction* CMainFrame::MenuItemAction(unsigned resourceId, const shellmenus::MenuItem& item, bool onMenuBar)
{
    namespace d = detail_mainframe;
    QAction* command = ActionFor(item.id);
    const QString label = QString::fromStdString(d::LabelOf(item.text));
    // False only for a plain item whose command has a check mark elsewhere in the two menus; such
    // an item must not show that mark.
    const bool ownsCheck = item.checkable || !d::CheckedInSomeMenu(item.id);
    // The menu bar would show a button's picture in place of the item's text.
    const bool pictured = onMenuBar && !command->icon().isNull();
    // Sharing requires no picture in the way and either an empty label or the same label with the
    // check mark rightly shown. With the command named "Enquire" and the item "Script", the labels
    // differ and a separate action is made.
    if (!pictured && (label.isEmpty() || (command->text() == label && ownsCheck))) {
        ApplyCommandTexts(command, item.id, item.text);
        return command;
    }
    // One command, two menus, two names: NCprogram/Utilities/Script of the
    // job menu is the NC program menu's View/Enquire, and must neither read
    // "Enquire" nor carry its check mark.
    QAction*& own = m_menuItemActions[{resourceId, item.id}];
    // The reference points into the map, so the new action is remembered there. LoadMenu can run
    // many times as the document kind changes, and reusing the entry keeps the signals from being
    // connected twice.
    if (own == nullptr) {
        // Owned by the frame, not by the menu, so clearing the menu bar leaves it alive for the
        // next load.
        own = new QAction(label, this);
        own->setData(item.id);
        const unsigned id = item.id;
        // Copies the command's state to the item. The pointers are captured as they are, so the
        // caller has to know that both actions still exist.
        const auto follow = [own, command, ownsCheck] {
            own->setEnabled(command->isEnabled());
            own->setVisible(command->isVisible());
            if (ownsCheck) {
                own->setCheckable(command->isCheckable());
                own->setChecked(command->isChecked());
            }
        };
        // A checkable item toggles itself when chosen; choosing a mode that
        // is already on leaves the command's check as it was, so no signal
        // would bring the item's mark back.
        connect(own, &QAction::triggered, this,
                [this, id, follow, ownAlive = QPointer<QAction>(own), commandAlive = QPointer<QAction>(command)] {
                    // The command may do anything, including ending the objects involved, so both
                    // guarded pointers are tested before the state is copied.
                    OnCommand(id);
                    if (ownAlive && commandAlive)
                        follow();
                });
        // The item is the context of both connections, so they end with it and never reach a
        // deleted action.
        connect(command, &QAction::changed, own, follow);
        connect(command, &QAction::toggled, own, follow);
        // The signals report later changes only; the present state is taken over here.
        follow();
    }
    ApplyCommandTexts(own, item.id, item.text);
    return own;
}

// On a shared action the last call wins. CreateBars makes the toolbars before it loads the menu,
// so the menu item's texts replace those of the button.
void CMainFrame::ApplyCommandTexts(QAction* action, unsigned id, const std::string& shownText)
{
    const shellmenus::CommandTexts texts = shellmenus::CommandTextsOf(id, shownText);
    action->setStatusTip(QString::fromStdString(texts.prompt));
    action->setToolTip(QString::fromStdString(texts.tip));
}

void CMainFrame::OnInitMenuPopup(QMenu* popup)
{
    // Popups that the owner-drawn menu does not recognise as its own are left alone.
    if (COwnerDrawMenu::IsMenu(popup))
        COwnerDrawMenu::UpdateMenu(popup);
}

// Rebuilds the menu bar from a resource. It returns at once when that resource is already loaded,
// so the timer can ask for it on every tick.
void CMainFrame::LoadMenu(unsigned resourceId)
{
    if (resourceId == m_nMenuResource)
        return;
    QMenuBar* bar = menuBar();
    // The recent file entries belong to the frame and would survive the clearing of the bar.
    // Deleting an action also takes it out of the menu that shows it.
    for (QAction* action : m_recentActions)
        delete action;
    m_recentActions.clear();
    // Forgotten before the rebuild, so that the first popup of the new menu is taken as the file
    // menu in the loop below.
    m_pFileMenu = nullptr;
    bar->clear();
    for (const shellmenus::MenuItem& item : shellmenus::Menu(resourceId)) {
        if (item.IsPopup()) {
            QMenu* popup = bar->addMenu(QString::fromStdString(item.text));
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { OnInitMenuPopup(popup); });
            FillMenu(popup, item.children, resourceId);
            // Brings the item states up to date as the popup opens, without waiting for the next
            // tick of the timer.
            connect(popup, &QMenu::aboutToShow, this, [this] { UpdateAllCommandUI(); });
            if (m_pFileMenu == nullptr) {
                m_pFileMenu = popup;
                // Slots run in the order they were connected, so the recent files are filled in
                // after the states have been refreshed.
                connect(popup, &QMenu::aboutToShow, this, [this] { RefreshRecentFileItems(); });
            }
        } else {
            // A command directly on the bar is marked as such, because there an icon would replace
            // its text.
            bar->addAction(MenuItemAction(resourceId, item, true));
        }
    }
    m_nMenuResource = resourceId;
    // The NC program menu is shown without this command. It has to be taken out after each
    // rebuild, since the resource still lists it.
    if (resourceId == shellmenus::kMenuNCProgram)
        RemoveMenuCommand(cmd::kAppAboutMill);
}

// Picks the menu by the kind of the open document and lets the job's panes follow. Without a
// document the present menu stays.
void CMainFrame::SyncMenuWithDocument()
{
    if (!m_pDocument)
        return;
    LoadMenu(m_pDocument->GetDocumentKind() == CTAVODoc::KIND_JOB ? shellmenus::kMenuJob
                                                                   : shellmenus::kMenuNCProgram);
    SyncJobPanes();  // shell2
}

// Lists the command ids from the first menu to the last, each in the order shown. Separators are
// left out, and recent file entries count while they are present.
std::vector<unsigned> CMainFrame::MenuCommandIds() const
{
    std::vector<unsigned> ids;
    const QList<QAction*> top = menuBar()->actions();
    // Pushed in reverse so that the stack gives them back in order. With menu A holding 1 and 2
    // and menu B holding 3, A is popped first, its children go on as 2 and 1, and the result is 1,
    // 2, 3.
    std::vector<QAction*> pending(top.rbegin(), top.rend());
    while (!pending.empty()) {
        QAction* action = pending.back();
        pending.pop_back();
        if (QMenu* popup = action->menu()) {
            const QList<QAction*> children = popup->actions();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                pending.push_back(*it);
        } else if (!action->isSeparator()) {
            ids.push_back(action->data().toUInt());
        }
    }
    return ids;
}

// Takes out the first matching item and reports whether there was one. Commands directly on the
// bar are not searched, and the action itself lives on, so its shortcut keeps working.
bool CMainFrame::RemoveMenuCommand(unsigned id)
{
    std::vector<QMenu*> menus;
    for (QAction* top : menuBar()->actions()) {
        if (top->menu())
            menus.push_back(top->menu());
    }
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                menus.push_back(action->menu());
            else if (!action->isSeparator() && action->data().toUInt() == id) {
                menu->removeAction(action);
                // Leaves right after the removal, so a second item with the same id stays in its
                // menu.
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> CMainFrame::TopLevelTexts() const
{
    std::vector<std::string> texts;
    for (QAction* action : menuBar()->actions())
        texts.push_back(action->text().toStdString());
    return texts;
}

// A position outside the bar counts as disabled.
bool CMainFrame::IsTopLevelEnabled(int position) const
{
    const QList<QAction*> actions = menuBar()->actions();
    return position >= 0 && position < actions.size() && actions[position]->isEnabled();
}

// ---- creation ----------------------------------------------------------------------------

void CMainFrame::CreateStatusBar()
{
    m_pStatusBar = new CTAVStatusBar(this);
    setStatusBar(m_pStatusBar);
    m_pStatusBar->SetIndicators({0, cmd::kPaneLine, cmd::kPaneColumn, cmd::kPaneX, cmd::kPaneZ,
                                 CTAVStatusBar::ID_INDICATOR_CAPS, CTAVStatusBar::ID_INDICATOR_NUM,
                                 CTAVStatusBar::ID_INDICATOR_SCRL});
    // The filter lets ShowSystemCursorOnce notice the pointer arriving over the bar; the toolbars
    // and panes get it for the same reason.
    m_pStatusBar->installEventFilter(this);
}

CTAVToolBar* CMainFrame::CreateToolBar(unsigned resourceId, Qt::ToolBarArea area, Qt::ToolBarAreas allowed)
{
    auto* bar = new CTAVToolBar(resourceId, this);
    bar->LoadToolBar(shellmenus::ToolbarButtons(resourceId), [this](unsigned id) {
        // The button uses the command's shared action, so enabling or checking the command changes
        // button and menu item together.
        QAction* action = ActionFor(id);
        ApplyCommandTexts(action, id, shellmenus::ButtonTextOf(id));
        // The button shows the command's picture; its menu item stays text alone.
        const QIcon picture = platform::ToolbarImageIcon(static_cast<int>(id));
        if (!picture.isNull()) {
            action->setIcon(picture);
            action->setIconVisibleInMenu(false);
        }
        return action;
    });
    bar->SetToolTipsShown(m_bToolBarToolTips != 0);
    bar->setAllowedAreas(allowed);
    addToolBar(area, bar);
    bar->installEventFilter(this);
    m_toolBars[resourceId] = bar;
    return bar;
}

// Makes the side pane with the simulation page and the bottom pane with the program editor. The
// status bar must exist before the main loop of updates, but nothing here depends on a document.
void CMainFrame::CreatePanes()
{
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    m_pRightPane = new CTAVODockPane("", 103, this);
    m_pRightPane->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_pErrorSheet = new QTabWidget(m_pRightPane);
    m_pErrorSheet->setObjectName(QStringLiteral("errorSheet"));
    m_pRightPane->setWidget(m_pErrorSheet);
    // Its Simulation page follows the run as the pane sheet's does; the
    // syntax check puts its "Syntax status" page in front of it.
    m_pErrorSimulationPage = new simulation::CTAVOSimulationPage(m_pErrorSheet);
    // The machine is the profile's from the start: the page names it before
    // any document is made or opened.
    m_pErrorSimulationPage->InitList(m_pDocument != nullptr ? m_pDocument->Job().MachineName() : std::string(), 0,
                                     2.0);
    simulationhost::FollowHighlightSwitch(*m_pErrorSimulationPage->HighlightNC());
    m_pErrorSheet->addTab(m_pErrorSimulationPage, QStringLiteral("Simulation"));
    addDockWidget(Qt::RightDockWidgetArea, m_pRightPane);
    m_pRightPane->installEventFilter(this);
    m_bErrorPaneShown = 1;

    m_pBottomPane = new CTAVODockPane("Program editor", 106, this);
    m_pBottomPane->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_pDockBarSheet = new CTAVODockBarSheet("", m_pBottomPane);
    m_pBottomPane->setWidget(m_pDockBarSheet);
    addDockWidget(Qt::BottomDockWidgetArea, m_pBottomPane);
    m_pBottomPane->installEventFilter(this);
    m_pDockBarSheet->installEventFilter(this);
    m_pDockBarSheet->GetNCProgramPage()->GetEditCtrl()->SetEditorFont("Courier New");
    // Provisional sizes with a lower limit for a window not yet laid out: 1000 by 800 gives a
    // bottom pane of 200 and a side pane of 1000 * 40 / 100 / 2 = 200. SizePanesToWindow replaces
    // them before the first show.
    const int width = std::max(400, this->width());
    const int height = std::max(300, this->height());
    resizeDocks({m_pBottomPane}, {height / 4}, Qt::Vertical);
    resizeDocks({m_pRightPane}, {width * 40 / 100 / 2}, Qt::Horizontal);
}

void CMainFrame::setVisible(bool visible)
{
    // Must come before the base class shows the window, or the first layout would be made with the
    // provisional sizes.
    if (visible && !m_bPanesSized)
        SizePanesToWindow();
    CPersistentFrame::setVisible(visible);
}

// Made before the window had its size, the panes would keep the few lines
// of a default window: the NC program pane gets a third of the window (at
// least a dozen lines), the side pane a fifth of its width. They get them
// before the window first shows, so that its first layout is its last:
// sized later, the panes would jump on the screen and the view would make
// its picture again at the new size.
void CMainFrame::SizePanesToWindow()
{
    // Set even when the panes are missing, so there is a single attempt. OnCreate therefore has to
    // run before the window is first shown.
    m_bPanesSized = true;
    if (m_pBottomPane == nullptr || m_pRightPane == nullptr)
        return;
    // A window nobody placed shows at the size of its contents: that size.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    // The minimum is counted as 14 line spacings to leave room around the text lines. At 16 pixels
    // a line that is 224, which wins over a third of a 600 pixel window (200) but not of a 900
    // pixel one (300).
    const int lines = m_pBottomPane->fontMetrics().lineSpacing() * 14;
    resizeDocks({m_pBottomPane}, {std::max(height() / 3, lines)}, Qt::Vertical);
    // A fifth of the width exceeds the minimum of 240 from a width above 1200.
    resizeDocks({m_pRightPane}, {std::max(width() / 5, 240)}, Qt::Horizontal);
}

// The steps depend on each other: toolbars and menu use the actions, the slider sits on the
// simulation bar, and the progress bar sits on the status bar.
int CMainFrame::CreateBars()
{
    CreateActions();
    CreateStatusBar();
    CTAVToolBar* mainBar =
        CreateToolBar(shellmenus::kToolbarMain, Qt::TopToolBarArea, Qt::AllToolBarAreas);
    CreatePanes();
    CreateToolBar(shellmenus::kToolbarView, Qt::LeftToolBarArea, Qt::LeftToolBarArea);
    CTAVToolBar* simulationBar =
        CreateToolBar(shellmenus::kToolbarSimulation, Qt::TopToolBarArea, Qt::TopToolBarArea);
    // Both bars have to exist by now, since one is docked again by the area of the other.
    DockControlBarLeftOf(simulationBar, mainBar);

    // The simulation speed slider: the pause of the active view's current mode.
    m_pSpeedSlider = new simulation::CSimSpeedSlider(simulationBar);
    simulationBar->addWidget(m_pSpeedSlider);

    // Loaded after the toolbars, because MenuItemAction checks whether a command already carries a
    // button's picture.
    LoadMenu(shellmenus::kMenuNCProgram);

    m_pProgress = new QProgressBar(m_pStatusBar);
    m_pProgress->setRange(0, 10);
    m_pProgress->setTextVisible(false);
    m_pProgress->hide();
    m_pStatusBar->addWidget(m_pProgress, 1);

    // Started by the window's first paint (event): on a loaded machine the
    // start-up takes longer than its interval, and a first run before the
    // window shows delays the window.
    m_pIdleTimer = new QTimer(this);
    m_pIdleTimer->setInterval(300);
    // Each tick also checks the menu against the document, so a change of document kind that
    // nobody announced is still picked up.
    connect(m_pIdleTimer, &QTimer::timeout, this, [this] { UpdateAllCommandUI(); });

    CSplashWnd::ShowSplashScreen(this);
    // Set at the very end: until then the caret panes and the program text methods find a null
    // pointer and do nothing.
    m_pNCProgramText = m_pDockBarSheet->GetNCProgramPage()->GetEditCtrl();
    return 0;
}

CTAVToolBar* CMainFrame::GetToolBar(unsigned resourceId) const
{
    auto it = m_toolBars.find(resourceId);
    return it == m_toolBars.end() ? nullptr : it->second;
}

// Moves the first bar into the area where the second one is docked. It does nothing if either is
// missing.
void CMainFrame::DockControlBarLeftOf(CTAVToolBar* bar, CTAVToolBar* leftOf)
{
    if (!bar || !leftOf)
        return;
    const Qt::ToolBarArea area = toolBarArea(leftOf);
    removeToolBar(bar);
    addToolBar(area, bar);
    // Removing a toolbar from the window also hides it, so it has to be shown again.
    bar->show();
}

// A null view clears the pointer and is passed on to the entry bar, but leaves the central widget
// as it is.
void CMainFrame::SetView(CTAVOView* view)
{
    m_pView = view;
    // The main window takes ownership of the widget and disposes of the one it replaces.
    if (view)
        setCentralWidget(view);
    AttachEntryBar(view);
}

// ---- commands ----------------------------------------------------------------------------

CmdUI CMainFrame::QueryCommandUI(unsigned id)
{
    // The rules decide first from a fresh snapshot; a command greyed through EnableMenuItem is
    // then disabled whatever they said.
    CmdUI ui(id);
    UpdateUI::Update(GatherContext(), ui);
    if (m_greyedByCommand.count(id))
        ui.Enable(false);
    return ui;
}

bool CMainFrame::OnCommand(unsigned id)
{
    // The state is worked out anew at the moment of the call, since the action on the screen may
    // be as old as the last refresh.
    if (!QueryCommandUI(id).IsEnabled())
        return false;
    return RouteCommand(id);
}

// Offers the command to the view first and then to the owner named in the command table. For
// document and frame commands, true means that a handler was run, not that it succeeded.
bool CMainFrame::RouteCommand(unsigned id)
{
    if (m_pView && m_pView->OnCommand(static_cast<int>(id)))
        return true;
    const CommandRow* row = commands::Find(static_cast<int>(id));
    if (row == nullptr)
        return false;
    switch (row->handler.owner) {
    case CommandHandler::kDocument:
        if (!m_pDocument)
            return false;
        (m_pDocument->*row->handler.document)();
        return true;
    case CommandHandler::kFrame:
        (this->*row->handler.frame)();
        return true;
    case CommandHandler::kApplication:
        // False without an installed application handler, otherwise that handler's own answer.
        return m_appCommands && m_appCommands(id);
    default:
        return false;
    }
}

// Runs the command from the event loop after the present handler has returned. It goes straight to
// RouteCommand, so a disabled command is carried out too; if the frame is destroyed first, the
// call is dropped.
void CMainFrame::PostCommand(unsigned id)
{
    QTimer::singleShot(0, this, [this, id] { RouteCommand(id); });
}

void CMainFrame::OnFileSaveAs()
{
    if (!m_pDocument)
        return;
    std::string path = m_pDocument->GetPathName();
    // The document takes the new name only after the file has been written, so a cancelled dialog
    // or a failed save leaves the old name in force.
    if (PromptSaveName(path) && m_pDocument->OnSaveDocument(path))
        m_pDocument->SetPathName(path);
}

// The index counts from 0. The list is read again from the profile, so an index beyond the entries
// stored now is ignored.
void CMainFrame::OpenRecentFile(int index)
{
    const std::vector<std::string> files = GetRecentFiles();
    if (m_pDocument && index >= 0 && static_cast<std::size_t>(index) < files.size())
        m_pDocument->OpenDocumentFile(files[static_cast<std::size_t>(index)]);
}

void CMainFrame::SendNCEditRequest(int code)
{
    if (m_pDockBarSheet)
        m_pDockBarSheet->GetNCProgramPage()->OnEditRequest(code);
}

void CMainFrame::ProgramOpened()
{
    // The hooks work on the view's context, so without a view they are not run.
    if (m_pView != nullptr)
        commands::Registry().RunJobHooks(JobEvent::kProgramOpened, m_pView->Context());
}

void CMainFrame::OnErrorMessages()
{
    // Asks the pane rather than the flag, which goes stale when the pane is shown or hidden in
    // another way. The flag is then set to match the new state.
    m_bErrorPaneShown = m_pRightPane->isVisible() ? 0 : 1;
    m_pRightPane->setVisible(m_bErrorPaneShown != 0);
}

void CMainFrame::OnNCProgramPane()
{
    // Toggles by the pane's real visibility, as OnErrorMessages does.
    m_bNCPaneShown = m_pBottomPane->isVisible() ? 0 : 1;
    m_pBottomPane->setVisible(m_bNCPaneShown != 0);
}

void CMainFrame::OnNotAvailable() { CommandMap::ReportNotAvailable(); }

void CMainFrame::OnShowStartupDialog()
{
    m_bShowStartupDialog = m_bShowStartupDialog ? 0 : 1;
}

void CMainFrame::OnNCProgrammingGuide()
{
    std::string reader;
    // The reader is looked for first: without one the guide could not be shown, and the user gets
    // that message alone.
    if (!platform::GetPdfReaderPath(reader) || reader.empty()) {
        platform::DoMessageBox(platform::LoadString(40831), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    std::string folder;
    platform::GetAppDirectory(folder);
    const std::string guide = (std::filesystem::path(folder) / "NC-Programming.pdf").string();
    std::error_code ec;
    // With the error code the check does not throw; a path that cannot be examined counts as a
    // missing guide.
    if (!std::filesystem::exists(guide, ec)) {
        platform::DoMessageBox(platform::LoadString(40858), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // The guide's path is one argument, never part of a command line.
    platform::ProcessStarter::StartDetached(reader, {guide});
}

// ---- update-UI ---------------------------------------------------------------------------

UpdateUIContext CMainFrame::GatherContext() const
{
    // A snapshot from which the update rules work, so they need no access to the window. Without a
    // view or a document the fields belonging to it keep their initial values.
    UpdateUIContext c;
    c.showStartupDialog = m_bShowStartupDialog != 0;
    c.leftPaneVisible = m_bLeftPaneShown != 0;
    // The real visibility is used for both panes, so the check marks stay right when a pane is
    // closed by other means than its command.
    c.errorPaneVisible = m_pRightPane && m_pRightPane->isVisible();
    c.ncPaneVisible = m_pBottomPane && m_pBottomPane->isVisible();
    c.enquireCld = m_bEnquireCld != 0;
    c.simulationRunning = g_bSimulationRunning != 0;
    if (const CTAVOView* view = m_pView) {
        c.currentCommand = view->m_nCurrentCommand;
        c.step = view->m_nStep;
        c.workingMode = view->m_nWorkingMode;
        c.solidMode = view->m_nSimulationMode == 1;
        c.picking = view->m_nCommandGroup == 4;
        c.selectionWaiting = completions::Waiting(m_pView->CommandHost(), view->IsInStep());
        c.viewChanged = view->m_bViewChanged != 0;
        c.previousViewPresent = view->IsPrveViewPresent() != 0;
        c.shownOperation = view->m_nStatusOperationId;
        c.axis = view->m_bAxis != 0;
        c.grid = view->m_bGrid != 0;
        c.ortho = view->m_bOrtho != 0;
        c.snap = view->m_bSnap != 0;
        c.contourOption1 = view->m_bContourOption1 != 0;
        // The single-motion commands keep these two in the view.
        c.motionOperationOpen = view->m_nSingleMotionMode != 0;
        c.subprogramOpen = view->m_bSingleMotionEdit != 0;
        c.cursorX = view->m_ptCurrent.x;
        c.cursorY = view->m_ptCurrent.y;
        c.cursorInView = view->IsCursorInView();
    }
    if (CTAVODoc* doc = m_pDocument) {
        c.jobLoaded = doc->Job().WorkSetUp().m_nDefined != 0;
        c.severalParts = doc->Job().WorkSetUp().m_nMultipleParts != 0;
        c.partContours = doc->Job().Drawing().CountContours(2);
        // Lines are the first of the basic objects the toggle hides.
        c.basicObjectsHidden = (doc->Job().Drawing().GetTypeFilter() & 0x1) == 0;
        // Contours, part and blank.
        c.partHasUndercut = doc->Job().Drawing().PartContourHasMembersOfType(0) != 0;
        c.partHasGroove = doc->Job().Drawing().PartContourHasMembersOfType(1) != 0;
        c.blankContours = doc->Job().Drawing().CountContours(1);
        c.editableEntities = doc->Job().Drawing().HasEditableEntities() != 0;
        // Only tells whether there is a clamp: the value is 0 or 1, not the number of clamps.
        c.clampCount = doc->Job().Drawing().FindClamp(0) != nullptr ? 1 : 0;
        c.pickCount = static_cast<int>(doc->Job().Drawing().GetPickList().size());
        c.tempCount = doc->Job().Drawing().GetTemporaryCount();
        c.undoCount = doc->Job().Drawing().GetUndoCount();
        c.redoCount = doc->Job().Drawing().GetRedoCount();
        c.xScale = doc->Job().XFactor();
        c.programToolsEmpty = doc->Job().ProgramToolNumbers().empty();
        const auto& sequence = doc->Job().Operations().GetSequence();
        c.operationListEmpty = sequence.empty();
        // The number comes from the end of the sequence. An empty sequence or a null last entry
        // leaves the field as it was.
        if (!sequence.empty() && sequence.back())
            c.lastOperationNumber = sequence.back()->GetId();
    }
    return c;
}

void CMainFrame::UpdateAllCommandUI()
{
    // Has to precede the loop below, because loading another menu can create actions and they
    // should be updated in the same pass.
    SyncMenuWithDocument();
    // Done before the snapshot is taken, so that the snapshot already sees the result.
    if (m_pView != nullptr)
        m_pView->CommandHost().SyncDiameterMode();
    // One snapshot serves all commands, so their states agree with each other and the document is
    // questioned only once for them.
    const UpdateUIContext context = GatherContext();
    for (auto& [id, action] : m_actions) {
        CmdUI ui(id);
        UpdateUI::Update(context, ui);
        if (m_greyedByCommand.count(id))
            ui.Enable(false);
        action->setEnabled(ui.IsEnabled());
        // A negative state means the rules said nothing about a check mark, and the action keeps
        // the one it has.
        if (ui.checkState() >= 0) {
            action->setCheckable(true);
            action->setChecked(ui.checkState() != 0);
        }
    }
    UpdateStatusPanes();
}

void CMainFrame::UpdateStatusPanes()
{
    if (!m_pStatusBar)
        return;
    const UpdateUIContext context = GatherContext();
    for (unsigned id : {unsigned(cmd::kPaneX), unsigned(cmd::kPaneZ)}) {
        CmdUI ui(id);
        // Without a view or a text from the rules, the pane keeps showing its last value.
        if (m_pView && UpdateUI::Update(context, ui) && ui.hasText())
            m_pStatusBar->SetPaneText(id, ui.text());
    }
    if (m_pDockBarSheet && m_pNCProgramText) {
        m_nCaretLine = m_pNCProgramText->GetCaretLine();
        m_pStatusBar->SetPaneText(cmd::kPaneLine, "Line : " + std::to_string(m_nCaretLine));
        m_pStatusBar->SetPaneText(cmd::kPaneColumn, "Col : " + std::to_string(m_pNCProgramText->GetCaretColumn()));
    }
}

// Greys a command until it is released again. The id is remembered because the timer would
// otherwise enable the action on its next tick.
void CMainFrame::EnableMenuItem(int id, bool enable)
{
    const unsigned command = static_cast<unsigned>(id);
    if (enable)
        m_greyedByCommand.erase(command);
    else
        m_greyedByCommand.insert(command);
    // Releasing does not force the command on: the update rules are asked, and they may still
    // leave it disabled.
    if (QAction* action = ActionFor(command))
        action->setEnabled(enable && QueryCommandUI(command).IsEnabled());
}

// ---- working mode and simulation ------------------------------------------------------------

void CMainFrame::SetWorkingMode(int mode, int fromWizard)
{
    m_nWorkingMode = mode;
    // A new or opened document changes the mode: its menu comes first, so
    // that the items greyed below are those of the menu shown.
    SyncMenuWithDocument();
    ApplyModeToJobPanes(mode, fromWizard);  // shell2
    const QList<QAction*> top = menuBar()->actions();
    // Enables the first 13 top-level items again before greying, so that nothing remains from the
    // previous mode.
    for (int i = 0; i < top.size() && i <= 12; ++i)
        top[i]->setEnabled(true);
    // Positions count from 0 and fit the NC program menu only. Mode 0 greys 4 and 6, mode 1 greys
    // 2, 3 and 6, any other mode none.
    if (m_nMenuResource == shellmenus::kMenuNCProgram) {
        std::vector<int> greyed;
        if (mode == 0)
            greyed = {4, 6};
        else if (mode == 1)
            greyed = {2, 3, 6};
        for (int position : greyed) {
            if (position < top.size())
                top[position]->setEnabled(false);
        }
    }
    menuBar()->update();
}

void CMainFrame::SetContinuePrompt(int show)
{
    // The text is kept as well as shown; hiding the prompt empties it.
    m_strContinuePrompt = show ? platform::LoadString(50177) : std::string();
    if (m_pErrorSimulationPage)
        m_pErrorSimulationPage->SetContinuePrompt(show != 0);
    // The listener gets the negative of the prompt's string number to show it and -1 to take it
    // away.
    if (m_simulationRelay)
        m_simulationRelay(show ? -50177 : -1, 0);
    // The hint shows whichever pane page is in front, and the space bar it
    // names reaches the view (not the button that started the run).
    if (m_pStatusBar) {
        if (show)
            m_pStatusBar->showMessage(QString::fromStdString(m_strContinuePrompt));
        else
            m_pStatusBar->clearMessage();
    }
    // The focus moves only when the prompt appears; hiding it leaves the focus where the user has
    // put it.
    if (show && m_pView != nullptr && !m_pView->hasFocus())
        m_pView->setFocus(Qt::OtherFocusReason);
}

int CMainFrame::OnSimulationPageMessage(int wParam, int lParam)
{
    if (m_simulationRelay)
        m_simulationRelay(wParam, lParam);
    return 0;
}

// Hands simulation messages to the page in the side pane. An activation only brings its tab to the
// front; a reset gets through even with automatic refresh switched off, so old values do not stay;
// all others need the refresh box ticked.
void CMainFrame::RelaySimulationInfo(const SimulationInfo& info)
{
    if (m_pErrorSimulationPage == nullptr)
        return;
    if (info.code == SIM_INFO_ACTIVATE) {
        if (m_pErrorSheet)
            m_pErrorSheet->setCurrentWidget(m_pErrorSimulationPage);
    } else if (m_pErrorSimulationPage->AutoRefresh()->isChecked() || info.code == SIM_INFO_RESET) {
        m_pErrorSimulationPage->OnSimulationMessage(info);
    }
}

// ---- tree ----
void CMainFrame::ShowOperationInfo(const OperationInfo& info)
{
    // Keeps a copy, so the caller's object may go away. It is stored before the message is sent,
    // so a receiver that looks it up finds the new one.
    m_shownOperationInfo = std::make_shared<OperationInfo>(info);
    OnSimulationPageMessage(0, 14);
}
// ---- end tree ----

int CMainFrame::SetSimulationMode(int flag)
{
    SetSimulationSwitch(flag);
    return 0;
}

void CMainFrame::HighlightNCProgramLine(int lineIndex)
{
    if (m_pDockBarSheet)
        m_pDockBarSheet->GetNCProgramPage()->HighlightLine(lineIndex);
}

// ---- frame services ---------------------------------------------------------------------------

void CMainFrame::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
    // A caption set for a document of another kind switches the menu at once instead of at the
    // next tick.
    SyncMenuWithDocument();
}

void CMainFrame::SetNCProgramText(const std::string& text)
{
    // Lifts the read-only state left by a program shown from its whole file, so the new text can
    // be edited.
    SetNCProgramWholeFile(std::string());
    if (m_pNCProgramText)
        m_pNCProgramText->SetFileText(text);
}

// A path marks the editor's program as belonging to that file and makes the editor read-only; an
// empty path makes it editable again.
void CMainFrame::SetNCProgramWholeFile(const std::string& path)
{
    m_strNCWholeFile = path;
    if (m_pNCProgramText)
        m_pNCProgramText->setReadOnly(!path.empty());
}

std::string CMainFrame::GetNCProgramText()
{
    return m_pNCProgramText ? m_pNCProgramText->GetFileText() : std::string();
}

int CMainFrame::IsNCProgramModified()
{
    return m_pNCProgramText ? m_pNCProgramText->IsModified() : 0;
}

bool CMainFrame::OfferToSaveNCProgramText()
{
    // An adapter made just for this call, through which the question reaches the frame's program
    // text.
    MainFrameNCMode text(*this);
    return ncprogramfiles::OfferToSaveProgramText(text);
}

void CMainFrame::SetNCProgramModified(int flag)
{
    if (m_pNCProgramText)
        m_pNCProgramText->SetModified(flag);
}

// The path goes in as the suggested name and comes out as the chosen one. On false it is
// unchanged.
bool CMainFrame::PromptSaveName(std::string& path)
{
    // A job is offered its own file type; an NC program the text files.
    const bool job = m_pDocument && m_pDocument->GetDocumentKind() == CTAVODoc::KIND_JOB;
    const QString filter = job ? QStringLiteral("TAVOturn Files (*.tav);;All files (*)")
                               : QStringLiteral("Text files (*.txt);;All files (*)");
    QFileDialog dialog(this, QString(), QString::fromStdString(path), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A job named without an extension gets its own, so that Open lists it
    // (and the overwrite question asks about the file that is written). An
    // NC program keeps the name as typed: controls' programs often have none.
    if (job)
        dialog.setDefaultSuffix(QStringLiteral("tav"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().front();
    if (chosen.isEmpty())
        return false;
    path = chosen.toStdString();
    // Covers a name that comes back without the default suffix: "shaft" becomes "shaft.tav", while
    // "shaft.v2" has an extension and stays.
    if (job && std::filesystem::path(path).extension().empty())
        path += ".tav";
    return true;
}

// Puts a file at the top of the four stored entries. With A, B, C, D stored, opening C gives C, A,
// B, D; opening E gives E, A, B, C and D drops out.
void CMainFrame::AddToRecentFileList(const std::string& named)
{
    const char* const section = "Recent File List";
    // One entry a file, however it was named (relative on the command line,
    // absolute from a dialog).
    const auto absolute = [](const std::string& name) {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(name, ec);
        // If the path cannot be made absolute, the name is used as it was given.
        return ec ? std::filesystem::path(name) : full.lexically_normal();
    };
    const std::filesystem::path path = absolute(named);
    const auto same = [&path, &absolute](const std::string& entry) {
        const std::filesystem::path other = absolute(entry);
        std::error_code ec;
        // The path comparison comes first because it also works for files that no longer exist.
        // The second test finds one file under two paths, and an error in it counts as different.
        return other == path || std::filesystem::equivalent(other, path, ec);
    };
    std::vector<std::string> files = {path.string()};
    for (int i = 1; i <= 4; ++i) {
        const std::string entry = platform::GetProfileString(section, "File" + std::to_string(i));
        if (!entry.empty() && !same(entry))
            files.push_back(entry);
    }
    // The list may hold five names here, the new one and four old ones; the fifth is not written.
    // Unused places are written empty so that no old entry stays behind.
    for (int i = 1; i <= 4; ++i) {
        const std::size_t index = static_cast<std::size_t>(i - 1);
        platform::WriteProfileString(section, "File" + std::to_string(i),
                                     index < files.size() ? files[index] : std::string());
    }
}

// Empty places are skipped, so an index into the result need not match the number in the profile
// key.
std::vector<std::string> CMainFrame::GetRecentFiles() const
{
    std::vector<std::string> files;
    for (int i = 1; i <= 4; ++i) {
        const std::string entry = platform::GetProfileString("Recent File List", "File" + std::to_string(i));
        if (!entry.empty())
            files.push_back(entry);
    }
    return files;
}

// The entries stand between the File menu's other items and Exit, as
// "&1 path" and so on.
void CMainFrame::RefreshRecentFileItems()
{
    if (m_pFileMenu == nullptr)
        return;
    // The entries are rebuilt each time the menu opens, so the previous ones, including their
    // separator, go first.
    for (QAction* action : m_recentActions) {
        m_pFileMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const std::vector<std::string> files = GetRecentFiles();
    if (files.empty())
        return;
    QAction* exit = ActionFor(cmd::kAppExit);
    // Exit may be missing from this menu or stand there as a separate action. With null,
    // insertAction appends at the end.
    if (!m_pFileMenu->actions().contains(exit))
        exit = nullptr;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Entry i gets the first recent file's id plus i: the third entry has i = 2 and is shown
        // with the number 3. These actions are not in the command map, so the periodic refresh
        // does not touch them.
        const unsigned id = cmd::kRecentFile1 + static_cast<unsigned>(i);
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i])), this);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_pFileMenu->insertAction(exit, action);
        m_recentActions.push_back(action);
    }
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    m_pFileMenu->insertAction(exit, separator);
    // Remembered with the entries so that the next rebuild removes it too.
    m_recentActions.push_back(separator);
}

void CMainFrame::SetStatusPaneText(int id, const std::string& text)
{
    if (m_pStatusBar)
        m_pStatusBar->SetPaneText(static_cast<unsigned>(id), text);
}

// Restores the pointer on the first call while the flag is clear; after that the many mouse moves
// cost only this test.
void CMainFrame::ShowSystemCursorOnce()
{
    if (m_bCursorShown == 0) {
        // The view hides the pointer over the drawing with a blank cursor of its own.
        if (m_pView)
            m_pView->unsetCursor();
        m_bCursorShown = 1;
    }
}

// ---- window events ------------------------------------------------------------------------------

bool CMainFrame::event(QEvent* event)
{
    // The flag makes later paints pass by, so the timer is started once.
    if (event->type() == QEvent::Paint && m_pIdleTimer != nullptr && !m_bIdleTimerStarted) {
        m_bIdleTimerStarted = true;
        m_pIdleTimer->start();
    }
    return CPersistentFrame::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove ||
        event->type() == QEvent::Enter)
        ShowSystemCursorOnce();
    // The event is only observed; its handling is left to the base class.
    return CPersistentFrame::eventFilter(watched, event);
}

// The order is fixed: the document is asked first and may refuse, then the simulation is stopped,
// and only then is the document closed. An ignored event leaves the window open with its document.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_pDocument && !m_pDocument->CanCloseFrame()) {
        event->ignore();
        return;
    }
    // Exit: the simulation worker stops and is joined before the job goes;
    // one that does not end in time keeps the program open.
    if (!StopActiveSimulationWorker()) {
        event->ignore();
        return;
    }
    if (m_pDocument)
        m_pDocument->OnCloseDocument();
    CPersistentFrame::closeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts whatever carries a link; whether it is a local file is decided at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first of several dropped files counts. If it is not local, nothing is opened.
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    OpenDroppedFile(urls.front().toLocalFile().toStdString());
}

// False without a document, since opening goes through the present one; otherwise whether it
// opened the file.
bool CMainFrame::OpenDroppedFile(const std::string& path)
{
    if (!m_pDocument)
        return false;
    activateWindow();
    return m_pDocument->OpenDocumentFile(path) != 0;
}
