// The RPM calculator dialogs: their opening computations, live
// recalculation, and divisions by zero that must be refused.
#include <gtest/gtest.h>

#include <string>

#include "machining/framework/defaults/RpmCalculator.h"
#include "machining/framework/ui/CMillRpmCalculatorDlg.h"
#include "machining/framework/ui/CRpmCalculatorDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_rpm_test {

// Drives the turning and milling RPM calculators without a screen: a tool record goes into the
// constructor, inputs are set as members, InitDialog computes from them, and typed field text
// triggers recalculation. Members must therefore be set before InitDialog, and the message
// recorder must exist by then, because opening can already report an error.
RpmToolValues Tool(int toolClass, double diameter, int teeth = 1)
{
    RpmToolValues tool;
    tool.hasTool = true;
    tool.toolClass = toolClass;
    tool.diameter = diameter;
    tool.teeth = teeth;
    return tool;
}

TEST(RpmCalculatorDialog, OpeningComputesSpeedAndFeedAndTypingRecomputes)
{
    platform::ScopedRecordingMessages messages;
    CRpmCalculatorDlg dlg(Tool(2, 10.0), 0);
    dlg.m_dCuttingSpeed = 100.0;
    dlg.m_dFeedPerRev = 0.1;
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(5178), "3183");
    // 100 m/min on diameter 10 gives about 3183.10 rpm, times 0.1 is 318.3102; the shown 3183
    // would give 318.3. The last digits depend on pi taken as 3.14159, since a fuller pi gives
    // 318.3099.
    EXPECT_EQ(dlg.GetDlgItemText(6314), "318.3102");  // from the unrounded speed
    EXPECT_EQ(dlg.GetDlgItemText(20000 + 6250), "m/min");
    // Typing a spindle speed works back to the cutting speed: 3.14159 x 10 x 3000 / 1000 =
    // 94.2477.
    dlg.SetDlgItemText(5178, "3000");
    EXPECT_EQ(dlg.GetDlgItemText(6250), "94.2477");
    // The feed per revolution follows from the typed feed rate and the speed typed before it: 750
    // / 3000 = 0.25.
    dlg.SetDlgItemText(6314, "750");
    EXPECT_EQ(dlg.GetDlgItemText(5553), "0.25");
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_dSpindleSpeed, 3000.0);
    EXPECT_DOUBLE_EQ(dlg.m_dFeedPerRev, 0.25);
    EXPECT_TRUE(messages->shown().empty());
}

TEST(RpmCalculatorDialog, TappingLeavesTheFeedRateAloneAndZeroDiameterIsReported)
{
    platform::ScopedRecordingMessages messages;
    CRpmCalculatorDlg tapping(Tool(4, 8.0), 0);
    tapping.m_nOperation = 69;
    tapping.m_dCuttingSpeed = 10.0;
    tapping.m_dFeedRate = 5.0;
    tapping.InitDialog();
    EXPECT_FALSE(tapping.IsDlgItemEnabled(6314));
    EXPECT_EQ(tapping.GetDlgItemText(6314), "5");

    // With diameter 0 the spindle speed has no value, so its field stays empty and the error
    // appears during InitDialog.
    CRpmCalculatorDlg zero(Tool(2, 0.0), 0);
    zero.m_dCuttingSpeed = 100.0;
    zero.InitDialog();
    EXPECT_EQ(zero.GetDlgItemText(5178), "");
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().front().text, platform::LoadString(45904));
    zero.SetDlgItemText(6314, "40");  // spindle speed 0: no feed per revolution
    EXPECT_EQ(zero.GetDlgItemText(5553), "");
    EXPECT_EQ(messages->last()->text, platform::LoadString(45907));
}

TEST(MillRpmCalculatorDialog, OpeningShowsTheSpeedMatchingTheRoundedSpindleSpeed)
{
    platform::ScopedRecordingMessages messages;
    CMillRpmCalculatorDlg dlg(Tool(13, 10.0, 1), 0);
    dlg.m_dCuttingSpeedRough = 100.0;
    dlg.m_dCuttingSpeedFinish = 120.0;
    dlg.m_dFeedXYRough = dlg.m_dFeedXYFinish = dlg.m_dFeedZRough = dlg.m_dFeedZFinish = 0.1;
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(5779), "3183");
    // Worked back from the rounded 3183 rpm, not the 100 entered: 3.14159 x 10 x 3183 / 1000 =
    // 99.9968.
    EXPECT_EQ(dlg.GetDlgItemText(5544), "99.9968");
    EXPECT_EQ(dlg.GetDlgItemText(5785), "318.3");  // 1 tooth x 3183 x 0.1
    EXPECT_EQ(dlg.GetDlgItemText(5393), "1");
    EXPECT_TRUE(messages->shown().empty());

    // A typed zero is reported at once and the field is blanked, so the 0 does not stay on show.
    dlg.SetDlgItemText(5779, "0");
    EXPECT_EQ(messages->last()->text, "Value must be more then 0.0");
    EXPECT_EQ(dlg.GetDlgItemText(5779), "");
}

TEST(MillRpmCalculatorDialog, OperationsDisableTheirFields)
{
    platform::ScopedRecordingMessages messages;
    CMillRpmCalculatorDlg spot(Tool(13, 10.0, 2), 1);
    spot.m_nOperation = 61;
    spot.m_dCuttingSpeedRough = 300.0;
    // The XY and Z feeds differ on purpose of the check below, where two feed fields must show the
    // same text.
    spot.m_dFeedXYRough = 0.002;
    spot.m_dFeedZRough = 0.001;
    spot.InitDialog();
    for (int id : {5794, 5798, 5804, 5789})
        EXPECT_FALSE(spot.IsDlgItemEnabled(id)) << id;
    EXPECT_EQ(spot.GetDlgItemText(5789), spot.GetDlgItemText(5785));
    // A unit label has its field's id plus 20000; the constructor's second argument is 1 here and
    // the unit is in inches, while 0 gave m/min above.
    EXPECT_EQ(spot.GetDlgItemText(20000 + 5546), "in/tooth");

    // No speeds or feeds are set, as only the disabled fields matter here; unlike operation 61,
    // 5785 is among them.
    CMillRpmCalculatorDlg helical(Tool(17, 10.0, 3), 0);
    helical.m_nOperation = 20437;
    helical.InitDialog();
    for (int id : {5785, 5798, 5789, 5804})
        EXPECT_FALSE(helical.IsDlgItemEnabled(id)) << id;
}

}  // namespace detail_rpm_test
