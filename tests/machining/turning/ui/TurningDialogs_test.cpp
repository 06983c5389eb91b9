// The contour and plain turning dialogs and their advanced settings, driven
// headless by control id.
#include <gtest/gtest.h>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/framework/kinds/OperationKind.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/ui/CAdvancedSettingsDlg.h"
#include "machining/turning/ui/CContourZezaDlg.h"
#include "machining/turning/ui/CPartingAdvancedDlg.h"
#include "machining/turning/ui/CPlainZezaDlg.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "common/WidgetPlaces.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"

#include <QPushButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace detail_TurningDialogs_test {

using turning_ui_test::LastReported;

// Valid values for the contour dialog, with unlike numbers for X and Z. Two fields that were
// swapped on loading would then show: the Z approach must read 1.5, not 1.
void FillContourOperation(CMachContourZeza& op)
{
    op.SetName("Contour 1");
    op.m_dSafeApproachX = 1;
    op.m_dSafeApproachZ = 1.5;
    op.m_dFinishAllowanceX = 0.2;
    op.m_dFinishAllowanceZ = 0.1;
    op.m_dDepthOfCut = 2;
    op.m_dRoughCuttingSpeed = 200;
    op.m_dRoughFeedRate = 0.25;
    op.m_dFinishCuttingSpeed = 240;
    op.m_dFinishFeedRate = 0.1;
    op.m_nProcess = 5;
    op.m_nNoseRadiusCompensation = 2;
    op.m_dRetractDistance = 0.5;
    op.m_nApproachMode = 1;
}

// Speeds and feeds differ between the two passes, and the process is roughing alone. This lets the
// plain turning test see the dialog make them equal and store process 5.
void FillPlainOperation(CMachPlainZeza& op)
{
    op.SetName("Plain 1");
    op.m_dSafeApproachX = 1;
    op.m_dSafeApproachZ = 1;
    op.m_dFinishAllowanceX = 0.5;
    op.m_dFinishAllowanceZ = 0.2;
    op.m_dDepthOfCut = 2;
    op.m_dRoughCuttingSpeed = 200;
    op.m_dRoughFeedRate = 0.2;
    op.m_dFinishCuttingSpeed = 240;
    op.m_dFinishFeedRate = 0.1;
    op.m_nProcess = 0;
}

}  // namespace detail_TurningDialogs_test

using namespace detail_TurningDialogs_test;

TEST(ContourZezaDialog, LoadsTheOperationAndStoresItOnOk)
{
    platform::ScopedRecordingMessages messages;
    CMachContourZeza op;
    FillContourOperation(op);
    // No tool and no contours are passed. The dialog has to load, check and store its own fields
    // without them.
    CContourZezaDlg dlg(&op, nullptr, 0, nullptr, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr, 1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Contour turn");
    EXPECT_EQ(dlg.GetDlgItemText(5821), "Contour 1");
    EXPECT_EQ(dlg.GetDlgItemText(5845), "1.5");
    EXPECT_EQ(dlg.GetDlgItemText(5942), "0.25");
    EXPECT_EQ(dlg.GetDlgItemText(6400), "m/min");
    EXPECT_EQ(dlg.GetDlgItemText(6592), "mm/rev");
    EXPECT_EQ(dlg.IsDlgButtonChecked(5863), platform::BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(5875), platform::BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(5909), platform::BST_CHECKED);

    // Pressed while finishing is still on, because the compensation is greyed right after. The
    // choice is kept all the same: 2 becomes 1 in the operation.
    dlg.PressButton(5966);
    dlg.PressButton(5875);  // finishing off: its fields and the compensation go grey
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5951));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5897));
    // Not a number, and so a sure sign if the greyed field were read. The finish speed must stay
    // at 240.
    dlg.SetDlgItemText(5951, "not checked");
    // Number fields accept arithmetic: 1.5*2 is worked out and stored as a depth of 3.
    dlg.SetDlgItemText(5886, "1.5*2");
    // An empty allowance is taken as 0, unlike an empty safe approach distance, which is refused.
    dlg.SetDlgItemText(5837, "");
    dlg.PressButton(platform::IDOK);
    ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
    dlg.WriteOperation(op);
    EXPECT_EQ(op.m_nProcess, 0);
    EXPECT_DOUBLE_EQ(op.m_dDepthOfCut, 3.0);
    EXPECT_DOUBLE_EQ(op.m_dFinishAllowanceX, 0.0);
    EXPECT_DOUBLE_EQ(op.m_dFinishCuttingSpeed, 240.0);
    EXPECT_EQ(op.m_nNoseRadiusCompensation, 1);
    // The retract distance and the approach belong to the advanced sheet, which was not opened.
    // They must pass through the dialog unchanged.
    EXPECT_DOUBLE_EQ(op.m_dRetractDistance, 0.5);
    EXPECT_EQ(op.m_nApproachMode, 1);
}

