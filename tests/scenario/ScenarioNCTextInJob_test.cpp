// A job's NC program pane as a machinist fills it: NCprogram > Single
// motions writes the blocks through the shipped post in the lathe's words,
// X as a diameter and Z, and blocks inserted there are not dropped when
// another program is opened into the pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVOView.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarionctextinjob {

// The pane's lines without their block numbers.
std::vector<std::string> Blocks(ScenarioApp& app)
{
    std::vector<std::string> blocks;
    const QString text = app.Frame()->GetNCProgramEdit()->toPlainText();
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        const std::string l = line.trimmed().toStdString();
        blocks.push_back(l.rfind("N", 0) == 0 ? l.substr(l.find(' ') + 1) : l);
    }
    return blocks;
}

// A single motion from NCprogram/Single motions: its dialog's fields typed
// (X is the first, Z the second), OK.
void Motion(ScenarioApp& app, const std::string& item, const std::vector<std::pair<int, std::string>>& fields)
{
    SCOPED_TRACE(item);
    app.OnNextModal("the dialog of " + item, [fields](QWidget* window) {
        for (const auto& [id, text] : fields)
            scenario::TypeInto(window, id, text);
        scenario::Press(window, "OK");
    });
    app.Menu("NCprogram/Single motions/" + item);
    ASSERT_TRUE(app.WaitAnswered());
}

}  // namespace detail_scenarionctextinjob

using namespace detail_scenarionctextinjob;

TEST(ScenarioNCTextInJob, SingleMotionsWriteTheLathesWordsAndStayWhenAnotherProgramIsOpened)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scenario::InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(scenario::SelectFirstMachine(app));
    ASSERT_NO_FATAL_FAILURE(Motion(app, "Rapid traverse", {{5949, "81"}, {5901, "7"}}));
    ASSERT_NO_FATAL_FAILURE(Motion(app, "Circular CW", {{5949, "50"}, {5901, "-5"}, {5772, "5"}}));
    const std::vector<std::string> written{"G00 X81. Z7.", "G99 G02 X50. Z-5. R5."};
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return Blocks(app) == written; }))
        << ::testing::PrintToString(Blocks(app));

    // Another program opened into the pane: the inserted blocks are offered
    // for saving; Cancel keeps them and the pane as it was.
    const std::filesystem::path other = app.UserFolder() / "other.prg";
    std::ofstream(other) << "O0002\n";
    app.AnswerFileDialog(other);
    app.AnswerMessage("Save changes to the NC program?", QMessageBox::Cancel);
    app.Menu("File/Open NCprogram");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(Blocks(app), written);

    // No lets them go and opens the program.
    app.AnswerFileDialog(other);
    app.AnswerMessage("Save changes to the NC program?", QMessageBox::No);
    app.Menu("File/Open NCprogram");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return Blocks(app) == std::vector<std::string>{"O0002"}; }))
        << ::testing::PrintToString(Blocks(app));
}

// Blocks inserted into the pane and not saved are offered for saving before
// NCprogram writes a new program into the pane: Cancel keeps them and writes
// nothing; No lets the new program take the pane.
TEST(ScenarioNCTextInJob, BlocksInsertedStayWhenTheProgramIsWrittenAgain)
{
    ScenarioApp app;
    const std::filesystem::path job = app.UserFolder() / "shaft.tav";
    std::filesystem::copy_file(tavotest::DataDir() / "machining" / "shopjobs" / "shaft.tav", job,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(job, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    ASSERT_NO_FATAL_FAILURE(scenario::InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(scenario::SelectFirstMachine(app));
    ASSERT_NO_FATAL_FAILURE(Motion(app, "Rapid traverse", {{5949, "81"}, {5901, "7"}}));
    const std::vector<std::string> written{"G00 X81. Z7."};
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return Blocks(app) == written; }))
        << ::testing::PrintToString(Blocks(app));

    app.AnswerMessage("Save changes to the NC program?", QMessageBox::Cancel);
    app.Menu("NCprogram/NCprogram");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(Blocks(app), written);

    app.AnswerMessage("Save changes to the NC program?", QMessageBox::No);
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "shaft.NC");
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return Blocks(app).size() > 10; }))
        << ::testing::PrintToString(Blocks(app));
}

// NCprogram/Contouring on a shaft (Ø40 from Z0 to Z-50, Ø60 to Z-80) on a
// Ø60 bar: a click on the Ø60 finds the part and the bar; Done in 'Select
// object' goes on with the one chosen and asks for the start point, the
// list gone; start and end clicked, the outline is written in X (diameter)
// and Z.
TEST(ScenarioNCTextInJob, ContouringAShaftGoesOnFromSelectObject)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scenario::InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(scenario::SelectFirstMachine(app));
    ASSERT_NO_FATAL_FAILURE(scenario::DrawPolyline(app, {"0,0", "40,0", "40,-50", "60,-50", "60,-80", "0,-80"}));
    ASSERT_NO_FATAL_FAILURE(scenario::DefinePartOnBar(app, -25.0, 20.0, "81", "60", "0"));
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("NCprogram/Contouring");
    app.ClickAt(-65.0, 30.0);
    QWidget* list = nullptr;
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Select object"))
                list = w;
        return list != nullptr;
    })) << "no 'Select object' for the part on the bar";
    std::string shown;
    if (auto* rows = list->findChild<QTreeWidget*>()) {
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            shown += rows->topLevelItem(i)->text(0).toStdString() + "; ";
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            if (rows->topLevelItem(i)->text(0).startsWith(QStringLiteral("Part")))
                rows->setCurrentItem(rows->topLevelItem(i));
    }
    scenario::Press(list, "Done");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.EntryPrompt().find("start point") != std::string::npos; }))
        << app.EntryPrompt() << " rows " << shown << " messages " << ::testing::PrintToString(app.Messages())
        << " command " << app.View()->m_nCurrentCommand << " step " << app.View()->m_nStep;
    EXPECT_FALSE(list->isVisible()) << "the same list opened again";
    app.ClickAt(0.0, 0.5);    // start at Z0 on the axis
    app.ClickAt(-80.0, 29.5); // end at Z-80 on the Ø60
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.View()->m_nCurrentCommand == -1; }))
        << app.EntryPrompt() << ::testing::PrintToString(app.Messages());
    EXPECT_FALSE(list->isVisible()) << "the list opened again";
    EXPECT_EQ(Blocks(app), (std::vector<std::string>{"G00 X0. Z0.", "G99 G01 X40.", "Z-50.", "X60.", "Z-80."}));
}
