/*
 * Drives the application through its menus, dialogs and drawing view, and checks the results with
 * GoogleTest. A step that leads to a modal window first queues the answer on the ScenarioApp, then
 * triggers the window, then calls WaitAnswered. AnswerBarStock and AnswerConfigureSheet only
 * queue, so their caller opens the window and waits. A failed ASSERT leaves only the function or
 * handler it stands in, so a caller that must stop wraps the step in ASSERT_NO_FATAL_FAILURE.
 * SavedJob works without the menus: it builds a job in memory and writes it to the user's folder.
 */
#include "scenario/ui/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <vector>

#include "common/ReferenceJobs.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVOWizardPage.h"
#include "simulation/control/SimulationController.h"

namespace scenario {

// The same menu item shows the wizard at the start and hides it at the end, so the wizard must be
// hidden on entry. A fatal failure in between leaves it shown.
void InstallShippedPost(ScenarioApp& app)
{
    app.Menu("View/Show wizard");
    QWidget* wizard = app.Frame()->GetWizardPage();
    ASSERT_NE(wizard, nullptr);
    // Shown in the middle of a job, the wizard starts at its first page.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return ButtonNamed(wizard, "Configure") != nullptr; }))
        << "the wizard offers no Configure";
    QAbstractButton* configure = ButtonNamed(wizard, "Configure");
    // The click sits inside the polled condition, so it is repeated until the button reports
    // itself checked.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        // On its indicator: a radio button takes clicks on its indicator and text only.
        if (!configure->isChecked())
            QTest::mouseClick(configure, Qt::LeftButton, Qt::NoModifier, QPoint(6, configure->height() / 2));
        return configure->isChecked();
    }));
    Press(wizard, "Next >");
    // A fresh installation has no machines database: it is made first.
    app.AnswerMessage("Machines database not present", QMessageBox::Yes);
    app.OnNextModal("'Install postprocessors'", [](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Install postprocessors");
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* catalogue = qobject_cast<QTreeWidget*>(dialog->GetDlgItem(6559));
        ASSERT_NE(catalogue, nullptr);
        ASSERT_GT(catalogue->topLevelItemCount(), 0) << "no postprocessor to install";
        ClickItem(catalogue, catalogue->topLevelItem(0));
        Press(window, "Copy >>");
        auto* installed = qobject_cast<QTreeWidget*>(dialog->GetDlgItem(6563));
        ASSERT_NE(installed, nullptr);
        // Exactly one entry is expected, so this step suits an installation whose list starts
        // empty.
        EXPECT_EQ(installed->topLevelItemCount(), 1);
        Press(window, "OK");
    });
    // The page's buttons show once the event loop has laid it out.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return ButtonNamed(wizard, "Install a new postprocessor.") != nullptr; },
                                     5000));
    Press(wizard, "Install a new postprocessor.");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Show wizard");
}

void SelectFirstMachine(ScenarioApp& app)
{
    app.OnNextModal("'Machines list'", [](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Machines list");
        // No row is clicked: the machine taken is the one the dialog has selected when it opens.
        Press(window, "Select");
    });
    app.Menu("NCprogram/Machine");
    ASSERT_TRUE(app.WaitAnswered());
}

