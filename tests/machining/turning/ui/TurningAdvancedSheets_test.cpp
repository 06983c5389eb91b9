// The along-part contour dialog and the advanced settings sheets of the
// contour dialogs, driven headless by control id.
#include <gtest/gtest.h>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/ui/CAdvPropertySheet.h"
#include "machining/turning/ui/CITAdvPropertySheet.h"
#include "machining/turning/ui/CContourZezaDlg.h"
#include "machining/turning/ui/CMultipassDlg.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "machining/framework/kinds/OperationKind.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"

#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace detail_TurningAdvancedSheets_test {

using turning_ui_test::LastReported;
using turning_ui_test::Sections;
using turning_ui_test::SetExternalTool;

// Gives the operation values that the along-part dialog accepts as they stand, so a test that
// spoils one field knows the message comes from that field. The depths fit together too: a total
// of 3 in cuts of 1.
void FillMultipass(CMachMultipass& op)
{
    op.SetName("Along 1");
    op.m_dSafeApproachX = 1;
    op.m_dSafeApproachZ = 1;
    op.m_dFinishAllowanceX = 0.2;
    op.m_dFinishAllowanceZ = 0.1;
    op.m_dTotalDepth = 3;
    op.m_dDepthOfCut = 1;
    op.m_dRoughCuttingSpeed = 200;
    op.m_dRoughFeedRate = 0.25;
    op.m_dFinishCuttingSpeed = 240;
    op.m_dFinishFeedRate = 0.1;
    // 5 means roughing and finishing together. Switching finishing off in the dialog brings back
    // 0, which is roughing alone.
    op.m_nProcess = 5;
    op.m_nNoseRadiusCompensation = 2;
    // The advanced sheet test counts on this 0.5: it is the value that must survive when the
    // retract field is disabled.
    op.m_dRetractDistance = 0.5;
    op.m_nApproachMode = 1;
    op.m_nEndPosition = 1;
}

// Valid values for the contour dialog. Approach, end position, end of cut and contouring cut start
// at 0, so the advanced sheet test can see each of them turn to 1.
void FillContour(CMachContourZeza& op)
{
    op.SetName("Contour 1");
    op.m_dSafeApproachX = 1;
    op.m_dSafeApproachZ = 1;
    op.m_dFinishAllowanceX = 0.5;
    op.m_dFinishAllowanceZ = 0.2;
    op.m_dDepthOfCut = 2;
    op.m_dRoughCuttingSpeed = 200;
    op.m_dRoughFeedRate = 0.25;
    op.m_dFinishCuttingSpeed = 240;
    op.m_dFinishFeedRate = 0.1;
    op.m_nProcess = 5;
    op.m_nNoseRadiusCompensation = 2;
    op.m_dRetractDistance = 0.5;
    op.m_nApproachMode = 0;
    op.m_nEndPosition = 0;
    op.m_nEndOfCutMotion = 0;
    // 1 is feed traverse, which keeps field 6378 of the second advanced page enabled. Choosing
    // rapid traverse there turns this into 0.
    op.m_nPlungeMotion = 1;
    op.m_dPlungeFeedFactor = 0.5;
    op.m_nContouringCutInRoughing = 0;
    op.m_nAreaShape = 0;
    // The two joins start out different, so a mix-up of start and end would show when the third
    // page ticks its buttons.
    op.m_nStartJoin = 0;
    op.m_nEndJoin = 1;
}

}  // namespace detail_TurningAdvancedSheets_test

using namespace detail_TurningAdvancedSheets_test;

