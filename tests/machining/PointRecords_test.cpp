/*
 * Exercises two containers that hand points back in last-in, first-out order: a stack of bare
 * coordinates, and a list of records that also carry an entity, a flag and a kind. In both, a pop
 * fills the caller's variable and returns 1, or returns 0 and leaves it alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CAreaPoint.h"
#include "machining/framework/operations/CPointStack.h"

TEST(PointStack, PushPutsInFrontPopTakesFront)
{
    CPointStack stack;
    stack.Push(1, 2, 3);
    stack.Push(4, 5, 6);
    ASSERT_EQ(stack.GetCount(), 2);
    rxyzcoord_record p;
    ASSERT_EQ(stack.Pop(p), 1);
    EXPECT_DOUBLE_EQ(p.x, 4);
    EXPECT_DOUBLE_EQ(p.z, 6);
    ASSERT_EQ(stack.Pop(p), 1);
    EXPECT_DOUBLE_EQ(p.y, 2);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(PointStack, PopOfEmptyStackFailsAndLeavesThePoint)
{
    CPointStack stack;
    rxyzcoord_record p{7, 8, 9};
    EXPECT_EQ(stack.Pop(p), 0);
    EXPECT_DOUBLE_EQ(p.x, 7);
}

TEST(PointStack, ContainsUsesGeometryToleranceInXAndY)
{
    const double saved = GetGeometryTolerance();
    // The tolerance is global, so it is saved here and put back at the end. With 1e-05, an offset
    // of 0.000005 matches and one of 0.0001 does not.
    SetGeometryTolerance(1e-05);
    CPointStack stack;
    stack.Push(10, 20, 0);
    EXPECT_EQ(stack.Contains(10.000005, 20, 0), 1);
    EXPECT_EQ(stack.Contains(10, 20, 55), 1);  // z plays no part
    EXPECT_EQ(stack.Contains(10.0001, 20, 0), 0);
    EXPECT_EQ(stack.Contains(10, 19.99, 0), 0);
    SetGeometryTolerance(saved);
}

TEST(AreaPoint, ConstructionAndListPopKeepEveryField)
{
    CAreaPoint plain;
    EXPECT_EQ(plain.GetKind(), 0);
    EXPECT_EQ(plain.GetEntity(), nullptr);

    CAreaPointList list;
    list.push_back(std::make_unique<CAreaPoint>(1, 1, 0, std::make_shared<CTavLine>(0, 0, 1, 1), 3));
    auto last = std::make_unique<CAreaPoint>(2, 5, 0, std::make_shared<CTavLine>(0, 5, 4, 5), 7);
    last->SetKind(42);
    // Taken before the move, because last is empty once the list owns the record.
    CTavEntity* entity = last->GetEntity();
    list.push_back(std::move(last));

    CAreaPoint popped;
    ASSERT_EQ(PopAreaPoint(list, popped), 1);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(popped.GetKind(), 42);
    EXPECT_EQ(popped.GetFlag(), 7);
    EXPECT_DOUBLE_EQ(popped.GetPoint().y, 5);
    // The entity outlives the record it came from.
    ASSERT_EQ(popped.GetEntity(), entity);
    EXPECT_EQ(popped.GetEntity()->GetType(), ENTITY_LINE);

    // Popped still holds the values of the earlier pop, so kind 42 below shows that a failed pop
    // writes nothing.
    list.clear();
    EXPECT_EQ(PopAreaPoint(list, popped), 0);
    EXPECT_EQ(popped.GetKind(), 42);
}
