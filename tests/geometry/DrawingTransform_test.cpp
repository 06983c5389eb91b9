// Move and Copy of the selection: the working copies go into the drawing,
// the numbers that machining refers to stay with the moved entities, and one
// undo record takes it all back.
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"

namespace drawing_transform_test {

using drawing_test::P;

// Drives the selection through the full path: lines are added, picked, copied into the chain, and
// the chain is then placed by MoveSelection. The fourth argument separates the stages: 3 is a drag
// step that fixes the reference point, 4 places the copies and opens one undo record. The
// displacement is the target minus the reference. Sources stay in the list even after a move,
// marked deleted, which is what lets undo and redo swap them with the moved entities.
class DrawingTransform : public ::testing::Test {
protected:
    void SetUp() override { list.ResetLayers(); }

    CTavLine* Line(double x1, double y1, double x2, double y2)
    {
        return list.AddLineOnLayer(P(x1, y1), P(x2, y2), 0, 0, 0);
    }

    // Puts the list in the state MoveSelection expects. Older chain members are dropped first so
    // they are not placed as well, and the pending flag makes the next call take its base point as
    // the reference.
    void PickAndCopyToChain(std::initializer_list<CTavEntity*> entities)
    {
        for (CTavEntity* e : entities) {
            e->SetSelected(1);
            list.GetPickList().push_back(e);
        }
        list.DeleteChainEntities();
        list.AppendPendingToChain();
        list.BasePointPending() = 1;
    }

    CEntityList list;
};

TEST_F(DrawingTransform, MoveKeepsTheIdsAndLeavesErasedSourcesBehind)
{
    CTavLine* used = Line(0, 0, 1, 0);
    used->SetRefCount(1);
    CTavLine* other = Line(0, 2, 1, 2);
    // Saved up front, because the move gives the sources other numbers.
    const int usedId = used->GetId(), otherId = other->GetId();
    PickAndCopyToChain({used, other});
    const int undoBefore = list.GetUndoCount();

    std::vector<unsigned> referenced;
    list.MoveSelection(P(0, 0), P(10, 5), nullptr, 4, 20075, 1, &referenced);
    // Only numbers that something refers to are reported; `other` has no references and is left
    // out.
    EXPECT_EQ(referenced, std::vector<unsigned>{static_cast<unsigned>(usedId)});
    EXPECT_EQ(list.GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(list.GetChainList().empty());
    // Two erased sources plus two moved entities.
    ASSERT_EQ(list.GetCount(), 4);

    auto* moved = static_cast<CTavLine*>(list.FindById(usedId));
    ASSERT_NE(moved, used);
    EXPECT_EQ(moved->IsDeleted(), 0);
    EXPECT_EQ(moved->GetRefCount(), 1) << "the references move with the id";
    EXPECT_EQ(moved->StartPoint().x, 10.0);
    EXPECT_EQ(moved->StartPoint().y, 5.0);
    EXPECT_EQ(used->IsDeleted(), 1);
    EXPECT_EQ(used->GetRefCount(), 0);
    EXPECT_NE(used->GetId(), usedId);
    EXPECT_EQ(used->StartPoint().x, 0.0);
    EXPECT_EQ(static_cast<CTavLine*>(list.FindById(otherId))->StartPoint().y, 7.0);

    list.Undo(nullptr);
    CTavEntity* back = list.FindById(usedId);
    // Undo swaps number and reference count back along with the deleted flags, so whatever refers
    // to usedId finds the original object.
    EXPECT_EQ(back, used) << "the entity at the old place carries the id again";
    EXPECT_EQ(back->IsDeleted(), 0);
    EXPECT_EQ(back->GetRefCount(), 1);
    EXPECT_EQ(moved->IsDeleted(), 1);
    EXPECT_EQ(moved->GetRefCount(), 0);
    list.Redo(nullptr);
    EXPECT_EQ(list.FindById(usedId), moved);
    EXPECT_EQ(moved->IsDeleted(), 0);
}

TEST_F(DrawingTransform, CopyAddsNewEntitiesUnderOneRecord)
{
    CTavLine* a = Line(0, 0, 1, 0);
    CTavLine* b = Line(0, 2, 1, 2);
    a->SetRefCount(2);
    // Taken before the chain is filled; the placed copies still get this number and the next, so
    // the working copies use up none.
    const unsigned next = list.GetNextId();
    PickAndCopyToChain({a, b});
    std::vector<unsigned> referenced;
    list.MoveSelection(P(0, 0), P(0, 10), nullptr, 4, 20125, 2, &referenced);
    // The source keeps its number and its two references, so there is nothing to report and the
    // copy starts at 0.
    EXPECT_TRUE(referenced.empty());
    ASSERT_EQ(list.GetCount(), 4);
    auto* copyA = static_cast<CTavLine*>(list.FindById(static_cast<int>(next)));
    auto* copyB = static_cast<CTavLine*>(list.FindById(static_cast<int>(next + 1)));
    ASSERT_NE(copyA, nullptr);
    ASSERT_NE(copyB, nullptr);
    EXPECT_EQ(copyA->StartPoint().y, 10.0);
    EXPECT_EQ(copyA->GetRefCount(), 0);
    EXPECT_EQ(a->StartPoint().y, 0.0);
    EXPECT_EQ(a->IsDeleted() + b->IsDeleted(), 0);

    list.Undo(nullptr);
    EXPECT_EQ(copyA->IsDeleted() + copyB->IsDeleted(), 2);
    EXPECT_EQ(a->IsDeleted() + b->IsDeleted(), 0);
}

TEST_F(DrawingTransform, TheFirstBasePointStaysTheReference)
{
    CTavLine* line = Line(0, 0, 1, 0);
    PickAndCopyToChain({line});
    // A drag step: the reference is now (0, 0) and the pending flag is cleared, but nothing is
    // placed yet.
    list.MoveSelection(P(0, 0), P(3, 3), nullptr, 3, 20075, 2, nullptr);
    EXPECT_EQ(list.BasePointPending(), 0);
    // The base (100, 100) is ignored and the earlier target (3, 3) does not add up, so the line
    // starts at (4, 1), neither at (-96, -99) nor at (7, 4).
    list.MoveSelection(P(100, 100), P(4, 1), nullptr, 4, 20075, 1, nullptr);
    auto* moved = static_cast<CTavLine*>(list.FindById(1));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->StartPoint().x, 4.0);
    EXPECT_EQ(moved->StartPoint().y, 1.0);
}

TEST_F(DrawingTransform, AnEmptyChainStillOpensARecord)
{
    Line(0, 0, 1, 0);
    const int before = list.GetUndoCount();
    list.MoveSelection(P(0, 0), P(1, 1), nullptr, 4, 20075, 2, nullptr);
    // The undo count grows by one even though no entity was added.
    EXPECT_EQ(list.GetUndoCount(), before + 1);
    EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace drawing_transform_test
