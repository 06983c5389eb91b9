// The drawing container: ids, archive bytes, whole-drawing queries, layer
// deletion and the lists that must never keep a freed entity.
#include "geometry/drawing/CEntityList.h"

#include <gtest/gtest.h>

#include <memory>

#include "DrawingTestSupport.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

namespace drawing_container_test {

using drawing_test::P;

class DrawingContainer : public ::testing::Test {
protected:
    // A new container has no layers of its own, so each test starts by putting in the default
    // ones, which the lookups by layer id and name rely on.
    void SetUp() override { list.ResetLayers(); }

    // The list owns the line and the pointer only refers to it, so a test must not use it after
    // removing the entity.
    CTavLine* Line(double x1, double y1, double x2, double y2, int layer = 0)
    {
        return list.AddLineOnLayer(P(x1, y1), P(x2, y2), 0, 0, layer);
    }

    CEntityList list;
};

TEST_F(DrawingContainer, GivesConsecutiveIdsNeverReused)
{
    CTavLine* a = Line(0, 0, 1, 0);
    CTavLine* b = Line(1, 0, 2, 0);
    // The id is copied out first, so that nothing reads b once DeleteAll has run. DeleteAll leaves
    // the id counter running, while RemoveAll sets it back to 1.
    const int second = b->GetId();
    EXPECT_EQ(second, a->GetId() + 1);
    EXPECT_EQ(list.DeleteAll(), 2);
    EXPECT_EQ(Line(0, 0, 3, 0)->GetId(), second + 1);
    list.RemoveAll();
    EXPECT_EQ(list.GetNextId(), 1u);
}

// An empty drawing: no entities (16-bit count), the layer table (empty
// object list, current layer 3, next layer 1) and the next id.
TEST(DrawingArchive, EmptyContainerBytes)
{
    CEntityList empty;
    platform::Archive ar;
    empty.Serialize(ar);
    // The two counts take two bytes each and the three numbers four bytes each, low byte first,
    // which makes 16.
    const std::vector<unsigned char> expected = {0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(ar.GetBuffer(), expected);
}

// Erased entities are not written and keep their places: an erase undone
// after a save gives the drawing saved before the erase, byte for byte.
TEST_F(DrawingContainer, StoresOnlyLiveEntitiesAndKeepsErasedInPlace)
{
    CTavLine* erased = Line(0, 0, 5, 0);
    Line(0, 1, 5, 1);
    Line(0, 2, 5, 2);
    erased->SetDeleted(1);
    platform::Archive out;
    list.Serialize(out);
    ASSERT_TRUE(out.Ok());
    const auto& bytes = out.GetBuffer();
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 2) << "erased entities are not written";
    const std::size_t n = bytes.size();
    // The three lines took ids 1 to 3. The next id is therefore 4 even though only two lines were
    // written.
    EXPECT_EQ(bytes[n - 4] | (bytes[n - 3] << 8), 4) << "next id closes the record";
    EXPECT_EQ(list.Entities().front().get(), erased);
    EXPECT_EQ(list.Entities().size(), 3u);

    platform::Archive whole;
    erased->SetDeleted(0);
    list.Serialize(whole);
    CUndoRecord* record = list.BeginUndo(20338);
    record->AddId(erased, 1);
    platform::Archive saved;
    // This save stands between the record and its undo. If writing moved or dropped an erased
    // entity, the bytes after the undo would no longer match the first full save.
    list.Serialize(saved);
    list.Undo(nullptr);
    platform::Archive undone;
    list.Serialize(undone);
    EXPECT_EQ(undone.GetBuffer(), whole.GetBuffer()) << "the erased line is back in its place";
    erased->SetDeleted(1);

    // These bytes are from the first save, made while the line with id 1 was erased. The loaded
    // list therefore begins with id 2, and its layers come from the archive, as nothing else gave
    // it any.
    platform::Archive in(bytes);
    CEntityList loaded;
    loaded.Serialize(in);
    ASSERT_TRUE(in.Ok());
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetNextId(), 4u);
    EXPECT_EQ(loaded.Entities().front()->GetId(), 2);
    EXPECT_NE(loaded.GetLayer(CEntityList::LAYER_PART), nullptr);
    auto* first = static_cast<CTavLine*>(loaded.Entities().front().get());
    EXPECT_DOUBLE_EQ(first->StartPoint().y, 1.0);
}

