#include "documents/ui/CPrintSelectionDlg.h"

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

    CPrintSelectionDlg again(entries, 0, 0);
    again.InitDialog();
    again.PressButton(CPrintSelectionDlg::kSelectAll);
    again.PressButton(CPrintSelectionDlg::kPrint);
    EXPECT_EQ(again.GetAction(), CPrintSelectionDlg::Print);
    EXPECT_EQ(again.AllSelected(), 1);
    for (const auto& entry : again.Entries())
        EXPECT_TRUE(entry.selected) << entry.id;
}
