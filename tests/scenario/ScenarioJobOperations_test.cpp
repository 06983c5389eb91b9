// A job's operations in the user's hands: one chosen in the operation tree
// and shown in the Machining mode, then deleted from the tree's menu or its
// NC program checked with Syntax. The program lives on, the view draws, and
// the job keeps every operation it did not lose at the user's word.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ReferenceJobs.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/holes/CMachHoleMachining.h"
#include "machining/holes/OperationContextDisplay.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachThread.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "platform/base/Archive.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVOOperationPage.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "simulation/control/SimulationController.h"
#include "simulation/solid/SolidCutter.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariojoboperations {

namespace fs = std::filesystem;

std::size_t RowIndex(const std::string& rowName)
{
    const auto& table = referencejobs::ReferenceJobTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == rowName)
            return i;
    }
    ADD_FAILURE() << "no reference job " << rowName;
    return 0;
}

using scenario::SavedJob;

std::vector<unsigned char> Stored(COperationList& list)
{
    platform::Archive archive;
    list.Serialize(archive);
    return archive.GetBuffer();
}

std::size_t CountOperations(ScenarioApp& app) { return app.Doc()->Job().Operations().GetSequence().size(); }

// The job opened in the Machining mode with the operation of the row chosen
// in the operation tree, as the view shows it.
void OpenAndShow(ScenarioApp& app, const std::string& rowName, const std::string& operationRow)
{
    const fs::path saved = SavedJob(app, rowName);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    ASSERT_GT(CountOperations(app), 0u);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Frame()->ActivateOperationPage();
    QTreeWidgetItem* row = app.OperationRow(operationRow);
    ASSERT_NE(row, nullptr) << "no row " << operationRow << " in the operation tree";
    scenario::ClickItem(row->treeWidget(), row);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        return app.View()->m_operationContext && app.View()->m_operationContext->shownItem > 0;
    })) << "the chosen operation is not shown";
    ASSERT_GT(app.DrawnPixels(), 0);
}

// The job's operation of the name; null for none.
const CMachiningBase* OperationNamed(ScenarioApp& app, const std::string& name)
{
    for (const auto& item : app.Doc()->Job().Operations().GetSequence())
        if (item->GetKind() == CMachiningBase::KIND_OPERATION && item->GetName() == name)
            return item.get();
    return nullptr;
}

// Types into the control of the id on whichever page of the sheet holds it.
void TypeIntoPage(QWidget* sheet, int id, const std::string& text)
{
    for (QWidget* widget : sheet->findChildren<QWidget*>()) {
        auto* page = dynamic_cast<platform::Dialog*>(widget);
        if (page != nullptr && page->GetDlgItem(id) != nullptr && page->GetDlgItem(id)->isVisible()) {
            scenario::TypeInto(widget, id, text);
            return;
        }
    }
    ADD_FAILURE() << "no control " << id << " in " << sheet->windowTitle().toStdString();
}

// A contour of lines through the points, on the layer with the id.
void AddOutline(CEntityList& drawing, const std::vector<rxyzcoord_record>& points, int layer, int id)
{
    auto contour = std::make_unique<CContour>();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        contour->AppendLineFromPoints(points[i], points[i + 1]);
    contour->SetLayerId(layer);
    contour->SetId(id);
    drawing.Append(std::move(contour));
}

// A shaft Ø30 to a Ø40 shoulder at Z -40 in a Ø50 bar whose face stands 2
// before the part's: the end faced by a plain facing over the area picked
// from the bar's face at the axis to the bar's diameter at Z 0, to size.
void PlainFacedShaft(referencejobs::JobTarget& job)
{
    AddOutline(job.drawing, {{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}}, CEntityList::LAYER_BLANK, 5);
    AddOutline(job.drawing, {{0, 0, 0}, {0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}, {-80, 0, 0}},
               CEntityList::LAYER_PART, 7);
    auto tool = std::make_unique<CToolExtZeza>();
    tool->strToolId = "External turning";
    tool->dToolNoseRadius = 0.4;
    tool->dToolNoseAngle = 80.0;
    tool->dCuttingAngle = 95.0;
    tool->strISOHolderStyle = "P";
    tool->iToolHand = 0;
    job.AddTool(std::move(tool), 1);
    auto made = std::make_unique<CMachPlainZeza>();
    CMachPlainZeza& op = *made;
    op.SetName("Plain face");
    op.m_nPickedContourId = 7;
    op.m_nOperationType = CMachPlainZeza::PLAIN_FACE;
    op.m_StartPoint = {2, 0, 0};
    op.m_EndPoint = {0, 25, 0};
    op.m_CornerPoint = {0, 0, 0};
    op.m_dSafeApproachZ = 1.0;
    op.m_dSafeApproachX = 1.0;
    op.m_dRetractDistance = 0.5;
    op.m_dDepthOfCut = 0.5;
    op.m_nProcess = 5;
    op.m_dRoughCuttingSpeed = 200.0;
    op.m_dFinishCuttingSpeed = 240.0;
    op.m_dRoughFeedRate = 0.3;
    op.m_dFinishFeedRate = 0.1;
    op.m_nNoseRadiusCompensation = 2;
    op.m_nApproachMode = 0;
    op.m_nEndPosition = 1;
    op.m_nEndOfCutMotion = 1;
    op.SetConstantCuttingSpeed(0);
    op.SetLimitingSpindleSpeed(3000.0);
    op.AssignToolNumber(1);
    job.AddOperation(std::move(made));
}

}  // namespace detail_scenariojoboperations

namespace sjo = detail_scenariojoboperations;