TEST(MultipassDialog, LoadsTheOperationAndStoresItOnOk)
{
    platform::ScopedRecordingMessages messages;
    CMachMultipass op;
    FillMultipass(op);
    CMultipassDlg dlg(&op, nullptr, 0, nullptr, CMachMultipass::CONTOUR_TURN_ALONG_PART, nullptr,
                      nullptr, 1);
    // Reading comes before InitDialog because the controls are filled from the values the dialog
    // holds at that moment.
    dlg.ReadOperation(op);
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Contour turn - along part");
    EXPECT_EQ(dlg.HelpContext(), 134316u);
    EXPECT_EQ(dlg.GetDlgItemText(6292), "Along 1");
    EXPECT_EQ(dlg.GetDlgItemText(6160), "3");
    EXPECT_EQ(dlg.GetDlgItemText(6388), "mm/rev");
    EXPECT_EQ(dlg.IsDlgButtonChecked(6295), platform::BST_CHECKED);

    dlg.PressButton(6267);  // finishing off: its fields and the compensation go grey
    EXPECT_FALSE(dlg.IsDlgItemEnabled(6278));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(6442));
    // Text that is no number proves that a greyed field is not read: if it were, OK would be
    // refused and the dialog would stay open.
    dlg.SetDlgItemText(6278, "not checked");
    dlg.SetDlgItemText(6160, "2");
    dlg.SetDlgItemText(6171, "3");  // more than the total depth: one cut of the total depth
    // An empty finish allowance counts as 0, as the result below shows. An empty total depth, in
    // contrast, is refused.
    dlg.SetDlgItemText(6137, "");
    dlg.PressButton(platform::IDOK);
    ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
    // The field keeps the typed 3. The limit acts only on the value taken: the smaller of 3 and
    // the total depth 2, so the operation gets a depth of cut of 2.
    EXPECT_EQ(dlg.GetDlgItemText(6171), "3");
    // Copies what the dialog accepted into the operation, so the expectations below check the
    // whole way from field to stored value.
    dlg.WriteOperation(op);
    EXPECT_EQ(op.m_nProcess, 0);
    EXPECT_DOUBLE_EQ(op.m_dTotalDepth, 2.0);
    EXPECT_DOUBLE_EQ(op.m_dDepthOfCut, 2.0);
    EXPECT_DOUBLE_EQ(op.m_dFinishAllowanceX, 0.0);
    // The finish speed still has the 240 it was loaded with, because the text typed into its
    // greyed field was passed over.
    EXPECT_DOUBLE_EQ(op.m_dFinishCuttingSpeed, 240.0);

    // Reuses the operation just written, so this dialog starts with finishing already off and no
    // click is needed to grey its fields. The third argument, 1, selects inch units.
    CMultipassDlg face(&op, nullptr, 1, nullptr, CMachMultipass::CONTOUR_FACE_ALONG_PART, nullptr,
                       nullptr, 1);
    face.ReadOperation(op);
    face.InitDialog();
    EXPECT_EQ(face.windowTitle().toStdString(), "Contour face - along part");
    EXPECT_EQ(face.GetDlgItemText(6569), "inch/rev");
    EXPECT_EQ(face.HelpContext(), 134340u);
    EXPECT_FALSE(face.IsDlgItemEnabled(6288));  // process 0: roughing only
    face.PressButton(platform::IDCANCEL);
    EXPECT_EQ(face.GetResult(), platform::IDCANCEL);
}

