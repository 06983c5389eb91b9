// Chains of entity lists and the orientation transforms of the turning
// drawing.
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"

#include <gtest/gtest.h>

#include <iterator>

#include "DrawingTestSupport.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace drawing_chain_test {

using drawing_test::P;

// The index counts nodes from the front and must stay below the count. The cast is unchecked, so
// the entity there has to be a line. The reference lasts only as long as the list keeps that
// entity.
CTavLine& LineAt(CEntityList& list, int index)
{
    return static_cast<CTavLine&>(**std::next(list.Entities().begin(), index));
}

void ExpectLine(const CTavLine& line, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(line.StartPoint().x, x1, 1e-9);
    EXPECT_NEAR(line.StartPoint().y, y1, 1e-9);
    EXPECT_NEAR(line.EndPoint().x, x2, 1e-9);
    EXPECT_NEAR(line.EndPoint().y, y2, 1e-9);
}

// The second line touches (10, 0) by its end, so it has to be turned round to carry on from there.
// Ids follow the chain from 1, which leaves 3 as the next.
TEST(DrawingChain, ArrangeIntoChainOrientsAndRenumbers)
{
    CEntityList list;
    list.AddLine(P(0, 0), P(10, 0));
    list.AddLine(P(10, 10), P(10, 0));
    list.ArrangeIntoChain();
    ExpectLine(LineAt(list, 1), 10, 0, 10, 10);
    EXPECT_EQ(LineAt(list, 0).GetId(), 1);
    EXPECT_EQ(LineAt(list, 1).GetId(), 2);
    EXPECT_EQ(list.GetNextId(), 3u);
}

// Both joining lines start at (10, 0), so the earlier one is turned and the later one keeps its
// direction. The line that touches neither stays in the list and comes out ahead of the chain,
// although it was added last.
TEST(DrawingChain, ArrangeIntoChainReversesAFirstMemberTouchingByItsStart)
{
    CEntityList list;
    list.AddLine(P(10, 0), P(0, 0));
    list.AddLine(P(10, 0), P(10, 10));
    list.AddLine(P(50, 50), P(60, 60));  // never joins
    list.ArrangeIntoChain();
    ASSERT_EQ(list.GetCount(), 3);
    ExpectLine(LineAt(list, 0), 50, 50, 60, 60);
    ExpectLine(LineAt(list, 1), 0, 0, 10, 0);
    ExpectLine(LineAt(list, 2), 10, 0, 10, 10);
}

TEST(DrawingChain, ReverseChain)
{
    CEntityList list;
    list.AddLine(P(0, 0), P(1, 0));
    list.AddLine(P(1, 0), P(2, 0));
    list.AddArc(drawing_test::Arc(2, 1, 1, 270, 360));
    list.ReverseChain();
    auto* arc = dynamic_cast<CTavArc*>(list.Entities().front().get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetOrientation(), CTavArc::CLOCKWISE);
    ExpectLine(LineAt(list, 1), 2, 0, 1, 0);
    ExpectLine(LineAt(list, 2), 1, 0, 0, 0);
}

// The members already run head to tail, so only the starting place moves: the line leaving (10,
// 10) comes first and the one arriving there last. The 0 reports that no member was left over.
TEST(DrawingChain, OrderChainFromAPointOnAClosedSquare)
{
    CEntityList list;
    list.AddLine(P(0, 0), P(10, 0));
    list.AddLine(P(10, 0), P(10, 10));
    list.AddLine(P(10, 10), P(0, 10));
    list.AddLine(P(0, 10), P(0, 0));
    EXPECT_EQ(list.OrderChainFromPoint(P(10, 10)), 0);
    ASSERT_EQ(list.GetCount(), 4);
    ExpectLine(LineAt(list, 0), 10, 10, 0, 10);
    ExpectLine(LineAt(list, 1), 0, 10, 0, 0);
    ExpectLine(LineAt(list, 3), 10, 0, 10, 10);
}

