// Members of a contour: numbering, cutting at a point, chain order, start
// point, closedness, sections between points, containment and the member
// services.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ContourTestSupport.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace contourchain_test {

using contour_support::Pt;
using contour_support::ArcRec;
using contour_support::Polyline;
using contour_support::Vertices;
using contour_support::ExpectVertices;

// Treats a contour as an ordered list of members and checks the operations that number, cut, turn,
// reorder, join or search them. Tests build contours from Polyline or single appends, run one
// operation and compare the path through ExpectVertices, or the numbering through Ids, which reads
// the ids in list order. Two things recur: the id counter, which keeps running when members are
// replaced, and the rule that a chained contour has each member starting where the one before it
// ends. RingShape provides a shape with known boundary members for the tests that fill a contour
// from shapes.
std::vector<int> Ids(const CContour& c)
{
    std::vector<int> ids;
    for (const auto& e : c.GetMemberList().Entities())
        ids.push_back(e->GetId());
    return ids;
}

// A shape whose boundary entities are its members.
class RingShape : public CTavLine, public CShapeKind, public CMemberListHolder {
public:
    // Creates six unit lines along the x axis with ids 50 to 55. These lie far from the ids a
    // fresh contour hands out, so renumbering is easy to tell from keeping them.
    explicit RingShape(int subType) : subType_(subType)
    {
        for (int i = 0; i < 6; ++i) {
            auto line = std::make_unique<CTavLine>(Pt(i, 0), Pt(i + 1, 0));
            line->SetId(50 + i);
            members.Append(std::move(line));
        }
    }
    // Reports a shape although the class derives from CTavLine, so code that branches on the type
    // handles it as a shape and not as a line.
    int GetType() const override { return ENTITY_SHAPE; }
    int GetShapeSubType() const override { return subType_; }
    CEntityList& GetMemberList() override { return members; }
    std::unique_ptr<CTavEntity> Clone() const override
    {
        // The constructor fills the members again, so the subtype is all the clone needs.
        return std::make_unique<RingShape>(subType_);
    }
    CEntityList members;

private:
    int subType_;
};

TEST(ContourMembers, NumberingFromTheCounter)
{
    CContour c;
    c.AppendLineFromPoints(Pt(0, 0), Pt(1, 0));
    c.AppendLine(CLineRecord{Pt(1, 0), Pt(1, 1)});
    // The return value is the id given to the new member, 3 after the two appended lines.
    EXPECT_EQ(c.AddLine(CLineRecord{Pt(1, 1), Pt(2, 1)}, 10, 2, 0xFF), 3);
    EXPECT_EQ(Ids(c), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.GetLastMember()->GetLineStyle(), 10);
    EXPECT_EQ(c.GetLastMember()->GetColor(), 0xFFu);
    EXPECT_EQ(c.GetMemberList().GetModified(), 1);
    EXPECT_EQ(c.AddArc(ArcRec(0, 0, 1, 0, 90)), 4);
    EXPECT_EQ(c.GetLastMember()->GetColor(), 0xFFFFFFu);
    c.SetLayerId(2);
    // Layer 0 stands for the contour's own layer, here 2; another number, such as the 4 below, is
    // used as given.
    c.AddLineOnLayer(CLineRecord{Pt(0, 0), Pt(0, 1)}, 0);
    EXPECT_EQ(c.GetLastMember()->GetLayerId(), 2);
    c.AddLineOnLayer(CLineRecord{Pt(0, 0), Pt(0, 1)}, 4);
    EXPECT_EQ(c.GetLastMember()->GetLayerId(), 4);
    // Six members took ids 1 to 6, whichever method added them, so the counter stands at 7.
    EXPECT_EQ(c.GetNextId(), 7u);
}

TEST(ContourMembers, AddMemberAfterTakenOverIds)
{
    CTavLine a(Pt(0, 0), Pt(1, 0)), b(Pt(1, 0), Pt(2, 0));
    a.SetId(7);
    b.SetId(12);
    CContour c;
    c.SetMembersFromList({&a, &b});
    EXPECT_EQ(Ids(c), (std::vector<int>{7, 12}));
    CTavLine extra(Pt(2, 0), Pt(3, 0));
    // The new id continues after the highest id taken over, 12, and not after the member count;
    // otherwise ids could collide with existing ones.
    EXPECT_EQ(c.AddMember(&extra, 1), 1);
    EXPECT_EQ(c.GetLastMember()->GetId(), 13);
    EXPECT_EQ(c.GetNextId(), 14u);
    // Any other mode numbers the entity itself and leaves it with the caller.
    CTavLine loose(Pt(3, 0), Pt(4, 0));
    EXPECT_EQ(c.AddMember(&loose, 0), 0);
    // The loose line uses up id 14 from the counter without becoming a member, so the count stays
    // at 3.
    EXPECT_EQ(loose.GetId(), 14);
    EXPECT_EQ(c.GetMemberCount(), 3);
}

