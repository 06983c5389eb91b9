/*
 * Tests the tree in which operations and single motions are switched on or off for the simulation.
 * A flat sequence is filled into nodes, clicks change their checks, and Apply writes the checks
 * back into the sequence with an all-active flag and a first selection. Apply therefore needs the
 * sequence that the tree was filled from.
 */
#include "simulation/selection/OperationSelection.h"

#include <gtest/gtest.h>

using namespace simulation;

namespace {

// Items 2 to 5 run from a Start to an End motion and become one group, while Feed stays outside
// it. Arc alone is inactive, and the last value of each operation is the picture it brings.
std::vector<SequenceItem> Sequence() {
    return {
        {1, kItemOperation, 20208, 0, "Contour turn", 1, 0, "", {}, {}, 24},
        {2, kItemSingleMotion, 11, 0, "Start", 1, 0, "", {}, {}},
        {3, kItemSingleMotion, 14, 0, "Rapid", 1, 0, "", {}, {}},
        {4, kItemSingleMotion, 15, 22, "Arc", 0, 0, "", {}, {}},
        {5, kItemSingleMotion, 12, 0, "End", 1, 0, "", {}, {}},
        {6, kItemSingleMotion, 13, 0, "Feed", 1, 0, "", {}, {}},
        {7, kItemOperation, 20178, 0, "Thread", 1, 0, "", {}, {}, 33},
    };
}

}  // namespace

TEST(OperationSelection, ImageTable) {
    // An operation shows the picture it brings, whatever its key.
    OperationSelectionTree tree;
    tree.FillOperationWise(Sequence(), false);
    ASSERT_EQ(tree.Roots().size(), 4u);
    EXPECT_EQ(tree.Roots()[0]->image, 24);
    EXPECT_EQ(tree.Roots()[3]->image, 33);
    EXPECT_EQ(GetTreeImageIndex(kItemOperation, 20178), -1);
    EXPECT_EQ(GetTreeImageIndex(kItemSingleMotion, 15, 22), 37);
    // An unknown second key falls back to the general picture 42 instead of -1.
    EXPECT_EQ(GetTreeImageIndex(kItemSingleMotion, 15, 99), 42);
    EXPECT_EQ(GetTreeImageIndex(kItemSingleMotion, 33), 50);
    EXPECT_EQ(GetTreeImageIndex(kItemSingleMotion, 9), -1);
    EXPECT_EQ(GetTreeImageIndex(kItemTool, 28), 84);
    EXPECT_EQ(GetTreeImageIndex(kItemTool, 9), -1);
}

TEST(OperationSelection, GroupsAndOnlyACheckBoxHitPassesTheCheckToDirectChildren) {
    OperationSelectionTree tree;
    tree.FillOperationWise(Sequence(), false);
    ASSERT_EQ(tree.Roots().size(), 4u);  // operation, group, feed, operation
    SelectionNode& group = *tree.Roots()[1];
    // Rapid, Arc and End; the Start item is carried by the group node itself. Child 1 is Arc,
    // unchecked because its item is inactive.
    ASSERT_EQ(group.children.size(), 3u);
    EXPECT_FALSE(group.children[1]->checked);
    EXPECT_EQ(tree.Roots()[2]->text, "Feed");
    EXPECT_TRUE(tree.Roots()[3]->expanded);

    // The expand button changes no check.
    tree.Click(group, TreeHit::ExpandButton);
    EXPECT_TRUE(group.checked);
    EXPECT_FALSE(group.children[1]->checked);
    tree.Click(group, TreeHit::Label);
    EXPECT_FALSE(group.children[1]->checked);
    // The check box clears and then checks the group and its children.
    tree.Click(group, TreeHit::CheckBox);
    EXPECT_FALSE(group.checked);
    for (const auto& c : group.children) EXPECT_FALSE(c->checked);
    tree.Click(group, TreeHit::CheckBox);
    for (const auto& c : group.children) EXPECT_TRUE(c->checked);
}

TEST(OperationSelection, OkStoresActiveFlagsAndTheFirstSelection) {
    std::vector<SequenceItem> seq = Sequence();
    OperationSelectionTree tree;
    tree.FillOperationWise(seq, true);
    bool all = false;
    // A value that Apply could not produce here, so the 0 below must have been written.
    int first = 55;
    tree.Apply(seq, all, first);
    EXPECT_TRUE(all);
    EXPECT_EQ(first, 0);
    // Filling with true checks every node, so Arc, inactive in the sequence, is now active.
    EXPECT_EQ(seq[3].active, 1);

    tree.Click(*tree.Roots()[0], TreeHit::CheckBox);  // first operation off
    tree.Apply(seq, all, first);
    EXPECT_FALSE(all);
    EXPECT_EQ(seq[0].active, 0);
    // This is the number the Start item carries, not its index 1.
    EXPECT_EQ(first, 2);

    tree.CheckAll(false);
    first = 6;
    tree.Apply(seq, all, first);
    EXPECT_EQ(first, 6);  // nothing active: kept
    for (const auto& item : seq) EXPECT_EQ(item.active, 0);
}