TEST(ScenarioJobOperations, DeletingTheShownOperationFromTheTreeLeavesAViewThatDraws)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "peck_drilling", "Peck");
    const std::size_t before = sjo::CountOperations(app);
    app.AnswerMessage("", QMessageBox::Yes);
    app.OperationRowMenu("Peck", "Delete");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sjo::CountOperations(app) == before - 1; }))
        << "the operation was not deleted";
    // The repaint draws what the job holds now.
    app.View()->update();
    EXPECT_GT(app.DrawnPixels(), 0);
    EXPECT_TRUE(app.MainWindowOpen());
    EXPECT_EQ(app.OperationRow("Peck"), nullptr);
}

// A delete from the operation tree is a step of Edit/Undo like a drawing's:
// Undo brings the operation back generated, Redo takes it away again.
TEST(ScenarioJobOperations, EditUndoBringsBackAnOperationDeletedFromTheTreeAndRedoDeletesItAgain)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "external_shaft", "Shaft");
    const std::size_t before = sjo::CountOperations(app);
    const std::vector<unsigned char> stored = sjo::Stored(app.Doc()->Job().Operations());
    app.AnswerMessage("", QMessageBox::Yes);
    app.OperationRowMenu("Shaft", "Delete");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sjo::OperationNamed(app, "Shaft") == nullptr; }))
        << "the operation was not deleted";
    ASSERT_LT(sjo::CountOperations(app), before);

    ASSERT_TRUE(app.MenuItemEnabled("Edit/Undo"));
    app.Menu("Edit/Undo");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.OperationRow("Shaft") != nullptr; }))
        << "Undo did not bring the operation back to the tree";
    const CMachiningBase* back = sjo::OperationNamed(app, "Shaft");
    ASSERT_NE(back, nullptr);
    EXPECT_GT(back->GetMainList().GetCount(), 0u) << "the operation came back without its toolpath";
    EXPECT_EQ(sjo::CountOperations(app), before);
    EXPECT_EQ(sjo::Stored(app.Doc()->Job().Operations()), stored);

    ASSERT_TRUE(app.MenuItemEnabled("Edit/Redo"));
    app.Menu("Edit/Redo");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.OperationRow("Shaft") == nullptr; }))
        << "Redo did not delete the operation again";
    EXPECT_EQ(sjo::OperationNamed(app, "Shaft"), nullptr);
    app.View()->update();
    EXPECT_GT(app.DrawnPixels(), 0);
}

// Change tool from the operation tree is a step of Edit/Undo too: Undo
// gives the operation its old tool back with its toolpath, Redo the new one.
TEST(ScenarioJobOperations, EditUndoGivesBackTheToolChangedFromTheTreeAndRedoChangesItAgain)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "external_shaft", "Shaft");
    const CMachiningBase* shaft = sjo::OperationNamed(app, "Shaft");
    ASSERT_NE(shaft, nullptr);
    const int oldTool = shaft->GetToolNumber();
    const std::vector<unsigned char> stored = sjo::Stored(app.Doc()->Job().Operations());
    // The job's tools, then "New tool": a tool of the selection sheet.
    app.OnNextModal("the job's tools", [](QWidget* window) { scenario::Press(window, "New tool"); });
    scenario::ChooseTool(app, "External turn");
    // Change tool is on the operation's tool row.
    QTreeWidgetItem* shaftRow = app.OperationRow("Shaft");
    ASSERT_NE(shaftRow, nullptr);
    ASSERT_GT(shaftRow->childCount(), 0);
    shaftRow->setExpanded(true);
    app.OperationRowMenu(shaftRow->child(shaftRow->childCount() - 1)->text(0).toStdString(), "Change tool");
    ASSERT_TRUE(app.WaitAnswered());
    const auto toolOfShaft = [&app] {
        const CMachiningBase* op = sjo::OperationNamed(app, "Shaft");
        return op != nullptr ? op->GetToolNumber() : -1;
    };
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return toolOfShaft() != oldTool; })) << "the tool was not changed";
    const int newTool = toolOfShaft();

    ASSERT_TRUE(app.MenuItemEnabled("Edit/Undo"));
    app.Menu("Edit/Undo");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return toolOfShaft() == oldTool; })) << "Undo kept the new tool";
    shaft = sjo::OperationNamed(app, "Shaft");
    ASSERT_NE(shaft, nullptr);
    EXPECT_GT(shaft->GetMainList().GetCount(), 0u) << "the operation came back without its toolpath";
    // The sequence as it was (the list's three next numbers end it: the new
    // tool stays among the job's tools, and its number with it).
    std::vector<unsigned char> after = sjo::Stored(app.Doc()->Job().Operations());
    ASSERT_EQ(after.size(), stored.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end() - 12, after.begin()));
    EXPECT_NE(app.OperationRow("Shaft"), nullptr);

    ASSERT_TRUE(app.MenuItemEnabled("Edit/Redo"));
    app.Menu("Edit/Redo");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return toolOfShaft() == newTool; })) << "Redo did not change the tool";
    app.View()->update();
    EXPECT_GT(app.DrawnPixels(), 0);
}

