// The main window as the user meets it on a 1024 x 768 screen: every tool
// bar button shows a picture of its own (no text), the pictures of
// neighbours differ, and resting the pointer on a button shows its tool
// tip; the entry bar's prompt is blue; the side pane's Simulation page
// shows the job and the highlight switch before any run, and keeps its
// width through one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <map>
#include <string>

#include "common/TestSupport.h"
#include "platform/services/Profile.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVToolBar.h"
#include "simulation/control/SimulationController.h"
#include "simulation/ui/CTAVOSimulationPage.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariomainwindow {

// The pixels of a button that are not its panel (the colour at its corner).
int PictureSize(const QImage& button)
{
    const QRgb panel = button.pixel(1, 1);
    int count = 0;
    for (int y = 2; y < button.height() - 2; ++y)
        for (int x = 2; x < button.width() - 2; ++x)
            count += button.pixel(x, y) != panel ? 1 : 0;
    return count;
}

// The tool tip shown when the pointer rests on the button.
std::string ShownTip(QToolButton& button)
{
    QToolTip::hideText();
    const QPoint centre = button.rect().center();
    QHelpEvent rest(QEvent::ToolTip, centre, button.mapToGlobal(centre));
    QApplication::sendEvent(&button, &rest);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

// The shop's shaft job, copied where the user keeps it; opened at start-up.
std::filesystem::path ShaftJob(ScenarioApp& app)
{
    namespace fs = std::filesystem;
    const fs::path job = app.UserFolder() / "shaft.tav";
    fs::copy_file(tavotest::DataDir() / "machining" / "shopjobs" / "shaft.tav", job,
                  fs::copy_options::overwrite_existing);
    fs::permissions(job, fs::perms::owner_write, fs::perm_options::add);
    return job;
}

QDockWidget* RightPane(ScenarioApp& app)
{
    for (QDockWidget* pane : app.Frame()->findChildren<QDockWidget*>())
        if (app.Frame()->dockWidgetArea(pane) == Qt::RightDockWidgetArea && pane->isVisible())
            return pane;
    return nullptr;
}

}  // namespace detail_scenariomainwindow

TEST(ScenarioMainWindow, EveryToolbarButtonShowsItsOwnPictureAndItsToolTip)
{
    using namespace detail_scenariomainwindow;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Frame()->showNormal();
    app.Frame()->resize(1024, 768);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Frame()->width() == 1024; }));
    // Enabled by the idle update after start-up, so no picture is greyed.
    app.Frame()->UpdateAllCommandUI();

    const std::map<unsigned, std::string> tips = {
        {57600, "New"},           {57601, "Open"},       {20348, "Select machine"},
        {20243, "Start simulation"}, {20219, "Stop simulation"}, {20003, "Zoom"},
        {20004, "Zoom all"},      {20313, "Dynamic Zoom"}, {20303, "Show/Hide basic objects"},
        {59410, "List"}};
    int buttons = 0;
    for (unsigned id : {442u, 430u, 428u}) {
        SCOPED_TRACE(id);
        CTAVToolBar* bar = app.Frame()->GetToolBar(id);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        // The bar and all its buttons on the screen.
        const QRect onScreen = QRect(bar->mapTo(app.Frame(), QPoint(0, 0)), bar->size());
        EXPECT_TRUE(app.Frame()->rect().contains(onScreen)) << "the bar runs off the window";
        QImage previous;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || qobject_cast<QWidgetAction*>(action) != nullptr || !action->isVisible())
                continue;
            const unsigned command = action->data().toUInt();
            SCOPED_TRACE(command);
            auto* button = qobject_cast<QToolButton*>(bar->ButtonFor(action));
            ASSERT_NE(button, nullptr);
            ++buttons;
            EXPECT_FALSE(action->icon().isNull());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_LT(button->width(), 2 * button->iconSize().width() + 12) << "as wide as a text";
            const QImage picture = button->grab().toImage();
            EXPECT_GT(PictureSize(picture), 30) << "no picture";
            if (!previous.isNull())
                EXPECT_NE(picture, previous) << "looks as the button before it";
            previous = picture;
            const std::string tip = ShownTip(*button);
            EXPECT_FALSE(tip.empty());
            if (const auto it = tips.find(command); it != tips.end())
                EXPECT_EQ(tip, it->second);
        }
    }
    EXPECT_GE(buttons, 25);
    QToolTip::hideText();
}

