// The shop documents of a job a new user makes from an empty start: a shaft
// drawn by the entry bar, the shipped post installed and the first machine
// chosen, the tool taken and moved by hand with single motions from the
// Machining menu; the time study sheet read as shown, the simulation page
// read while the job runs, both again after the job is saved and reopened.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "documents/ui/CPowerGraphDlg.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/engine/PostProcessor.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/SimulationHosting.h"
#include "simulation/ui/CTAVOSimulationPage.h"
#include "tools/editor/ui/CPasswordDlg.h"

using scenario::Press;
using scenario::ScenarioApp;
using scenario::Startup;
using scenario::TypeInto;

namespace detail_scenarioshopdocuments {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979;

std::size_t SequenceSize(ScenarioApp& app) { return app.Doc()->Job().Operations().GetSequence().size(); }

// A Ø30 shaft 60 long drawn line by line, made the part, on a Ø34 bar 66
// long whose face stands 2 before the part's; shown in the machining view.
void DrawShaft(ScenarioApp& app)
{
    scenario::DrawPolyline(app, {"0,0", "30,0", "30,-60", "0,-60"});
    scenario::DefinePartOnBar(app, -30.0, 15.0, "66", "34", "2");
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
}

// A single motion from Machining/Single motions: its dialog's buttons
// pressed, its fields typed, OK; one item more in the sequence.
void AddMotion(ScenarioApp& app, const std::string& item, const std::string& title,
               const std::vector<std::pair<int, std::string>>& fields, const std::vector<QString>& buttons = {})
{
    SCOPED_TRACE(item);
    const std::size_t before = SequenceSize(app);
    app.OnNextModal("the dialog '" + title + "'", [title, fields, buttons](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), title);
        for (const QString& button : buttons)
            Press(window, button);
        for (const auto& [id, text] : fields)
            TypeInto(window, id, text);
        Press(window, "OK");
    });
    app.Menu("Machining/Single motions/" + item);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return SequenceSize(app) == before + 1; })) << item << " made no motion";
}

// Rapid to the diameter in front of the face, then feed along it to the Z
// at the feed (mm/rev).
void TurnAlong(ScenarioApp& app, const std::string& diameter, const std::string& z, const std::string& feed)
{
    AddMotion(app, "Rapid traverse", "Rapid traverse", {{5949, diameter}, {5901, "2"}});
    AddMotion(app, "Feed traverse", "Feed traverse", {{5949, diameter}, {5901, z}, {5770, feed}});
}

// Two operations of single motions with the first turning tool of the
// library: "By hand" at a constant cutting speed of 200 m/min (at most 2500
// a minute) feeds along the Ø30 to Z-20 at 0.10 and along the Ø26 to Z-10
// at 0.15; "Fixed speed" at 1000 a minute feeds along the Ø24 to Z-10 at
// 0.10.
void TurnByHand(ScenarioApp& app)
{
    AddMotion(app, "Start operation", "Operation name", {{5208, "By hand"}});
    {
        const std::size_t before = SequenceSize(app);
        scenario::ChooseTool(app, "External turn");
        app.Menu("Machining/Single motions/Tool");
        ASSERT_TRUE(app.WaitAnswered());
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return SequenceSize(app) == before + 1; })) << "no tool motion";
    }
    AddMotion(app, "Spindle speed", "Spindle", {{6250, "200"}, {5178, "2500"}}, {"On", "CW"});
    TurnAlong(app, "30", "-20", "0.10");
    TurnAlong(app, "26", "-10", "0.15");
    AddMotion(app, "Rapid traverse", "Rapid traverse", {{5949, "40"}, {5901, "2"}});
    {
        const std::size_t before = SequenceSize(app);
        app.Menu("Machining/Single motions/End operation");
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return SequenceSize(app) == before + 1; })) << "no end of operation";
    }
    AddMotion(app, "Start operation", "Operation name", {{5208, "Fixed speed"}});
    AddMotion(app, "Spindle speed", "Spindle", {{5178, "1000"}}, {"Off", "CW"});
    TurnAlong(app, "24", "-10", "0.10");
    AddMotion(app, "Rapid traverse", "Rapid traverse", {{5949, "40"}, {5901, "2"}});
    const std::size_t before = SequenceSize(app);
    app.Menu("Machining/Single motions/End operation");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return SequenceSize(app) == before + 1; })) << "no end of operation";
}

