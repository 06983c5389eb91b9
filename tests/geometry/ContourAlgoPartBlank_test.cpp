// Part and blank contours, and chains from the selection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ContourAlgoTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/math/MathCore.h"
#include "PromptTestSupport.h"
#include "platform/base/MessageService.h"

namespace contour_part_blank_tests {

using namespace contourtest;

// Checks how a chain of entities becomes a part, a blank or a plain contour in a drawing, and how
// loose entities are picked up, joined and queried. A shape goes from a ChainBuilder through Chain
// into a list kept by the fixture, and Define hands the pointers to MakeShapeFromChain with a
// handler that asks through the recorded messages. The tests then read layers, colours, ids and
// undo steps from the drawing. SetUp has to prepare the layers and the id counter first, because
// many checks rely on them.
class PartBlankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tolerances are global, so the values in force are read before they are changed and
        // TearDown can hand them back to the tests that follow.
        m_saved = GetGeometryTolerance();
        m_savedChaining = GetChainingTolerance();
        SetGeometryTolerance(1e-05);
        SetChainingTolerance(0.0001);
        SetTolerance(1e-05);
        m_drawing.GetLayerTable().CreateDefaultLayers();
        // The first entity numbered in a test gets id 100, which the checks below compare against
        // literally.
        m_drawing.SetNextId(100);
    }
    void TearDown() override
    {
        SetGeometryTolerance(m_saved);
        SetChainingTolerance(m_savedChaining);
    }

    // The chained entities (owned by the test, as the chainer owns them).
    std::vector<CTavEntity*> Chain(const ChainBuilder& builder)
    {
        // Each chain has its own list behind a pointer, so the raw entity pointers returned here
        // stay valid while later chains are added to the vector.
        m_chains.push_back(std::make_unique<CEntityList>());
        builder.Fill(*m_chains.back());
        std::vector<CTavEntity*> out;
        for (auto& e : m_chains.back()->Entities())
            out.push_back(e.get());
        return out;
    }

    // Gives the id of the new shape, or 0 when the chain is refused or a question is answered No.
    int Define(const ChainBuilder& builder, int kind, int command)
    {
        return MakeShapeFromChain(m_drawing, Chain(builder), command, 0, 1, 0x123456, kind,
                                  prompttest::ThroughMessages());
    }

    // A line on the Construction layer; its id.
    int AddLine(const rxyzcoord_record& a, const rxyzcoord_record& b)
    {
        return m_drawing.AddLineOnLayer(a, b, 0, 0, CEntityList::LAYER_CONSTRUCTION)->GetId();
    }

    int LiveContoursOnLayer(int layer)
    {
        int n = 0;
        // Deleted entities stay in the drawing for undo and have to be skipped. Whatever else lies
        // on the layer is counted, without a look at its type.
        for (auto& e : m_drawing.Entities())
            if (!e->IsDeleted() && e->GetLayerId() == layer)
                ++n;
        return n;
    }

    CEntityList m_drawing;
    std::vector<std::unique_ptr<CEntityList>> m_chains;
    // A question with no queued answer is accepted, as the tests that define shapes without
    // queueing show; a test that wants a refusal queues IDNO beforehand.
    platform::ScopedRecordingMessages m_messages;
    double m_saved = 0.0;
    double m_savedChaining = 0.0;
};

// A stepped profile with both ends on the axis: y is 10 up to x = 20 and 15 from there to x = 40.
ChainBuilder Shaft()
{
    return ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 15).LineTo(40, 15).LineTo(40,
                                                                                                0);
}

// Both ends stop at y = 5, short of the axis, so a blank made from these three lines has to be
// extended to reach it.
ChainBuilder BlankAtFive()
{
    return ChainBuilder(0, 5).LineTo(0, 20).LineTo(50, 20).LineTo(50, 5);
}

