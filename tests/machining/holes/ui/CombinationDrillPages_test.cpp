// The combination hole sheet driven by control id: the tool tip depth from
// the hole depth or the chamfer diameter over the tool's steps, the checks
// on leaving and on OK, and the values copied back only after OK.
#include <gtest/gtest.h>

#include <string>

#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/ui/CombinationDrillPages.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolCombination.h"

namespace detail_combinationDrillPagesTest {

// Steps of diameter 8, 12 and 16, lengths 5, 4 and 3; step 3 starts with a flat shoulder.
struct StepTool : CToolCombination {
    // The lengths add up to 5, 9 and 12 from the tip. The 118 degree point of step 1 is 4 /
    // tan(59°) = 2.40344 deep, the amount the tests expect on top of a hole depth.
    StepTool()
    {
        nNumOfSteps = 3;
        dStep1Diameter = 8.0;
        dStep1Angle = 118.0;
        dStep1Length = 5.0;
        dStep2Diameter = 12.0;
        dStep2Angle = 90.0;
        dStep2Length = 4.0;
        dStep3Diameter = 16.0;
        dStep3Angle = 180.0;
        dStep3Length = 3.0;
        dSafeHeight = 0.0;
    }
};

// Gives every field a value the sheet accepts, so that a test changes only what it is about. The
// chamfer's -999999.999 means none was given: it is still there after an OK with only a depth.
void Fill(CMachCombinationHole& op)
{
    op.SetName("C1");
    op.m_dHoleDepth = 0.0;
    op.m_dReturnZ = -999999.999;
    op.m_dChamferDiameter = -999999.999;
    op.m_dCuttingSpeed = 40.0;
    op.m_dFeedRate = 0.1;
    for (double& v : op.m_dStepValues)
        v = 1.0;
}

}  // namespace detail_combinationDrillPagesTest

TEST(CombinationDrillPages, ToolTipDepthFollowsTheDepthOrTheChamferOverTheSteps)
{
    using namespace detail_combinationDrillPagesTest;
    StepTool tool;
    struct Case {
        int field;
        const char* text;
        double tip;  // negative: refused with a message
    };
    // Depth 10 gives 10 + 2.40344, and "2*5" is worked out to the same 10. Chamfer 8 ends step 1
    // at 5; chamfer 10 lies (10 - 8) / 2 = 1 further up its 45 degree flank; chamfer 16 ends step
    // 3 at 12. 14 falls on the flat shoulder between 12 and 16, and 17 is wider than the tool.
    const Case cases[] = {
        {6395, "10", 12.40344},
        {6395, "2*5", 12.40344},
        {6409, "8", 5.0},
        {6409, "10", 5.0 + 1.0},
        {6409, "16", 12.0},
        {6409, "14", -1.0},
        {6409, "17", -1.0},
    };
    int onShoulder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // A fresh recorder, operation and sheet for each case, so neither messages nor disabled
        // fields carry over to the next.
        platform::ScopedRecordingMessages messages;
        CMachCombinationHole op;
        Fill(op);
        CCombinationDrillSheet sheet(&tool, 0, nullptr);
        // The operation is read before InitDialog, so the controls start from its values.
        sheet.ReadOperation(op);
        sheet.InitDialog();
        CCombinationDrillPage1& page = sheet.Page1();
        page.GotoDlgCtrl(c.field);
        page.SetDlgItemText(c.field, c.text);
        if (c.tip < 0.0) {
            EXPECT_EQ(page.m_bChamferAccepted, 0);
            ASSERT_EQ(messages->texts().size(), 1u);
            // A chamfer on the flat shoulder is explained under a Help button.
            const auto& shown = messages->shown().front();
            // rfind with position 0 is a test for the beginning of the text; the diameters that
            // follow need not be spelled out.
            if (shown.text.rfind("There is no chamfer between", 0) == 0) {
                ++onShoulder;
                EXPECT_NE(shown.type & platform::MB_HELP, 0u);
                EXPECT_EQ(shown.helpId, 40422u);
            }
        } else {
            // The expected depth is rounded to five decimals, hence the tolerance.
            EXPECT_NEAR(std::atof(page.GetDlgItemText(6399).c_str()), c.tip, 1e-05);
            EXPECT_TRUE(messages->texts().empty());
            // Depth and chamfer exclude each other: the one in use disables the other.
            EXPECT_FALSE(page.IsDlgItemEnabled(c.field == 6395 ? 6409 : 6395));
        }
    }
    // Both 14 and 17 are refused, but only one of them with the shoulder message.
    EXPECT_EQ(onShoulder, 1);
}