std::string WriteNCProgram(ScenarioApp& app, const std::filesystem::path& program)
{
    std::error_code ec;
    // An earlier program at this path is removed so that the existence check below speaks for this
    // run. The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove(program, ec);
    // The path is captured by value because the handler runs later. For /tmp/nc/part.nc, field
    // 5610 gets part.nc and field 5611 gets /tmp/nc.
    app.OnNextModal("'Program Number'", [program](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Program Number");
        TypeInto(window, 5610, program.filename().string());
        TypeInto(window, 5611, program.parent_path().string());
        Press(window, "OK");
    });
    app.OnNextModal("'Generating NC program'", [](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Generating NC program");
        QAbstractButton* ok = ButtonNamed(window, "OK");
        ASSERT_NE(ok, nullptr);
        // OK is enabled only when the generation is over, so this wait is the wait for the program
        // itself.
        ASSERT_TRUE(ScenarioApp::WaitFor([ok] { return ok->isEnabled(); }, 120000)) << "the generation did not end";
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    app.Menu("NCprogram/NCprogram");
    // The limit is longer than the handler's 120000, so a stuck generation is reported there
    // first. EXPECT is used because ASSERT cannot return from a function with a return value.
    EXPECT_TRUE(app.WaitAnswered(180000));
    EXPECT_TRUE(std::filesystem::exists(program));
    return tavotest::ReadText(program);
}

void AnswerConfigureSheet(ScenarioApp& app, const std::string& toolType, int expectedRows, bool ok)
{
    app.OnNextModal("the 'Configure' sheet", [&app, toolType, expectedRows, ok](QWidget* sheet) {
        EXPECT_EQ(sheet->windowTitle().toStdString(), "Configure");
        auto* rows = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->topLevelItemCount(), expectedRows);
        // With ok false the loop body never runs: the rows are counted, no tool is assigned and
        // the sheet is cancelled.
        for (int row = 0; ok && row < rows->topLevelItemCount(); ++row) {
            ClickItem(rows, rows->topLevelItem(row));
            // The tool choice is prepared before the press that asks for it, once for each row.
            ChooseTool(app, toolType);
            Press(sheet, "Assign tool");
            EXPECT_FALSE(rows->topLevelItem(row)->text(2).isEmpty()) << "row " << row << " has no tool";
        }
        Press(sheet, ok ? "OK" : "Cancel");
    });
}

// The values are typed as text, just as given, and captured by value because the dialog opens
// after this function has returned.
void AnswerBarStock(ScenarioApp& app, const std::string& length, const std::string& diameter,
                    const std::string& faceZ)
{
    app.OnNextModal("the blank dialog", [length, diameter, faceZ](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Standard blank");
        TypeInto(window, 5149, length);
        TypeInto(window, 5126, diameter);
        TypeInto(window, 5505, faceZ);
        Press(window, "OK");
    });
}

void DrawHolePointInFrontOfTheFace(ScenarioApp& app)
{
    app.Menu("View/Geometry");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("Draw/Point pattern/Points - random");
    app.TypeEntry("0,2");
    // Escape leaves the point command before the mode changes.
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
}

std::size_t DrawnLineCount(ScenarioApp& app)
{
    std::size_t count = 0;
    // Entities of other types give a null cast and add nothing. The lines are counted over the
    // whole drawing, so callers compare two counts.
    for (const auto& entity : app.Doc()->Job().Drawing().Entities())
        count += dynamic_cast<CTavLine*>(entity.get()) != nullptr ? 1 : 0;
    return count;
}

void DrawPolyline(ScenarioApp& app, const std::vector<std::string>& points)
{
    // N points give N - 1 lines: "0,0", "40,0", "40,-10" draw two, and the chain stays open unless
    // the first point is repeated at the end. Writing i + 1 < size keeps an empty list from
    // wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Taken anew for each line; the wait below then holds back the next command until exactly
        // one more line exists.
        const std::size_t before = DrawnLineCount(app);
        app.Menu("Draw/Line/Point - point");
        app.TypeEntry(points[i]);
        app.TypeEntry(points[i + 1]);
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return DrawnLineCount(app) == before + 1; }))
            << "no line from " << points[i] << " to " << points[i + 1];
    }
}

void DrawAutoContour(ScenarioApp& app, const std::vector<std::string>& points, double z, double r)
{
    ASSERT_NO_FATAL_FAILURE(DrawPolyline(app, points));
    // The zoom brings the chain into view before the click. The click takes a radius where the
    // typed points take a diameter: a corner typed as "40,-10" lies at z -10, r 20.
    app.Menu("View/Zoom all");
    app.AnswerMessage("Do you want to save it as a contour?", QMessageBox::Yes);
    app.Menu("Draw/Define contour/Auto contour");
    app.ClickAt(z, r);
    ASSERT_TRUE(app.WaitAnswered());
}

