// Picking by point and window: nearest entity and ties, the aperture, the
// Blank layer rules of the commands, refusals, highlight and erasure.
#include "geometry/drawing/CEntityList.h"

#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavLine.h"

namespace pick_test {

using drawing_test::P;
using drawing_test::RecordingDC;

constexpr int kNoCommand = -1;
constexpr int kErase = 20071;
constexpr int kBreak = 20072;
constexpr int kMove = 20075;
constexpr int kPocketMilling = 20093;
constexpr int kViewList = 59410;

// Google Test builds a new fixture object for each test, so every test starts with an empty list.
// ClearSelectionEraseAndDeselectAll relies on this when it expects its two lines to have the ids 1
// and 2.
class Pick : public ::testing::Test {
protected:
    void SetUp() override { list.ResetLayers(); }

    CTavLine* Line(double x1, double y1, double x2, double y2, int layer = 0)
    {
        return list.AddLineOnLayer(P(x1, y1), P(x2, y2), 0, 0, layer);
    }
    // The four zeros are, in order, the type filter, the flag that skips selected entities, the
    // flag that ignores layer visibility and the layer filter. Zero switches each one off;
    // FiltersOfLayersTypesAndSelection sets them one at a time.
    CTavEntity* PickAt(double x, double y, double aperture, int command = kNoCommand)
    {
        return list.PickEntity(P(x, y), aperture, 0, 0, 0, 0, command);
    }

    CEntityList list;
};

TEST_F(Pick, NearestWinsAndTiesGoToTheFirst)
{
    CTavLine* below = Line(0, 0, 10, 0);
    CTavLine* above = Line(0, 2, 10, 2);
    // The deleted line would win both picks if deletion were ignored. It is 0.5 from (5, 1), where
    // the others are 1 away, and 0.3 from (5, 1.2), where they are 1.2 and 0.8 away.
    Line(0, 1.5, 10, 1.5)->SetDeleted(1);
    EXPECT_EQ(PickAt(5, 1, 4), below) << "equally near: the first in the list";
    EXPECT_EQ(PickAt(5, 1.2, 4), above);
    EXPECT_EQ(PickAt(5, 20, 4), nullptr);
}

TEST_F(Pick, HalfTheApertureForPickingTheWholeForHits)
{
    CTavLine* line = Line(0, 0, 10, 0);
    // The line is 1.5 away and the aperture is 2. Picking reaches only 1, half of that, while
    // CollectHits reaches the full 2 and finds the line.
    EXPECT_EQ(PickAt(5, 1.5, 2), nullptr) << "between half the aperture and the aperture";
    std::vector<CTavEntity*> hits;
    EXPECT_EQ(list.CollectHits(P(5, 1.5), 2, hits, 0, 0, kNoCommand), 1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front(), line);
}

TEST_F(Pick, CollectHitsPutsTheNearestFirst)
{
    // This line is 1 away, well inside the aperture of 3, and still must not be among the hits.
    // Only the two lines tied at 0.5 are expected, in list order.
    Line(0, 1, 10, 1);
    CTavLine* nearer = Line(0, 0.5, 10, 0.5);
    CTavLine* twin = Line(0, -0.5, 10, -0.5);
    std::vector<CTavEntity*> hits;
    EXPECT_EQ(list.CollectHits(P(5, 0), 3, hits, 0, 0, kNoCommand), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], nearer);
    EXPECT_EQ(hits[1], twin);
}

TEST_F(Pick, FiltersOfLayersTypesAndSelection)
{
    CTavLine* line = Line(0, 0, 10, 0, CEntityList::LAYER_FIXTURE);
    EXPECT_EQ(list.PickEntity(P(5, 0), 1, 0, 0, 0, CEntityList::LAYER_PART, -1), nullptr);
    list.SetPickOnAllLayers(0);
    EXPECT_EQ(PickAt(5, 0, 1), nullptr) << "only the current layer";
    list.SetPickOnAllLayers(1);
    list.GetLayer(CEntityList::LAYER_FIXTURE)->SetVisible(0);
    EXPECT_EQ(PickAt(5, 0, 1), nullptr);
    EXPECT_EQ(list.PickEntity(P(5, 0), 1, 0, 0, 1, 0, -1), line) << "visibility ignored";
    list.GetLayer(CEntityList::LAYER_FIXTURE)->SetVisible(1);
    EXPECT_EQ(list.PickEntity(P(5, 0), 1, ENTITY_ARC, 0, 0, 0, -1), nullptr);
    list.SetTypeFilter(ENTITY_ARC);
    EXPECT_EQ(PickAt(5, 0, 1), nullptr);
    // The arc filter has to go before the last check, or it would refuse the line by itself and
    // the check would say nothing about the selection flag.
    list.SetTypeFilter(0xFFFF);
    line->SetSelected(1);
    EXPECT_EQ(list.PickEntity(P(5, 0), 1, 0, 1, 0, 0, -1), nullptr);
}

