// The toolbar pictures drawn by the program: every button's command has
// one, drawn at each size offered, each command its own; a button that
// passes its command on looks as that command.
#include "platform/ui/ToolbarImages.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <map>
#include <set>
#include <vector>

namespace detail_ToolbarImages_test {

// QIcon may return a smaller pixmap than asked for, which is why the test checks the picture's
// size.
QImage Picture(int command, int size) { return platform::ToolbarImageIcon(command).pixmap(size, size).toImage(); }

int Painted(const QImage& image)
{
    int count = 0;
    // Pixels with an alpha of 64 or less, out of 255, count as unpainted, so faint edges do not
    // add to the total.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 64 ? 1 : 0;
    return count;
}

QByteArray PixelBytes(const QImage& image)
{
    // One common format makes equal pictures equal in bytes. At four bytes a pixel the rows have
    // no padding, and QByteArray copies the data before plain goes away.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(plain.constBits()), plain.sizeInBytes());
}

}  // namespace detail_ToolbarImages_test

using detail_ToolbarImages_test::Painted;
using detail_ToolbarImages_test::Picture;
using detail_ToolbarImages_test::PixelBytes;

TEST(ToolbarImages, EveryButtonsCommandHasItsOwnPictureAtEachSize)
{
    // The main, simulation and view bars' commands.
    const int commands[] = {57600, 57601, 57603, 20062, 20424, 20349, 20348, 32793, 20425, 20426,
                            20215, 20217, 20243, 20219, 20240, 20241, 20358, 20310, 20182, 20181,
                            20179, 20184, 20361, 20362, 20328, 20303, 20003, 20004, 20005, 20017,
                            20275, 20313, 20314, 20002, 59410};
    // Each key must look like its value. These three stay out of the set of pictures, so the 35
    // commands must give 32 different ones.
    const std::map<int, int> passedOn = {{20424, 20062}, {20349, 20348}, {20426, 20425}};
    std::set<QByteArray> pictures;
    for (int command : commands) {
        SCOPED_TRACE(command);
        ASSERT_FALSE(platform::ToolbarImageIcon(command).isNull());
        // At 16 the painted count must lie between 22 and 255, as 256 / 12 is 21; at 32 between 86
        // and 1023.
        for (int size : {16, 24, 32}) {
            const QImage picture = Picture(command, size);
            ASSERT_EQ(picture.size(), QSize(size, size));
            // Neither a speck nor a filled square.
            EXPECT_GT(Painted(picture), size * size / 12) << size;
            EXPECT_LT(Painted(picture), size * size) << size;
        }
        // For the others, insert reports false when an earlier command already gave the same
        // bytes.
        const auto same = passedOn.find(command);
        if (same != passedOn.end())
            EXPECT_EQ(PixelBytes(Picture(command, 16)), PixelBytes(Picture(same->second, 16)));
        else
            EXPECT_TRUE(pictures.insert(PixelBytes(Picture(command, 16))).second) << "looks as another command";
    }
    std::set<int> listed(std::begin(commands), std::end(commands));
    const std::vector<int> drawn = platform::ToolbarImageCommands();
    // Compared as sets, so order does not matter, but a command missing on either side fails. A
    // newly drawn picture needs its command added to the list above.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), listed);
    EXPECT_TRUE(platform::ToolbarImageIcon(0).isNull());
    EXPECT_TRUE(platform::ToolbarImageIcon(20041).isNull()) << "a command on no bar";
}