// Members after a gap are kept and reported, never dropped.
TEST(DrawingChain, OrderChainFromPointKeepsMembersAfterAGap)
{
    CEntityList list;
    list.AddLine(P(20, 0), P(30, 0));  // beyond the gap
    list.AddLine(P(10, 0), P(5, 0));
    list.AddLine(P(10, 5), P(10, 0));  // ends at P
    // The chain runs (10, 5), (10, 0), (5, 0) and finds nothing to join there. The line from (20,
    // 0) goes behind it unturned, and the result is 1 instead of 0.
    EXPECT_EQ(list.OrderChainFromPoint(P(10, 5)), 1);
    ASSERT_EQ(list.GetCount(), 3);
    ExpectLine(LineAt(list, 0), 10, 5, 10, 0);
    ExpectLine(LineAt(list, 1), 10, 0, 5, 0);
    ExpectLine(LineAt(list, 2), 20, 0, 30, 0);
}

TEST(DrawingChain, OrderChainUsesTheChainingTolerance)
{
    // Both tolerances live outside the list and outlast this test, so the old chaining value is
    // kept and put back at the end. The two lines are 0.005 apart in x, within the 0.01 set here.
    const double previous = GetChainingTolerance();
    const double geometry = GetGeometryTolerance();
    SetChainingTolerance(0.01);
    CEntityList list;
    list.AddLine(P(0, 0), P(10, 0));
    list.AddLine(P(10.005, 0), P(10, 10));
    EXPECT_EQ(list.OrderChainFromPoint(P(0, 0)), 0);
    EXPECT_DOUBLE_EQ(GetGeometryTolerance(), geometry) << "the geometry tolerance comes back";
    SetChainingTolerance(previous);
}

// The second argument is a position to pass over, and NoPosition passes over none. Only one line
// starts at (1, 0), so skipping it leaves no answer.
TEST(DrawingChain, FindStartingAndEndingSkipsTheGivenPosition)
{
    CEntityList list;
    list.AddLine(P(0, 0), P(1, 0));
    list.AddLine(P(1, 0), P(2, 0));
    auto second = list.FindEntityStartingAt(P(1, 0), list.NoPosition());
    ASSERT_NE(second, list.NoPosition());
    EXPECT_EQ(list.FindEntityStartingAt(P(1, 0), second), list.NoPosition());
    EXPECT_EQ(list.FindEntityEndingAt(P(1, 0), list.NoPosition()), list.Entities().begin());
}

// Two stretches of the square join (10, 0) to (0, 10), one through (10, 10) and one through (0,
// 0). The point c picks between them: (10, 5) lies on the first, (0, 5) on the second. The two
// lines of the chosen stretch stay and the others leave the list.
TEST(DrawingChain, WalkChainBetweenPointsKeepsTheStretchHoldingC)
{
    for (bool cOnStretch : {true, false}) {
        CEntityList list;
        list.AddLine(P(0, 0), P(10, 0));
        list.AddLine(P(10, 0), P(10, 10));
        list.AddLine(P(10, 10), P(0, 10));
        list.AddLine(P(0, 10), P(0, 0));
        const rxyzcoord_record c = cOnStretch ? P(10, 5) : P(0, 5);
        list.WalkChainBetweenPoints(0x400, P(10, 0), P(0, 10), c);
        if (cOnStretch) {
            ASSERT_EQ(list.GetCount(), 2);
            ExpectLine(LineAt(list, 0), 10, 0, 10, 10);
            EXPECT_EQ(LineAt(list, 0).IsSelected(), 1);
        } else {
            ASSERT_EQ(list.GetCount(), 2);
            ExpectLine(LineAt(list, 0), 0, 0, 10, 0);
        }
    }
    CEntityList open;
    open.AddLine(P(0, 0), P(1, 0));
    open.AddLine(P(1, 0), P(2, 0));
    open.AddLine(P(2, 0), P(3, 0));
    open.AddLine(P(3, 0), P(4, 0));
    open.WalkChainBetweenPoints(0x400, P(1, 0), P(3, 0),
                                P(kUndefinedCoordinate, kUndefinedCoordinate));
    ASSERT_EQ(open.GetCount(), 2);
    ExpectLine(LineAt(open, 0), 1, 0, 2, 0);
}