TEST_F(DrawingContainer, DamagedArchiveFailsCleanly)
{
    Line(0, 0, 5, 0);
    platform::Archive out;
    list.Serialize(out);
    std::vector<unsigned char> bytes = out.GetBuffer();
    // The next id closes the record, so the front half does not hold it. The failed load has to
    // leave the counter at its starting value of 1.
    bytes.resize(bytes.size() / 2);
    platform::Archive in(bytes);
    CEntityList loaded;
    loaded.Serialize(in);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(loaded.GetNextId(), 1u);
}

// Erased entities are kept for undo but are not part of the drawing.
TEST_F(DrawingContainer, QueriesSkipErasedEntities)
{
    Line(0, 0, 10, 0);
    CTavLine* far = Line(100, 50, 200, 80);
    Line(0, -1, 10, -1)->SetDeleted(1);
    far->SetDeleted(1);
    Line(0, 5, 10, 5);
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
    // The outputs come maxima first. Counting the erased lines would give a maximum of (200, 80)
    // and a lowest y of -1. The point (150, 65) used below is the middle of the erased far line,
    // so its distance would come out as 0.
    ASSERT_EQ(list.GetExtents(maxX, maxY, minX, minY, -1), 1);
    EXPECT_DOUBLE_EQ(maxX, 10);
    EXPECT_DOUBLE_EQ(maxY, 5);
    EXPECT_DOUBLE_EQ(minY, 0);
    EXPECT_NEAR(list.GetNearestDistance(P(150, 65)), Distance2D(P(150, 65), P(10, 5)), 1e-9);
    rxyzcoord_record upper, lower;
    ASSERT_EQ(list.GetUpperPoint(upper), 1);
    ASSERT_EQ(list.GetLowerPoint(lower), 1);
    EXPECT_DOUBLE_EQ(upper.y, 5);
    EXPECT_DOUBLE_EQ(lower.y, 0);
}

TEST_F(DrawingContainer, QueriesOfAnEmptyOrErasedDrawing)
{
    double maxX = 7, maxY = 7, minX = 7, minY = 7;
    // With nothing to measure the call answers 0 and leaves the caller's values alone, so they
    // mean something only after a 1.
    EXPECT_EQ(list.GetExtents(maxX, maxY, minX, minY, -1), 0);
    EXPECT_EQ(maxX, 7);
    EXPECT_DOUBLE_EQ(list.GetNearestDistance(P(0, 0)), 99999.999);
    Line(0, 0, 1, 1)->SetDeleted(1);
    EXPECT_EQ(list.GetExtents(maxX, maxY, minX, minY, -1), 0);
    EXPECT_DOUBLE_EQ(list.GetNearestDistance(P(0, 0)), 99999.999);
    rxyzcoord_record p;
    EXPECT_EQ(list.GetUpperPoint(p), 0);
}

TEST_F(DrawingContainer, ExtentsFollowTheLayerFilter)
{
    Line(0, 0, 10, 10, CEntityList::LAYER_PART);
    Line(20, 20, 30, 30, CEntityList::LAYER_FIXTURE);
    Line(0, 0, 1, 1, CEntityList::LAYER_PART);
    list.GetLayer(CEntityList::LAYER_FIXTURE)->SetVisible(0);
    double maxX, maxY, minX, minY;
    // A last argument of 0 counts visible layers only, and -1 counts hidden ones too, which brings
    // in the fixture line reaching 30.
    ASSERT_EQ(list.GetExtents(maxX, maxY, minX, minY, 0), 1);
    EXPECT_DOUBLE_EQ(maxX, 10) << "hidden layers do not count";
    ASSERT_EQ(list.GetExtents(maxX, maxY, minX, minY, -1), 1);
    EXPECT_DOUBLE_EQ(maxX, 30);
}