TEST(CombinationDrillPages, OkChecksBothPagesAndCopiesBackOnlyThen)
{
    using namespace detail_combinationDrillPagesTest;
    StepTool tool;
    {
        // A zero speed of the last step is refused although page 2 was never shown.
        platform::ScopedRecordingMessages messages;
        CMachCombinationHole op;
        Fill(op);
        op.m_dStepValues[2] = 0.0;  // the speed of step 3, the last
        // The callback stands in for the user: it presses the buttons, and what it returns becomes
        // the result of the run.
        const int result = RunCombinationDrillSheet(op, tool, HoleSheetArgs{}, nullptr, [&](CCombinationDrillSheet& s) {
            s.InitDialog();
            s.Page1().GotoDlgCtrl(6395);
            s.Page1().SetDlgItemText(6395, "10");
            s.PressButton(platform::IDOK);
            EXPECT_FALSE(s.IsEnded());
            // The refused OK brings up the page with the wrong value, although the user was on
            // page 1.
            EXPECT_EQ(s.GetActivePage(), &s.Page2());
            // The sheet is still open after the refusal, so it has to be cancelled to end with
            // result 0.
            s.PressButton(platform::IDCANCEL);
            return s.GetResult();
        });
        EXPECT_EQ(result, 0);
        ASSERT_FALSE(messages->texts().empty());
        EXPECT_EQ(messages->texts()[0], "Cutting speed must be more than 0.0");
    }
    {
        // Both alternatives given, then both emptied.
        platform::ScopedRecordingMessages messages;
        CMachCombinationHole op;
        Fill(op);
        // With the depth of 0 from Fill both alternatives now hold a value, so neither starts as
        // the one not given.
        op.m_dChamferDiameter = 0.0;
        CCombinationDrillSheet sheet(&tool, 0, nullptr);
        sheet.ReadOperation(op);
        sheet.InitDialog();
        sheet.Page1().SetDlgItemText(6395, "");
        sheet.Page1().SetDlgItemText(6409, "");
        sheet.PressButton(platform::IDOK);
        EXPECT_FALSE(sheet.IsEnded());
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(messages->texts()[0], "Either hole depth or chamfer diameter must be specified");
    }
    CMachCombinationHole op;
    Fill(op);
    const int result = RunCombinationDrillSheet(op, tool, HoleSheetArgs{}, nullptr, [&](CCombinationDrillSheet& s) {
        s.InitDialog();
        s.Page1().GotoDlgCtrl(6395);
        s.Page1().SetDlgItemText(6395, "10");
        s.PressButton(platform::IDOK);
        return s.GetResult();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(op.m_dHoleDepth, 10.0);
    // The operation receives the derived tip depth too, not just the hole depth that was typed in.
    EXPECT_NEAR(op.m_dToolTipDepth, 12.40344, 1e-05);
    EXPECT_EQ(op.m_dChamferDiameter, -999999.999);
}

TEST(CombinationDrillPages, SecondPageEnablesTheStepsItChecks)
{
    using namespace detail_combinationDrillPagesTest;
    StepTool tool;
    CMachCombinationHole op;
    Fill(op);
    CCombinationDrillSheet sheet(&tool, 0, nullptr);
    sheet.ReadOperation(op);
    sheet.InitDialog();
    // Page 1 lets go with the values from Fill, so the second page is reached without any entry.
    ASSERT_TRUE(sheet.SetActivePage(&sheet.Page2()));
    CCombinationDrillPage2& page = sheet.Page2();
    EXPECT_FALSE(page.IsDlgItemEnabled(5217));
    EXPECT_TRUE(page.IsDlgItemEnabled(5221));
    // The calculator starts on a field that can be edited, not on the disabled 5217.
    EXPECT_EQ(page.m_nCalculatorTarget, 5221);
    // The button turns the choice around: 5217 opens and 5222 closes.
    page.PressButton(6394);
    EXPECT_TRUE(page.IsDlgItemEnabled(5217));
    EXPECT_FALSE(page.IsDlgItemEnabled(5222));
}
