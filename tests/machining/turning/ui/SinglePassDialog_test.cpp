// The finish turn / finish face dialog, driven headless by control id.
#include <gtest/gtest.h>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/ui/CAdvPropertySheet.h"
#include "machining/turning/ui/CSinglePassDlg.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"

#include <string>
#include <vector>

namespace detail_SinglePassDialog_test {

using turning_ui_test::LastReported;
using turning_ui_test::Sections;

// The dialog shows one speed, read from the rough value, and one feed, read from the finish value.
// Their counterparts hold 999, so a test sees at once if the wrong one is shown or if
// WriteOperation leaves one of them unchanged.
void FillSinglePass(CMachSinglePass& op)
{
    op.SetName("Finish 1");
    op.m_dSafeApproachX = 1;
    op.m_dSafeApproachZ = 1.5;
    op.m_dFinishAllowanceX = 0;
    op.m_dFinishAllowanceZ = 0;
    op.m_dOvershootZ = -2;
    op.m_dUndershootX = 1.5;
    op.m_dRoughCuttingSpeed = 220;
    op.m_dFinishCuttingSpeed = 999;
    op.m_dRoughFeedRate = 999;
    op.m_dFinishFeedRate = 0.15;
    op.m_nNoseRadiusCompensation = 2;
    op.m_dRetractDistance = 0.5;
}

}  // namespace detail_SinglePassDialog_test

using namespace detail_SinglePassDialog_test;

// Checks the fields as loaded, edits some of them, and follows the values back into the operation.
TEST(SinglePassDialog, LoadsTheOperationAndStoresOneSpeedAndFeedForBoth)
{
    platform::ScopedRecordingMessages messages;
    CMachSinglePass op;
    FillSinglePass(op);
    // A value other than 0, so that the 0.0 expected at the end shows a reset.
    op.m_dFinishSurfaceFinish = 3.2;
    CSinglePassDlg dlg(&op, nullptr, 0, nullptr, CMachSinglePass::FINISH_TURN, nullptr, nullptr, 1);
    // Comes before InitDialog so that the controls are filled from the operation's values.
    dlg.ReadOperation(op);
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Finish turn");
    EXPECT_EQ(dlg.HelpContext(), 0x20C4Au);
    EXPECT_EQ(dlg.GetDlgItemText(6245), "Finish 1");
    EXPECT_EQ(dlg.GetDlgItemText(6168), "-2");
    EXPECT_EQ(dlg.GetDlgItemText(6180), "1.5");
    EXPECT_EQ(dlg.GetDlgItemText(6239), "220");
    EXPECT_EQ(dlg.GetDlgItemText(6241), "0.15");
    EXPECT_EQ(dlg.GetDlgItemText(6388), "mm/rev");
    // Matches the nose radius compensation of 2 set by FillSinglePass.
    EXPECT_EQ(dlg.IsDlgButtonChecked(6251), platform::BST_CHECKED);

    // Changes the compensation choice; the operation is expected to hold 0 instead of 2
    // afterwards.
    dlg.PressButton(6230);
    // An overshoot left empty is accepted and stored as 0.
    dlg.SetDlgItemText(6154, "");
    // A large negative undershoot that is still accepted and must be stored without rounding. The
    // next test has 100000 refused as an undershoot.
    dlg.SetDlgItemText(6189, "-99999.999");
    // Number fields take arithmetic. The product 0.2 is what gets stored, and it also replaces the
    // typed text in the field.
    dlg.SetDlgItemText(6241, "0.1*2");
    dlg.PressButton(platform::IDOK);
    ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
    EXPECT_EQ(dlg.GetDlgItemText(6241), "0.2");
    dlg.WriteOperation(op);
    EXPECT_DOUBLE_EQ(op.m_dOvershootX, 0.0);
    EXPECT_DOUBLE_EQ(op.m_dUndershootZ, -99999.999);
    // The one speed and the one feed go into both the rough and the finish members, so neither 999
    // survives.
    EXPECT_DOUBLE_EQ(op.m_dRoughCuttingSpeed, 220.0);
    EXPECT_DOUBLE_EQ(op.m_dFinishCuttingSpeed, 220.0);
    EXPECT_DOUBLE_EQ(op.m_dRoughFeedRate, 0.2);
    EXPECT_DOUBLE_EQ(op.m_dFinishFeedRate, 0.2);
    EXPECT_EQ(op.m_nNoseRadiusCompensation, 0);
    // The roughness starts afresh at every opening.
    EXPECT_DOUBLE_EQ(op.m_dFinishSurfaceFinish, 0.0);
    EXPECT_EQ(op.GetOutputToolNumber(), 1);

    // The third argument selects the units: 0 gave mm/rev above, 1 gives ft/min here. The
    // operation type selects the title and the help topic. ReadOperation is left out because none
    // of these checks depends on the operation's values.
    CSinglePassDlg face(&op, nullptr, 1, nullptr, CMachSinglePass::FINISH_FACE, nullptr, nullptr, 1);
    face.InitDialog();
    EXPECT_EQ(face.windowTitle().toStdString(), "Finish face");
    EXPECT_EQ(face.HelpContext(), 0x20CCDu);
    EXPECT_EQ(face.GetDlgItemText(6400), "ft/min");
}

