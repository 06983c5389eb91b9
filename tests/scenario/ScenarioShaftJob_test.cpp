// A new user's whole job: a shaft drawn from 'Start up' by the entry bar,
// its part and blank, roughing, finishing, a groove, a thread and the
// parting; the shipped post installed, the NC program written, the toolpath
// simulated in line and solid mode, the time study printed to PDF; the job
// saved, the program left and started again, the job opened and its NC
// program made again: the same program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>
#include <QImage>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVOWizardPage.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "simulation/control/SimulationController.h"
#include "machining/holes/OperationContextDisplay.h"
#include "shell/CTAVOOperationPage.h"
#include "tools/model/CToolData.h"

using scenario::ChooseTool;
using scenario::Press;
using scenario::ScenarioApp;
using scenario::Startup;
using scenario::TypeInto;

namespace detail_scenarioshaftjob {

namespace fs = std::filesystem;

std::size_t CountOperations(ScenarioApp& app) { return app.Doc()->Job().Operations().GetSequence().size(); }

// The shaft's outline as typed, "X,Z" with X the diameter (a new job's
// mode): the face, a diameter 20 to be threaded, a groove 5 wide and 2
// deep, a diameter 30.
const char* const kOutline[] = {"0,0", "20,0", "20,-25", "16,-25", "16,-30", "30,-30", "30,-60", "0,-60"};

void DrawOutline(ScenarioApp& app) { scenario::DrawPolyline(app, {std::begin(kOutline), std::end(kOutline)}); }

using Fields = std::vector<std::pair<int, std::string>>;
using Proposals = std::vector<std::pair<int, double>>;

// What a field shows as a number.
double FieldValue(QWidget* window, int id)
{
    auto* dialog = dynamic_cast<platform::Dialog*>(window);
    auto* edit = dialog != nullptr ? qobject_cast<QLineEdit*>(dialog->GetDlgItem(id)) : nullptr;
    return edit != nullptr ? edit->text().toDouble() : -1.0;
}

// Every group of radio buttons in the window has one of them chosen.
void ExpectEveryChoiceMade(QWidget* window)
{
    std::map<QObject*, std::pair<int, int>> groups;  // group: buttons, checked
    for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
        if (!radio->isVisibleTo(window))
            continue;
        QObject* key = radio->group() != nullptr ? static_cast<QObject*>(radio->group()) : radio->parentWidget();
        auto& group = groups[key];
        ++group.first;
        group.second += radio->isChecked() ? 1 : 0;
    }
    for (const auto& [parent, counts] : groups)
        EXPECT_EQ(counts.second, 1) << "a choice of " << counts.first << " buttons in '"
                                    << window->windowTitle().toStdString() << "' has " << counts.second << " chosen";
}

// A dialog with the title: the proposals checked (a new user accepts
// them), the fields typed in, the rest as proposed, OK.
void AnswerDialog(ScenarioApp& app, const std::string& title, const Fields& fields = {},
                  const Proposals& proposals = {})
{
    app.OnNextModal("the dialog '" + title + "'", [title, fields, proposals](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), title);
        for (const auto& [id, value] : proposals)
            EXPECT_NEAR(FieldValue(window, id), value, 1e-9) << "field " << id << " of " << title;
        ExpectEveryChoiceMade(window);
        for (const auto& [id, text] : fields)
            TypeInto(window, id, text);
        Press(window, "OK");
    });
}

// The bar on the machine: 34 mm, 66 long, its face 2 mm before the part's.
void AnswerBlank(ScenarioApp& app) { scenario::AnswerBarStock(app, "66", "34", "2"); }

// A turning operation from the Machining menu: the tool chosen, the picks
// given with the mouse (or the value typed), the dialog taken with OK; one
// operation more in the job.
void AddTurning(ScenarioApp& app, const std::string& item, const std::string& toolType, const std::string& dialog,
                const Fields& fields, const std::vector<std::pair<double, double>>& picks,
                const std::string& typed = std::string(), const Proposals& proposals = {})
{
    SCOPED_TRACE(item);
    const std::size_t before = CountOperations(app);
    ChooseTool(app, toolType);
    app.Menu("Machining/Turning/" + item);
    ASSERT_TRUE(app.WaitAnswered());
    AnswerDialog(app, dialog, fields, proposals);
    for (const auto& [z, x] : picks)
        app.ClickAt(z, x);
    if (!typed.empty())
        app.TypeEntry(typed);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return CountOperations(app) == before + 1; }))
        << item << " made no operation";
}