// Edits a field and switches roughing off before cancelling. The operation was handed to the
// dialog by pointer, so the test makes sure that these edits do not reach it early.
TEST(ContourZezaDialog, CancelLeavesTheOperationUnchanged)
{
    platform::ScopedRecordingMessages messages;
    CMachContourZeza op;
    FillContourOperation(op);
    CContourZezaDlg dlg(&op, nullptr, 1, nullptr, CMachContourZeza::CONTOUR_FACE, nullptr, nullptr, 1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Contour face");
    EXPECT_EQ(dlg.GetDlgItemText(6568), "ft/min");
    dlg.SetDlgItemText(5886, "7");
    dlg.PressButton(5863);
    dlg.PressButton(platform::IDCANCEL);
    EXPECT_EQ(dlg.GetResult(), platform::IDCANCEL);
    EXPECT_DOUBLE_EQ(op.m_dDepthOfCut, 2.0);
    EXPECT_EQ(op.m_nProcess, 5);
}

// One bad field for each row, with the message and focus it must cause. The rows with 0.0005 show
// that the smallest depth of cut depends on the unit: refused in millimetres, accepted in inches.
TEST(ContourZezaDialog, RefusesBadFieldsWithTheirMessages)
{
    struct Case {
        int inch;
        int field;
        const char* text;
        int clickBefore;  // a check box clicked first, 0 none
        // Empty when the dialog must accept the text and close, which is also what LastReported
        // gives when no message was shown.
        const char* message;
        int focus;  // -1: the message focuses nothing
    } cases[] = {
        {0, 5821, "", 0, "Operation name not specified", 5821},
        {0, 5827, "-1", 0, "Invalid safe approach distance", 5827},
        {0, 5845, "", 0, "Invalid safe approach distance", 5845},
        {0, 5837, "100000", 0, "Invalid finish allowance X", 5837},
        {0, 5851, "-0.1", 0, "Invalid finish allowance Z", 5851},
        {0, 5886, "0.0005", 0, "Invalid depth of cut", 5886},
        {1, 5886, "0.0005", 0, "", -1},
        {0, 5886, "abc", 0, "Invalid input", 5886},
        {0, 5932, "0", 0, "Improper rough cutting speed", 5932},
        {0, 5932, "0", 5863, "", -1},  // roughing off: its speed is not checked
        {0, 5942, "0", 0, "Feed rate must be more than 0.0", 5942},
        {0, 5951, "0", 0, "Improper finish cutting speed", 5951},
        {0, 5959, "", 0, "Feed rate must be more than 0.0", 5959},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        CMachContourZeza op;
        FillContourOperation(op);
        CContourZezaDlg dlg(&op, nullptr, c.inch, nullptr, CMachContourZeza::CONTOUR_TURN, nullptr,
                            nullptr, 1);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        // The check box goes first, so that roughing is already off when OK comes to the speed of
        // 0.
        if (c.clickBefore != 0) dlg.PressButton(c.clickBefore);
        dlg.SetDlgItemText(c.field, c.text);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(LastReported(messages), c.message) << c.field << " '" << c.text << "'";
        EXPECT_EQ(dlg.IsEnded(), std::string(c.message).empty()) << c.field;
        if (c.focus > 0) {
            EXPECT_EQ(dlg.GetFocusedControl(), c.focus);
        }
    }

    platform::ScopedRecordingMessages messages;
    CMachContourZeza op;
    FillContourOperation(op);
    CContourZezaDlg dlg(&op, nullptr, 0, nullptr, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr, 1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    // Leaves neither pass on. Since no text field is at fault, this refusal is tested apart from
    // the table.
    dlg.PressButton(5863);
    dlg.PressButton(5875);
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(LastReported(messages), "Both Roughing and Finishing cannot be turned OFF");
    EXPECT_FALSE(dlg.IsEnded());
}

// The dialog has one speed and one feed for both passes. It loads the roughing values and, on OK,
// writes them to the finishing ones as well.
TEST(PlainZezaDialog, OvershootAndStoringOneSpeedForBothPasses)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza tool;
    tool.SetNoseRadius(0.8);
    CMachPlainZeza op;
    FillPlainOperation(op);
    CPlainZezaDlg dlg(&tool, 0, nullptr, CMachPlainZeza::PLAIN_TURN);
    dlg.ReadOperation(op);
    // Far more than the finish allowances of 0.5 and 0.2. With less material the dialog would ask
    // a question on OK and the test would need an answer ready.
    dlg.m_dMaterialAvailableX = 10;
    dlg.m_dMaterialAvailableZ = 40;
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Plain turn");
    EXPECT_EQ(dlg.GetDlgItemText(6250), "200");
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5923));
    dlg.PressButton(6646);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(5923));
    EXPECT_EQ(dlg.GetDlgItemText(5923), "1.000");
    // Switching the overshoot off again puts its value back to zero. It also matters for the OK
    // below: with an overshoot, plain turning questions any Z finish allowance other than 0, and
    // this one is 0.2.
    dlg.PressButton(6646);
    EXPECT_EQ(dlg.GetDlgItemText(5923), "0.000000");
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5923));
    dlg.SetDlgItemText(6021, "0.3");
    dlg.PressButton(platform::IDOK);
    ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
    dlg.WriteOperation(op);
    EXPECT_DOUBLE_EQ(op.m_dRoughFeedRate, 0.3);
    EXPECT_DOUBLE_EQ(op.m_dFinishFeedRate, 0.3);
    // The operation came in with a finish speed of 240. It now has the roughing speed of 200,
    // because the dialog keeps no separate finish value.
    EXPECT_DOUBLE_EQ(op.m_dFinishCuttingSpeed, 200.0);
    EXPECT_EQ(op.m_nProcess, 5);
}

