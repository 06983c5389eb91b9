// A new job, and a job opened after another, start clean: nothing of the
// job before stays on the screen or is offered for saving with them.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "documents/LegacyFixture.h"
#include "geometry/drawing/CEntityList.h"
#include "job/CJob.h"
#include "ncmode/ui/CCompileStatusPage.h"
#include "ncmode/ui/NCModeCommandsUi.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/SimulationHosting.h"
#include "simulation/ui/CTAVOSimulationPage.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarionewandopenagain {

namespace fs = std::filesystem;

using World = std::array<double, 4>;

World WorldWindow(ScenarioApp& app)
{
    World w{};
    app.View()->GetWorldWindow(&w[0], &w[1], &w[2], &w[3]);
    return w;
}

bool SameWorld(const World& a, const World& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-6 * (1.0 + std::abs(a[i])))
            return false;
    return true;
}

CCompileStatusPage* SyntaxStatus(ScenarioApp& app)
{
    for (QWidget* widget : app.Frame()->findChildren<QWidget*>())
        if (auto* page = dynamic_cast<CCompileStatusPage*>(widget))
            return page;
    return nullptr;
}

// The tool number row of the simulation page (empty before a run).
std::string ToolShown(simulation::CTAVOSimulationPage* page)
{
    constexpr int kToolNumberRow = 2;
    const QTreeWidgetItem* row = page != nullptr ? page->List()->topLevelItem(kToolNumberRow) : nullptr;
    return row != nullptr ? row->text(1).trimmed().toStdString() : std::string();
}

// The shaft's NC program written into the pane and checked with Syntax,
// the job simulated to its end, the start of a Plain face typed (its point
// marked) and left with Esc, and the view zoomed into a window.
void WorkOnTheShaft(ScenarioApp& app)
{
    ASSERT_NO_FATAL_FAILURE(scenario::InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(scenario::SelectFirstMachine(app));
    scenario::WriteNCProgram(app, app.UserFolder() / "shaft.nc");
    ASSERT_FALSE(app.Frame()->GetNCProgramEdit()->toPlainText().isEmpty());
    app.ToolbarButton("Syntax");
    ASSERT_NE(SyntaxStatus(app), nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !SyntaxStatus(app)->Summary()->text().isEmpty(); }));

    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_NO_FATAL_FAILURE(scenario::SimulateJobToTheEnd(app, "Line mode"));
    ASSERT_FALSE(ToolShown(app.Frame()->GetErrorSimulationPage()).empty());

    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Cutting parameters not found", QMessageBox::Ok);
    scenario::ChooseTool(app, "External turn");
    app.Menu("Machining/Turning/Plain face");
    ASSERT_TRUE(app.WaitAnswered());
    app.TypeEntry("20,2");
    ASSERT_EQ(app.EntryPrompt(), "Select end X on BLANK or PART");
    ASSERT_EQ(app.View()->m_nMarkCount, 1);
    app.KeyOverView(Qt::Key_Escape);

    app.Menu("View/Zoom");
    app.ClickAt(-10.0, 5.0);
    app.ClickAt(-30.0, 20.0);
}

// The File menu opened from the menu bar and its recent file of the name
// clicked.
void OpenRecentFile(ScenarioApp& app, const std::string& name)
{
    QMenuBar* bar = app.Frame()->menuBar();
    QAction* file = app.MenuAction("File");
    ASSERT_TRUE(file != nullptr && file->menu() != nullptr);
    QMenu* menu = file->menu();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
    ASSERT_TRUE(ScenarioApp::WaitFor([menu] { return menu->isVisible(); }));
    QAction* recent = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLatin1Char('&')) && action->text().endsWith(QString::fromStdString(name)))
            recent = action;
    if (recent == nullptr)
        menu->close();
    ASSERT_NE(recent, nullptr) << "the File menu does not list " << name;
    const QPoint at = menu->actionGeometry(recent).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
}

bool HasMenu(ScenarioApp& app, const std::string& text)
{
    const std::vector<std::string> menus = app.MenuBarTexts();
    return std::find(menus.begin(), menus.end(), text) != menus.end();
}