// Machining may refer to any entity of the layer, wherever it stands.
TEST_F(DrawingContainer, CheckLayerForDeleteScansTheWholeLayer)
{
    const int layer = list.AddLayer("Extra", 0, 1, 0xFFFFFF, 0, 1, 0xFF0000);
    EXPECT_EQ(list.CheckLayerForDelete(layer), 1);
    Line(0, 0, 1, 0, layer);
    CTavLine* used = Line(1, 0, 2, 0, layer);
    EXPECT_EQ(list.CheckLayerForDelete(layer), 0);
    // The first entity of the layer has no reference, so a check that stopped there would still
    // answer 0. Erasing the referenced line does not lift the 4, since an undo can bring it back.
    used->AddRef();
    EXPECT_EQ(list.CheckLayerForDelete(layer), 4);
    used->SetDeleted(1);
    EXPECT_EQ(list.CheckLayerForDelete(layer), 4);
}

TEST_F(DrawingContainer, FreeingEntitiesEmptiesThemFromThePickList)
{
    const int layer = list.AddLayer("Extra", 0, 1, 0xFFFFFF, 0, 1, 0xFF0000);
    CTavLine* keep = Line(0, 0, 1, 0);
    CTavLine* onLayer = Line(0, 1, 1, 1, layer);
    CTavLine* onBlank = Line(0, 2, 1, 2, CEntityList::LAYER_BLANK);
    CTavLine* onPart = Line(0, 3, 1, 3, CEntityList::LAYER_PART);
    // The pick list does not own its entities. Each of the three removals below must take out the
    // pointers it frees, or the list would refer to dead entities.
    list.GetPickList() = {keep, onLayer, onBlank, onPart};
    list.DeleteLayer(layer);
    EXPECT_EQ(list.GetLayer(layer), nullptr);
    list.RemoveBlank();
    // An id of 0 removes the whole part layer, while any other value, as in the next test, names a
    // single entity.
    list.RemovePart(0);
    ASSERT_EQ(list.GetPickCount(), 1);
    EXPECT_EQ(list.GetPickList().front(), keep);
    list.GetChainList().push_back(keep->Clone());
    list.RemoveAll();
    EXPECT_EQ(list.GetPickCount(), 0);
    EXPECT_TRUE(list.GetChainList().empty());
}

TEST_F(DrawingContainer, RemovePartById)
{
    CTavLine* a = Line(0, 0, 1, 0, CEntityList::LAYER_PART);
    Line(0, 1, 1, 1, CEntityList::LAYER_PART);
    list.RemovePart(a->GetId());
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetModified(), 1);
}

// The line from 10 back to 4 is folded into the first, which then ends at 4. The last two lines
// also lie on one straight line but run the same way, so they stay separate and three members
// remain.
TEST_F(DrawingContainer, RemoveFoldBacksMergesLinesRunningBack)
{
    CEntityList members;
    members.AddLine(P(0, 0), P(10, 0));
    members.AddLine(P(10, 0), P(4, 0));
    members.AddLine(P(4, 0), P(4, 5));
    members.AddLine(P(4, 5), P(4, 9));
    EXPECT_EQ(members.RemoveFoldBacks(), 1);
    ASSERT_EQ(members.GetCount(), 3);
    auto* first = static_cast<CTavLine*>(members.Entities().front().get());
    EXPECT_DOUBLE_EQ(first->EndPoint().x, 4);
}

TEST_F(DrawingContainer, TransformAllTakesTheNearerPointAsReference)
{
    CTavLine* line = Line(1, 1, 2, 1);
    // Both points 5 from the origin: p2 is the reference, the line runs
    // from p2 (0, 5) towards p1 (5, 0) at -45 degrees.
    ASSERT_EQ(list.TransformAll(P(5, 0), P(0, 5), 0, P(0, 0), P(0, 0)), 1);
    // The call mirrors the drawing across the line x + y = 5. The start (1, 1) has a sum of 2,
    // which is 3 short, so it moves by 3 in both x and y and lands on (4, 4).
    EXPECT_NEAR(line->StartPoint().x, 4, 1e-6);
    EXPECT_NEAR(line->StartPoint().y, 4, 1e-6);
    EXPECT_EQ(list.TransformAll(P(0, 0), P(1, 0), 3, P(0, 0), P(0, 0)), 0);
}

