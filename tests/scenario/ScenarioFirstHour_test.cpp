// Steps a new user takes in the first hour that must neither end the program
// nor lead nowhere: a folder named at start-up, the password changed on a
// fresh installation, the NC program just written opened for editing, a
// tool of an operation named.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ReferenceJobs.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "machining/framework/operations/CMachiningBase.h"
#include "machining/framework/operations/COperationList.h"
#include "ncgen/ui/CChangePasswordDlg.h"
#include "platform/base/StringTable.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "tools/editor/ui/CPasswordDlg.h"

using scenario::Press;
using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariofirsthour {

namespace fs = std::filesystem;

// The reference job of the name as the program saved it, with its
// toolpaths, in the user's folder.
using scenario::SavedJob;

}  // namespace detail_scenariofirsthour

namespace sfh = detail_scenariofirsthour;

// A folder named on the command line is said to be one, and the program
// starts with a new part instead of ending.
TEST(ScenarioFirstHour, AFolderNamedAtStartUpLeavesTheProgramRunning)
{
    ScenarioApp app;
    // An installation used before: the tool database is there.
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    app.Quit();
    const std::filesystem::path folder = app.UserFolder();
    // The box comes before the main window, while the splash holds the
    // mouse: its OK is pressed as the keyboard's Space on it would.
    app.OnNextModal("the message about the folder", [folder](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->text().toStdString().find(folder.string()), std::string::npos) << box->text().toStdString();
        ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {folder.string()})) << "the program ended";
    EXPECT_TRUE(app.MainWindowOpen());
    EXPECT_TRUE(app.Doc()->GetPathName().empty());
    EXPECT_EQ(app.Frame()->windowTitle().toStdString().rfind(platform::LoadString(20246), 0), 0u)
        << app.Frame()->windowTitle().toStdString();
    app.Menu("File/New");
    EXPECT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
}

// Configure/Change password on a fresh installation, which has no machines
// database yet: the password changes and nothing else is asked (an
// unexpected question fails the scenario).
TEST(ScenarioFirstHour, ChangePasswordOnAFreshInstallationAsksNothingMore)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    ASSERT_FALSE(std::filesystem::exists(app.ProgramFolder() / "MACHINES.mdb"));
    const std::string old = app.Doc()->Job().DatabasePassword();
    app.OnNextModal("'Change password'", [old](QWidget* window) {
        auto* dialog = dynamic_cast<CChangePasswordDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        for (const auto& [id, text] : {std::pair<int, std::string>{6819, old}, {6704, "Lathe-42"}, {6705, "Lathe-42"}}) {
            QLineEdit* field = dialog->Field(id);
            ASSERT_NE(field, nullptr);
            field->clear();
            QTest::keyClicks(field, QString::fromStdString(text));
        }
        Press(window, "OK");
    });
    app.AnswerMessage(platform::LoadString(50234), QMessageBox::Ok);
    app.Menu("Simulate/Configure/Change password");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(app.Doc()->Job().DatabasePassword(), "Lathe-42");
}

// 'Generating NC program' > Edit opens the program just written in the NC
// program pane, ready to type in; File/Save NCprogram writes the change
// back to the program's file.
TEST(ScenarioFirstHour, EditAfterTheGenerationOpensTheProgramInTheNCProgramPane)
{
    ScenarioApp app;
    const std::filesystem::path saved = sfh::SavedJob(app, "external_shaft");
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::filesystem::path program = app.UserFolder() / "edited.nc";
    app.OnNextModal("'Program Number'", [program](QWidget* window) {
        scenario::TypeInto(window, 5610, program.filename().string());
        scenario::TypeInto(window, 5611, program.parent_path().string());
        Press(window, "OK");
    });
    app.OnNextModal("'Generating NC program'", [](QWidget* window) {
        QAbstractButton* edit = scenario::ButtonNamed(window, "Edit");
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(ScenarioApp::WaitFor([edit] { return edit->isEnabled(); }, 120000)) << "the generation did not end";
        QTest::mouseClick(edit, Qt::LeftButton);
    });
    app.Menu("NCprogram/NCprogram");
    ASSERT_TRUE(app.WaitAnswered(180000));
    ASSERT_TRUE(std::filesystem::exists(program));
    const std::string written = tavotest::ReadText(program);
    CNCProgramEditCtrl* editor = app.Frame()->GetNCProgramEdit();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetFileText(), written);
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_TRUE(editor->isVisible());

    app.TypeIntoNCProgram("(CHECKED)\n");
    app.Menu("File/Save NCprogram");
    const std::string changed = tavotest::ReadText(program);
    EXPECT_EQ(changed.substr(0, written.size()), written);
    EXPECT_NE(changed.find("(CHECKED)", written.size()), std::string::npos) << "the change was not saved";
}

