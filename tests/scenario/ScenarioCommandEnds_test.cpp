// What a command shows goes with it, and what it refuses it lets the user
// change where it can be changed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <string>

#include "commands/ui/CNearestEntitiesDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariocommandends {

int CountPatterns(ScenarioApp& app)
{
    int n = 0;
    for (const auto& entity : app.Doc()->Job().Drawing().Entities())
        n += entity && !entity->IsDeleted() && !entity->IsHidden() && entity->GetType() == ENTITY_POINT_PATTERN;
    return n;
}

}  // namespace detail_scenariocommandends

namespace sce = detail_scenariocommandends;

// Drilling: a click on a hole drawn on the corner of the part offers both
// in 'Select object'; the selection ended without a choice there and the
// drilling sheet cancelled, the command has ended and the list is gone
// with it.
TEST(ScenarioCommandEnds, SelectObjectGoesWithTheDrillingCancelledInItsSheet)
{
    ScenarioApp app;
    const auto saved = scenario::SavedJob(app, "drilling", true);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);
    app.Menu("View/Geometry");
    ASSERT_TRUE(app.WaitAnswered());
    const int patterns = sce::CountPatterns(app);
    app.Menu("Draw/Point pattern/Points - random");
    app.TypeEntry("0,0");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sce::CountPatterns(app) == patterns + 1; }));
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Zoom all");

    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    scenario::ChooseTool(app, "Drill");
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    app.ClickAt(0.0, 0.0);
    CNearestEntitiesDlg* list = app.View()->GetSelectObjectDlg();
    ASSERT_TRUE(ScenarioApp::WaitFor([list] { return list->isVisible(); })) << "no 'Select object' for the overlap";

    app.AllowMessage("Do you want to omit any holes?", QMessageBox::No);
    app.AllowMessage("Work surface Z is less than maximum Z", QMessageBox::Yes);
    app.OnNextModal("the drilling sheet", [](QWidget* sheet) { scenario::Press(sheet, "Cancel"); });
    QAbstractButton* end = scenario::ButtonNamed(app.Frame(), "End selection");
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([end] { return end->isEnabled(); }));
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.View()->IsCommandActive(), 0) << "the drilling goes on after Cancel";
    EXPECT_FALSE(list->isVisible()) << "'Select object' stays with no command to take its choice";
    EXPECT_TRUE(list->Candidates().empty());
}

// Face groove with the library's face grooving tool, which cuts a left
// face, on the job's groove in the right face: after the message the
// command asks for another tool in 'Select tool' (not for the groove again
// with the same tool); Cancel there ends it without an operation.
TEST(ScenarioCommandEnds, AFaceGrooveForTheOtherFaceGoesBackToTheToolStep)
{
    ScenarioApp app;
    const auto saved = scenario::SavedJob(app, "face_groove", true);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Zoom all");
    const std::size_t operations = app.Doc()->Job().Operations().GetSequence().size();
    app.AllowMessage("Cutting parameters not found", QMessageBox::Ok);
    scenario::ChooseTool(app, "Face groove");
    app.Menu("Machining/Turning/Groove/Face");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.EntryPrompt(), "Select the groove.");

    app.AnswerMessage("The selected face grooving tool cuts grooves in a left face", QMessageBox::Ok);
    std::string asked;
    app.OnNextModal("'Select tool' again", [&asked](QWidget* sheet) {
        asked = sheet->windowTitle().toStdString();
        scenario::Press(sheet, "Cancel");
    });
    app.ClickAt(-1.5, 12.0);
    ASSERT_EQ(app.EntryPrompt(), "Select the object at the end of the groove");
    app.ClickAt(-1.5, 20.0);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(asked, "Select tool");
    EXPECT_EQ(app.View()->IsCommandActive(), 0) << "Cancel in 'Select tool' left the command waiting";
    EXPECT_EQ(app.Doc()->Job().Operations().GetSequence().size(), operations);
}