TEST(ContourMembers, MembersFromAListAndFromAShape)
{
    CEntityList source;
    source.Append(std::make_unique<CTavLine>(Pt(0, 0), Pt(1, 0)));
    source.Append(std::make_unique<CTavArc>(ArcRec(1, 1, 1, 270, 360)));
    source.Append(std::make_unique<CContourUndercut>());
    source.Append(std::make_unique<RingShape>(CShapeKind::SHAPE_GROOVE));
    source.Append(std::make_unique<RingShape>(CShapeKind::SHAPE_RECTANGLE));  // skipped
    CContour c;
    c.AddMembersFromList(source, 10, 2, 0xAA, 2);
    // Line, arc, undercut and groove are taken and numbered afresh from 1. The groove stays a
    // single member of shape type; its six lines are not unpacked.
    ASSERT_EQ(c.GetMemberCount(), 4);
    EXPECT_EQ(Ids(c), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.CountMembersOfType(ENTITY_UNDERCUT), 1);
    EXPECT_EQ(c.CountMembersOfType(ENTITY_SHAPE), 1);
    for (const auto& e : c.GetMemberList().Entities())
        EXPECT_EQ(e->GetColor(), 0xAAu);

    struct Case {
        int subType;
        int members;
    };
    // The subtype decides how many of the shape's six boundary lines are used: the first case
    // takes 1, the second 4 and the slot all 6.
    for (const Case& k : {Case{CShapeKind::SHAPE_CIRCULAR_RING, 1},
                          Case{CShapeKind::SHAPE_RECT_RING, 4}, Case{CShapeKind::SHAPE_SLOT, 6}}) {
        RingShape shape(k.subType);
        CContour s;
        s.AppendLineFromPoints(Pt(5, 5), Pt(6, 6));
        s.SetFromShape(&shape);
        EXPECT_EQ(s.GetMemberCount(), k.members) << k.subType;
        // The line with id 1 is dropped, but its number is not reused, so the first new member
        // gets 2.
        EXPECT_EQ(s.GetFirstMember()->GetId(), 2) << "numbered from the counter";
    }
}

TEST(ContourMembers, SplitCircleIntoQuarters)
{
    CContour c;
    c.AppendArc(ArcRec(0, 0, 2, 0, 360));
    EXPECT_EQ(c.IsClosed(), 1);
    EXPECT_EQ(c.SplitCircleIntoQuarters(), 0);
    ASSERT_EQ(c.GetMemberCount(), 4);
    // The quarters must come in rising order, 0 to 90, 90 to 180 and so on, because this order
    // also makes the result chained. Multiples of 90 are exact in a double, so plain equality
    // works.
    double start = 0.0;
    for (const auto& e : c.GetMemberList().Entities()) {
        const auto& arc = static_cast<const CTavArc&>(*e);
        EXPECT_EQ(arc.GetStartAngle(), start);
        EXPECT_EQ(arc.GetEndAngle(), start + 90.0);
        start += 90.0;
    }
    EXPECT_EQ(c.IsChained(), 1);
    EXPECT_EQ(c.IsClosed(), 1);
}

TEST(ContourMembers, SplitAtAPoint)
{
    CContour c;
    Polyline(c, {Pt(0, 0), Pt(0, 10), Pt(20, 10)});
    c.GetFirstMember()->SetColor(0xFF);
    EXPECT_EQ(c.SplitAt(Pt(0, 10)), 1);  // already a joint
    EXPECT_EQ(c.GetMemberCount(), 2);
    EXPECT_EQ(c.SplitAt(Pt(5, 5)), 0);  // off the contour
    // A result of 1 means that the point is now a joint, whether it already was one or a cut was
    // needed; 0 means the point is not on the contour.
    EXPECT_EQ(c.SplitAt(Pt(0, 4)), 1);
    ExpectVertices(c, {Pt(0, 0), Pt(0, 4), Pt(0, 10), Pt(20, 10)});
    const CTavEntity* cut = c.GetFirstMember();
    // The new piece stands directly behind the member it was cut from, which keeps the list in
    // path order. The shortened line keeps id and colour, while the piece has id 0 and the default
    // colour.
    const CTavEntity* piece = &**std::next(c.GetMemberList().Entities().begin());
    EXPECT_EQ(cut->GetId(), 1);
    EXPECT_EQ(cut->GetColor(), 0xFFu);
    EXPECT_EQ(piece->GetId(), 0);
    EXPECT_EQ(piece->GetColor(), 0xFFFFFFu);
    EXPECT_EQ(c.GetNextId(), 3u);  // the counter does not move

    CContour arc;
    arc.AppendArc(ArcRec(0, 0, 10, 0, 180));
    static_cast<CTavArc*>(arc.GetFirstMember())->SetOrientation(CTavArc::CLOCKWISE);
    // Clockwise, the half circle runs from (-10, 0) to (10, 0). Both halves have to keep that
    // orientation, or their ends would change places and the path would break at (0, 10).
    EXPECT_EQ(arc.SplitAt(Pt(0, 10)), 1);
    ExpectVertices(arc, {Pt(-10, 0), Pt(0, 10), Pt(10, 0)});
    for (const auto& e : arc.GetMemberList().Entities())
        EXPECT_EQ(static_cast<const CTavArc&>(*e).GetOrientation(), CTavArc::CLOCKWISE);
}

