// What the user reads beside the commands: the status bar shows the prompt
// of the menu item under the pointer, a toolbar button its tool tip, and a
// command shared by two menus reads in each as that menu names it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVToolBar.h"
#include "shell/MenuTables.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariomenuprompts {

// Opens the top-level menu and rests the pointer on its item; the status
// bar's message once it shows the item's prompt (empty when it never does).
std::string PromptShownOver(ScenarioApp& app, const std::string& top, const std::string& item)
{
    QMenuBar* bar = app.Frame()->menuBar();
    QAction* popup = app.MenuAction(top);
    QAction* action = app.MenuAction(top + "/" + item);
    if (popup == nullptr || action == nullptr || popup->menu() == nullptr)
        return "no item " + top + "/" + item;
    QMenu* menu = popup->menu();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(popup).center());
    if (!ScenarioApp::WaitFor([menu] { return menu->isVisible(); }))
        return "the menu did not open";
    const QPoint at = menu->actionGeometry(action).center();
    QTest::mouseMove(menu, at);
    QStatusBar* status = app.Frame()->statusBar();
    const QString expected = action->statusTip();
    bool shown = ScenarioApp::WaitFor([&] { return status->currentMessage() == expected; }, 5000);
    if (!shown) {
        // The server's own pointer may rest over another item and take the
        // hover back: the menu's own hover then.
        menu->setActiveAction(action);
        shown = ScenarioApp::WaitFor([&] { return status->currentMessage() == expected; }, 5000);
    }
    const std::string message = status->currentMessage().toStdString();
    while (QApplication::activePopupWidget() != nullptr)
        QApplication::activePopupWidget()->close();
    return message;
}

}  // namespace detail_scenariomenuprompts

TEST(ScenarioMenuPrompts, TheStatusBarShowsTheItemsPromptAndAButtonItsTip)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    EXPECT_EQ(detail_scenariomenuprompts::PromptShownOver(app, "Draw", "Groove"),
              "Draws a symmetrical radial or face groove");
    EXPECT_EQ(detail_scenariomenuprompts::PromptShownOver(app, "View", "Zoom all"),
              "Shows all the objects on the screen");

    CTAVToolBar* view = app.Frame()->GetToolBar(shellmenus::kToolbarView);
    ASSERT_NE(view, nullptr);
    auto* zoom = qobject_cast<QToolButton*>(view->ButtonFor(app.Frame()->ActionFor(20003)));
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([zoom] { return zoom->isVisible(); }));
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), zoom->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(zoom, &help);
    EXPECT_TRUE(ScenarioApp::WaitFor([] { return QToolTip::isVisible() && QToolTip::text() == "Zoom"; }))
        << QToolTip::text().toStdString();
    QToolTip::hideText();
    ASSERT_TRUE(ScenarioApp::WaitFor([] { return !QToolTip::isVisible(); }));
    // With the "Tool bar tool tips" switch off a button keeps its tip to itself.
    view->SetToolTipsShown(false);
    QApplication::sendEvent(zoom, &help);
    QApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
    view->SetToolTipsShown(true);
    app.Quit();
}

TEST(ScenarioMenuPrompts, TheNCProgramMenusEnquireCarriesItsCheckMark)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    app.Frame()->m_bEnquireCld = 1;
    EXPECT_TRUE(app.MenuItemChecked("Simulate/View/Enquire"));
    app.Quit();
}

TEST(ScenarioMenuPrompts, TheJobsScriptItemIsNotTheNCProgramMenusEnquire)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Frame()->m_bEnquireCld = 1;
    QAction* script = app.MenuAction("NCprogram/Utilities/Script");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(app.MenuAction("NCprogram/Utilities/Enquire"), nullptr);
    EXPECT_FALSE(app.MenuItemChecked("NCprogram/Utilities/Script"));
    EXPECT_FALSE(script->isCheckable());
    EXPECT_TRUE(app.MenuItemEnabled("NCprogram/Utilities/Script"));
    app.Quit();
}