TEST_F(PartBlankTest, PartIsValidatedAskedForAndStored)
{
    const int id = Define(Shaft(), SHAPE_KIND_PART, 20337);
    EXPECT_EQ(id, 100);
    // A part uses up a single id, so no second numbered entity is made along with it.
    EXPECT_EQ(m_drawing.GetNextId(), 101u);
    ASSERT_EQ(m_messages->shown().size(), 1u);
    EXPECT_EQ(m_messages->last()->text, "Create part shape ?");
    CContour* part = GetPartContour(m_drawing, 0);
    // Passing 0 finds the part without knowing its id. The real id leads to the same object, and
    // an id that belongs to no part gives null.
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(GetPartContour(m_drawing, id), part);
    EXPECT_EQ(GetPartContour(m_drawing, 7), nullptr);
    EXPECT_EQ(part->GetLayerId(), 2);
    EXPECT_EQ(part->GetColor(), m_drawing.GetLayer(2)->GetColor2());
    rxyzcoord_record start;
    part->GetStartPoint(start);
    // The chain was drawn from (0, 0), yet the part starts at (40, 0): it is turned round to begin
    // at its right-hand end.
    EXPECT_TRUE(Near(start, P(40, 0)));
    EXPECT_EQ(m_drawing.GetModified(), 1);
    EXPECT_EQ(m_drawing.GetUndoCount(), 0) << "a part is not recorded for undo";
}

// The algorithm asks only through the command's handler: without one
// nothing is shown and every question is answered No.
TEST_F(PartBlankTest, WithoutAHandlerNothingIsShownAndNothingMade)
{
    EXPECT_EQ(MakeShapeFromChain(m_drawing, Chain(Shaft()), 20337, 0, 1, 0x123456,
                                 SHAPE_KIND_PART),
              0);
    EXPECT_TRUE(m_messages->shown().empty());
    EXPECT_EQ(GetPartContour(m_drawing, 0), nullptr);
    std::vector<unsigned> asked;
    // Answers the question itself and notes its id, without going through the message service.
    // That is why the recorded messages are still empty at the end.
    const GeometryPromptHandler yes = [&](const CGeometryPrompt& p) {
        asked.push_back(p.id);
        return platform::IDYES;
    };
    // The id is 100 again, so the attempt without a handler has not used one up.
    EXPECT_EQ(MakeShapeFromChain(m_drawing, Chain(Shaft()), 20337, 0, 1, 0x123456,
                                 SHAPE_KIND_PART, yes),
              100);
    EXPECT_EQ(asked, std::vector<unsigned>{kCreatePart.id});
    EXPECT_TRUE(m_messages->shown().empty());
}

TEST_F(PartBlankTest, PartBelowTheAxisIsTrimmedOrDropped)
{
    // The last line falls from (20, 10) to (20, -3) and crosses the axis at (20, 0).
    const ChainBuilder dipping = ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, -3);
    m_messages->QueueAnswer(platform::IDNO);
    EXPECT_EQ(Define(dipping, SHAPE_KIND_PART, 20337), 0);
    EXPECT_EQ(m_messages->last()->text, "Part shape is crossing the Z axis. Trim to the axis?");
    EXPECT_EQ(GetPartContour(m_drawing, 0), nullptr);

    // Forgets the question of the first attempt, so the count below covers the second one alone.
    // No answer is queued now, which accepts the trim.
    m_messages->clear();
    EXPECT_EQ(Define(dipping, SHAPE_KIND_PART, 20337), 100);
    ASSERT_EQ(m_messages->shown().size(), 1u) << "no second question after the trim";
    CContour* part = GetPartContour(m_drawing, 0);
    ASSERT_NE(part, nullptr);
    rxyzcoord_record start;
    part->GetStartPoint(start);
    // The cut end lies on the axis exactly and, as the part is turned round, has become its start.
    EXPECT_EQ(start.y, 0.0);
    EXPECT_NEAR(start.x, 20.0, 1e-9);
}