// An arc from 30 to 30 degrees spans nothing and goes, but one from 0 to 360 must not be taken for
// the same case just because its ends meet.
TEST(DrawingChain, RemoveDegenerateEntitiesLeavesFullCirclesAndPicksNothingFreed)
{
    CEntityList list;
    list.ResetLayers();
    list.AddLine(P(1, 1), P(1, 1));
    const int erasedId = list.AddLine(P(2, 2), P(2, 2));
    list.FindById(erasedId)->SetDeleted(1);
    list.AddArc(drawing_test::Arc(0, 0, 5, 0, 360));
    list.AddArc(drawing_test::Arc(0, 0, 5, 30, 30));
    list.AddLine(P(0, 0), P(1, 0));
    // The pick list holds bare pointers, so a freed entity has to leave it too. This pointer must
    // not be read after the removal.
    CTavEntity* degenerate = list.Entities().front().get();
    degenerate->SetSelected(1);
    list.GetPickList() = {degenerate};
    list.RemoveDegenerateEntities();
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPickCount(), 0);
}

TEST(OrientTransforms, OrientPointCodes)
{
    struct Case {
        int code, mode;
        double x, y;
    };
    // 102 and 103 each flip one axis, 104 both, and 105 swaps x and y. 106 and 108 are opposite
    // quarter turns, so mode 2 of one equals mode 1 of the other. Mode 3 and code 109 leave the
    // point as it was, yet still answer 1.
    for (const Case& c : {Case{101, 1, 3, 1}, Case{102, 1, 3, -1}, Case{103, 1, -3, 1},
                          Case{104, 1, -3, -1}, Case{105, 1, 1, 3}, Case{106, 1, -1, 3},
                          Case{106, 2, 1, -3}, Case{107, 1, -1, -3}, Case{108, 1, 1, -3},
                          Case{108, 2, -1, 3}, Case{106, 3, 3, 1}, Case{109, 1, 3, 1}}) {
        rxyzcoord_record p = P(3, 1);
        EXPECT_EQ(OrientPoint(c.code, c.mode, p), 1);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.code << " " << c.mode;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.code << " " << c.mode;
        if (c.mode == 1) {
            OrientPoint(c.code, 2, p);
            EXPECT_DOUBLE_EQ(p.x, 3) << "mode 2 undoes " << c.code;
            EXPECT_DOUBLE_EQ(p.y, 1) << "mode 2 undoes " << c.code;
        }
    }
}

TEST(OrientTransforms, LinesAndArcs)
{
    CTavLine line(P(1, 2), P(4, 6));
    EXPECT_EQ(OrientLineEntity(103, 1, &line), 1);
    ExpectLine(line, -1, 2, -4, 6);

    CTavArc arc(drawing_test::Arc(10, 0, 5, 0, 90));
    EXPECT_EQ(OrientLineEntity(103, 1, &arc), 0);
    // The angles stay in counter-clockwise order whatever the sense: 0 to 90 with y negated covers
    // 270 to 0, and only CLOCKWISE tells that travel now runs from 0 down to 270.
    EXPECT_EQ(OrientArcEntity(102, 1, &arc), 1);
    EXPECT_EQ(arc.GetOrientation(), CTavArc::CLOCKWISE);
    EXPECT_NEAR(arc.GetStartAngle(), 270, 1e-6);
    EXPECT_NEAR(arc.GetEndAngle(), 0, 1e-6);

    CTavArc turned(drawing_test::Arc(10, 0, 5, 0, 90));
    EXPECT_EQ(OrientArcEntity(104, 1, &turned), 1);
    EXPECT_DOUBLE_EQ(turned.GetArcData().cx, -10);
    EXPECT_EQ(turned.GetOrientation(), CTavArc::COUNTER_CLOCKWISE);
    EXPECT_NEAR(turned.GetStartAngle(), 180, 1e-6);
    EXPECT_NEAR(turned.GetEndAngle(), 270, 1e-6);
}

