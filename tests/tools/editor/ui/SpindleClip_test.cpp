// The tool dialogs of the milling tools: their hand buttons show the spindle
// direction of the hand, as the clip when it is installed and as a drawing
// otherwise.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AviTestFile.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/Sketch.h"
#include "tools/database/ToolDbRecord.h"
#include "tools/editor/ToolForms.h"
#include "tools/editor/ui/CToolFormDlg.h"
#include "tools/editor/ui/ToolFormDialogs.h"

TEST(ToolFormDialogs, HandButtonsShowTheSpindleDirection)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir program;
    std::filesystem::create_directories(program / "Misc");
    tavotest::WriteBytes(program / "Misc" / "Sp_Dir_MV_CW.avi", avitest::TwoFrameClip().Build());
    platform::SetAppDirectoryForTesting(program.path().string() + "/");
    tooldb::ToolDbRecord values;
    values.Set("nHand", 0);
    std::unique_ptr<CToolFormDlg> dlg = CreateToolFormDlg(5, values);  // a hole mill
    ASSERT_TRUE(dlg);
    dlg->InitDialog();
    auto* clip = dynamic_cast<platform::ClipControl*>(dlg->GetDlgItem(CToolFormDlg::IDC_ANIMATION));
    ASSERT_NE(clip, nullptr);
    // Left hand: no CCW clip installed, its drawing.
    EXPECT_FALSE(clip->IsClipShown());
    EXPECT_EQ(clip->GetStill(), 25531);
    clip->Still().resize(clip->Still().sizeHint());
    const QImage left = clip->Still().grab().toImage();
    int drawn = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) drawn += left.pixelColor(x, y) != platform::Sketch::kBackground;
    EXPECT_GT(drawn, left.width() * left.height() / 20);
    // Right hand: the CW clip plays.
    dlg->PressButton(tooleditor::IDC_FORM_HAND + 1);
    EXPECT_TRUE(clip->IsClipShown());
    EXPECT_EQ(clip->GetClipFile(), program.path().string() + "/Misc/Sp_Dir_MV_CW.avi");
    platform::SetAppDirectoryForTesting("");
}
