// The parting dialog and its advanced settings: diameters shown for radii,
// the checks in their order, the warning about a short holder, and the
// values the advanced dialog and 'Save as default' take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machining/framework/defaults/CTavZezaPartingDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/ui/CPartingAdvancedDlg.h"
#include "machining/turning/ui/CPartingDlg.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"

namespace detail_PartingDialog_test {

using turning_ui_test::LastReported;

// A valid operation for the tests to start from, so a test that changes one field can only be
// refused for that field. Start radius 25 and end radius 0 give diameters 50 and 0 and a parting
// depth of 25, the numbers the limits below are measured against. The approach mode of -1 comes
// back from WriteOperation as 0.
void FillParting(CMachParting& op)
{
    op.SetName("Parting");
    op.dSafeApproach = 2.0;
    op.dStartRadius = 25.0;
    op.dEndRadius = 0.0;
    op.dFeed = 0.1;
    op.dCuttingSpeed = 120.0;
    op.dReducedFeedFactor = 0.5;
    op.nApproachMode = -1;
    op.nPartingType = 0;
}

}  // namespace detail_PartingDialog_test

using namespace detail_PartingDialog_test;

// Takes one operation through two dialogs: ReadOperation, InitDialog, OK, then WriteOperation. The
// second dialog reads what the first one wrote, so it starts with an undefined reduced-feed radius
// and a corner size of 0.
TEST(PartingDialog, ShowsDiametersAndStoresRadii)
{
    platform::ScopedRecordingMessages messages;
    CMachParting op;
    FillParting(op);
    // Set although the type is straight parting, so that the 0.0 expected after WriteOperation
    // shows the corner size being cleared and not just left alone.
    op.dCornerSize = 2.0;
    CPartingDlg dlg(nullptr, 0, nullptr, 0);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    // The start radius of 25 is shown doubled, as a diameter.
    EXPECT_EQ(dlg.GetDlgItemText(6415), "50");
    EXPECT_EQ(dlg.GetDlgItemText(6291), "");  // no reduced-feed diameter yet
    // Peck depth and corner size stay disabled until the choice that needs them is made.
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5758));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(7062));
    EXPECT_EQ(dlg.GetDlgItemText(6388), "mm/rev");
    dlg.PressButton(platform::IDOK);
    ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
    dlg.WriteOperation(op);
    // An empty reduced-feed diameter is stored as kUndefined and not as 0, because 0 would be a
    // real radius at the centre.
    EXPECT_DOUBLE_EQ(op.dReducedFeedRadius, CPartingDlg::kUndefined);
    EXPECT_DOUBLE_EQ(op.dCornerSize, 0.0);  // straight parting has no corner
    EXPECT_EQ(op.nApproachMode, 0);

    // The last constructor argument is the parting type, and WriteOperation stores it in
    // nPartingType. The operation still holds 0 from the first dialog, so the 1 expected below
    // comes from here.
    CPartingDlg radius(nullptr, 0, nullptr, 1);
    radius.ReadOperation(op);
    radius.InitDialog();
    radius.SetDlgItemText(6291, "10");
    radius.PressButton(7248);
    radius.SetDlgItemText(7062, "1.5");
    radius.PressButton(platform::IDOK);
    ASSERT_TRUE(radius.IsEnded()) << LastReported(messages);
    radius.WriteOperation(op);
    // The typed diameter 10 is halved on its way into the operation.
    EXPECT_DOUBLE_EQ(op.dReducedFeedRadius, 5.0);
    EXPECT_EQ(op.nPartingType, 1);
    EXPECT_DOUBLE_EQ(op.dCornerSize, 1.5);
}

// Each case spoils one field of the valid operation and names the message OK must report; an empty
// message means that OK must accept the value. With diameters 50 and 0 the peck depth may reach
// (50 - 0) / 2 = 25, so 25.1 is refused and 25 passes.
TEST(PartingDialog, RefusesBadFieldsWithTheirMessages)
{
    struct Case {
        bool pecking;
        int field;
        const char* text;
        const char* message;
    } cases[] = {
        {false, 6415, "0", "Invalid outer diameter. Must be more than the inner  diameter."},
        {false, 6280, "60", "Invalid inner diameter. Must be less than the outer diameter."},
        {false, 6291, "70", "Invalid diameter. Must be more than the inner diameter and less than the outer diameter."},
        {true, 5758, "25.1", "Invalid peck depth. Must be less than (outer diameter - inner diameter)/2"},
        {true, 5758, "0", "Peck depth must be more than 0.0"},
        {false, 5104, "0", "Invalid final feed rate ratio. Must be more than 0.0"},
        {false, 6023, "", "Feed rate must be more than 0.0"},
        {false, 6250, "0", "Invalid cutting speed."},
        {true, 5758, "25", ""},   // exactly the parting depth
        {false, 6280, "50", ""},  // end diameter equal to the start
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so LastReported cannot return the message of the case
        // before.
        platform::ScopedRecordingMessages messages;
        CMachParting op;
        FillParting(op);
        CPartingDlg dlg(nullptr, 0, nullptr, 0);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        // The peck depth field is disabled until pecking is switched on, so this press has to come
        // before the text is set.
        if (c.pecking)
            dlg.PressButton(6570);
        dlg.SetDlgItemText(c.field, c.text);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(LastReported(messages), c.message) << c.field << " " << c.text;
        // The dialog must end exactly when no message is expected; a refused value leaves it open.
        EXPECT_EQ(dlg.IsEnded(), std::string(c.message).empty()) << c.field << " " << c.text;
    }
}