// The job's tools are known and its operations are its own: Syntax lists
// the errors of the program in the NC program pane and asks nothing.
TEST(ScenarioJobOperations, SyntaxInAJobChecksItsProgramAndKeepsItsOperations)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "external_shaft", "Shaft");
    const std::size_t before = sjo::CountOperations(app);
    const CMachiningBase* first = app.Doc()->Job().Operations().GetFirstOperation();
    app.TypeIntoNCProgram(tavotest::ReadText(tavotest::DataDir() / "interpreter" / "lathe_turn_g90.nc"));
    const int modifiedBefore = app.Doc()->IsModified();
    app.ToolbarButton("Syntax");
    // Any dialog the check opened would fail the test as unexpected.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    EXPECT_EQ(sjo::CountOperations(app), before);
    EXPECT_EQ(app.Doc()->Job().Operations().GetFirstOperation(), first);
    EXPECT_EQ(app.Doc()->IsModified(), modifiedBefore);

    // A program with errors empties nothing either.
    QWidget* edit = app.Frame()->GetNCProgramEdit();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    app.TypeIntoNCProgram(tavotest::ReadText(tavotest::DataDir() / "interpreter" / "errors.nc"));
    app.ToolbarButton("Syntax");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    EXPECT_EQ(sjo::CountOperations(app), before);
    EXPECT_TRUE(app.MainWindowOpen());
}

// Cancel in the dialog of an operation taken up for a change leaves the job
// as it was: nothing to save when the program ends.
TEST(ScenarioJobOperations, CancelInTheDialogOfAnEditedOperationLeavesNothingToSave)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "external_shaft", "Shaft");
    // The job was saved without clearances: the Machining mode proposed
    // them from its blank, a change the job keeps once saved.
    app.Menu("File/Save");
    ASSERT_EQ(app.Doc()->IsModified(), 0);
    const std::size_t before = sjo::CountOperations(app);
    const CMachiningBase* first = app.Doc()->Job().Operations().GetFirstOperation();
    app.OnNextModal("the operation's dialog", [](QWidget* window) { scenario::Press(window, "Cancel"); });
    app.OperationRowMenu("Machining parameters", "Edit");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(sjo::CountOperations(app), before);
    EXPECT_EQ(app.Doc()->Job().Operations().GetFirstOperation(), first);
    // A save question would be a modal window nobody expected.
    app.Menu("File/Exit");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
}

// A thread taken up for a change whose new exit distance runs it into the
// shoulder: OK keeps the dialog open with every value as typed and the
// distances in question. Cancel then leaves the operation and its toolpath
// as they were; a distance that clears the shoulder is taken.
TEST(ScenarioJobOperations, AnEditedOperationWhoseValuesGiveNoToolpathKeepsItsDialog)
{
    enum class Then { kCancel, kMend };
    for (const Then then : {Then::kCancel, Then::kMend}) {
        SCOPED_TRACE(then == Then::kCancel ? "then Cancel" : "then a distance that clears the shoulder");
        ScenarioApp app;
        sjo::OpenAndShow(app, "external_thread", "External thread");
        COperationList& list = app.Doc()->Job().Operations();
        const std::vector<unsigned char> before = sjo::Stored(list);
        const int modifiedBefore = app.Doc()->IsModified();
        app.AllowMessage("would start or end inside the part", QMessageBox::Ok);
        bool refused = false;
        app.OnNextModal("the dialog 'Threading'", [&refused, then](QWidget* window) {
            auto* dialog = dynamic_cast<platform::Dialog*>(window);
            ASSERT_NE(dialog, nullptr);
            scenario::TypeInto(window, 6123, "0.9");
            scenario::TypeInto(window, 6227, "3");
            scenario::Press(window, "OK");
            refused = !dialog->IsEnded();
            if (!refused)
                return;
            EXPECT_EQ(dialog->GetFocusedControl(), 6191);
            EXPECT_EQ(dialog->GetDlgItemText(6227), "3");
            EXPECT_EQ(dialog->GetDlgItemText(6123), "0.9");
            if (then == Then::kCancel) {
                scenario::Press(window, "Cancel");
                return;
            }
            scenario::TypeInto(window, 6227, "-1.5");
            scenario::Press(window, "OK");
            EXPECT_TRUE(dialog->IsEnded()) << "the dialog refuses a thread that clears the shoulder";
        });
        app.OperationRowMenu("Machining parameters", "Edit");
        ASSERT_TRUE(app.WaitAnswered());
        EXPECT_TRUE(refused) << "a thread running into the shoulder was accepted";
        const auto* thread = dynamic_cast<const CMachThread*>(list.GetFirstOperation());
        ASSERT_NE(thread, nullptr);
        if (then == Then::kCancel) {
            EXPECT_TRUE(sjo::Stored(list) == before) << "the refused values reached the operation";
            EXPECT_EQ(app.Doc()->IsModified(), modifiedBefore);
        } else {
            EXPECT_DOUBLE_EQ(thread->dThreadDepth, 0.9);
            EXPECT_DOUBLE_EQ(thread->dExitDistance, -1.5);
        }
        app.View()->update();
        EXPECT_GT(app.DrawnPixels(), 0);
    }
}

