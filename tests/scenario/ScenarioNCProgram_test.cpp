// The NC program mode as an operator uses it: open a Fanuc program, check
// it, assign its tools, simulate it to the end in line and solid mode, edit
// and save it (program and tool list), open another program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/ShellCommandIds.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVStatusBar.h"
#include "shell/CTAVOView.h"
#include "tools/model/CToolData.h"
#include "shell/SimulationHosting.h"
#include "simulation/control/SimulationController.h"
#include "simulation/solid/SolidCutter.h"
#include "simulation/ui/CTAVOSimulationPage.h"

using scenario::ScenarioApp;
using scenario::Startup;
using scenario::AnswerConfigureSheet;
using scenario::Press;
using scenario::ClickItem;
using scenario::ChooseTool;

namespace detail_scenarioncprogram {

// The check proposes a blank around the whole toolpath, rapids included;
// the bar on the machine is smaller: 60 mm, 80 long, its face at Z 0.
void DefineBarStock(ScenarioApp& app) { scenario::AnswerBarStock(app, "80", "60", "0"); }

// File/Open of the program; `then` queues the answers to what the opening
// shows after the file dialog.
void OpenProgram(ScenarioApp& app, const std::filesystem::path& path, const std::function<void()>& then = {})
{
    app.AnswerFileDialog(path);
    if (then)
        then();
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->GetPathName() == path.string(); }));
}

simulation::SimulationController* Controller(ScenarioApp& app)
{
    return app.View()->GetSimulationController();
}

// Simulate/Start with the step mode End: the run goes to the end, draws the
// toolpath, and leaves Start enabled for the next run.
void SimulateToTheEnd(ScenarioApp& app, const std::string& mode)
{
    app.Menu("Simulate/" + mode);
    ASSERT_TRUE(app.MenuItemChecked("Simulate/" + mode)) << mode;
    app.Menu("Simulate/Go to/End");
    ASSERT_TRUE(app.MenuItemEnabled("Simulate/Start")) << "Start is grey before the " << mode << " run";
    const int before = app.DrawnPixels();
    app.Menu("Simulate/Start");
    ASSERT_NE(Controller(app), nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return !Controller(app)->Running() && Controller(app)->GetCurrentCommand() != simulation::kCmdStartSimulation; },
        60000))
        << "the " << mode << " run did not end";
    std::vector<simulation::SimulatedMotion> motions;
    EXPECT_GT(Controller(app)->CopyMotions(0, motions), 10u) << "the " << mode << " run stepped no motions";
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() != before; }))
        << "the " << mode << " run drew nothing";
    EXPECT_TRUE(app.MenuItemEnabled("Simulate/Start")) << "Start is grey after the " << mode << " run";
    EXPECT_TRUE(app.MenuItemEnabled("Simulate/Line mode"));
}

// The 'Configure' sheet with a tool of its own type for each row.
void AnswerConfigureSheetRows(ScenarioApp& app, const std::vector<std::string>& toolTypes)
{
    app.OnNextModal("the 'Configure' sheet", [&app, toolTypes](QWidget* sheet) {
        auto* rows = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->topLevelItemCount(), static_cast<int>(toolTypes.size()));
        for (int row = 0; row < rows->topLevelItemCount(); ++row) {
            ClickItem(rows, rows->topLevelItem(row));
            ChooseTool(app, toolTypes[static_cast<std::size_t>(row)]);
            Press(sheet, "Assign tool");
        }
        Press(sheet, "OK");
    });
}

// The rows of the 'Syntax status' page.
QTreeWidget* StatusList(ScenarioApp& app)
{
    QWidget* page = app.Frame()->findChild<QWidget*>(QStringLiteral("Syntax status"));
    return page != nullptr ? page->findChild<QTreeWidget*>(QStringLiteral("7215")) : nullptr;
}

int CountMessages(ScenarioApp& app, const std::string& part)
{
    int n = 0;
    for (const std::string& text : app.Messages())
        n += text.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace detail_scenarioncprogram

using namespace detail_scenarioncprogram;

TEST(ScenarioNCProgram, OpenCheckAssignSimulateEditSaveAndOpenAnother)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    const std::filesystem::path other = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    OpenProgram(app, shaft);
    EXPECT_NE(app.Frame()->GetNCProgramText().find("G71 P10 Q20"), std::string::npos);
    // It had no tool list beside it: an empty one is made at once.
    const std::filesystem::path toolList = std::filesystem::path(shaft).replace_extension(".ttl");
    ASSERT_TRUE(std::filesystem::exists(toolList));
    EXPECT_EQ(std::filesystem::file_size(toolList), 0u);

    // A fresh tool database has no tool for the question of the sheet.
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_FALSE(app.Doc()->Job().Operations().GetSequence().empty());
    CTAVODockBarSheet* sheet = app.Frame()->GetDockBarSheet();
    EXPECT_EQ(sheet->GetActivePage(), sheet->GetNCProgramPage()) << "the program's text went out of sight";
    // The check's own result stays in front of the error pane's simulation page.
    EXPECT_EQ(app.Frame()->GetErrorSheet()->currentWidget(),
              app.Frame()->findChild<QWidget*>(QStringLiteral("Syntax status")))
        << "the syntax status went out of sight";

    // The rapids of the roughing cycle are checked against the uncut blank.
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    SimulateToTheEnd(app, "Line mode");
    SimulateToTheEnd(app, "Solid mode");

    // Edit and save: the program and its tool list.
    app.TypeIntoNCProgram("\n(CHECKED)");
    app.Menu("File/Save");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_NE(tavotest::ReadText(shaft).find("(CHECKED)"), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(toolList), 0u);

    // Another program: no question, as everything is saved.
    OpenProgram(app, other);
    EXPECT_NE(app.Frame()->GetNCProgramText().find("G90"), std::string::npos);
    EXPECT_EQ(app.Frame()->GetNCProgramText().find("(CHECKED)"), std::string::npos);

    // Back to the first: its tools and blank come from its tool list, the
    // check asks nothing and the program simulates at once.
    OpenProgram(app, shaft);
    app.ClearMessages();
    app.Menu("Syntax");
    EXPECT_TRUE(app.Messages().empty());
    EXPECT_NE(app.Doc()->Job().Drawing().GetBlankContour(), nullptr) << "the tool list file keeps the blank";
    SimulateToTheEnd(app, "Line mode");
}

