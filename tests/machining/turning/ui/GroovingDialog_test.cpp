// The grooving dialog and its advanced settings: the process from the two
// switches, the method's fields, the checks in their order, the tool fit,
// and the values the advanced dialog and 'Save as default' take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/ui/CGrooveAdvancedDlg.h"
#include "machining/turning/ui/CGroovingDlg.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"

#include <QPushButton>
#include "tools/model/turning/CToolExtGroove.h"

namespace detail_GroovingDialog_test {

using turning_ui_test::LastReported;

// A groove 5 wide between the picks for a tool 3 wide.
void FillGroove(CMachGroove& op)
{
    // With the picks at x -10 and -15 the groove is 5 wide. The allowance of 0.2 is taken off both
    // sides, which leaves 4.6 for the tool of width 3.
    op.SetName("External groove");
    op.dSafeApproach = 1.0;
    op.dFinishAllowance = 0.2;
    // A fraction of the tool width, not a length; the dialog accepts 1 and refuses 1.01.
    op.dWidthOfCut = 0.8;
    op.dDepthOfCut = 1.0;
    op.dRoughFeed = op.dFinishFeed = 0.05;
    op.dRoughCuttingSpeed = op.dFinishCuttingSpeed = 100.0;
    // Process 5 has both roughing and finishing switched on; with finishing off it becomes 0.
    op.nProcess = 5;
    op.ptFirstPick = {-10, 20, 0};
    op.ptSecondPick = {-15, 20, 0};
    op.dRetractDistance = 0.5;
    op.dLateralRetract = 0.3;
}

// Sets the tip width in its constructor, so each test gets a tool that fits the groove of
// FillGroove.
struct GroovingTool : CToolExtGroove {
    GroovingTool() { dToolTipWidth = 3.0; }
};

}  // namespace detail_GroovingDialog_test

using namespace detail_GroovingDialog_test;

// Takes the dialog from opening to OK and checks that the choices arrive in the operation.
// Changing the method also changes the label of the depth field and which fields can be edited.
TEST(GroovingDialog, ProcessAndMethodFieldsGoBackOnOk)
{
    platform::ScopedRecordingMessages messages;
    GroovingTool tool;
    CMachGroove op;
    FillGroove(op);
    CGroovingDlg dlg(&tool, nullptr, 0, 1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "External groove");
    EXPECT_EQ(dlg.HelpContext(), 0x20000u + 3242u);
    EXPECT_EQ(dlg.GetDlgItemText(6493), "Peck depth");
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5758));  // plunge without pecking
    dlg.PressButton(6511);                      // dwell in spindle rotations
    dlg.PressButton(5997);                      // Two way
    // The same field serves both methods: it is the peck depth for a plunge and the depth of cut
    // for Two way.
    EXPECT_EQ(dlg.GetDlgItemText(6493), "Depth of cut");
    EXPECT_TRUE(dlg.IsDlgItemEnabled(5758));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5918));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(6570));
    dlg.SetDlgItemText(5758, "1.5");
    dlg.PressButton(5876);  // finishing off
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5971));
    dlg.PressButton(platform::IDOK);
    // If OK was refused, the message the dialog gave is printed as the reason.
    ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
    // The operation gets the values only here; pressing OK ends the dialog but does not write to
    // it.
    dlg.WriteOperation(op);
    EXPECT_EQ(op.nProcess, 0);
    EXPECT_EQ(op.nCuttingMethod, 3);
    EXPECT_DOUBLE_EQ(op.dDepthOfCut, 1.5);
    EXPECT_DOUBLE_EQ(op.dDwellUnit, 1.0);
}

