// A new user's first hour on a bushing nobody had tried: Ø60 falling on a
// 15° back taper to Ø52, a face groove in the front face, a bore with a
// chamfer, the minor diameter of an internal thread, its relief and a
// smaller bore through; drawn from 'Start up' by the entry bar, made the
// part, put in a bar and machined through the menus with the tools of the
// library a fresh installation ships.
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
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

}  // namespace detail_scenariobushingjob

namespace sbj = detail_scenariobushingjob;

// The front face is faced and the outside roughed with the library's 80°
// insert: the back taper is more than its trailing edge can follow, and
// the roughing says how much it leaves at the taper's foot. The face
// groove is then picked with the library's face grooving tool, which is
// made for a left face: the refusal says that the tool's direction does not
// suit the groove and how to mend it, not that the groove is no groove.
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
    app.ClickAt(0.0, 18.0);
    app.ClickAt(0.0, 22.0);
    ASSERT_TRUE(app.WaitAnswered());
    app.KeyOverView(Qt::Key_Escape);
    ASSERT_EQ(app.Messages().size(), 1u) << ::testing::PrintToString(app.Messages());
    const std::string said = app.Messages().front();
    EXPECT_EQ(said.find("not a valid"), std::string::npos) << said;
    EXPECT_NE(said.find("cuts grooves in a left face"), std::string::npos) << said;
    EXPECT_NE(said.find("Tool direction to Right face"), std::string::npos) << said;
    EXPECT_EQ(sbj::CountOperations(app), 2u);
}