TEST(ScenarioNCProgram, ToolsAssignedInTheCheckAfterOpeningAreKeptInTheToolList)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    const std::filesystem::path other = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    const std::filesystem::path toolList = std::filesystem::path(shaft).replace_extension(".ttl");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    app.OnNextModal("the preferences", [](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* afterOpening = qobject_cast<QCheckBox*>(dialog->GetDlgItem(7231));
        ASSERT_NE(afterOpening, nullptr);
        ASSERT_FALSE(afterOpening->isChecked());
        QTest::mouseClick(afterOpening, Qt::LeftButton);
        Press(window, "OK");
    });
    app.Menu("Simulate/Configure/Preferences");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.Frame()->m_bAfterOpeningFile, 1);

    // Opening checks the program at once; its tools are assigned then.
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    OpenProgram(app, shaft, [&] {
        AnswerConfigureSheet(app, "External turn", 2);
        DefineBarStock(app);
    });
    ASSERT_FALSE(app.Doc()->Job().Operations().GetSequence().empty());
    ASSERT_TRUE(std::filesystem::exists(toolList));
    ASSERT_GT(std::filesystem::file_size(toolList), 0u) << "the assignments are kept when they are made";

    // The next file: no question, the text is as it was.
    app.AllowMessage("Save changes", QMessageBox::No);
    OpenProgram(app, other, [&] { AnswerConfigureSheet(app, "External turn", 1, false); });
    EXPECT_FALSE(app.MessageShown("Save changes"));

    // They are there when the program is opened again: no Configure sheet.
    app.ClearMessages();
    OpenProgram(app, shaft);
    EXPECT_TRUE(app.Messages().empty());
    EXPECT_FALSE(app.Doc()->Job().Operations().GetSequence().empty());
}

// A drilling program at the face: G83 peck, G74 peck on the axis (no X: a
// drilling, not a groove), G84 tap. The tools are drills and a tap; the
// holes are drilled into the bar, its face stays, and the run's collisions
// (if any) come in one box naming program lines.
TEST(ScenarioNCProgram, FaceHolesAreDrilledIntoTheBar)
{
    ScenarioApp app;
    const std::filesystem::path holes = app.CopyFixture("interpreter/lathe_face_holes.nc", "holes.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, holes);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    // A fresh tool database holds no cutting data for the drills.
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    AnswerConfigureSheetRows(app, {"Drill", "Drill", "Tap"});
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_FALSE(app.MessageShown("Invalid tool for grooving operation"));
    int holeOperations = 0;
    std::string lines;
    for (const auto& item : app.Doc()->Job().Operations().GetSequence()) {
        if (const auto* operation = dynamic_cast<const CMachiningData*>(item.get())) {
            const int line = operation->GetNCLine();
            lines += " " + std::to_string(line);
            holeOperations += line == 7 || line == 14 || line == 19 ? 1 : 0;
        }
    }
    EXPECT_EQ(holeOperations, 3) << "one hole operation for each cycle; operations at lines" << lines
                                 << "; messages: " << ::testing::PrintToString(app.Messages());

    app.ClearMessages();
    SimulateToTheEnd(app, "Solid mode");
    ASSERT_NE(Controller(app), nullptr) << "no simulation to look at";
    const auto& stock = Controller(app)->Stock();
    EXPECT_TRUE(stock.Contains(-10.0, 30.0)) << "the face of the bar was cut away";
    EXPECT_FALSE(stock.Contains(-10.0, 1.0)) << "no hole on the axis";
    EXPECT_LE(CountMessages(app, "collides"), 1) << "a box for each collision";
    for (const std::string& text : app.Messages()) {
        if (text.find("collides") != std::string::npos) {
            EXPECT_NE(text.find("(line"), std::string::npos) << text;
        }
    }
}

// A face groove cut with G74 (X20. Z-6. from X30 Z2) by the library's face
// grooving tool, its reference edge "Smaller dia." as the sheet proposes:
// the line run ends at Z-6, the solid groove's bottom is at Z-6 between the
// radius 10 the edge goes to and the blade's width beyond the radius 15 it
// starts at, and the tool, which reaches deep enough, meets nothing in front
// of the face.
TEST(ScenarioNCProgram, AFaceGrooveIsCutToItsDepthByTheBladeItsReferenceEdgePlaces)
{
    ScenarioApp app;
    const std::filesystem::path program = app.CopyFixture("interpreter/lathe_face_groove_g74.nc", "groove.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, program);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.OnNextModal("the 'Configure' sheet", [&app](QWidget* sheet) {
        auto* rows = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        ClickItem(rows, rows->topLevelItem(0));
        ChooseTool(app, "Face groove");
        app.OnNextModal("the reference edge", [](QWidget* window) {
            EXPECT_EQ(window->windowTitle().toStdString(), "Tool reference edge");
            Press(window, "OK");
        });
        Press(sheet, "Assign tool");
        Press(sheet, "OK");
    });
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    double width = 0.0;
    for (const auto& tool : app.Doc()->Job().Operations().GetTools())
        if (tool->GetToolClass() == 23 && tool->nProgramToolNumber == 6) {
            width = tool->GetTipWidth();
            EXPECT_EQ(tool->GetToolDirection(), 1) << "the blade does not face the face it grooves";
        }
    ASSERT_GT(width, 0.0) << "no face grooving tool for T6";

    app.ClearMessages();
    SimulateToTheEnd(app, "Line mode");
    std::vector<simulation::SimulatedMotion> motions;
    Controller(app)->CopyMotions(0, motions);
    double deepest = 1e9;
    for (const auto& m : motions)
        deepest = std::min(deepest, m.to.x);
    EXPECT_NEAR(deepest, -6.0, 1e-6) << "the line run does not end at Z-6";

    SimulateToTheEnd(app, "Solid mode");
    const auto& stock = Controller(app)->Stock();
    EXPECT_FALSE(stock.Contains(-5.99, 12.5)) << "the groove stops short of Z-6";
    EXPECT_TRUE(stock.Contains(-6.01, 12.5)) << "the groove goes deeper than Z-6";
    EXPECT_TRUE(stock.Contains(-3.0, 9.95)) << "the groove's inner wall was cut";
    EXPECT_FALSE(stock.Contains(-3.0, 15.0 + width - 0.05)) << "the blade's far side cut nothing";
    EXPECT_TRUE(stock.Contains(-3.0, 15.0 + width + 0.05)) << "the groove's outer wall was cut";
    EXPECT_EQ(CountMessages(app, "collides"), 0) << ::testing::PrintToString(app.Messages());
}

