/*
 * Tests AVI decoding and the widget that plays the result. The decoder tests build small files in
 * memory with the avitest helpers, decode them and compare pixels, covering plain and run-length
 * frames, refused formats and damaged bytes. The widget tests write such files to a temporary
 * folder, because the control opens a path, and then look at its state and at a grabbed picture of
 * it.
 */
#include "platform/ui/AnimationControl.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/ui/AviTestFile.h"

#include <QColor>
#include <QTest>

namespace animationcontrol_test {

using namespace platform;
using avitest::Bytes;

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 255, 0);

// A failed decode is reported but does not stop the caller, since a function that returns a value
// cannot use ASSERT. Callers therefore assert the frame count before they index into the frames.
AviClip Decode(const Bytes& bytes)
{
    AviClip clip;
    EXPECT_TRUE(DecodeAviClip(bytes, clip));
    return clip;
}

// Lists the pixels row by row from the top. Alpha is forced to 255 because qRgb gives opaque
// colours, so only red, green and blue decide a comparison.
std::vector<QRgb> Pixels(const QImage& image)
{
    std::vector<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y) | 0xFF000000u);
    return out;
}

TEST(AviClip, UncompressedFramesShowTheirPixelsTopRowFirst)
{
    // 8 bits with the stream's palette, stored bottom row first.
    const AviClip indexed = Decode(avitest::TwoFrameClip().Build());
    ASSERT_EQ(indexed.frames.size(), 2u);
    EXPECT_EQ(indexed.frameIntervalMs, 100);
    EXPECT_EQ(Pixels(indexed.frames[0]),
              (std::vector<QRgb>{kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue}));
    EXPECT_EQ(Pixels(indexed.frames[1]), std::vector<QRgb>(8, kGreen));

    // 24 bits, 3 pixels wide (rows padded to 4 bytes), bottom up and top down.
    for (const std::int32_t height : {2, -2}) {
        avitest::Clip clip;
        clip.width = 3;
        // A positive height stores the bottom row first, a negative one the top row first.
        clip.height = height;
        clip.bitCount = 24;
        clip.scale = 1;
        clip.rate = 25;
        // Each pixel is stored blue, green, red, so 0, 0, 255 is red. Three pixels take 9 bytes
        // and three zeros pad the row to 12.
        const Bytes first = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};  // red green blue
        const Bytes second = {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0};
        Bytes data = first;
        data.insert(data.end(), second.begin(), second.end());
        clip.frames = {{"00dc", data}};
        const AviClip rgb = Decode(clip.Build());
        ASSERT_EQ(rgb.frames.size(), 1u);
        EXPECT_EQ(rgb.frameIntervalMs, 40);
        // The row stored first lands at y = 1 for height 2 and at y = 0 for height -2.
        const int firstRow = height > 0 ? 1 : 0;
        const QImage& image = rgb.frames[0];
        EXPECT_EQ(image.pixel(0, firstRow) | 0xFF000000u, kRed) << height;
        EXPECT_EQ(image.pixel(1, firstRow) | 0xFF000000u, kGreen) << height;
        EXPECT_EQ(image.pixel(2, firstRow) | 0xFF000000u, kBlue) << height;
        EXPECT_EQ(image.pixel(2, 1 - firstRow) | 0xFF000000u, qRgb(90, 80, 70)) << height;
    }
}

TEST(AviClip, Rle8FramesRunCopyAndSkipOverTheFrameBefore)
{
    avitest::Clip clip;
    clip.width = 5;
    clip.height = 2;
    clip.compression = 1;
    clip.palette = {qRgb(0, 0, 0), kRed, kBlue, kGreen};
    clip.frames = {
        // Bottom row: run of 5 x index 1; top row: absolute 3 indices (odd, padded), run 2 x 2.
        {"00dc", {5, 1, 0, 0, 0, 3, 3, 2, 3, 0, 2, 2, 0, 1}},
        // Skip to (2, 1), one pixel of index 1, end of picture: the rest stays.
        {"00dc", {0, 2, 2, 1, 1, 1, 0, 1}},
        // An empty chunk repeats the frame before it.
        {"00dc", {}}};
    const AviClip decoded = Decode(clip.Build());
    ASSERT_EQ(decoded.frames.size(), 3u);
    EXPECT_EQ(Pixels(decoded.frames[0]),
              (std::vector<QRgb>{kGreen, kBlue, kGreen, kBlue, kBlue, kRed, kRed, kRed, kRed, kRed}));
    // The skip moves 2 right and 1 row up from the bottom left, so only the third pixel of the top
    // row changes, from green to red.
    const std::vector<QRgb> expected = {kGreen, kBlue, kRed, kBlue, kBlue,
                                        kRed,   kRed,  kRed, kRed,  kRed};
    EXPECT_EQ(Pixels(decoded.frames[1]), expected);
    EXPECT_EQ(Pixels(decoded.frames[2]), expected);
}