// Each case sets one field of a valid operation to a value OK must refuse. X and Z safe approach
// share one message, so an empty 6247 and a negative 6121 report the same text. A feed of 0 is
// refused, while allowances of 0 are valid and only negative ones fail.
TEST(SinglePassDialog, RefusesBadFieldsWithTheirMessages)
{
    struct Case {
        int field;
        const char* text;
        const char* message;
    } cases[] = {
        {6245, "", "Operation name not specified"},
        {6247, "", "Invalid safe approach distance"},
        {6121, "-1", "Invalid safe approach distance"},
        {6134, "-0.1", "Invalid finish allowance X"},
        {6146, "-0.1", "Invalid finish allowance Z"},
        {6168, "-100000", "Invalid overshoot"},
        {6180, "100000", "Invalid undershoot"},
        {6239, "", "Improper rough cutting speed"},
        {6241, "0", "Feed rate must be more than 0.0"},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        CMachSinglePass op;
        FillSinglePass(op);
        // No tool and no sections are passed here; the check of the raw material has its own test
        // below.
        CSinglePassDlg dlg(&op, nullptr, 0, nullptr, CMachSinglePass::FINISH_TURN, nullptr, nullptr, 1);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        dlg.SetDlgItemText(c.field, c.text);
        dlg.PressButton(platform::IDOK);
        // A refusal has two parts, and both are checked: the dialog stays open and the message is
        // the one for this field.
        EXPECT_FALSE(dlg.IsEnded()) << c.field;
        EXPECT_EQ(LastReported(messages), c.message) << c.field;
    }
}

// The allowances are compared with the blank only when a tool and both sections are given. Values
// of 0, 0.00001 and 0.5 pass, while 30 is more than the blank offers and is refused.
TEST(SinglePassDialog, RawMaterialIsCheckedOnlyForRealAllowances)
{
    struct Case {
        const char* allowanceX;
        bool refused;
    } cases[] = {{"0", false}, {"0.00001", false}, {"0.5", false}, {"30", true}};
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        // Holds the blank and the part. The dialog gets plain pointers to them, so this object is
        // declared before the dialog and outlives it.
        Sections sections;
        CToolExtZeza tool;
        turning_ui_test::SetExternalTool(tool);
        CMachSinglePass op;
        FillSinglePass(op);
        CSinglePassDlg dlg(&op, &tool, 0, nullptr, CMachSinglePass::FINISH_TURN, sections.blank.get(),
                           sections.part.get(), 1);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        // X and Z get the same value, as the message speaks of the allowances together and does
        // not say which one is too large.
        dlg.SetDlgItemText(6134, c.allowanceX);
        dlg.SetDlgItemText(6146, c.allowanceX);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(dlg.IsEnded(), !c.refused) << c.allowanceX;
        // LastReported gives an empty string when nothing was reported, so the accepted cases also
        // prove that no message appeared.
        EXPECT_EQ(LastReported(messages),
                  c.refused ? "Enough raw material not present for specified allowances." : "")
            << c.allowanceX;
    }
}