// The time study sheet's preview saved as PDF and closed.
void TimeStudyToPdf(ScenarioApp& app, const fs::path& pdf)
{
    app.OnNextModal("the time study preview", [&app, pdf](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Shop document");
        // The file dialog is answered inside the click.
        app.AnswerFileDialog(pdf);
        Press(window, "Save as PDF");
        Press(window, "Close");
    });
    app.Menu("NCprogram/Documents/Time study sheet...");
    ASSERT_TRUE(app.WaitAnswered(60000));
}

// A new part drawn line by line from the outline's points (diameter, Z),
// made the part by a click on its Ø30, given its bar and shown in the
// machining view.
void DrawShaftForMachining(ScenarioApp& app, const std::vector<const char*>& outline)
{
    scenario::DrawPolyline(app, {outline.begin(), outline.end()});
    app.Menu("View/Zoom all");
    app.Menu("Draw/Define part");
    app.AnswerMessage("Create part shape", QMessageBox::Yes);
    app.ClickAt(-45.0, 15.0);
    ASSERT_TRUE(app.WaitAnswered());
    AnswerBlank(app);
    app.Menu("Draw/Define blank");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
}

// A shaft rising on a taper.
void DrawTaperShaftForMachining(ScenarioApp& app)
{
    DrawShaftForMachining(app, {"0,0", "20,0", "20,-25", "30,-35", "30,-60", "0,-60"});
}

// The shaft of the walk: the face, a chamfer to Ø20 from Z-1 to Z-22 to be
// threaded, its relief Ø17 to Z-25, a Ø30 shoulder.
void DrawThreadedShaftForMachining(ScenarioApp& app)
{
    DrawShaftForMachining(app, {"0,0", "18,0", "20,-1", "20,-22", "17,-22", "17,-25", "30,-25", "30,-60", "0,-60"});
}

// The row of the visible list of the window whose first column reads text.
QTreeWidgetItem* ListRow(QWidget* window, const QString& text)
{
    for (QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
        if (!list->isVisible())
            continue;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == text)
                return list->topLevelItem(i);
        }
    }
    return nullptr;
}

}  // namespace detail_scenarioshaftjob

using namespace detail_scenarioshaftjob;