// Opening another program leaves nothing of the first on screen: no
// operation, no row and no count of its check.
TEST(ScenarioNCProgram, AnotherProgramClearsTheFirstsChecks)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    const std::filesystem::path other = app.CopyFixture("interpreter/lathe_recursive_call.nc", "recursive.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, other);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_NE(StatusList(app), nullptr);
    ASSERT_GE(StatusList(app)->topLevelItemCount(), 1);
    EXPECT_EQ(StatusList(app)->topLevelItem(0)->text(1).toStdString(),
              "Subprogram calls itself: recursive call (P1100)");

    OpenProgram(app, shaft);
    EXPECT_EQ(StatusList(app)->topLevelItemCount(), 0) << "the first program's errors stay listed";
    auto* summary = StatusList(app)->parentWidget()->findChild<QLabel*>(QStringLiteral("5210"));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->text().isEmpty()) << "the first program's counts stay: " << summary->text().toStdString();
    EXPECT_TRUE(app.Doc()->Job().Operations().GetSequence().empty());
}

// The error list shows each message whole once the pane is wide enough,
// with the message as the row's tool tip; a double-click on an error puts
// the caret on its line, and the status bar names that line, not the next.
TEST(ScenarioNCProgram, ErrorMessagesShowWholeAndADoubleClickNamesTheirLine)
{
    ScenarioApp app;
    const std::filesystem::path recursive = app.CopyFixture("interpreter/lathe_recursive_call.nc", "recursive.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, recursive);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    QTreeWidget* list = StatusList(app);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 1);
    QTreeWidgetItem* error = list->topLevelItem(0);
    const QString message = error->text(1);
    ASSERT_EQ(message.toStdString(), "Subprogram calls itself: recursive call (P1100)");
    EXPECT_EQ(error->toolTip(1), message) << "no tool tip on the message";
    const int needed = QFontMetrics(list->font()).horizontalAdvance(message);
    // However the pane is sized, the column holds the whole message (a
    // narrow pane scrolls); a pane wider than the message fills with it.
    for (const int width : {list->minimumWidth(), needed * 2 + 200}) {
        list->window()->resize(std::max(list->window()->width(), width + 400), list->window()->height());
        list->resize(width, list->height());
        QApplication::processEvents();
        EXPECT_GE(list->header()->sectionSize(1), needed) << "the message is cut in a list " << width << " wide";
    }

    const int line = error->text(0).toInt();
    ASSERT_GT(line, 1);
    list->setCurrentItem(error);
    emit list->itemDoubleClicked(error, 1);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Frame()->GetNCProgramEdit()->GetCaretLine() == line; }))
        << "the caret is on line " << app.Frame()->GetNCProgramEdit()->GetCaretLine() << ", not " << line;
    const auto linePane = [&app] {
        for (QLabel* pane : app.Frame()->GetStatusBar()->findChildren<QLabel*>())
            if (pane->text().startsWith(QStringLiteral("Line : ")))
                return pane->text().toStdString();
        return std::string();
    };
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return linePane() == "Line : " + std::to_string(line); })) << linePane();
}

// "Highlight NC program during simulation" is the user's choice after a
// restart: turned away from what a new installation shows, it stays so.
TEST(ScenarioNCProgram, TheHighlightSwitchIsKeptAfterARestart)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    // The simulation's page, with the switch, comes with a checked program;
    // its tools and blank are kept in its tool list from the first check on.
    const auto checkProgram = [&](bool first) {
        OpenProgram(app, shaft);
        app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
        if (first) {
            AnswerConfigureSheet(app, "External turn", 2);
            DefineBarStock(app);
        }
        app.Menu("Syntax");
        ASSERT_TRUE(app.WaitAnswered());
    };
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    checkProgram(true);
    const auto highlightSwitch = [&app]() -> QCheckBox* {
        for (QCheckBox* box : app.Frame()->findChildren<QCheckBox*>())
            if (box->text() == QStringLiteral("Highlight NC program during simulation"))
                return box;
        return nullptr;
    };
    app.Menu("Simulate/Line mode");
    QCheckBox* highlight = highlightSwitch();
    ASSERT_NE(highlight, nullptr);
    const bool onAtFirst = highlight->isChecked();
    highlight->click();
    ASSERT_NE(highlight->isChecked(), onAtFirst);

    app.AllowMessage("Save changes", QMessageBox::No);
    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    app.Quit();
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    checkProgram(false);
    app.Menu("Simulate/Line mode");
    highlight = highlightSwitch();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->isChecked(), !onAtFirst) << "the switch was forgotten after a restart";
}

// A program whose tools were assigned and saved, left for a new document
// (File/New, not saved) and taken up again from the recent files: the check
// and the runs are as on the first opening.
TEST(ScenarioNCProgram, AProgramReopenedFromTheRecentFilesAfterANewDocumentSimulates)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, shaft);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("File/Save");
    ASSERT_TRUE(app.WaitAnswered());

    app.AllowMessage("Save changes", QMessageBox::No);
    app.Menu("File/New");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->GetPathName() != shaft.string(); }));
    ASSERT_FALSE(app.Frame()->GetRecentFiles().empty());
    ASSERT_EQ(app.Frame()->GetRecentFiles().front(), shaft.string());
    app.Frame()->OnCommand(cmd::kRecentFile1);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->GetPathName() == shaft.string(); }));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);

    app.ClearMessages();
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_FALSE(app.Doc()->Job().Operations().GetSequence().empty());
    EXPECT_NE(app.Doc()->Job().Drawing().GetBlankContour(), nullptr) << "the tool list file keeps the blank";
    SimulateToTheEnd(app, "Line mode");
    SimulateToTheEnd(app, "Solid mode");
    for (const std::string& text : app.Messages()) {
        EXPECT_EQ(text.find("more)"), std::string::npos) << "a run into a blank that is not there: " << text;
    }
}

