// Leaving the program with unsaved work: File/Exit and the window's close
// button ask "Save changes?" for both kinds of document; Cancel keeps the
// program and the work, Yes saves it before the program ends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

#include <filesystem>
#include <set>

#include "geometry/entities/CTavLine.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CTAVOOperationPage.h"
#include "tools/model/CToolData.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODoc.h"
#include "job/CJob.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioexit {

int CountLines(ScenarioApp& app)
{
    int count = 0;
    for (const auto& entity : app.Doc()->Job().Drawing().Entities())
        count += dynamic_cast<CTavLine*>(entity.get()) != nullptr ? 1 : 0;
    return count;
}

void DrawLine(ScenarioApp& app, const std::string& from, const std::string& to)
{
    app.Menu("Draw/Line/Point - point");
    app.TypeEntry(from);
    app.TypeEntry(to);
}

// Exit and the close button each ask; Cancel leaves everything as it was.
template <typename KeepsTheWork>
void ExpectExitAsksAndCancelKeeps(ScenarioApp& app, KeepsTheWork keepsTheWork)
{
    app.AnswerMessage("Save changes", QMessageBox::Cancel);
    app.Menu("File/Exit");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(app.MainWindowOpen());
    EXPECT_TRUE(keepsTheWork());

    app.AnswerMessage("Save changes", QMessageBox::Cancel);
    app.Frame()->close();  // the window's close button
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(app.MainWindowOpen());
    EXPECT_TRUE(keepsTheWork());
}

// The tool number of the job's operation with the name; -1 without one.
int ToolOf(ScenarioApp& app, const std::string& name)
{
    for (const auto& item : app.Doc()->Job().Operations().GetSequence())
        if (const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
            operation != nullptr && operation->GetName() == name)
            return operation->GetToolNumber();
    return -1;
}

}  // namespace detail_scenarioexit

// The bushing's OD contour (its 35 degree insert) gets the library's first
// external turning tool from the tree: a double click on its tool's row, the
// tool picked in 'Select tool', OK. The job has that tool at T1 already: the
// operation takes it from there or is refused with it, and no two stations
// hold the same tool. A refused change leaves the job as it was (Exit asks
// nothing); a change taken is asked about at Exit. The 80 degree insert
// cannot follow the profile behind the flange: the operation says what it
// leaves there, which is no refusal.
TEST(ScenarioExit, AToolPickedFromTheTreeIsAskedAboutOrLeavesTheJobAsItWas)
{
    using detail_scenarioexit::ToolOf;
    ScenarioApp app;
    const std::filesystem::path job = app.CopyFixture("machining/shopjobs/bushing.tav");
    app.SetModalFallback([](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << window->windowTitle().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    app.SetModalFallback({});
    const COperationList& operations = app.Doc()->Job().Operations();
    const int before = ToolOf(app, "OD contour");
    ASSERT_EQ(before, 2);
    ASSERT_EQ(operations.FindTool(before)->GetToolId(), "VNMG 35 R0.4");
    ASSERT_EQ(operations.FindTool(1)->GetToolId(), "Ext turn tool M");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.ClearMessages();

    app.Frame()->ActivateOperationPage();
    QTreeWidget* tree = app.Frame()->GetOperationPage()->TreeControl();
    tree->expandAll();
    QTreeWidgetItem* row = app.OperationRow("VNMG 35 R0.4");
    ASSERT_NE(row, nullptr);
    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
    scenario::ChooseTool(app, "External turn");
    tree->setCurrentItem(row);
    scenario::ClickItem(tree, row);
    emit tree->itemDoubleClicked(row, 0);
    ASSERT_TRUE(app.WaitAnswered());

    std::set<std::string> stations;
    for (const auto& tool : operations.GetTools())
        EXPECT_TRUE(stations.insert(tool->GetToolId()).second) << tool->GetToolId() << " stands twice";
    if (app.MessageShown("no toolpath was made")) {
        EXPECT_EQ(ToolOf(app, "OD contour"), before);
        EXPECT_EQ(operations.FindTool(before)->GetToolId(), "VNMG 35 R0.4") << "the refused tool was kept";
        EXPECT_EQ(app.Doc()->IsModified(), 0);
        app.Menu("File/Exit");
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
        return;
    }
    EXPECT_EQ(ToolOf(app, "OD contour"), 1);
    app.AnswerMessage("Save changes", QMessageBox::Cancel);
    app.Menu("File/Exit");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(app.MainWindowOpen());
}

TEST(ScenarioExit, ANewPartWithTwoLinesIsKeptOnCancelAndSavedOnYes)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    detail_scenarioexit::DrawLine(app, "0,0", "40,0");
    detail_scenarioexit::DrawLine(app, "40,0", "40,-60");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return detail_scenarioexit::CountLines(app) == 2; }));

    detail_scenarioexit::ExpectExitAsksAndCancelKeeps(
        app, [&] { return detail_scenarioexit::CountLines(app) == 2; });

    const std::filesystem::path saved = app.UserFolder() / "two lines.tav";
    app.AnswerMessage("Save changes", QMessageBox::Yes);
    app.AnswerFileDialog(saved);
    app.Menu("File/Exit");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    app.Quit();

    // The next session opens the part with its two lines.
    ASSERT_TRUE(std::filesystem::exists(saved));
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    EXPECT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    EXPECT_EQ(detail_scenarioexit::CountLines(app), 2);
}