TEST(ScenarioShaftJob, FromStartUpToTheNCProgramAndTheSameProgramAfterARestart)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    DrawOutline(app);
    app.Menu("View/Zoom all");

    // The part: Define part, one of its lines picked.
    app.Menu("Draw/Define part");
    app.AnswerMessage("Create part shape", QMessageBox::Yes);
    app.ClickAt(-45.0, 15.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.Doc()->Job().Drawing().CountContours(CEntityList::LAYER_PART) > 0; }))
        << "no part contour";
    AnswerBlank(app);
    app.Menu("Draw/Define blank");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_NE(app.Doc()->Job().Drawing().GetBlankContour(), nullptr);
    app.Menu("View/Zoom all");

    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    // Roughing and finishing from the face's corner to the end of the
    // diameter 30; the groove between its walls; the thread on the
    // diameter 20; the parting at the part's end.
    // The fresh database holds no cutting data: the dialogs propose the
    // stated speeds (m/min) and feeds (mm/rev), which the user accepts; a
    // finish turn leaves nothing for later.
    // The groove lies on the way: the insert cannot follow its walls, and
    // both turns say what they leave (the groove takes its own material);
    // the finishing keeps out of it as far as the roughing does. The
    // diameter 20 is turned up to the groove, and the insert goes into it
    // down its trailing edge's line from the near corner: the thickest left
    // stands at the foot of the groove's near wall.
    app.AllowMessage("cannot follow the profile: gouge prevention keeps it out and leaves up to 1.983 of material "
                     "at Z-25.000 X16.000",
                     QMessageBox::Ok);
    AddTurning(app, "Contour turn", "External turn", "Contour turn", {}, {{-1.0, 10.0}, {-59.0, 15.0}}, {},
               {{5932, 200.0}, {5942, 0.25}, {5951, 250.0}, {5959, 0.1}});
    AddTurning(app, "Finish turn", "External turn", "Finish turn", {}, {{-1.0, 10.0}, {-59.0, 15.0}}, {},
               {{6239, 250.0}, {6241, 0.1}, {6134, 0.0}, {6146, 0.0}});
    EXPECT_TRUE(app.MessageShown("leaves up to 1.983 of material at Z-25.000 X16.000"));
    // The groove's second wall is clicked near its foot: the groove still
    // runs to the wall's top.
    AddTurning(app, "Groove/Radial", "External groove", "External groove", {}, {{-25.0, 9.5}, {-30.0, 10.5}}, {},
               {{5953, 120.0}, {5961, 0.08}, {5968, 120.0}, {5971, 0.05}});
    AddTurning(app, "Thread", "External thread", "Threading", {{5981, "1.5"}, {6123, "0.92"}, {6147, "6"}, {6156, "1"}},
               {{-12.0, 10.0}}, {}, {{6250, 100.0}});
    // The bar is deeper than the parting blade reaches: OK says the holder
    // would gouge and keeps the dialog, the end diameter in question; the
    // user lets the cut end within the blade's reach.
    app.AllowMessage("The maximum cutting depth of the tool is less than the parting depth", QMessageBox::Ok);
    // A cut that ends above the part's corner leaves no room for the
    // chamfer the dialog proposes, and the bar drawn 4 longer than the part
    // is held by the jaws in the blade's path: the parting says both.
    app.AllowMessage("does not fit the corner of the piece", QMessageBox::Ok);
    {
        const std::size_t before = CountOperations(app);
        ChooseTool(app, "External groove");
        app.Menu("Machining/Turning/Groove/Parting");
        ASSERT_TRUE(app.WaitAnswered());
        bool refused = false;
        app.OnNextModal("the dialog 'Parting'", [&refused](QWidget* window) {
            EXPECT_EQ(window->windowTitle().toStdString(), "Parting");
            TypeInto(window, 6250, "100");
            TypeInto(window, 6023, "0.05");
            Press(window, "OK");
            auto* dialog = dynamic_cast<platform::Dialog*>(window);
            ASSERT_NE(dialog, nullptr);
            refused = !dialog->IsEnded();
            if (!refused)
                return;
            EXPECT_EQ(dialog->GetFocusedControl(), 6280);
            EXPECT_EQ(dialog->GetDlgItemText(6023), "0.05");
            const double start = std::stod(dialog->GetDlgItemText(6415));
            TypeInto(window, 6280, std::to_string(start - 3.0));
            dialog->SetDlgItemText(6291, "");
            Press(window, "OK");
            EXPECT_TRUE(dialog->IsEnded()) << "the parting dialog refuses a depth in reach";
        });
        app.TypeEntry("-60");
        ASSERT_TRUE(app.WaitAnswered());
        EXPECT_TRUE(refused) << "a parting the holder cannot reach was accepted";
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return CountOperations(app) == before + 1; })) << "no parting";
    }
    EXPECT_TRUE(app.MessageShown("into the chuck jaws")) << ::testing::PrintToString(app.Messages());
    ASSERT_EQ(CountOperations(app), 5u);

    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    ASSERT_EQ(app.Doc()->Job().MachineSelected(), 1);

    const fs::path program = app.UserFolder() / "shaft.nc";
    const std::string first = scenario::WriteNCProgram(app, program);
    EXPECT_NE(first.find("M30"), std::string::npos);
    EXPECT_NE(first.find("G76"), std::string::npos) << "no thread in\n" << first;

    app.Menu("View/Simulate");
    // The solid run checks every motion against the stock as cut so far.
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    scenario::SimulateJobToTheEnd(app, "Line mode");
    scenario::SimulateJobToTheEnd(app, "Solid mode");

    const fs::path pdf = app.UserFolder() / "time study.pdf";
    TimeStudyToPdf(app, pdf);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(tavotest::ReadText(pdf).substr(0, 5), "%PDF-");

    // Saved, left, started again, opened: the same program.
    const fs::path saved = app.UserFolder() / "shaft.tav";
    app.AnswerFileDialog(saved);
    app.Menu("File/Save");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(fs::exists(saved));
    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    EXPECT_TRUE(app.WaitAnswered());
    app.Quit();

    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    EXPECT_EQ(CountOperations(app), 5u);
    EXPECT_EQ(app.Doc()->Job().MachineSelected(), 1);
    app.Menu("View/Machining");
    const std::string again = scenario::WriteNCProgram(app, program);
    EXPECT_EQ(again, first) << "the reopened job writes another program";
}

