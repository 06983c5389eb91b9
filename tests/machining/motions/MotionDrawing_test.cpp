// How single motions draw: real pixels through the renderer into a frame
// buffer, and the device-context path through a recording context.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/EglTestContext.h"
#include "common/FixedTextDC.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMEndOfOperation.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMStartOfOperation.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "opengl/COpenGL.h"

namespace detail_MotionDrawing_test {

// Side of the square frame buffer in pixels. YellowAt also uses it as the row length, so the GL
// surface must be created with the same value.
constexpr int kSize = 128;

// A feed from (5, 5) to (55, 5): the world window is 0..64 in x and y, so
// one world unit is two pixels.
std::unique_ptr<CSMFeedMotion> Feed(double fromX, double toX, double y) {
    auto feed = std::make_unique<CSMFeedMotion>();
    feed->SetEndPoint(toX, y, kUnsetCoordinate, 0);
    // The start has to be set before the toolpath is generated, as the feed itself holds only its
    // end. The set-up and the context end with this function, so the returned feed is drawn from
    // what it generated here.
    feed->SetCurrentPosition({fromX, y, 0.0});
    CWorkSetUp setUp;
    CToolpathContext context;
    context.workSetUp = &setUp;
    feed->GenerateToolpath(context);
    return feed;
}

struct Counts {
    int yellow = 0, white = 0, other = 0;
};

class MotionDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body, so nothing is drawn without a context.
        if (!gl.IsValid()) GTEST_SKIP() << "no surfaceless EGL context on this machine";
        ASSERT_EQ(renderer.InitializeOpenGL(nullptr), 1);
        renderer.SetWorldWindow(0.0, 0.0, 64.0, 64.0);
        renderer.SetScaleRatio();
    }
    // The sequence is needed only for a group, whose items are separate records in the list; a
    // single motion is drawn without it.
    Counts Draw(CSingleMotion& record, const COperationList* sequence = nullptr) {
        renderer.PrepareForDrawing();
        record.DrawToolpathGL(&renderer, nullptr, nullptr, 0, record.GetStartPosition(), sequence);
        renderer.PostDrawing();
        const std::vector<unsigned char> pixels = gl.Pixels();
        Counts c;
        // Four bytes per pixel. The tests run from strict to loose: a blended edge such as (255,
        // 255, 120) is neither yellow nor white and counts as other, while a pixel whose sum is 60
        // or less is background.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const unsigned char r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
            if (r > 200 && g > 200 && b < 80) ++c.yellow;
            else if (r > 200 && g > 200 && b > 200) ++c.white;
            else if (r + g + b > 60) ++c.other;
        }
        // Kept for YellowAt, which is valid only after a Draw.
        rows = pixels;
        return c;
    }
    // Row y starts at byte y * 128 * 4, so pixel (60, 40) is at (40 * 128 + 60) * 4 = 20720.
    // Nothing checks the range: both values must lie in 0 to 127.
    bool YellowAt(int x, int y) const {
        const unsigned char* p = &rows[static_cast<std::size_t>((y * kSize + x) * 4)];
        return p[0] > 200 && p[1] > 200 && p[2] < 80;
    }

    // Declared before the renderer so that the context exists first and is destroyed last.
    tavotest::SurfacelessGl gl{kSize, kSize};
    COpenGL renderer;
    std::vector<unsigned char> rows;
};

}  // namespace detail_MotionDrawing_test

using detail_MotionDrawing_test::MotionDrawing;

TEST_F(MotionDrawing, AFeedDrawsItsPathInYellowWithWhiteEndMarkers) {
    auto feed = detail_MotionDrawing_test::Feed(5.0, 55.0, 20.0);
    const auto c = Draw(*feed);
    // The line y = 20 (pixel row 40) from x 5 to 55 (pixels 10 to 110).
    EXPECT_GT(c.yellow, 80);
    // Column 60 is world x = 30, the middle of the line and away from the end markers. One row
    // either way is allowed for rasterising.
    EXPECT_TRUE(YellowAt(60, 40) || YellowAt(60, 39) || YellowAt(60, 41));
    for (int y = 0; y < detail_MotionDrawing_test::kSize; ++y) {
        if (y < 36 || y > 44) {
            EXPECT_FALSE(YellowAt(60, y)) << y;
        }
    }
    EXPECT_GT(c.white, 0);
}