class ScenarioNewAndOpenAgain : public ::testing::TestWithParam<bool> {};

}  // namespace detail_scenarionewandopenagain

namespace snoa = detail_scenarionewandopenagain;
using snoa::ScenarioNewAndOpenAgain;

// After File/New (false) or File/Open of the tube (true): the NC program
// pane and its syntax status are empty, the simulation pages show no tool
// of the shaft, the start marked on the shaft is gone, and the view shows
// what Zoom limits (new) or Zoom all (opened) shows.
TEST_P(ScenarioNewAndOpenAgain, NothingOfTheShaftStaysOnTheScreen)
{
    const bool open = GetParam();
    ScenarioApp app;
    const std::filesystem::path shaft = scenario::SavedJob(app, "external_shaft", true);
    const std::filesystem::path tube = app.CopyFixture("machining/shopjobs/tube.tav");
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {shaft.string()}));
    ASSERT_NO_FATAL_FAILURE(snoa::WorkOnTheShaft(app));
    const snoa::World zoomed = snoa::WorldWindow(app);

    // Whatever the Machining mode proposed for the shaft is not kept.
    app.AllowMessage("Save changes to", QMessageBox::No);
    if (open) {
        app.AnswerFileDialog(tube);
        app.Menu("File/Open...");
    } else {
        app.Menu("File/New");
    }
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.Doc()->GetPathName(), open ? tube.string() : std::string());

    EXPECT_EQ(app.Frame()->GetNCProgramEdit()->toPlainText().toStdString(), "");
    EXPECT_EQ(app.Frame()->GetNCProgramEdit()->IsModified(), 0);
    EXPECT_EQ(snoa::SyntaxStatus(app)->Summary()->text().toStdString(), "");
    EXPECT_EQ(snoa::SyntaxStatus(app)->List()->topLevelItemCount(), 0);
    EXPECT_EQ(snoa::ToolShown(app.Frame()->GetErrorSimulationPage()), "");
    EXPECT_EQ(snoa::ToolShown(simulationhost::SimulationPage(*app.View())), "");
    EXPECT_EQ(app.View()->m_nMarkCount, 0) << "the start marked on the shaft is still drawn";

    const snoa::World shown = snoa::WorldWindow(app);
    EXPECT_FALSE(snoa::SameWorld(shown, zoomed)) << "the shaft's zoom is kept";
    app.Menu(open ? "View/Zoom all" : "View/Zoom limits");
    EXPECT_TRUE(snoa::SameWorld(shown, snoa::WorldWindow(app)))
        << "the view does not show the " << (open ? "whole tube" : "drawing limits");
}

INSTANTIATE_TEST_SUITE_P(NewOrOpen, ScenarioNewAndOpenAgain, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FileOpen" : "FileNew");
                         });

// A version 7.1 file read once stands in the recent file list; chosen
// there while an NC program is open, it is read as the job it is: the job's
// menus, its drawing, and the program's text gone from the pane.
TEST(ScenarioOpenOldJob, AVersion71FileFromTheRecentListOfAnNCProgramIsAJob)
{
    ScenarioApp app;
    const std::filesystem::path old = app.UserFolder() / "old.tvt";
    tavotest::WriteBytes(old, legacyfixture::File(10, 25, 2, {{0, 10, 20, 10}}));
    const std::filesystem::path program = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.AnswerFileDialog(old);
    app.Menu("File/Read version 7.1 file");
    ASSERT_TRUE(app.WaitAnswered());
    app.AnswerFileDialog(program);
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    ASSERT_FALSE(snoa::HasMenu(app, "Draw"));
    ASSERT_FALSE(app.Frame()->GetNCProgramEdit()->toPlainText().isEmpty());

    snoa::OpenRecentFile(app, "old.tvt");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return snoa::HasMenu(app, "Draw") && snoa::HasMenu(app, "Machining"); }))
        << "the job's menus are missing: " << ::testing::PrintToString(app.MenuBarTexts());
    EXPECT_EQ(app.Doc()->Job().Drawing().GetCount(), 1);
    EXPECT_EQ(app.Frame()->GetNCProgramEdit()->toPlainText().toStdString(), "");
    EXPECT_EQ(app.View()->GetWorkingMode(), 0);
}