// Spoils one field at a time and expects its message, the dialog still open and the focus on that
// field. A few rows expect acceptance instead, to mark where a check does not apply.
TEST(MultipassDialog, RefusesBadFieldsWithTheirMessages)
{
    struct Case {
        // Handed to the dialog as its unit switch. A depth of cut of 0.0005 is accepted with 1,
        // where the value counts as inches.
        int inch;
        int field;
        const char* text;
        // Control pressed before the text is set, with 0 for none. 6265 switches roughing off,
        // after which a rough cutting speed of 0 no longer matters.
        int clickBefore;
        // An empty text means that OK must succeed. LastReported also returns an empty string when
        // nothing was shown, so one comparison serves both outcomes.
        const char* message;
    } cases[] = {
        {0, 6292, "", 0, "Operation name not specified"},
        {0, 6114, "-1", 0, "Invalid safe approach distance"},
        {0, 6126, "", 0, "Invalid safe approach distance"},
        {0, 6137, "100000", 0, "Invalid finish allowance X"},
        {0, 6149, "-0.1", 0, "Invalid finish allowance Z"},
        {0, 6160, "", 0, "Invalid total depth"},
        {0, 6160, "0.0005", 0, "Invalid total depth"},
        {1, 6171, "0.0005", 0, ""},
        {0, 6171, "0", 0, "Invalid depth of cut"},
        {0, 6274, "0", 0, "Improper rough cutting speed"},
        {0, 6274, "0", 6265, ""},
        {0, 6284, "", 0, "Feed rate must be more than 0.0"},
        {0, 6278, "0", 0, "Improper finish cutting speed"},
        {0, 6288, "x", 0, "Invalid input"},
    };
    for (const Case& c : cases) {
        // The recorder, operation and dialog are new for each row, so neither a message nor an
        // edit from one row can reach the next.
        platform::ScopedRecordingMessages messages;
        CMachMultipass op;
        FillMultipass(op);
        CMultipassDlg dlg(&op, nullptr, c.inch, nullptr, CMachMultipass::CONTOUR_TURN_ALONG_PART,
                          nullptr, nullptr, 1);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        if (c.clickBefore != 0) dlg.PressButton(c.clickBefore);
        dlg.SetDlgItemText(c.field, c.text);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(LastReported(messages), c.message) << c.field << " '" << c.text << "'";
        // The dialog must end exactly when no message is expected. This catches a refusal that
        // closes the dialog anyway, and an accepted row that leaves it open.
        EXPECT_EQ(dlg.IsEnded(), std::string(c.message).empty()) << c.field;
        if (!std::string(c.message).empty()) {
            // After a refusal the user is taken to the field to correct. Accepted rows skip this,
            // since the dialog has closed.
            EXPECT_EQ(dlg.GetFocusedControl(), c.field);
        }
    }

    platform::ScopedRecordingMessages messages;
    CMachMultipass op;
    FillMultipass(op);
    CMultipassDlg dlg(&op, nullptr, 0, nullptr, CMachMultipass::CONTOUR_TURN_ALONG_PART, nullptr,
                      nullptr, 1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    // Process 5 starts with both passes on, so these two presses leave none. That state has no
    // field to blame, which is why it is tested outside the table.
    dlg.PressButton(6265);
    dlg.PressButton(6267);
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(LastReported(messages), "Process type not specified");
    EXPECT_FALSE(dlg.IsEnded());
}

// Runs the same save for turning and for facing. Only the retract distance may come out
// differently.
TEST(MultipassDialog, SaveAsDefaultStoresTheRetractDistanceOnlyForFacing)
{
    for (int command : {CMachMultipass::CONTOUR_TURN_ALONG_PART, CMachMultipass::CONTOUR_FACE_ALONG_PART}) {
        platform::ScopedRecordingMessages messages;
        CToolExtZeza tool;
        CMachMultipass op;
        FillMultipass(op);
        op.m_dRetractDistance = 0.75;
        CTavContourZezaDefaults defaults;
        // Differs from the operation's 0.75, so the test can tell a stored distance from one left
        // alone.
        defaults.m_dRetractDistance = 0.1;
        CMultipassDlg dlg(&op, &tool, 0, &defaults, command, nullptr, nullptr, 1);
        dlg.ReadOperation(op);
        std::vector<std::string> rows;
        // Takes the place of running the save dialog, so no window waits for a user. It keeps the
        // rows on offer and answers OK, which lets the store go ahead.
        dlg.m_runSaveAsDefault = [&](CSaveAsDefaultDlg& save) {
            rows = save.GetRows();
            return platform::IDOK;
        };
        dlg.InitDialog();
        // Typed but not confirmed with OK. The 0.8 expected in the defaults therefore shows that
        // saving reads the fields as they stand, not the operation's depth of 1.
        dlg.SetDlgItemText(6171, "0.8");
        dlg.PressButton(6600);
        // Labels and values alternate, so a label has an even index and its value the next one.
        // Index 11 is the highest read below, so fewer than 12 strings must stop the test here.
        ASSERT_GE(rows.size(), 12u);
        EXPECT_EQ(rows[8], "Depth of cut");
        EXPECT_EQ(rows[10], "Process");
        EXPECT_EQ(rows[11], "Finishing, Roughing");
        EXPECT_DOUBLE_EQ(defaults.m_dDepthOfCut, 0.8);
        // For an external tool the approach mode and the end position, both 1 here, go to options
        // 19 and 21. With an internal tool the contour dialog stores them in options 20 and 22.
        EXPECT_EQ(defaults.m_nOption19, 1);
        EXPECT_EQ(defaults.m_nOption21, 1);
        EXPECT_DOUBLE_EQ(defaults.m_dRetractDistance,
                         command == CMachMultipass::CONTOUR_FACE_ALONG_PART ? 0.75 : 0.1);
        // Saving defaults is a side step: the dialog stays open for further edits.
        EXPECT_FALSE(dlg.IsEnded());
    }
}

// Opens the advanced sheet twice from one dialog. The first run edits all three pages and ends
// with OK, the second changes things back and ends with Cancel, which must leave the first run's
// values in place.
TEST(ContourZezaDialog, AdvancedSheetTakesItsValuesBackOnOkOnly)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza tool;
    SetExternalTool(tool);
    CMachContourZeza op;
    FillContour(op);
    CContourZezaDlg dlg(&op, &tool, 0, nullptr, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr, 1);
    dlg.ReadOperation(op);
    dlg.m_nToolChangeBefore = 1;
    // The callback below reads this each time it runs, so changing it between two presses of the
    // button changes how the next sheet ends.
    int answer = platform::IDOK;
    // Holds the steps for the sheet that opens next. It must be assigned before button 6017 is
    // pressed, since calling an empty std::function throws.
    std::function<void(CAdvPropertySheet&)> drive;
    int opened = 0;
    dlg.m_runAdvancedSheet = [&](platform::PropertySheet& sheet) {
        ++opened;
        auto* external = dynamic_cast<CAdvPropertySheet*>(&sheet);
        EXPECT_NE(external, nullptr);
        // EXPECT_NE does not stop the callback, so a sheet of the wrong type has to leave here
        // before it is dereferenced. Cancel makes the dialog take nothing from it.
        if (external == nullptr) return static_cast<int>(platform::IDCANCEL);
        sheet.InitDialog();
        drive(*external);
        if (answer != platform::IDOK) {
            sheet.PressButton(platform::IDCANCEL);
            return sheet.GetResult();
        }
        sheet.PressButton(platform::IDOK);
        // A sheet whose OK was refused has not ended and has no result to pass on. Reporting
        // Cancel then keeps the dialog from taking over values that failed their check.
        return sheet.IsEnded() ? sheet.GetResult() : static_cast<int>(platform::IDCANCEL);
    };
    dlg.InitDialog();

    drive = [&](CAdvPropertySheet& sheet) {
        EXPECT_EQ(sheet.windowTitle().toStdString(), "Advanced settings");
        EXPECT_EQ(sheet.HelpContext(), 134171u);
        CCTAdvPropertyPage1& page1 = sheet.m_page1;
        EXPECT_EQ(sheet.GetActivePage(), &page1);
        // The clip follows the approach: 0 shows 1a here, and button 5870, which sets approach 1,
        // shows 2a. The position picture moves in the same way from 1319 to 1321.
        EXPECT_NE(page1.GetApproachClip().find("Misc/Approach to od zeza_1a.avi"), std::string::npos);
        EXPECT_EQ(page1.GetPositionBitmap(), 1319);
        EXPECT_TRUE(page1.IsDlgItemEnabled(6243));
        EXPECT_FALSE(page1.IsDlgItemEnabled(6112));  // constant cutting speed off
        // The field is disabled, so this text must neither block the page change nor reach the
        // dialog, where the limiting speed is expected to be 0.
        page1.SetDlgItemText(6112, "anything");
        page1.PressButton(5870);
        EXPECT_NE(page1.GetApproachClip().find("zeza_2a.avi"), std::string::npos);
        page1.PressButton(6041);
        EXPECT_EQ(page1.GetPositionBitmap(), 1321);
        page1.PressButton(6103);  // rapid retract: the contouring cut is ticked
        page1.SetDlgItemText(6243, "-1");
        // Leaving a page checks it first. A bad retract distance makes SetActivePage return false
        // and page 1 stays in front.
        EXPECT_FALSE(sheet.SetActivePage(1));
        EXPECT_EQ(LastReported(messages), "Invalid retract distance");
        page1.SetDlgItemText(6243, "0.8");
        // A failed ASSERT here leaves only this lambda. The callback would still go on to press
        // OK, so later failures may follow from this one.
        ASSERT_TRUE(sheet.SetActivePage(1));
        CAdvPropertyPage2& page2 = sheet.m_page2;
        // The operation started with the contouring cut at 0. The tick comes from choosing rapid
        // retract on page 1, so a choice on one page changes another.
        EXPECT_EQ(page2.IsDlgButtonChecked(6595), platform::BST_CHECKED);
        EXPECT_TRUE(page2.IsDlgItemEnabled(6378));  // contour turn with feed traverse
        // Switches the plunge from feed to rapid traverse, which disables field 6378 at once.
        // After OK the dialog holds plunge motion 0.
        page2.PressButton(6027);
        EXPECT_FALSE(page2.IsDlgItemEnabled(6378));
        page2.PressButton(6596);
        page2.PressButton(6597);
        // Each clearance is tried just above its limit while the other is valid, so the message
        // names one culprit. 5.1 and 95.5 are refused, 5 and 95 accepted, so both limits belong to
        // the range. They agree with the tool from SetExternalTool: its cutting angle is 95, and
        // 180 - 95 - 80 leaves 5.
        page2.SetDlgItemText(6381, "95");
        page2.SetDlgItemText(6141, "5.1");
        EXPECT_FALSE(sheet.SetActivePage(2));
        EXPECT_EQ(LastReported(messages),
                  "Invalid trailing edge gouge clearance angle. Must be between 0.0 and 5");
        page2.SetDlgItemText(6141, "5");
        page2.SetDlgItemText(6381, "95.5");
        EXPECT_FALSE(sheet.SetActivePage(2));
        EXPECT_EQ(LastReported(messages),
                  "Invalid cutting edge gouge clearance angle. Must be between 0.0 and 95");
        page2.SetDlgItemText(6381, "95");
        ASSERT_TRUE(sheet.SetActivePage(2));
        CAdvPropertyPage3& page3 = sheet.m_page3;
        EXPECT_EQ(page3.IsDlgButtonChecked(6001), platform::BST_CHECKED);
        page3.PressButton(5992);
        // The preview takes the new start join from the click itself, before the page is left or
        // the sheet is confirmed.
        EXPECT_EQ(page3.GetPreview().joinStart, 1);
    };
    dlg.PressButton(6017);
    EXPECT_EQ(opened, 1);
    // From here on the dialog's own members are checked. They were filled from all three pages
    // only because the sheet ended with OK.
    EXPECT_EQ(dlg.m_nToolApproach, 1);
    EXPECT_EQ(dlg.m_nEndPosition, 1);
    EXPECT_EQ(dlg.m_nEndOfCutMotion, 1);
    EXPECT_EQ(dlg.m_nContouringCut, 1);
    EXPECT_EQ(dlg.m_nPlungeMotion, 0);
    EXPECT_DOUBLE_EQ(dlg.m_dRetractDistance, 0.8);
    EXPECT_DOUBLE_EQ(dlg.m_dLimitingSpindleSpeed, 0.0);
    EXPECT_EQ(dlg.m_nCuttingEdgeGougeCheck, 1);
    EXPECT_DOUBLE_EQ(dlg.m_dCuttingEdgeClearance, 95.0);
    EXPECT_DOUBLE_EQ(dlg.m_dTrailingEdgeClearance, 5.0);
    EXPECT_EQ(dlg.m_nStartJoin, 1);
    EXPECT_EQ(dlg.m_nEndJoin, 1);

    answer = platform::IDCANCEL;
    // Picks other settings for the approach, the end of cut and the start join. No bad value is
    // entered, so only the Cancel can be what discards them.
    drive = [&](CAdvPropertySheet& sheet) {
        sheet.m_page1.PressButton(6353);
        sheet.m_page1.PressButton(6583);
        ASSERT_TRUE(sheet.SetActivePage(2));
        sheet.m_page3.PressButton(5983);
    };
    dlg.PressButton(6017);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(dlg.m_nToolApproach, 1);
    EXPECT_EQ(dlg.m_nEndOfCutMotion, 1);
    EXPECT_EQ(dlg.m_nStartJoin, 1);

    dlg.PressButton(platform::IDOK);
    ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
    // The sheet changed the dialog and not the operation directly. The values arrive there through
    // the dialog's own OK and this call.
    dlg.WriteOperation(op);
    EXPECT_EQ(op.m_nApproachMode, 1);
    EXPECT_EQ(op.m_nEndOfCutMotion, 1);
    EXPECT_DOUBLE_EQ(op.m_dRetractDistance, 0.8);
}