TEST(ContourChainOrder, ChainMembersReversesAndKeepsLonersInFront)
{
    CContour c;
    c.AppendLineFromPoints(Pt(10, 0), Pt(0, 0));  // points away from the second
    c.AppendLineFromPoints(Pt(10, 0), Pt(10, 5));
    c.AppendLineFromPoints(Pt(50, 50), Pt(60, 60));  // touches nothing
    c.AppendLineFromPoints(Pt(20, 5), Pt(10, 5));    // must turn round
    // The first line is turned to run from (0, 0) to (10, 0), the second follows as it is, and the
    // last is turned to run from (10, 5) to (20, 5).
    c.ChainMembers();
    rxyzcoord_record s;
    c.GetStartPoint(s);
    EXPECT_EQ(s.x, 50.0);  // the loner is first ...
    auto& list = c.GetMemberList().Entities();
    list.pop_front();  // ... and the chain follows it
    ExpectVertices(c, {Pt(0, 0), Pt(10, 0), Pt(10, 5), Pt(20, 5)});
    // The last line was appended with id 4, yet the chain reads 1, 2, 3: chaining numbers its
    // members anew along the path.
    EXPECT_EQ(Ids(c), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.IsChained(), 1);
}

// A member that cannot be turned round (a nested plain contour) and meets
// the chain end only with its end stays in the list, in front of the chain.
TEST(ContourChainOrder, MemberThatCannotTurnRoundIsKept)
{
    CContour c;
    c.AppendLineFromPoints(Pt(0, 0), Pt(10, 0));
    auto nested = std::make_unique<CContour>();
    nested->AppendLineFromPoints(Pt(20, 0), Pt(10, 0));
    // The address is noted before ownership moves into the list, so the check below can show that
    // the very same object was kept and not a copy.
    const CTavEntity* kept = nested.get();
    c.AppendEntity(std::move(nested));
    c.ChainMembers();
    ASSERT_EQ(c.GetMemberCount(), 2);
    EXPECT_EQ(c.GetFirstMember(), kept);
    rxyzcoord_record s;
    c.GetLastMember()->GetStartPoint(s);
    EXPECT_EQ(s.x, 0.0);
}

TEST(ContourChainOrder, MirrorRechains)
{
    CContour c;
    Polyline(c, {Pt(0, 0), Pt(0, 10), Pt(20, 10), Pt(20, 0)});
    c.Mirror(0, 0, 0, 0.0);
    EXPECT_EQ(c.IsChained(), 1);
    // The y values change sign and the start stays at (0, 0), so the path keeps its direction as
    // well as its connection.
    ExpectVertices(c, {Pt(0, 0), Pt(0, -10), Pt(20, -10), Pt(20, 0)});
}

