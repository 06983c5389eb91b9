// The compiled drawing on real pixels, in a surfaceless EGL context (the
// geometry tests run on Qt's offscreen platform, which has no OpenGL).
#include "geometry/drawing/CEntityList.h"

#include <gtest/gtest.h>

#include <vector>

#include "DrawingTestSupport.h"
#include "common/EglTestContext.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavLine.h"
#include "opengl/COpenGL.h"

namespace drawing_render_test {

using drawing_test::P;
using tavotest::SurfacelessGl;

constexpr platform::COLORREF kRed = 0x0000FF;
constexpr platform::COLORREF kGreen = 0x00FF00;

// A 200 x 100 frame showing the world 0..200 by 0..100 at one pixel per unit.
class DrawingRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gl.IsValid())
            GTEST_SKIP() << "no surfaceless EGL context on this machine";
        ASSERT_EQ(renderer.InitializeOpenGL(nullptr), 1);
        renderer.SetWorldWindow(0, 0, 200, 100);
        renderer.SetScaleRatio();
        list.ResetLayers();
        red = list.AddLayer("Red", 1, 1, kRed, 0, 1, kRed);
        green = list.AddLayer("Green", 0, 1, kGreen, 0, 1, kGreen);
    }

    // Lines drawn across the frame at a height y (world), on a layer.
    CTavLine* Across(double y, int layer)
    {
        return list.AddLineOnLayer(P(10.5, y + 0.5), P(190.5, y + 0.5), 0, 0, layer);
    }

    std::vector<unsigned char> Paint()
    {
        renderer.PrepareForDrawing();
        list.Draw(renderer, 0, 0);
        renderer.PostDrawing();
        return gl.Pixels();
    }

    // 'r', 'g' or '-' for the pixel at (x, y) counted from the bottom left.
    static char At(const std::vector<unsigned char>& px, int x, int y)
    {
        const unsigned char* p = &px[static_cast<std::size_t>((y * 200 + x) * 4)];
        if (p[0] > 150 && p[1] < 80 && p[2] < 80)
            return 'r';
        if (p[1] > 150 && p[0] < 80 && p[2] < 80)
            return 'g';
        return '-';
    }

    SurfacelessGl gl{200, 100};
    COpenGL renderer;
    CEntityList list;
    int red = 0;
    int green = 0;
};

TEST_F(DrawingRender, CompilesOnceAndReplaysUntilModified)
{
    Across(20, red);
    Across(60, green);
    list.SetModified(1);
    auto px = Paint();
    EXPECT_EQ(At(px, 100, 20), 'r');
    EXPECT_EQ(At(px, 100, 60), 'g');
    const unsigned compiled = list.GetDisplayListId();
    EXPECT_NE(compiled, 0u);
    EXPECT_EQ(list.NeedsRebuild(), 0);

    // A pan or zoom only replays the list.
    renderer.SetWorldWindow(0, 0, 200, 100);
    px = Paint();
    EXPECT_EQ(list.GetDisplayListId(), compiled);
    EXPECT_EQ(At(px, 100, 20), 'r');
}

TEST_F(DrawingRender, ErasedHiddenAndFilteredEntitiesLeaveTheRebuiltPicture)
{
    CTavLine* erased = Across(20, red);
    CTavLine* hidden = Across(40, red);
    Across(60, green);
    Across(80, red);
    list.SetModified(1);
    auto px = Paint();
    for (int y : {20, 40, 80})
        EXPECT_EQ(At(px, 100, y), 'r') << y;

    erased->SetDeleted(1);
    hidden->SetHidden(1);
    list.GetLayer(green)->SetVisible(0);
    list.SetModified(1);
    px = Paint();
    EXPECT_EQ(At(px, 100, 20), '-');
    EXPECT_EQ(At(px, 100, 40), '-');
    EXPECT_EQ(At(px, 100, 60), '-');
    EXPECT_EQ(At(px, 100, 80), 'r');

    list.SetTypeFilter(ENTITY_ARC);
    list.InvalidateDisplayList();
    px = Paint();
    EXPECT_EQ(At(px, 100, 80), '-') << "outside the type filter";
}

TEST_F(DrawingRender, UndoShowsTheErasedEntityAgain)
{
    CTavLine* line = Across(30, red);
    line->SetSelected(1);
    list.GetPickList() = {line};
    list.EraseSelected(20071);
    auto px = Paint();
    EXPECT_EQ(At(px, 100, 30), '-');
    list.Undo(nullptr);
    px = Paint();
    EXPECT_EQ(At(px, 100, 30), 'r');
}

TEST_F(DrawingRender, BlankLayerShowsOnlyTheReservedCopy)
{
    CTavLine* reserved = Across(30, CEntityList::LAYER_BLANK);
    reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    reserved->SetColor(kGreen);
    Across(70, CEntityList::LAYER_BLANK)->SetColor(kRed);
    list.SetModified(1);
    auto px = Paint();
    EXPECT_EQ(At(px, 100, 30), 'g');
    EXPECT_EQ(At(px, 100, 70), '-');
}

TEST_F(DrawingRender, AnEmptyDrawingDrawsNothing)
{
    Across(50, red);
    list.SetModified(1);
    Paint();
    list.DeleteAll();
    list.SetModified(1);
    auto px = Paint();
    EXPECT_EQ(At(px, 100, 50), '-') << "not even the previous list";
}

TEST_F(DrawingRender, MirroredDrawingOfLines)
{
    list.AddLine(P(10.5, 20.5), P(190.5, 20.5));
    renderer.PrepareForDrawing();
    // Mirror about the horizontal line y = 50.
    list.DrawMirroredGL(P(0, 50), P(200, 50), 0, renderer, P(0, 0), P(0, 0));
    renderer.PostDrawing();
    const auto px = gl.Pixels();
    const unsigned char* p = &px[static_cast<std::size_t>((79 * 200 + 100) * 4)];
    const unsigned char* q = &px[static_cast<std::size_t>((80 * 200 + 100) * 4)];
    EXPECT_TRUE(p[0] > 150 || q[0] > 150) << "the mirror image lies at y = 79.5";
}

// The Move drag shows the working copies shifted by the cursor's offset from
// the reference, compiled once; a text is left out of the drag picture.
TEST_F(DrawingRender, MoveDragShowsTheCopiesShifted)
{
    CTavLine* line = Across(20, red);
    list.GetPickList().push_back(line);
    line->SetSelected(1);
    list.AppendPendingToChain();
    list.BasePointPending() = 1;

    renderer.PrepareForDrawing();
    list.MoveSelection(P(0, 0), P(0, 30), &renderer, 3, 20075, 2, nullptr);
    renderer.PostDrawing();
    auto px = gl.Pixels();
    EXPECT_EQ(At(px, 100, 50), 'r');
    EXPECT_EQ(At(px, 100, 20), '-') << "only the drag picture is drawn";
    const unsigned drag = list.GetDragDisplayListId();
    EXPECT_NE(drag, 0u);

    // A later base point is not the reference any more.
    renderer.PrepareForDrawing();
    list.MoveSelection(P(0, 10), P(0, 60), &renderer, 3, 20075, 2, nullptr);
    renderer.PostDrawing();
    px = gl.Pixels();
    EXPECT_EQ(At(px, 100, 80), 'r');
    EXPECT_EQ(list.GetDragDisplayListId(), drag);
    list.DeleteDisplayLists(renderer);
}

}  // namespace drawing_render_test