// Covers the two ways in which the advanced button opens nothing: a tool that has no such sheet,
// and a field on the dialog itself that fails its check.
TEST(ContourZezaDialog, ToolsWithoutAdvancedSettingsOpenNoSheet)
{
    platform::ScopedRecordingMessages messages;
    CToolExtGroove groove;
    CMachContourZeza op;
    FillContour(op);
    CContourZezaDlg dlg(&op, &groove, 0, nullptr, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr, 1);
    dlg.ReadOperation(op);
    int opened = 0;
    // The comma operator counts the call and then returns OK. If a sheet did open, the count would
    // give it away.
    dlg.m_runAdvancedSheet = [&](platform::PropertySheet&) { return ++opened, static_cast<int>(platform::IDOK); };
    dlg.InitDialog();
    dlg.PressButton(6017);
    EXPECT_EQ(opened, 0);

    // A refused field stops "Advanced >>" before any sheet.
    CToolExtZeza tool;
    CContourZezaDlg bad(&op, &tool, 0, nullptr, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr, 1);
    bad.ReadOperation(op);
    // The copied callback still refers to the same counter, so the final expectation of 0 covers
    // both dialogs.
    bad.m_runAdvancedSheet = dlg.m_runAdvancedSheet;
    bad.InitDialog();
    bad.SetDlgItemText(5886, "0");
    bad.PressButton(6017);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(LastReported(messages), "Invalid depth of cut");
}

