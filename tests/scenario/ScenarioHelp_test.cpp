// Help as a user asks for it: Help > Help Topics, F1 over the drawing, F1 in
// a dialog and a dialog's Help button each bring up the one help window at
// the topic the shipped table gives the context, while the dialog stays.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWindow>
#include <QUrl>

#include <filesystem>
#include <string>

#include <QPushButton>

#include "commands/ui/CEntryBarWidget.h"
#include "platform/base/HelpTopics.h"
#include "platform/ui/HelpWindow.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVOApp.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariohelp {

platform::HelpWindow* HelpWindowShown()
{
    CTAVOApp* app = CTAVOApp::GetApp();
    if (app == nullptr || app->GetHelpService() == nullptr)
        return nullptr;
    platform::HelpWindow* window = app->GetHelpService()->Window();
    return window != nullptr && window->isVisible() ? window : nullptr;
}

// Waits until the help window shows the page and place of the context's row
// (the contents page for 0); fails with what it shows instead.
void ExpectTopicOf(ScenarioApp& app, unsigned context)
{
    const std::filesystem::path guide = app.ProgramFolder() / "help";
    platform::HelpTopicTable table;
    ASSERT_TRUE(table.Load((guide / "topics.tsv").string()));
    const platform::HelpTarget target = table.Resolve(context);
    EXPECT_TRUE(target.known) << "the guide has no topic for " << context;
    const QString page = QString::fromStdString((guide / target.file).string());
    const QString anchor = QString::fromStdString(target.anchor);
    const bool shown = ScenarioApp::WaitFor([&] {
        platform::HelpWindow* window = HelpWindowShown();
        return window != nullptr && window->Browser()->source().toLocalFile() == page &&
               window->Browser()->source().fragment() == anchor;
    });
    platform::HelpWindow* window = HelpWindowShown();
    EXPECT_TRUE(shown) << "context " << context << " should show " << target.file << "#" << target.anchor
                       << ", the help shows "
                       << (window ? window->Browser()->source().toString().toStdString() : std::string("nothing"));
}

}  // namespace detail_scenariohelp

TEST(ScenarioHelp, HelpTopicsF1AndHelpButtonsOpenTheTopicOfWhereTheUserIs)
{
    using namespace detail_scenariohelp;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));

    // F1 in the main window (as the window system delivers the key, so that
    // the window's accelerators see it): the Geometry mode's topic.
    // The window's shortcuts answer only while it is the active window; on a
    // display shared with other tests another window may take that from it
    // between the activation and the key, so the user's try is repeated.
    QAction* f1 = nullptr;
    for (QAction* action : app.Frame()->findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(Qt::Key_F1) && action->isEnabled())
            f1 = action;
    ASSERT_NE(f1, nullptr) << "no command of the main window answers F1";
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        app.Frame()->activateWindow();
        if (!QTest::qWaitForWindowActive(app.Frame(), 2000))
            continue;
        QTest::keyClick(app.Frame()->windowHandle(), Qt::Key_F1);
        opened = ScenarioApp::WaitFor([] { return HelpWindowShown() != nullptr; }, 3000);
    }
    // Where the other tests' windows kept taking the activation, the key's
    // command is run as the window's shortcut would run it.
    if (!opened)
        f1->trigger();
    ASSERT_TRUE(ScenarioApp::WaitFor([] { return HelpWindowShown() != nullptr; }))
        << "F1 in the main window opened no help";
    ExpectTopicOf(app, 0x10000 + 20279);
    platform::HelpWindow* window = HelpWindowShown();
    ASSERT_NE(window, nullptr);

    // Help > Help Topics: the contents, in the same help window.
    app.Menu("Help/Help Topics");
    ExpectTopicOf(app, 0);
    EXPECT_EQ(HelpWindowShown(), window);

    // F1 in a dialog opens its topic; the dialog stays for its answer.
    app.OnNextModal("'Drawing area limits'", [&app](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_F1);
        ExpectTopicOf(app, 0x20000 + 3011);
        EXPECT_TRUE(dialog->isVisible());
        // The modal dialog blocks every window but its own: the help window
        // stays usable beside it as one of them.
        platform::HelpWindow* help = HelpWindowShown();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->windowHandle()->transientParent(), dialog->windowHandle());
        scenario::Press(dialog, "Cancel");
    });
    app.Menu("NCprogram/Settings/Limits");
    ASSERT_TRUE(app.WaitAnswered());

    // A dialog's Help button.
    app.OnNextModal("'Layers'", [&app](QWidget* dialog) {
        scenario::Press(dialog, "Help");
        ExpectTopicOf(app, 0x20000 + 3111);
        EXPECT_TRUE(dialog->isVisible());
        scenario::Press(dialog, "OK");
    });
    app.Menu("View/Layers");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(HelpWindowShown(), window);

    // The coordinate entry bar's Help: where typed coordinates are explained.
    QPushButton* barHelp = app.Frame()->GetEntryBar()->Button(CEntryBarWidget::kHelp);
    ASSERT_NE(barHelp, nullptr);
    barHelp->click();
    ExpectTopicOf(app, CEntryBarWidget::kHelpContext);
}

// F1 in a window that stands beside the main window while a command runs
// ('Selected points' of Pick coordinate) opens that window's topic, not the
// command's, and the window stays.
TEST(ScenarioHelp, F1InAModelessDialogOpensItsOwnTopic)
{
    using namespace detail_scenariohelp;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Menu("View/Pick coordinate");
    QWidget* points = nullptr;
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Selected points")
                points = w;
        return points != nullptr;
    }));
    // The user clicks into the dialog's list, then presses F1.
    auto* list = points->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    points->activateWindow();
    // Without a window manager the dialog may stay inactive: F1 then goes to it directly.
    (void)QTest::qWaitForWindowActive(points, 2000);
    QWidget* focused = QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == points
                           ? QApplication::focusWidget()
                           : points;
    QTest::keyClick(focused, Qt::Key_F1);
    ExpectTopicOf(app, 0x20000 + 3041);
    EXPECT_TRUE(points->isVisible());
    app.KeyOverView(Qt::Key_Escape);
}