// Answers No to each question and expects the dialog to stay open. The row without a question must
// close.
TEST(PlainZezaDialog, QuestionsKeepTheDialogOpenOnNo)
{
    struct Case {
        int command;
        // Decides whether facing asks about the overshoot: with 0 nothing is asked, with 1 it is.
        // Plain turning asks even with 0.
        int overshootRequired;
        // The allowances are 0.5 in X and 0.2 in Z. Available material of 0.5 in X already
        // triggers the question, so equal counts as too little; in Z, 0.1 is plainly less than
        // 0.2.
        double overshoot, availableX, availableZ;
        const char* question;  // "" none asked
        int focus;
    } cases[] = {
        {CMachPlainZeza::PLAIN_TURN, 0, 0.5, 10, 40,
         "Z finish allowance must be 0 when overshoot is specified.\nContinue anyway?", -1},
        {CMachPlainZeza::PLAIN_FACE, 0, 0.5, 10, 40, "", -1},
        {CMachPlainZeza::PLAIN_FACE, 1, 0.5, 10, 40,
         "X finish allowance must be 0 when overshoot is specified.\nContinue anyway?", -1},
        {CMachPlainZeza::PLAIN_TURN, 0, 0, 0.5, 40,
         "X finish allowance specified is equal to or more than the material available for "
         "machining. Continue ?", 5894},
        {CMachPlainZeza::PLAIN_TURN, 0, 0, 10, 0.1,
         "Z finish allowance specified is equal to or more than the material available for "
         "machining. Continue ?", 5913},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        // Queued before OK is pressed, because the question is asked and answered inside that
        // call. In the row without a question it simply goes unused.
        messages->QueueAnswer(platform::IDNO);
        CMachPlainZeza op;
        FillPlainOperation(op);
        op.m_dOvershoot = c.overshoot;
        op.m_nOvershootRequired = c.overshootRequired;
        CPlainZezaDlg dlg(nullptr, 0, nullptr, c.command);
        dlg.ReadOperation(op);
        dlg.m_dMaterialAvailableX = c.availableX;
        dlg.m_dMaterialAvailableZ = c.availableZ;
        dlg.InitDialog();
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(LastReported(messages), c.question);
        EXPECT_EQ(dlg.IsEnded(), std::string(c.question).empty());
        if (c.focus > 0) {
            EXPECT_EQ(dlg.GetFocusedControl(), c.focus);
        }
    }

    platform::ScopedRecordingMessages messages;
    CMachPlainZeza op;
    FillPlainOperation(op);
    CPlainZezaDlg dlg(nullptr, 0, nullptr, CMachPlainZeza::PLAIN_TURN);
    dlg.ReadOperation(op);
    dlg.m_dMaterialAvailableX = 10;
    dlg.m_dMaterialAvailableZ = 40;
    dlg.InitDialog();
    // A feed of 0 is refused outright with a message. There is no question to answer, so no reply
    // is queued here.
    dlg.SetDlgItemText(6021, "0");
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(LastReported(messages), "Feed rate must be more than 0.0");
    EXPECT_FALSE(dlg.IsEnded());
}