TEST_F(PartBlankTest, BlankStartsOnTheAxisAndKeepsAReservedCopy)
{
    EXPECT_EQ(Define(BlankAtFive(), SHAPE_KIND_BLANK, 20116), 100);
    EXPECT_EQ(m_messages->last()->text, "Create blank shape ?");
    CTavEntity* reserved = m_drawing.GetReservedBlank();
    CTavEntity* blank = m_drawing.GetBlankContour();
    ASSERT_NE(reserved, nullptr);
    ASSERT_NE(blank, nullptr);
    // Two contours live on layer 1, the blank and its reserved copy, but CountContours leaves the
    // copy out and reports 1.
    EXPECT_EQ(LiveContoursOnLayer(1), 2);
    EXPECT_EQ(m_drawing.CountContours(1), 1);
    EXPECT_EQ(m_drawing.Entities().front().get(), reserved) << "the reserved copy comes first";
    EXPECT_EQ(blank->GetId(), 100);
    const auto pieces = PiecesOf(static_cast<CContour*>(blank)->GetMemberList());
    // Three lines were given and the blank has four members: it is turned round to run from the
    // right, and a line from (50, 0) to (50, 5) is put in front.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_TRUE(Near(pieces[0].s, P(50, 0)));
    EXPECT_TRUE(Near(pieces[0].e, P(50, 5)));
    EXPECT_EQ(static_cast<CContour*>(reserved)->GetMemberCount(), 4);
}

// A new blank replaces the old one only once it is accepted, as one undo
// step; a declined or refused blank leaves the old one in place.
TEST_F(PartBlankTest, OldBlankSurvivesUntilTheNewOneIsAccepted)
{
    ASSERT_EQ(Define(BlankAtFive(), SHAPE_KIND_BLANK, 20116), 100);
    const int undoBefore = m_drawing.GetUndoCount();

    m_messages->QueueAnswer(platform::IDNO);
    // The queued No turns the new blank down, so the old pair must still be there with the old id.
    EXPECT_EQ(Define(Shaft(), SHAPE_KIND_BLANK, 20116), 0);
    ASSERT_NE(m_drawing.GetBlankContour(), nullptr);
    EXPECT_EQ(m_drawing.GetBlankContour()->GetId(), 100);
    EXPECT_NE(m_drawing.GetReservedBlank(), nullptr);

    // This rectangle returns to its own start. As a blank has to be open it is refused, again
    // without touching the old one or adding an undo step.
    const ChainBuilder closed = ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 0).LineTo(
        0, 0);
    EXPECT_EQ(Define(closed, SHAPE_KIND_BLANK, 20116), 0);
    // Searching backwards from position 0 can match only at the very beginning, so this tests how
    // the text starts and lets it go on afterwards.
    EXPECT_EQ(m_messages->last()->text.rfind("Improper blank shape\nA blank is an open profile.", 0), 0u);
    EXPECT_EQ(m_messages->last()->type & platform::MB_HELP, platform::MB_HELP);
    EXPECT_EQ(m_drawing.GetBlankContour()->GetId(), 100);
    EXPECT_EQ(m_drawing.GetUndoCount(), undoBefore);

    // Both pointers are used again after the replacement and after undo. That works because
    // replacing marks the old entities as deleted and keeps the objects.
    CTavEntity* oldBlank = m_drawing.GetBlankContour();
    CTavEntity* oldReserved = m_drawing.GetReservedBlank();
    const int id = Define(Shaft(), SHAPE_KIND_BLANK, 20116);
    EXPECT_GT(id, 100);
    // Taking out two old contours and adding two new ones counts as one step, so a single Undo
    // swaps both pairs.
    EXPECT_EQ(m_drawing.GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(oldBlank->IsDeleted(), 1) << "kept for undo, not freed";
    EXPECT_EQ(oldReserved->IsDeleted(), 1);
    EXPECT_EQ(m_drawing.GetBlankContour()->GetId(), id);
    EXPECT_NE(m_drawing.GetReservedBlank(), oldReserved);
    // The old pair is still stored in the drawing but marked as deleted, so just the new pair
    // counts as live.
    EXPECT_EQ(LiveContoursOnLayer(1), 2);

    // Undo brings the old pair back and the new pair goes; redo swaps again.
    m_drawing.Undo(nullptr);
    EXPECT_EQ(oldBlank->IsDeleted(), 0);
    EXPECT_EQ(oldReserved->IsDeleted(), 0);
    EXPECT_EQ(m_drawing.GetBlankContour(), oldBlank);
    EXPECT_EQ(m_drawing.GetReservedBlank(), oldReserved);
    EXPECT_EQ(LiveContoursOnLayer(1), 2);
    m_drawing.Redo(nullptr);
    EXPECT_EQ(oldBlank->IsDeleted(), 1);
    EXPECT_EQ(oldReserved->IsDeleted(), 1);
    EXPECT_EQ(m_drawing.GetBlankContour()->GetId(), id);
    EXPECT_EQ(LiveContoursOnLayer(1), 2);
}