// A shaft rising on a taper, roughed alone as the Contour turn dialog
// proposes to a new user: the program written with the shipped post holds
// the control's roughing cycle G71 and no finishing cycle G70.
TEST(ScenarioShaftJob, RoughingAloneIsWrittenAsTheControlsRoughingCycle)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(DrawTaperShaftForMachining(app));

    // The insert leaves a hundredth of a millimetre in the corner at the
    // end of the taper's diameter, and says so.
    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
    const std::size_t before = CountOperations(app);
    ChooseTool(app, "External turn");
    app.Menu("Machining/Turning/Contour turn");
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("the dialog 'Contour turn'", [](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Contour turn");
        TypeInto(window, 5932, "200");
        TypeInto(window, 5942, "0.25");
        QAbstractButton* finishing = scenario::ButtonNamed(window, "Finishing");
        ASSERT_NE(finishing, nullptr);
        EXPECT_FALSE(finishing->isChecked()) << "finishing proposed";
        Press(window, "OK");
    });
    app.ClickAt(-1.0, 10.0);
    app.ClickAt(-59.0, 15.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return CountOperations(app) == before + 1; })) << "no contour turn";

    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "roughed.nc");
    EXPECT_NE(program.find(" G71 P"), std::string::npos) << program;
    EXPECT_EQ(program.find("G70"), std::string::npos) << program;
}

// The same shaft roughed and finished in one contour turn whose nose radius
// the control compensates ("Right" in the dialog): the program holds G42 on
// the move to the cycle's start, the roughing cycle G71 and the finishing
// cycle G70 over the part's own profile, and G40 after them.
TEST(ScenarioShaftJob, RoughingAndFinishingWithTheControlsCompensationAreWrittenAsItsCycles)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(DrawTaperShaftForMachining(app));

    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
    const std::size_t before = CountOperations(app);
    ChooseTool(app, "External turn");
    app.Menu("Machining/Turning/Contour turn");
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("the dialog 'Contour turn'", [](QWidget* window) {
        TypeInto(window, 5932, "200");
        TypeInto(window, 5942, "0.25");
        QAbstractButton* finishing = scenario::ButtonNamed(window, "Finishing");
        ASSERT_NE(finishing, nullptr);
        if (!finishing->isChecked())
            finishing->click();
        Press(window, "Right");
        Press(window, "OK");
    });
    app.ClickAt(-1.0, 10.0);
    app.ClickAt(-59.0, 15.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return CountOperations(app) == before + 1; })) << "no contour turn";

    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "compensated.nc");
    const std::size_t on = program.find(" G42 "), rough = program.find(" G71 P"), finish = program.find(" G70 P");
    ASSERT_NE(on, std::string::npos) << program;
    ASSERT_NE(rough, std::string::npos) << program;
    ASSERT_NE(finish, std::string::npos) << program;
    EXPECT_LT(on, rough) << program;
    EXPECT_LT(rough, finish) << program;
    EXPECT_NE(program.find(" G40 ", finish), std::string::npos) << program;
}