// Tries both commands with both tool sides. The end-of-cut choice is hidden in all four cases,
// while the retract distance can be edited only when facing with an internal tool.
TEST(MultipassDialog, AdvancedSheetHidesTheEndOfCutAndTheRetractByCommandAndSide)
{
    struct Case {
        int command;
        bool internal;
        bool retractEnabled;
    } cases[] = {
        {CMachMultipass::CONTOUR_TURN_ALONG_PART, false, false},
        {CMachMultipass::CONTOUR_TURN_ALONG_PART, true, false},
        {CMachMultipass::CONTOUR_FACE_ALONG_PART, false, false},
        {CMachMultipass::CONTOUR_FACE_ALONG_PART, true, true},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        CToolExtZeza external;
        SetExternalTool(external);
        CToolIntZeza internal;
        // The two tools have different types, so one arm of the conditional is cast to the base
        // pointer to give both a common type.
        CToolData* tool = c.internal ? static_cast<CToolData*>(&internal) : &external;
        CMachMultipass op;
        FillMultipass(op);
        // FillMultipass leaves this field out. It is set here because the last expectation needs a
        // known value to compare with.
        op.m_nEndOfCutMotion = 0;
        CMultipassDlg dlg(&op, tool, 0, nullptr, c.command, nullptr, nullptr, 1);
        dlg.ReadOperation(op);
        bool ran = false;
        dlg.m_runAdvancedSheet = [&](platform::PropertySheet& sheet) {
            ran = true;
            // Casting to a reference throws if the sheet is of another type, so no null check is
            // needed. The common base lets one set of steps drive both the external and the
            // internal sheet.
            auto& advanced = dynamic_cast<AdvancedSettingsSheet&>(sheet);
            EXPECT_EQ(dynamic_cast<CITAdvPropertySheet*>(&sheet) != nullptr, c.internal);
            sheet.InitDialog();
            ToolPositioningPage& page1 = advanced.PositioningPage();
            EXPECT_FALSE(page1.IsDlgItemVisible(6385));
            EXPECT_FALSE(page1.IsDlgItemVisible(6583));
            EXPECT_EQ(page1.IsDlgItemEnabled(6243), c.retractEnabled) << c.command << c.internal;
            page1.SetDlgItemText(6243, "1.5");  // a disabled field keeps its value
            EXPECT_TRUE(advanced.SetActivePage(1));
            // These controls of the second page belong to settings that the along-part operations
            // do not offer, so they are disabled whatever the tool and command.
            for (int id : {5210, 6023, 6027, 6595, 6378})
                EXPECT_FALSE(advanced.m_page2.IsDlgItemEnabled(id)) << id;
            sheet.PressButton(platform::IDOK);
            return sheet.GetResult();
        };
        dlg.InitDialog();
        dlg.PressButton(20308);
        // The expectations on the sheet sit inside the callback. Without this check a button that
        // opened nothing would pass them all unnoticed.
        EXPECT_TRUE(ran);
        // 1.5 was typed in every case, but it counts only where the field was enabled. Elsewhere
        // the 0.5 from FillMultipass must come through.
        EXPECT_DOUBLE_EQ(dlg.m_dRetractDistance, c.retractEnabled ? 1.5 : 0.5);
        dlg.PressButton(platform::IDOK);
        ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
        dlg.WriteOperation(op);
        EXPECT_EQ(op.m_nEndOfCutMotion, 0);  // the along-part dialog does not edit it
    }
}

