/*
 * Builds the main window around one view and one document and passes the user's commands to them.
 * Menu entries carry an id into OnCommand, except the recent files, which open their own path
 * directly. The document reaches the window only through the callbacks set in the constructor.
 * InitInstance has to follow construction, and its order matters, because the document behaves
 * differently until m_bCreated is set. Closing the window goes through the document's question
 * about unsaved changes.
 */
#include "machinedata/quillon/CMainFrame.h"

#include "machinedata/quillon/CAboutDlg.h"
#include "machinedata/quillon/QuillonPictures.h"
#include "machinedata/quillon/CQuillonDoc.h"
#include "machinedata/quillon/CQuillonView.h"
#include "machinedata/quillon/CRecentFileList.h"
#include "platform/base/StringTable.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace quillon {

CMainFrame::CMainFrame()
{
    m_view = new CQuillonView;
    setCentralWidget(m_view);
    // The document keeps a reference to the view, so the view has to exist first. At the end the
    // order is right too: m_doc is destroyed as a member before Qt deletes the window's children.
    m_doc = std::make_unique<CQuillonDoc>(*m_view);
    m_view->m_onModified = [this] { m_doc->SetModifiedFlag(true); };
    m_doc->m_setTitle = [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); };
    m_doc->m_mainWindowExists = [this] { return m_bCreated; };
    BuildMenus();
    statusBar()->showMessage(QStringLiteral("Ready"));
    for (const char* indicator : {"CAP", "NUM", "SCRL"})
        statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(indicator)));
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    // Each item says in the status bar what it does, as TAVO's items do.
    auto add = [this](QMenu* menu, const char* text, int id, const char* prompt,
                      const QKeySequence& keys = QKeySequence()) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setStatusTip(QString::fromUtf8(prompt));
        action->setData(id);
        action->setShortcut(keys);
        // The id is captured by value, as the parameters of add are gone by the time the entry is
        // chosen.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    add(m_fileMenu, "&New", ID_FILE_NEW, "Creates new machine data for a lathe", QKeySequence::New);
    add(m_fileMenu, "&Open...", ID_FILE_OPEN, "Opens a machine data file", QKeySequence::Open);
    add(m_fileMenu, "&Save", ID_FILE_SAVE, "Saves the machine data", QKeySequence::Save);
    add(m_fileMenu, "Save &As...", ID_FILE_SAVE_AS, "Saves the machine data under a new name");
    // The recent files stand in the File menu itself, between Save As and
    // Exit, refilled each time the menu opens.
    m_fileMenu->addSeparator();
    // FillRecentFiles inserts its entries before this separator, so it must exist before the first
    // call.
    m_recentEnd = m_fileMenu->addSeparator();
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { FillRecentFiles(); });
    FillRecentFiles();
    add(m_fileMenu, "E&xit", ID_APP_EXIT, "Quits the machine data builder; asks to save changes");
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, "&Contents", ID_HELP_CONTENTS, "Opens the help of the machine data builder");
    // Only the turning edition's About entry is offered.
    add(help, "&About Lorvo Duze - Machine data builder", ID_APP_ABOUT,
        "Shows the program's name, version and copyright");
}

void CMainFrame::FillRecentFiles()
{
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        // removeAction only takes the entry out of the menu. The menu is still the action's
        // parent, so without this each refill would leave the old actions alive until the menu
        // goes.
        action->deleteLater();
    }
    m_recentActions.clear();
    int index = 0;
    for (const std::string& path : RecentFiles()) {
        // Numbers start at 1 and serve as the access key: index 0 shows as "&1 " and the path with
        // id 57616, index 1 as "&2 " with id 57617.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(index + 1).arg(QString::fromStdString(path)), m_fileMenu);
        action->setStatusTip(QStringLiteral("Opens %1").arg(QString::fromStdString(path)));
        action->setData(ID_FILE_MRU_FILE1 + index);
        // The path is captured by value, so the entry does not depend on the list it came from.
        // Unsaved changes are settled first because OpenFile itself does not ask.
        connect(action, &QAction::triggered, this, [this, path] {
            if (m_doc->SaveModified())
                m_doc->OpenFile(path);
        });
        m_fileMenu->insertAction(m_recentEnd, action);
        m_recentActions.push_back(action);
        ++index;
    }
    // No file used yet: the place of the list shows, greyed.
    if (m_recentActions.empty()) {
        auto* none = new QAction(QStringLiteral("Recent File"), m_fileMenu);
        none->setEnabled(false);
        none->setData(ID_FILE_MRU_FILE1);
        none->setStatusTip(QStringLiteral("Opens a machine data file used lately"));
        m_fileMenu->insertAction(m_recentEnd, none);
        m_recentActions.push_back(none);
    }
}

void CMainFrame::InitInstance()
{
    // m_mainWindowExists still answers false here, so this call only clears the modified flag and
    // the path. Setting m_bCreated earlier would make it load the Fanuc defaults as well.
    m_doc->OnNewDocument();
    m_view->OnInitialUpdate();
    m_bCreated = true;
    // OnNewDocument sets no title, so the first one is made here in the form the document uses
    // later.
    setWindowTitle(QStringLiteral("Untitled - ") + QString::fromStdString(platform::LoadString(5502)));
    // The window starts in the screen's corner at its own size; a file
    // shown later makes it smaller when its form wants less, never larger,
    // and a form larger than the window scrolls.
    move(0, 0);
    resize(kStartSize);
    setWindowIcon(quillon::QuillonIcon(quillon::pic::kProgramIcon));
}

void CMainFrame::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_NEW: m_doc->OnFileNew(); break;
    case ID_FILE_OPEN: m_doc->OnFileOpen(); break;
    case ID_FILE_SAVE: m_doc->OnFileSave(); break;
    case ID_FILE_SAVE_AS: m_doc->OnFileSaveAs(); break;
    // close() leads to closeEvent, so Exit asks about unsaved changes just as closing the window
    // does.
    case ID_APP_EXIT: close(); break;
    case ID_HELP_CONTENTS: m_view->OnHelp(); break;
    case ID_APP_ABOUT:
    case ID_APP_ABOUT_MILL: OnAbout(); break;
    default: break;
    }
}

void CMainFrame::OnAbout()
{
    CAboutDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // False comes from Cancel, from a field its page refuses and from a save that did not happen;
    // the window then stays open with the data intact.
    if (m_doc->SaveModified())
        event->accept();
    else
        event->ignore();
}

}  // namespace quillon