// Drives the external and then the internal dialog through the same steps: a negative distance is
// refused and leaves the dialog open, then a valid one is accepted along with some new choices.
TEST(AdvancedSettingsDialogs, RetractDistanceMustNotBeNegative)
{
    platform::ScopedRecordingMessages messages;
    CAdvancedODDlg od(CMachPlainZeza::PLAIN_TURN, nullptr);
    // Both choices start at 1, so the zeros expected after 6303 and 6353 are pressed can come only
    // from those presses.
    od.m_nPositionAfterOperation = 1;
    od.m_nToolApproach = 1;
    od.m_dRetractDistance = 0.5;
    od.InitDialog();
    EXPECT_EQ(od.IsDlgButtonChecked(6296), platform::BST_CHECKED);
    EXPECT_EQ(od.GetDlgItemText(20309), "0.5");
    EXPECT_FALSE(od.IsDlgItemEnabled(6112));
    od.SetDlgItemText(6112, "anything");  // constant cutting speed off: not read
    od.SetDlgItemText(20309, "-1");
    od.PressButton(platform::IDOK);
    EXPECT_EQ(LastReported(messages), "Invalid retract distance");
    EXPECT_FALSE(od.IsEnded());
    od.SetDlgItemText(20309, "0.75");
    od.PressButton(6303);
    od.PressButton(6353);
    od.PressButton(platform::IDOK);
    ASSERT_TRUE(od.IsEnded());
    EXPECT_DOUBLE_EQ(od.m_dRetractDistance, 0.75);
    EXPECT_EQ(od.m_nPositionAfterOperation, 0);
    EXPECT_EQ(od.m_nToolApproach, 0);

    CAdvancedIDDlg id;
    // This dialog's constructor takes no command, so the command is set as a member before
    // InitDialog.
    id.m_nCommandId = CMachPlainZeza::PLAIN_FACE;
    id.m_dRetractDistance = 0.5;
    id.m_nEndOfCutMotion = 0;
    id.InitDialog();
    id.SetDlgItemText(20309, "-0.5");
    id.PressButton(platform::IDOK);
    EXPECT_EQ(LastReported(messages), "Invalid retract distance");
    EXPECT_FALSE(id.IsEnded());
    id.SetDlgItemText(20309, "1");
    // Sets the end of cut to 1, and 5443 below picks approach 3. Both are read from the members
    // once OK has closed the dialog.
    id.PressButton(6103);
    id.PressButton(5443);
    id.PressButton(platform::IDOK);
    ASSERT_TRUE(id.IsEnded());
    EXPECT_DOUBLE_EQ(id.m_dRetractDistance, 1.0);
    EXPECT_EQ(id.m_nEndOfCutMotion, 1);
    EXPECT_EQ(id.m_nToolApproach, 3);
}

