// The threading, parting and grooving dialogs: fields in, checks, fields out.
#include <gtest/gtest.h>

#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ui/TurningOperationDialogs.h"
#include "platform/base/MessageService.h"

namespace detail_turningOperationDialogsTest {

TEST(TurningOperationDialogs, ThreadingRefusesPassesOutOfRangeAndSetsTheLead)
{
    platform::ScopedRecordingMessages messages;
    CMachThread op;
    op.SetName("External thread");
    op.dThreadPitch = 1.5;
    op.dThreadDepth = 0.92;
    op.nCuttingPasses = 0;
    op.nNumberOfStarts = 2;
    op.nThreadHand = 1;
    op.dCuttingSpeed = 100.0;
    CThreadingDlg dlg(0);
    dlg.InitDialog();
    dlg.ReadOperation(op);
    EXPECT_EQ(dlg.GetDlgItemText(5981), "1.5");
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_FALSE(dlg.IsEnded());
    ASSERT_FALSE(messages->shown().empty());
    dlg.SetDlgItemText(6147, "5");
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    ASSERT_TRUE(dlg.IsEnded());
    dlg.WriteOperation(op);
    EXPECT_EQ(op.nCuttingPasses, 5);
    EXPECT_DOUBLE_EQ(op.dLead, 3.0);
    EXPECT_DOUBLE_EQ(op.dFeed, 3.0);
    EXPECT_EQ(op.nThreadHand, 1);
}

TEST(TurningOperationDialogs, PartingShowsDiametersAndStoresRadii)
{
    platform::ScopedRecordingMessages messages;
    CMachParting op;
    op.SetName("Parting");
    op.dStartRadius = 25.0;
    op.dEndRadius = 0.0;
    op.dFeed = 0.1;
    op.dCuttingSpeed = 120.0;
    op.dReducedFeedFactor = 0.5;
    op.nApproachMode = -1;
    CPartingDlg dlg(0);
    dlg.InitDialog();
    dlg.ReadOperation(op);
    EXPECT_EQ(dlg.GetDlgItemText(6300), "50");
    dlg.SetDlgItemText(6302, "10");
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    ASSERT_TRUE(dlg.IsEnded());
    dlg.WriteOperation(op);
    EXPECT_DOUBLE_EQ(op.dReducedFeedRadius, 5.0);
    EXPECT_EQ(op.nApproachMode, 0);

    CPartingDlg bad(0);
    bad.InitDialog();
    bad.ReadOperation(op);
    bad.SetDlgItemText(6301, "60");
    ASSERT_TRUE(bad.PressButton(platform::IDOK));
    EXPECT_FALSE(bad.IsEnded());
}

TEST(TurningOperationDialogs, GroovingProcessFromTheTwoSwitches)
{
    platform::ScopedRecordingMessages messages;
    CMachGroove op;
    op.SetName("External groove");
    op.dWidthOfCut = 0.8;
    op.dDepthOfCut = 1.0;
    op.dRoughFeed = op.dFinishFeed = 0.05;
    op.dRoughCuttingSpeed = op.dFinishCuttingSpeed = 100.0;
    op.nProcess = 5;
    CGroovingDlg dlg(0);
    dlg.InitDialog();
    dlg.ReadOperation(op);
    dlg.CheckDlgButton(6323, 0);
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    ASSERT_TRUE(dlg.IsEnded());
    dlg.WriteOperation(op);
    EXPECT_EQ(op.nProcess, 0);
}

}  // namespace detail_turningOperationDialogsTest