TEST_F(Pick, BlankLayerRulesOfTheCommands)
{
    // Both lines cover the same stretch, so by the tie rule the reserved one, first in the list,
    // wins wherever a command allows it. Getting the second line for kViewList therefore shows
    // that the reserved id was passed over, and null for kPocketMilling that both were.
    CTavLine* reserved = Line(0, 0, 10, 0, CEntityList::LAYER_BLANK);
    reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    CTavLine* blank = Line(0, 0, 10, 0, CEntityList::LAYER_BLANK);
    EXPECT_EQ(PickAt(5, 0, 1, kMove), reserved);
    EXPECT_EQ(PickAt(5, 0, 1, kPocketMilling), nullptr);
    EXPECT_EQ(PickAt(5, 0, 1, kViewList), blank);
    EXPECT_EQ(PickAt(5, 0, 1, kNoCommand), reserved);
}

TEST_F(Pick, PickAndHighlightSelectsDrawsAndRestoresTheContext)
{
    CTavLine* line = Line(0, 0, 10, 0);
    RecordingDC dc;
    EXPECT_EQ(list.PickAndHighlight(P(5, 0), &dc, 1, 0x00FF00, 0, 0, 1, kNoCommand, 0, 0), 1);
    EXPECT_EQ(line->IsSelected(), 1);
    ASSERT_EQ(list.GetPickCount(), 1);
    // The pen left in the context is not the green dotted one that drew the highlight, so the call
    // has to put the earlier pen and text colour back before it returns.
    EXPECT_EQ(dc.current, (platform::Pen{platform::PS_SOLID, 1, 0x123456}));
    EXPECT_EQ(dc.text, 0x00AA00u);
    ASSERT_FALSE(dc.pens.empty());
    EXPECT_EQ(dc.pens.front().style, platform::PS_DOT);
    EXPECT_EQ(dc.pens.front().color, 0x00FF00u);
    EXPECT_EQ(list.PickAndHighlight(P(5, 0), &dc, 1, 0x00FF00, 0, 0, 1, kNoCommand, 0, 0), 0)
        << "a selected entity is not picked again";
}

TEST_F(Pick, RefusalsOfTheCommands)
{
    CTavLine* used = Line(0, 0, 10, 0);
    // One reference is enough for the erase command to refuse the line with -2 and leave it
    // unselected. The deleted line on the same spot must not be offered in its place.
    used->AddRef();
    Line(0, 0, 10, 0, CEntityList::LAYER_PART)->SetDeleted(1);
    RecordingDC dc;
    EXPECT_EQ(list.PickAndHighlight(P(5, 0), &dc, 1, 0xFF, 0, 0, 0, kErase, 0, 0), -2);
    EXPECT_EQ(used->IsSelected(), 0);
    Line(20, 0, 30, 0, CEntityList::LAYER_PART);
    // The last argument is 1 only in this call. The Part layer line under the point then counts as
    // nothing picked, 0, and not as a refusal, -2.
    EXPECT_EQ(list.PickAndHighlight(P(25, 0), &dc, 1, 0xFF, 0, 0, 0, kNoCommand, 0, 1), 0);
}

TEST_F(Pick, SelectInWindowWithCornersInAnyOrder)
{
    for (int order = 0; order < 4; ++order) {
        list.RemoveAll();
        Line(1, 1, 4, 4);
        Line(2, 2, 3, 8);  // sticks out of the window
        Line(5, 1, 9, 3);
        const double xs[2] = {0, 10};
        const double ys[2] = {0, 5};
        // Bit 0 of order swaps the x values and bit 1 the y values. Order 1 gives the corners (10,
        // 0) and (0, 5), order 3 gives (10, 5) and (0, 0), so the four rounds cover every way of
        // dragging the same window.
        const rxyzcoord_record c1 = P(xs[order & 1], ys[(order >> 1) & 1]);
        const rxyzcoord_record c2 = P(xs[1 - (order & 1)], ys[1 - ((order >> 1) & 1)]);
        RecordingDC dc;
        EXPECT_EQ(list.SelectInWindow(c1, c2, &dc, 0xFF, 0, 0, kNoCommand, 0, 0), 2) << order;
        EXPECT_EQ(list.GetPickCount(), 2);
        list.ClearSelection(0);
    }
}