// The thread of the walk's shaft given the library's threading tool from
// the operation tree: with the set-up's spindle for that tool the passes
// would run from the relief with their run-up beside the shoulder. The
// thread keeps no toolpath, and every NC program asked for afterwards names
// it and writes nothing (the first was written without approach, spindle
// start or coolant, the second neither written nor explained). Undo gives
// the thread its tool back, and it is written whole again.
TEST(ScenarioJobOperations, AThreadRefusedAfterItsToolIsChangedIsNeverWritten)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "threaded_shaft", "Thread M20x1.5");
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const auto* thread = dynamic_cast<const CMachThread*>(sjo::OperationNamed(app, "Thread M20x1.5"));
    ASSERT_NE(thread, nullptr);
    const int oldTool = thread->GetToolNumber();
    app.OnNextModal("the job's tools", [](QWidget* window) { scenario::Press(window, "New tool"); });
    scenario::ChooseTool(app, "External thread");
    app.AllowMessage("would start or end inside the part", QMessageBox::Ok);
    QTreeWidgetItem* row = app.OperationRow("Thread M20x1.5");
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->childCount(), 0);
    row->setExpanded(true);
    app.OperationRowMenu(row->child(row->childCount() - 1)->text(0).toStdString(), "Change tool");
    ASSERT_TRUE(app.WaitAnswered());
    thread = dynamic_cast<const CMachThread*>(sjo::OperationNamed(app, "Thread M20x1.5"));
    ASSERT_NE(thread, nullptr);
    ASSERT_NE(thread->GetToolNumber(), oldTool) << "the tool was not changed";
    EXPECT_EQ(thread->GetMainList().GetCount(), 0u);

    const sjo::fs::path program = app.UserFolder() / "threaded.nc";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("NC program " + std::to_string(run));
        std::error_code ec;
        sjo::fs::remove(program, ec);
        app.OnNextModal("'Program Number'", [program](QWidget* window) {
            scenario::TypeInto(window, 5610, program.filename().string());
            scenario::TypeInto(window, 5611, program.parent_path().string());
            scenario::Press(window, "OK");
        });
        app.AnswerMessage("Operation Thread M20x1.5 has no toolpath, so no NC program was written",
                          QMessageBox::Ok);
        app.Menu("NCprogram/NCprogram");
        ASSERT_TRUE(app.WaitAnswered(180000));
        EXPECT_FALSE(sjo::fs::exists(program)) << tavotest::ReadText(program);
    }

    ASSERT_TRUE(app.MenuItemEnabled("Edit/Undo"));
    app.Menu("Edit/Undo");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        const CMachiningBase* op = sjo::OperationNamed(app, "Thread M20x1.5");
        return op != nullptr && op->GetToolNumber() == oldTool;
    })) << "Undo kept the new tool";
    const std::string text = scenario::WriteNCProgram(app, program);
    const std::size_t cycle = text.find("G76 P");
    ASSERT_NE(cycle, std::string::npos) << text;
    const std::size_t head = text.rfind("(THREAD M20X1.5)", cycle);
    ASSERT_NE(head, std::string::npos) << text;
    const std::string before = text.substr(head, cycle - head);
    for (const char* word : {"G00 X", "M03", "M08"})
        EXPECT_NE(before.find(word), std::string::npos) << word << " missing before the cycle:\n" << text;
}

// Jobs of hole operations simulated to their end in line and solid mode:
// every hole kind on the axis with grooves cut by a subprogram, and holes
// alone (their toolpath lies on the axis). The view shows the run, not a
// frame of one colour.
TEST(ScenarioJobOperations, AJobOfHolesSimulatesToAViewThatDraws)
{
    for (const referencejobs::ReferenceJobRow* row :
         {&referencejobs::HolesAndSubprogramJob(), &referencejobs::ReferenceJobTable()[sjo::RowIndex("drilling")],
          &referencejobs::ReferenceJobTable()[sjo::RowIndex("peck_drilling")]}) {
        SCOPED_TRACE(row->name);
        ScenarioApp app;
        const std::filesystem::path saved = sjo::SavedJob(app, *row);
        ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
        ASSERT_GT(sjo::CountOperations(app), 0u);
        app.Menu("View/Simulate");
        ASSERT_TRUE(app.WaitAnswered());
        app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
        // A drilling on the axis is a few motions.
        scenario::SimulateJobToTheEnd(app, "Line mode", 1);
        scenario::SimulateJobToTheEnd(app, "Solid mode", 1);
    }
}

// The flange's hole simulated in solid mode: the drills cut the hole and
// no more. The Ø8 drill and the countersink leave the hub and the flange
// round the hole (nothing beyond Ø20 is cut), the hole itself is open to
// the peck drilling's depth, and the pecks inside the hole they have just
// drilled are no collision with the blank, also with 'Check collision with
// blank' ticked.
TEST(ScenarioJobOperations, TheFlangesHoleIsCutInSolidModeAndNothingElse)
{
    ScenarioApp app;
    const std::filesystem::path saved =
        sjo::SavedJob(app, referencejobs::ReferenceJobTable()[sjo::RowIndex("flange")]);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    simulation::SimulationController* simulation = app.View()->GetSimulationController();
    ASSERT_NE(simulation, nullptr);
    simulation::SimulationSettings settings = simulation->GetSettings();
    settings.checkBlankCollision = 1;
    simulation->ApplySettings(settings);
    scenario::SimulateJobToTheEnd(app, "Solid mode", 1);
    const simulation::SolidCutter& stock = simulation->Stock();
    for (const auto& [z, r] : {std::pair{-5.0, 15.0}, std::pair{-15.0, 40.0}, std::pair{-20.0, 11.0},
                               std::pair{-24.0, 5.0}}) {
        EXPECT_TRUE(stock.Contains(z, r)) << "cut at Z" << z << " R" << r;
    }
    for (const auto& [z, r] : {std::pair{-5.0, 1.0}, std::pair{-20.0, 3.5}, std::pair{0.5, 4.5}}) {
        EXPECT_FALSE(stock.Contains(z, r)) << "left at Z" << z << " R" << r;
    }
    std::vector<simulation::SimulatedMotion> motions;
    simulation->CopyMotions(0, motions);
    for (const simulation::SolidCollision& collision : simulation->Collisions())
        for (const simulation::SimulatedMotion& m : motions)
            if (m.index == collision.motionIndex) {
                ADD_FAILURE() << (collision.holder ? "holder" : "insert") << " collides on the motion "
                              << m.index << " (kind " << m.kind << ") from Z" << m.from.x << " R" << m.from.y
                              << " to Z" << m.to.x << " R" << m.to.y;
                break;
            }
    EXPECT_TRUE(simulation->Collisions().empty()) << simulation->Collisions().size() << " collisions";
}

