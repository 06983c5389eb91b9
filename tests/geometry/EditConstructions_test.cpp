/*
 * Exercises constructions that build entities from picks and clicks. Candidate arcs are kept in a
 * second CEntityList, so the drawing's own entities and undo steps stay as they were until
 * ChooseCandidate accepts one, records a single undo step and empties the candidates. The line
 * constructions work on the picked line, so it has to be selected before they are called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace editconstructionstest {

arctype_record Record(double cx, double cy, double r, double start, double end)
{
    arctype_record a;
    a.cx = cx;
    a.cy = cy;
    a.radius = r;
    a.start_angle = start;
    a.end_angle = end;
    return a;
}

TEST(EditConstructions, AChoosingClickAtTwiceTheApertureChoosesNothing)
{
    CEntityList drawing, candidates;
    drawing.ResetLayers();
    candidates.AddArcEntity(Record(0, 0, 5, 0, 180), 0, 2, 0x0000FF);
    candidates.AddArcEntity(Record(0, 0, 5, 180, 360), 0, 1, 0x0000FF);
    // The click is 2 away from the radius 5 arc, exactly twice the aperture of 1.0, which is
    // already outside. The later click at 6.99 is 1.99 away and is accepted.
    EXPECT_EQ(drawing.ChooseCandidate(candidates, {0, 7, 0}, 1.0, 20147, 0), nullptr);
    EXPECT_EQ(candidates.GetCount(), 2);
    EXPECT_EQ(drawing.GetUndoCount(), 0);
    CTavEntity* kept = drawing.ChooseCandidate(candidates, {0, -6.99, 0}, 1.0, 20147, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<CTavArc*>(kept)->GetStartAngle(), 180);
    EXPECT_EQ(kept->GetLineWidth(), 1);
    EXPECT_EQ(candidates.GetCount(), 0);
    ASSERT_EQ(drawing.GetUndoCount(), 1);
    drawing.Undo(nullptr);
    EXPECT_TRUE(kept->IsDeleted());
}

TEST(EditConstructions, LineConstructionsOnTheUnboundedPickedLine)
{
    CEntityList drawing;
    drawing.ResetLayers();
    CTavLine* line = drawing.AddLineOnLayer({0, 0, 0}, {10, 0, 0}, 0, 0, 0);
    drawing.AddToSelection(line, 0x0000FF, nullptr);
    // The foot of the perpendicular, (20, 0), lies beyond the line's end at x = 10.
    ASSERT_EQ(drawing.LinePerpendicularFromPoint({20, 5, 0}), 1);
    EXPECT_EQ(drawing.GetPickCount(), 0);
    rxyzcoord_record end{};
    drawing.Entities().back()->GetEndPoint(end);
    EXPECT_NEAR(end.x, 20, 1e-9);
    EXPECT_NEAR(end.y, 0, 1e-9);
    EXPECT_EQ(drawing.GetUndoCount(), 1);
}

// The line of the second try with its ends exchanged is a copy: the picked
// line keeps its direction, and nothing about it goes outside undo.
TEST(EditConstructions, TangentPointRadiusLeavesThePickedLineAsItWas)
{
    CEntityList drawing, candidates;
    drawing.ResetLayers();
    CTavLine* line = drawing.AddLineOnLayer({10, 0, 0}, {0, 0, 0}, 0, 0, 0);
    drawing.AddToSelection(line, 0x0000FF, nullptr);
    // A circle of radius 4 through (3, 4) that touches y = 0 has its centre at (7, 4) or (-1, 4);
    // with the pick at x = 5 the one at 7 remains.
    drawing.TanPointRadiusCandidates({5, 0, 0}, {3, 4, 0}, 4, candidates, 0.5, 20153);
    rxyzcoord_record s{}, e{};
    line->GetStartPoint(s);
    line->GetEndPoint(e);
    EXPECT_DOUBLE_EQ(s.x, 10);
    EXPECT_DOUBLE_EQ(e.x, 0);
    ASSERT_EQ(candidates.GetCount(), 1);
    const arctype_record& c = static_cast<CTavArc&>(*candidates.Entities().front()).GetArcData();
    EXPECT_NEAR(c.cx, 7, 1e-6);
    EXPECT_NEAR(c.cy, 4, 1e-6);
    EXPECT_EQ(drawing.GetCount(), 1);
    EXPECT_EQ(drawing.GetUndoCount(), 0);
}

}  // namespace editconstructionstest