TEST_F(Pick, SelectInWindowReportsRefusedEntities)
{
    Line(1, 1, 4, 4)->AddRef();
    Line(5, 1, 9, 3);
    RecordingDC dc;
    EXPECT_EQ(list.SelectInWindow(P(0, 0), P(10, 5), &dc, 0xFF, 0, 0, kErase, 0, 0), -2);
    // A refusal does not stop the window selection: the unreferenced line is still picked, and -2
    // only reports that something was left out. With kBreak the same reference is no obstacle and
    // both lines count.
    EXPECT_EQ(list.GetPickCount(), 1);
    list.ClearSelection(0);
    EXPECT_EQ(list.SelectInWindow(P(0, 0), P(10, 5), &dc, 0xFF, 0, 0, kBreak, 0, 0), 2);
}

TEST_F(Pick, ClearSelectionEraseAndDeselectAll)
{
    CTavLine* a = Line(0, 0, 1, 0);
    CTavLine* b = Line(0, 1, 1, 1);
    RecordingDC dc;
    list.AddToSelection(a, 0xFF, &dc);
    list.AddToSelection(b, 0xFF, &dc);
    EXPECT_EQ(dc.current.color, 0x123456u);
    // DeselectAll clears the flags on the entities but leaves the pick list filled, so the ids can
    // still be read afterwards.
    list.DeselectAll();
    EXPECT_EQ(a->IsSelected() + b->IsSelected(), 0);
    EXPECT_EQ(list.GetPickCount(), 2);
    std::vector<unsigned> ids;
    list.GetPickedIds(ids);
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 2}));
    // The argument 1 erases what the pick list holds, even though the selected flags are already
    // clear, and then empties the list. With 0, as in the window tests, the list is only emptied.
    list.ClearSelection(1);
    EXPECT_EQ(a->IsDeleted() + b->IsDeleted(), 2);
    EXPECT_EQ(list.GetPickCount(), 0);
}

TEST_F(Pick, UnpickEntity)
{
    CTavLine* a = Line(0, 0, 1, 0);
    EXPECT_EQ(list.UnpickEntity(a), 2);
    a->SetSelected(1);
    // The entity is listed twice on purpose. One call removes a single entry and returns 1, while
    // 2 is the answer for an entity that was not selected.
    list.GetPickList() = {a, a};
    EXPECT_EQ(list.UnpickEntity(a), 1);
    EXPECT_EQ(list.GetPickCount(), 1);
    EXPECT_EQ(a->IsSelected(), 0);
}

TEST_F(Pick, NearestOtherSkipsTheGivenEntity)
{
    CTavLine* a = Line(0, 0, 10, 0);
    CTavLine* b = Line(0, 0.3, 10, 0.3);
    EXPECT_EQ(list.PickNearestOther(P(5, 0), 1, a, 1), b);
    EXPECT_EQ(list.PickNearestOther(P(5, 0), 1, b, 1), a);
    std::vector<CTavEntity*> ends;
    CTavLine* up = Line(10, 0, 10, 5);
    // The given entity also ends at (10, 0) but is left out of its own result, and b misses the
    // point by 0.3.
    CollectEntitiesEndingAt(list, a, P(10, 0), ends);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], up);
}

}  // namespace pick_test

namespace pick_test {

TEST_F(Pick, DeselectAllReachesTheMembersOfAnUnselectedGroup)
{
    auto group = std::make_unique<drawing_test::FakeHolder>(ENTITY_POINT_PATTERN);
    CEntityList& members = group->members;
    const int member = members.AddLine(P(0, 0), P(1, 0));
    members.FindById(member)->SetSelected(1);
    // The plain pointer has to be taken before the move below, which leaves group empty.
    drawing_test::FakeHolder* raw = group.get();
    list.AddEntityOnLayer(std::move(group), 0, 0, 0, 0);
    // The group is in the pick list without its own selected flag. DeselectAll must not skip it
    // for that reason, since its member is still selected.
    list.GetPickList() = {raw};
    list.DeselectAll();
    EXPECT_EQ(members.FindById(member)->IsSelected(), 0);
}

TEST_F(Pick, PartContourMembersOfType)
{
    auto contour = std::make_unique<drawing_test::FakeHolder>(ENTITY_CONTOUR);
    contour->members.AddEntityForCommand(
        std::make_unique<drawing_test::FakeUndercut>(P(0, 0), P(1, 1)), 0, 0, 1, 0, 0);
    list.AddEntityOnLayer(std::move(contour), 0, 0, 0, CEntityList::LAYER_PART);
    EXPECT_EQ(list.PartContourHasMembersOfType(0), 1);
    EXPECT_EQ(list.PartContourHasMembersOfType(1), 0);
}

}  // namespace pick_test
