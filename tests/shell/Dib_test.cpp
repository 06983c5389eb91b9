// The device-independent bitmap: file layout, round trips, refused files
// and drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "common/TestSupport.h"
#include "platform/base/MessageService.h"
#include "shell/CDib.h"

namespace detail_Dib_test {

QImage Colours()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    image.setPixel(0, 1, qRgb(10, 20, 30));
    image.setPixel(1, 1, qRgb(40, 50, 60));
    image.setPixel(2, 1, qRgb(70, 80, 90));
    return image;
}

TEST(DibTest, ATrueColourImageIsWrittenAsA24BitFileAndReadBack)
{
    CDib dib;
    ASSERT_TRUE(dib.FromImage(Colours()));
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.Palette(), nullptr);
    std::stringstream file;
    ASSERT_TRUE(dib.Write(file));
    const std::string bytes = file.str();
    // 14 + 40 header bytes, two rows of 9 bytes padded to 12.
    ASSERT_EQ(bytes.size(), 78u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // The bottom row comes first, blue before green before red.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 30);
    EXPECT_EQ(static_cast<unsigned char>(bytes[56]), 10);

    CDib back;
    ASSERT_TRUE(back.Read(file));
    EXPECT_EQ(back.ToImage(), Colours().convertToFormat(QImage::Format_ARGB32));
    std::stringstream again;
    ASSERT_TRUE(back.Write(again));
    EXPECT_EQ(again.str(), bytes);
}

TEST(DibTest, AnIndexedImageKeepsItsPalette)
{
    QImage image(5, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(200, 100, 50)});
    image.fill(0);
    image.setPixel(3, 0, 1);
    CDib dib;
    ASSERT_TRUE(dib.FromImage(image));
    EXPECT_EQ(dib.BitCount(), 8);
    ASSERT_NE(dib.Palette(), nullptr);
    EXPECT_EQ(dib.Palette()->Entries().size(), 256u);
    EXPECT_EQ(dib.Palette()->Entries()[1], qRgb(200, 100, 50));
    std::stringstream file;
    ASSERT_TRUE(dib.Write(file));
    CDib back;
    ASSERT_TRUE(back.Read(file));
    EXPECT_EQ(back.ToImage().pixel(3, 0), qRgb(200, 100, 50));
    EXPECT_EQ(CDib::PackedRowBytes(1, 9), 2);
    EXPECT_EQ(CDib::PaddedRowBytes(4, 9), 8);
}

TEST(DibTest, FilesOfAnotherKindAreRefusedWithTheirMessage)
{
    platform::ScopedRecordingMessages messages;
    CDib dib;
    std::stringstream notBitmap(std::string("GIF89a") + std::string(60, '\0'));
    EXPECT_FALSE(dib.Read(notBitmap));
    EXPECT_EQ(messages->last()->text, "Error:Unexpected file type, not a DIB.");

    std::string os2(26, '\0');
    os2[0] = 'B';
    os2[1] = 'M';
    os2[14] = 12;
    std::stringstream os2File(os2);
    EXPECT_FALSE(dib.Read(os2File));
    EXPECT_EQ(messages->last()->text.rfind("Error:OS2 PM BMP Format not supported", 0), 0u);

    // A truncated file is refused and leaves the bitmap as it was.
    ASSERT_TRUE(dib.FromImage(Colours()));
    std::stringstream whole;
    dib.Write(whole);
    std::stringstream cut(whole.str().substr(0, 60));
    EXPECT_FALSE(dib.Read(cut));
    EXPECT_EQ(dib.Width(), 3);
}

// A bitmap header of a few bytes that declares 32768 x 32768 pixels of 32
// bits: refused from the file's size, seekable or not, without the 4 GiB.
TEST(DibTest, ADeclaredSizeBeyondTheFileIsRefused)
{
    std::string header(54, '\0');
    const auto put32 = [&header](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[static_cast<std::size_t>(at + i)] = static_cast<char>(v >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, 32768);
    put32(22, 32768);
    header[28] = 32;
    platform::ScopedRecordingMessages messages;
    CDib dib;
    // With 256 MB to spare the refusal must come before any allocation of the
    // declared size.
    EXPECT_EQ(tavotest::RunWithMemoryLimit(256u << 20,
                                           [&header] {
                                               std::stringstream file(header);
                                               CDib child;
                                               return child.Read(file) ? 1 : 0;
                                           }),
              0);
    std::stringstream seekable(header);
    EXPECT_FALSE(dib.Read(seekable));
    EXPECT_EQ(messages->last()->text, "Error:Unexpected file type, not a DIB.");

    // A stream that cannot seek is read in pieces and ends at its end.
    struct OneWay : std::streambuf {
        explicit OneWay(std::string text) : text_(std::move(text)) { setg(&text_[0], &text_[0], &text_[0] + text_.size()); }
        std::string text_;
    } buffer(header + std::string(1000, '\x7f'));
    std::istream oneWay(&buffer);
    messages->clear();
    EXPECT_FALSE(dib.Read(oneWay));
    EXPECT_EQ(messages->last()->text, "Error:Unexpected file type, not a DIB.");
    EXPECT_EQ(dib.Width(), 0);
}

TEST(DibTest, DrawingCountsSourceRowsFromTheBottom)
{
    CDib dib;
    ASSERT_TRUE(dib.FromImage(Colours()));
    QImage target(10, 10, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        dib.DrawAt(painter, QPoint(1, 1));
        // Source row 0 is the bottom row of the bitmap.
        dib.Draw(painter, QRect(5, 5, 3, 1), QRect(0, 0, 3, 1));
    }
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, 2), qRgb(70, 80, 90));
    EXPECT_EQ(target.pixel(5, 5), qRgb(10, 20, 30));
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace detail_Dib_test