// Holes picked in the view: three point patterns drawn in front of the
// face, two on the axis and one at Ø40; Drilling with a drill from the
// library takes the first pattern on the axis, refuses the one at Ø40 with
// its place (the lathe has no driven tools or C axis) and the second on the
// axis (the operation drills the one hole on the axis), asks about omitted
// holes at the end of the selection and makes the operation on the picked
// hole.
TEST(ScenarioJobOperations, HolesArePickedInTheViewAndALatheTakesThemOnTheAxisOnly)
{
    ScenarioApp app;
    const std::filesystem::path saved = sjo::SavedJob(app, "drilling", true);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    CEntityList& drawing = app.Doc()->Job().Drawing();
    const auto countPatterns = [&drawing] {
        int n = 0;
        for (const auto& entity : drawing.Entities())
            n += entity && !entity->IsDeleted() && !entity->IsHidden() &&
                         entity->GetType() == ENTITY_POINT_PATTERN
                     ? 1
                     : 0;
        return n;
    };
    const int patternsBefore = countPatterns();
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);
    app.Menu("View/Geometry");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("Draw/Point pattern/Points - random");
    app.TypeEntry("0,8");
    app.TypeEntry("40,8");
    app.TypeEntry("0,14");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return countPatterns() == patternsBefore + 3; }))
        << "the points were not drawn: " << countPatterns() << " patterns, " << drawing.GetCount()
        << " entities, layer " << (drawing.GetCurrentLayer() != nullptr) << ", prompt " << app.EntryPrompt()
        << ", messages " << ::testing::PrintToString(app.Messages());
    app.KeyOverView(Qt::Key_Escape);
    int onAxis = 0;
    for (const auto& entity : drawing.Entities()) {
        rxyzcoord_record at{};
        if (entity && !entity->IsHidden() && entity->GetType() == ENTITY_POINT_PATTERN &&
            entity->GetMinCorner(at) != 0 && std::fabs(at.x - 8.0) < 1e-6 && std::fabs(at.y) < 1e-6)
            onAxis = entity->GetId();
    }
    ASSERT_NE(onAxis, 0) << "no pattern on the axis at Z8";
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Zoom all");

    const std::size_t before = sjo::CountOperations(app);
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    scenario::ChooseTool(app, "Drill");
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    app.AnswerMessage("The hole at Z8 X40 lies off the turning axis", QMessageBox::Ok);
    app.ClickAt(8.0, 20.0);
    ASSERT_TRUE(app.WaitAnswered());
    app.ClickAt(8.0, 0.0);
    app.AnswerMessage("The hole at Z14 X0 would be a second hole on the turning axis", QMessageBox::Ok);
    app.ClickAt(14.0, 0.0);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(sjo::CountOperations(app), before) << "the operation came before the end of the selection";

    app.AllowMessage("Do you want to omit any holes?", QMessageBox::No);
    app.AllowMessage("Work surface Z is less than maximum Z", QMessageBox::Yes);
    app.OnNextModal("the drilling sheet", [](QWidget* sheet) {
        sjo::TypeIntoPage(sheet, 6186, "10");
        sjo::TypeIntoPage(sheet, 6250, "80");
        sjo::TypeIntoPage(sheet, 6021, "0.1");
        scenario::Press(sheet, "OK");
    });
    QAbstractButton* end = scenario::ButtonNamed(app.Frame(), "End selection");
    ASSERT_NE(end, nullptr) << "no End selection on the entry bar";
    ASSERT_TRUE(ScenarioApp::WaitFor([end] { return end->isEnabled(); })) << "End selection stays grey";
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sjo::CountOperations(app) == before + 1; }))
        << "no drilling operation; messages: " << ::testing::PrintToString(app.Messages());
    const auto* drilling =
        dynamic_cast<const CMachHoleMachining*>(app.Doc()->Job().Operations().GetSequence().back().get());
    ASSERT_NE(drilling, nullptr);
    ASSERT_EQ(drilling->GetSelectedEntities().size(), 1u);
    EXPECT_EQ(drilling->GetSelectedEntities()[0]->GetEntityId(), onAxis);
    EXPECT_FALSE(drilling->GetMainList().IsEmpty()) << "the drilling has no toolpath";
}

// A roughing inserted before the facing (Insert on the facing's row, then
// Contour turn) turns the diameter down from the bar's face: the facing's
// area, picked on the bar's diameter, ends in the air. The NC program is
// still written, the facing taking the stock the roughing left.
TEST(ScenarioJobOperations, ARoughingInsertedBeforeTheFacingLeavesTheFacingItsStock)
{
    ScenarioApp app;
    const referencejobs::ReferenceJobRow row{"plain_faced_shaft", sjo::PlainFacedShaft};
    const sjo::fs::path saved = sjo::SavedJob(app, row);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Frame()->ActivateOperationPage();
    app.AllowMessage("Unable to determine raw material", QMessageBox::Ok);
    // The library's insert says what it leaves at the shoulder's foot.
    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
    app.OperationRowMenu("Plain face", "Insert");
    scenario::ChooseTool(app, "External turn");
    app.Menu("Machining/Turning/Contour turn");
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("the dialog 'Contour turn'", [](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Contour turn");
        scenario::Press(window, "OK");
    });
    app.ClickAt(-1.0, 15.0);
    app.ClickAt(-59.0, 20.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sjo::CountOperations(app) == 2u; })) << "no roughing made";
    EXPECT_NE(app.Doc()->Job().Operations().GetSequence().front()->GetName(), "Plain face")
        << "the roughing was not inserted before the facing";

    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "faced.nc");
    EXPECT_FALSE(app.MessageShown("Unable to determine raw material")) << program;
    EXPECT_NE(program.find("(PLAIN FACE)"), std::string::npos) << program;
}