TEST(ScenarioExit, AnEditedNCProgramIsKeptOnCancelAndExitsOnNo)
{
    ScenarioApp app;
    const std::filesystem::path program = app.CopyFixture("interpreter/lathe_turn_g90.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {program.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    const std::string original = tavotest::ReadText(program);
    app.TypeIntoNCProgram("\n(EDITED)");
    const auto edited = [&] {
        return app.Frame()->GetNCProgramText().find("(EDITED)") != std::string::npos;
    };
    ASSERT_TRUE(edited());

    detail_scenarioexit::ExpectExitAsksAndCancelKeeps(app, edited);

    // No: the program ends and the file is as it was.
    app.AnswerMessage("Save changes", QMessageBox::No);
    app.Menu("File/Exit");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    EXPECT_EQ(tavotest::ReadText(program), original);
}

TEST(ScenarioExit, ReadingAVersion71FileOverADrawnPartAsksFirst)
{
    ScenarioApp app;
    const std::filesystem::path old = app.UserFolder() / "old.tvt";
    tavotest::WriteText(old, "");
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    detail_scenarioexit::DrawLine(app, "0,0", "40,0");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return detail_scenarioexit::CountLines(app) == 1; }));

    app.AnswerFileDialog(old);
    app.AnswerMessage("You have opened Ver 7.1 file", QMessageBox::Cancel);
    app.Menu("File/Read version 7.1 file");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(detail_scenarioexit::CountLines(app), 1);
    EXPECT_TRUE(app.MainWindowOpen());
}

// Configuration backed up, a default then changed and saved as default,
// the backup restored: the restored defaults file is the one in force, and
// leaving the program does not write the changed defaults over it.
TEST(ScenarioExit, RestoredDefaultsOutliveExit)
{
    namespace fs = std::filesystem;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    const fs::path defaults = app.WorkFolder() / "Tavo.dft";
    ASSERT_TRUE(fs::exists(defaults));
    const std::string original = tavotest::ReadText(defaults);
    const fs::path folder = app.UserFolder() / "backup";
    fs::create_directories(folder);

    const auto copyWith = [&](const std::string& item, const QString& button) {
        app.OnNextModal("'" + item + "'", [&folder, button](QWidget* window) {
            auto* field = window->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            field->setText(QString::fromStdString(folder.string()));
            scenario::Press(window, button);
            scenario::Press(window, "Done");
        });
        app.Menu("File/" + item);
    };
    app.AllowMessage("already exists", QMessageBox::Yes);  // overwriting files in either direction
    copyWith("Backup configuration files", "Backup");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(fs::exists(folder / "Tavo.dft"));

    // Save as default: the job's defaults and the file change together.
    app.Doc()->Job().GeometryDefaults().m_nFontSize = 31;
    ASSERT_EQ(app.Doc()->Job().WriteDefaultsFile(), 1);
    ASSERT_NE(tavotest::ReadText(defaults), original);

    copyWith("Restore configuration files", "Restore");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(tavotest::ReadText(defaults), original);
    EXPECT_EQ(app.Doc()->Job().GeometryDefaults().m_nFontSize, 12) << "the restored defaults are not in force";

    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    app.Quit();
    EXPECT_EQ(tavotest::ReadText(defaults), original) << "the restore was undone at exit";
}

// Esc in the 'Start up' dialog that follows the splash declines every
// choice: the program ends.
TEST(ScenarioExit, CancelInTheStartUpDialogEndsTheProgram)
{
    ScenarioApp app;
    EXPECT_FALSE(app.Start(Startup::kEscape));
    EXPECT_FALSE(app.MainWindowOpen());
}
