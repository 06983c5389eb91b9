// The welcome dialog of the wizard: its steps and the check box that turns
// the frame's "Show wizard startup dialog" switch over, written at closing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include <memory>

#include "common/TestSupport.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CWizardStartupDlg.h"

TEST(WizardStartupDlgTest, EachClickOfTheBoxTurnsTheFramesSwitchOverAndTheFrameWritesIt)
{
    tavotest::TempDir dir;
    // Redirected before the frame is built, so that the switch is read from and written to a file
    // in the temporary folder.
    platform::SetProfileFileForTesting((dir / "profile.ini").string());
    CSplashWnd::EnableSplashScreen(false);
    {
        auto frame = std::make_unique<CMainFrame>();
        ASSERT_EQ(frame->m_bShowWizardStartupDialog, 1);
        // The dialog works on the frame's own variable: each press below shows in the frame at
        // once, before OK. Declared after the frame, the dialog is also destroyed before it.
        CWizardStartupDlg dialog(frame->m_bShowWizardStartupDialog);
        dialog.InitDialog();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dialog.GetDlgItemText(CWizardStartupDlg::IDC_STEP1 + i), "Step " + std::to_string(i + 1) + " :");
        ASSERT_TRUE(dialog.PressButton(CWizardStartupDlg::IDC_DO_NOT_SHOW));
        EXPECT_EQ(frame->m_bShowWizardStartupDialog, 0);
        ASSERT_TRUE(dialog.PressButton(CWizardStartupDlg::IDC_DO_NOT_SHOW));
        EXPECT_EQ(frame->m_bShowWizardStartupDialog, 1);
        // The third press leaves the switch at 0 (1, 0, 1, 0), so the value written differs from
        // the initial 1.
        ASSERT_TRUE(dialog.PressButton(CWizardStartupDlg::IDC_DO_NOT_SHOW));
        ASSERT_TRUE(dialog.PressButton(platform::IDOK));
        EXPECT_TRUE(dialog.IsEnded());
    }
    // The default of -7 tells a missing entry from a written 0.
    EXPECT_EQ(platform::GetProfileInt("Defaults", "Show wizard startup dialog", -7), 0);
    platform::SetProfileFileForTesting("");
}