// Each case changes one field of an otherwise valid dialog, so the message can come only from that
// field. An empty message means that the value is accepted and the dialog ends.
TEST(GroovingDialog, RefusesBadFieldsAndAToolWiderThanTheGroove)
{
    struct Case {
        int method;  // button pressed first, 0 for none
        int field;
        const char* text;
        const char* message;
    } cases[] = {
        {0, 5721, "", "Operation name not specified"},
        {0, 5839, "-1", "Invalid finish allowance"},
        {0, 5918, "1.01", "Specify width of cut as a fraction of tool width"},
        {0, 5918, "1", ""},
        {0, 5921, "-1", "Invalid dwell at end"},
        {6653, 5758, "0", "Invalid depth of cut"},
        {0, 5839, "1.01", "Tool width is more than (groove width - 2 x allowance)"},
        {0, 5839, "1", ""},  // the tool just fits
        {0, 5961, "0", "Feed rate must be more than 0.0"},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        GroovingTool tool;
        CMachGroove op;
        FillGroove(op);
        CGroovingDlg dlg(&tool, nullptr, 0, 1);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        if (c.method != 0) dlg.PressButton(c.method);
        dlg.SetDlgItemText(c.field, c.text);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(LastReported(messages), c.message) << c.field << " " << c.text;
        // The dialog must close exactly when no message is expected, so a refusal that still
        // closes it fails as well.
        EXPECT_EQ(dlg.IsEnded(), std::string(c.message).empty()) << c.field << " " << c.text;
    }
    platform::ScopedRecordingMessages messages;
    GroovingTool tool;
    CMachGroove op;
    FillGroove(op);
    CGroovingDlg dlg(&tool, nullptr, 0, 1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    // Switches roughing off; the next line does the same with finishing, and OK must then refuse
    // the empty process.
    dlg.PressButton(5865);
    dlg.PressButton(5876);
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(LastReported(messages), "Both Roughing and Finishing cannot be turned OFF");
}

TEST(GroovingDialog, RoughingNeedsRawMaterialBeyondTheGroove)
{
    platform::ScopedRecordingMessages messages;
    GroovingTool tool;
    CMachGroove op;
    FillGroove(op);
    // The groove runs from x -10 to -15, but the blank below ends at x -12. The stretch from -12
    // to -15 therefore has no material, which is what the message reports.
    const auto groove = turning_test::Chain({{-10, 20, 0}, {-10, 18, 0}, {-15, 18, 0}, {-15, 20, 0}});
    const auto blank = turning_test::Chain({{2, 0, 0}, {2, 21, 0}, {-12, 21, 0}, {-12, 0, 0}});
    CGroovingDlg dlg(&tool, nullptr, 0, 1);
    // Raw pointers are handed over. Both chains are declared before the dialog, so they outlive
    // it.
    dlg.SetGrooveGeometry(CMachGroove::EXTERNAL, groove.get(), blank.get());
    dlg.ReadOperation(op);
    dlg.InitDialog();
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(LastReported(messages), "Part of currently selected machining area does not have raw material");
    dlg.SetDlgItemText(5839, "0");  // no allowance: nothing to check
    dlg.PressButton(platform::IDOK);
    EXPECT_TRUE(dlg.IsEnded());
}

// Each approach an operation holds shows as the one chosen radio of the
// advanced settings, the internal tool's four as the external tool's two.
TEST(GroovingDialog, AdvancedSettingsShowTheApproachChosen)
{
    // The index in this list is the approach value, so radio k must be checked for approach k and
    // no other.
    const int radios[] = {6353, 5855, 6008, 5881};
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        CGrooveAdvancedDlg adv;
        adv.m_nToolClass = 25;
        adv.m_nApproach = mode;
        adv.InitDialog();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(adv.IsDlgButtonChecked(radios[k]), k == mode ? platform::BST_CHECKED : platform::BST_UNCHECKED)
                << radios[k];
        adv.PressButton(platform::IDOK);
        // Pressing OK without a change must keep the approach that was shown.
        EXPECT_EQ(adv.m_nApproach, mode);
    }
}

// The Help button beside OK and Cancel opens the topic of the tool's kind.
TEST(GroovingDialog, AdvancedSettingsHaveAHelpButton)
{
    platform::RecordingHelpService help;
    platform::SetHelpService(&help);
    // Classes 24 and 25 share a topic, while the face tools of class 23 have their own.
    for (const auto& [toolClass, topic] : {std::pair<int, unsigned>{24, 3102}, {25, 3102}, {23, 3283}}) {
        CGrooveAdvancedDlg adv;
        adv.m_nToolClass = toolClass;
        adv.InitDialog();
        auto* button = adv.Item<QPushButton>(platform::IDHELP);
        ASSERT_NE(button, nullptr) << toolClass;
        EXPECT_EQ(button->text().toStdString(), "&Help");
        // Forgets the calls of the round before, so the comparison below also proves that one
        // click opens one topic.
        help.clear();
        button->click();
        EXPECT_EQ(help.contexts(), (std::vector<unsigned>{platform::kDialogHelpBase + topic})) << toolClass;
    }
    // The service is a local object, so the global pointer to it is taken back before it goes out
    // of scope.
    platform::SetHelpService(nullptr);
}