// The cells of a table of the shown document, a row a vector; the breaks
// inside a caption read as blanks.
std::vector<std::vector<std::string>> Cells(QTextTable* table)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < table->rows(); ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QString text = cursor.selectedText();
            text.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
            row.push_back(text.trimmed().toStdString());
        }
    }
    return rows;
}

// A shop document as the preview shows it: its header fields, each line
// by its column captions, and its totals.
struct Sheet {
    std::map<std::string, std::string> header;
    std::vector<std::map<std::string, std::string>> lines;
    std::map<std::string, std::string> totals;

    const std::map<std::string, std::string>* Line(const std::string& operation) const
    {
        for (const auto& line : lines)
            if (line.at("Operation") == operation)
                return &line;
        return nullptr;
    }
};

Sheet ReadSheet(QWidget* window)
{
    Sheet sheet;
    auto* view = window->findChild<QTextBrowser*>();
    if (view == nullptr) {
        ADD_FAILURE() << "the preview shows no document";
        return sheet;
    }
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : view->document()->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    if (tables.size() < 2) {
        ADD_FAILURE() << "the sheet has " << tables.size() << " tables, not header and lines";
        return sheet;
    }
    for (const auto& row : Cells(tables[0]))
        sheet.header[row.at(0)] = row.at(1);
    const auto lines = Cells(tables[1]);
    for (std::size_t r = 1; r < lines.size(); ++r) {
        auto& line = sheet.lines.emplace_back();
        for (std::size_t c = 0; c < lines[r].size(); ++c)
            line[lines[0][c]] = lines[r][c];
    }
    if (tables.size() > 2)
        for (const auto& row : Cells(tables[2]))
            sheet.totals[row.at(0)] = row.at(1);
    return sheet;
}

// The document of the Documents menu's item, as shown.
Sheet ShopDocument(ScenarioApp& app, const std::string& item)
{
    Sheet sheet;
    app.OnNextModal("the preview of " + item, [&sheet](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Shop document");
        sheet = ReadSheet(window);
        Press(window, "Close");
    });
    app.Menu("NCprogram/Documents/" + item);
    EXPECT_TRUE(app.WaitAnswered(60000));
    return sheet;
}

Sheet TimeStudySheet(ScenarioApp& app) { return ShopDocument(app, "Time study sheet..."); }

// The tool list: the one tool of the job, a turning tool without diameter
// or width, first used by the operation 'By hand'.
void ExpectTheToolList(ScenarioApp& app, const std::string& machine)
{
    const Sheet list = ShopDocument(app, "Tool list");
    EXPECT_EQ(list.header.at("Machine"), machine);
    ASSERT_EQ(list.lines.size(), 1u);
    const std::map<std::string, std::string> tool{{"T", "1"}, {"Tool", "Ext turn tool M"}, {"Diameter mm", ""},
                                                  {"Width mm", ""}, {"First operation", "BY HAND"}};
    EXPECT_EQ(list.lines[0], tool);
}

double Number(const std::map<std::string, std::string>& line, const std::string& column)
{
    return std::atof(line.at(column).c_str());
}