namespace detail_scenariojoboperations {

// A flange drawn from an empty start by the entry bar, "X,Z" with X the
// diameter: Ø104 and 20 thick, a hub Ø40 behind it to Z-40, in a bar Ø108
// 44 long whose face stands 2 before the part's; shown in the Machining mode.
void DrawFlangeForMachining(ScenarioApp& app)
{
    scenario::DrawPolyline(app, {"0,0", "104,0", "104,-20", "40,-20", "40,-40", "0,-40"});
    scenario::DefinePartOnBar(app, -10.0, 52.0, "44", "108", "2");
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
}

// The hole on the axis in front of the face drilled 20 deep with the
// library's drill of the name: its point drawn, Drilling, the point picked,
// the selection ended.
void DrillOnTheAxis(ScenarioApp& app, const std::string& drill,
                    const std::function<void(QWidget*)>& inSheet = nullptr)
{
    const std::size_t before = CountOperations(app);
    ASSERT_NO_FATAL_FAILURE(scenario::DrawHolePointInFrontOfTheFace(app));
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    app.OnNextModal("the tool selection sheet", [drill](QWidget* sheet) {
        auto* types = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(types, nullptr);
        const QList<QTreeWidgetItem*> found = types->findItems("Drill", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        types->expandItem(found.front());
        scenario::ClickItem(types, found.front()->childCount() > 0 ? found.front()->child(0) : found.front());
        auto* tools = sheet->findChild<QListWidget*>();
        ASSERT_NE(tools, nullptr);
        const QList<QListWidgetItem*> named = tools->findItems(QString::fromStdString(drill), Qt::MatchExactly);
        ASSERT_EQ(named.size(), 1) << "no " << drill << " in the library";
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier, tools->visualItemRect(named.front()).center());
        scenario::Press(sheet, "OK");
    });
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    app.ClickAt(2.0, 0.0);
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Do you want to omit any holes?", QMessageBox::No);
    app.AllowMessage("Work surface Z is less than maximum Z", QMessageBox::Yes);
    app.OnNextModal("the drilling sheet", [inSheet](QWidget* sheet) {
        TypeIntoPage(sheet, 6186, "20");
        if (inSheet)
            inSheet(sheet);
        scenario::Press(sheet, "OK");
    });
    QAbstractButton* end = scenario::ButtonNamed(app.Frame(), "End selection");
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([end] { return end->isEnabled(); }));
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return CountOperations(app) == before + 1; }));
}

// The tool's row of the operation tree double-clicked: 'Select tool' shows
// the job's tool, its 'Edit tool geometry' the drill's dialog, where each
// value (the diameter, the name) is typed over; OK to both.
void EditDrillGeometry(ScenarioApp& app, const std::string& toolRow,
                       const std::vector<std::pair<std::string, std::string>>& edits)
{
    // The tree shows the new operation as soon as its command has ended.
    app.Frame()->ActivateOperationPage();
    QTreeWidget* tree = app.Frame()->GetOperationPage()->TreeControl();
    ScenarioApp::WaitFor([&] {
        tree->expandAll();
        return app.OperationRow(toolRow) != nullptr;
    });
    QTreeWidgetItem* row = app.OperationRow(toolRow);
    ASSERT_NE(row, nullptr) << "no row " << toolRow << " in the operation tree";
    app.OnNextModal("'Select tool'", [&app, edits](QWidget* sheet) {
        EXPECT_EQ(sheet->windowTitle().toStdString(), "Select tool");
        app.OnNextModal("the drill's geometry", [edits](QWidget* dialog) {
            for (const auto& [from, to] : edits) {
                int typed = 0;
                for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                    if (edit->isVisible() && edit->text().toStdString() == from) {
                        edit->selectAll();
                        QTest::keyClicks(edit, QString::fromStdString(to));
                        ++typed;
                    }
                EXPECT_EQ(typed, 1) << "no value " << from << " in " << dialog->windowTitle().toStdString();
            }
            scenario::Press(dialog, "OK");
        });
        scenario::Press(sheet, "Edit tool geometry");
        scenario::Press(sheet, "OK");
    });
    tree->setCurrentItem(row);
    scenario::ClickItem(tree, row);
    emit tree->itemDoubleClicked(row, 0);
    ASSERT_TRUE(app.WaitAnswered());
}

void EditDrillDiameter(ScenarioApp& app, const std::string& toolRow, const std::string& from, const std::string& to)
{
    EditDrillGeometry(app, toolRow, {{from, to}});
}

}  // namespace detail_scenariojoboperations

