// Geometric queries and transforms of the basic entities and the helpers
// they share.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MathTestSupport.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/MathCore.h"

namespace entgeometry_test {

// Pins down the geometry of lines, arcs, points and texts with small figures that can be worked
// out by hand, then compares two ways of getting an arc's box over many generated arcs. Tests
// build their input with P and mathtest::Arc, call a query or transform, and compare x and y
// through ExpectPoint. The tolerances are global state shared by the entities, so a test that
// changes the geometry tolerance has to put it back before it ends.
rxyzcoord_record P(double x, double y, double z = 0.0)
{
    return rxyzcoord_record{x, y, z};
}

// The z is not compared; tests that depend on it check it separately.
void ExpectPoint(const rxyzcoord_record& p, double x, double y, double tolerance = 1e-6)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

using mathtest::Arc;

TEST(EntityBase, NewEntitiesAndReferenceCount)
{
    CTavLine line;
    CTavArc arc;
    CTavPoint point;
    CTavText text;
    for (CTavEntity* e : std::initializer_list<CTavEntity*>{&line, &arc, &point, &text}) {
        EXPECT_EQ(e->GetColor(), 0xFFFFFFu);
        EXPECT_EQ(e->GetLineStyle(), 0);
        EXPECT_EQ(e->GetLineWidth(), 1);
        EXPECT_EQ(e->GetLayerId(), 0);
        EXPECT_EQ(e->GetId(), 0);
        EXPECT_EQ(e->IsDeleted() + e->IsSelected() + e->IsHidden(), 0);
    }
    // After -3 the count reads 0 and a single AddRef makes the line referenced, so a negative
    // count leaves no debt to work off.
    line.SetRefCount(-3);
    EXPECT_EQ(line.IsReferenced(), 0);
    EXPECT_EQ(line.GetRefCount(), 0);
    line.AddRef();
    EXPECT_EQ(line.IsReferenced(), 1);
}

TEST(EntityBase, PointHelpers)
{
    rxyzcoord_record p = P(1.0, 0.0);
    RotatePoint(p, 0.0, 0.0, 0.0, 90.0);
    ExpectPoint(p, 0.0, 1.0);
    p = P(1.0, 2.0);
    // An axis through the origin at angle 0 is the x axis, so just the y changes sign.
    MirrorPoint(p, 0.0, 0.0, 0.0, 0.0);
    ExpectPoint(p, 1.0, -2.0);
    p = P(3.0, 3.0);
    // The distance from the centre is doubled: 1 + (3 - 1) * 2 = 5 in both coordinates.
    ScalePoint(p, 1.0, 1.0, 0.0, 2.0);
    ExpectPoint(p, 5.0, 5.0);
    p = P(0.0, 0.0, 7.0);
    RotatePoint(p, 0.0, 0.0, 0.0, 45.0);  // on the centre: stays
    ExpectPoint(p, 0.0, 0.0);

    CPointListArray list;
    EXPECT_EQ(AddUniquePoint(&list, P(1.0, 1.0)), 1);
    // Off by 0.000005 in x and y, this counts as the point already stored, so 0 is returned and
    // the list keeps its size.
    EXPECT_EQ(AddUniquePoint(&list, P(1.000005, 0.999995)), 0);
    EXPECT_EQ(AddUniquePoint(&list, P(2.0, 1.0)), 1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(AddUniquePoint(nullptr, P(0.0, 0.0)), 0);
}

TEST(EntityBase, ClipLineToRect)
{
    struct Case {
        double x1, y1, x2, y2;
        int result;
        double ex1, ey1, ex2, ey2;
    } cases[] = {
        {1, 1, 2, 2, 1, 1, 1, 2, 2},              // inside: unchanged
        {-5, 1, -2, 3, 0, -5, 1, -2, 3},          // both left
        {5, 5, 5, 15, 1, 5, 5, 5, 10},            // crosses the top
        {-5, 5, 15, 5, 1, 0, 5, 10, 5},           // crosses left and right
        {-5, -5, 15, 15, 1, 0, 0, 10, 10},        // the diagonal
    };
    for (const Case& c : cases) {
        // The clipping overwrites its arguments with the new ends, so it gets copies and the case
        // stays intact for the failure message.
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(ClipLineToRect(x1, y1, x2, y2, 0, 10, 0, 10), c.result) << c.x1 << "," << c.y1;
        // On a result of 0 the coordinates are not compared, so the expected ends in the "both
        // left" row have no effect.
        if (c.result == 1) {
            EXPECT_DOUBLE_EQ(x1, c.ex1);
            EXPECT_DOUBLE_EQ(y1, c.ey1);
            EXPECT_DOUBLE_EQ(x2, c.ex2);
            EXPECT_DOUBLE_EQ(y2, c.ey2);
        }
    }
}

TEST(EntityLine, Queries)
{
    CTavLine line(0.0, 0.0, 10.0, 0.0);
    // Index 1 is the start point, and the z of 7.0 is dropped: the line stays at z 0.
    line.SetPoint(1, 5.0, 6.0, 7.0);
    EXPECT_EQ(line.StartPoint().z, 0.0);
    EXPECT_EQ(line.StartPoint().x, 5.0);

    CTavLine l(0.0, 0.0, 10.0, 0.0);
    EXPECT_EQ(l.IsPointOn(P(5.0, 0.0)), 1);
    // Level with the line but past its end at x 10: the segment counts, not the infinite line
    // through it.
    EXPECT_EQ(l.IsPointOn(P(11.0, 0.0)), 0);
    EXPECT_EQ(l.IsPointOn(P(10.0, 0.0)), 1);
    EXPECT_NEAR(l.DistanceTo(P(5.0, 3.0)), 3.0, 1e-9);
    // The perpendicular foot x 13 lies off the segment, so the distance goes to the end (10, 0):
    // sqrt(3 * 3 + 4 * 4) = 5, not 4.
    EXPECT_NEAR(l.DistanceTo(P(13.0, 4.0)), 5.0, 1e-9);
    rxyzcoord_record out;
    l.GetNearestPoint(out, P(13.0, 4.0));
    ExpectPoint(out, 10.0, 0.0);
    l.GetNearestPoint(out, P(5.0, 3.0));
    ExpectPoint(out, 5.0, 0.0);

    // The corners combine the smallest and largest coordinates of both ends, so neither (0, 0) nor
    // (2, 5) is a point of this line.
    CTavLine slanted(2.0, 0.0, 0.0, 5.0);
    slanted.GetMinCorner(out);
    ExpectPoint(out, 0.0, 0.0);
    slanted.GetMaxCorner(out);
    ExpectPoint(out, 2.0, 5.0);

    // Equal distances to start and end give the end; all three equal the mid point.
    l.GetNearestKeyPoint(P(5.0, 100.0), out);
    ExpectPoint(out, 5.0, 0.0);
    // The start is 1 away, the mid point 4 and the end 9.
    l.GetNearestKeyPoint(P(1.0, 0.0), out);
    ExpectPoint(out, 0.0, 0.0);
    double value = 0.0;
    EXPECT_EQ(l.GetValueByCode(30, value), 1);
    EXPECT_EQ(value, 5.0);
    EXPECT_EQ(l.GetValueByCode(40, value), 0);
}

TEST(EntityLine, IntersectionsAndClone)
{
    CTavLine a(0.0, 0.0, 10.0, 0.0);
    CTavLine b(5.0, -5.0, 5.0, 5.0);
    rxyzcoord_record p1, p2;
    // The result is the number of hits, and the list may be null when the caller needs just p1 and
    // p2.
    EXPECT_EQ(a.IntersectAt(p1, p2, &b, 0, nullptr), 1);
    ExpectPoint(p1, 5.0, 0.0);
    // The reference point is also the output: its z of 3.0 is replaced along with x and y.
    rxyzcoord_record ref = P(0.0, 0.0, 3.0);
    EXPECT_EQ(a.IntersectNearest(ref, &b), 1);
    EXPECT_EQ(ref.z, 0.0);
    CTavLine far(20.0, -5.0, 20.0, 5.0);
    // A miss is -1 here, whereas a hit returned 1. The other line stands at x 20, beyond the end
    // of a.
    EXPECT_EQ(a.IntersectNearest(ref, &far), -1);

    // A line touching a circle in two points closer than 0.0001 reports one.
    CTavArc circle(5.0, P(0.0, 0.0));
    // The half chord is sqrt(25 - 4.9999999999 * 4.9999999999), about 0.0000316, so the two hits
    // lie about 0.000063 apart.
    CTavLine chord(-10.0, 4.9999999999, 10.0, 4.9999999999);
    CPointListArray points;
    EXPECT_EQ(chord.IntersectAt(p1, p2, &circle, 0, &points), 1);
    EXPECT_EQ(points.size(), 1u);
    CTavLine across(-10.0, 0.0, 10.0, 0.0);
    EXPECT_EQ(across.IntersectAt(p1, p2, &circle, 0, &points), 2);
    ExpectPoint(p1, 5.0, 0.0);  // nearer the line's end
    // Hits are appended without clearing the list: one from the chord plus two from this line.
    EXPECT_EQ(points.size(), 3u);

    a.SetId(4);
    a.SetDeleted(1);
    a.SetSelected(1);
    a.SetRefCount(2);
    a.SetAuxWord(5);
    // The copy keeps the id, the deleted flag and the auxiliary word but starts unselected and
    // with no references. IsSameEntity still returns 1, so those last two differences do not count
    // for it.
    auto clone = a.Clone();
    EXPECT_EQ(clone->GetId(), 4);
    EXPECT_EQ(clone->IsDeleted(), 1);
    EXPECT_EQ(clone->IsSelected(), 0);
    EXPECT_EQ(clone->GetRefCount(), 0);
    EXPECT_EQ(clone->GetAuxWord(), 5u);
    EXPECT_EQ(IsSameEntity(&a, clone.get()), 1);
}

TEST(EntityArc, PointOnAndEnds)
{
    // An end angle below the start angle runs through 0: this arc covers the 20 degrees from 350
    // to 10, not the other 340.
    CTavArc wrap(Arc(0.0, 0.0, 10.0, 350.0, 10.0));
    EXPECT_EQ(wrap.IsPointOn(P(10.0, 0.0)), 1);
    EXPECT_EQ(wrap.IsPointOn(P(0.0, 10.0)), 0);
    CTavArc circle(10.0, P(0.0, 0.0));
    EXPECT_EQ(circle.IsPointOn(P(0.0, 10.0)), 1);
    EXPECT_EQ(circle.IsFullCircle(), 1);
    ExpectPoint(circle.StartPoint(), 10.0, 0.0);
    ExpectPoint(circle.EndPoint(), 10.0, 0.0);
    rxyzcoord_record p = P(1.0, 1.0);
    // A full circle has no mid point to snap to; the 0 goes with an untouched p.
    EXPECT_EQ(circle.SnapToMid(p), 0);
    ExpectPoint(p, 1.0, 1.0);
    EXPECT_EQ(circle.GetNameStringId(), 25850u);

    // 0.00005 off an end point: on through the end-point test alone.
    CTavArc quarter(Arc(0.0, 0.0, 1.0, 0.0, 90.0));
    EXPECT_EQ(quarter.IsPointOn(P(1.00005, 0.0)), 1);
    EXPECT_EQ(quarter.GetNameStringId(), 25851u);
}

TEST(EntityArc, ExtentsAndMidPoint)
{
    CTavArc quarter(Arc(0.0, 0.0, 1.0, 0.0, 90.0));
    rxyzcoord_record out;
    quarter.GetMaxCorner(out);
    ExpectPoint(out, 1.0, 1.0);
    quarter.GetMinCorner(out);
    ExpectPoint(out, 0.0, 0.0);
    CTavArc half(Arc(0.0, 0.0, 1.0, 0.0, 180.0));
    // The highest point is the quadrant point at 90 degrees, not one of the ends, which both lie
    // at y 0.
    half.GetHighestPoint(out);
    ExpectPoint(out, 0.0, 1.0);
    CTavArc across(Arc(2.0, 3.0, 1.0, 270.0, 90.0));
    // The sweep from 270 to 90 passes 0, so the middle is at 0 degrees: (2 + 1, 3). Averaging the
    // two angles would give 180 and the wrong side.
    across.GetMidPoint(out);
    ExpectPoint(out, 3.0, 3.0);
}

// The corners are asked again and again by picking; every change of the arc
// and of the geometry tolerance must show in the next answer, and a repeated
// answer leaves the working tolerance as a fresh computation does.
TEST(EntityArc, CornersFollowEveryChange)
{
    const double geometry = GetGeometryTolerance();
    CTavArc arc(Arc(0.0, 0.0, 1.0, 0.0, 90.0));
    rxyzcoord_record lower, upper;
    ASSERT_EQ(arc.GetExtents(lower, upper), 1);
    ExpectPoint(upper, 1.0, 1.0);
    // Nothing on the arc has changed since GetExtents, so this query may be a repeated answer. The
    // working tolerance is set to a foreign value to show that the query puts the geometry
    // tolerance back.
    SetTolerance(0.5);
    arc.GetMaxCorner(upper);
    EXPECT_EQ(GetTolerance(), geometry);

    // Opening the arc to 180 degrees brings in the point (-1, 0), so the lower corner has to move.
    arc.SetEndAngle(180.0);
    arc.GetExtents(lower, upper);
    ExpectPoint(lower, -1.0, 0.0);
    arc.Move(10.0, 5.0);
    arc.GetExtents(lower, upper);
    ExpectPoint(lower, 9.0, 5.0);
    ExpectPoint(upper, 11.0, 6.0);
    // About the moved centre (10, 5) the top is now 5 + 2 = 7.
    arc.SetRadius(2.0);
    arc.GetMaxCorner(upper);
    EXPECT_NEAR(upper.y, 7.0, 1e-9);
    arc.SetCentre(P(0.0, 0.0, 3.0));
    arc.GetMinCorner(lower);
    EXPECT_EQ(lower.z, 3.0);

    // A coarser geometry tolerance decides the x of a nearly vertical chord.
    CTavArc chord(Arc(0.0, 0.0, 1.0, 89.9, 90.1));
    chord.GetMaxCorner(upper);
    const double fine = upper.x;
    SetGeometryTolerance(0.01);
    chord.GetMaxCorner(upper);
    SetGeometryTolerance(geometry);
    // Made under the normal tolerance, as chord was, but never asked before, so it shows what a
    // first computation gives at 0.01.
    CTavArc fresh(Arc(0.0, 0.0, 1.0, 89.9, 90.1));
    SetGeometryTolerance(0.01);
    rxyzcoord_record expected;
    fresh.GetMaxCorner(expected);
    SetGeometryTolerance(geometry);
    EXPECT_EQ(upper.x, expected.x);
    EXPECT_NE(fine, expected.x);
}

// A toolpath takes the box of each arc without making the arc: the box must
// be the one the arc made of the same three points gives, to the last bit,
// whichever quadrant points it passes or nearly touches.
TEST(EntityArc, BoxWithoutTheArcIsTheArcsBox)
{
    const double g = GetGeometryTolerance();
    struct Case {
        rxyzcoord_record start, centre, end;
    };
    // The sweep runs counterclockwise from start to end, which is why swapping the ends in the
    // second row turns 90 degrees into 270.
    std::vector<Case> cases = {
        {P(1, 0), P(0, 0), P(0, 1)},                 // one quadrant
        {P(0, 1), P(0, 0), P(1, 0)},                 // the other way round: three
        {P(5, 3), P(2, 3), P(5, 3)},                 // start on end: the full circle
        {P(5, 3), P(2, 3), P(5, 3 + 0.5 * g)},       // within the tolerance of it
        {P(3, -4), P(0, 0), P(-3, -4)},              // across the top and both sides
        {P(1, 1e-5), P(0, 0), P(-1, 1e-5)},          // ends a hair above the sides
        {P(1, -1e-5), P(0, 0), P(-1, -1e-5)},        // and a hair below
        {P(40, 25), P(40, 20), P(45, 20)},           // a lathe corner, start off the radius
        {P(-10, 25.01), P(-10, 20), P(-5, 20.02)},   // a centre 0.01 off (the G02 I K form)
    };
    // The fixed seed gives the same arcs on each run, so a failing case can be repeated. Unsigned
    // arithmetic wraps without undefined behaviour.
    unsigned seed = 12345u;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Drops the low eight bits, which vary least in such a generator, and scales the next
        // sixteen to 0 up to but not including 1.
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int i = 0; i < 400; ++i) {
        const rxyzcoord_record c = P(next() * 200 - 100, next() * 100);
        // The radius never reaches 0, because g / r below turns a length into an angle. The offset
        // there is at most 2 * g / r, which moves the end by at most 2 * g along the arc.
        const double r = 0.01 + next() * 50;
        const double a = next() * 2 * kMathPi;
        // Every fourth sweep ends within a few tolerances of a quadrant point.
        const double b = i % 4 == 0 ? std::round(next() * 4) * kMathHalfPi + (next() - 0.5) * 4 * g / r
                                    : next() * 2 * kMathPi;
        // In every third case the end lies up to 0.02 off the start's radius, like the handwritten
        // rows with an inexact centre.
        const double r2 = r + (i % 3 == 0 ? (next() - 0.5) * 0.04 : 0.0);
        cases.push_back({P(c.x + r * std::cos(a), c.y + r * std::sin(a)), c,
                         P(c.x + r2 * std::cos(b), c.y + r2 * std::sin(b))});
    }
    for (const Case& k : cases) {
        // Names the arc in a failure message; without it the 409 cases of this loop could not be
        // told apart.
        SCOPED_TRACE(testing::Message() << k.start.x << "," << k.start.y << " about " << k.centre.x << ","
                                        << k.centre.y << " to " << k.end.x << "," << k.end.y);
        const CTavArc arc(k.start, k.centre, k.end);
        rxyzcoord_record lower, upper, low, high;
        arc.GetMinCorner(lower);
        arc.GetMaxCorner(upper);
        CTavArc::BoxOfArc(k.start, k.centre, k.end, low, high);
        EXPECT_EQ(low.x, lower.x);
        EXPECT_EQ(low.y, lower.y);
        EXPECT_EQ(high.x, upper.x);
        EXPECT_EQ(high.y, upper.y);
        // As the arc's own lowest and highest points.
        rxyzcoord_record lowest, highest;
        arc.GetLowestPoint(lowest);
        arc.GetHighestPoint(highest);
        EXPECT_EQ(low.y, lowest.y);
        EXPECT_EQ(high.y, highest.y);
        // The sides: the nearer end, or the circle's side where the arc's
        // own IsPointOn finds it on the arc.
        const arctype_record& data = arc.GetArcData();
        rxyzcoord_record p0, p1;
        ComputeArcEnds(data, &p0, &p1);
        const rxyzcoord_record left = P(data.cx - data.radius, data.cy, data.cz);
        const rxyzcoord_record right = P(data.cx + data.radius, data.cy, data.cz);
        // When the left side is off the arc, the start's x is taken if it is smaller by more than
        // g; otherwise the end's x is used. Ends closer than that therefore give p1.x even if p0
        // lies slightly further left. The right side follows the same rule mirrored.
        EXPECT_EQ(low.x, arc.IsPointOn(left) ? left.x : (p1.x - p0.x > g ? p0.x : p1.x));
        EXPECT_EQ(high.x, arc.IsPointOn(right) ? right.x : (p0.x - p1.x > g ? p0.x : p1.x));
    }
    // The box holds the arc's sides it passes.
    rxyzcoord_record low, high;
    // The radius is 5 and the sweep passes 0, 90 and 180 degrees but not 270, so the bottom is the
    // ends' y of -4, not -5.
    CTavArc::BoxOfArc(P(3, -4), P(0, 0), P(-3, -4), low, high);
    ExpectPoint(low, -5.0, -4.0);
    ExpectPoint(high, 5.0, 5.0);
}

TEST(EntityArc, OrientationAndTransforms)
{
    CTavArc quarter(Arc(0.0, 0.0, 1.0, 0.0, 90.0));
    // Clockwise exchanges which end is the start point; the stored angles stay 0 and 90.
    quarter.SetOrientation(CTavArc::CLOCKWISE);
    ExpectPoint(quarter.StartPoint(), 0.0, 1.0);
    EXPECT_EQ(quarter.GetStartAngle(), 0.0);
    EXPECT_EQ(quarter.GetEndAngle(), 90.0);

    CTavArc mirrored(Arc(0.0, 0.0, 1.0, 0.0, 90.0));
    // Mirroring in the x axis sends 0 to 0 and 90 to 270. The angles also change places, so the
    // arc still covers 90 degrees, from 270 to 0, and not the remaining 270.
    mirrored.Mirror(0.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(mirrored.GetStartAngle(), 270.0, 1e-6);
    EXPECT_NEAR(mirrored.GetEndAngle(), 0.0, 1e-6);
    EXPECT_EQ(mirrored.GetOrientation(), 2);
    ExpectPoint(mirrored.StartPoint(), 0.0, -1.0);

    CTavArc turned(Arc(1.0, 0.0, 1.0, 0.0, 90.0));
    turned.Rotate(0.0, 0.0, 0.0, 90.0);
    ExpectPoint(P(turned.GetArcData().cx, turned.GetArcData().cy), 0.0, 1.0);
    EXPECT_NEAR(turned.GetStartAngle(), 90.0, 1e-6);
    EXPECT_NEAR(turned.GetEndAngle(), 180.0, 1e-6);

    CTavArc scaled(Arc(1.0, 1.0, 1.0, 0.0, 90.0));
    scaled.SetOrientation(CTavArc::CLOCKWISE);
    // The centre moves to (2, 2) and the radius doubles while the angles stay. Being clockwise,
    // the arc starts at 90 degrees: (2, 2 + 2).
    scaled.Scale(0.0, 0.0, 0.0, 2.0);
    EXPECT_EQ(scaled.GetRadius(), 2.0);
    EXPECT_NEAR(scaled.GetStartAngle(), 0.0, 1e-6);
    EXPECT_NEAR(scaled.GetEndAngle(), 90.0, 1e-6);
    ExpectPoint(scaled.StartPoint(), 2.0, 4.0);

    CTavArc clone(Arc(0.0, 0.0, 2.0, 10.0, 80.0));
    clone.SetOrientation(CTavArc::CLOCKWISE);
    clone.SetId(3);
    auto copy = clone.Clone();
    EXPECT_EQ(IsSameEntity(&clone, copy.get()), 1);
    EXPECT_EQ(static_cast<CTavArc*>(copy.get())->GetOrientation(), 1);
}

TEST(EntityArc, NearestAndKeyPoints)
{
    CTavArc circle(2.0, P(0.0, 0.0));
    rxyzcoord_record out;
    circle.GetNearestPoint(out, P(0.0, 5.0));
    ExpectPoint(out, 0.0, 2.0);
    // The key points of a full circle include its quadrant points; the one at 180 degrees is
    // nearest here.
    circle.GetNearestKeyPoint(P(-1.9, 0.3), out);
    ExpectPoint(out, -2.0, 0.0);
    CTavArc quarter(Arc(0.0, 0.0, 1.0, 0.0, 90.0));
    // From the centre no direction is nearest, and the distance is still the radius.
    EXPECT_NEAR(quarter.DistanceTo(P(0.0, 0.0)), 1.0, 1e-9);
    // The direction to (-1, 0) is 180 degrees, off the arc, so the nearer end (0, 1) counts:
    // sqrt(1 + 1). The other end is 2 away.
    EXPECT_NEAR(quarter.DistanceTo(P(-1.0, 0.0)), std::sqrt(2.0), 1e-9);
}

TEST(EntityPointAndText, Queries)
{
    CTavPoint point(3.0, 4.0, 0.0);
    EXPECT_NEAR(point.DistanceTo(P(0.0, 0.0)), 5.0, 1e-12);
    // The answer is 1 even for a position far away, so it says nothing about closeness; DistanceTo
    // does.
    EXPECT_EQ(point.IsPointOn(P(100.0, 100.0)), 1);
    point.SetDeleted(1);
    // Unlike the line's copy above, a point's copy does not take over the deleted flag.
    EXPECT_EQ(point.Clone()->IsDeleted(), 0);

    CTavText text("abc", P(0.0, 0.0), P(10.0, 2.0));
    EXPECT_EQ(text.GetStyleName(), "Regular");
    EXPECT_EQ(text.GetSize(), 18);
    EXPECT_EQ(text.GetHeight(), 4.233);
    EXPECT_EQ(text.GetFontName(), "Courier New");
    EXPECT_EQ(text.DistanceTo(P(5.0, 1.0)), 0.0);
    // Outside its box a text reports this fixed value, even 0.001 past the edge, so it cannot be
    // used to rank texts by nearness.
    EXPECT_EQ(text.DistanceTo(P(10.001, 1.0)), 99999.999);
    text.SetStyle(7);
    EXPECT_EQ(text.GetStyleName(), "NONE");
    text.Rotate(0.0, 0.0, 0.0, 30.0);
    text.Rotate(0.0, 0.0, 0.0, 30.0);
    EXPECT_NEAR(text.GetAngle(), 60.0, 1e-12);
    // The escapement is the angle in tenths of a degree with the sign reversed: 60 * -10.
    EXPECT_EQ(text.GetEscapement(), -600);
    text.Scale(0.0, 0.0, 0.0, 2.0);
    EXPECT_NEAR(text.GetHeight(), 8.466, 1e-12);
}

}  // namespace entgeometry_test
