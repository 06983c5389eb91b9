// The block list of a subprogram: its popup by line, Insert, Delete with the
// insertion mark on the deleted motion, and dragging lines (the motions
// follow the lines).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/ui/CBlockDragListBox.h"

namespace detail_BlockDragListBox_test {

std::unique_ptr<CSMFeedMotion> FeedTo(double x, double y)
{
    auto f = std::make_unique<CSMFeedMotion>();
    f->SetEndPoint(x, y, 0, 0);
    f->BuildDescription(false);
    return f;
}

class BlockDragListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 1; i <= 3; ++i)
            sub.AddMotion(FeedTo(i, i));
        list.m_pBlocks = &sub;
        list.onInsertPosition = [this](int item) { inserted.push_back(item); };
        list.BuildLines("Groove", 2);
    }
    std::vector<int> Order() const
    {
        std::vector<int> items;
        for (const auto& m : sub.GetMotions())
            items.push_back(m->GetSubprogramItemNumber());
        return items;
    }
    std::string Text(int line) const { return list.item(line)->text().toStdString(); }

    CSubProgramMotions sub{"Groove"};
    CBlockDragListBox list;
    std::vector<int> inserted;
};

TEST_F(BlockDragListBoxTest, LinesMarkTheInsertionPointAndThePopupFollowsTheLine)
{
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(Text(0), "Subprogram start (Groove)");
    EXPECT_EQ(Text(2).substr(0, 5), "**   ");
    EXPECT_EQ(Text(1).substr(0, 5), "     ");
    EXPECT_EQ(Text(4), "Subprogram end");

    const std::vector<int> none, insertOnly{CBlockDragListBox::ID_INSERT},
        all{CBlockDragListBox::ID_EDIT, CBlockDragListBox::ID_DELETE, CBlockDragListBox::ID_INSERT};
    list.setCurrentRow(0);
    EXPECT_EQ(list.BlockMenuCommands(), none);
    list.setCurrentRow(4);
    EXPECT_EQ(list.BlockMenuCommands(), insertOnly);
    list.setCurrentRow(1);
    EXPECT_EQ(list.BlockMenuCommands(), all);
    EXPECT_EQ(list.m_nSelBlockId, 1);

    // A right click off the current line opens nothing; on it the popup runs.
    int menus = 0;
    list.SetMenuRunner([&](QMenu& menu, const QPoint&) {
        ++menus;
        return menu.actions().size() == 3 ? int(CBlockDragListBox::ID_INSERT) : 0;
    });
    list.resize(300, 200);
    auto release = [&](int line) {
        const QPoint at = list.visualItemRect(list.item(line)).center();
        QMouseEvent up(QEvent::MouseButtonRelease, at, list.mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &up);
    };
    release(3);
    EXPECT_EQ(menus, 0);
    release(1);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(inserted, std::vector<int>{1});
    EXPECT_EQ(Text(1).substr(0, 5), "**   ");
    EXPECT_EQ(Text(2).substr(0, 5), "     ");
}

TEST_F(BlockDragListBoxTest, InsertOnTheEndLineMarksItAndSetsTheEnd)
{
    list.setCurrentRow(4);
    list.OnInsertHere();
    EXPECT_EQ(Text(4), "** Subprogram end");
    EXPECT_EQ(inserted, std::vector<int>{0});
}

TEST_F(BlockDragListBoxTest, DeletingTheMarkedMotionMovesTheMarkOn)
{
    list.setCurrentRow(2);  // motion 2 holds the mark
    list.OnDeleteBlock();
    EXPECT_EQ(Order(), (std::vector<int>{1, 3}));
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(Text(0), "Subprogram start (Groove)");
    EXPECT_EQ(Text(2).substr(0, 5), "**   ");  // motion 3 now
    EXPECT_EQ(inserted, std::vector<int>{3});
    // The last motion with the mark: it moves on to the end.
    list.setCurrentRow(2);
    list.OnDeleteBlock();
    EXPECT_EQ(Text(2), "** Subprogram end");
    EXPECT_EQ(inserted, (std::vector<int>{3, 0}));
    // An unmarked motion goes without moving the mark.
    list.setCurrentRow(1);
    list.OnDeleteBlock();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(inserted.size(), 2u);
    EXPECT_TRUE(sub.GetMotions().empty());
}

TEST_F(BlockDragListBoxTest, DroppingReordersTheMotionsOnlyBetweenHeaderAndEnd)
{
    list.setCurrentRow(1);
    list.Dropped(1, 4);  // onto the end line: just before it
    EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(Text(4), "Subprogram end");
    list.Dropped(3, 0);  // onto the header: nothing moves
    list.Dropped(0, 2);  // the header itself
    list.Dropped(4, 1);  // the end line
    EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(Text(0), "Subprogram start (Groove)");
    EXPECT_EQ(Text(4), "Subprogram end");
    list.Dropped(3, 1);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
}

}  // namespace detail_BlockDragListBox_test