// The lines of the two operations: what the motions' dialogs set, and
// cutting times that agree with the lengths, feeds and speeds. Under
// 200 m/min the Ø30 turns 1000 x 200 / (pi x 30) = 2122 and the Ø26 2449
// a minute, both below the limit.
void ExpectTheLinesOfTheMotions(const Sheet& sheet, const std::string& machine)
{
    EXPECT_EQ(sheet.header.at("Machine"), machine);
    // A new work set-up names its part "NONE"; the date is the sheet's own.
    EXPECT_EQ(sheet.header.at("Part number"), "NONE");
    EXPECT_EQ(sheet.header.at("Part name"), "NONE");
    EXPECT_FALSE(sheet.header.at("Date").empty());
    ASSERT_EQ(sheet.lines.size(), 2u);
    const auto* css = sheet.Line("BY HAND");
    const auto* fixed = sheet.Line("FIXED SPEED");
    ASSERT_NE(css, nullptr) << "no line of the operation 'By hand'";
    ASSERT_NE(fixed, nullptr) << "no line of the operation 'Fixed speed'";
    for (const auto* line : {css, fixed}) {
        SCOPED_TRACE(line->at("Operation"));
        EXPECT_EQ(line->at("Tool"), "Ext turn tool M");
        EXPECT_EQ(line->at("T"), "1");
        EXPECT_NEAR(Number(*line, "Total min"),
                    Number(*line, "Cutting min") + Number(*line, "Rapid min") + Number(*line, "Tool change min"),
                    0.0015);
    }
    EXPECT_EQ(css->at("Speed m/min"), "200.000");
    EXPECT_EQ(css->at("RPM"), "CSS");
    EXPECT_EQ(css->at("Feed mm/rev"), "0.150");
    EXPECT_EQ(css->at("Length mm"), "34.000");
    const double cssMinutes = 22.0 / (0.10 * 1000.0 * 200.0 / (kPi * 30.0)) + 12.0 / (0.15 * 1000.0 * 200.0 / (kPi * 26.0));
    EXPECT_NEAR(Number(*css, "Cutting min"), cssMinutes, 0.0005);

    EXPECT_EQ(fixed->at("RPM"), "1000");
    EXPECT_EQ(fixed->at("Feed mm/rev"), "0.100");
    EXPECT_EQ(fixed->at("Feed mm/min"), "100.000");
    EXPECT_EQ(fixed->at("Length mm"), "12.000");
    EXPECT_EQ(fixed->at("Cutting min"), "0.120");
    EXPECT_NEAR(Number(sheet.totals, "Total cutting time"), cssMinutes + 0.12, 0.001);
}

// The simulation page at the end of a line mode run. Each operation ends
// on a rapid away from the part: the page shows the machine's rapid rate
// as the feed of that motion.
void ExpectTheSimulationPage(ScenarioApp& app, const std::string& machine)
{
    const double rapidRate = app.Doc()->Job().PostProcessor().m_post.F64(ncgen::gpt::kRapidRate1);
    ASSERT_GT(rapidRate, 0.0) << "the shipped machine has no rapid rate";
    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Tool collides with the blank", QMessageBox::Ok);
    scenario::SimulateJobToTheEnd(app, "Line mode", 2);
    simulation::CTAVOSimulationPage* page = simulationhost::SimulationPage(*app.View());
    ASSERT_NE(page, nullptr);
    using Page = simulation::CTAVOSimulationPage;
    EXPECT_EQ(page->ValueText(Page::kRowMachine), machine);
    EXPECT_EQ(page->ValueText(Page::kRowToolNumber), "1");
    EXPECT_EQ(page->ValueText(Page::kRowToolName), "Ext turn tool M");
    EXPECT_EQ(page->ValueText(Page::kRowMotion), "Rapid");
    char feed[64];
    std::snprintf(feed, sizeof feed, "%.4f    mm/min", rapidRate);
    EXPECT_EQ(page->ValueText(Page::kRowFeed), feed);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
}