// A long program (a few thousand blocks) checked and simulated through the
// mode: no error, and every motion stepped in line and solid mode.
TEST(ScenarioNCProgram, ALongProgramIsCheckedAndSimulatedWhole)
{
    ScenarioApp app;
    const std::filesystem::path path = app.WorkFolder() / "long.nc";
    std::string text = "%\nO0001\nG21 G40 G99\nT0101\nG96 S180 M03\nG00 X60. Z2. M08\n";
    constexpr int kSteps = 800;
    char block[200];
    for (int step = 0; step < kSteps; ++step) {
        const double z = -(step % 100) * 0.2;
        std::snprintf(block, sizeof block, "G00 X50. Z%.3f\nG01 X40. F0.2\nG01 Z%.3f (STEP)\nG02 X50. Z%.3f R5.\n", z,
                      z - 5, z - 10);
        text += block;
    }
    text += "G00 X100. Z50. M09\nM30\n%\n";
    tavotest::WriteText(path, text);
    // The rapids and motions counted: one from the start, four a step, one home.
    constexpr std::size_t kMotions = 1 + 4 * kSteps + 1;

    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, path);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 1);
    scenario::AnswerBarStock(app, "120", "60", "0");
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    QTreeWidget* rows = StatusList(app);
    ASSERT_NE(rows, nullptr);
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        ADD_FAILURE() << rows->topLevelItem(i)->text(0).toStdString() << " " << rows->topLevelItem(i)->text(1).toStdString();
    EXPECT_FALSE(app.Doc()->Job().Operations().GetSequence().empty());

    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    for (const char* mode : {"Line mode", "Solid mode"}) {
        SCOPED_TRACE(mode);
        SimulateToTheEnd(app, mode);
        std::vector<simulation::SimulatedMotion> motions;
        Controller(app)->CopyMotions(0, motions);
        std::size_t steps = 0;
        for (const auto& m : motions)
            steps += m.kind == 13 || m.kind == 14 ? 1 : 0;
        EXPECT_GE(steps, kMotions) << "motions of the program were not stepped";
    }
}

// Stepping a program motion by motion with "Highlight NC program during
// simulation" on: at each stop the program's text shows the block of the
// motion just stepped, selected as the operator sees it.
TEST(ScenarioNCProgram, EachSteppedMotionHighlightsItsBlock)
{
    ScenarioApp app;
    const std::filesystem::path path = app.WorkFolder() / "steps.nc";
    // Every motion ends at its own point: the point names the block.
    const std::vector<std::string> lines = {
        "%",           "O0001",       "G21 G40 G99",          "T0101",     "G97 S1000 M03", "G00 X62. Z3.",
        "G01 X50. Z1. F0.2", "G01 Z-12.", "G02 X56. Z-15. R3.", "G01 X58.", "G00 X64. Z5.",  "M30",
        "%"};
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    tavotest::WriteText(path, text);
    // The Z and X each motion block ends at, by its line index.
    const std::vector<std::pair<int, std::pair<double, double>>> ends = {
        {5, {3.0, 62.0}}, {6, {1.0, 50.0}}, {7, {-12.0, 50.0}}, {8, {-15.0, 56.0}}, {9, {-15.0, 58.0}}, {10, {5.0, 64.0}}};

    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, path);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 1);
    scenario::AnswerBarStock(app, "80", "70", "0");
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(g_bHiliteNC, 1) << "a new installation highlights the program";
    auto* editor = app.Frame()->findChild<CNCProgramEditCtrl*>();
    ASSERT_NE(editor, nullptr);
    const auto selectedLine = [editor] {
        const QTextCursor cursor = editor->textCursor();
        return cursor.hasSelection() ? cursor.block().blockNumber() : -1;
    };

    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    app.Menu("Simulate/Line mode");
    app.Menu("Simulate/Go to/Next tool position");
    // Each stop shows the prompt in the status bar. Some come after a block
    // that does not move (a feed, M30): its line is shown with the last motion
    // still the one before; the stops after a motion show that motion's block.
    int stops = 0;
    QObject::connect(app.Frame()->statusBar(), &QStatusBar::messageChanged, app.Frame(),
                     [&stops](const QString& text) {
                         stops += text == QStringLiteral("Press spacebar or click left mouse button to continue "
                                                         "simulation.")
                                      ? 1
                                      : 0;
                     });
    app.Menu("Simulate/Start");
    std::vector<int> highlighted;
    std::size_t seen = 0;
    for (int step = 0; step < 40; ++step) {
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return stops > step || !Controller(app)->Running(); }, 20000))
            << "step " << step;
        if (!Controller(app)->Running())
            break;
        std::vector<simulation::SimulatedMotion> motions;
        Controller(app)->CopyMotions(0, motions);
        for (const auto& m : motions)
            EXPECT_EQ(m.record, nullptr) << "a kept motion points into a toolpath the run may have freed";
        if (motions.size() > seen) {
            seen = motions.size();
            const rxyzcoord_record at = motions.back().to;
            int block = -1;
            for (const auto& e : ends)
                if (std::abs(e.second.first - at.x) < 1e-6 && std::abs(e.second.second - 2.0 * at.y) < 1e-6)
                    block = e.first;
            if (block >= 0) {
                EXPECT_TRUE(ScenarioApp::WaitFor([&] { return selectedLine() == block; }))
                    << "after the motion to Z" << at.x << " X" << 2.0 * at.y << " the selected line is "
                    << selectedLine() << ", not the block's " << block;
                const QTextBlock shown = editor->document()->findBlockByNumber(block);
                EXPECT_EQ(editor->textCursor().selectedText().toStdString(), shown.text().toStdString());
                EXPECT_EQ(editor->HighlightStart(), shown.position());
                if (highlighted.empty() || highlighted.back() != block)
                    highlighted.push_back(block);
            }
        }
        app.Menu("Simulate/Go to/Next tool position");
    }
    EXPECT_EQ(highlighted, (std::vector<int>{5, 6, 7, 8, 9, 10})) << "not every motion block was shown";
    app.Menu("Simulate/Go to/End");
    ASSERT_TRUE(ScenarioApp::WaitFor([&app] { return !Controller(app)->Running(); }, 60000));
}