// A new installation's Fanuc lathe, once its post-processor is installed,
// is added as a machine of its own through NCprogram > Machine > Configure
// machines > Add: the post-processor and the interpreter's machine data of
// the same name are told apart, the post is what a new machine starts on,
// and the machine writes the job's NC program.
TEST(ScenarioFirstHour, TheShippedLatheIsAddedFromItsPostAndWritesTheProgram)
{
    ScenarioApp app;
    const std::filesystem::path saved = sfh::SavedJob(app, "external_shaft");
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_NO_FATAL_FAILURE(scenario::InstallShippedPost(app));
    app.OnNextModal("'Machines list'", [&app](QWidget* list) {
        app.OnNextModal("the password", [&app](QWidget* password) {
            scenario::TypeInto(password, CPasswordDlg::IDC_PASSWORD, app.Doc()->Job().DatabasePassword());
            Press(password, "OK");
        });
        app.OnNextModal("'Machines'", [&app](QWidget* machines) {
            app.OnNextModal("'Add a machine'", [](QWidget* add) {
                auto* combo = qobject_cast<QComboBox*>(dynamic_cast<platform::Dialog*>(add)->GetDlgItem(5729));
                ASSERT_NE(combo, nullptr);
                std::vector<std::string> entries;
                for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
                EXPECT_EQ(entries, (std::vector<std::string>{"FanucLathe.gpt", "FanucLathe.tfg"}));
                EXPECT_EQ(combo->currentText().toStdString(), "FanucLathe.gpt");
                scenario::TypeInto(add, 5002, "Shop lathe");
                Press(add, "OK");
            });
            Press(machines, "Add");
            Press(machines, "OK");
        });
        Press(list, "Configure machines");
        auto* names = qobject_cast<QListWidget*>(dynamic_cast<platform::Dialog*>(list)->GetDlgItem(5726));
        ASSERT_NE(names, nullptr);
        const auto found = names->findItems("Shop lathe", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        names->scrollToItem(found[0]);
        QTest::mouseClick(names->viewport(), Qt::LeftButton, Qt::NoModifier, names->visualItemRect(found[0]).center());
        Press(list, "Select");
    });
    app.Menu("NCprogram/Machine");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(app.Doc()->Job().MachineFile(), "FanucLathe.gpt");
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "shop.nc");
    // The shipped post writes the job's tool call and its roughing cycle.
    EXPECT_NE(program.find("T0101"), std::string::npos) << program.substr(0, 400);
    EXPECT_NE(program.find("G71 P"), std::string::npos) << program.substr(0, 400);
}

namespace detail_scenariofirsthour {

// The operation's tool row in the tree (its last child row).
std::string ToolRowOf(ScenarioApp& app, const std::string& operation)
{
    QTreeWidgetItem* row = app.OperationRow(operation);
    if (row == nullptr || row->childCount() == 0) {
        ADD_FAILURE() << "no tool row under " << operation;
        return {};
    }
    row->setExpanded(true);
    return row->child(row->childCount() - 1)->text(0).toStdString();
}

const CMachiningBase* OperationNamed(ScenarioApp& app, const std::string& name)
{
    for (const auto& item : app.Doc()->Job().Operations().GetSequence())
        if (item->GetKind() == CMachiningBase::KIND_OPERATION && item->GetName() == name)
            return item.get();
    return nullptr;
}

}  // namespace detail_scenariofirsthour