// A new user's thread on the walk's shaft: the Threading dialog opens on a
// thread that can be cut (it proposed pitch, depth, passes and starts 0 and
// an exit of -15, and refused its own values): the coarse M20, one start, a
// run-up and run-out the part leaves room for; OK as proposed makes the
// operation. A second thread takes M20 x 1.5 from the shipped standards
// (the database was created empty) and is made as well.
TEST(ScenarioShaftJob, ANewThreadIsProposedCuttableAndTheMetricStandardsAreShipped)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(DrawThreadedShaftForMachining(app));

    AddTurning(app, "Thread", "External thread", "Threading", {}, {{-12.0, 10.0}}, {},
               {{5981, 2.5}, {6123, 1.5336}, {6147, 10.0}, {6156, 1.0}});
    ASSERT_EQ(CountOperations(app), 1u);

    const std::size_t before = CountOperations(app);
    ChooseTool(app, "External thread");
    app.Menu("Machining/Turning/Thread");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Standards database not present", QMessageBox::Yes);
    app.OnNextModal("the dialog 'Threading'", [](QWidget* window) {
        Press(window, "Select from standards");
        EXPECT_EQ(FieldValue(window, 5981), 1.5);
        EXPECT_EQ(FieldValue(window, 6123), 0.9201);
        EXPECT_EQ(FieldValue(window, 6147), 6.0);
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetDlgItemText(6888), "ISO metric fine - external");
        Press(window, "OK");
        EXPECT_TRUE(dialog->IsEnded()) << "the standard thread was refused";
    });
    app.OnNextModal("the standards' thread types", [](QWidget* sheet) {
        QTreeWidgetItem* fine = ListRow(sheet, "ISO metric fine - external");
        ASSERT_NE(fine, nullptr) << "no metric fine threads among the standards";
        fine->treeWidget()->setCurrentItem(fine);
        scenario::ClickItem(fine->treeWidget(), fine);
        Press(sheet, "Next >");
        QTreeWidgetItem* pitch = ListRow(sheet, "1.5000");
        ASSERT_NE(pitch, nullptr) << "no pitch 1.5 among the metric fine threads";
        pitch->treeWidget()->setCurrentItem(pitch);
        scenario::ClickItem(pitch->treeWidget(), pitch);
        Press(sheet, "Finish");
    });
    app.ClickAt(-12.0, 10.0);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return CountOperations(app) == before + 1; })) << "no second thread";
}

namespace detail_scenarioshaftjob {

// Types into a control of whichever page of the sheet shows it.
void TypeIntoShownPage(QWidget* sheet, int id, const std::string& text)
{
    for (QWidget* widget : sheet->findChildren<QWidget*>()) {
        auto* page = dynamic_cast<platform::Dialog*>(widget);
        if (page != nullptr && page->GetDlgItem(id) != nullptr && page->GetDlgItem(id)->isVisible()) {
            TypeInto(widget, id, text);
            return;
        }
    }
    ADD_FAILURE() << "no control " << id << " in " << sheet->windowTitle().toStdString();
}

// A hole drilled on the axis in front of the face: its point drawn, then
// Drilling with a library drill, the point picked and the selection ended.
void AddDrilling(ScenarioApp& app)
{
    const std::size_t before = CountOperations(app);
    ASSERT_NO_FATAL_FAILURE(scenario::DrawHolePointInFrontOfTheFace(app));
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    ChooseTool(app, "Drill");
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    app.ClickAt(2.0, 0.0);
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Do you want to omit any holes?", QMessageBox::No);
    app.AllowMessage("Work surface Z is less than maximum Z", QMessageBox::Yes);
    app.OnNextModal("the drilling sheet", [](QWidget* sheet) {
        TypeIntoShownPage(sheet, 6186, "20");
        Press(sheet, "OK");
    });
    QAbstractButton* end = scenario::ButtonNamed(app.Frame(), "End selection");
    ASSERT_NE(end, nullptr) << "no End selection on the entry bar";
    ASSERT_TRUE(ScenarioApp::WaitFor([end] { return end->isEnabled(); })) << "End selection stays grey";
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return CountOperations(app) == before + 1; }))
        << "no drilling; messages: " << ::testing::PrintToString(app.Messages());
}

}  // namespace detail_scenarioshaftjob

