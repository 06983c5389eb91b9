/*
 * Drives the print selection dialog without a user: builds it from a list of entries, fills its
 * tree with InitDialog, presses buttons by id and reads the outcome back. The tree must exist
 * before its items are examined or buttons pressed, so InitDialog comes first in both tests. The
 * second test looks at the rendered icons instead of the checks.
 */
#include "documents/ui/CPrintSelectionDlg.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/base/MessageService.h"

TEST(PrintSelectionDlg, GroupsMotionsUnderTheirOperationAndCollectsTheChecks)
{
    std::vector<PrintSelectionEntry> entries{{1, "Rough", 0, false},
                                             {2, "Start of operation", 11, true},
                                             {3, "Rapid", 1, true},
                                             {4, "End of operation", 12, true},
                                             {5, "Feed", 1, false}};
    CPrintSelectionDlg dlg(entries, 0, 0);
    dlg.InitDialog();
    QTreeWidget* tree = dlg.Tree();
    // Five entries give three top rows: Rough, the start marker and Feed. The end marker closes
    // the group yet stays in it, so the start row holds two children, Rapid and End of operation.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(2)->text(0).toStdString(), "Feed");
    EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // Done collects the checks: one unchecked item clears the all-selected flag.
    dlg.PressButton(CPrintSelectionDlg::kFour);
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(dlg.GetAction(), CPrintSelectionDlg::Done);
    EXPECT_EQ(dlg.Mode(), 1);
    EXPECT_EQ(dlg.AllSelected(), 0);
    EXPECT_FALSE(dlg.Entries()[0].selected);
    EXPECT_TRUE(dlg.Entries()[2].selected);

    // Entries 1 and 5 start unchecked in this list, so the loop below passes only if select-all
    // reached them.
    CPrintSelectionDlg again(entries, 0, 0);
    again.InitDialog();
    again.PressButton(CPrintSelectionDlg::kSelectAll);
    again.PressButton(CPrintSelectionDlg::kPrint);
    EXPECT_EQ(again.GetAction(), CPrintSelectionDlg::Print);
    EXPECT_EQ(again.AllSelected(), 1);
    for (const auto& entry : again.Entries())
        EXPECT_TRUE(entry.selected) << entry.id;
}

// Each item of the tree shows the image of its kind: a picture of its own
// for each image, none for an item without one.
TEST(PrintSelectionDlg, EachItemShowsTheImageOfItsKind)
{
    std::vector<PrintSelectionEntry> entries{{1, "Rough", 0, true, 3},
                                             {2, "Start of operation", 11, true, 55},
                                             {3, "Rapid", 14, true, 34},
                                             {4, "End of operation", 12, true, 56},
                                             {5, "Drill", 0, true, 7},
                                             {6, "Comment", 33, true, -1}};
    CPrintSelectionDlg dlg(entries, 0, 0);
    dlg.InitDialog();
    QTreeWidget* tree = dlg.Tree();
    // One size and one pixel format make the pictures comparable with each other, and give pixel()
    // the opaque values that qRgb returns.
    const auto picture = [](QTreeWidgetItem* item) {
        return item->icon(0).pixmap(17, 16).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage rough = picture(tree->topLevelItem(0));
    const QImage rapid = picture(tree->topLevelItem(1)->child(0));
    const QImage drill = picture(tree->topLevelItem(2));
    for (const QImage* image : {&rough, &rapid, &drill}) {
        ASSERT_FALSE(image->isNull());
        int drawn = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                drawn += image->pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        // More than 15 of the 272 pixels must differ from white, so a blank picture fails.
        EXPECT_GT(drawn, 15);
    }
    EXPECT_NE(rough, drill) << "two kinds of operation, two pictures";
    EXPECT_NE(rough, rapid);
    EXPECT_TRUE(tree->topLevelItem(3)->icon(0).isNull()) << "an item without an image";
}