TEST(AdvancedSettingsSheets, PagesFollowTheToolAndEachOther)
{
    platform::ScopedRecordingMessages messages;
    // Owns the contours whose raw pointers go to the sheet and to the detector, so it is declared
    // before the sheet and outlives it.
    Sections sections;
    CToolExtZeza tool;
    SetExternalTool(tool);
    tool.dRotationAngle = 90.0;
    CAdvPropertySheet sheet(25511, nullptr, &tool, CMachContourZeza::CONTOUR_FACE, sections.blank.get(),
                            sections.part.get());
    // With no parent dialog here, the test fills the page members itself. This has to happen
    // before InitDialog, which sets up the controls from them.
    sheet.m_page1.m_nToolRotationCode = 1;
    sheet.m_page1.m_nToolApproach = 0;
    sheet.m_page1.m_nPositionAfterOperation = 0;
    sheet.m_page1.m_nEndOfCutMotion = 0;
    // Switches the limiting spindle speed on. Field 6112 is then enabled and checked, so 0 is
    // refused and 2500 accepted.
    sheet.m_page1.m_nConstantCuttingSpeed = 1;
    sheet.m_page1.m_dLimitingSpindleSpeed = 3000;
    sheet.m_page1.m_dRetractDistance = 0.5;
    sheet.m_page2.m_nAreaShape = 1;
    sheet.m_page2.m_nPlungeMotion = 0;
    sheet.m_page2.m_dPlungeFeedFactor = 1;
    // The second and third pages each hold their own copy of the joins. Both start equal, so a
    // later difference can come only from the shape chosen on the second page.
    sheet.m_page2.m_nStartJoin = 0;
    sheet.m_page2.m_nEndJoin = 0;
    sheet.m_page3.m_nStartJoin = 0;
    sheet.m_page3.m_nEndJoin = 0;
    sheet.InitDialog();

    CCTAdvPropertyPage1& page1 = sheet.m_page1;
    EXPECT_EQ(page1.GetDlgItemText(5870), "Via clearance Z");
    EXPECT_EQ(page1.GetDlgItemText(6041), "At clearance Z");
    EXPECT_NE(page1.GetApproachClip().find("approach to lh face zeza_1b.avi"), std::string::npos);
    EXPECT_EQ(page1.GetPositionBitmap(), 1336);
    EXPECT_TRUE(page1.IsDlgItemEnabled(6112));
    page1.SetDlgItemText(6112, "0");
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(LastReported(messages), "Invalid limiting spindle speed");
    page1.SetDlgItemText(6112, "2500");
    ASSERT_TRUE(sheet.SetActivePage(2));

    // The preview zooms in and back out.
    CAdvPropertyPage3& page3 = sheet.m_page3;
    EXPECT_EQ(page3.GetPreview().commandId, CMachContourZeza::CONTOUR_FACE);
    // The caption names what the next press will do. Zoomed in, the preview has zoom 0 and the
    // button offers to zoom out; the second press brings back zoom 1.
    page3.PressButton(6554);
    EXPECT_EQ(page3.GetDlgItemText(6554), "&Zoom out");
    EXPECT_EQ(page3.GetPreview().zoom, 0);
    page3.PressButton(6554);
    EXPECT_EQ(page3.GetDlgItemText(6554), "&Zoom in");
    EXPECT_EQ(page3.GetPreview().zoom, 1);

    // A shape chosen by hand gives its joins, which the area page shows.
    int shape = 2, start = -1, end = -1;
    // Works out the expected joins for shape 2 from the same tool and part, so the test compares
    // with the detector and not with fixed numbers. Both results start at -1, which no join button
    // stands for.
    CMachContourZeza detector;
    ASSERT_EQ(detector.DetectAreaOptions(&tool, CMachContourZeza::CONTOUR_FACE, sections.part.get(),
                                         &shape, &start, &end, 0, 0),
              1);
    ASSERT_TRUE(sheet.SetActivePage(1));
    // Choosing the shape updates the member immediately. The joins reach the third page by the
    // time it is shown again.
    sheet.m_page2.PressButton(6519);
    EXPECT_EQ(sheet.m_page2.m_nAreaShape, 2);
    ASSERT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ(page3.m_nStartJoin, start);
    EXPECT_EQ(page3.m_nEndJoin, end);
    EXPECT_EQ(page3.GetPreview().joinStart, start);
    // Each join has a pair of buttons: 5983 and 5992 for start joins 0 and 1, 5995 and 6001 for
    // end joins 0 and 1.
    EXPECT_EQ(page3.IsDlgButtonChecked(start == 1 ? 5992 : 5983), platform::BST_CHECKED);
    EXPECT_EQ(page3.IsDlgButtonChecked(end == 1 ? 6001 : 5995), platform::BST_CHECKED);

    sheet.PressButton(platform::IDOK);
    ASSERT_TRUE(sheet.IsEnded()) << LastReported(messages);
    EXPECT_DOUBLE_EQ(page1.m_dLimitingSpindleSpeed, 2500.0);
}