TEST(ContourChainOrder, SetStartAtKeepsWhatLiesBeyondAGap)
{
    CContour c;
    Polyline(c, {Pt(0, 0), Pt(0, 10), Pt(20, 10)});
    c.AppendLineFromPoints(Pt(30, 10), Pt(30, 0));  // after a gap
    // Chain from (0,10): the line to (20,10), then nothing touches; the first
    // line and the line beyond the gap stay behind it, reported as two.
    EXPECT_EQ(c.SetStartAt(Pt(0, 10)), 2);
    ASSERT_EQ(c.GetMemberCount(), 3);
    auto& list = c.GetMemberList().Entities();
    auto it = list.begin();
    rxyzcoord_record s, e;
    (*it)->GetStartPoint(s);
    (*it)->GetEndPoint(e);
    EXPECT_TRUE(IsSamePoint(s, Pt(0, 10), 1e-9) && IsSamePoint(e, Pt(20, 10), 1e-9));
    (*++it)->GetStartPoint(s);
    // Members outside the chain follow it in their old order, undirected towards it: first the
    // line from (0, 0), then the one beyond the gap.
    EXPECT_TRUE(IsSamePoint(s, Pt(0, 0), 1e-9));
    (*++it)->GetStartPoint(s);
    EXPECT_TRUE(IsSamePoint(s, Pt(30, 10), 1e-9));

    CContour whole;
    Polyline(whole, {Pt(0, 0), Pt(0, 10), Pt(20, 10)});
    // A result of 0 means that no member was left outside the chain.
    EXPECT_EQ(whole.SetStartAt(Pt(0, 0)), 0);
    EXPECT_EQ(whole.GetMemberCount(), 2);

    CContour open;
    Polyline(open, {Pt(0, 0), Pt(0, 10), Pt(20, 10)});
    open.SetStartAt(Pt(20, 10));  // an open chain may start at its end
    // Starting at the far end turns both lines round and reverses their order.
    ExpectVertices(open, {Pt(20, 10), Pt(0, 10), Pt(0, 0)});
}

TEST(ContourChainOrder, RotateToStartAt)
{
    CContour c;
    Polyline(c, {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10), Pt(0, 0)});
    // The member starting at (10, 10) is third, so the two ahead of it move to the back. Nothing
    // is turned, which keeps the loop's direction; without a matching start the order stays as it
    // is.
    c.RotateToStartAt(Pt(10, 10));
    ExpectVertices(c, {Pt(10, 10), Pt(0, 10), Pt(0, 0), Pt(10, 0), Pt(10, 10)});
    c.RotateToStartAt(Pt(5, 5));  // no member starts there
    ExpectVertices(c, {Pt(10, 10), Pt(0, 10), Pt(0, 0), Pt(10, 0), Pt(10, 10)});
}

TEST(ContourChainOrder, Closedness)
{
    CContour empty;
    EXPECT_EQ(empty.IsClosed(), 0);
    CContour line;
    line.AppendLineFromPoints(Pt(0, 0), Pt(1, 0));
    EXPECT_EQ(line.IsClosed(), 0);
    CContour half;
    half.AppendArc(ArcRec(0, 0, 1, 0, 180));
    EXPECT_EQ(half.IsClosed(), 0);
    // The closing joint is judged with the chaining tolerance.
    CContour nearly;
    // The last end misses the first start by 0.00005 and still counts as closed; the 0.01 in the
    // next contour does not.
    Polyline(nearly, {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0.00005, 0)});
    EXPECT_EQ(nearly.IsClosed(), 1);
    CContour gap;
    Polyline(gap, {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0.01, 0)});
    EXPECT_EQ(gap.IsClosed(), 0);
}

TEST(ContourChainOrder, JoinMembersClosesGaps)
{
    CContour c;
    c.AppendLineFromPoints(Pt(0, 0), Pt(10, 0));
    c.AppendLineFromPoints(Pt(10.00005, 0), Pt(10, 10));  // snapped
    c.AppendLineFromPoints(Pt(10.5, 10.5), Pt(10.5, 20));  // parallel: moved onto the end
    c.AppendLineFromPoints(Pt(10, 20.5), Pt(0, 20.5));     // met at the carriers' crossing
    c.AppendLineFromPoints(Pt(0, 20.5), Pt(0, 0.00005));   // closing end snapped
    // Confirms that the gaps break the chain beforehand, so the result below is owed to
    // JoinMembers.
    EXPECT_EQ(c.IsChained(), 0);
    c.JoinMembers();
    EXPECT_EQ(c.IsChained(), 1);
    // Gaps are closed by moving ends; no bridging member is added.
    EXPECT_EQ(c.GetMemberCount(), 5);
    auto& list = c.GetMemberList().Entities();
    rxyzcoord_record p;
    (*std::next(list.begin(), 2))->GetStartPoint(p);
    EXPECT_DOUBLE_EQ(p.x, 10.0);
    EXPECT_DOUBLE_EQ(p.y, 10.0);
    // The third line now runs from (10, 10) through (10.5, 20).
    (*std::next(list.begin(), 3))->GetStartPoint(p);
    // The third line now rises from (10, 10) with 0.5 in x for every 10 in y. At the fourth line's
    // height, y = 20.5, that gives 10 + 0.05 * 10.5 = 10.525.
    EXPECT_NEAR(p.x, 10.525, 1e-9);
    EXPECT_NEAR(p.y, 20.5, 1e-9);
    c.GetEndPoint(p);
    // The closing end is set exactly onto the start, so the remaining 0.00005 is gone.
    EXPECT_EQ(p.y, 0.0);
}

