// The copy progress functions fill the tool library editor's progress
// window, also from the copying thread; old tool types map to tool classes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTreeWidget>

#include <filesystem>
#include <thread>

#include "common/TestSupport.h"
#include "platform/base/Folders.h"
#include "platform/ui/AviTestFile.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/Sketch.h"

#include "tools/editor/ui/CopyProgress.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/editor/ui/CCopyProgressDlg.h"

TEST(CopyProgressTest, TheWindowShowsTheModeAndTheRowsOfTheCopyingThread)
{
    CCopyProgressDlg window("old.mdb", "TAVO.mdb");
    copyprogress::SetCurrentWindow(&window);
    copyprogress::InitCopyProgress(2);
    std::thread copying([] {
        copyprogress::SetCopyProgressTable("ToolTypeTbl");
        copyprogress::SetCopyProgressCount(4000000000UL);
        copyprogress::WindowProgress().AddCopyProgressRow("ToolTypeTbl", 12, 10);
    });
    copying.join();
    QCoreApplication::processEvents();
    // What the copy does shows in the window's status field.
    EXPECT_EQ(window.GetDlgItemText(CCopyProgressDlg::IDC_STATUS), "Adding a new manufacturer ................");
    EXPECT_EQ(window.GetDlgItemText(CCopyProgressDlg::IDC_TABLE), "ToolTypeTbl");
    EXPECT_EQ(window.GetDlgItemText(CCopyProgressDlg::IDC_COUNT), "4000000000");
    ASSERT_EQ(window.GetCount(CCopyProgressDlg::IDC_ROWS), 1);
    EXPECT_EQ(window.GetItemText(CCopyProgressDlg::IDC_ROWS, 0, 1), "12");
    EXPECT_EQ(window.GetItemText(CCopyProgressDlg::IDC_ROWS, 0, 2), "10");
    copyprogress::InitCopyProgress(-1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.GetDlgItemText(CCopyProgressDlg::IDC_STATUS),
              "Copying data from existing library......................");
    copyprogress::SetCurrentWindow(nullptr);
    copyprogress::AddCopyProgressRow("ignored", 1, 1);  // no window: nothing
}

TEST(CopyProgressTest, OldToolTypesBecomeToolClassesByMachineKind)
{
    struct Case {
        int kind, type, toolClass;
    } cases[] = {{12, 14, 28}, {11, 14, 4}, {13, 1, 0}, {11, 1, 7}, {11, 19, 10}, {11, 20, 0}, {12, 16, 0}, {12, 1, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(tooldb::ToolTypeToToolClass(c.kind, c.type), c.toolClass) << c.kind << " " << c.type;
}

// The window as the library copy shows it: the rows in blue, the columns
// 45, 25 and 25 per cent of the list, and the file-copy clip playing when
// it is installed, its still drawn otherwise.
TEST(CopyProgressTest, RowsColumnsAndTheFileCopyAnimation)
{
    tavotest::TempDir program;
    platform::SetAppDirectoryForTesting(program.path().string() + "/");
    CCopyProgressDlg window("Library A", "Library B");
    window.InitDialog();
    window.show();
    window.Sink().AddRow("ToolTbl", 3, 3);
    QCoreApplication::processEvents();
    auto* list = window.Item<QTreeWidget>(CCopyProgressDlg::IDC_ROWS);
    ASSERT_NE(list, nullptr);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(list->topLevelItem(0)->foreground(column).color(), QColor(0, 0, 255)) << column;
    const int width = list->viewport()->width();
    EXPECT_NEAR(list->columnWidth(0), width * 45 / 100, 2);
    EXPECT_NEAR(list->columnWidth(1), width / 4, 2);
    // The last column also takes what is left over, and no more.
    EXPECT_GE(list->columnWidth(2), width / 4 - 2);
    EXPECT_LE(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), width);

    auto* clip = dynamic_cast<platform::ClipControl*>(window.GetDlgItem(CCopyProgressDlg::IDC_ANIMATION));
    ASSERT_NE(clip, nullptr);
    window.StartAnimation();
    EXPECT_FALSE(clip->IsClipShown());
    EXPECT_EQ(clip->GetStill(), CCopyProgressDlg::kFileCopyClip);
    clip->Still().resize(clip->Still().sizeHint());
    const QImage still = clip->Still().grab().toImage();
    int drawn = 0;
    for (int y = 0; y < still.height(); ++y)
        for (int x = 0; x < still.width(); ++x) drawn += still.pixelColor(x, y) != platform::Sketch::kBackground;
    EXPECT_GT(drawn, still.width() * still.height() / 10);

    std::filesystem::create_directories(program / "Misc");
    tavotest::WriteBytes(program / "Misc" / "Filecopy.avi", avitest::TwoFrameClip().Build());
    EXPECT_EQ(window.StartAnimation(), program.path().string() + "/Misc/Filecopy.avi");
    EXPECT_TRUE(clip->IsClipShown());
    window.StopAnimation();
    EXPECT_FALSE(clip->IsClipShown());
    platform::SetAppDirectoryForTesting("");
}
