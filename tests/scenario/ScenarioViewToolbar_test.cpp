// The view toolbar as the user meets it: its first button hides the basic
// objects and stays pressed while they are hidden; List is on it too.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVToolBar.h"

using scenario::ScenarioApp;
using scenario::Startup;

TEST(ScenarioViewToolbar, HideBasicObjectsIsTheFirstButtonAndShowsItsState)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    CTAVToolBar* bar = app.Frame()->GetToolBar(428);
    ASSERT_NE(bar, nullptr);
    std::vector<QAction*> buttons;
    for (QAction* action : bar->actions())
        if (!action->isSeparator()) buttons.push_back(action);
    ASSERT_FALSE(buttons.empty());
    QAction* hide = buttons.front();
    EXPECT_EQ(hide->toolTip().toStdString().rfind("Show/Hide basic objects", 0), 0u) << hide->toolTip().toStdString();
    bool list = false;
    for (QAction* action : buttons) list = list || action->toolTip().startsWith("List") || action->text() == "List";
    EXPECT_TRUE(list) << "no List button";

    // A button is enabled by the idle update after start-up; a disabled
    // action ignores trigger(), as the real button ignores a click.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        app.Frame()->UpdateAllCommandUI();
        return hide->isEnabled();
    }));
    EXPECT_FALSE(hide->isChecked());
    hide->trigger();
    app.Frame()->UpdateAllCommandUI();
    EXPECT_TRUE(hide->isChecked()) << "the button is not pressed while the objects are hidden";
    EXPECT_TRUE(app.MenuItemChecked("View/Hide basic objects"));
    hide->trigger();
    app.Frame()->UpdateAllCommandUI();
    EXPECT_FALSE(hide->isChecked());
}