// The walks' shaft as the shop saved it, the shipped post's first machine
// chosen.
void OpenShaftJob(ScenarioApp& app)
{
    const fs::path job = app.UserFolder() / "shaft.tav";
    fs::copy_file(tavotest::DataDir() / "machining" / "shopjobs" / "shaft.tav", job,
                  fs::copy_options::overwrite_existing);
    fs::permissions(job, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
}

// NCprogram/Documents/Power: a double click on the operation's bar, its
// cutting speed typed in the 'Edit parameters for operation' dialog, OK;
// Close, and Yes to the question whether the operations take the change.
void EditCuttingSpeedInThePowerGraph(ScenarioApp& app, int operationId, const std::string& speed)
{
    app.OnNextModal("the power graph", [&app, operationId, speed](QWidget* window) {
        auto* dialog = dynamic_cast<CPowerGraphDlg*>(window);
        ASSERT_NE(dialog, nullptr) << window->windowTitle().toStdString();
        QWidget* chart = dialog->GetDlgItem(5686);
        ASSERT_NE(chart, nullptr);
        // The bar under the pointer once the chart has drawn it.
        QPoint bar(-1, -1);
        ASSERT_TRUE(ScenarioApp::WaitFor([&] {
            for (int y = chart->height() - 1; y >= 0 && bar.x() < 0; y -= 2)
                for (int x = 0; x < chart->width(); x += 2)
                    if (dialog->Chart().HitTest(x, y) == operationId) {
                        bar = QPoint(x, y);
                        break;
                    }
            return bar.x() >= 0;
        })) << "no bar of the operation in the chart";
        app.OnNextModal("the edit dialog", [speed](QWidget* edit) {
            EXPECT_EQ(edit->windowTitle().toStdString(), "Edit parameters for operation");
            scenario::TypeInto(edit, 7143, speed);
            Press(edit, "OK");
        });
        QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, bar);
        EXPECT_EQ(dialog->IsModified(), 1) << "the edit did not take";
        app.AnswerMessage("Cutting parameters in some operations have been modified.", QMessageBox::Yes);
        Press(window, "Close");
    });
    app.Menu("NCprogram/Documents/Power");
    ASSERT_TRUE(app.WaitAnswered(60000));
}

}  // namespace detail_scenarioshopdocuments

// The time study lines of operations made of single motions show the
// speed, feed and time their motions set, before and after the job is saved
// and reopened; the simulation page names the machine and the tool and
// shows the machine's rapid rate as the feed of a rapid.
TEST(ScenarioShopDocuments, SingleMotionOperationsShowTheirSpeedsFeedsAndTimes)
{
    namespace d = detail_scenarioshopdocuments;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(d::DrawShaft(app));
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::string machine = app.Doc()->Job().MachineName();
    ASSERT_FALSE(machine.empty());
    ASSERT_NO_FATAL_FAILURE(d::TurnByHand(app));

    d::ExpectTheLinesOfTheMotions(d::TimeStudySheet(app), machine);
    d::ExpectTheToolList(app, machine);
    ASSERT_NO_FATAL_FAILURE(d::ExpectTheSimulationPage(app, machine));

    const d::fs::path saved = app.UserFolder() / "by hand.tav";
    app.AnswerFileDialog(saved);
    app.Menu("File/Save");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    EXPECT_TRUE(app.WaitAnswered());
    app.Quit();

    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    d::ExpectTheLinesOfTheMotions(d::TimeStudySheet(app), machine);
    d::ExpectTheToolList(app, machine);
    ASSERT_NO_FATAL_FAILURE(d::ExpectTheSimulationPage(app, machine));
}

// A machine chosen while the simulation page is shown: its first row names
// it at once.
TEST(ScenarioShopDocuments, TheSimulationPageNamesAMachineChosenWhileItShows)
{
    namespace d = detail_scenarioshopdocuments;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(d::DrawShaft(app));
    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    simulation::CTAVOSimulationPage* page = simulationhost::SimulationPage(*app.View());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ValueText(simulation::CTAVOSimulationPage::kRowMachine), "");
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    ASSERT_FALSE(app.Doc()->Job().MachineName().empty());
    EXPECT_EQ(page->ValueText(simulation::CTAVOSimulationPage::kRowMachine), app.Doc()->Job().MachineName());
}