// Line mode draws what the program moves and nothing else: a tool call
// between two tools is no move to the tool change position, and the run
// ends where the program leaves the tool. Each line drawn starts where the
// one before it ended and ends where a block sends the tool.
TEST(ScenarioNCProgram, LineModeDrawsOnlyTheProgramsMotions)
{
    ScenarioApp app;
    const std::filesystem::path path = app.WorkFolder() / "two tools.nc";
    const std::vector<std::string> lines = {
        "%",           "O0002",        "G21 G40 G99",   "T0101",           "G97 S1000 M03",
        "G00 X62. Z3.", "G01 X50. Z1. F0.2", "G01 Z-12.", "X56.",          "G00 X66.",
        "Z3.",         "X150. Z100.",  "T0202",         "G97 S1200 M03",   "G00 X64. Z5.",
        "G01 X48. Z0.", "X52. Z-2.",   "G00 X66.",      "X150. Z100.",     "M30",
        "%"};
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    tavotest::WriteText(path, text);
    // Where the blocks send the tool (Z, X as a diameter).
    const std::vector<std::pair<double, double>> ends = {{3, 62}, {1, 50},    {-12, 50}, {-12, 56},
                                                         {-12, 66}, {3, 66},  {100, 150}, {5, 64},
                                                         {0, 48},  {-2, 52},  {-2, 66}};

    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, path);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    SimulateToTheEnd(app, "Line mode");
    std::vector<simulation::SimulatedMotion> motions;
    Controller(app)->CopyMotions(0, motions);
    std::vector<simulation::SimulatedMotion> drawn;
    for (const auto& m : motions)
        if ((m.kind == 13 || m.kind == 14) &&
            (std::abs(m.from.x - m.to.x) > 1e-6 || std::abs(m.from.y - m.to.y) > 1e-6))
            drawn.push_back(m);
    ASSERT_EQ(drawn.size(), 12u) << "the program moves the tool twelve times";
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto& m = drawn[i];
        SCOPED_TRACE("line " + std::to_string(i) + " to Z" + std::to_string(m.to.x) + " X" +
                     std::to_string(2.0 * m.to.y));
        const bool programmed = std::any_of(ends.begin(), ends.end(), [&](const auto& e) {
            return std::abs(e.first - m.to.x) < 1e-6 && std::abs(e.second - 2.0 * m.to.y) < 1e-6;
        });
        EXPECT_TRUE(programmed) << "a line that no block moves";
        if (i > 0) {
            EXPECT_NEAR(m.from.x, drawn[i - 1].to.x, 1e-6) << "a line from where the tool was not";
            EXPECT_NEAR(m.from.y, drawn[i - 1].to.y, 1e-6) << "a line from where the tool was not";
        }
    }
}

// A check stopped for want of tools (the 'Configure' sheet cancelled) reads
// the program once Tools has assigned them, with the check after selecting
// tools off as it is at first: Start then runs it.
TEST(ScenarioNCProgram, ToolsAssignedAfterACancelledCheckLetStartRun)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, shaft);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    app.AllowMessage("Specify the tool", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2, false);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Tools");
    ASSERT_TRUE(app.WaitAnswered());
    SimulateToTheEnd(app, "Line mode");
}

// Syntax, Tools and Blank change no text: opening another program asks
// nothing, and the first program's tool list holds its tools and its blank
// when it is opened again. A change of the text is still asked about, and
// No to it loses neither.
TEST(ScenarioNCProgram, ToolsAndBlankAreKeptWithoutAQuestion)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    const std::filesystem::path other = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    const std::string shaftText = tavotest::ReadText(shaft);
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, shaft);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    AnswerConfigureSheet(app, "External turn", 2);
    app.Menu("Tools");
    ASSERT_TRUE(app.WaitAnswered());

    // A question here would be an unexpected window.
    app.ClearMessages();
    OpenProgram(app, other);
    EXPECT_FALSE(app.MessageShown("Save changes")) << "asked although the text is unchanged";
    EXPECT_EQ(tavotest::ReadText(shaft), shaftText) << "the program was written again";

    // The first program again: its tools and blank, no sheet, no dialog.
    OpenProgram(app, shaft);
    app.ClearMessages();
    app.Menu("Syntax");
    EXPECT_TRUE(app.Messages().empty()) << ::testing::PrintToString(app.Messages());
    EXPECT_NE(app.Doc()->Job().Drawing().GetBlankContour(), nullptr) << "the blank was not kept";
    EXPECT_DOUBLE_EQ(app.Doc()->Job().WorkSetUp().m_dBlankDiameter, 60.0);

    // An edit is asked about; No keeps the file as it was, and the tools.
    app.TypeIntoNCProgram("\n(EDITED)");
    OpenProgram(app, other, [&] { app.AnswerMessage("Save changes", QMessageBox::No); });
    EXPECT_EQ(tavotest::ReadText(shaft), shaftText);
    app.ClearMessages();
    OpenProgram(app, shaft);
    app.Menu("Syntax");
    EXPECT_TRUE(app.Messages().empty()) << "the tools were lost: " << ::testing::PrintToString(app.Messages());
}

// A second program starts clean: nothing of the first one's solid run is
// left, its check proposes a blank of its own in the 'Standard blank'
// dialog, and its run cuts the blank that dialog shows.
TEST(ScenarioNCProgram, AnotherProgramIsSimulatedInItsOwnBlank)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    const std::filesystem::path other = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, shaft);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    SimulateToTheEnd(app, "Solid mode");
    ASSERT_NE(Controller(app), nullptr);
    ASSERT_GT(Controller(app)->Stock().Area(), 0.0);

    OpenProgram(app, other);
    std::vector<simulation::SimulatedMotion> motions;
    EXPECT_EQ(Controller(app)->CopyMotions(0, motions), 0u) << "the first program's motions are still drawn";
    EXPECT_EQ(Controller(app)->Stock().Area(), 0.0) << "the first program's solid is still shown";

    // Its own blank, proposed and shown; the run cuts that one.
    AnswerConfigureSheet(app, "External turn", 1);
    std::string shownDiameter;
    app.OnNextModal("the blank dialog", [&shownDiameter](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Standard blank");
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        shownDiameter = dialog->GetDlgItemText(5126);
        scenario::Press(window, "OK");
    });
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered()) << "no blank dialog for the second program";
    ASSERT_FALSE(shownDiameter.empty());
    const double diameter = std::stod(shownDiameter);
    EXPECT_DOUBLE_EQ(app.Doc()->Job().WorkSetUp().m_dBlankDiameter, diameter);
    SimulateToTheEnd(app, "Solid mode");
    double stockRadius = 0.0;
    for (const auto& point : Controller(app)->StockSection())
        stockRadius = std::max(stockRadius, point.r);
    EXPECT_NEAR(2.0 * stockRadius, diameter, 1e-3) << "the run cut another blank than the dialog shows";
}