// One dialog is used throughout, and the order matters: the advanced dialog changes the approach,
// 'Save as default' then stores that change, and the holder check comes last because a successful
// OK ends the dialog.
TEST(PartingDialog, ShortHolderIsRefusedOnOKAndAdvancedAndDefaultsTakeTheirValues)
{
    platform::ScopedRecordingMessages messages;
    CToolExtGroove shortTool;
    // Less than the parting depth of 25, so the holder would reach the material.
    shortTool.dEffectiveCutLength = 10.0;
    CMachParting op;
    FillParting(op);
    // A retract in the operation while pecking is off. The 0.0 seen in the advanced dialog shows
    // that it is not handed on.
    op.dRetractDistance = 0.5;
    CTavZezaPartingDefaults defaults;
    CPartingDlg dlg(&shortTool, 0, &defaults, 0);
    dlg.ReadOperation(op);
    dlg.InitDialog();

    // Without pecking the advanced dialog starts with no retract.
    double shownRetract = -1.0;
    // Takes the place of running the advanced dialog; the returned value is the result the parting
    // dialog acts on. It must be set before button 6017 is pressed.
    dlg.m_runAdvanced = [&](CPartingAdvancedDlg& adv) {
        adv.InitDialog();
        shownRetract = adv.m_dRetractDistance;
        EXPECT_FALSE(adv.IsDlgItemEnabled(20309));
        EXPECT_FALSE(adv.IsDlgItemEnabled(6112));
        adv.PressButton(7250);
        adv.SetDlgItemText(5086, "1.5");
        // The answer has to be queued before OK asks. With 1.5 typed, No keeps the advanced dialog
        // open; the value 1 then lets it end.
        messages->QueueAnswer(platform::IDNO);
        adv.PressButton(platform::IDOK);
        EXPECT_FALSE(adv.IsEnded());
        adv.SetDlgItemText(5086, "1");
        adv.PressButton(platform::IDOK);
        return adv.GetResult();
    };
    dlg.PressButton(6017);
    EXPECT_DOUBLE_EQ(shownRetract, 0.0);
    // The approach chosen inside the advanced dialog has reached the parting dialog after its OK.
    EXPECT_EQ(dlg.m_nApproach, 1);
    EXPECT_DOUBLE_EQ(dlg.m_dRetractDistance, 0.0);

    std::vector<std::string> rows;
    dlg.m_runSaveAsDefault = [&](CSaveAsDefaultDlg& save) {
        // Copied out so that the rows can be checked after the press has returned.
        rows = save.GetRows();
        return platform::IDOK;
    };
    dlg.PressButton(6600);
    const auto has = [&](const std::string& label, const std::string& value) {
        return turning_ui_test::HasRow(rows, label, value);
    };
    EXPECT_TRUE(has("Tool approach to operation", "Via clearance OD"));
    EXPECT_TRUE(has("Feed rate at corner radius/chamfer", "1.00000 X Feed rate"));
    // The defaults mix both sources: the approach comes from the advanced dialog, the safe
    // approach of 2.0 from the operation.
    EXPECT_EQ(defaults.m_nApproach, 1);
    EXPECT_DOUBLE_EQ(defaults.m_dSafeApproach, 2.0);
    EXPECT_DOUBLE_EQ(defaults.m_dCornerFeedFactor, 1.0);

    // OK refuses a holder that would gouge: the dialog stays with the values
    // typed and the end diameter focused, until the depth is in reach.
    messages->clear();
    dlg.SetDlgItemText(6023, "0.07");
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(LastReported(messages),
              "The maximum cutting depth of the tool is less than the parting depth.The holder "
              "will gouge into the material.");
    EXPECT_EQ(dlg.GetFocusedControl(), 6280);
    EXPECT_EQ(dlg.GetDlgItemText(6023), "0.07");
    // The end diameter becomes 50 - 20 = 30, which gives a depth of (50 - 30) / 2 = 10. That
    // equals the cut length of the tool, and an equal depth is accepted.
    const double start = std::stod(dlg.GetDlgItemText(6415));
    dlg.SetDlgItemText(6280, std::to_string(start - 20.0));
    messages->clear();
    dlg.PressButton(platform::IDOK);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_TRUE(messages->shown().empty());
    // The feed typed before the refusal is the one taken by the later OK.
    EXPECT_DOUBLE_EQ(dlg.m_dFeed, 0.07);
}