TEST_F(PartBlankTest, PlainContourGoesOnTheCurrentLayerWithUndo)
{
    const int id = Define(Shaft(), SHAPE_KIND_CONTOUR, 20300);
    EXPECT_EQ(m_messages->last()->text, "Do you want to save it as a contour?");
    CTavEntity* contour = m_drawing.FindById(id);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(contour->GetLayerId(), m_drawing.GetCurrentLayerId());
    // A plain contour is recorded for undo, whereas a part is not.
    EXPECT_EQ(m_drawing.GetUndoCount(), 1);

    const ChainBuilder closed = ChainBuilder(0, 0).LineTo(0, 10).LineTo(20, 10).LineTo(20, 0).LineTo(
        0, 0);
    EXPECT_EQ(Define(closed, SHAPE_KIND_FIXTURE, 20118), 0);
    // The same closed chain is refused as a fixture too, with a short text that lacks the
    // explanation given for a blank.
    EXPECT_EQ(m_messages->last()->text, "Improper contour");
}

TEST_F(PartBlankTest, LayerColoursAndBlankReplacement)
{
    ASSERT_EQ(Define(BlankAtFive(), SHAPE_KIND_BLANK, 20116), 100);
    const int line = AddLine(P(0, 0), P(1, 1));
    CTavEntity* lineEntity = m_drawing.FindById(line);
    ASSERT_NE(lineEntity, nullptr);
    // A colour set by hand on both lines, so that a later change, or the lack of one for the
    // hidden line, can be seen.
    lineEntity->SetColor(0x010101);
    lineEntity->SetHidden(1);
    const int other = AddLine(P(2, 2), P(3, 3));
    m_drawing.FindById(other)->SetColor(0x010101);
    ApplyLayerColors(m_drawing, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(lineEntity->GetColor(), 0x010101u) << "hidden entities keep their colour";
    EXPECT_EQ(m_drawing.FindById(other)->GetColor(), m_drawing.GetCurrentLayer()->GetColor());
    // Of the four colours passed here, 0x22 arrives at the members of the blank. The visible line
    // belongs to neither part nor blank and keeps the colour of its layer.
    ApplyLayerColors(m_drawing, 1, 1, 0x11, 0x22, 0x33, 0x44);
    auto* blank = static_cast<CContour*>(m_drawing.GetBlankContour());
    EXPECT_EQ(blank->GetFirstMember()->GetColor(), 0x22u) << "contour members take colour 2";
    EXPECT_EQ(m_drawing.FindById(other)->GetColor(), m_drawing.GetCurrentLayer()->GetColor());

    CContour replacement;
    ChainBuilder(0, 0).LineTo(0, 3).LineTo(9, 3).Fill(replacement.GetMemberList());
    // Exchanges the members inside the existing blank: pointer and id stay the same, unlike
    // defining a new blank, which makes a new entity. The new members take colour 2 of layer 1.
    SetBlankContour(m_drawing, replacement);
    EXPECT_EQ(m_drawing.GetBlankContour(), blank);
    EXPECT_EQ(blank->GetMemberCount(), 2);
    EXPECT_EQ(blank->GetId(), 100);
    EXPECT_EQ(blank->GetLastMember()->GetColor(), m_drawing.GetLayer(1)->GetColor2());
}

// ---- chains from the selection and gap closing --------------------------------------

class ChainServicesTest : public PartBlankTest {};

TEST_F(ChainServicesTest, SelectionBecomesContoursGrowingFromTheFirstPick)
{
    const int left = AddLine(P(0, 10), P(0, 0));
    const int middle = AddLine(P(0, 0), P(10, 0));
    const int right = AddLine(P(10, 10), P(10, 0));
    // The middle line is picked first and starts the chain at (0, 0), heading for (10, 0). The
    // right line ends there and is turned to carry on. The left line touches only the start of the
    // chain, where nothing is added, so it becomes a second contour.
    for (int id : {middle, left, right})
        m_drawing.GetPickList().push_back(m_drawing.FindById(id));
    const int before = m_drawing.GetCount();
    MakeContoursFromSelection(m_drawing);
    ASSERT_EQ(m_drawing.GetCount(), before + 2);
    EXPECT_EQ(m_drawing.GetUndoCount(), 1);
    // New contours are appended in the order they are made, so the one grown from the first pick
    // is second to last.
    auto& first = static_cast<CContour&>(**std::prev(m_drawing.Entities().end(), 2));
    auto& second = static_cast<CContour&>(*m_drawing.Entities().back());
    auto pieces = PiecesOf(first.GetMemberList());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Near(pieces[0].s, P(0, 0)));
    EXPECT_TRUE(Near(pieces[1].s, P(10, 0)));
    EXPECT_TRUE(Near(pieces[1].e, P(10, 10))) << "the right line was turned to continue";
    EXPECT_EQ(second.GetMemberCount(), 1);
    EXPECT_EQ(first.GetLayerId(), m_drawing.GetCurrentLayerId());
    EXPECT_EQ(first.GetColor(), m_drawing.GetCurrentLayer()->GetColor2());
    EXPECT_EQ(m_drawing.FindById(middle)->IsDeleted(), 0) << "the picked entities stay";
}