// The simulation page of a program's run speaks the program's language: the
// T number, no cutting speed at a fixed speed, the machine's rapid rate on
// a rapid, the tool's size under its own name; another program opened
// starts with an empty page.
TEST(ScenarioNCProgram, TheSimulationPageShowsTheProgramsValues)
{
    ScenarioApp app;
    const std::filesystem::path program =
        app.CopyFixture("interpreter/lathe_fixed_speed_two_tools.nc", "two.nc");
    const std::filesystem::path other = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, program);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    SimulateToTheEnd(app, "Line mode");
    simulation::CTAVOSimulationPage* page = simulationhost::SimulationPage(*app.View());
    ASSERT_NE(page, nullptr);
    using Page = simulation::CTAVOSimulationPage;
    // The run ends on the second tool's rapid away.
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return page->ValueText(Page::kRowToolNumber) == "2"; }))
        << "tool number " << page->ValueText(Page::kRowToolNumber);
    EXPECT_EQ(page->ValueText(Page::kRowMotion), "Rapid");
    EXPECT_EQ(page->LabelText(Page::kRowToolSize), "Nose radius");
    EXPECT_EQ(page->ValueText(Page::kRowCuttingSpeed), "");
    EXPECT_EQ(page->ValueText(Page::kRowFeed), "12000.0000    mm/min");
    EXPECT_EQ(page->ValueText(Page::kRowSpindle), "1000.0000    rpm");

    OpenProgram(app, other);
    for (int row : {Page::kRowToolNumber, Page::kRowSpindle, Page::kRowFeed})
        EXPECT_TRUE(page->ValueText(row).empty()) << row << ": " << page->ValueText(row);
}

// Choosing the machine changes no program text: closing or opening another
// program asks nothing.
TEST(ScenarioNCProgram, ChoosingTheMachineAsksNoSave)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    const std::filesystem::path other = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    scenario::InstallShippedPost(app);
    OpenProgram(app, shaft);
    app.OnNextModal("'Machines list'", [](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Machines list");
        Press(window, "Select");
    });
    app.Menu("Machine");
    ASSERT_TRUE(app.WaitAnswered());
    app.ClearMessages();
    app.AllowMessage("Save changes", QMessageBox::No);
    OpenProgram(app, other);
    EXPECT_FALSE(app.MessageShown("Save changes")) << "asked although only the machine was chosen";
}

// A program opened with its saved tool list and blank leaves nothing of
// that blank to the next program, which has no tool list: that one's check
// proposes a blank of its own.
TEST(ScenarioNCProgram, AProgramWithoutAToolListAfterOneWithASavedBlankGetsItsOwn)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    const std::filesystem::path other = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, shaft);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());

    // Opened again: its tool list brings its blank back.
    OpenProgram(app, shaft);
    app.Menu("Syntax");
    ASSERT_DOUBLE_EQ(app.Doc()->Job().WorkSetUp().m_dBlankDiameter, 60.0);

    OpenProgram(app, other);
    AnswerConfigureSheet(app, "External turn", 1);
    bool asked = false;
    app.OnNextModal("the blank dialog", [&asked](QWidget* window) {
        asked = window->windowTitle().toStdString() == "Standard blank";
        scenario::Press(window, "OK");
    });
    app.Menu("Syntax");
    EXPECT_TRUE(app.WaitAnswered()) << "no blank dialog for the program without a tool list";
    EXPECT_TRUE(asked);
    EXPECT_NE(app.Doc()->Job().WorkSetUp().m_dBlankDiameter, 60.0) << "the first program's blank is used";
}

// The blank typed over the check's proposal is the one shown as soon as
// the 'Standard blank' dialog closes, not the proposal until Start.
TEST(ScenarioNCProgram, TheBlankTypedIsShownAtOnce)
{
    ScenarioApp app;
    const std::filesystem::path program = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, program);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 1);
    app.OnNextModal("the blank dialog", [](QWidget* window) {
        ASSERT_EQ(window->windowTitle().toStdString(), "Standard blank");
        scenario::TypeInto(window, 5126, "70");
        scenario::Press(window, "OK");
    });
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_DOUBLE_EQ(app.Doc()->Job().WorkSetUp().m_dBlankDiameter, 70.0);
    ASSERT_NE(Controller(app), nullptr);
    double stockRadius = 0.0;
    EXPECT_TRUE(ScenarioApp::WaitFor([&] {
        stockRadius = 0.0;
        for (const auto& point : Controller(app)->StockSection())
            stockRadius = std::max(stockRadius, point.r);
        return std::fabs(2.0 * stockRadius - 70.0) < 1e-3;
    })) << "the display shows a blank of " << 2.0 * stockRadius;
}

namespace detail_scenarioncprogram {

double ShownStockDiameter(ScenarioApp& app)
{
    double radius = 0.0;
    if (Controller(app) != nullptr)
        for (const auto& point : Controller(app)->StockSection())
            radius = std::max(radius, point.r);
    return 2.0 * radius;
}

// The program's text from its lines, one a line.
std::filesystem::path WriteProgram(ScenarioApp& app, const std::string& name, const std::vector<std::string>& lines)
{
    const std::filesystem::path path = app.WorkFolder() / name;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    tavotest::WriteText(path, text);
    return path;
}

}  // namespace detail_scenarioncprogram

// A program whose check fails after one that had its blank keeps nothing
// of that blank: no blank is drawn for it (so Delete blank, greyed, has
// nothing to take away), and Define blank offers none of the first
// program's values.
TEST(ScenarioNCProgram, AProgramWhoseCheckFailsShowsNoBlankOfTheProgramBefore)
{
    ScenarioApp app;
    const std::filesystem::path shaft = app.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
    const std::filesystem::path faulty = app.CopyFixture("interpreter/lathe_recursive_call.nc", "recursive.nc");
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, shaft);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return std::fabs(ShownStockDiameter(app) - 60.0) < 1e-3; }));
    // The blank's fill, in the middle of the view.
    QImage shown;
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        shown = app.GrabView();
        return !shown.isNull() && shown.pixel(shown.width() / 2, shown.height() / 4) != shown.pixel(1, 1);
    })) << "the first program's blank is not drawn";
    const QRgb fill = shown.pixel(shown.width() / 2, shown.height() / 4);
    const auto filled = [&app, fill] {
        const QImage image = app.GrabView();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == fill ? 1 : 0;
        return n;
    };

    OpenProgram(app, faulty);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_NE(StatusList(app), nullptr);
    ASSERT_GE(StatusList(app)->topLevelItemCount(), 1) << "the check did not fail";
    EXPECT_EQ(ShownStockDiameter(app), 0.0) << "a blank is shown for a program that has none";
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return filled() == 0; })) << "a blank is still drawn";
    EXPECT_FALSE(app.MenuItemEnabled("Blank/Delete blank"));
    std::string diameter;
    app.OnNextModal("the blank dialog", [&diameter](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        diameter = dialog->GetDlgItemText(5126);
        scenario::Press(window, "Cancel");
    });
    app.Menu("Blank/Define blank");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_NE(diameter.empty() ? 0.0 : std::stod(diameter), 60.0) << "Define blank offers the first program's blank";
}

