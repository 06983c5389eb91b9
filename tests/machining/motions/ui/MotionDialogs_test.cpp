// The arc and straight-motion dialogs: modes, labels, the pick button, the
// unset value and the checks of their fields.
#include <gtest/gtest.h>

#include "machining/motions/ui/CArcCenterAngleDlg.h"
#include "machining/motions/ui/CArcCenterEndDlg.h"
#include "machining/motions/ui/CArcEndRadiusDlg.h"
#include "machining/motions/ui/CFeedTraverseDlg.h"
#include "machining/motions/ui/CRapidTraverseDlg.h"
#include "platform/base/MessageService.h"

namespace detail_MotionDialogs_test {

// The order matters: function 68 is at index 1, which the selection check in the feed test relies
// on.
const MiscFunctionChoices kFunctions = {{"Coolant on", 8, 0, ""}, {"Chuck", 68, 1, ""}};

// Gives an empty text when there is no message, so that an accepted input can be compared with ""
// like any other case.
std::string LastText(platform::ScopedRecordingMessages& messages) {
    return messages->last() != nullptr ? messages->last()->text : std::string();
}

}  // namespace detail_MotionDialogs_test

using namespace detail_MotionDialogs_test;

TEST(ArcDialogs, CentreAndAngleChecksItsFields) {
    platform::ScopedRecordingMessages messages;
    struct Case {
        int mode;
        const char *x, *z, *angle;
        const char* message;  // empty: accepted
    } cases[] = {
        {2, "361", "5", "90", "Enter a valid angle"},
        {2, "", "5", "90", "Angle not specified"},
        {2, "0", "0", "360", ""},
        {0, "5", "", "0", "Enter a valid arc angle"},
        {0, "", "", "90", "Either X or Z coord. must be specified"},
        {0, "5", "", "0.00001", ""},
    };
    // In mode 2 field 5926 is an angle: 0 is accepted, while 361 and an empty field are refused
    // with different messages. The arc angle may be 360 or as small as 0.00001 but not 0. In mode
    // 0 one coordinate is enough.
    for (const Case& c : cases) {
        // Without this an accepted case would still see the message of the refused one before it.
        messages->clear();
        CArcCenterAngleDlg dlg(&kFunctions);
        // Members are set before InitDialog, which fills the controls from them; the typing comes
        // after it.
        dlg.m_nCenterMode = c.mode;
        dlg.m_dFeedRate = kUnsetMotionValue;
        dlg.InitDialog();
        dlg.SetDlgItemText(5926, c.x);
        dlg.SetDlgItemText(5930, c.z);
        dlg.SetDlgItemText(5956, c.angle);
        // The return value is true for refused input as well. Whether the input was taken shows in
        // IsEnded.
        ASSERT_TRUE(dlg.PressButton(platform::IDOK));
        EXPECT_EQ(LastText(messages), c.message) << c.mode << c.x << c.z << c.angle;
        EXPECT_EQ(dlg.IsEnded(), std::string(c.message).empty());
    }

    CArcCenterAngleDlg relative(&kFunctions);
    relative.m_nCenterMode = 1;
    relative.m_dFeedRate = kUnsetMotionValue;
    relative.InitDialog();
    EXPECT_EQ(relative.GetDlgItemText(5905), "dX");
    // The unset value appears as an empty field, and an empty field turns back into the unset
    // value on OK.
    EXPECT_EQ(relative.GetDlgItemText(5770), "");
    // Z is left empty, which in relative mode counts as no movement, so it is stored as 0 and not
    // as unset.
    relative.SetDlgItemText(5926, "4");
    // Fields take arithmetic: 10/4 gives 2.5, and the result is written back into the control.
    relative.SetDlgItemText(5956, "10/4");
    relative.PressButton(platform::IDOK);
    EXPECT_EQ(relative.m_dCenterZ, 0.0);
    EXPECT_EQ(relative.m_dAngle, 2.5);
    EXPECT_EQ(relative.GetDlgItemText(5956), "2.5");
    EXPECT_EQ(relative.m_dFeedRate, kUnsetMotionValue);
    // The accepted mode is remembered in the global.
    EXPECT_EQ(g_nLastCenterPointMode, 1);
}

