// The grooving dialog: fields in, checks, fields out.
#include <gtest/gtest.h>

#include "machining/turning/CMachGroove.h"
#include "machining/turning/ui/TurningOperationDialogs.h"
#include "platform/base/MessageService.h"

namespace detail_turningOperationDialogsTest {

// Carries one groove through the whole dialog round trip: read into the fields, one switch
// cleared, accepted with OK, written back. The operation starts with nProcess 5, so the final 0
// must come from WriteOperation and cannot be a value left untouched.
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
