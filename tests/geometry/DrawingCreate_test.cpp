// Entity creation on layers: where layer, colour and pen come from, and
// which adds are recorded for undo and mark the drawing modified.
#include "geometry/drawing/CEntityList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "DrawingTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CContourChainerLink.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CRectangleProfile.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavText.h"

namespace drawing_create_test {

using drawing_test::P;

// Exercises the calls that put entities into a drawing list, with each test starting from reset
// layers plus one layer whose pen differs from the defaults. Adding a layer may itself touch the
// modified flag, so the flag is cleared last and a later value of 1 can come only from the add
// under test. Most adds hand back a number, with 0 meaning nothing was added; the tests look the
// entity up by that number and compare its layer and pen, then read the undo count and modified
// flag. Two small fakes stand in for a clamp and a contour chainer and record the calls the list
// makes on them.
class DrawingCreate : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.ResetLayers();
        extra = list.AddLayer("Extra", 0, 1, 0x00FF00, 10, 3, 0x0000FF);
        list.SetModified(0);
    }

    CEntityList list;
    int extra = 0;
};

TEST_F(DrawingCreate, PlainAddsKeepEntityDefaults)
{
    const int line = list.AddLine(P(0, 0), P(1, 0));
    const int arc = list.AddArc(drawing_test::Arc(0, 0, 1, 0, 90));
    // Numbers are handed out consecutively across entity types, so the arc gets the one right
    // after the line.
    EXPECT_EQ(arc, line + 1);
    for (int id : {line, arc}) {
        CTavEntity* e = list.FindById(id);
        EXPECT_EQ(e->GetLayerId(), 0);
        EXPECT_EQ(e->GetColor(), 0xFFFFFFu);
        EXPECT_EQ(e->GetLineStyle(), 0);
        EXPECT_EQ(e->GetLineWidth(), 1);
    }
    // The plain adds leave no trace in the undo history or the modified flag; a caller that wants
    // either must use another add.
    EXPECT_EQ(list.GetUndoCount(), 0);
    EXPECT_EQ(list.GetModified(), 0);
}

TEST_F(DrawingCreate, OnLayerTakesTheLayersAttributes)
{
    CTavLine* line = list.AddLineOnLayer(P(0, 0), P(1, 0), 20041, 1, extra);
    EXPECT_EQ(line->GetLayerId(), extra);
    EXPECT_EQ(line->GetColor(), 0x00FF00u);
    EXPECT_EQ(line->GetLineStyle(), 10);
    EXPECT_EQ(line->GetLineWidth(), 3);
    EXPECT_EQ(list.GetUndoCount(), 1);
    EXPECT_EQ(list.GetModified(), 1);
    // The new arc copies layer and pen from the line passed in, here layer `extra` and width 3.
    // The undo count stays at 1, so this call opens no record of its own.
    CTavArc* like = list.AddArcLike(drawing_test::Arc(0, 0, 1, 0, 90), 0, *line, 0);
    EXPECT_EQ(like->GetLayerId(), extra);
    EXPECT_EQ(like->GetLineWidth(), 3);
    EXPECT_EQ(list.GetUndoCount(), 1);
}

TEST_F(DrawingCreate, OnCurrentLayerWithPocketMillingAndAnotherLayer)
{
    // The flag before the layer argument is 1 here as in the 20041 call below, yet this add is
    // neither recorded nor marks the drawing modified.
    const int pocket = list.AddEntityOnCurrentLayer(std::make_unique<CTavLine>(P(0, 0), P(1, 0)),
                                                    20093, 0x123456, 1, 0);
    EXPECT_NE(pocket, 0);
    EXPECT_EQ(list.GetUndoCount(), 0);
    EXPECT_EQ(list.GetModified(), 0);

    const int other = list.AddEntityOnCurrentLayer(std::make_unique<CTavLine>(P(0, 0), P(1, 0)),
                                                   20041, 0x123456, 1, extra);
    CTavEntity* e = list.FindById(other);
    // The layer argument supplies only the pen: the entity lands on the construction layer but
    // gets width 3 from `extra`, not the default 1.
    EXPECT_EQ(e->GetLayerId(), CEntityList::LAYER_CONSTRUCTION);
    EXPECT_EQ(e->GetLineWidth(), 3) << "the pen of the named layer";
    EXPECT_EQ(list.GetUndoCount(), 1);
    // Layer 999 was not created by the fixture, so the add is refused with 0 instead of falling
    // back to another layer.
    EXPECT_EQ(list.AddEntityOnCurrentLayer(std::make_unique<CTavLine>(P(0, 0), P(1, 0)), 20041,
                                           0, 1, 999),
              0);
}