// The NC program's menu bar carries Syntax, whose tool bar button shows a
// picture: the bar shows the item's text, and its items still answer a click.
TEST(ScenarioMainWindow, TheMenuBarShowsTextsWhereButtonsShowPictures)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    bool syntax = false;
    for (QAction* top : app.Frame()->menuBar()->actions()) {
        EXPECT_TRUE(top->icon().isNull()) << top->text().toStdString();
        syntax = syntax || scenario::CleanText(top->text()) == "Syntax";
    }
    EXPECT_TRUE(syntax);
    // A fresh installation: Machine offers to make its database first.
    app.AnswerMessage("Machines database not present", QMessageBox::No);
    app.AnswerMessage("copy the file 'Machines.mdb' from your backup", QMessageBox::Ok);
    app.Menu("Machine");
    EXPECT_TRUE(app.WaitAnswered());
}

// The prompt of a drawing command, as the window shows it at the bottom.
TEST(ScenarioMainWindow, TheEntryBarsPromptIsBlue)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Menu("Draw/Line/Point - point");
    ASSERT_EQ(app.EntryPrompt(), "Specify the start point");
    auto* prompt = app.Frame()->findChild<QLabel*>(QStringLiteral("5455"));
    ASSERT_NE(prompt, nullptr);
    const QRect shown(prompt->mapTo(app.Frame(), QPoint(0, 0)), prompt->size());
    const QImage window = app.Frame()->grab().toImage();
    int blue = 0, dark = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const QColor c = window.pixelColor(x, y);
            blue += c.blue() > 150 && c.red() < 110 && c.green() < 110 ? 1 : 0;
            dark += c.blue() < 110 && c.red() < 110 && c.green() < 110 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 40) << "the prompt's letters are not blue";
    EXPECT_EQ(dark, 0) << "the prompt's letters are dark";
    app.KeyOverView(Qt::Key_Escape);
}

// Before the first run of a session the side pane's Simulation page shows
// the highlight switch as it is and changes it, and names the job's machine.
TEST(ScenarioMainWindow, TheSidePanesSimulationPageShowsTheJobBeforeAnyRun)
{
    using simulation::CTAVOSimulationPage;
    ScenarioApp app;
    const std::filesystem::path job = detail_scenariomainwindow::ShaftJob(app);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    CTAVOSimulationPage* page = app.Frame()->GetErrorSimulationPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_TRUE(page->HighlightNC()->isChecked()) << "the switch is on";
    QTest::mouseClick(page->HighlightNC(), Qt::LeftButton);
    EXPECT_FALSE(page->HighlightNC()->isChecked());
    EXPECT_EQ(platform::GetProfileInt("Setting", "Hilite NC", 1), 0);
    QTest::mouseClick(page->HighlightNC(), Qt::LeftButton);
    EXPECT_EQ(platform::GetProfileInt("Setting", "Hilite NC", 0), 1);

    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::string machine = app.Doc()->Job().MachineName();
    ASSERT_FALSE(machine.empty());
    EXPECT_EQ(page->ValueText(CTAVOSimulationPage::kRowMachine), machine);
    app.Menu("File/Save");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    app.Quit();

    // The job opened again has its machine, and the page names it at once.
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    ASSERT_EQ(app.Doc()->Job().MachineName(), machine);
    EXPECT_EQ(app.Frame()->GetErrorSimulationPage()->ValueText(CTAVOSimulationPage::kRowMachine), machine);
    EXPECT_TRUE(app.Frame()->GetErrorSimulationPage()->HighlightNC()->isChecked());
}

// The single-step prompt of a solid run fits the side pane as it is: the
// pane neither widens for it nor stays wider after the run.
TEST(ScenarioMainWindow, TheSidePaneKeepsItsWidthThroughASolidRun)
{
    ScenarioApp app;
    const std::filesystem::path job = detail_scenariomainwindow::ShaftJob(app);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    app.Frame()->showNormal();
    app.Frame()->resize(1024, 768);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Frame()->width() == 1024; }));
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    app.Menu("View/Simulate");
    QDockWidget* pane = detail_scenariomainwindow::RightPane(app);
    ASSERT_NE(pane, nullptr);
    const int width = pane->width();
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    app.Menu("Toolpath/Solid mode");
    app.Menu("Toolpath/Go to/Next tool position");
    app.Menu("Toolpath/Start");
    QLabel* prompt = app.Frame()->GetErrorSimulationPage()->Prompt();
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !prompt->text().isEmpty(); })) << "the run shows no prompt";
    QCoreApplication::processEvents();
    EXPECT_LE(pane->widget()->minimumSizeHint().width(), pane->widget()->width())
        << "the prompt asks for a wider pane";

    // On to the end of the run.
    simulation::SimulationController* run = app.View()->GetSimulationController();
    ASSERT_NE(run, nullptr);
    app.ToolbarButton("End");
    app.KeyOverView(Qt::Key_Space);
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return !run->Running() && run->GetCurrentCommand() != simulation::kCmdStartSimulation; }, 120000))
        << "the run did not end";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->width(), width);
}
