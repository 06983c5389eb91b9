#pragma once
// The builder's main window: menus, status bar, the view and its document.
#include <QMainWindow>
#include <QSize>

#include <memory>
#include <vector>

class CQuillonDoc;
class CQuillonView;
class QAction;
class QMenu;

namespace quillon {

// In a namespace of its own: the main program has a CMainFrame too.
class CMainFrame : public QMainWindow {
public:
    // Command ids of the menus.
    enum : int { ID_FILE_NEW = 57600, ID_FILE_OPEN = 57601, ID_FILE_SAVE = 57603, ID_FILE_SAVE_AS = 57604,
                 ID_FILE_MRU_FILE1 = 57616, ID_APP_EXIT = 57665, ID_HELP_CONTENTS = 32771,
                 ID_APP_ABOUT = 32772, ID_APP_ABOUT_MILL = 32773 };

    // The window's place is the screen's corner (0, 0) and its first size this.
    static constexpr QSize kStartSize{765, 580};

    CMainFrame();
    ~CMainFrame() override;

    CQuillonView& View() { return *m_view; }
    CQuillonDoc& Document() { return *m_doc; }

    // Start-up: the first document, the view's initial update, the window's
    // title, place and size.
    void InitInstance();
    // Runs a command as its menu entry does.
    void OnCommand(int id);
    void OnAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void FillRecentFiles();

    CQuillonView* m_view = nullptr;
    std::unique_ptr<CQuillonDoc> m_doc;
    QMenu* m_fileMenu = nullptr;
    // The recent files' items in the File menu, and the separator after them.
    std::vector<QAction*> m_recentActions;
    QAction* m_recentEnd = nullptr;
    bool m_bCreated = false;
};

}  // namespace quillon