// A tool taken from the library for an operation is named in its geometry
// dialog ("Edit tool geometry" of the tool selection sheet): the name typed
// there is the operation's tool's name, for a turning tool and for a drill
// edited to another diameter alike.
TEST(ScenarioFirstHour, TheToolOfAnOperationTakesTheNameTypedInItsGeometryDialog)
{
    struct Case {
        const char* job;
        const char* operation;
        const char* toolType;
        int sizeField;  // a field typed besides the name (0: none)
        const char* size;
        const char* name;
    };
    for (const Case& c : {Case{"external_shaft", "Shaft", "External turn", 0, "", "Finishing tool 35"},
                          Case{"drilling", "", "Drill", 5801, "8", "DRILL 8 DIA"}}) {
        SCOPED_TRACE(c.toolType);
        ScenarioApp app;
        const std::filesystem::path saved = sfh::SavedJob(app, c.job);
        ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
        app.Menu("View/Machining");
        ASSERT_TRUE(app.WaitAnswered());
        app.Frame()->ActivateOperationPage();
        const CMachiningBase* first = app.Doc()->Job().Operations().GetFirstOperation();
        ASSERT_NE(first, nullptr);
        const std::string operation = *c.operation != '\0' ? c.operation : first->GetName();
        app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
        app.OnNextModal("the job's tools", [](QWidget* window) { Press(window, "New tool"); });
        app.OnNextModal("the tool selection sheet", [&app, c](QWidget* sheet) {
            auto* types = sheet->findChild<QTreeWidget*>();
            ASSERT_NE(types, nullptr);
            const QList<QTreeWidgetItem*> found =
                types->findItems(QString::fromStdString(c.toolType), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty());
            QTreeWidgetItem* type = found.front()->childCount() > 0 ? found.front()->child(0) : found.front();
            types->expandItem(found.front());
            scenario::ClickItem(types, type);
            auto* tools = sheet->findChild<QListWidget*>();
            ASSERT_NE(tools, nullptr);
            ASSERT_GT(tools->count(), 0);
            QTest::mouseClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier,
                              tools->visualItemRect(tools->item(0)).center());
            app.OnNextModal("the tool's geometry dialog", [c](QWidget* window) {
                auto* dialog = dynamic_cast<platform::Dialog*>(window);
                ASSERT_NE(dialog, nullptr);
                ASSERT_NE(dialog->GetDlgItem(5896), nullptr) << "no Identification";
                scenario::TypeInto(window, 5896, c.name);
                EXPECT_EQ(dialog->GetDlgItemText(5896), c.name) << "the Identification takes no typing";
                if (c.sizeField != 0)
                    scenario::TypeInto(window, c.sizeField, c.size);
                Press(window, "OK");
            });
            Press(sheet, "Edit tool geometry");
            Press(sheet, "OK");
        });
        app.OperationRowMenu(sfh::ToolRowOf(app, operation), "Change tool");
        ASSERT_TRUE(app.WaitAnswered());
        ASSERT_TRUE(ScenarioApp::WaitFor([&] {
            const CMachiningBase* op = sfh::OperationNamed(app, operation);
            return op != nullptr && op->GetToolId() == c.name;
        })) << "the operation's tool is not named " << c.name;
    }
}

namespace detail_scenariofirsthour {

// Draw/Line/Point - point with both points typed (X as a diameter, Z).
void DrawLine(ScenarioApp& app, const std::string& from, const std::string& to)
{
    const int before = app.Doc()->Job().Drawing().GetCount();
    app.Menu("Draw/Line/Point - point");
    app.TypeEntry(from);
    app.TypeEntry(to);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->Job().Drawing().GetCount() > before; }))
        << "no line from " << from << " to " << to;
    app.KeyOverView(Qt::Key_Escape);
}

}  // namespace detail_scenariofirsthour

// A tube Ø50/Ø16, 50 long, drawn as its closed half-section and made the
// part: the refusal says how a part is drawn. Drawn as it says (the face
// at the chuck left out) it becomes the part, bore and all.
TEST(ScenarioFirstHour, ATubeDrawnAsTheRefusalSaysBecomesThePart)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    CEntityList& drawing = app.Doc()->Job().Drawing();
    sfh::DrawLine(app, "16,-50", "16,0");
    sfh::DrawLine(app, "16,0", "50,0");
    sfh::DrawLine(app, "50,0", "50,-50");
    sfh::DrawLine(app, "50,-50", "16,-50");
    app.Menu("View/Zoom all");

    app.Menu("Draw/Define part");
    app.AnswerMessage("Improper part shape", QMessageBox::Ok);
    app.ClickAt(-25.0, 25.0);
    ASSERT_TRUE(app.WaitAnswered());
    const std::string refusal = app.Messages().back();
    EXPECT_NE(refusal.find("without the face at the chuck"), std::string::npos) << refusal;
    EXPECT_EQ(drawing.CountContours(CEntityList::LAYER_PART), 0);

    // The face at the chuck taken away again: Edit/Undo of the last line.
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("Edit/Undo");
    app.Menu("Draw/Define part");
    app.AnswerMessage("Create part shape ?", QMessageBox::Yes);
    app.ClickAt(-25.0, 25.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return drawing.CountContours(CEntityList::LAYER_PART) == 1; }))
        << "no part; messages " << ::testing::PrintToString(app.Messages());
    CContour* part = GetPartContour(drawing, 0);
    ASSERT_NE(part, nullptr);
    part->UpdateExtents();
    EXPECT_NEAR(part->GetCachedMinCorner().y, 8.0, 1e-6) << "the bore is not in the part";
    EXPECT_NEAR(part->GetCachedMaxCorner().y, 25.0, 1e-6);
}

