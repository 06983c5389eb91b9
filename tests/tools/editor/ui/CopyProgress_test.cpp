// The copy progress functions fill the tool library editor's progress
// window, also from the copying thread; old tool types map to tool classes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <thread>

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