TEST_F(ChainServicesTest, JoinChainClosesGapsByKind)
{
    struct Case {
        const char* name;
        ChainBuilder chain;
        double gapX, gapY;  // moves the second member's start
        std::size_t members;
        rxyzcoord_record joint;
    };
    // The snapped gap is about 0.00006, within the chaining tolerance of 0.0001. In the extended
    // case the second line becomes vertical at x = 10.5 and meets y = 0 at (10.5, 0). In the
    // parallel case it runs along y = 1 and never meets the first, so its start is pulled to (10,
    // 0).
    const Case cases[] = {
        {"snapped", ChainBuilder(0, 0).LineTo(10, 0).LineTo(10, 10), 0.00005, 0.00003, 2u,
         P(10, 0)},
        {"extended", ChainBuilder(0, 0).LineTo(10, 0).LineTo(10.5, 10), 0.5, 0.5, 2u, P(10.5, 0)},
        {"parallel", ChainBuilder(0, 0).LineTo(10, 0).LineTo(20, 1), 0.5, 1.0, 2u, P(10, 0)},
    };
    for (const Case& c : cases) {
        CEntityList list;
        c.chain.Fill(list);
        auto& second = static_cast<CTavLine&>(**std::next(list.Entities().begin()));
        const rxyzcoord_record s = second.StartPoint();
        // Opens the gap after the chain is built, as the builder itself makes each member start
        // where the last one ended.
        second.SetStartPoint(s.x + c.gapX, s.y + c.gapY, 0.0);
        JoinChain(list);
        const auto pieces = PiecesOf(list);
        ASSERT_EQ(pieces.size(), c.members) << c.name;
        EXPECT_TRUE(Near(pieces[0].e, c.joint, 1e-9)) << c.name << " " << Str(pieces[0].e);
        EXPECT_EQ(IsChained(list), 1) << c.name;
    }
    CEntityList bridged;
    ChainBuilder(0, 0).LineTo(10, 0).Fill(bridged);
    // The line along y = 0 passes 5 away from the centre of this arc of radius 2, so no extension
    // can make them meet. A third member fills the gap from (10, 0) to (18, 5).
    ChainBuilder(18, 5).ArcTo(20, 7, 20, 5, 2).Fill(bridged);
    JoinChain(bridged);
    const auto pieces = PiecesOf(bridged);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(Near(pieces[1].s, P(10, 0)));
    EXPECT_TRUE(Near(pieces[1].e, P(18, 5)));
}

TEST_F(ChainServicesTest, JoinChainClosesOnlyANearClosingGap)
{
    for (double gap : {0.00005, 0.01}) {
        CEntityList list;
        ChainBuilder(0, 0).LineTo(10, 0).LineTo(10, 10).LineTo(0, gap).Fill(list);
        JoinChain(list);
        const auto pieces = PiecesOf(list);
        // The limit of 0.001 merely tells the two gaps apart: 0.00005 lies within the chaining
        // tolerance and is closed exactly, 0.01 is left open.
        EXPECT_EQ(Near(pieces.back().e, P(0, 0), 1e-12), gap < 0.001) << gap;
    }
}

