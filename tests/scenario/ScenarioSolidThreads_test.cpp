// Threads in the solid simulation as a machinist reads them: the teeth stand
// between the thread's root and its crests where the passes cut them, in the
// stock the thread was cut in - never past the turned diameter, inside the
// bore or in front of the part - and the yellow flanks of the form only
// there. The walks' shaft and tube jobs, and a program's thread cycle.
#include <gtest/gtest.h>

#include <QMessageBox>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "simulation/control/SimulationController.h"
#include "simulation/solid/SolidCutter.h"

namespace detail_scenariosolidthreads {

namespace fs = std::filesystem;
using scenario::ScenarioApp;
using scenario::Startup;

simulation::SimulationController* Controller(ScenarioApp& app) { return app.View()->GetSimulationController(); }

// Solid mode, Go to/End and Start from the menu (Toolpath in a job,
// Simulate in the NC program mode); the run waited for.
void SimulateToTheEnd(ScenarioApp& app, const std::string& menu)
{
    app.Menu(menu + "/Solid mode");
    ASSERT_TRUE(app.MenuItemChecked(menu + "/Solid mode"));
    app.Menu(menu + "/Go to/End");
    app.Menu(menu + "/Start");
    ASSERT_NE(Controller(app), nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] {
            return !Controller(app)->Running() &&
                   Controller(app)->GetCurrentCommand() != simulation::kCmdStartSimulation;
        },
        120000))
        << "the solid run did not end";
    std::vector<simulation::SimulatedMotion> motions;
    EXPECT_GT(Controller(app)->CopyMotions(0, motions), 10u) << "the run stepped no motions";
}

// A shop job of the walks, opened as the shop saved it, a machine chosen,
// simulated in solid mode to its end.
void SimulateShopJob(ScenarioApp& app, const std::string& file)
{
    const fs::path job = app.UserFolder() / file;
    fs::copy_file(tavotest::DataDir() / "machining" / "shopjobs" / file, job, fs::copy_options::overwrite_existing);
    fs::permissions(job, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    app.Menu("View/Simulate");
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(SimulateToTheEnd(app, "Toolpath"));
}

// What the stock shows along the thread, on lines of constant radius
// sampled every 0.02 from z0 down to z1.
struct AlongThread {
    int samples = 0;
    int inStock = 0;
    int changes = 0;  // from stock to air and back along the line
};

AlongThread Along(const simulation::SolidCutter& stock, double r, double z0, double z1)
{
    AlongThread along;
    bool previous = false;
    for (double z = z0; z >= z1; z -= 0.02) {
        const bool in = stock.Contains(z, r);
        along.changes += along.samples > 0 && in != previous ? 1 : 0;
        along.inStock += in ? 1 : 0;
        previous = in;
        ++along.samples;
    }
    return along;
}

// Every yellow line of the thread forms lies between the radii and behind z.
void ExpectFlanksWithin(ScenarioApp& app, double inner, double outer, double front)
{
    const std::vector<simulation::ThreadFormDisplay> forms = Controller(app)->ThreadForms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_FALSE(forms[0].lines.empty()) << "no flanks drawn";
    for (const auto& line : forms[0].lines)
        for (const rxyzcoord_record& p : {line.a, line.b}) {
            EXPECT_LE(p.x, front + 1e-3) << "a flank in front of the part at z " << p.x;
            EXPECT_GE(std::fabs(p.y), inner - 1e-3) << "a flank inside the bore at z " << p.x;
            EXPECT_LE(std::fabs(p.y), outer + 1e-3) << "a flank past the turned diameter at z " << p.x;
        }
}

}  // namespace detail_scenariosolidthreads

using namespace detail_scenariosolidthreads;