// A job from an empty start through the menus, simulated in line mode: the
// shaft with its relief roughed, threaded, finished and drilled, three
// changes of tool. Every line the run draws starts where the tool was, the
// first at the work set-up's tool change position; none comes from or goes
// to Z0 X0, where no toolpath of this job goes (a motion from a position
// not yet set would).
TEST(ScenarioShaftJob, LineModeDrawsNoLineTheToolDoesNotMove)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(DrawThreadedShaftForMachining(app));
    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    AddTurning(app, "Contour turn", "External turn", "Contour turn", {}, {{-1.0, 10.0}, {-59.0, 15.0}});
    // Picked at the chamfer's end, the roughing takes the bar from its end
    // down to the Ø20 and leaves only what the insert cannot reach in the
    // relief (it left the Ø20 under the bar, 6.485 thick at Z-4.485).
    EXPECT_TRUE(app.MessageShown("leaves up to 1.487 of material at Z-22.000 X17.000"));
    AddTurning(app, "Thread", "External thread", "Threading", {}, {{-12.0, 10.0}});
    AddTurning(app, "Finish turn", "External turn", "Finish turn", {}, {{-1.0, 10.0}, {-59.0, 15.0}});
    ASSERT_NO_FATAL_FAILURE(AddDrilling(app));
    ASSERT_EQ(CountOperations(app), 4u);

    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    scenario::SimulateJobToTheEnd(app, "Line mode");
    simulation::SimulationController* simulation = app.View()->GetSimulationController();
    ASSERT_NE(simulation, nullptr);
    std::vector<simulation::SimulatedMotion> motions;
    simulation->CopyMotions(0, motions);
    std::vector<simulation::SimulatedMotion> drawn;
    for (const auto& m : motions)
        if ((m.kind == 13 || m.kind == 14 || m.kind == 36) &&
            (std::abs(m.from.x - m.to.x) > 1e-6 || std::abs(m.from.y - m.to.y) > 1e-6))
            drawn.push_back(m);
    ASSERT_GT(drawn.size(), 10u);
    const CWorkSetUp& setUp = app.Doc()->Job().WorkSetUp();
    const bool rear = setUp.m_nDefaultTurret == 1;
    const double startZ = rear ? setUp.m_dRearToolChangeZ : setUp.m_dFrontToolChangeZ;
    const double startX = rear ? setUp.m_dRearToolChangeX : setUp.m_dFrontToolChangeX;
    EXPECT_NEAR(drawn.front().from.x, startZ, 1e-6) << "the run starts away from the tool change position";
    EXPECT_NEAR(2.0 * drawn.front().from.y, startX, 1e-6) << "the run starts away from the tool change position";
    const auto atOrigin = [](const rxyzcoord_record& p) { return std::abs(p.x) < 1e-6 && std::abs(p.y) < 1e-6; };
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto& m = drawn[i];
        SCOPED_TRACE("line " + std::to_string(i) + " from Z" + std::to_string(m.from.x) + " X" +
                     std::to_string(2.0 * m.from.y) + " to Z" + std::to_string(m.to.x) + " X" +
                     std::to_string(2.0 * m.to.y));
        EXPECT_FALSE(atOrigin(m.from) || atOrigin(m.to)) << "a line from or to Z0 X0, where no toolpath goes";
        if (i > 0) {
            EXPECT_NEAR(m.from.x, drawn[i - 1].to.x, 1e-6) << "a line from where the tool was not";
            EXPECT_NEAR(m.from.y, drawn[i - 1].to.y, 1e-6) << "a line from where the tool was not";
        }
    }
}

namespace detail_scenarioshaftjob {

// The operation of the tree's row shown in the Machining mode with its
// preview, which draws the operation's tool where its machining starts, and
// the preview closed again.
void PreviewOperation(ScenarioApp& app, const std::string& rowText)
{
    app.Frame()->ActivateOperationPage();
    QTreeWidgetItem* row = app.OperationRow(rowText);
    ASSERT_NE(row, nullptr) << "no row " << rowText;
    scenario::ClickItem(row->treeWidget(), row);
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.View()->m_operationContext && app.View()->m_operationContext->shownItem > 0; }));
    Press(app.Frame()->GetOperationPage(), "Toolpath preview");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.View()->m_bOperationPreview != 0; }));
    ASSERT_GT(app.DrawnPixels(), 0);
    // The button keeps its caption: the view itself shows whether the
    // preview is on.
    Press(app.Frame()->GetOperationPage(), "Toolpath preview");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.View()->m_bOperationPreview == 0; }));
}