TEST(AdvancedSettingsSheets, InternalPageClipsAndPictures)
{
    platform::ScopedRecordingMessages messages;
    CToolIntZeza tool;
    // The sheet is built without blank and part, which the clip and picture checks do not need.
    CITAdvPropertySheet sheet(25511, nullptr, &tool, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr);
    CItAdvPropertyPage1& page1 = sheet.m_page1;
    page1.m_nToolApproach = 0;
    page1.m_nPositionAfterOperation = 1;
    page1.m_nEndOfCutMotion = 1;
    page1.m_nToolChangeBefore = 0;
    page1.m_dRetractDistance = 0.5;
    // Set to 1 together with the end of cut, so the test can watch both being cleared by one press
    // on the first page.
    sheet.m_page2.m_nContouringCut = 1;
    sheet.InitDialog();
    EXPECT_NE(page1.GetApproachClip().find("Approach to id zeza_1b.avi"), std::string::npos);
    EXPECT_EQ(page1.GetPositionBitmap(), 1242);
    EXPECT_EQ(page1.IsDlgButtonChecked(6029), platform::BST_CHECKED);
    EXPECT_EQ(page1.IsDlgButtonChecked(5540), platform::BST_CHECKED);
    EXPECT_EQ(page1.GetDlgItemText(6112), "");  // constant cutting speed off: not written
    page1.PressButton(5892);
    EXPECT_NE(page1.GetApproachClip().find("Approach to id zeza_4.avi"), std::string::npos);
    // On this page the button stands for position 0, whereas on the external page the same id gave
    // position 1. The numbers cannot be carried over between the two sides.
    page1.PressButton(6041);
    EXPECT_EQ(page1.GetPositionBitmap(), 1244);
    page1.PressButton(6583);
    sheet.PressButton(platform::IDOK);
    ASSERT_TRUE(sheet.IsEnded()) << LastReported(messages);
    EXPECT_EQ(page1.m_nToolApproach, 3);
    EXPECT_EQ(page1.m_nPositionAfterOperation, 0);
    EXPECT_EQ(page1.m_nEndOfCutMotion, 0);
    // The second page was never brought to the front. Its contouring cut was cleared all the same,
    // because the first page's end of cut was changed from 1 to 0.
    EXPECT_EQ(sheet.m_page2.m_nContouringCut, 0);
}