// A flange Ø104 drawn from an empty start and drilled on the axis with the
// library's Ø25 drill, simulated in solid mode: the drill takes its hole and
// no more, the flange round it and the hub below the drill's point stand
// (all of the blank across the drill's body down to its tip was taken once).
// The drill then edited to Ø8 from the operation tree: the line mode draws
// the Ø8 drill alone and the solid run opens a Ø8 hole.
TEST(ScenarioJobOperations, ADrillCutsItsHoleAtTheDiameterItHas)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(sjo::DrawFlangeForMachining(app));
    ASSERT_NO_FATAL_FAILURE(sjo::DrillOnTheAxis(app, "Drill 25 dia M"));
    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);

    struct Case {
        double diameter;
        std::vector<std::pair<double, double>> cut, left;  // Z, R
    };
    // The 20 deep hole from the work face at Z2: full diameter to Z-18 and
    // the point below it to Z-25.5 (the operation's tool tip depth).
    const Case cases[] = {
        {25.0, {{-10.0, 12.0}, {-10.0, 0.5}, {-20.0, 5.0}}, {{-10.0, 13.0}, {-10.0, 50.0}, {-35.9, 1.0}, {-35.9, 19.0}}},
        {8.0, {{-10.0, 3.5}, {-10.0, 0.5}, {-24.0, 1.0}}, {{-10.0, 4.5}, {-10.0, 12.0}, {-35.9, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drill " + std::to_string(c.diameter));
        if (c.diameter == 8.0) {
            app.Menu("View/Machining");
            ASSERT_TRUE(app.WaitAnswered());
            ASSERT_NO_FATAL_FAILURE(sjo::EditDrillDiameter(app, "Drill 25 dia M", "25", "8"));
            app.Menu("View/Simulate");
            ASSERT_TRUE(app.WaitAnswered());
        }
        scenario::SimulateJobToTheEnd(app, "Line mode", 1);
        simulation::SimulationController* simulation = app.View()->GetSimulationController();
        ASSERT_NE(simulation, nullptr);
        const std::vector<simulation::RunToolOutline> tools = simulation->RunToolOutlines();
        ASSERT_EQ(tools.size(), 1u);
        double radius = 0.0;
        for (const auto& line : tools.front().outline)
            radius = std::max({radius, std::fabs(line.a.y), std::fabs(line.b.y)});
        EXPECT_NEAR(radius, c.diameter / 2.0, 1e-6) << "the drill drawn at another diameter";
        scenario::SimulateJobToTheEnd(app, "Solid mode", 1);
        const simulation::SolidCutter& stock = simulation->Stock();
        for (const auto& [z, r] : c.cut)
            EXPECT_FALSE(stock.Contains(z, r)) << "left at Z" << z << " R" << r;
        for (const auto& [z, r] : c.left)
            EXPECT_TRUE(stock.Contains(z, r)) << "cut at Z" << z << " R" << r;
    }
}

// A drill of the job made Ø8 and named "Drill 8 pilot" in its dialog; then
// its row in the operation tree double-clicked and 'Select tool' closed with
// OK without a change: the job keeps its own drill, and the NC program names
// that drill, not the library's first.
TEST(ScenarioJobOperations, ToolLookedAtFromTheTreeStaysAsItWas)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(sjo::DrawFlangeForMachining(app));
    ASSERT_NO_FATAL_FAILURE(sjo::DrillOnTheAxis(app, "Drill 25 dia M"));
    ASSERT_NO_FATAL_FAILURE(sjo::EditDrillGeometry(app, "Drill 25 dia M", {{"25", "8"}, {"Drill 25 dia M", "Drill 8 pilot"}}));
    COperationList& list = app.Doc()->Job().Operations();
    ASSERT_EQ(list.GetTools().size(), 1u);
    const auto stored = [](CToolData& tool) {
        platform::Archive archive;
        tool.Serialize(archive);
        return archive.GetBuffer();
    };
    ASSERT_EQ(list.GetTools().front()->strToolId, "Drill 8 pilot");
    const std::vector<unsigned char> before = stored(*list.GetTools().front());

    app.Frame()->ActivateOperationPage();
    QTreeWidget* tree = app.Frame()->GetOperationPage()->TreeControl();
    // The tree names the tool as it was renamed.
    ScenarioApp::WaitFor([&] {
        tree->expandAll();
        return app.OperationRow("Drill 8 pilot") != nullptr;
    });
    QTreeWidgetItem* row = app.OperationRow("Drill 8 pilot");
    ASSERT_NE(row, nullptr) << "the tree does not name the renamed tool";
    app.OnNextModal("'Select tool'", [](QWidget* sheet) { scenario::Press(sheet, "OK"); });
    tree->setCurrentItem(row);
    scenario::ClickItem(tree, row);
    emit tree->itemDoubleClicked(row, 0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(list.GetTools().size(), 1u);
    EXPECT_EQ(list.GetTools().front()->strToolId, "Drill 8 pilot");
    EXPECT_DOUBLE_EQ(list.GetTools().front()->GetDiameter(), 8.0);
    EXPECT_TRUE(stored(*list.GetTools().front()) == before) << "the drill changed on OK without a change";

    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "flange.nc");
    EXPECT_NE(program.find("(DRILL 8 PILOT)"), std::string::npos) << program;
    EXPECT_EQ(program.find("DRILL 3"), std::string::npos) << program;

    // The next NCprogram of the job proposes the name and folder given to
    // the first.
    std::string name, folder;
    app.OnNextModal("'Program Number'", [&](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        name = dialog->GetDlgItemText(5610);
        folder = dialog->GetDlgItemText(5611);
        scenario::Press(window, "Cancel");
    });
    app.Menu("NCprogram/NCprogram");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(name, "flange.nc");
    EXPECT_EQ(std::filesystem::path(folder), app.UserFolder());
}

// The walk's shaft threaded into its relief: an exit distance the relief
// cannot take is refused with the one that fits, and the dialog stays on
// the exit distance (it put the user on the entry distance, which was not
// at fault); the distance that fits is taken.
TEST(ScenarioJobOperations, ARunOutTooLongForTheReliefKeepsTheUserOnTheExitDistance)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "threaded_shaft", "Thread M20x1.5");
    app.AllowMessage("would start or end inside the part", QMessageBox::Ok);
    bool refused = false;
    app.OnNextModal("the dialog 'Threading'", [&refused](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        scenario::TypeInto(window, 6227, "2");
        scenario::Press(window, "OK");
        refused = !dialog->IsEnded();
        if (!refused)
            return;
        EXPECT_EQ(dialog->GetFocusedControl(), 6227);
        scenario::TypeInto(window, 6227, "1.2");
        scenario::Press(window, "OK");
        EXPECT_TRUE(dialog->IsEnded()) << "the exit distance that fits is refused";
    });
    // The thread's own parameters row: the first of that name is the face's.
    QTreeWidgetItem* row = app.OperationRow("Thread M20x1.5");
    ASSERT_NE(row, nullptr);
    row->setExpanded(true);
    QTreeWidgetItem* parameters = nullptr;
    for (int i = 0; i < row->childCount(); ++i)
        if (row->child(i)->text(0) == "Machining parameters")
            parameters = row->child(i);
    ASSERT_NE(parameters, nullptr);
    parameters->setText(0, "Machining parameters of the thread");
    app.OperationRowMenu("Machining parameters of the thread", "Edit");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(refused) << "a run-out through the collar was accepted";
    EXPECT_TRUE(app.MessageShown("An exit distance of 2.0 does not fit there, one of at most 1.2 does"));
    const auto* thread = dynamic_cast<const CMachThread*>(sjo::OperationNamed(app, "Thread M20x1.5"));
    ASSERT_NE(thread, nullptr);
    EXPECT_DOUBLE_EQ(thread->dExitDistance, 1.2);
    EXPECT_GT(thread->GetMainList().GetCount(), 0u);
}