TEST_F(MotionDrawing, ModalRecordsDrawNothing) {
    CSMSpindleSpeed spindle;
    CWorkSetUp setUp;
    CToolpathContext context;
    context.workSetUp = &setUp;
    spindle.GenerateToolpath(context);
    const auto c = Draw(spindle);
    // The sum includes other, so even a faint mark would fail.
    EXPECT_EQ(c.yellow + c.white + c.other, 0);
}

TEST_F(MotionDrawing, AGroupDrawsItsItemsUpToItsEnd) {
    COperationList list;
    // 9999 is past the end of these short lists, so each insert appends and the records stand in
    // the order of the calls.
    const int start = list.InsertOperation(std::make_unique<CSMStartOfOperation>(), 9999);
    list.InsertOperation(detail_MotionDrawing_test::Feed(5.0, 55.0, 20.0), 9999);
    list.InsertOperation(std::make_unique<CSMEndOfOperation>(), 9999);
    // World y = 50 is pixel row 100, far from the first feed's row 40, so the two cannot be
    // confused.
    list.InsertOperation(detail_MotionDrawing_test::Feed(5.0, 55.0, 50.0), 9999);
    auto& group = dynamic_cast<CSingleMotion&>(*list.FindOperation(start));
    Draw(group, &list);
    EXPECT_TRUE(YellowAt(60, 40) || YellowAt(60, 39) || YellowAt(60, 41));
    // The feed after the end of the group is not drawn.
    EXPECT_FALSE(YellowAt(60, 100) || YellowAt(60, 99) || YellowAt(60, 101));
}

TEST(MotionDrawingDC, DrawsTheLineAndYellowMarkersOfSizeTen) {
    struct Recording : tavotest::FixedTextDC {
        void LineTo(int, int) override { ++lines; }
        // Only width and height are kept, so the check does not depend on where the view places
        // the markers. A marker reaching ten units each way gives 20 by 20.
        void Rectangle(int l, int t, int r, int b) override { boxes.push_back({r - l, b - t}); }
        platform::Pen SelectPen(const platform::Pen& pen) override {
            colours.push_back(pen.color);
            return pen;
        }
        int lines = 0;
        std::vector<std::pair<int, int>> boxes;
        std::vector<platform::COLORREF> colours;
    } dc;
    auto feed = detail_MotionDrawing_test::Feed(5.0, 55.0, 20.0);
    feed->DrawToolpathDC(&dc, nullptr, nullptr, 0, feed->GetStartPosition());
    EXPECT_EQ(dc.lines, 1);
    // One marker for each end of the feed. The assert guards the access to the first box.
    ASSERT_EQ(dc.boxes.size(), 2u);
    EXPECT_EQ(dc.boxes[0], std::make_pair(20, 20));
    EXPECT_NE(std::find(dc.colours.begin(), dc.colours.end(), platform::RGB(255, 255, 0)), dc.colours.end());

    // A fresh recorder, so the line and boxes of the feed are not counted again.
    Recording none;
    CSMSpindleSpeed spindle;
    spindle.DrawToolpathDC(&none, nullptr, nullptr, 0, spindle.GetStartPosition());
    EXPECT_EQ(none.lines + static_cast<int>(none.boxes.size()), 0);
}

TEST(SubprogramUse, DeletingACallGivesItsSubprogramAUseBack) {
    COperationList list;
    auto sub = std::make_unique<CSubProgramMotions>("Groove");
    // Taken before the move. The object stays where it is when its ownership passes to the list,
    // so the reference remains good.
    CSubProgramMotions& motions = *sub;
    const int id = list.AddSubProgram(std::move(sub));
    auto call = [&] {
        auto c = std::make_unique<CSubprogramCall>();
        c->SetSubProgramId(id);
        // The use is counted by hand: the total of 2 below shows that neither setting the id nor
        // inserting the call adds one.
        motions.IncrementUseCount();
        return c;
    };
    const int first = list.InsertOperation(call(), 9999);
    const int group = list.InsertOperation(std::make_unique<CSMStartOfOperation>(), 9999);
    list.InsertOperation(call(), 9999);
    list.InsertOperation(std::make_unique<CSMEndOfOperation>(), 9999);
    EXPECT_EQ(motions.GetUseCount(), 2);
    // Deleting gives back one use, 2 to 1, without the test touching the counter.
    list.DeleteOperation(first);
    EXPECT_EQ(motions.GetUseCount(), 1);
    // The call inside a deleted group of single motions leaves with it.
    list.DeleteOperation(group);
    EXPECT_TRUE(list.GetSequence().empty());
    EXPECT_EQ(motions.GetUseCount(), 0);
    EXPECT_EQ(motions.IsUsed(), 0);
}