// An S1 undercut picked on the corner of the part (the shoulder at Z-40
// from Ø40 to Ø60): both are lines, the undercut is made, and no snap
// marker is left where the corner was picked.
TEST(ScenarioFirstHour, AnUndercutPickedOnThePartsCornerIsMade)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    CEntityList& drawing = app.Doc()->Job().Drawing();
    sfh::DrawLine(app, "0,0", "40,0");
    sfh::DrawLine(app, "40,0", "40,-40");
    sfh::DrawLine(app, "40,-40", "60,-40");
    sfh::DrawLine(app, "60,-40", "60,-80");
    sfh::DrawLine(app, "60,-80", "0,-80");
    app.Menu("View/Zoom all");
    app.Menu("Draw/Define part");
    app.AnswerMessage("Create part shape ?", QMessageBox::Yes);
    app.ClickAt(-20.0, 20.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return drawing.CountContours(CEntityList::LAYER_PART) == 1; }));
    const auto undercuts = [&drawing] {
        int n = 0;
        for (const auto& e : drawing.Entities())
            n += !e->IsDeleted() && e->GetType() == ENTITY_UNDERCUT ? 1 : 0;
        return n;
    };
    ASSERT_EQ(undercuts(), 0);

    app.ClearMessages();
    app.OnNextModal("'Undercuts'", [](QWidget* window) { Press(window, "OK"); });
    app.Menu("Draw/Undercut");
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("'Undercut - type S1'", [](QWidget* window) {
        EXPECT_NE(window->windowTitle().toStdString().find("S1"), std::string::npos);
        // A relief 3 long and 0.5 deep (Ø39 at its bottom), its end at 45
        // degrees (A1, D1, D2, L1, R1, R2).
        for (const auto& [id, value] : {std::pair<int, const char*>{6492, "45"}, {6495, "0.5"}, {6498, "39"},
                                        {6484, "3"}, {6486, "0"}, {6489, "0"}})
            scenario::TypeInto(window, id, value);
        Press(window, "Ok");
    });
    app.ClickAt(-39.8, 20.2);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_FALSE(app.MessageShown("must be lines")) << ::testing::PrintToString(app.Messages());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return undercuts() == 1; })) << "no undercut";
    EXPECT_EQ(app.View()->m_ptSnapMarker.x, -999.0) << "a snap marker is left on the screen";

    // The part has the undercut too: Define undercut clicked on its bottom
    // finds it on the part, already defined, instead of no part there.
    CContour* part = GetPartContour(drawing, 0);
    ASSERT_NE(part, nullptr);
    int inPart = 0;
    for (const auto& member : part->GetMemberList().Entities())
        inPart += !member->IsDeleted() && member->GetType() == ENTITY_UNDERCUT ? 1 : 0;
    EXPECT_EQ(inPart, 1);
    app.ClearMessages();
    app.AnswerMessage("Undercut has already been defined", QMessageBox::Ok);
    app.Menu("Draw/Define undercut");
    app.ClickAt(-38.5, 19.5);
    ASSERT_TRUE(app.WaitAnswered()) << ::testing::PrintToString(app.Messages());
    EXPECT_FALSE(app.MessageShown("not on the part")) << ::testing::PrintToString(app.Messages());
}

namespace detail_scenariofirsthour {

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

std::string TextOnPage(QWidget* sheet, int id)
{
    for (QWidget* widget : sheet->findChildren<QWidget*>()) {
        auto* page = dynamic_cast<platform::Dialog*>(widget);
        if (page != nullptr && page->GetDlgItem(id) != nullptr)
            return page->GetDlgItemText(id);
    }
    return {};
}

}  // namespace detail_scenariofirsthour

