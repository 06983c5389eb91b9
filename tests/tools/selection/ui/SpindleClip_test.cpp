// The spindle direction of the tool data page and the tool data dialog: the
// clip of the direction plays from the program's Misc folder when it is
// installed, and otherwise a drawing of the direction stands in its place.
// Real pixels, drawn headless.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AnimationControl.h"
#include "platform/ui/AviTestFile.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/Sketch.h"
#include "tools/ToolDbTestFixture.h"
#include "tools/selection/ui/CToolDataDlg.h"
#include "tools/selection/ui/CToolDataPage1.h"
#include "tools/selection/ui/CToolDataPage2.h"
#include "tools/selection/ui/CToolDataSheet.h"

namespace detail_SpindleClip_test {

// The program folder of the test: the clips lie in its Misc folder.
class SpindleClipTest : public tooldbtest::ToolDbTest {
protected:
    void SetUp() override
    {
        tooldbtest::ToolDbTest::SetUp();
        folder_ = program_.path().string() + "/";
        platform::SetAppDirectoryForTesting(folder_);
    }
    void TearDown() override
    {
        platform::SetAppDirectoryForTesting("");
        tooldbtest::ToolDbTest::TearDown();
    }
    void Install(const std::string& clip)
    {
        std::filesystem::create_directories(program_ / "Misc");
        tavotest::WriteBytes(program_ / "Misc" / clip, avitest::TwoFrameClip().Build());
    }

    tavotest::TempDir program_;
    std::string folder_;
};

platform::ClipControl* SpindleClip(const platform::Dialog& dialog)
{
    return dynamic_cast<platform::ClipControl*>(dialog.GetDlgItem(6886));
}

QImage Still(platform::ClipControl& clip)
{
    clip.Still().resize(clip.Still().sizeHint());
    return clip.Still().grab().toImage();
}

int Drawn(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) != platform::Sketch::kBackground;
    return count;
}

QByteArray Bytes(const QImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
}

// The spindle radio buttons, the clip each plays and its still. The CW
// direction plays the clip whose name ends in "_T_CCW.avi".
struct Direction {
    int radio;
    const char* clip;
    int still;
};
const Direction kDirections[] = {
    {5132, "Misc/Sp_Dir_T_CW.avi", 25535},
    {5136, "Misc/Sp_Dir_T_STOP.avi", 25527},
    {5130, "Misc/Sp_Dir_T_CCW.avi", 25526},
};

}  // namespace detail_SpindleClip_test

using namespace detail_SpindleClip_test;

TEST_F(SpindleClipTest, ToolParametersPageShowsTheDirectionAsClipOrStill)
{
    CToolDataSheet sheet("Select tool", 20171, 12, toolselection::SheetSetUp(), {}, &db_);
    sheet.InitDialog();
    ASSERT_TRUE(sheet.SetActivePage(1));
    CToolDataPage2& page = sheet.Page2();
    platform::ClipControl* clip = SpindleClip(page);
    ASSERT_NE(clip, nullptr);
    std::set<QByteArray> drawings;
    for (const Direction& d : kDirections) {
        page.PressButton(d.radio);
        EXPECT_EQ(page.GetClipFile(), folder_ + d.clip);
        EXPECT_FALSE(clip->IsClipShown()) << d.clip;
        EXPECT_EQ(clip->GetStill(), d.still);
        const QImage still = Still(*clip);
        EXPECT_GT(Drawn(still), still.width() * still.height() / 20) << d.clip;
        EXPECT_TRUE(drawings.insert(Bytes(still)).second) << d.clip << " looks like another direction";
    }

    // An installed clip plays; the page shows it again when it comes back.
    Install("Sp_Dir_T_STOP.avi");
    page.PressButton(5136);
    EXPECT_TRUE(clip->IsClipShown());
    EXPECT_TRUE(clip->Animation().IsPlaying());
    ASSERT_TRUE(sheet.SetActivePage(0));
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(clip->IsClipShown());
    page.PressButton(5130);
    EXPECT_FALSE(clip->IsClipShown());
    EXPECT_EQ(clip->GetStill(), 25526);
}

TEST_F(SpindleClipTest, ToolDataDialogShowsTheDirectionBelowItsLine)
{
    Install("Sp_Dir_T_CW.avi");
    CToolDataDlg dlg(20171, 12, toolselection::SheetSetUp(), {}, &db_);
    dlg.InitDialog();
    platform::ClipControl* clip = SpindleClip(dlg);
    ASSERT_NE(clip, nullptr);
    for (const Direction& d : kDirections) {
        dlg.PressButton(d.radio);
        EXPECT_EQ(dlg.GetClipFile(), folder_ + d.clip);
        EXPECT_EQ(clip->IsClipShown(), d.still == 25535) << d.clip;
        EXPECT_EQ(clip->GetStill(), d.still);
    }
}

TEST_F(SpindleClipTest, TheToolDialogsClipFollowsTheHand)
{
    CToolDataDlg dlg(20171, 12, toolselection::SheetSetUp(), {}, &db_);
    dlg.InitDialog();
    platform::ClipControl* clip = SpindleClip(dlg);
    ASSERT_NE(clip, nullptr);
    std::map<int, QByteArray> drawings;
    const struct {
        int hand;
        const char* clip;
        int still;
    } cases[] = {{1, "Misc/Sp_Dir_MV_CW.avi", 25530}, {0, "Misc/Sp_Dir_MV_CCW.avi", 25531}, {2, "", 0}};
    for (const auto& c : cases) {
        const std::string shown = PlaySpindleDirectionAnimation(dlg, 6886, c.hand);
        EXPECT_EQ(shown, *c.clip != 0 ? folder_ + c.clip : std::string()) << c.hand;
        EXPECT_EQ(clip->GetStill(), c.still) << c.hand;
        const QImage still = Still(*clip);
        if (c.still != 0) {
            EXPECT_GT(Drawn(still), still.width() * still.height() / 20) << c.hand;
            drawings[c.hand] = Bytes(still);
        }
    }
    EXPECT_NE(drawings[0], drawings[1]);
    // A dialog without the control shows nothing.
    EXPECT_EQ(PlaySpindleDirectionAnimation(dlg, 4242, 1), "");
}

TEST_F(SpindleClipTest, WithTheSpindlePictureThePageFitsASmallScreen)
{
    CToolDataSheet sheet("Select tool", 20171, 12, toolselection::SheetSetUp(), {}, &db_);
    sheet.InitDialog();
    ASSERT_TRUE(sheet.SetActivePage(1));
    // The picture must not make this page the one that sets the sheet's size.
    const QSize page = sheet.Page2().sizeHint();
    EXPECT_LE(page.width(), 1024 - 16);
    EXPECT_LE(page.height(), 768 - 48);
    EXPECT_LE(page.height(), sheet.Page1().sizeHint().height());
}
