/*
 * Paints sketches into images and judges them by counting pixels of exact colours, then checks a
 * control that plays a clip file or falls back to a drawn still. Groove and the frame test use
 * Sketch directly. PaintStill is the callback ClipControl is given to draw the still for a number,
 * so its pixels show which number arrived.
 */
#include "platform/ui/ClipControl.h"
#include "platform/ui/Sketch.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/ui/AnimationControl.h"
#include "platform/ui/AviTestFile.h"

#include <QImage>
#include <QPainter>

namespace sketch_test {

using namespace platform;

// Only exact matches count; a pixel blended at an edge belongs to neither colour.
int CountColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

// A groove: width A, depth B; the field being edited is highlighted.
QImage Groove(QSize size, bool highlightWidth)
{
    // Black marks what the sketch has not painted, so a leftover black pixel shows a gap.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    Sketch sketch(painter, image.rect());
    sketch.Fill();
    // Y grows downwards: the part's top is at 40 and the groove's floor at 70, so both A (35 to
    // 65) and B (40 to 70) measure 30.
    sketch.Area({{0, 40}, {35, 40}, {35, 70}, {65, 70}, {65, 40}, {100, 40}, {100, 100}, {0, 100}});
    sketch.Dimension({35, 40}, {65, 40}, 15, "A", highlightWidth);
    sketch.Dimension({65, 40}, {65, 70}, -20, "B", !highlightWidth);
    // The painter must release the image before it is returned.
    painter.end();
    return image;
}

TEST(Sketch, FitsTheCanvasIntoAnyControlAndHighlightsTheChosenField)
{
    for (const QSize size : {QSize(32, 24), QSize(96, 72), QSize(300, 120)}) {
        const QImage width = Groove(size, true);
        const QImage depth = Groove(size, false);
        // The drawing fills the control: no black left, part and letters drawn.
        EXPECT_EQ(CountColour(width, Qt::black), 0) << size.width();
        // More than a twentieth of the area: at 32 x 24 that is over 38 of 768 pixels.
        EXPECT_GT(CountColour(width, Sketch::kPart), size.width() * size.height() / 20);
        EXPECT_GT(CountColour(width, Sketch::kHighlight), 0);
        EXPECT_NE(width, depth) << "the highlight follows the field";
    }
    // Proportions are kept: on a wide control the part is centred, with
    // background on both sides.
    const QImage wide = Groove(QSize(300, 120), true);
    // Stretched to the full width, the part would reach x 5 at this height, which is below the
    // groove's floor.
    EXPECT_EQ(wide.pixelColor(5, 110), Sketch::kBackground);
    EXPECT_EQ(wide.pixelColor(150, 110), Sketch::kPart);
}

TEST(Sketch, TheChosenFrameStandsOut)
{
    QImage plain(64, 48, QImage::Format_RGB32), chosen(64, 48, QImage::Format_RGB32);
    // New images hold undefined pixels, so Fill has to run before anything is counted.
    for (auto [image, on] : {std::pair<QImage*, bool>{&plain, false}, {&chosen, true}}) {
        QPainter painter(image);
        Sketch sketch(painter, image->rect());
        sketch.Fill();
        sketch.Frame(on);
    }
    EXPECT_EQ(CountColour(plain, Sketch::kHighlight), 0);
    // An outline one pixel wide has 2 * (64 + 48) - 4 = 220 pixels, so passing 224 takes a thicker
    // frame.
    EXPECT_GT(CountColour(chosen, Sketch::kHighlight), 2 * (64 + 48));
}

void PaintStill(QPainter& painter, const QRect& area, int bitmap)
{
    Sketch sketch(painter, area);
    sketch.Fill();
    // Only number 2 draws the circle, so highlight pixels in a grab prove that 2 was passed on.
    if (bitmap == 2) sketch.Circle({50, 50}, 30, true);
}

TEST(ClipControl, PlaysTheClipWhenThereIsOneAndShowsTheStillOtherwise)
{
    tavotest::TempDir dir;
    std::filesystem::create_directories(dir / "Misc");
    tavotest::WriteBytes(dir / "Misc" / "Approach.avi", avitest::TwoFrameClip().Build());
    ClipControl control(PaintStill, QSize(80, 60));
    control.resize(80, 60);

    const std::string folder = dir.path().string() + "/";
    EXPECT_TRUE(control.Show(ClipFile(folder, "Misc\\Approach.avi"), 2));
    EXPECT_TRUE(control.IsClipShown());
    EXPECT_TRUE(control.Animation().IsPlaying());
    EXPECT_EQ(control.GetClipFile(), folder + "Misc/Approach.avi");

    // No clip shipped: the still of the same choice, drawn.
    EXPECT_FALSE(control.Show(ClipFile(folder, "Misc\\Other.avi"), 2));
    EXPECT_FALSE(control.IsClipShown());
    // The clip started above must stop when the next one cannot be shown.
    EXPECT_FALSE(control.Animation().IsPlaying());
    EXPECT_EQ(control.GetStill(), 2);
    const QImage still = control.grab().toImage();
    EXPECT_GT(CountColour(still, Sketch::kHighlight), 0);

    // A damaged clip is no clip either.
    tavotest::WriteText(dir / "Misc" / "Broken.avi", "RIFF");
    EXPECT_FALSE(control.Show(ClipFile(folder, "Misc\\Broken.avi"), 2));
    // Same still number as before, so the picture must match pixel for pixel.
    EXPECT_EQ(control.grab().toImage(), still);

    control.Close();
    EXPECT_EQ(control.GetStill(), 0);
    EXPECT_TRUE(control.GetClipFile().empty());
}

TEST(ClipControl, ClipNamesBecomeFilesOfTheProgramFolder)
{
    // Backslashes become slashes, and the folder may end in a slash or not. An empty folder gives
    // a relative path, not one from the root.
    EXPECT_EQ(ClipFile("/opt/tavo/", "Misc\\Approach to hole_1.avi"), "/opt/tavo/Misc/Approach to hole_1.avi");
    EXPECT_EQ(ClipFile("/opt/tavo", "Misc\\a.avi"), "/opt/tavo/Misc/a.avi");
    EXPECT_EQ(ClipFile("", "Misc\\a.avi"), "Misc/a.avi");
}

}  // namespace sketch_test
