/*
 * Checks command clean-up and angled lines on a fresh drawing whose layers are reset first: for
 * the same command, step 2 clears the drag list id but keeps the pick, while step 3 empties the
 * pick list and deletes the picked line.
 */
#include <gtest/gtest.h>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"

TEST(EditCleanUp, TangentCandidatesGoAtStepThreeAndTheDragListIsForgotten)
{
    CEntityList drawing;
    drawing.ResetLayers();
    CTavLine* line = drawing.AddLineOnLayer({0, 0, 0}, {1, 0, 0}, 0, 0, 0);
    drawing.AddToSelection(line, 0x0000FF, nullptr);
    drawing.SetDragDisplayListId(7);
    const int command = 20149;
    int step = 2;
    drawing.EndCommandCleanUp(nullptr, &command, &step);
    EXPECT_EQ(drawing.GetDragDisplayListId(), 0u);
    EXPECT_EQ(drawing.GetPickCount(), 1);
    step = 3;
    drawing.EndCommandCleanUp(nullptr, &command, &step);
    EXPECT_EQ(drawing.GetPickCount(), 0);
    EXPECT_TRUE(line->IsDeleted());
}

TEST(EditCleanUp, LineAtAngleRefusesAZeroLength)
{
    CEntityList drawing;
    drawing.ResetLayers();
    EXPECT_EQ(drawing.AddLineAtAngle({0, 0, 0}, 90, 0.0, 20158), nullptr);
    CTavLine* line = drawing.AddLineAtAngle({1, 1, 0}, 90, 2.0, 20158);
    ASSERT_NE(line, nullptr);
    rxyzcoord_record end{};
    line->GetEndPoint(end);
    EXPECT_NEAR(end.x, 1, 1e-6);
    EXPECT_NEAR(end.y, 3, 1e-6);
    // The refused zero-length line left no undo step; this one is the second call's.
    EXPECT_EQ(drawing.GetUndoCount(), 1);
}