// Every point of the lines lies in the box of the tool's outline as built
// from its values alone, mirrored about the axis; the chords of its arcs
// stay within the tolerance of their ends.
void ExpectWithinOwnOutline(const CToolData& tool, const std::vector<simulation::ToolOutlineSegment>& lines)
{
    std::unique_ptr<CToolData> own = tool.Clone();
    ASSERT_NE(own, nullptr);
    own->DeleteOutline();
    own->BuildOutline();
    double low = 1e9, high = -1e9, radius = 0.0;
    for (const auto& entity : own->GetOutline().Entities()) {
        rxyzcoord_record a{}, b{};
        entity->GetStartPoint(a);
        entity->GetEndPoint(b);
        low = std::min({low, a.x, b.x});
        high = std::max({high, a.x, b.x});
        radius = std::max({radius, std::fabs(a.y), std::fabs(b.y)});
    }
    ASSERT_LT(low, high) << tool.strToolId << " has no outline";
    constexpr double kChord = 1.0;
    std::size_t outside = 0;
    for (const auto& line : lines)
        for (const rxyzcoord_record& p : {line.a, line.b})
            outside += p.x < low - kChord || p.x > high + kChord || std::fabs(p.y) > radius + kChord ? 1 : 0;
    EXPECT_EQ(outside, 0u) << tool.strToolId << ": of " << lines.size() << " lines drawn, ends beyond Z" << low
                           << "..Z" << high << " R" << radius << " about the tool's point";
}

}  // namespace detail_scenarioshaftjob

// The walk's job looked at and run again as a user does: the roughing shown
// with its preview in the Machining mode (the view draws the insert where the
// roughing starts), then run in line mode twice. Every run draws each tool as
// it is about the point its toolpath moves: the insert and holder alone, the
// drill's point and body along the axis behind it, never turned across the
// part, and the second run shows the first run's frame pixel for pixel. (The
// tool's outline kept what the view and every run before had built, and each
// run drew it all: the drill a quarter turn further each time, the insert
// again where the preview had put it.)
TEST(ScenarioShaftJob, EveryRunDrawsTheToolsAsTheyAre)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(DrawThreadedShaftForMachining(app));
    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    AddTurning(app, "Contour turn", "External turn", "Contour turn", {}, {{-1.0, 10.0}, {-59.0, 15.0}});
    ASSERT_NO_FATAL_FAILURE(AddDrilling(app));
    ASSERT_NO_FATAL_FAILURE(PreviewOperation(app, "Contour turn"));

    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    std::vector<QImage> frames;
    std::vector<std::vector<simulation::RunToolOutline>> runs;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        simulation::SimulationController* simulation = app.View()->GetSimulationController();
        if (run == 0) {
            scenario::SimulateJobToTheEnd(app, "Line mode");
            simulation = app.View()->GetSimulationController();
            ASSERT_NE(simulation, nullptr);
        } else {
            // Started again from the view of the first run's end, which it
            // draws again.
            app.Menu("Toolpath/Start");
            ASSERT_TRUE(ScenarioApp::WaitFor(
                [&] {
                    return !simulation->Running() &&
                           simulation->GetCurrentCommand() != simulation::kCmdStartSimulation;
                },
                120000));
            ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.MenuAction("Toolpath")->isEnabled(); }));
        }
        runs.push_back(simulation->RunToolOutlines());
        ASSERT_EQ(runs.back().size(), 2u) << "the roughing's insert and the drill";
        const auto& tools = app.Doc()->Job().Operations().GetTools();
        ASSERT_EQ(tools.size(), 2u);
        for (std::size_t i = 0; i < tools.size(); ++i)
            ExpectWithinOwnOutline(*tools[i], runs.back()[i].outline);
        frames.push_back(app.GrabView());
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    int differing = 0;
    for (int y = 0; y < frames[0].height(); ++y)
        for (int x = 0; x < frames[0].width(); ++x)
            differing += frames[0].pixel(x, y) != frames[1].pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the second run draws another frame";
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_EQ(runs[0][i].outline.size(), runs[1][i].outline.size()) << "tool " << i + 1 << " drawn otherwise";
}