// Two ways out of the dialog without its own OK: 'Save as default' takes what is in the controls
// at that moment, and the advanced sheet exchanges values with the dialog's members.
TEST(SinglePassDialog, SaveAsDefaultAndAdvancedSheetKeepTheirOwnValues)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza tool;
    turning_ui_test::SetExternalTool(tool);
    CMachSinglePass op;
    FillSinglePass(op);
    // These two have no field in the main dialog. They must still reach the defaults, where the
    // rows show them as the clearance OD texts.
    op.m_nApproachMode = 1;
    op.m_nEndPosition = 1;
    CTavSinglepassZezaDefaults defaults;
    CSinglePassDlg dlg(&op, &tool, 0, &defaults, CMachSinglePass::FINISH_TURN, nullptr, nullptr, 1);
    dlg.ReadOperation(op);
    std::vector<std::string> rows;
    dlg.m_runSaveAsDefault = [&](CSaveAsDefaultDlg& save) {
        rows = save.GetRows();
        return platform::IDOK;
    };
    dlg.InitDialog();
    // Typed but not confirmed with OK. The defaults must get this 3 and not the 1 the operation
    // was read with.
    dlg.SetDlgItemText(6247, "3");
    dlg.SetDlgItemText(6168, "-4");
    dlg.PressButton(6600);
    const auto has = [&](const std::string& label, const std::string& value) {
        return turning_ui_test::HasRow(rows, label, value);
    };
    // The rows carry formatted text, with six decimals for a distance.
    EXPECT_TRUE(has("Safe approach distance X", "3.000000"));
    EXPECT_TRUE(has("Tool approach to operation", "Via clearance OD"));
    EXPECT_TRUE(has("Tool position after operation.", "At clearance OD"));
    EXPECT_TRUE(has("Do not output as cycle", "No"));
    EXPECT_DOUBLE_EQ(defaults.m_dSafeApproachX, 3.0);
    EXPECT_EQ(defaults.m_nOption19, 1);
    EXPECT_EQ(defaults.m_nOption21, 1);

    // The sheet gets the values and gives them back only on its OK; the
    // constant cutting speed stays the dialog's.
    int answer = platform::IDCANCEL;
    // The answer is captured by reference, so one runner serves both presses: Cancel first, then
    // OK. Its checks run again at the second press and expect 0.5 once more, which shows that the
    // cancelled 2.0 left no trace.
    dlg.m_runAdvancedSheet = [&](platform::PropertySheet& sheet) {
        // An external tool gets the CAdvPropertySheet. A sheet of another type makes the reference
        // cast throw, which fails the test.
        auto& external = dynamic_cast<CAdvPropertySheet&>(sheet);
        EXPECT_DOUBLE_EQ(external.PositioningPage().m_dRetractDistance, 0.5);
        EXPECT_EQ(external.PositioningPage().m_nHideEndOfCutMotion, 1);
        external.PositioningPage().m_dRetractDistance = 2.0;
        // Changed on the page to show that it does not come back, not even with OK.
        external.PositioningPage().m_nConstantCuttingSpeed = 1;
        return answer;
    };
    dlg.PressButton(6225);
    // The page was set to 2.0, but Cancel drops that.
    EXPECT_DOUBLE_EQ(dlg.m_dRetractDistance, 0.5);
    answer = platform::IDOK;
    dlg.PressButton(6225);
    EXPECT_DOUBLE_EQ(dlg.m_dRetractDistance, 2.0);
    EXPECT_EQ(dlg.m_nConstantCuttingSpeed, 0);
}