// The shaft's M20x1.5 from Z0 to Z-22, turned at Ø20: its passes go down
// to the root at Ø18.16; between them the teeth stand up to Ø20, on the
// core, and nothing stands past Ø20.
TEST(ScenarioSolidThreads, TheShaftsThreadShowsItsTeethWithinTheTurnedDiameter)
{
    ScenarioApp app;
    ASSERT_NO_FATAL_FAILURE(SimulateShopJob(app, "shaft.tav"));
    const simulation::SolidCutter& stock = Controller(app)->Stock();
    const double z0 = -2.0, z1 = -20.0;
    EXPECT_EQ(Along(stock, 10.05, z0, z1).inStock, 0) << "stock past the turned Ø20";
    const AlongThread core = Along(stock, 9.0, z0, z1);
    EXPECT_EQ(core.inStock, core.samples) << "the core under the root is cut";
    const AlongThread crests = Along(stock, 9.9, z0, z1);
    EXPECT_GT(crests.inStock, 0) << "no tooth reaches up to Ø20: the passes' groove is all there is";
    const AlongThread flanks = Along(stock, 9.5, z0, z1);
    // One tooth each 1.5 along 18: twelve teeth, each in and out.
    EXPECT_GE(flanks.changes, 20) << "the teeth are not between the passes' grooves";
    ExpectFlanksWithin(app, 9.08, 10.0, 0.0);
}

// The tube's M30x1.5 inside, from the face to Z-16, in a bore finished at
// Ø28.4: the passes reach the root at Ø30.02; the teeth stand between
// them down to the bore, none inside it.
TEST(ScenarioSolidThreads, TheTubesInternalThreadShowsItsTeethWithinTheBore)
{
    ScenarioApp app;
    ASSERT_NO_FATAL_FAILURE(SimulateShopJob(app, "tube.tav"));
    const simulation::SolidCutter& stock = Controller(app)->Stock();
    const double z0 = -3.0, z1 = -14.0;
    EXPECT_EQ(Along(stock, 14.15, z0, z1).inStock, 0) << "stock inside the Ø28.4 bore";
    const AlongThread wall = Along(stock, 15.1, z0, z1);
    EXPECT_EQ(wall.inStock, wall.samples) << "the wall behind the root is cut";
    EXPECT_GT(Along(stock, 14.25, z0, z1).inStock, 0) << "no tooth reaches down to the bore: it is cut to the major";
    EXPECT_GE(Along(stock, 14.6, z0, z1).changes, 10) << "the teeth are not between the passes' grooves";
    ExpectFlanksWithin(app, 14.2, 15.012, 0.0);
}

// A program's M24x2 cycle from Z5 on a Ø24 bar whose face is at Z0: the
// form begins in front of the face, where there is nothing to cut; its
// teeth and flanks stand on the bar only.
TEST(ScenarioSolidThreads, AThreadCycleFromInFrontOfTheFaceShowsTeethOnTheBarOnly)
{
    ScenarioApp app;
    const fs::path program = app.CopyFixture("interpreter/lathe_thread_g76.nc", "thread.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    app.AnswerFileDialog(program);
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->GetPathName() == program.string(); }));
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    scenario::AnswerConfigureSheet(app, "External thread", 1);
    scenario::AnswerBarStock(app, "80", "24", "0");
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_FALSE(app.Doc()->Job().Operations().GetSequence().empty());

    ASSERT_NO_FATAL_FAILURE(SimulateToTheEnd(app, "Simulate"));
    const simulation::SolidCutter& stock = Controller(app)->Stock();
    const double z0 = -2.0, z1 = -28.0;
    const AlongThread core = Along(stock, 10.7, z0, z1);
    EXPECT_EQ(core.inStock, core.samples) << "the core under the root at Ø21.546 is cut";
    EXPECT_GT(Along(stock, 11.9, z0, z1).inStock, 0) << "no tooth reaches up to the bar's Ø24";
    EXPECT_GE(Along(stock, 11.4, z0, z1).changes, 20) << "the teeth are not between the passes' grooves";
    EXPECT_EQ(Along(stock, 11.4, 5.0, 0.02).inStock, 0) << "stock in front of the face";
    ExpectFlanksWithin(app, 10.773, 12.0, 0.0);
}