TEST_F(ChainServicesTest, MeetAtPointMovesOnlyWhatDoesNotPassThrough)
{
    CTavLine a(P(0, 0), P(10, 0)), b(P(12, 1), P(12, 10));
    // Line a already ends at (10, 0) and stays as it is. Line b runs along x = 12 and misses the
    // point, so its nearer end moves there and its far end stays.
    MeetAtPoint(a, b, P(10, 0));
    EXPECT_TRUE(Near(a.StartPoint(), P(0, 0)));
    EXPECT_TRUE(Near(a.EndPoint(), P(10, 0)));
    EXPECT_TRUE(Near(b.StartPoint(), P(10, 0)));
    EXPECT_TRUE(Near(b.EndPoint(), P(12, 10)));
}

TEST_F(ChainServicesTest, CornerNeighbourSkipsTheCollinearContinuation)
{
    const int e = AddLine(P(0, 0), P(10, 0));
    AddLine(P(10, 0), P(20, 0));
    const int turning = AddLine(P(10, 0), P(10, 10));
    rxyzcoord_record mid;
    // The point (9, 0) is close to the right end, where two lines begin. The one to (20, 0) merely
    // continues straight on, so the one to (10, 10) is found, and mid receives its middle, (10,
    // 5).
    CTavEntity* found = FindCornerNeighbour(m_drawing, m_drawing.FindById(e), P(9, 0), mid);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetId(), turning);
    EXPECT_TRUE(Near(mid, P(10, 5)));
    // Nothing turns away at the far end either: the search tries both ends.
    const int lone = AddLine(P(50, 50), P(60, 50));
    EXPECT_EQ(FindCornerNeighbour(m_drawing, m_drawing.FindById(lone), P(51, 50), mid), nullptr);
}

TEST_F(ChainServicesTest, SmallQueries)
{
    CTavLine a(P(0, 0), P(10, 10)), b(P(20, 20), P(15, 15)), c(P(0, 0), P(10, 0));
    // Line b lies beyond the end of a and runs the other way, but on the same straight line, and
    // that is enough. Line c shares a point with a and has another direction.
    EXPECT_EQ(IsSameCarrier(a, b), 1);
    EXPECT_EQ(IsSameCarrier(a, c), 0);
    CTavArc arc1(P(5, 0), P(0, 0), P(0, 5)), arc2(P(-5, 0), P(0, 0), P(0, -5));
    // Opposite quarters of one circle of radius 5 share a carrier although they do not touch.
    EXPECT_EQ(IsSameCarrier(arc1, arc2), 1);
    EXPECT_EQ(IsSameCarrier(arc1, a), 0);

    CEntityList list;
    // An empty list counts as chained.
    EXPECT_EQ(IsChained(list), 1);
    ChainBuilder(0, 0).LineTo(5, 0).LineTo(5, 5).Fill(list);
    static_cast<CTavLine&>(*list.Entities().back()).SetStartPoint(5.5, 0, 0);
    EXPECT_EQ(IsChained(list), 0);
    // Pulls the start of the second line back from (5.5, 0) to the end of the first at (5, 0).
    SnapLineStarts(list);
    EXPECT_EQ(IsChained(list), 1);

    // An entity ending at the point is turned to start there unless its start
    // lies nearer in x.
    CEntityList loose;
    ChainBuilder(10, 0).LineTo(0, 0).Fill(loose);
    // The line runs from (10, 0) to (0, 0). Its start is 10 away in x and its end is at the point,
    // so it is turned before it is handed out.
    CTavEntity* taken = TakeEntityAt(loose, P(0, 0));
    ASSERT_NE(taken, nullptr);
    rxyzcoord_record s;
    taken->GetStartPoint(s);
    EXPECT_TRUE(Near(s, P(0, 0)));
    EXPECT_EQ(TakeEntityAt(loose, P(3, 3)), nullptr);
}

}  // namespace contour_part_blank_tests
