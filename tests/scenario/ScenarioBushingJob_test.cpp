// A new user's first hour on a bushing nobody had tried: Ø60 falling on a
// 15° back taper to Ø52, a face groove in the front face, a bore with a
// chamfer, the minor diameter of an internal thread, its relief and a
// smaller bore through; drawn from 'Start up' by the entry bar, made the
// part, put in a bar and machined through the menus with the tools of the
// library a fresh installation ships.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/holes/CMachHoleMachining.h"
#include "platform/ui/Dialog.h"
#include "shell/CMainFrame.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CTAVODoc.h"

using scenario::Press;
using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariobushingjob {

std::size_t CountOperations(ScenarioApp& app) { return app.Doc()->Job().Operations().GetSequence().size(); }

// The bushing's half-section as typed, "X,Z" with X the diameter, from the
// bore at the chuck to the outside at the chuck (the face at the chuck left
// out): Ø24 through, the relief Ø31 from Z-16 to Z-20, the thread's minor
// Ø28.376 to a 1 x 45 chamfer, the front face with its groove Ø36..Ø44 3
// deep, Ø60 to Z-20, the back taper to Ø52.
const char* const kSection[] = {"24,-45",  "24,-20", "31,-20", "31,-16", "28.376,-16", "28.376,-1", "30.376,0", "36,0",
                                "36,-3",   "44,-3",  "44,0",   "60,0",   "60,-20",     "52,-34.928", "52,-45"};

// The bushing drawn, made the part by a click on its Ø60, put in a bar
// Ø64 x 50 whose face stands 2 before the part's, shown for machining.
void DrawBushingForMachining(ScenarioApp& app)
{
    scenario::DrawPolyline(app, {std::begin(kSection), std::end(kSection)});
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Zoom all");
    app.Menu("Draw/Define part");
    app.AnswerMessage("Create part shape", QMessageBox::Yes);
    app.ClickAt(-10.0, 30.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.Doc()->Job().Drawing().CountContours(CEntityList::LAYER_PART) == 1; }))
        << "no part; messages " << ::testing::PrintToString(app.Messages());
    scenario::AnswerBarStock(app, "50", "64", "2");
    app.Menu("Draw/Define blank");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
}

// A turning operation from the menu with the library's first tool of the
// type, its dialog taken as proposed, the picks clicked.
void AddTurning(ScenarioApp& app, const std::string& toolType, const std::string& item,
                const std::vector<std::pair<double, double>>& picks)
{
    SCOPED_TRACE(item);
    scenario::ChooseTool(app, toolType);
    app.Menu("Machining/Turning/" + item);
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("the dialog of " + item, [](QWidget* window) { Press(window, "OK"); });
    for (const auto& [z, x] : picks)
        app.ClickAt(z, x);
    ASSERT_TRUE(app.WaitAnswered());
}

// The page of a sheet that holds the shown control.
platform::Dialog* PageWith(QWidget* sheet, int id)
{
    for (QWidget* widget : sheet->findChildren<QWidget*>()) {
        auto* page = dynamic_cast<platform::Dialog*>(widget);
        if (page != nullptr && page->GetDlgItem(id) != nullptr && page->GetDlgItem(id)->isVisible())
            return page;
    }
    return nullptr;
}

// The tool selection sheet that shows next: the tool whose name holds the
// text, of the type that is a type of its own (the Drill group's drill, not
// the centre drill the group starts with), then OK.
void ChooseToolOfType(ScenarioApp& app, const std::string& toolType, const std::string& name)
{
    app.OnNextModal("the tool selection sheet for " + toolType, [toolType, name](QWidget* sheet) {
        auto* types = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(types, nullptr);
        QTreeWidgetItem* type = nullptr;
        for (QTreeWidgetItem* item :
             types->findItems(QString::fromStdString(toolType), Qt::MatchExactly | Qt::MatchRecursive))
            if (item->childCount() == 0 && type == nullptr)
                type = item;
        ASSERT_NE(type, nullptr) << "no tool type " << toolType;
        if (type->parent() != nullptr)
            types->expandItem(type->parent());
        scenario::ClickItem(types, type);
        auto* tools = sheet->findChild<QListWidget*>();
        ASSERT_NE(tools, nullptr);
        QListWidgetItem* tool = nullptr;
        std::string names;
        for (int i = 0; i < tools->count(); ++i) {
            names += " [" + tools->item(i)->text().toStdString() + "]";
            if (tool == nullptr && tools->item(i)->text().contains(QString::fromStdString(name)))
                tool = tools->item(i);
        }
        ASSERT_NE(tool, nullptr) << "no tool " << name << " in" << names;
        tools->scrollToItem(tool);
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier, tools->visualItemRect(tool).center());
        Press(sheet, "OK");
    });
}

void TypeIntoPage(QWidget* sheet, int id, const std::string& text)
{
    platform::Dialog* page = PageWith(sheet, id);
    ASSERT_NE(page, nullptr) << "no control " << id << " in " << sheet->windowTitle().toStdString();
    scenario::TypeInto(page, id, text);
}

}  // namespace detail_scenariobushingjob

namespace sbj = detail_scenariobushingjob;