// With the compensation on (the preference "Enable CRC"), a post's
// finishing passes under G42 run as the control runs them: each block
// once, in its order, the tool going on from where it stands; the pass is
// not cut again after its G40, and the next tool starts from its own
// approach.
TEST(ScenarioNCProgram, CompensatedFinishingPassesRunOnceInTheirOrder)
{
    ScenarioApp app;
    const std::filesystem::path path = WriteProgram(
        app, "two passes.nc",
        {"%", "O0082 (TWO FINISHING PASSES UNDER G42)", "N10 G21 G40 G99", "N20 G54 T0101 (EXT TURN)",
         "N30 G50 S3000", "N40 G96 S200 M04", "N50 G00 X64. Z2.", "N60 G42 X30.", "N70 G01 X30. Z0. F0.1",
         "N80 X36. Z-3.", "N90 X36. Z-30.", "N100 X50.", "N110 X56. Z-33.", "N120 X56. Z-60.", "N130 X60.",
         "N140 G40 G00 X64.", "N150 X150. Z100.", "N160 G54 T0202 (EXT TURN)", "N170 G50 S3000",
         "N180 G96 S200 M04", "N190 G00 X64. Z-46.", "N200 G42 X40.", "N210 G01 X36. Z-48. F0.08",
         "N220 X36. Z-52.", "N230 X40. Z-54.", "N240 X60.", "N250 G40 G00 X64.", "N260 X150. Z100.", "N270 M30",
         "%"});
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, path);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    scenario::AnswerBarStock(app, "80", "64", "0");
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_NE(StatusList(app), nullptr);
    EXPECT_EQ(StatusList(app)->topLevelItemCount(), 0);
    SimulateToTheEnd(app, "Line mode");
    std::vector<simulation::SimulatedMotion> motions;
    Controller(app)->CopyMotions(0, motions);
    std::vector<simulation::SimulatedMotion> drawn;
    for (const auto& m : motions)
        if (std::abs(m.from.x - m.to.x) > 1e-6 || std::abs(m.from.y - m.to.y) > 1e-6)
            drawn.push_back(m);
    ASSERT_FALSE(drawn.empty());
    // Each tool cuts from its approach towards the chuck and leaves for the
    // tool change position (Z100): once it has fed, its Z only falls until
    // it goes there.
    int toolChanges = 0;
    bool fed = false;
    double lowest = 0.0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto& m = drawn[i];
        SCOPED_TRACE("motion " + std::to_string(i) + " from Z" + std::to_string(m.from.x) + " X" +
                     std::to_string(2.0 * m.from.y) + " to Z" + std::to_string(m.to.x) + " X" +
                     std::to_string(2.0 * m.to.y));
        if (i > 0) {
            EXPECT_NEAR(m.from.x, drawn[i - 1].to.x, 1e-6) << "a jump";
            EXPECT_NEAR(m.from.y, drawn[i - 1].to.y, 1e-6) << "a jump";
        }
        if (m.to.x > 99.0) {
            toolChanges += std::abs(m.from.x - m.to.x) > 1e-6 ? 1 : 0;
            fed = false;
            continue;
        }
        if (fed)
            EXPECT_LE(m.to.x, lowest + 1e-6) << "the tool goes back along a pass it has cut";
        if (m.kind == 13 && !fed) {
            fed = true;
            lowest = m.from.x;
        }
        if (fed)
            lowest = std::min(lowest, m.to.x);
    }
    EXPECT_EQ(toolChanges, 2);
}

// A G code the control does not know (G06 for G01 in a facing pass) is
// its alarm: the check fails with an error at the block's line, and
// nothing of the program is simulated, least of all the facing pass as a
// rapid at the G00 before it.
TEST(ScenarioNCProgram, AnUnknownGCodeFailsTheCheckAndNothingIsSimulated)
{
    ScenarioApp app;
    const std::filesystem::path path = WriteProgram(
        app, "g06.nc",
        {"%", "O1031", "G21 G40 G99", "T0101", "G50 S3000", "G96 S200 M04", "G00 X52. Z0.", "G06 X-1.6 F0.2",
         "G00 Z2.", "X150. Z100.", "M30", "%"});
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, path);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    QTreeWidget* list = StatusList(app);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), "8");
    EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(),
              "Unknown G code: a control stops at this block, the program is not simulated (G06)");
    auto* summary = list->parentWidget()->findChild<QLabel*>(QStringLiteral("5210"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text().toStdString().rfind("1 error(s)", 0), 0u) << summary->text().toStdString();
    EXPECT_TRUE(app.Doc()->Job().Operations().GetSequence().empty()) << "a program that fails its check was read";
}

// The bore finish of a tube under G41 (as a post wrote it) leans out of
// the bore into a circlip groove and steps back by 0.33 on the diameter,
// less than the nose can follow: the control's interference alarm, listed
// as an error at that block, and the tool stops where it last cut without
// gouging, never reaching past the groove's step.
TEST(ScenarioNCProgram, AnElementTheNoseCannotFollowIsTheControlsAlarmAtItsLine)
{
    ScenarioApp app;
    const std::filesystem::path path = WriteProgram(
        app, "bore.nc",
        {"%", "O1234", "N10 G21 G40 G99", "N20 G54 T0101 (BORE BAR)", "N30 G97 S800 M03", "N40 G00 X28. Z-0.051",
         "N50 X16.", "N60 G41 X16. Z3.", "N70 G01 X30.4 F0.1", "N80 G50 S3000", "N90 G96 S250", "N100 X30.4 Z0. F0.1",
         "N110 X28.4 Z-1.", "N120 X28.4 Z-16.", "N130 X29.453 Z-20.", "N140 X24.", "N150 X24. Z-32.",
         "N160 X24.658 Z-34.5", "N170 X24.", "N180 X24. Z-45.", "N190 X16.", "N200 G40 G00 X16. Z5.",
         "N210 X200. Z10.", "N220 M30", "%"});
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, path);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    // Its nose radius is what counts here, not its kind.
    AnswerConfigureSheet(app, "External turn", 1);
    scenario::AnswerBarStock(app, "60", "60", "0");
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    QTreeWidget* list = StatusList(app);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), "19") << "not the line of N170";
    EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString().rfind("Interference in tool nose radius compensation", 0),
              0u)
        << list->topLevelItem(0)->text(1).toStdString();
    auto* summary = list->parentWidget()->findChild<QLabel*>(QStringLiteral("5210"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text().toStdString().rfind("1 error(s)", 0), 0u) << summary->text().toStdString();

    SimulateToTheEnd(app, "Line mode");
    std::vector<simulation::SimulatedMotion> motions;
    Controller(app)->CopyMotions(0, motions);
    ASSERT_FALSE(motions.empty());
    // The lean ends at Z-34.5; the nose (its centre inside the bore)
    // stops before it.
    for (const auto& m : motions)
        EXPECT_GT(m.to.x, -34.5) << "the tool went on to Z" << m.to.x << " X" << 2.0 * m.to.y;
}