// The power graph's edit of the contour turn's cutting speed reaches the
// operation's toolpath: the time study then shows the speed, the feed a
// minute and the time of the new speed. Under constant surface speed its
// line says "CSS": no one spindle speed is the contour's (it showed the
// cut's length over its time and the roughing feed, a speed no diameter
// it cut gives).
TEST(ScenarioShopDocuments, ThePowerGraphsEditedCuttingSpeedReachesTheTimeStudy)
{
    namespace d = detail_scenarioshopdocuments;
    ScenarioApp app;
    ASSERT_NO_FATAL_FAILURE(d::OpenShaftJob(app));
    CMachContourZeza* contour = nullptr;
    for (const auto& item : app.Doc()->Job().Operations().GetSequence())
        if (auto* op = dynamic_cast<CMachContourZeza*>(item.get()); op != nullptr && op->GetName() == "Contour turn")
            contour = op;
    ASSERT_NE(contour, nullptr);
    ASSERT_EQ(contour->m_dRoughCuttingSpeed, 200.0);

    const d::Sheet before = d::TimeStudySheet(app);
    const auto* turned = before.Line("Contour turn");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->at("Speed m/min"), "200.000");
    EXPECT_EQ(turned->at("RPM"), "CSS");
    const double minutes = d::Number(*turned, "Cutting min");
    EXPECT_NEAR(d::Number(*turned, "Feed mm/min") * minutes, d::Number(*turned, "Length mm"),
                0.01 * d::Number(*turned, "Length mm"));

    ASSERT_NO_FATAL_FAILURE(d::EditCuttingSpeedInThePowerGraph(app, contour->GetId(), "100"));
    EXPECT_EQ(contour->m_dRoughCuttingSpeed, 100.0);

    const d::Sheet after = d::TimeStudySheet(app);
    const auto* slower = after.Line("Contour turn");
    ASSERT_NE(slower, nullptr);
    EXPECT_EQ(slower->at("Speed m/min"), "100.000");
    EXPECT_EQ(slower->at("RPM"), "CSS");
    // The roughing at half the speed takes about twice as long.
    EXPECT_GT(d::Number(*slower, "Cutting min"), minutes + 0.3) << "the time of 200 m/min";
    EXPECT_NEAR(d::Number(*slower, "Feed mm/min") * d::Number(*slower, "Cutting min"), d::Number(*slower, "Length mm"),
                0.01 * d::Number(*slower, "Length mm"));
    EXPECT_LT(d::Number(*slower, "Feed mm/min"), d::Number(*turned, "Feed mm/min"));
}

namespace detail_scenarioshopdocuments {

// NCprogram > Machine > Configure machines > Add: a machine named `name`
// on the interpreter's machine data file FanucLathe.tfg (the kind Quillon
// writes), kept when the program asks, then selected.
void AddAndSelectMachineDataMachine(ScenarioApp& app, const std::string& name)
{
    app.AllowMessage("Machines database not present", QMessageBox::Yes);
    app.OnNextModal("'Machines list'", [&app, name](QWidget* list) {
        app.OnNextModal("the password", [&app](QWidget* password) {
            scenario::TypeInto(password, CPasswordDlg::IDC_PASSWORD, app.Doc()->Job().DatabasePassword());
            Press(password, "OK");
        });
        app.OnNextModal("'Machines'", [&app, name](QWidget* machines) {
            app.OnNextModal("'Add a machine'", [&app, name](QWidget* add) {
                auto* combo = qobject_cast<QComboBox*>(dynamic_cast<platform::Dialog*>(add)->GetDlgItem(5729));
                ASSERT_NE(combo, nullptr);
                const int data = combo->findText("FanucLathe.tfg");
                ASSERT_GE(data, 0);
                combo->setCurrentIndex(data);
                scenario::TypeInto(add, 5002, name);
                app.AnswerMessage("is a machine data file of the NC interpreter", QMessageBox::Yes);
                Press(add, "OK");
            });
            Press(machines, "Add");
            Press(machines, "OK");
        });
        Press(list, "Configure machines");
        auto* names = qobject_cast<QListWidget*>(dynamic_cast<platform::Dialog*>(list)->GetDlgItem(5726));
        ASSERT_NE(names, nullptr);
        const auto found = names->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        names->scrollToItem(found[0]);
        QTest::mouseClick(names->viewport(), Qt::LeftButton, Qt::NoModifier, names->visualItemRect(found[0]).center());
        Press(list, "Select");
    });
    app.Menu("NCprogram/Machine");
    ASSERT_TRUE(app.WaitAnswered());
}

}  // namespace detail_scenarioshopdocuments