// The caller's switches take the retract distance and the end of cut away. The limiting spindle
// speed stays in use, so it must still be checked.
TEST(AdvancedSettingsDialogs, ThreadingHidesTheEndOfCutAndTheRetract)
{
    platform::ScopedRecordingMessages messages;
    CAdvancedODDlg od(20178, nullptr);
    // These switches shape the dialog as it opens, so they are set before InitDialog.
    od.m_nNoRetractDistance = 1;
    od.m_nRetractLabelOff = 1;
    od.m_nHideEndOfCutMotion = 1;
    od.m_nThreading = 1;
    od.m_nConstantCuttingSpeed = 1;
    od.m_dRetractDistance = 0.5;
    od.m_dLimitingSpindleSpeed = 3000;
    od.InitDialog();
    // The 0.5 set above is not shown. A dialog without a retract distance displays 0 and, after
    // OK, also holds 0.
    EXPECT_EQ(od.GetDlgItemText(20309), "0");
    EXPECT_FALSE(od.IsDlgItemEnabled(20309));
    EXPECT_FALSE(od.IsDlgItemVisible(6583));
    EXPECT_EQ(od.HelpContext(), 134357u);
    od.SetDlgItemText(6112, "0");
    od.PressButton(platform::IDOK);
    EXPECT_EQ(LastReported(messages), "Invalid limiting spindle speed");
    od.SetDlgItemText(6112, "2500");
    od.PressButton(platform::IDOK);
    ASSERT_TRUE(od.IsEnded());
    EXPECT_DOUBLE_EQ(od.m_dLimitingSpindleSpeed, 2500.0);
    EXPECT_DOUBLE_EQ(od.m_dRetractDistance, 0.0);

    CAdvancedIDDlg id;
    id.m_nNoRetractDistance = 1;
    id.m_nThreading = 1;
    id.m_dRetractDistance = 0.5;
    id.InitDialog();
    EXPECT_FALSE(id.IsDlgItemEnabled(20309));
    // m_nHideEndOfCutMotion was not set for this dialog, so the threading switch alone is enough
    // to hide the choice.
    EXPECT_FALSE(id.IsDlgItemVisible(6103));
}

// Saves three times: cancelled, confirmed, and from a dialog without a tool. Both the rows and the
// options stored depend on the side of the tool.
TEST(ContourZezaDialog, SaveAsDefaultListsAndStoresByToolSide)
{
    platform::ScopedRecordingMessages messages;
    CToolIntZeza bar;
    CMachContourZeza op;
    FillContourOperation(op);
    // The values differ from each other, so every row text expected below can be traced to one
    // setting: approach 3, end position 1 and plunge motion 0.
    op.m_nApproachMode = 3;
    op.m_nEndPosition = 1;
    op.m_nPlungeMotion = 0;
    CTavContourZezaDefaults defaults;
    CContourZezaDlg dlg(&op, &bar, 0, &defaults, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr, 1);
    dlg.ReadOperation(op);
    std::vector<std::string> rows;
    // The callback looks at this each time, so the same button first cancels and later confirms.
    int answer = platform::IDCANCEL;
    dlg.m_runSaveAsDefault = [&](CSaveAsDefaultDlg& save) {
        rows = save.GetRows();
        return answer;
    };
    dlg.InitDialog();
    dlg.SetDlgItemText(5886, "2.5");
    dlg.PressButton(6600);
    // Looks into whatever rows the latest save left behind, since it holds them by reference.
    const auto has = [&](const std::string& label, const std::string& value) {
        return turning_ui_test::HasRow(rows, label, value);
    };
    EXPECT_TRUE(has("Safe approach distance X", "1.000000"));
    EXPECT_TRUE(has("Process", "Roughing, Finishing"));
    EXPECT_TRUE(has("Tool approach to operation", "Via clearance OD + clearance ID + clearance Z"));
    EXPECT_TRUE(has("Tool position after operation.", "At clearance ID"));
    EXPECT_TRUE(has("Tool motion into material at each cut in step turning", "Rapid traverse"));
    // Compares with a newly built defaults object, so the test does not depend on what the
    // built-in depth is.
    EXPECT_DOUBLE_EQ(defaults.m_dDepthOfCut, CTavContourZezaDefaults().m_dDepthOfCut);  // cancelled

    answer = platform::IDOK;
    dlg.PressButton(6600);
    EXPECT_DOUBLE_EQ(defaults.m_dDepthOfCut, 2.5);
    // The internal tool's approach and end position go to options 20 and 22. Option 19, where the
    // external side keeps its approach, must still have its initial value.
    EXPECT_EQ(defaults.m_nOption20, 3);
    EXPECT_EQ(defaults.m_nOption22, 1);
    EXPECT_EQ(defaults.m_nOption19, CTavContourZezaDefaults().m_nOption19);
    EXPECT_FALSE(dlg.IsEnded());

    CContourZezaDlg noTool(&op, nullptr, 0, &defaults, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr, 1);
    noTool.ReadOperation(op);
    noTool.m_runSaveAsDefault = dlg.m_runSaveAsDefault;
    noTool.InitDialog();
    noTool.PressButton(6600);
    // Without a tool there is no side to choose the approach texts by, so that row is left out.
    // The callback replaced the rows from the earlier saves.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string("Tool approach to operation")), 0);
}