TEST_F(DrawingContainer, LayerLookupsIgnoreCase)
{
    EXPECT_EQ(list.GetLayerIdByName("PART"), CEntityList::LAYER_PART);
    EXPECT_EQ(list.GetLayerIdByName("Nowhere"), -1);
    EXPECT_EQ(list.IsLayerVisible(CEntityList::LAYER_PART), 1);
    list.GetLayer(CEntityList::LAYER_PART)->SetVisible(2);
    // Visibility is not a plain test for non-zero: a layer set to 2 counts as not shown, and so
    // does an id that no layer has.
    EXPECT_EQ(list.IsLayerVisible(CEntityList::LAYER_PART), 0);
    EXPECT_EQ(list.IsLayerVisible(77), 0);

    // Long names are compared whole: two names that share their first 120
    // characters are told apart.
    const std::string stem(120, 'L');
    const int longId = list.AddLayer(stem + "one", 0, 1, 0xFF, 0, 1, 0xFF);
    EXPECT_EQ(list.GetLayerIdByName(stem + "ONE"), longId);
    EXPECT_EQ(list.GetLayerIdByName(stem + "two"), -1);
    EXPECT_EQ(list.GetLayerIdByName(stem), -1);
}

// Setting the modified flag also raises the rebuild flag, but clearing it does not take that back,
// so the two have to be read separately.
TEST_F(DrawingContainer, SetModifiedZeroKeepsTheRebuildFlag)
{
    list.SetModified(1);
    EXPECT_EQ(list.NeedsRebuild(), 1);
    list.SetModified(0);
    EXPECT_EQ(list.NeedsRebuild(), 1);
    EXPECT_EQ(list.GetModified(), 0);
}

TEST_F(DrawingContainer, SetAllColorReachesHiddenEntities)
{
    CTavLine* shown = Line(0, 0, 1, 0);
    CTavLine* hidden = Line(0, 1, 1, 1);
    hidden->SetHidden(1);
    // A COLORREF keeps red in its lowest byte.
    const platform::COLORREF red = 0x0000FF;
    list.SetAllColor(&red);
    EXPECT_EQ(hidden->GetColor(), red);
    EXPECT_EQ(shown->GetColor(), red);
}

TEST_F(DrawingContainer, FindClampAnswersTheLastClampForAnUnknownId)
{
    using drawing_test::FakeShape;
    EXPECT_EQ(list.FindClamp(0), nullptr);
    EXPECT_EQ(list.HasEditableEntities(), 0);
    const int first = list.AddEntityOnLayer(
        std::make_unique<FakeShape>(P(0, 0), P(1, 1), CShapeKind::SHAPE_FIXTURE_CLAMP), 0, 0, 0, 4);
    list.AddEntityOnLayer(std::make_unique<FakeShape>(P(0, 0), P(1, 1), CShapeKind::SHAPE_GROOVE),
                          0, 0, 0, 0);
    const int second = list.AddEntityOnLayer(
        std::make_unique<FakeShape>(P(2, 0), P(3, 1), CShapeKind::SHAPE_FIXTURE_CLAMP), 0, 0, 0, 4);
    EXPECT_EQ(list.FindClamp(first)->GetId(), first);
    // An id that matches no clamp still yields an entity, here the one added last, and null comes
    // back only when there is no clamp. A caller that needs an exact match has to compare ids.
    EXPECT_EQ(list.FindClamp(12345)->GetId(), second);
    EXPECT_EQ(list.HasEditableEntities(), 1);
}