// A machine on a machine data file without a post-processor has no rapid
// traverse rate: the time study says so (40713) before it shows the sheet,
// whose rapid times are then 0, and goes on to show it.
TEST(ScenarioShopDocuments, AMachineWithoutARapidRateIsNamedByTheTimeStudy)
{
    namespace d = detail_scenarioshopdocuments;
    ScenarioApp app;
    const d::fs::path job = app.UserFolder() / "shaft.tav";
    d::fs::copy_file(tavotest::DataDir() / "machining" / "shopjobs" / "shaft.tav", job,
                     d::fs::copy_options::overwrite_existing);
    d::fs::permissions(job, d::fs::perms::owner_write, d::fs::perm_options::add);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    ASSERT_NO_FATAL_FAILURE(d::AddAndSelectMachineDataMachine(app, "Quillon lathe"));
    ASSERT_EQ(app.Doc()->Job().MachineFile(), "FanucLathe.tfg");
    app.ClearMessages();
    d::Sheet sheet;
    app.AnswerMessage("Rapid traverse rate not specified.", QMessageBox::Ok);
    app.OnNextModal("the preview of the time study sheet", [&sheet](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Shop document");
        sheet = d::ReadSheet(window);
        Press(window, "Close");
    });
    app.Menu("NCprogram/Documents/Time study sheet...");
    ASSERT_TRUE(app.WaitAnswered(60000));
    EXPECT_EQ(std::count(app.Messages().begin(), app.Messages().end(), "Rapid traverse rate not specified."), 1);
    EXPECT_EQ(sheet.header.at("Machine"), "Quillon lathe");
    ASSERT_FALSE(sheet.lines.empty());
    for (const auto& line : sheet.lines)
        EXPECT_EQ(line.at("Rapid min"), "0.000") << line.at("Operation");
}

namespace detail_scenarioshopdocuments {

// What the program's blocks of one operation (from its comment to the next
// operation's) run at a constant spindle speed: the S and F words they
// feed at and the minutes their G01, G02 and G03 blocks take, X a diameter
// and arcs by R.
struct FedBlocks {
    std::set<std::string> speeds;
    std::set<std::string> feeds;
    double minutes = 0.0;
};

FedBlocks FedBlocksOf(const std::string& program, const std::string& operation)
{
    FedBlocks fed;
    std::istringstream in(program);
    bool inside = false;
    int motion = 0;
    double s = 0.0, f = 0.0, x = 0.0, z = 0.0;
    std::string sText, fText;
    for (std::string line; std::getline(in, line);) {
        const std::size_t open = line.find('(');
        const std::string comment =
            open == std::string::npos ? std::string() : line.substr(open + 1, line.find(')', open) - open - 1);
        if (open != std::string::npos)
            line.erase(open);
        std::istringstream words(line);
        std::map<char, std::string> w;
        for (std::string word; words >> word;) {
            if (word[0] == 'G') {
                const int code = std::atoi(word.c_str() + 1);
                if (code <= 3)
                    motion = code;
            } else if (word[0] != 'N') {
                w[word[0]] = word.substr(1);
            }
        }
        if (w.empty() && !comment.empty()) {
            inside = comment == operation;
            continue;
        }
        if (w.count('S')) {
            s = std::atof(w['S'].c_str());
            sText = w['S'];
        }
        if (w.count('F')) {
            f = std::atof(w['F'].c_str());
            fText = w['F'];
        }
        const double nx = w.count('X') ? std::atof(w['X'].c_str()) / 2.0 : x;
        const double nz = w.count('Z') ? std::atof(w['Z'].c_str()) : z;
        if (inside && motion != 0 && (w.count('X') || w.count('Z'))) {
            double length = std::hypot(nz - z, nx - x);
            if (motion != 1 && w.count('R')) {
                const double r = std::atof(w['R'].c_str());
                length = 2.0 * r * std::asin(std::min(1.0, length / (2.0 * r)));
            }
            fed.minutes += length / (s * f);
            fed.speeds.insert(sText);
            fed.feeds.insert(fText);
        }
        x = nx;
        z = nz;
    }
    return fed;
}

}  // namespace detail_scenarioshopdocuments