// Runs the advanced dialog and then 'Save as default' from the main one, and follows the edited
// values through both of them into the defaults.
TEST(GroovingDialog, AdvancedSettingsAndSaveAsDefault)
{
    platform::ScopedRecordingMessages messages;
    GroovingTool tool;
    CMachGroove op;
    FillGroove(op);
    op.nApproachMode = 1;
    op.nRetractPosition = 1;
    CTavZezaExternalGrooveRadialDefaults defaults;
    CGroovingDlg dlg(&tool, &defaults, 0, 1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    dlg.PressButton(5997);  // Two way: the advanced retract is the lateral one
    // The field holds 0 as long as pecking is off, so Two way needs a depth typed in.
    dlg.SetDlgItemText(5758, "1");
    // Takes the place of showing the dialog: the button hands over the prepared dialog, and the
    // returned result decides whether its values are taken.
    dlg.m_runAdvanced = [&](CGrooveAdvancedDlg& adv) {
        adv.InitDialog();
        EXPECT_EQ(adv.GetDlgItemText(5855), "Via clearance OD");
        EXPECT_EQ(adv.IsDlgButtonChecked(5855), platform::BST_CHECKED);  // the operation's approach
        EXPECT_FALSE(adv.IsDlgItemVisible(6008));
        EXPECT_FALSE(adv.IsDlgItemEnabled(6578));  // first plunge only for Plunge
        EXPECT_FALSE(adv.IsDlgItemEnabled(6318));
        EXPECT_EQ(adv.GetDlgItemText(6537), "Retract distance after each cut");
        // This is the lateral retract of 0.3 and not the general one of 0.5, because the method is
        // Two way.
        EXPECT_EQ(adv.GetDlgItemText(6581), "0.3");
        adv.SetDlgItemText(6581, "0.4");
        adv.SetDlgItemText(5086, "2");
        // A corner feed factor of 2 makes OK ask a question. The answer has to be queued before OK
        // is pressed; No keeps the dialog open.
        messages->QueueAnswer(platform::IDNO);
        adv.PressButton(platform::IDOK);
        EXPECT_FALSE(adv.IsEnded());
        adv.SetDlgItemText(5086, "0.5");
        adv.PressButton(platform::IDOK);
        return adv.GetResult();
    };
    dlg.PressButton(6017);
    EXPECT_DOUBLE_EQ(dlg.m_dLateralRetract, 0.4);
    // Unchanged, since the edited field stood for the lateral retract; writing it to both members
    // would show here.
    EXPECT_DOUBLE_EQ(dlg.m_dRetractDistance, 0.5);
    EXPECT_DOUBLE_EQ(dlg.m_dCornerFeedFactor, 0.5);

    std::vector<std::string> rows;
    // Copies the rows while the dialog exists and returns IDOK, so that the defaults are really
    // updated.
    dlg.m_runSaveAsDefault = [&](CSaveAsDefaultDlg& save) {
        rows = save.GetRows();
        return platform::IDOK;
    };
    dlg.PressButton(6600);
    const auto has = [&](const std::string& label, const std::string& value) {
        return turning_ui_test::HasRow(rows, label, value);
    };
    EXPECT_TRUE(has("Cutting method", "Two way"));
    EXPECT_TRUE(has("Process", "Roughing, Finishing"));
    EXPECT_TRUE(has("Tool position after operation.", "At clearance OD"));
    // The row shows six decimals, so the text differs from the "0.4" typed in.
    EXPECT_TRUE(has("Retract distance in lateral cuts", "0.400000"));
    EXPECT_EQ(defaults.m_nCuttingMethod, 3);
    EXPECT_DOUBLE_EQ(defaults.m_dLateralRetract, 0.4);
    EXPECT_DOUBLE_EQ(defaults.m_dCornerFeedFactor, 0.5);
}

// The peck depth field follows the pecking switch from the start: a plunge
// without pecking shows and saves 0 whatever the operation held; pecking in a
// new operation starts from the defaults' depth; a modified one keeps its own.
TEST(GroovingDialog, PeckDepthFollowsThePeckingSwitchFromTheStart)
{
    struct Case {
        int pecking;
        int modify;
        double shown;
        bool enabled;
    } cases[] = {{0, 1, 0.0, false}, {0, 0, 0.0, false}, {1, 0, 1.25, true}, {1, 1, 2.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pecking " << c.pecking << " modify " << c.modify);
        platform::ScopedRecordingMessages messages;
        GroovingTool tool;
        CMachGroove op;
        FillGroove(op);
        // Method 0 is the plunge, the one for which the pecking switch matters.
        op.nCuttingMethod = 0;
        op.bPeckingRequired = c.pecking;
        op.dDepthOfCut = 2.0;
        CTavZezaExternalGrooveRadialDefaults defaults;
        defaults.m_dDepthOfCut = 1.25;
        CGroovingDlg dlg(&tool, &defaults, 0, c.modify);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        EXPECT_EQ(dlg.IsDlgItemEnabled(5758), c.enabled);
        // Compared as a number, so the count of decimals in the field does not matter.
        EXPECT_DOUBLE_EQ(std::stod(dlg.GetDlgItemText(5758)), c.shown);
        dlg.m_runSaveAsDefault = [](CSaveAsDefaultDlg&) { return platform::IDOK; };
        dlg.PressButton(6600);
        // Saving writes back what is shown. Without pecking the defaults' own 1.25 is therefore
        // replaced by 0.
        EXPECT_DOUBLE_EQ(defaults.m_dDepthOfCut, c.shown) << LastReported(messages);
    }
}
