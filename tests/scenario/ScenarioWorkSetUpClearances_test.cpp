// The work set-up of a part on a bar cut just longer than the part: the
// jaws proposed behind the part, and a clearance inside the bar refused in
// the set-up sheet as the other clearances are.
#include <gtest/gtest.h>

#include <string>

#include "job/CJob.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CTAVODoc.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioworksetupclearances {

// The work set-up sheet from the operation tree's Worksetup row: Clearance OD
// typed, OK; `refused` expects the sheet to stay with the blank's message,
// then takes `accepted` and OK again.
void TypeClearanceOd(ScenarioApp& app, const std::string& refused, const std::string& accepted)
{
    app.OnNextModal("the work set-up sheet", [&app, refused, accepted](QWidget* sheet) {
        platform::Dialog* page = nullptr;
        for (QWidget* widget : sheet->findChildren<QWidget*>()) {
            auto* dialog = dynamic_cast<platform::Dialog*>(widget);
            if (dialog != nullptr && dialog->GetDlgItem(5819) != nullptr && dialog->GetDlgItem(5819)->isVisible())
                page = dialog;
        }
        ASSERT_NE(page, nullptr);
        scenario::TypeInto(page, 5819, refused);
        app.AnswerMessage("Outer clearance diameter is less than maximum blank diameter", QMessageBox::Ok);
        scenario::Press(sheet, "OK");
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.MessageShown("Outer clearance diameter is less"); }));
        ASSERT_TRUE(sheet->isVisible()) << "the sheet closed with the clearance inside the bar";
        scenario::TypeInto(page, 5819, accepted);
        scenario::Press(sheet, "OK");
    });
    app.OperationRowMenu("Worksetup", "Edit");
    ASSERT_TRUE(app.WaitAnswered());
}

}  // namespace detail_scenarioworksetupclearances

using namespace detail_scenarioworksetupclearances;

TEST(ScenarioWorkSetUpClearances, JawsBehindAShortBarsPartAndNoClearanceInsideTheBar)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    // A Ø56 part from Z0 to Z-46 on a Ø70 bar 50 long from Z1: 3 left behind it.
    ASSERT_NO_FATAL_FAILURE(scenario::DrawPolyline(app, {"0,0", "56,0", "56,-46", "0,-46"}));
    ASSERT_NO_FATAL_FAILURE(scenario::DefinePartOnBar(app, -20.0, 28.0, "50", "70", "1"));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    CWorkSetUp& setUp = app.Doc()->Job().WorkSetUp();
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !CWorkSetUp::IsUndefinedValue(setUp.m_dJawPosition); }));
    EXPECT_DOUBLE_EQ(setUp.m_dJawPosition, -47.5) << "the jaws stand on the part";

    ASSERT_NO_FATAL_FAILURE(TypeClearanceOd(app, "50", "80"));
    EXPECT_DOUBLE_EQ(setUp.m_dClearanceOd, 80.0);
}