// The walks' shaft with a Finish turn added at a constant spindle speed
// with a turning tool of its own, its NC program written: the time study
// sheet's line of the pass shows the S and the F its blocks run at, and the
// minutes those blocks take (it showed 0.252 minutes for a pass of 0.049:
// its finishing speed was timed at the operation's roughing speed).
TEST(ScenarioShopDocuments, AFinishTurnAtAConstantSpindleSpeedShowsTheTimeOfItsBlocks)
{
    namespace d = detail_scenarioshopdocuments;
    ScenarioApp app;
    ASSERT_NO_FATAL_FAILURE(d::OpenShaftJob(app));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("leaves up to", QMessageBox::Ok);
    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    const std::size_t before = d::SequenceSize(app);
    scenario::ChooseTool(app, "External turn");
    app.Menu("Machining/Turning/Finish turn");
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("the dialog 'Finish turn'", [](QWidget* window) {
        auto* css = qobject_cast<QAbstractButton*>(dynamic_cast<platform::Dialog*>(window)->GetDlgItem(6587));
        ASSERT_NE(css, nullptr);
        if (css->isChecked())
            QTest::mouseClick(css, Qt::LeftButton, Qt::NoModifier, QPoint(6, css->height() / 2));
        EXPECT_FALSE(css->isChecked()) << "the pass stays at constant cutting speed";
        Press(window, "OK");
    });
    // Along the Ø20 from the chamfer to the relief.
    app.ClickAt(-1.0, 10.0);
    app.ClickAt(-22.0, 10.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return d::SequenceSize(app) == before + 1; }))
        << "no finish turn; messages " << ::testing::PrintToString(app.Messages());
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "shaft.NC");
    const d::FedBlocks fed = d::FedBlocksOf(program, "FINISH TURN");
    ASSERT_GT(fed.minutes, 0.0) << program;
    ASSERT_EQ(fed.speeds.size(), 1u) << program;
    ASSERT_EQ(fed.feeds.size(), 1u) << program;

    const d::Sheet sheet = d::TimeStudySheet(app);
    const auto* line = sheet.Line("Finish turn");
    ASSERT_NE(line, nullptr) << "no line of the finish turn";
    EXPECT_EQ(line->at("RPM"), *fed.speeds.begin());
    EXPECT_NEAR(d::Number(*line, "Feed mm/rev"), std::atof(fed.feeds.begin()->c_str()), 1e-9);
    EXPECT_NEAR(d::Number(*line, "Cutting min"), fed.minutes, 0.0011)
        << "the blocks run " << fed.minutes << " minutes";
    EXPECT_NEAR(d::Number(*line, "Feed mm/min") * d::Number(*line, "Cutting min"), d::Number(*line, "Length mm"),
                0.002 * d::Number(*line, "Length mm") + 0.3);
}