TEST(ArcDialogs, FeedChecksUnitsAndThePickButton) {
    platform::ScopedRecordingMessages messages;
    CArcCenterEndDlg dlg(&kFunctions);
    dlg.m_nCenterMode = 0;
    dlg.m_nEndMode = 0;
    // No feed rate is in effect from an earlier motion, so an empty field is refused here.
    dlg.m_nFeedRateInEffect = 0;
    dlg.m_nUnits = 1;
    dlg.m_nMiscFunction = 68;
    dlg.m_dFeedRate = dlg.m_dEndX = dlg.m_dEndZ = kUnsetMotionValue;
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(5642), "inch/rev");
    // The number 68 is turned into its position in the list, not shown as a number.
    EXPECT_EQ(dlg.GetCurSel(5867), 1);
    dlg.SetDlgItemText(5926, "1");
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(LastText(messages), "Feed rate not specified for single motion");
    // A refused OK leaves the dialog open, so the same object is corrected and tried again.
    // 0.00005 is a positive number and still too small.
    dlg.SetDlgItemText(5770, "0.00005");
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(LastText(messages), "Enter a valid feedrate");
    dlg.SetDlgItemText(5770, "0.2");
    dlg.PressButton(platform::IDOK);  // the end point may stay empty in absolute mode
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.m_dEndX, kUnsetMotionValue);

    CArcCenterEndDlg relativeEnd(&kFunctions);
    relativeEnd.m_nCenterMode = 0;
    relativeEnd.m_nEndMode = 1;
    relativeEnd.m_nDefiningSubprogram = 1;
    relativeEnd.m_nFeedRateInEffect = 0;
    relativeEnd.m_dFeedRate = relativeEnd.m_dEndX = relativeEnd.m_dEndZ = kUnsetMotionValue;
    relativeEnd.InitDialog();
    relativeEnd.SetDlgItemText(5926, "1");
    relativeEnd.PressButton(platform::IDOK);
    // An absolute end point was allowed to stay empty above; a relative one needs at least one
    // coordinate.
    EXPECT_EQ(LastText(messages), "Either X or Y coord. must be specified");
    // While a subprogram is defined only absolute input may pick.
    EXPECT_TRUE(relativeEnd.IsDlgItemEnabled(5627));
    // Pick button 5627 follows the mode of the centre: it was enabled at first although the end
    // point is relative. Button 5938 makes the centre relative and 5933 makes it absolute again.
    relativeEnd.PressButton(5938);
    EXPECT_FALSE(relativeEnd.IsDlgItemEnabled(5627));
    relativeEnd.PressButton(5933);
    EXPECT_TRUE(relativeEnd.IsDlgItemEnabled(5627));
}

TEST(ArcDialogs, AnEndBeyondTheDiameterIsRefused) {
    platform::ScopedRecordingMessages messages;
    CArcEndRadiusDlg dlg(&kFunctions);
    dlg.m_nEndMode = 0;
    dlg.m_dFeedRate = kUnsetMotionValue;
    // Models an arc that starts at the origin: the end can be reached if it is no farther away
    // than the diameter. For the end at 10, radius 4 fails (10 > 8) and radius 5 just passes (10
    // <= 10).
    dlg.m_fits = [](double x, double z, int, double r) { return std::hypot(x, z) <= 2 * r; };
    dlg.InitDialog();
    dlg.SetDlgItemText(5949, "10");
    dlg.SetDlgItemText(5901, "0");
    dlg.SetDlgItemText(5772, "4");
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    // The focus goes to the radius, the field the user has to change.
    EXPECT_EQ(dlg.GetFocusedControl(), 5772);
    dlg.SetDlgItemText(5772, "5");
    dlg.PressButton(platform::IDOK);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.m_dRadius, 5.0);
}

TEST(LinearDialogs, EndPointsCompensationAndPick) {
    platform::ScopedRecordingMessages messages;
    CRapidTraverseDlg rapid(&kFunctions);
    rapid.m_nEndMode = 0;
    rapid.m_dEndX = kUnsetMotionValue;
    rapid.m_dEndZ = kUnsetMotionValue;
    rapid.InitDialog();
    EXPECT_FALSE(rapid.IsDlgItemVisible(5969));
    EXPECT_EQ(g_nLastEndPointMode, 0);
    rapid.SetDlgItemText(5949, "25");
    rapid.PressButton(5799);
    rapid.PressButton(platform::IDOK);
    ASSERT_TRUE(rapid.IsEnded());
    // In absolute mode an empty coordinate stays unset, so it can be told from a typed 0.
    EXPECT_EQ(rapid.m_dEndZ, kUnsetMotionValue);
    EXPECT_EQ(rapid.m_dEndThird, kUnsetMotionValue);
    EXPECT_EQ(rapid.m_nCompensation, 1);

    CFeedTraverseDlg feed(&kFunctions);
    feed.m_nEndMode = 1;
    // This value has no typed input in the test and has to come through OK unchanged.
    feed.m_dEndThird = 7.0;
    feed.m_nDefiningSubprogram = 1;
    // Without a feed rate in effect the empty field would normally be refused; the line before
    // lets it pass, and the rate stays unset.
    feed.m_nFeedRateInEffect = 0;
    feed.m_dFeedRate = feed.m_dEndX = feed.m_dEndZ = kUnsetMotionValue;
    feed.InitDialog();
    EXPECT_EQ(feed.GetDlgItemText(5874), "dX");
    feed.SetDlgItemText(5901, "3");
    feed.PressButton(platform::IDOK);
    ASSERT_TRUE(feed.IsEnded());
    // X was left empty in relative mode and so becomes 0, unlike the absolute rapid above.
    EXPECT_EQ(feed.m_dEndX, 0.0);
    EXPECT_EQ(feed.m_dEndThird, 7.0);
    EXPECT_EQ(feed.m_dFeedRate, kUnsetMotionValue);
    EXPECT_EQ(g_nLastEndPointMode, 1);

    CFeedTraverseDlg polar(&kFunctions);
    polar.m_nEndMode = 2;
    polar.m_dEndX = polar.m_dEndZ = kUnsetMotionValue;
    polar.InitDialog();
    polar.SetDlgItemText(5901, "3");
    polar.SetDlgItemText(5770, "0.1");
    polar.PressButton(platform::IDOK);
    // In polar mode field 5949 is the angle, and it cannot be left out even though the other
    // coordinate is given.
    EXPECT_EQ(LastText(messages), "Angle not specified");
    polar.SetDlgItemText(5949, "junk");
    // The pick button closes the dialog without checking the fields, so the unreadable text does
    // not hold it back. The result is the button's own id, by which the caller tells a pick from
    // OK or Cancel.
    polar.PressButton(5625);  // enabled: not defining a subprogram
    EXPECT_EQ(polar.GetResult(), 5625);
}