TEST_F(DrawingCreate, ForCommandTouchesLayerOnlyForGrooves)
{
    auto line = std::make_unique<CTavLine>(P(0, 0), P(1, 0));
    // Layer and colour are set beforehand to values that differ from the call's arguments, so the
    // checks can tell keeping from overwriting.
    line->SetLayerId(extra);
    line->SetColor(0x010101);
    const int id = list.AddEntityForCommand(std::move(line), 20041, 20, 2, 0xFF, 0);
    CTavEntity* e = list.FindById(id);
    EXPECT_EQ(e->GetLayerId(), extra);
    EXPECT_EQ(e->GetColor(), 0x010101u);
    // Only the pen is taken from the arguments for 20041: style becomes 20, while the colour
    // argument 0xFF leaves 0x010101 alone.
    EXPECT_EQ(e->GetLineStyle(), 20);
    // With 20263 the same call does assign layer and colour: the construction layer and 0xFF.
    const int groove =
        list.AddEntityForCommand(std::make_unique<CTavLine>(P(0, 0), P(1, 0)), 20263, 0, 1, 0xFF, 0);
    EXPECT_EQ(list.FindById(groove)->GetLayerId(), CEntityList::LAYER_CONSTRUCTION);
    EXPECT_EQ(list.FindById(groove)->GetColor(), 0xFFu);
}

TEST_F(DrawingCreate, TextsTakeTheirStyle)
{
    // A null style selects the built-in text defaults checked below: height 4.0, Courier New and
    // 0xFF0000.
    const int plain = list.AddTextWithStyle("A", P(0, 0), P(5, 5), 20054, 1, 0, nullptr);
    auto* text = dynamic_cast<CTavText*>(list.FindById(plain));
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->GetHeight(), 4.0);
    EXPECT_EQ(text->GetFontName(), "Courier New");
    EXPECT_EQ(text->GetTextColor(), 0xFF0000u);
    CTextStyleRecord style;
    // Only the height is set, so the font name stays empty and must fall back to the default font
    // while 7.5 is still honoured.
    style.height = 7.5;
    const int styled = list.AddTextWithStyle("B", P(0, 0), P(5, 5), 20054, 0, 0, &style);
    auto* second = dynamic_cast<CTavText*>(list.FindById(styled));
    EXPECT_DOUBLE_EQ(second->GetHeight(), 7.5);
    EXPECT_EQ(second->GetFontName(), "Courier New") << "an empty font name";
    list.AddLabel("C", P(0, 0), P(1, 1));
    // Three texts were added but only two records exist. The second call passes 0 where the first
    // passes 1.
    EXPECT_EQ(list.GetUndoCount(), 2);
}

TEST_F(DrawingCreate, TemporaryPointsAreUnique)
{
    // Builds a new record on each call, so a refusal can only come from equal coordinates and not
    // from the same object being passed twice.
    auto marker = [](double x, double y) {
        auto record = std::make_unique<CPointList>();
        record->m_firstPoint = P(x, y);
        return record;
    };
    EXPECT_EQ(list.AddTemporaryPoint(marker(1, 2)), 1);
    // A repeat of (1, 2) returns 0 and is not stored; (1, 3) differs in y alone and is accepted,
    // which gives the count of 2.
    EXPECT_EQ(list.AddTemporaryPoint(marker(1, 2)), 0);
    EXPECT_EQ(list.AddTemporaryPoint(marker(1, 3)), 1);
    EXPECT_EQ(list.GetTemporaryCount(), 2);
}

// Combines a shape of the clamp sub-type with the rectangle profile interface, and keeps the last
// arguments the list passed so the test can read them. The fields start at 0, so the expected 1
// and 20118 prove that the calls were made.
class FakeClamp : public drawing_test::FakeShape, public CRectangleProfile {
public:
    FakeClamp() : FakeShape(P(0, 0), P(4, 2), CShapeKind::SHAPE_FIXTURE_CLAMP) {}
    void SetDefinitionKind(int k) override { kind = k; }
    void BuildProfile(int command, platform::COLORREF c) override
    {
        builtFor = command;
        colour = c;
    }
    int kind = 0;
    int builtFor = 0;
    platform::COLORREF colour = 0;
};

TEST_F(DrawingCreate, ClampsGoToTheFixtureLayer)
{
    auto clamp = std::make_unique<FakeClamp>();
    // Ownership moves into the list on the next line; the raw pointer stays usable because the
    // list keeps this very object, as the FindClamp check confirms.
    FakeClamp* raw = clamp.get();
    const int id = list.AddClamp(std::move(clamp));
    ASSERT_NE(id, 0);
    EXPECT_EQ(raw->GetLayerId(), CEntityList::LAYER_FIXTURE);
    EXPECT_EQ(raw->kind, 1);
    EXPECT_EQ(raw->builtFor, 20118);
    // The profile is built in the fixture layer's third colour, read from the layer so the test
    // does not depend on its default value.
    EXPECT_EQ(raw->colour, list.GetLayer(CEntityList::LAYER_FIXTURE)->GetColor3());
    EXPECT_EQ(list.GetUndoCount(), 1);
    EXPECT_EQ(list.FindClamp(0), raw);
    // A plain line offers neither the shape nor the profile interface, so it is refused with 0.
    EXPECT_EQ(list.AddClamp(std::make_unique<CTavLine>(P(0, 0), P(1, 1))), 0);
}

