// 'Selected points': the rows of the picked points, Modify and Delete.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <string>
#include <vector>

#include "commands/PickedPoints.h"
#include "commands/ui/CSelectedPointsDlg.h"
#include "platform/base/MessageService.h"

namespace selected_points_dlg_test {

// Answers 'Edit point' without a window.
class AnsweredPointsDlg : public CSelectedPointsDlg {
public:
    using CSelectedPointsDlg::CSelectedPointsDlg;
    // Always answers as if accepted, with fixed coordinates, and counts the calls so the test can
    // tell whether the question was asked at all.
    bool EditPoint(double& x, double& y) override
    {
        ++edits;
        x = 7.0;
        y = -2.5;
        return true;
    }
    // Selects a row by making it the tree's current item, without mouse events. The row must
    // exist.
    void Click(int row)
    {
        auto* list = Item<QTreeWidget>(IDC_POINTS);
        list->setCurrentItem(list->topLevelItem(row));
    }
    int edits = 0;
};

TEST(SelectedPointsDlg, ModifyAndDeleteThePickedPoints)
{
    platform::ScopedRecordingMessages messages;
    CPickedPointList points;
    AnsweredPointsDlg dialog(points);
    dialog.InitDialog();
    EXPECT_FALSE(dialog.IsDlgItemVisible(CSelectedPointsDlg::IDC_OTHER_OPERATION));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CSelectedPointsDlg::IDC_MODIFY));
    // Each point is first added to the picked list and the result is handed to the dialog, so list
    // and rows start in step. The first row is what enables Modify.
    for (auto [x, y] : {std::pair{1.23456, 2.0}, std::pair{-3.0, 40.0005}})
        dialog.AddPoint(points.Add(x, y));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CSelectedPointsDlg::IDC_MODIFY));
    EXPECT_EQ("1.235", dialog.GetItemText(CSelectedPointsDlg::IDC_POINTS, 0, 0));
    EXPECT_EQ("40.001", dialog.GetItemText(CSelectedPointsDlg::IDC_POINTS, 1, 1));

    // Nothing selected: a message and no 'Edit point'.
    ASSERT_TRUE(dialog.PressButton(CSelectedPointsDlg::IDC_MODIFY));
    EXPECT_EQ((std::vector<std::string>{"Nothing is selected."}), messages->texts());
    EXPECT_EQ(0, dialog.edits);

    // Rows count from 0 but points from 1, so row 1 is point 2, and 0 is left to mean that nothing
    // is selected.
    dialog.Click(1);
    EXPECT_EQ(2, dialog.GetSelectedNumber());
    ASSERT_TRUE(dialog.PressButton(CSelectedPointsDlg::IDC_MODIFY));
    EXPECT_EQ("7.000", dialog.GetItemText(CSelectedPointsDlg::IDC_POINTS, 1, 0));
    EXPECT_EQ("-2.500", dialog.GetItemText(CSelectedPointsDlg::IDC_POINTS, 1, 1));
    // The answer reaches the picked list as well as the row, and the selection is dropped
    // afterwards, so each further change needs a new click.
    EXPECT_DOUBLE_EQ(-2.5, points.Find(2)->y);
    EXPECT_EQ(0, dialog.GetSelectedNumber());

    // Deleting the first row leaves the second point found by its number.
    dialog.Click(0);
    ASSERT_TRUE(dialog.PressButton(CSelectedPointsDlg::IDC_DELETE));
    ASSERT_EQ(1, points.GetCount());
    EXPECT_EQ("7.000", dialog.GetItemText(CSelectedPointsDlg::IDC_POINTS, 0, 0));
    // One row is left, so the buttons stay enabled; they go off only when the second deletion
    // empties the list.
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CSelectedPointsDlg::IDC_DELETE));
    dialog.Click(0);
    ASSERT_TRUE(dialog.PressButton(CSelectedPointsDlg::IDC_DELETE));
    EXPECT_EQ(0, points.GetCount());
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CSelectedPointsDlg::IDC_MODIFY));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CSelectedPointsDlg::IDC_DELETE));
}

}  // namespace selected_points_dlg_test