TEST(AviClip, UnknownFormatsAreRefused)
{
    struct Case {
        const char* what;
        std::uint16_t bits;
        std::uint32_t compression;
        std::int32_t width;
    };
    const Case cases[] = {{"16 bits", 16, 0, 4}, {"RLE4", 4, 2, 4}, {"other codec", 24, 0x47504A4D, 4},
                          {"zero width", 8, 0, 0}, {"huge width", 8, 0, 100000}};
    for (const Case& c : cases) {
        // Each case starts from a fresh valid clip, so settings of one case do not carry over to
        // the next.
        avitest::Clip clip = avitest::TwoFrameClip();
        clip.bitCount = c.bits;
        clip.compression = c.compression;
        clip.width = c.width;
        AviClip decoded;
        EXPECT_FALSE(DecodeAviClip(clip.Build(), decoded)) << c.what;
        EXPECT_TRUE(decoded.frames.empty()) << c.what;
    }
}

TEST(AviClip, DamagedBytesNeverReadOutsideTheFile)
{
    const Bytes good = avitest::TwoFrameClip().Build();
    avitest::Clip rle;
    rle.compression = 1;
    rle.palette = {kRed, kBlue};
    // A run of 4, end of line, four literal indices (an even count, so no padding), a skip by 3, 3
    // and end of picture. Changed bytes thus hit each kind of code.
    rle.frames = {{"00dc", {4, 1, 0, 0, 0, 4, 0, 1, 1, 0, 0, 2, 3, 3, 0, 1}}};
    for (const Bytes& file : {good, rle.Build()}) {
        // Every truncation is refused; the sizes no longer fit.
        for (std::size_t n = 0; n < file.size(); ++n) {
            AviClip clip;
            EXPECT_FALSE(DecodeAviClip(Bytes(file.begin(), file.begin() + static_cast<long>(n)), clip)) << n;
        }
        // Every byte changed: opened or not, never a frame of another size.
        for (std::size_t at = 0; at < file.size(); ++at) {
            // As the top byte of a signed 32-bit field, 0xFF makes the number negative and 0x7F
            // makes it huge.
            for (const std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x7F)}) {
                Bytes damaged = file;
                damaged[at] = value;
                AviClip clip;
                // Either outcome is accepted, as many changed bytes, such as a palette entry,
                // still leave a readable file. What does open is held to 16777216 pixels a frame.
                if (!DecodeAviClip(damaged, clip)) continue;
                for (const QImage& frame : clip.frames)
                    EXPECT_LE(frame.width() * frame.height(), 4096 * 4096) << at;
            }
        }
    }
}

TEST(AnimationControl, PlaysTheClipCentredAndLoops)
{
    tavotest::TempDir dir;
    avitest::Clip clip = avitest::TwoFrameClip();
    clip.rate = 50;  // 20 ms a frame
    tavotest::WriteBytes(dir / "clip.avi", clip.Build());

    AnimationControl control;
    control.resize(40, 30);
    ASSERT_TRUE(control.Open((dir / "clip.avi").string()));
    EXPECT_TRUE(control.IsPlaying());
    EXPECT_EQ(control.GetFrameCount(), 2);
    EXPECT_EQ(control.sizeHint(), QSize(4, 2));

    // The 4x2 frame sits in the middle of the 40x30 window: red over blue.
    const QImage shown = control.grab().toImage();
    // Left is (40 - 4) / 2 = 18 and top (30 - 2) / 2 = 14, so the frame covers x 18 to 21 and y 14
    // to 15. Columns 17 and 22 are just outside.
    EXPECT_EQ(shown.pixel(18, 14) | 0xFF000000u, kRed);
    EXPECT_EQ(shown.pixel(21, 15) | 0xFF000000u, kBlue);
    EXPECT_NE(shown.pixel(17, 14) | 0xFF000000u, kRed);
    EXPECT_NE(shown.pixel(22, 15) | 0xFF000000u, kBlue);

    // Plays on and starts over after the last frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.GetCurrentFrame() == 1; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.GetCurrentFrame() == 0; }, 2000));

    control.Close();
    EXPECT_FALSE(control.IsOpen());
    EXPECT_FALSE(control.IsPlaying());
    EXPECT_TRUE(control.GetFileName().empty());
}

TEST(AnimationControl, MissingOrDamagedFilesLeaveItEmpty)
{
    tavotest::TempDir dir;
    const Bytes good = avitest::TwoFrameClip().Build();
    AnimationControl control;
    control.resize(40, 30);
    // The reference picture of a control that has opened nothing, taken at the size used
    // throughout the test.
    const QImage empty = control.grab().toImage();

    ASSERT_TRUE(control.Open((dir / "missing.avi").string()) == false);
    EXPECT_FALSE(control.IsOpen());
    // The name of the file that failed is kept, whereas Close clears it.
    EXPECT_EQ(control.GetFileName(), (dir / "missing.avi").string());
    EXPECT_EQ(control.grab().toImage(), empty);

    // A file cut short anywhere opens nothing, and an earlier clip is gone.
    tavotest::WriteBytes(dir / "good.avi", good);
    for (std::size_t n = 0; n < good.size(); n += 7) {
        // A good clip is loaded again each round, so every failed open has something to discard.
        // The cuts start at an empty file and grow by 7 bytes.
        ASSERT_TRUE(control.Open((dir / "good.avi").string()));
        tavotest::WriteBytes(dir / "cut.avi", Bytes(good.begin(), good.begin() + static_cast<long>(n)));
        EXPECT_FALSE(control.Open((dir / "cut.avi").string())) << n;
        EXPECT_FALSE(control.IsOpen());
        EXPECT_FALSE(control.IsPlaying());
    }
    EXPECT_EQ(control.grab().toImage(), empty);
}

}  // namespace animationcontrol_test
