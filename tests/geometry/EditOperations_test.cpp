// The edit operations on the drawing: trim, extend, break, the axes, the
// radius and chamfer between two objects, and rotate, mirror, scale and the
// layer copies of a selection.
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/edit/ChamferPointOnArc.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace edit_operations_test {

using drawing_test::Arc;
using drawing_test::P;

// Gives each test an empty drawing and helpers that put entities straight into it. The list owns
// the entities, so the raw pointers the helpers return are not to be used after RemoveAll.
class EditOperations : public ::testing::Test {
protected:
    void SetUp() override { list.ResetLayers(); }

    CTavLine* Line(double x1, double y1, double x2, double y2)
    {
        return list.AddLineOnLayer(P(x1, y1), P(x2, y2), 0, 0, 0);
    }
    CTavArc* ArcEntity(double cx, double cy, double r, double a0, double a1)
    {
        return list.AddArcOnLayer(Arc(cx, cy, r, a0, a1), 0, 0, 0);
    }
    // Sets the selected flag and the pick list entry together without going through
    // AddToSelection. The order of calls is the order of the picks.
    void Pick(CTavEntity* e)
    {
        e->SetSelected(1);
        list.GetPickList().push_back(e);
    }
    // Deleted entities stay in the list with their flag set, which is what lets Undo bring them
    // back, so results have to be filtered. The order is that of the list: untouched entities come
    // first and the pieces an operation adds come last, and the indexes used in the tests rely on
    // this.
    std::vector<CTavEntity*> Live()
    {
        std::vector<CTavEntity*> out;
        for (auto& e : list.Entities())
            if (!e->IsDeleted())
                out.push_back(e.get());
        return out;
    }
    static rxyzcoord_record Start(const CTavEntity* e)
    {
        rxyzcoord_record p{};
        e->GetStartPoint(p);
        return p;
    }
    static rxyzcoord_record End(const CTavEntity* e)
    {
        rxyzcoord_record p{};
        e->GetEndPoint(p);
        return p;
    }

    CEntityList list;
};

// The default tolerance suits expected values written with four decimals, such as the chamfer
// ends. z is not compared.
void ExpectPoint(const rxyzcoord_record& p, double x, double y, double tol = 1e-4)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

TEST_F(EditOperations, RadiusBetweenTwoLinesIsStoredAsComputedAndTrimsBoth)
{
    CTavLine* a = Line(20, 0, 0, 0);
    CTavLine* b = Line(0, 0, 0, 20);
    Pick(a);
    Pick(b);
    const int command = 20069, kind = 0, trim = 1, extend = 1, corner = 0;
    const double r = 5.0;
    // The lines meet at the origin, so a radius of 5 puts the centre at (5, 5) and the tangent
    // points at (5, 0) and (0, 5). The clicks at 15 lie on the parts to be kept.
    EXPECT_EQ(list.InsertRadius(P(15, 0), P(0, 15), 0, &command, nullptr, &r, &kind, &trim,
                                &extend, &corner),
              1);
    EXPECT_EQ(a->IsDeleted(), 1);
    EXPECT_EQ(b->IsDeleted(), 1);
    EXPECT_EQ(list.GetPickCount(), 0);
    const auto live = Live();
    ASSERT_EQ(live.size(), 3u);
    // Both trimmed lines run from their far end towards the corner. The second was drawn from (0,
    // 0) to (0, 20), so its piece is reversed.
    ExpectPoint(Start(live[0]), 20, 0);
    ExpectPoint(End(live[0]), 5, 0);
    ExpectPoint(Start(live[1]), 0, 20);
    ExpectPoint(End(live[1]), 0, 5);
    ASSERT_EQ(live[2]->GetType(), ENTITY_ARC);
    const arctype_record& fillet = static_cast<CTavArc*>(live[2])->GetArcData();
    EXPECT_NEAR(fillet.cx, 5.0, 1e-9);
    EXPECT_NEAR(fillet.cy, 5.0, 1e-9);
    // The angles are stored as computed, not reduced to one turn: 540 is the same direction as
    // 180, so the arc sweeps from (0, 5) at 180 to (5, 0) at 270 degrees.
    EXPECT_NEAR(fillet.start_angle, 540.0, 1e-9);
    EXPECT_NEAR(fillet.end_angle, 270.0, 1e-9);
    // Two deletions and three new entities form one undo step, so a single Undo restores both
    // lines and removes all the pieces.
    EXPECT_EQ(list.GetUndoCount(), 1);
    list.Undo(nullptr);
    EXPECT_EQ(a->IsDeleted(), 0);
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(EditOperations, ChamferCases)
{
    // For type 1, d1 and d2 are distances from the corner along the first and second object. For
    // type 2, d2 is an angle in degrees, and the chamfer leaves the first object at d1 in that
    // direction.
    struct Case {
        const char* name;
        bool arc;
        int type;
        double d1, d2;
        rxyzcoord_record chamferEnd;
        // Start angle of the shortened arc, compared in the arc cases alone. A distance of 5 on
        // radius 10 is 0.5 radian, or 28.6479 degrees, which gives the chamfer end (-10 + 10 cos
        // 0.5, 10 sin 0.5) = (-1.2242, 4.7943). With 20 degrees, the height is 5.1793 times tan 20
        // = 1.8851, at 10.8659 degrees on the arc.
        double arcStart;
    } cases[] = {
        {"two lines, 5 and 3", false, 1, 5, 3, {0, 3, 0}, 0},
        {"two lines, distance 5 angle 135", false, 2, 5, 135, {0, 5, 0}, 0},
        {"line and arc, 5 and 5", true, 1, 5, 5, {-1.2242, 4.7943, 0}, 28.6479},
        {"line and arc, distance 5 angle 20", true, 2, 5, 20, {-0.1793, 1.8851, 0}, 10.8659},
    };
    for (const Case& c : cases) {
        CEntityList& l = list;
        l.RemoveAll();
        CTavLine* line = Line(20, 0, 0, 0);
        // The arc starts at the origin, its angle 0, so it meets the line at the same corner as
        // the second line does.
        CTavEntity* second = c.arc ? static_cast<CTavEntity*>(ArcEntity(-10, 0, 10, 0, 90))
                                   : static_cast<CTavEntity*>(Line(0, 0, 0, 20));
        Pick(line);
        Pick(second);
        const int command = 20070, step = 2, trim = 1, extend = 1, corner = 0;
        EXPECT_EQ(l.Chamfer(P(15, 0), c.arc ? P(-10, 10) : P(0, 15), &c.type, &c.d1, &c.d2,
                            nullptr, &command, nullptr, &step, &trim, &extend, &corner),
                  1)
            << c.name;
        const auto live = Live();
        ASSERT_EQ(live.size(), 3u) << c.name;
        // Here the trimmed line starts at the cut and runs outwards, the reverse of what
        // InsertRadius leaves.
        ExpectPoint(Start(live[0]), 5, 0);
        ExpectPoint(End(live[0]), 20, 0);
        ExpectPoint(Start(live[2]), 5, 0);
        ExpectPoint(End(live[2]), c.chamferEnd.x, c.chamferEnd.y);
        if (c.arc) {
            const arctype_record& kept = static_cast<CTavArc*>(live[1])->GetArcData();
            EXPECT_NEAR(kept.start_angle, c.arcStart, 1e-3) << c.name;
            EXPECT_NEAR(kept.end_angle, 90.0, 1e-3) << c.name;
        }
    }
}

TEST_F(EditOperations, ChamferPointOnArcShortensAlongTheArc)
{
    CTavArc arc(Arc(0, 0, 10, 0, 90));
    arctype_record piece{};
    rxyzcoord_record point{};
    const double five = 5.0, twenty = 20.0;
    // The second point names the end that is cut back and the first the side that stays. Cutting 5
    // off at (10, 0) raises the start angle to 28.6479; with the points exchanged the end angle
    // falls to 90 - 28.6479 = 61.3521.
    EXPECT_EQ(ChamferPointOnArc(&arc, P(0, 10), P(10, 0), &five, &piece, &point), 1);
    EXPECT_NEAR(piece.start_angle, 28.6479, 1e-3);
    EXPECT_NEAR(piece.end_angle, 90.0, 1e-9);
    EXPECT_EQ(ChamferPointOnArc(&arc, P(10, 0), P(0, 10), &five, &piece, &point), 1);
    EXPECT_NEAR(piece.end_angle, 61.3521, 1e-3);
    // The quarter circle is about 15.7 long, so 20 cannot be taken off it, and the result is 4
    // instead of 1.
    EXPECT_EQ(ChamferPointOnArc(&arc, P(0, 10), P(10, 0), &twenty, &piece, &point), 4);
}

TEST_F(EditOperations, TrimRemovesThePickedPieceOfALine)
{
    CTavLine* target = Line(0, 0, 10, 0);
    Pick(Line(3, -1, 3, 1));
    Pick(Line(7, -1, 7, 1));
    const int command = 20073;
    // The click lies between the boundaries at x = 3 and x = 7, so that middle piece goes and both
    // outer pieces stay.
    const rxyzcoord_record click = P(5, 0.2);
    EXPECT_EQ(list.Trim(target, &click, &command), 1);
    EXPECT_EQ(target->IsDeleted(), 1);
    const auto live = Live();
    ASSERT_EQ(live.size(), 4u);
    // The two boundaries hold indexes 0 and 1. Each kept piece runs from an original end to its
    // cut, so the second goes from 10 back to 7.
    ExpectPoint(Start(live[2]), 0, 0);
    ExpectPoint(End(live[2]), 3, 0);
    ExpectPoint(Start(live[3]), 10, 0);
    ExpectPoint(End(live[3]), 7, 0);
    const rxyzcoord_record off = P(5, 5);
    CTavLine* lonely = Line(20, 20, 30, 20);
    // No boundary crosses this line and the click is not on it; the result is 2.
    EXPECT_EQ(list.Trim(lonely, &off, &command), 2);
}

// A zero-length boundary in the pick list and a referenced zero-length line
// stay valid through a trim; free zero-length lines are swept.
TEST_F(EditOperations, TrimNeverDestroysPickedOrReferencedEntities)
{
    CTavLine* target = Line(0, 0, 10, 0);
    CTavLine* pickedDot = Line(4, 4, 4, 4);
    CTavLine* usedDot = Line(6, 6, 6, 6);
    usedDot->SetRefCount(1);
    Line(8, 8, 8, 8);
    Pick(pickedDot);
    Pick(Line(5, -1, 5, 1));
    const int command = 20073;
    const rxyzcoord_record click = P(8, 0);
    EXPECT_EQ(list.Trim(target, &click, &command), 1);
    ASSERT_EQ(list.GetPickCount(), 2);
    // The pick list holds plain pointers, so sweeping a picked entity would leave a dangling entry
    // behind.
    EXPECT_EQ(list.GetPickList()[0], pickedDot);
    EXPECT_EQ(pickedDot->GetType(), ENTITY_LINE);
    EXPECT_EQ(list.FindById(usedDot->GetId()), usedDot);
    int dots = 0;
    // Counts over the whole list, deleted entities included, because a swept line has to be gone
    // and not just flagged.
    for (auto& e : list.Entities())
        if (e->GetType() == ENTITY_LINE && Start(e.get()).x == End(e.get()).x &&
            Start(e.get()).y == End(e.get()).y)
            ++dots;
    EXPECT_EQ(dots, 2) << "only the free zero-length line is swept";
}

// An arc of orientation 1 is cut on its own sweep, not on its complement.
TEST_F(EditOperations, TrimAndBreakCutAnArcOfOrientationOneOnItsOwnSweep)
{
    CTavArc* arc = ArcEntity(0, 0, 10, 0, 90);
    arc->SetOrientation(CTavArc::CLOCKWISE);
    Pick(Line(0, 0, 20, 20));
    const int trim = 20073;
    // The click is at about 80 degrees and the boundary crosses at 45, so the piece from 45 to 90
    // is removed. Orientation changes the drawing direction but leaves the stored angles as they
    // are.
    const rxyzcoord_record click = P(1.7, 9.8);
    ASSERT_EQ(list.Trim(arc, &click, &trim), 1);
    auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    const arctype_record& kept = static_cast<CTavArc*>(live[1])->GetArcData();
    EXPECT_NEAR(kept.start_angle, 0.0, 1e-6);
    EXPECT_NEAR(kept.end_angle, 45.0, 1e-6);

    list.RemoveAll();
    CTavArc* other = ArcEntity(0, 0, 10, 0, 90);
    other->SetOrientation(CTavArc::CLOCKWISE);
    Pick(other);
    const int breakCommand = 20072, step = 2;
    const double aperture = 1.0;
    const rxyzcoord_record at = P(7.0710678, 7.0710678);
    // One click breaks an open arc, here at 45 degrees, into 0 to 45 and 45 to 90. A full circle
    // needs two, as the next test shows.
    ASSERT_EQ(list.Break(&at, &breakCommand, &aperture, &step), 1);
    live = Live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_NEAR(static_cast<CTavArc*>(live[0])->GetArcData().start_angle, 0.0, 1e-6);
    EXPECT_NEAR(static_cast<CTavArc*>(live[0])->GetArcData().end_angle, 45.0, 1e-6);
    EXPECT_NEAR(static_cast<CTavArc*>(live[1])->GetArcData().end_angle, 90.0, 1e-6);
}

// A piece without length would read as a full circle or a point: refused.
TEST_F(EditOperations, BreakRefusesPiecesWithoutLength)
{
    const int command = 20072;
    const double aperture = 1.0;
    CTavLine* line = Line(0, 0, 10, 0);
    Pick(line);
    int step = 2;
    // Breaking at the very end would leave a piece of length zero.
    const rxyzcoord_record atEnd = P(10, 0);
    EXPECT_EQ(list.Break(&atEnd, &command, &aperture, &step), 2);
    // Three units off the line is beyond the aperture of 1.0.
    const rxyzcoord_record far = P(5, 3);
    EXPECT_EQ(list.Break(&far, &command, &aperture, &step), 2);
    EXPECT_EQ(line->IsDeleted(), 0);

    list.RemoveAll();
    CTavArc* circle = ArcEntity(0, 0, 10, 0, 360);
    Pick(circle);
    const rxyzcoord_record first = P(10, 0), same = P(10.2, 0);
    // One point cannot divide a circle, so the first click returns 3 and is remembered; the caller
    // then passes the second point with step 3.
    EXPECT_EQ(list.Break(&first, &command, &aperture, &step), 3);
    step = 3;
    // (10.2, 0) falls on the same angle 0 as the first point. The refusal keeps that first point,
    // so the next click at 90 degrees still completes the break.
    EXPECT_EQ(list.Break(&same, &command, &aperture, &step), 2);
    const rxyzcoord_record top = P(0, 10);
    EXPECT_EQ(list.Break(&top, &command, &aperture, &step), 1);
    const auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_NEAR(static_cast<CTavArc*>(live[0])->GetArcData().start_angle, 0.0, 1e-6);
    EXPECT_NEAR(static_cast<CTavArc*>(live[0])->GetArcData().end_angle, 90.0, 1e-6);
}

TEST_F(EditOperations, TrimOfACircleKeepsTheOtherSide)
{
    CTavArc* circle = ArcEntity(0, 0, 10, 0, 360);
    Pick(Line(-20, 0, 20, 0));
    const int command = 20073;
    const rxyzcoord_record click = P(0, -10);
    // The boundary passes through the centre and cuts the circle at 0 and 180 degrees. The click
    // at the bottom removes the lower half.
    ASSERT_EQ(list.Trim(circle, &click, &command), 1);
    const auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    const arctype_record& kept = static_cast<CTavArc*>(live[1])->GetArcData();
    EXPECT_NEAR(kept.start_angle, 0.0, 1e-6);
    EXPECT_NEAR(kept.end_angle, 180.0, 1e-6);
}

TEST_F(EditOperations, ExtendReachesTheNearestBoundaryBeyondThePickedEnd)
{
    CTavLine* line = Line(0, 0, 5, 0);
    Pick(Line(12, -1, 12, 1));
    Pick(Line(8, -1, 8, 1));
    const int command = 20074;
    const double aperture = 1.0;
    const rxyzcoord_record click = P(4, 0);
    // The farther boundary was picked first, so it is distance that decides, not pick order. The
    // click at x = 4 selects the end at x = 5.
    ASSERT_EQ(list.Extend(line, &click, nullptr, &command, &aperture), 1);
    const auto live = Live();
    ExpectPoint(Start(live.back()), 0, 0);
    ExpectPoint(End(live.back()), 8, 0);
    CTavArc* circle = ArcEntity(30, 30, 2, 0, 360);
    // A full circle has no end to extend, which has its own result, 6.
    EXPECT_EQ(list.Extend(circle, &click, nullptr, &command, &aperture), 6);
}

TEST_F(EditOperations, TrimAndExtendToTheAxes)
{
    CTavLine* crossing = Line(-5, -5, 5, 5);
    Line(-20, -20, 20, 20);  // extents
    Pick(crossing);
    const int trim = 20269;
    const double aperture = 1.0;
    const rxyzcoord_record outside = P(4, 4);
    ASSERT_EQ(list.TrimToAxis(&outside, &trim, &aperture), 1);
    ExpectPoint(Start(Live().back()), -5, -5);
    ExpectPoint(End(Live().back()), 0, 0);

    CTavLine* horizontal = Line(3, 7, 9, 7);
    Pick(horizontal);
    // The click is nearer the end at x = 3, so that end moves to x = 0. The new line starts at the
    // end that stayed, (9, 7).
    ASSERT_EQ(list.ExtendToAxis(P(4, 7), nullptr, 20270, aperture, 1), 1);
    ExpectPoint(Start(Live().back()), 9, 7);
    ExpectPoint(End(Live().back()), 0, 7);
    EXPECT_EQ(list.GetPickCount(), 0);
}

TEST_F(EditOperations, MirrorRotateAndScaleOfTheSelection)
{
    CTavLine* line = Line(5, 12, 6, 12);
    Pick(line);
    // The chain is emptied and refilled from the new pick before each transformation, so that the
    // entities of the previous one do not take part again.
    list.DeleteChainEntities();
    list.AppendPendingToChain();
    list.BasePointPending() = 1;
    list.MirrorSelection(P(0, 10), P(10, 10), nullptr, 4, 20077, 1, nullptr);
    ExpectPoint(Start(Live().back()), 5, 8);

    CTavLine* spoke = Line(0, 0, 10, 0);
    Pick(spoke);
    list.DeleteChainEntities();
    list.AppendPendingToChain();
    list.BasePointPending() = 1;
    const rxyzcoord_record dragged = P(8.660254, 5);  // 30 degrees
    list.RotateSelection(P(0, 0), dragged, nullptr, 3, 20076, 2, 1, nullptr);
    const rxyzcoord_record typed{90.0, 0.0, 0.0};
    // The typed angle arrives in x. It replaces the 30 degrees already dragged and does not add to
    // them: the end lands at 90 degrees, not at 120.
    list.RotateSelection(P(0, 0), typed, nullptr, 4, 20076, 1, 0, nullptr);
    ExpectPoint(End(Live().back()), 0, 10);
    EXPECT_EQ(spoke->IsDeleted(), 0) << "kept when copies are asked for";

    Pick(spoke);
    list.DeleteChainEntities();
    list.AppendPendingToChain();
    // The factor arrives in x. The scaled line replaces the original, which is deleted, unlike the
    // rotation with copies above.
    list.ApplyScale(P(0, 0), rxyzcoord_record{2.0, 0, 0}, 20078, nullptr);
    ExpectPoint(End(Live().back()), 20, 0);
    EXPECT_EQ(spoke->IsDeleted(), 1);
}

TEST_F(EditOperations, UndoTakesTheLayerCopiesBack)
{
    const int layer = list.AddLayer("Copies", 0, 1, 0x00FF00, 0, 1, 0x00FF00);
    CTavLine* line = Line(0, 0, 1, 0);
    Pick(line);
    // The chain has to be filled while the selection still exists; after that the selection can be
    // cleared without losing the copies.
    list.AppendPickedToChainOnLayer(layer);
    list.ClearSelection(0);
    list.AddChainAsNewEntities(0, 0);
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_EQ(Live().back()->GetLayerId(), layer);
    list.Undo(nullptr);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(Live().front(), line);
    list.Redo(nullptr);
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(EditOperations, ArcsExtendOnTheirCircleAndCirclesTrimToAnAxis)
{
    CTavArc* arc = ArcEntity(0, 0, 10, 0, 45);
    Pick(Line(0, -20, 0, 20));
    const int extend = 20074;
    const double aperture = 1.0;
    // The click is at about 49 degrees, next to the end at 45. Of the crossings with x = 0, at 90
    // and 270 degrees, the end reaches 90.
    const rxyzcoord_record click = P(6.5, 7.5);
    ASSERT_EQ(list.Extend(arc, &click, nullptr, &extend, &aperture), 1);
    const arctype_record& longer = static_cast<CTavArc*>(Live().back())->GetArcData();
    EXPECT_NEAR(longer.start_angle, 0.0, 1e-6);
    EXPECT_NEAR(longer.end_angle, 90.0, 1e-6);

    list.RemoveAll();
    CTavArc* circle = ArcEntity(20, 0, 10, 0, 360);
    Pick(circle);
    const int trim = 20269;
    const rxyzcoord_record below = P(20, -10);
    // The horizontal axis cuts this circle at 0 and 180 degrees, and the click below removes the
    // lower half.
    ASSERT_EQ(list.TrimToAxis(&below, &trim, &aperture), 1);
    const arctype_record& kept = static_cast<CTavArc*>(Live().back())->GetArcData();
    EXPECT_NEAR(kept.start_angle, 0.0, 1e-6);
    EXPECT_NEAR(kept.end_angle, 180.0, 1e-6);
}

}  // namespace edit_operations_test