TEST_F(DrawingCreate, PointPatternNeedsItsClass)
{
    // The refusal can only be seen while the class is not registered. If another part of the
    // program registers it, the test skips.
    if (platform::ClassRegistry::Global().Find("CPointPatternRandom") != nullptr)
        GTEST_SKIP() << "the point pattern class is there";
    EXPECT_EQ(list.AddPointPattern(P(1, 1), 0.0, 0), nullptr);
    // The failed call must not leave a half-made entity behind.
    EXPECT_EQ(list.GetCount(), 0);
}

class CountingChainer : public CContourChainerLink {
public:
    // The counter belongs to the caller, because the list owns the chainer and may destroy it
    // before the test reads the count. It must outlive every Clear call.
    explicit CountingChainer(int* clears) : clears_(clears) {}
    void Clear() override { ++*clears_; }
    void DrawMarks(platform::DeviceContext*) override {}

private:
    int* clears_;
};

TEST_F(DrawingCreate, TheChainerIsClearedWithTheDrawing)
{
    int clears = 0;
    list.SetContourChainer(std::make_unique<CountingChainer>(&clears));
    list.RemoveAll();
    // Exactly one clear also shows that installing the chainer did not clear it.
    EXPECT_EQ(clears, 1);
    // The list clears its chainer again when it goes, after `clears` is gone.
    list.SetContourChainer(nullptr);
}

// A contour put on a layer keeps the caller's layer and pen, is not recorded
// for undo, and an open chain whose first member runs into it starts at that
// member's free end.
TEST_F(DrawingCreate, ContourOnALayerStartsAtAFreeEndOfItsFirstMemberThatHasOne)
{
    // The second line starts at (10, 0), which is where the first one starts too. The first
    // member's end (0, 0) is therefore the free one, and the member has to be reversed to lead the
    // chain.
    auto contour = std::make_unique<CContour>();
    contour->AppendLineFromPoints(P(10, 0), P(0, 0));  // free at (0, 0)
    contour->AppendLineFromPoints(P(10, 0), P(10, 5));
    contour->AppendLineFromPoints(P(10, 5), P(20, 5));
    const int id = list.AddContourOnLayer(std::move(contour), 10, 2, 0x123456, extra);
    auto* added = dynamic_cast<CContour*>(list.FindById(id));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetLayerId(), extra);
    EXPECT_EQ(added->GetColor(), 0x123456u);
    EXPECT_EQ(added->GetLineStyle(), 10);
    // The layer's own pen has width 3 and colour 0x00FF00, so width 2 and 0x123456 show that the
    // arguments win. Style 10 is the same in both and proves nothing here.
    EXPECT_EQ(added->GetLineWidth(), 2);
    EXPECT_EQ(list.GetUndoCount(), 0);
    EXPECT_EQ(list.GetModified(), 1);

    // Only the first member is turned round; the other two already run head to tail and keep their
    // direction.
    const rxyzcoord_record expected[][2] = {
        {P(0, 0), P(10, 0)}, {P(10, 0), P(10, 5)}, {P(10, 5), P(20, 5)}};
    auto& members = added->GetMemberList().Entities();
    ASSERT_EQ(members.size(), 3u);
    std::size_t i = 0;
    for (auto& member : members) {
        rxyzcoord_record start{}, end{};
        member->GetStartPoint(start);
        member->GetEndPoint(end);
        EXPECT_NEAR(start.x, expected[i][0].x, 1e-9) << "member " << i;
        EXPECT_NEAR(start.y, expected[i][0].y, 1e-9) << "member " << i;
        EXPECT_NEAR(end.x, expected[i][1].x, 1e-9) << "member " << i;
        EXPECT_NEAR(end.y, expected[i][1].y, 1e-9) << "member " << i;
        ++i;
    }

    EXPECT_NE(list.AddContourOnLayer(std::make_unique<CContour>(), 0, 1, 0xFFFFFF, extra), 0)
        << "an empty contour is added as it is";
    // A null contour yields 0, whereas an empty one above is a valid entity with a number.
    EXPECT_EQ(list.AddContourOnLayer(nullptr, 0, 1, 0xFFFFFF, extra), 0);
}

}  // namespace drawing_create_test