TEST(PlainZezaDialog, SaveAsDefaultStoresTheOvershootSwitch)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza tool;
    CMachPlainZeza op;
    FillPlainOperation(op);
    // The switch is stored by itself in option 23, apart from the overshoot distance set below.
    op.m_nOvershootRequired = 1;
    op.m_dOvershoot = 0.4;
    op.m_nApproachMode = 1;
    CTavContourZezaDefaults defaults;
    CPlainZezaDlg dlg(&tool, 0, &defaults, CMachPlainZeza::PLAIN_FACE);
    dlg.ReadOperation(op);
    std::vector<std::string> rows;
    dlg.m_runSaveAsDefault = [&](CSaveAsDefaultDlg& save) {
        rows = save.GetRows();
        return platform::IDOK;
    };
    dlg.InitDialog();
    dlg.PressButton(6600);
    // Guards the fixed indexes that follow. Rows hold label and value in turn, so 0 and 4 are the
    // labels of the first and third pairs.
    ASSERT_GE(rows.size(), 12u);
    EXPECT_EQ(rows[0], "Safe approach distance X");
    EXPECT_EQ(rows[4], "Finish allowance X");
    EXPECT_EQ(defaults.m_nOption23, 1);
    EXPECT_EQ(defaults.m_nOption19, 1);
    EXPECT_DOUBLE_EQ(defaults.m_dFinishAllowanceX, 0.5);
}

// The advanced settings dialogs of the plain turning, threading and parting
// dialogs have their Help button in the row of OK and Cancel, as small as
// those, and it opens the topic of the dialog as opened.
TEST(AdvancedSettingsDialogs, HelpStandsBesideOkAndCancelAndOpensItsTopic)
{
    platform::ScopedRecordingMessages messages;
    platform::ScopedRecordingHelp help;
    struct Case {
        const char* dialog;
        // A function and not a finished dialog, so each dialog is created only when its row is
        // reached and is gone before the next.
        std::function<std::unique_ptr<platform::Dialog>()> open;
        // The id of the Help button differs between these dialogs, so each row names its own.
        int helpId;
        unsigned context;
    } cases[] = {
        {"external, plain turn", [] { return std::make_unique<CAdvancedODDlg>(opkind::kPlainTurn, nullptr); },
         9, 134236},
        {"external, thread", [] { return std::make_unique<CAdvancedODDlg>(opkind::kThread, nullptr); }, 9, 134357},
        {"internal, plain face",
         [] {
             auto dlg = std::make_unique<CAdvancedIDDlg>();
             dlg->m_nCommandId = opkind::kPlainFace;
             return std::unique_ptr<platform::Dialog>(std::move(dlg));
         },
         5735, 134317},
        {"parting", [] { return std::make_unique<CPartingAdvancedDlg>(); }, platform::IDHELP,
         platform::kDialogHelpBase + 3284},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<platform::Dialog> dlg = c.open();
        dlg->InitDialog();
        // Positions and widths mean something only after the layout has run, so the dialog is
        // shown before anything is measured.
        tavotest::ShowLaidOut(*dlg);
        auto* button = dlg->Item<QPushButton>(c.helpId);
        QWidget* cancel = dlg->GetDlgItem(platform::IDCANCEL);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(button->text().toStdString(), "&Help");
        // Either side of Cancel will do, since the dialogs may order the buttons differently. What
        // counts is that they share a row.
        EXPECT_TRUE(tavotest::StandsRightOf(*button, *cancel, *dlg) ||
                    tavotest::StandsRightOf(*cancel, *button, *dlg));
        // Allows for a somewhat wider button but rules out one stretched across the dialog.
        EXPECT_LE(button->width(), 2 * cancel->width());
        help->clear();
        button->click();
        // Compares the whole list, so a wrong topic, a second one or none at all would each fail.
        EXPECT_EQ(help->contexts(), (std::vector<unsigned>{c.context}));
    }
}