// The machine the profile names is the program's machine from its start:
// the NC program window started without a file names it on the side
// pane's Simulation page at once, not only after File > New or Open.
TEST(ScenarioNCProgram, TheSimulationPageNamesTheProfilesMachineFromTheStart)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scenario::InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(scenario::SelectFirstMachine(app));
    const std::string machine = app.Doc()->Job().MachineName();
    ASSERT_FALSE(machine.empty());
    app.AllowMessage("Save changes", QMessageBox::No);
    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    app.Quit();

    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    ASSERT_EQ(app.Doc()->Job().MachineName(), machine) << "the profile lost the machine";
    simulation::CTAVOSimulationPage* page = app.Frame()->GetErrorSimulationPage();
    ASSERT_NE(page, nullptr);
    using Page = simulation::CTAVOSimulationPage;
    EXPECT_EQ(page->LabelText(Page::kRowMachine), "Machine name");
    EXPECT_EQ(page->ValueText(Page::kRowMachine), machine);
}

// The shaft's G71/G70 program with the nose compensated by the control (G42
// on the approach to the G70, G40 on the way back) and "Implement CRC" on,
// as a new installation has it, stepped motion by motion: the editor marks
// the blocks in the order the control runs them (the approach, the G70,
// the contour's first block N10 on its own line, the contour, the G70's way
// back, the retract), the simulation page shows no "Circular" motion
// around the cycle, and the line view draws no loop of the nose radius at
// the cycle's start: every motion there starts where the one before ended,
// and none ends a nose's width from the start point without ending on it.
TEST(ScenarioNCProgram, TheCompensatedFinishingCycleRunsAndMarksItsBlocksInTheirOrder)
{
    ScenarioApp app;
    std::string text = tavotest::ReadText(tavotest::DataDir() / "interpreter" / "lathe_shaft_g71_g70.nc");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"G00 X62. Z2.\nG70", "G42 G00 X62. Z2.\nG70"},
                                   {"G00 X150. Z100. M09", "G40 G00 X150. Z100. M09"}}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const std::filesystem::path path = app.WorkFolder() / "compensated shaft.nc";
    tavotest::WriteText(path, text);
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    OpenProgram(app, path);
    app.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
    AnswerConfigureSheet(app, "External turn", 2);
    DefineBarStock(app);
    app.Menu("Syntax");
    ASSERT_TRUE(app.WaitAnswered());
    auto* editor = app.Frame()->findChild<CNCProgramEditCtrl*>();
    ASSERT_NE(editor, nullptr);
    simulation::CTAVOSimulationPage* page = simulationhost::SimulationPage(*app.View());
    ASSERT_NE(page, nullptr);

    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    app.Menu("Simulate/Line mode");
    app.Menu("Simulate/Go to/Next tool position");
    int stops = 0;
    QObject::connect(app.Frame()->statusBar(), &QStatusBar::messageChanged, app.Frame(),
                     [&stops](const QString& shown) {
                         stops += shown == QStringLiteral("Press spacebar or click left mouse button to continue "
                                                          "simulation.")
                                      ? 1
                                      : 0;
                     });
    app.Menu("Simulate/Start");
    // Each stop: the line marked (1-based) and the motion the page names.
    std::vector<std::pair<int, std::string>> shown;
    for (int step = 0; step < 400; ++step) {
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return stops > step || !Controller(app)->Running(); }, 20000))
            << "step " << step;
        if (!Controller(app)->Running())
            break;
        const QTextCursor cursor = editor->textCursor();
        shown.emplace_back(cursor.hasSelection() ? cursor.block().blockNumber() + 1 : -1,
                           page->ValueText(simulation::CTAVOSimulationPage::kRowMotion));
        app.KeyOverView(Qt::Key_Space);
    }
    ASSERT_FALSE(Controller(app)->Running()) << "the run did not end";

    std::vector<int> lines;
    bool fromTheApproach = false;
    for (const auto& [line, motion] : shown) {
        fromTheApproach = fromTheApproach || line == 22;
        if (!fromTheApproach)
            continue;
        if (line == 22 || line == 23 || line == 24)
            EXPECT_EQ(motion.rfind("Circular", 0), std::string::npos) << "a " << motion << " marked on line " << line;
        if (lines.empty() || lines.back() != line)
            lines.push_back(line);
        if (line == 24)
            break;
    }
    EXPECT_EQ(lines, (std::vector<int>{22, 23, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23, 24}));

    // The motions of the finishing tool, from its approach to the cycle's
    // start (Z2 X62) on.
    std::vector<simulation::SimulatedMotion> motions;
    Controller(app)->CopyMotions(0, motions);
    const rxyzcoord_record start{2.0, 31.0, 0.0};
    const auto near = [&](const rxyzcoord_record& p, double d) {
        return std::hypot(p.x - start.x, p.y - start.y) <= d;
    };
    std::size_t approach = motions.size();
    for (std::size_t i = 0, reached = 0; i < motions.size(); ++i)
        if (near(motions[i].to, 1e-6) && ++reached == 2) {
            approach = i;
            break;
        }
    ASSERT_LT(approach, motions.size()) << "the finishing tool never reached the cycle's start";
    for (std::size_t i = approach + 1; i < motions.size(); ++i) {
        const auto& m = motions[i];
        SCOPED_TRACE("motion from Z" + std::to_string(m.from.x) + " X" + std::to_string(2.0 * m.from.y) + " to Z" +
                     std::to_string(m.to.x) + " X" + std::to_string(2.0 * m.to.y));
        EXPECT_NEAR(m.from.x, motions[i - 1].to.x, 1e-6) << "a jump";
        EXPECT_NEAR(m.from.y, motions[i - 1].to.y, 1e-6) << "a jump";
        EXPECT_FALSE(near(m.to, 1.6) && !near(m.to, 1e-6)) << "a move round the cycle's start";
    }
}
