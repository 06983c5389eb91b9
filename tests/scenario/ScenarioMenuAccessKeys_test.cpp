// The menus from the keyboard: a user who opens NCprogram reaches Settings
// and its Grid size with their access keys, and Draw's Arc menu with its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_ScenarioMenuAccessKeys {

// The match is on the full text, ampersand included, so a menu whose access key moved to another
// letter gives null, as does an item that opens no menu.
QMenu* TopMenu(ScenarioApp& app, const QString& text)
{
    for (QAction* action : app.Frame()->menuBar()->actions())
        if (action->text() == text)
            return action->menu();
    return nullptr;
}

// Looks only at the menu's direct items; a deeper level takes another call on the result.
QMenu* SubMenu(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action->menu();
    return nullptr;
}

void CloseMenus()
{
    // The active popup is asked for anew on each pass, since closing a submenu leaves its parent
    // menu as the next one to close.
    while (QApplication::activePopupWidget() != nullptr)
        QApplication::activePopupWidget()->close();
}

}  // namespace detail_ScenarioMenuAccessKeys

TEST(ScenarioMenuAccessKeys, SettingsAndGridSizeOpenFromTheKeyboard)
{
    namespace d = detail_ScenarioMenuAccessKeys;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    QMenu* program = d::TopMenu(app, "&NCprogram");
    ASSERT_NE(program, nullptr);
    QMenu* settings = d::SubMenu(program, "S&ettings");
    ASSERT_NE(settings, nullptr);

    app.Menu("NCprogram");
    // The key goes to the menu widget itself, so the menu has to be up first; inside an open menu
    // the bare letter is enough, without Alt.
    ASSERT_TRUE(ScenarioApp::WaitFor([program] { return program->isVisible(); }));
    QTest::keyClick(program, Qt::Key_E);
    ASSERT_TRUE(ScenarioApp::WaitFor([settings] { return settings->isVisible(); }))
        << "E did not open Settings";
    bool asked = false;
    // Queued before the key is pressed, because the dialog is modal and has to find its answer
    // waiting.
    app.OnNextModal("the dialog 'Grid size'", [&asked](QWidget* window) {
        asked = true;
        EXPECT_EQ(window->windowTitle().toStdString(), "Grid size");
        scenario::Press(window, "Cancel");
    });
    QTest::keyClick(settings, Qt::Key_Z);
    // A failed EXPECT does not end the test, so the open menus are still closed below.
    EXPECT_TRUE(app.WaitAnswered()) << "Z did not choose Grid size";
    EXPECT_TRUE(asked);
    d::CloseMenus();
}

TEST(ScenarioMenuAccessKeys, DrawOpensItsArcMenuFromTheKeyboard)
{
    namespace d = detail_ScenarioMenuAccessKeys;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    QMenu* draw = d::TopMenu(app, "&Draw");
    ASSERT_NE(draw, nullptr);
    QMenu* arc = d::SubMenu(draw, "&Arc");
    ASSERT_NE(arc, nullptr);
    app.Menu("Draw");
    ASSERT_TRUE(ScenarioApp::WaitFor([draw] { return draw->isVisible(); }));
    QTest::keyClick(draw, Qt::Key_A);
    ASSERT_TRUE(ScenarioApp::WaitFor([arc] { return arc->isVisible(); })) << "A did not open Arc";
    // Every item of the Arc menu but Parallel answers to a key of its own.
    QString keys;
    for (QAction* action : arc->actions()) {
        const QString text = action->text();
        const int amp = text.indexOf('&');
        // The second bound keeps at() inside the text when the ampersand is its last character;
        // "&Arc" has it at 0 and yields "a".
        if (!action->isSeparator() && amp >= 0 && amp + 1 < text.size())
            keys += text.at(amp + 1).toLower();
    }
    // Separators count in the size too, so exactly one entry of any sort may lack a letter: six
    // entries need five letters.
    EXPECT_EQ(keys.size(), arc->actions().size() - 1) << keys.toStdString();
    d::CloseMenus();
}
