// The shell's small dialogs: 'Contour setting', 'Configure toolbars' and
// 'Rotations' with its sliders.
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/base/MessageService.h"
#include "shell/CConfigureToolbarsDlg.h"
#include "commands/ui/CContourSettingDlg.h"
#include "shell/CRotationsDlg.h"

namespace detail_SmallDialogs_test {

// Each dialog is driven without a modal loop: members are set first, InitDialog carries them into
// the controls, and the test then edits controls and presses buttons by their ids. What the dialog
// accepted is read back from its members, and IsEnded or a callback tells whether it closed.
// Members must be set before InitDialog, since the controls are filled from them there.
TEST(ContourSettingDlgTest, ToleranceOutsideItsRangeIsRefusedAndTheDialogStays)
{
    platform::ScopedRecordingMessages messages;
    CContourSettingDlg dialog;
    dialog.m_dTolerance = 0.001;
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(CContourSettingDlg::IDC_TOLERANCE), "0.001");
    // One value above the upper limit of 0.1 and one below the lower limit of 0.0001.
    for (const char* bad : {"0.5", "0.00001"}) {
        // Cleared in each round, so that last() can only be the message of this value.
        messages->clear();
        dialog.SetDlgItemText(CContourSettingDlg::IDC_TOLERANCE, bad);
        dialog.PressButton(platform::IDOK);
        EXPECT_FALSE(dialog.IsEnded()) << bad;
        ASSERT_NE(messages->last(), nullptr) << bad;
        EXPECT_EQ(messages->last()->text, "Accuracy must be between 0.1 and 0.0001 ");
        // The refused text stays out of the member, which keeps the value from before.
        EXPECT_DOUBLE_EQ(dialog.m_dTolerance, 0.001);
    }
    // The boxes store their state when clicked; a good value ends with OK.
    dialog.PressButton(CContourSettingDlg::IDC_REMOVE_LOOPS);
    // Read before OK is pressed: the click alone has changed the member.
    EXPECT_EQ(dialog.m_bRemoveLoopBack, 0);
    dialog.SetDlgItemText(CContourSettingDlg::IDC_TOLERANCE, "0.05");
    dialog.PressButton(platform::IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_DOUBLE_EQ(dialog.m_dTolerance, 0.05);
}

TEST(ConfigureToolbarsDlgTest, TheFirstBoxEditsTurningAndTheSecondSingleMotions)
{
    CConfigureToolbarsDlg dialog;
    dialog.m_bTurning = 1;
    dialog.m_bSingleMotions = 0;
    dialog.InitDialog();
    // The control ids do not match what the boxes edit: IDC_MILLING carries the turning switch and
    // IDC_TURNING the single motions. Go by the captions when changing either.
    EXPECT_EQ(dialog.GetDlgItemText(CConfigureToolbarsDlg::IDC_MILLING), "Turning operations");
    EXPECT_EQ(dialog.GetDlgItemText(CConfigureToolbarsDlg::IDC_TURNING), "Single motions");
    EXPECT_FALSE(dialog.IsDlgItemVisible(CConfigureToolbarsDlg::IDC_SINGLE_MOTIONS));
    EXPECT_EQ(dialog.IsDlgButtonChecked(CConfigureToolbarsDlg::IDC_MILLING), 1);  // turning
    EXPECT_EQ(dialog.IsDlgButtonChecked(CConfigureToolbarsDlg::IDC_TURNING), 0);  // single motions

    // Both boxes are swapped against their starting values, so a mix-up of the two members would
    // show after OK.
    dialog.CheckDlgButton(CConfigureToolbarsDlg::IDC_MILLING, 0);
    dialog.CheckDlgButton(CConfigureToolbarsDlg::IDC_TURNING, 1);
    dialog.PressButton(CConfigureToolbarsDlg::IDC_OBJECT_TIPS);
    dialog.PressButton(platform::IDOK);
    EXPECT_EQ(dialog.m_bTurning, 0);
    EXPECT_EQ(dialog.m_bSingleMotions, 1);
    EXPECT_EQ(dialog.m_bMilling, 0);
    EXPECT_EQ(dialog.m_bObjectToolTips, 0);
    EXPECT_EQ(dialog.m_bToolBarToolTips, 1);
}

TEST(RotationsDlgTest, SlidersStepByOneAndFiveWithinTheirRangeAndTurnTheView)
{
    CRotationsDlg dialog;
    std::vector<double> turned;
    // The callback receives all three angles at each change, not just the one that moved.
    dialog.onRotate = [&](double x, double y, double z) { turned = {x, y, z}; };
    int done = 0;
    dialog.onDone = [&] { ++done; };
    dialog.InitDialog();
    CRotationSlider* x = dialog.Slider(0);
    EXPECT_EQ(x->value(), 5);
    // A page step is 5 and a line step is 1: 5 becomes 10, then 9.
    x->OnHScroll(CRotationSlider::SB_PAGERIGHT, 0);
    EXPECT_EQ(x->m_nPosition, 10);
    x->OnHScroll(CRotationSlider::SB_LINELEFT, 0);
    EXPECT_EQ(x->m_nPosition, 9);
    EXPECT_EQ(dialog.Item<QLabel>(CRotationsDlg::IDC_LABEL_X)->text(), "9");
    EXPECT_EQ(turned, (std::vector<double>{9, 5, 5}));
    // Tracking to 178 and paging by 5 would give 183; the slider stops at its end, 180.
    dialog.Slider(2)->OnHScroll(CRotationSlider::SB_THUMBTRACK, 178);
    dialog.Slider(2)->OnHScroll(CRotationSlider::SB_PAGERIGHT, 0);
    EXPECT_EQ(dialog.Slider(2)->m_nPosition, 180);
    EXPECT_EQ(turned, (std::vector<double>{9, 5, 180}));
    dialog.PressButton(platform::IDCANCEL);
    EXPECT_EQ(done, 1);
    // The slider stood at 9, yet after Cancel the stored angle is 0.
    EXPECT_EQ(dialog.m_nAngle[0], 0);
}

}  // namespace detail_SmallDialogs_test