// The front face is faced and the outside roughed with the library's 80°
// insert: the back taper is more than its trailing edge can follow, and
// the roughing says how much it leaves at the taper's foot. The face
// groove is then picked with the library's face grooving tool, which is
// made for a left face: the refusal says that the tool's direction does not
// suit the groove and how to mend it, not that the groove is no groove.
// Then 'Select tool' offers another tool.
TEST(ScenarioBushingJob, TheBackTaperAndAFaceGrooveTheToolDoesNotSuitAreSaidAsTheyAre)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(sbj::DrawBushingForMachining(app));

    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    sbj::AddTurning(app, "External turn", "Plain face", {{0.0, 16.0}, {0.0, 29.0}});
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sbj::CountOperations(app) == 1; }))
        << "no facing; messages " << ::testing::PrintToString(app.Messages());
    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
    sbj::AddTurning(app, "External turn", "Contour turn", {{0.0, 29.0}, {-44.0, 26.0}});
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sbj::CountOperations(app) == 2; }))
        << "no roughing; messages " << ::testing::PrintToString(app.Messages());
    EXPECT_TRUE(app.MessageShown("leaves up to 2.017 of material at Z-34.928 X52.000"))
        << ::testing::PrintToString(app.Messages());

    app.ClearMessages();
    scenario::ChooseTool(app, "Face groove");
    app.Menu("Machining/Turning/Groove/Face");
    ASSERT_TRUE(app.WaitAnswered());
    app.AnswerMessage("", QMessageBox::Ok);
    // The command then asks for another tool; the user leaves it there.
    app.OnNextModal("'Select tool' for another tool", [](QWidget* sheet) { scenario::Press(sheet, "Cancel"); });
    app.ClickAt(0.0, 18.0);
    app.ClickAt(0.0, 22.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.Messages().size(), 1u) << ::testing::PrintToString(app.Messages());
    const std::string said = app.Messages().front();
    EXPECT_EQ(said.find("not a valid"), std::string::npos) << said;
    EXPECT_NE(said.find("cuts grooves in a left face"), std::string::npos) << said;
    EXPECT_NE(said.find("Tool direction to Right face"), std::string::npos) << said;
    EXPECT_EQ(sbj::CountOperations(app), 2u);
}

// The bushing's smallest bore is Ø24; the library's only metric drill is
// Ø25. Drilling it through is not taken without a word: OK in the drilling
// sheet says where the drill cuts into the part and asks; No leaves the
// sheet open with the values typed, Yes keeps the operation as it is.
TEST(ScenarioBushingJob, ADrillWiderThanTheBoreIsToldBeforeTheOperationIsKept)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(sbj::DrawBushingForMachining(app));

    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    app.AllowMessage("Work surface Z is less than maximum Z", QMessageBox::Yes);
    sbj::ChooseToolOfType(app, "Drill", "Drill 25 dia M");
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    app.AllowMessage("Do you want to omit any holes?", QMessageBox::No);
    std::string keptDepth, keptSpeed;
    bool stayedOpen = false;
    app.OnNextModal("the drilling sheet", [&](QWidget* sheet) {
        sbj::TypeIntoPage(sheet, 6186, "50");
        sbj::TypeIntoPage(sheet, 6250, "80");
        sbj::TypeIntoPage(sheet, 6021, "0.1");
        app.AnswerMessage("cuts into the part", QMessageBox::No);
        Press(sheet, "OK");
        stayedOpen = sheet->isVisible();
        ASSERT_TRUE(stayedOpen) << "No closed the sheet; messages " << ::testing::PrintToString(app.Messages());
        if (platform::Dialog* page = sbj::PageWith(sheet, 6186)) {
            keptDepth = page->GetDlgItemText(6186);
            keptSpeed = page->GetDlgItemText(6250);
        }
        app.AnswerMessage("cuts into the part", QMessageBox::Yes);
        Press(sheet, "OK");
    });
    QAbstractButton* end = scenario::ButtonNamed(app.Frame(), "End selection");
    ASSERT_NE(end, nullptr) << "no End selection on the entry bar";
    ASSERT_TRUE(ScenarioApp::WaitFor([end] { return end->isEnabled(); })) << "End selection stays grey";
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sbj::CountOperations(app) == 1; }))
        << "no drilling; messages " << ::testing::PrintToString(app.Messages());

    EXPECT_TRUE(stayedOpen) << "No closed the sheet";
    EXPECT_EQ(keptDepth, "50");
    EXPECT_EQ(keptSpeed, "80");
    std::vector<std::string> told;
    for (const std::string& m : app.Messages())
        if (m.find("cuts into the part") != std::string::npos)
            told.push_back(m);
    ASSERT_EQ(told.size(), 2u) << ::testing::PrintToString(app.Messages());
    for (const char* part : {"at Z-20.000", "diameter 25.000", "bore is diameter 24.000"})
        EXPECT_NE(told.front().find(part), std::string::npos) << part << " in " << told.front();
    const auto* drilling =
        dynamic_cast<const CMachHoleMachining*>(app.Doc()->Job().Operations().GetSequence().back().get());
    ASSERT_NE(drilling, nullptr);
    EXPECT_EQ(drilling->m_dHoleDepth, 50.0);
}