// Machining/Hole/Drilling: "Save as default" of the drilling sheet lists the
// safe approach, the tool approach and the cycle choice and, after Save,
// the job's drilling defaults hold them.
TEST(ScenarioJobOperations, TheDrillingSheetSavesItsDefaults)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(sjo::DrawFlangeForMachining(app));
    std::vector<std::string> listed;
    ASSERT_NO_FATAL_FAILURE(sjo::DrillOnTheAxis(app, "Drill 25 dia M", [&](QWidget* sheet) {
        sjo::TypeIntoPage(sheet, 6165, "7.5");
        app.OnNextModal("'Save as default'", [&](QWidget* confirm) {
            auto* dialog = dynamic_cast<platform::Dialog*>(confirm);
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < dialog->GetCount(6300); ++i)
                listed.push_back(dialog->GetItemText(6300, i) + "=" + dialog->GetItemText(6300, i, 1));
            scenario::Press(confirm, "Save");
        });
        // The confirmation is answered inside the click.
        scenario::Press(sheet, "Save as default");
    }));
    ASSERT_EQ(listed.size(), 3u) << ::testing::PrintToString(listed);
    EXPECT_EQ(listed[0].rfind("Safe approach distance=7.5", 0), 0u) << listed[0];
    EXPECT_EQ(listed[1], "Tool approach to operation=Direct");
    EXPECT_EQ(listed[2], "Do not output as cycle=No");
    const auto* drilling = dynamic_cast<const CTavDrillDefaults*>(app.Doc()->Job().Defaults().FindDefaults(62));
    ASSERT_NE(drilling, nullptr);
    EXPECT_DOUBLE_EQ(drilling->m_dSafeApproach, 7.5);
}

// A tool chosen for an operation that is never made leaves the job with the
// attempt: the picks ended with Esc, or the operation's dialog cancelled.
// The job keeps the tools its operations use, and the next operation's new
// tool takes the next number, so that the NC program's T words follow on
// (the drilled bar's drill is T6: the outside's turning tool is T7).
TEST(ScenarioJobOperations, TheToolOfAnOperationNotMadeLeavesTheJob)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "drilling", "Drilling");
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    COperationList& list = app.Doc()->Job().Operations();
    ASSERT_EQ(list.GetTools().size(), 1u);
    ASSERT_NE(list.FindTool(6), nullptr);
    const std::size_t operations = sjo::CountOperations(app);
    app.Menu("View/Zoom all");
    {
        SCOPED_TRACE("the picks ended with Esc");
        scenario::ChooseTool(app, "External groove");
        app.Menu("Machining/Turning/Groove/Radial");
        ASSERT_TRUE(app.WaitAnswered());
        app.KeyOverView(Qt::Key_Escape);
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return list.GetTools().size() == 1u; }))
            << list.GetTools().size() << " tools";
    }
    // The face and the outside Ø40 turned from the bar's Ø50.
    const auto contourTurn = [&app](const char* answer) {
        scenario::ChooseTool(app, "External turn");
        app.Menu("Machining/Turning/Contour turn");
        ASSERT_TRUE(app.WaitAnswered());
        app.OnNextModal("the contour turn's dialog", [answer](QWidget* window) { scenario::Press(window, answer); });
        app.ClickAt(0.0, 0.5);
        app.ClickAt(-59.5, 20.0);
        ASSERT_TRUE(app.WaitAnswered());
    };
    {
        SCOPED_TRACE("the dialog cancelled");
        ASSERT_NO_FATAL_FAILURE(contourTurn("Cancel"));
        EXPECT_EQ(sjo::CountOperations(app), operations);
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return list.GetTools().size() == 1u; }))
            << list.GetTools().size() << " tools";
    }
    {
        SCOPED_TRACE("the operation made");
        ASSERT_NO_FATAL_FAILURE(contourTurn("OK"));
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sjo::CountOperations(app) == operations + 1; }))
            << ::testing::PrintToString(app.Messages());
        ASSERT_EQ(list.GetTools().size(), 2u);
        const CToolData* tool = list.FindTool(7);
        ASSERT_NE(tool, nullptr) << "the new tool is not T7";
        EXPECT_EQ(tool->nLengthOffset, 7);
        bool taken = false;
        for (const auto& item : list.GetSequence())
            taken = taken || (COperationList::IsOperation(*item) && item->GetToolNumber() == 7);
        EXPECT_TRUE(taken);
    }
}
