// Opening and saving as a user names the files: a job named without an
// extension, a job named on the command line, a version 7.1 file read, and
// a job opened while the Toolpath mode is on.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "documents/LegacyFixture.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioopenandsave {

namespace fs = std::filesystem;

// The shop job copied into the user's folder; its name relative to the
// folder the program was started in, as a user types it there.
fs::path CopyJob(ScenarioApp& app, const std::string& name)
{
    return app.CopyFixture("machining/shopjobs/" + name);
}

std::vector<std::string> Recent(ScenarioApp& app) { return app.Frame()->GetRecentFiles(); }

long CountOf(const std::vector<std::string>& files, const fs::path& path)
{
    return std::count_if(files.begin(), files.end(), [&path](const std::string& entry) {
        std::error_code ec;
        return fs::equivalent(entry, path, ec);
    });
}

// The File menu opened from the menu bar and its first recent file clicked.
void OpenFirstRecentFile(ScenarioApp& app)
{
    QMenuBar* bar = app.Frame()->menuBar();
    QAction* file = nullptr;
    for (QAction* action : bar->actions())
        if (scenario::CleanText(action->text()) == "File")
            file = action;
    ASSERT_TRUE(file != nullptr && file->menu() != nullptr);
    QMenu* menu = file->menu();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
    ASSERT_TRUE(ScenarioApp::WaitFor([menu] { return menu->isVisible(); }));
    QAction* first = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&1 ")))
            first = action;
    if (first == nullptr)
        menu->close();
    ASSERT_NE(first, nullptr) << "the File menu lists no recent file";
    const QPoint at = menu->actionGeometry(first).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
}

void ExpectGeometryMode(ScenarioApp& app)
{
    EXPECT_EQ(app.View()->GetWorkingMode(), 0);
    ASSERT_NE(app.Frame()->GetModeTabs(), nullptr);
    EXPECT_EQ(app.Frame()->GetModeTabs()->currentIndex(), 0);
    EXPECT_TRUE(app.MenuItemEnabled("Draw/Multiline"));
}

}  // namespace detail_scenarioopenandsave

namespace soas = detail_scenarioopenandsave;

// A job named on the command line as typed in its folder (relative) stands
// once in the recent file list, also after it was opened again from the
// open dialog; it opens in the Geometry mode.
TEST(ScenarioOpenAndSave, AJobNamedOnTheCommandLineStandsOnceInTheRecentList)
{
    ScenarioApp app;
    const std::filesystem::path job = soas::CopyJob(app, "shaft.tav");
    const std::filesystem::path typed = std::filesystem::relative(job, std::filesystem::current_path());
    ASSERT_TRUE(typed.is_relative());
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {typed.string()}));
    EXPECT_EQ(soas::CountOf(soas::Recent(app), job), 1);
    soas::ExpectGeometryMode(app);

    app.AnswerFileDialog(job);
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(soas::CountOf(soas::Recent(app), job), 1) << ::testing::PrintToString(soas::Recent(app));
}

// File/Open of a job while the Toolpath mode shows another: the job opened
// is shown for drawing, and the simulation has left with the old one.
TEST(ScenarioOpenAndSave, AJobOpenedInTheToolpathModeOpensInTheGeometryMode)
{
    ScenarioApp app;
    const std::filesystem::path shaft = soas::CopyJob(app, "shaft.tav");
    const std::filesystem::path tube = soas::CopyJob(app, "tube.tav");
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {shaft.string()}));
    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.View()->GetWorkingMode(), 2);

    app.AnswerFileDialog(tube);
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.Doc()->GetPathName(), tube.string());
    soas::ExpectGeometryMode(app);
}

// Save As with a name typed without an extension writes the job's file
// with its own, which File/Open lists.
TEST(ScenarioOpenAndSave, SaveAsGivesANameWithoutExtensionTheJobsOwn)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Menu("Draw/Line/Point - point");
    app.TypeEntry("40,0");
    app.TypeEntry("40,-30");
    const std::filesystem::path typed = app.UserFolder() / "shaft1";
    app.AnswerFileDialog(typed);
    app.Menu("File/Save As...");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(std::filesystem::exists(app.UserFolder() / "shaft1.tav"));
    EXPECT_FALSE(std::filesystem::exists(typed));
    EXPECT_EQ(app.Doc()->GetPathName(), (app.UserFolder() / "shaft1.tav").string());
}

// File/Read version 7.1 file: the file read stands first in the recent
// file list, and opening it from there reads it again as such (the
// document stays untitled, so that saving never writes over it).
TEST(ScenarioOpenAndSave, AVersion71FileReadStandsInTheRecentListAndReadsFromThere)
{
    ScenarioApp app;
    const std::filesystem::path old = app.UserFolder() / "old.tvt";
    tavotest::WriteBytes(old, legacyfixture::File(10, 25, 2, {{0, 10, 20, 10}}));
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.AnswerFileDialog(old);
    app.Menu("File/Read version 7.1 file");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.Doc()->Job().Drawing().GetCount(), 1);
    ASSERT_FALSE(soas::Recent(app).empty());
    EXPECT_TRUE(std::filesystem::equivalent(soas::Recent(app).front(), old));

    // The file read is nothing to save: reading it again asks nothing.
    soas::OpenFirstRecentFile(app);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    EXPECT_EQ(app.Doc()->Job().Drawing().GetCount(), 1);
    EXPECT_EQ(app.Doc()->GetPathName(), "");
    EXPECT_EQ(soas::CountOf(soas::Recent(app), old), 1);
}

// File/Read version 7.1 file ends with nothing to save, whether the file
// was read or refused as older than 7.1 (the document is then a new empty
// one): File/New asks no "Save changes" question.
TEST(ScenarioOpenAndSave, AVersion71FileReadOrRefusedLeavesNothingToSave)
{
    const struct {
        std::uint32_t marker;
        const char* message;
        int entities;
    } cases[] = {{9, "older than 7.1", 0}, {10, "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        ScenarioApp app;
        const std::filesystem::path old = app.UserFolder() / "old.tvt";
        tavotest::WriteBytes(old, legacyfixture::File(c.marker, 25, 2, {{0, 10, 20, 10}}));
        ASSERT_TRUE(app.Start(Startup::kNewPart));
        app.AnswerFileDialog(old);
        if (*c.message != '\0')
            app.AnswerMessage(c.message, QMessageBox::Ok);
        app.Menu("File/Read version 7.1 file");
        ASSERT_TRUE(app.WaitAnswered());
        EXPECT_EQ(app.Doc()->Job().Drawing().GetCount(), c.entities);
        EXPECT_EQ(app.Frame()->windowTitle().toStdString().rfind("Untitled", 0), 0u)
            << app.Frame()->windowTitle().toStdString();
        app.ClearMessages();
        // A question nobody expects fails the scenario.
        app.Menu("File/New");
        ASSERT_TRUE(app.WaitAnswered());
        EXPECT_FALSE(app.MessageShown("Save changes")) << ::testing::PrintToString(app.Messages());
        EXPECT_EQ(app.Doc()->Job().Drawing().GetCount(), 0);
    }
}