TEST(ContourSections, ExtractBetweenAndLeftmostLowest)
{
    CContour c;
    Polyline(c, {Pt(0, 0), Pt(0, 10), Pt(20, 10), Pt(20, 15), Pt(40, 15), Pt(40, 0)});
    CContour target;
    target.AppendLineFromPoints(Pt(99, 99), Pt(98, 98));
    // Both points lie inside lines, so the first and last pieces of the section are shortened. The
    // line already in target disappears, because the section replaces its content.
    EXPECT_EQ(c.ExtractBetween(Pt(10, 10), Pt(30, 15), target), 1);
    ExpectVertices(target, {Pt(10, 10), Pt(20, 10), Pt(20, 15), Pt(30, 15)});
    EXPECT_EQ(c.GetMemberCount(), 5);  // the contour itself is not cut
    // The second point lies off the contour, which gives 0.
    EXPECT_EQ(c.ExtractBetween(Pt(10, 10), Pt(30, 30), target), 0);
    // P2 before P1 on an open chain: the section runs from P1 to the end.
    EXPECT_EQ(c.ExtractBetween(Pt(30, 15), Pt(10, 10), target), 1);
    ExpectVertices(target, {Pt(30, 15), Pt(40, 15), Pt(40, 0)});

    rxyzcoord_record p;
    EXPECT_EQ(c.GetLeftmostLowestPoint(p), 1);
    // (0, 0) and (0, 10) share the smallest x; the lower one is taken.
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    CContour empty;
    EXPECT_EQ(empty.GetLeftmostLowestPoint(p), 0);
}

TEST(ContourSections, Containment)
{
    CContour outer;
    Polyline(outer, {Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20), Pt(0, 0)});
    CContour inner;
    Polyline(inner, {Pt(5, 5), Pt(10, 5), Pt(10, 10), Pt(5, 5)});
    CContour edge;
    Polyline(edge, {Pt(0, 0), Pt(20, 0), Pt(20, 20)});
    CContour beyond;
    Polyline(beyond, {Pt(5, 5), Pt(25, 5)});
    EXPECT_EQ(outer.BoxContains(inner), 1);
    EXPECT_EQ(outer.BoxContains(edge), 1);  // borders included
    // This line starts inside but reaches x = 25, beyond the box edge at 20, so one point inside
    // is not enough.
    EXPECT_EQ(outer.BoxContains(beyond), 0);
    EXPECT_EQ(outer.ContainsContour(inner), 1);
    EXPECT_EQ(outer.ContainsContour(beyond), 0);
    EXPECT_EQ(inner.ContainsContour(outer), 0);
}

TEST(ContourServices, PickCountColourAndChainTest)
{
    CContour c;
    Polyline(c, {Pt(0, 0), Pt(0, 10), Pt(20, 10)});
    c.AppendArc(ArcRec(20, 5, 5, 270, 90));
    EXPECT_EQ(c.CountMembersOfType(ENTITY_ARC), 1);
    EXPECT_EQ(c.CountMembersOfType(ENTITY_LINE), 2);
    // The point lies 0.2 above the second line, within the reach of 1. Type 0 accepts members of
    // any type; with ENTITY_ARC the line is ruled out and the arc is too far away. At y = 13 the
    // distance of 3 is too large.
    CTavEntity* hit = c.PickMember(Pt(10, 10.2), 1.0, 0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetId(), 2);
    EXPECT_EQ(c.PickMember(Pt(10, 13), 1.0, 0), nullptr);
    EXPECT_EQ(c.PickMember(Pt(10, 10.2), 1.0, ENTITY_ARC), nullptr);

    // Each member, the arc included, takes the first of the four colours.
    c.SetColors(0x1, 0x2, 0x3, 0x4);
    for (const auto& e : c.GetMemberList().Entities())
        EXPECT_EQ(e->GetColor(), 0x1u);

    CContour reversed;
    reversed.AppendLineFromPoints(Pt(0, 0), Pt(0, 10));
    reversed.AppendLineFromPoints(Pt(20, 10), Pt(0, 10));
    // The two lines touch at (0, 10), but both end there. Chained therefore means head to tail,
    // not merely connected.
    EXPECT_EQ(reversed.IsChained(), 0);
    CContour empty;
    // An empty contour counts as chained although IsClosed reports it as not closed.
    EXPECT_EQ(empty.IsChained(), 1);
}

}  // namespace contourchain_test