// Both sheets carry a Help button beside OK and Cancel; the external sheet
// opens the topic of its operation, the internal one that of the page shown.
TEST(AdvancedSettingsSheets, HelpButtonOpensTheTopicOfTheOperationOrThePage)
{
    platform::ScopedRecordingMessages messages;
    platform::ScopedRecordingHelp help;
    CToolExtZeza external;
    SetExternalTool(external);
    CToolIntZeza internal;
    // The external rows show that contour turn and contour face share one topic while the other
    // operations have their own. The internal row expects the topic of the first page, as no other
    // page is activated.
    struct Case {
        bool internalSheet;
        int command;
        unsigned context;
    } cases[] = {
        {false, CMachContourZeza::CONTOUR_TURN, 134171},
        {false, CMachContourZeza::CONTOUR_FACE, 134171},
        {false, opkind::kContourTurnAlongPart, 134336},
        {false, opkind::kFinishFace, 134345},
        {true, CMachContourZeza::CONTOUR_TURN, platform::kDialogHelpBase + 3096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::unique_ptr<AdvancedSettingsSheet> sheet;
        if (c.internalSheet)
            sheet = std::make_unique<CITAdvPropertySheet>(25511, nullptr, &internal, c.command, nullptr, nullptr);
        else
            sheet = std::make_unique<CAdvPropertySheet>(25511, nullptr, &external, c.command, nullptr, nullptr);
        sheet->InitDialog();
        auto* button = sheet->Item<QPushButton>(platform::IDHELP);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), "&Help");
        // Empties the record so that the comparison below sees this click alone and would also
        // notice a topic opened twice.
        help->clear();
        button->click();
        EXPECT_EQ(help->contexts(), (std::vector<unsigned>{c.context}));
    }
}

// Between the part at radius 15 and 20 and the blank at radius 25 there are 10 and 5 of material.
// An allowance of 0.5 fits in that, 30 cannot.
TEST(ContourZezaDialog, RawMaterialMustCoverTheAllowances)
{
    struct Case {
        const char* allowanceX;
        bool roughing;
        const char* message;
    } cases[] = {
        {"0.5", true, ""},
        {"30", true, "Enough raw material not present for specified allowances."},
        {"30", false, ""},  // without roughing nothing is checked
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        Sections sections;
        CToolExtZeza tool;
        SetExternalTool(tool);
        CMachContourZeza op;
        FillContour(op);
        CContourZezaDlg dlg(&op, &tool, 0, nullptr, CMachContourZeza::CONTOUR_TURN, sections.blank.get(),
                            sections.part.get(), 1);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        if (!c.roughing) dlg.PressButton(5863);
        dlg.SetDlgItemText(5837, c.allowanceX);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(LastReported(messages), c.message) << c.allowanceX;
        EXPECT_EQ(dlg.IsEnded(), std::string(c.message).empty()) << c.allowanceX;
    }
}

// A bore Ø24 in a bar drawn solid (a drill before it leaves the stock
// as it was): the roughing's allowances find no raw material on the bore's
// side. The refusal says so and what to do, and its Help opens the turning
// messages.
TEST(ContourZezaDialog, ABoreInASolidBarIsRefusedSayingWhyAndWhatToDo)
{
    platform::ScopedRecordingMessages messages;
    // The first number is Z and the second the radius, so 12 is the wall of the Ø24 bore, 30 deep.
    // The bar below has radius 25 and closes down to radius 0 at both ends, which is what makes it
    // solid.
    const auto bore = turning_test::Chain({{0, 12, 0}, {-30, 12, 0}});
    const auto bar = turning_test::Chain({{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}});
    CToolIntZeza tool;
    tool.dToolNoseRadius = 0.4;
    tool.dToolNoseAngle = 55.0;
    tool.dCutEdgeAngle = 93.0;
    tool.strISOBarStyle = "S";
    tool.nTurretPosition = 1;
    CMachContourZeza op;
    FillContour(op);
    CContourZezaDlg dlg(&op, &tool, 0, nullptr, CMachContourZeza::CONTOUR_TURN, bar.get(), bore.get(), 0);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(LastReported(messages),
              "Enough raw material not present for specified allowances. The stock is solid from this bore down to "
              "the axis: drilled holes do not open the stock that turning works on. Draw the blank with its bore "
              "(as a tube or a cored blank) to turn the bore.");
    // Stops the test if nothing was recorded, since the next two lines dereference the message.
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_NE(messages->last()->type & platform::MB_HELP, 0u);
    EXPECT_EQ(messages->last()->helpId, 200621u);
}