TEST(OrientTransforms, QuarterTurns)
{
    rxyzcoord_record v = P(3, 1);
    RotateVectorQuarterTurns(1, 2, v);
    EXPECT_DOUBLE_EQ(v.x, -1);
    EXPECT_DOUBLE_EQ(v.y, 3);
    RotateVectorQuarterTurns(5, 1, v);
    EXPECT_DOUBLE_EQ(v.x, 1);

    arctype_record arc = drawing_test::Arc(0, 0, 1, 300, 350);
    // This quarter turn adds 90, and the sums 390 and 440 are brought back into one revolution as
    // 30 and 80.
    RotateArcAnglesQuarterTurns(1, 2, arc);
    EXPECT_NEAR(arc.start_angle, 30, 1e-9);
    EXPECT_NEAR(arc.end_angle, 80, 1e-9);
    arc = drawing_test::Arc(0, 0, 1, 10, 60);
    RotateArcAnglesQuarterTurns(1, 3, arc);
    EXPECT_NEAR(arc.start_angle, 280, 1e-9);
    EXPECT_NEAR(arc.end_angle, 330, 1e-9);

    int sense = 1;
    ReverseArcSenseForMirror(104, sense);
    EXPECT_EQ(sense, 1);
    ReverseArcSenseForMirror(105, sense);
    EXPECT_EQ(sense, 2);
    rxyzcoord_record target;
    CopyPointXYUnsetZ(P(4, 5), target);
    EXPECT_EQ(target.z, kUndefinedCoordinate);
}

TEST(OrientTransforms, ArcHelpers)
{
    // Each angle is measured from the centre to its point, and z comes from the centre. The order
    // of the points is kept, so swapping them gives 90 to 0, while equal points give a full
    // circle.
    arctype_record arc = ArcRecordFromEndPoints(P(10, 0), P(0, 10), rxyzcoord_record{0, 0, 7}, 10);
    EXPECT_NEAR(arc.start_angle, 0, 1e-9);
    EXPECT_NEAR(arc.end_angle, 90, 1e-9);
    EXPECT_DOUBLE_EQ(arc.cz, 7);
    arc = ArcRecordFromEndPoints(P(0, 10), P(10, 0), P(0, 0), 10);
    EXPECT_NEAR(arc.start_angle, 90, 1e-9);
    EXPECT_NEAR(arc.end_angle, 0, 1e-9);
    arc = ArcRecordFromEndPoints(P(10, 0), P(10, 0), P(0, 0), 3);
    EXPECT_DOUBLE_EQ(arc.start_angle, 0);
    EXPECT_DOUBLE_EQ(arc.end_angle, 360);

    circle_record circle;
    // The coefficients are those of x^2 + y^2 + Dx + Ey + F = 0: D = -2 * 2, E = -2 * 3 and F = 4
    // + 9 - 1 = 12.
    GetCircleEquation(drawing_test::Arc(2, 3, 1, 0, 90), circle);
    EXPECT_NEAR(circle.cx, 2, 1e-9);
    EXPECT_NEAR(circle.radius, 1, 1e-9);
    EXPECT_NEAR(circle.D, -4, 1e-9);
    EXPECT_NEAR(circle.E, -6, 1e-9);
    EXPECT_NEAR(circle.F, 12, 1e-9);
    circle_record untouched;
    untouched.cx = 42;
    GetCircleEquation(drawing_test::Arc(2, 3, 0, 0, 90), untouched);
    EXPECT_DOUBLE_EQ(untouched.cx, 42);
}

}  // namespace drawing_chain_test