// Drilling on the lathe with the tool axis typed off the turning axis: the
// refusal keeps the sheet open with the values typed; the axis put back to
// 0 makes the operation.
TEST(ScenarioFirstHour, AHoleRefusedOffTheAxisKeepsItsSheetOpenWithTheValues)
{
    ScenarioApp app;
    const std::filesystem::path saved = sfh::SavedJob(app, "drilling", true);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    CEntityList& drawing = app.Doc()->Job().Drawing();
    const auto countPatterns = [&drawing] {
        int n = 0;
        for (const auto& entity : drawing.Entities())
            n += !entity->IsDeleted() && !entity->IsHidden() && entity->GetType() == ENTITY_POINT_PATTERN ? 1 : 0;
        return n;
    };
    const int patternsBefore = countPatterns();
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);
    app.Menu("View/Geometry");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("Draw/Point pattern/Points - random");
    app.TypeEntry("0,8");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return countPatterns() == patternsBefore + 1; }));
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Zoom all");

    const std::size_t before = app.Doc()->Job().Operations().GetSequence().size();
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    app.AllowMessage("Work surface Z is less than maximum Z", QMessageBox::Yes);
    app.AllowMessage("Do you want to omit any holes?", QMessageBox::No);
    scenario::ChooseTool(app, "Drill");
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    app.ClickAt(8.0, 0.0);
    bool keptOpen = false;
    app.OnNextModal("the drilling sheet", [&app, &keptOpen](QWidget* sheet) {
        auto* dialog = dynamic_cast<platform::Dialog*>(sheet);
        ASSERT_NE(dialog, nullptr);
        sfh::TypeIntoPage(sheet, 6186, "10");
        sfh::TypeIntoPage(sheet, 6250, "80");
        sfh::TypeIntoPage(sheet, 6021, "0.1");
        sfh::TypeIntoPage(sheet, 6201, "40");
        app.AnswerMessage("set the tool axis X to 0", QMessageBox::Ok);
        Press(sheet, "OK");
        keptOpen = !dialog->IsEnded();
        if (!keptOpen)
            return;
        EXPECT_EQ(sfh::TextOnPage(sheet, 6201), "40");
        EXPECT_EQ(sfh::TextOnPage(sheet, 6186), "10");
        sfh::TypeIntoPage(sheet, 6201, "0");
        Press(sheet, "OK");
        EXPECT_TRUE(dialog->IsEnded()) << "the sheet refuses the tool on the axis";
    });
    QAbstractButton* end = scenario::ButtonNamed(app.Frame(), "End selection");
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([end] { return end->isEnabled(); }));
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(keptOpen) << "the refusal closed the sheet";
    EXPECT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.Doc()->Job().Operations().GetSequence().size() == before + 1; }))
        << "no drilling; messages " << ::testing::PrintToString(app.Messages());
}

// The holes of a lathe job are picked in the Machining mode: point patterns
// drawn in the Geometry mode show there too (the view with them differs
// from the same view with them hidden).
TEST(ScenarioFirstHour, APointPatternShowsInTheMachiningMode)
{
    ScenarioApp app;
    const std::filesystem::path saved = sfh::SavedJob(app, "drilling", true);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);
    CEntityList& drawing = app.Doc()->Job().Drawing();
    const auto patterns = [&drawing] {
        std::vector<CTavEntity*> found;
        for (const auto& e : drawing.Entities())
            if (!e->IsDeleted() && e->GetType() == ENTITY_POINT_PATTERN)
                found.push_back(e.get());
        return found;
    };
    const std::size_t before = patterns().size();
    app.Menu("View/Geometry");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("Draw/Point pattern/Points - random");
    app.TypeEntry("0,8");
    app.TypeEntry("16,4");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return patterns().size() == before + 2; }));
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Zoom all");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    const QImage with = app.GrabView();
    for (CTavEntity* e : patterns())
        e->SetHidden(1);
    app.View()->update();
    const QImage without = app.GrabView();
    for (CTavEntity* e : patterns())
        e->SetHidden(0);
    ASSERT_EQ(with.size(), without.size());
    int differing = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            differing += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
    EXPECT_GT(differing, 0) << "the points are not drawn in the Machining mode";
}

// Syntax in a job checks the program of its NC program pane; the job's
// operations bring their own tools, so the Tools buttons offer no empty
// list of program tools to assign: a click on one opens nothing (a window
// nobody expects fails the scenario).
TEST(ScenarioFirstHour, ToolsAfterSyntaxInAJobOffersNoEmptyList)
{
    ScenarioApp app;
    const std::filesystem::path saved = sfh::SavedJob(app, "external_shaft");
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    app.TypeIntoNCProgram(tavotest::ReadText(tavotest::DataDir() / "interpreter" / "lathe_turn_g90.nc"));
    app.ToolbarButton("Syntax");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    std::vector<QWidget*> tools;
    for (QToolBar* bar : app.Frame()->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (scenario::CleanText(action->text()) == "Tools" && bar->widgetForAction(action) != nullptr &&
                bar->widgetForAction(action)->isVisible())
                tools.push_back(bar->widgetForAction(action));
    ASSERT_FALSE(tools.empty()) << "no Tools button";
    app.Frame()->UpdateAllCommandUI();
    for (QWidget* button : tools)
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(app.WaitAnswered());
}