void DefinePartOnBar(ScenarioApp& app, double z, double r, const std::string& length, const std::string& diameter,
                     const std::string& faceZ)
{
    app.Menu("View/Zoom all");
    app.Menu("Draw/Define part");
    app.AnswerMessage("Create part shape", QMessageBox::Yes);
    app.ClickAt(z, r);
    // The part's question must be answered before the blank dialog's answer is queued.
    ASSERT_TRUE(app.WaitAnswered());
    AnswerBarStock(app, length, diameter, faceZ);
    app.Menu("Draw/Define blank");
    ASSERT_TRUE(app.WaitAnswered());
}

void SimulateJobToTheEnd(ScenarioApp& app, const std::string& mode, std::size_t minMotions)
{
    // Fetched again on each use, as the controller is only required to exist once Start has been
    // chosen.
    const auto simulation = [&app] { return app.View()->GetSimulationController(); };
    app.Menu("Toolpath/" + mode);
    ASSERT_TRUE(app.MenuItemChecked("Toolpath/" + mode)) << mode;
    app.Menu("Toolpath/Go to/End");
    ASSERT_TRUE(app.MenuItemEnabled("Toolpath/Start")) << "Start is grey before the " << mode << " run";
    // Counted after the mode and the position are set, so that a later difference comes from the
    // run.
    const int before = app.DrawnPixels();
    app.Menu("Toolpath/Start");
    ASSERT_NE(simulation(), nullptr);
    // Not running is not enough: while the start command is still the current one, the run may not
    // have begun, and the wait goes on.
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] {
            return !simulation()->Running() &&
                   simulation()->GetCurrentCommand() != simulation::kCmdStartSimulation;
        },
        120000))
        << "the " << mode << " run did not end";
    std::vector<simulation::SimulatedMotion> motions;
    // The comparison is strict: with a minimum of 10, at least 11 motions are needed.
    EXPECT_GT(simulation()->CopyMotions(0, motions), minMotions) << "the " << mode << " run stepped no motions";
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() != before; }))
        << "the " << mode << " run drew nothing";
    EXPECT_GT(app.DrawnPixels(), 0) << "the view shows nothing after the " << mode << " run";
    EXPECT_TRUE(app.MenuItemEnabled("Toolpath/Start")) << "Start is grey after the " << mode << " run";
    for (const char* top : {"File", "View", "Toolpath", "NCprogram"}) {
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.MenuAction(top)->isEnabled(); }))
            << "the menu " << top << " stays grey after the " << mode << " run";
    }
}

// The target refers to parts of the local job, so both live only until the file is written. The
// checks are EXPECTs, so the path is returned even when one fails.
std::filesystem::path SavedJob(ScenarioApp& app, const referencejobs::ReferenceJobRow& row, bool withLayers)
{
    RegisterJobClasses();
    CJob built;
    if (withLayers)
        built.Drawing().ResetLayers();
    referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
    referencejobs::BuildReferenceJobInto(row, target);
    // Set before the toolpaths are prepared, and not put back on return.
    SetGeometryTolerance(0.001);
    // The drawing gets its own copy of the blank contour under the reserved id and takes ownership
    // of it. The row must therefore yield a blank contour, as the pointer is used unchecked.
    std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
    stock->SetId(CEntityList::RESERVED_BLANK_ID);
    built.Drawing().Append(std::move(stock));
    EXPECT_EQ(referencejobs::PrepareForNCOutput(target), 1) << row.name;
    // The file is named after the row, so saving the same row twice uses the same path.
    const std::filesystem::path path = app.UserFolder() / (std::string(row.name) + ".tav");
    EXPECT_EQ(built.WriteJobFile(path.string()).status, JobFileResult::OK) << row.name;
    return path;
}

std::filesystem::path SavedJob(ScenarioApp& app, const std::string& rowName, bool withLayers)
{
    for (const referencejobs::ReferenceJobRow& row : referencejobs::ReferenceJobTable()) {
        if (row.name == rowName)
            return SavedJob(app, row, withLayers);
    }
    // An unknown name fails the test without stopping it, and the caller receives an empty path.
    ADD_FAILURE() << "no reference job " << rowName;
    return {};
}

}  // namespace scenario