TEST_F(DrawingContainer, CountsByTypeAndReservedBlank)
{
    CTavLine* reserved = Line(0, 0, 1, 0, CEntityList::LAYER_BLANK);
    reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    CTavLine* blank = Line(0, 1, 1, 1, CEntityList::LAYER_BLANK);
    // Only the id sets the reserved line apart from the other blank line. The contour lookup
    // passes over it although it comes first, and so does the count for the blank layer, while a
    // count with layer 0 takes in both.
    EXPECT_EQ(list.GetReservedBlank(), reserved);
    EXPECT_EQ(list.GetBlankContour(), blank);
    EXPECT_EQ(list.CountByType(ENTITY_LINE, CEntityList::LAYER_BLANK), 1);
    EXPECT_EQ(list.CountByType(ENTITY_LINE, 0), 2);
}

}  // namespace drawing_container_test

namespace drawing_container_test {

TEST_F(DrawingContainer, IntersectAllWithCollectsUniquePoints)
{
    Line(0, -5, 0, 5);
    Line(0, -5, 0, 5);  // the same crossing twice
    Line(10, -5, 10, 5);
    CTavLine across(P(-1, 0), P(20, 0));
    std::vector<std::unique_ptr<CPointList>> points;
    // The result counts every crossing, 3 here, but the collected points hold each place once: x =
    // 0 from the doubled line and x = 10.
    EXPECT_EQ(list.IntersectAllWith(&across, &points, 0), 3);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0]->m_firstPoint.x, 0, 1e-9);
    EXPECT_NEAR(points[1]->m_firstPoint.x, 10, 1e-9);
}

TEST(DrawingGapRadius, PairsOfLinesAndArcs)
{
    CTavLine line(P(0, 0), P(10, 0));
    CTavArc arc(drawing_test::Arc(5, 4, 1, 0, 360));
    CTavArc far(drawing_test::Arc(20, 4, 2, 0, 360));
    CTavArc inside(drawing_test::Arc(5, 4, 3, 0, 360));
    // Starting from -1 shows that the pair of lines really writes its 0.
    double out = -1;
    GapRadius(line, line, out);
    EXPECT_DOUBLE_EQ(out, 0);
    GapRadius(line, arc, out);
    EXPECT_NEAR(out, 1.5, 1e-9);  // |1 - 4| / 2
    GapRadius(arc, far, out);
    EXPECT_NEAR(out, 6, 1e-9);    // |3 - 15| / 2
    GapRadius(arc, inside, out);
    EXPECT_NEAR(out, 0.25, 1e-9);  // |3 - 2| / 4
}

TEST_F(DrawingContainer, DrawLayersForPrintingWithMirrorImages)
{
    drawing_test::UnitView view;
    // The view is declared before the scope that refers to it, so it is destroyed after it.
    CActiveEntityViewScope active(&view);
    CTavLine* reserved = Line(0, 1, 10, 1, CEntityList::LAYER_BLANK);
    reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    Line(0, 2, 10, 2, CEntityList::LAYER_BLANK);
    Line(0, 3, 10, 3, CEntityList::LAYER_PART);
    Line(0, 4, 10, 4, CEntityList::LAYER_FIXTURE);
    Line(0, 5, 10, 5, CEntityList::LAYER_PART)->SetHidden(1);
    drawing_test::RecordingDC dc;
    // The last flag draws the reserved copy, with its image, in place of the other blank line; the
    // one before it adds images to the ordinary blank and part lines. Here that gives 2 + 1 = 3,
    // and with the flags swapped 2 + 2 = 4. The fixture line is not in the set and the hidden part
    // line is never drawn, so neither adds to the counts.
    list.DrawLayersDC(&dc, {CEntityList::LAYER_BLANK, CEntityList::LAYER_PART}, 0, 1);
    EXPECT_EQ(dc.lines, 3) << "reserved copy and its mirror image, the part line";
    drawing_test::RecordingDC mirrored;
    list.DrawLayersDC(&mirrored, {CEntityList::LAYER_BLANK, CEntityList::LAYER_PART}, 1, 0);
    EXPECT_EQ(mirrored.lines, 4) << "blank and part lines with their images";
    drawing_test::RecordingDC none;
    // Both flags work only on layers in the set, so an empty set draws nothing, not even the
    // reserved copy.
    list.DrawLayersDC(&none, {}, 1, 1);
    EXPECT_EQ(none.lines, 0);
}

}  // namespace drawing_container_test
