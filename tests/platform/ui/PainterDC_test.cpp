/*
 * Draws through the device context on small images and on a PDF page, then examines the pixels or
 * the file. Each drawing sits in a block of its own, so the painter has ended before the result is
 * read. The image tests probe chosen pixels and boxes rather than comparing with stored pictures,
 * which leaves room for differences in fonts and smoothing.
 */
#include "platform/ui/QPainterDeviceContext.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>

namespace painterdc_test {

using namespace platform;

// pixel() reports an RGB32 image as fully opaque, so white has its alpha byte set as well.
constexpr QRgb kWhite = 0xFFFFFFFF;

QImage WhiteImage()
{
    QImage image(120, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pixels with a grey value below 128 count as dark, so faint smoothing at an edge is ignored. The
// box must lie inside the image, and QRect's bottom() and right() are themselves part of it, hence
// the <= in both loops.
int DarkPixels(const QImage& image, const QRect& box)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

TEST(QPainterDeviceContext, LinesLeaveOutTheirLastPixel)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        dc.SelectPen(Pen{PS_SOLID, 1, RGB(0, 0, 0)});
        dc.MoveTo(10, 10);
        dc.LineTo(90, 10);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 120);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 100);
        EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSX), 0);
        // MoveTo returns the position it leaves. The line's end (90, 10) became the current
        // position although that pixel is not drawn.
        EXPECT_EQ(dc.MoveTo(0, 0), (Point{90, 10}));
    }
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(89, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(90, 10), kWhite);
    EXPECT_EQ(image.pixel(50, 11), kWhite);
    EXPECT_EQ(image.pixel(50, 9), kWhite);
}

TEST(QPainterDeviceContext, XorDrawnTwiceRestoresTheImage)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        // The blue square gives the XOR a second background colour besides white.
        dc.FillSolidRect(Rect{20, 20, 60, 60}, RGB(0, 0, 200));
    }
    const QImage before = image.copy();
    // Each call builds a new painter and context, so the second pass must set the raster mode
    // again and cannot lean on state left by the first.
    auto drawBand = [&image] {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        EXPECT_TRUE(dc.SupportsRasterOps());
        dc.SetROP2(R2_XORPEN);
        dc.SelectPen(Pen{PS_SOLID, 1, RGB(255, 0, 0)});
        dc.Rectangle(5, 5, 100, 80);
        dc.MoveTo(0, 0);
        dc.LineTo(119, 99);
        const Point poly[] = {{10, 90}, {50, 40}, {110, 90}, {10, 90}};
        dc.Polyline(poly, 4);
        dc.Ellipse(30, 30, 70, 70);
    };
    drawBand();
    EXPECT_NE(image, before);
    // 0xFF0000 XOR 0xFFFFFF is 0x00FFFF. The point lies on the rectangle's top edge, away from the
    // other shapes, so it is inverted just once.
    EXPECT_EQ(image.pixel(50, 5), qRgb(0, 255, 255)) << "red XOR white";
    drawBand();
    EXPECT_EQ(image, before);
}

TEST(QPainterDeviceContext, ArcRunsCounterClockwiseFromStartRayToEndRay)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        dc.SelectPen(Pen{PS_SOLID, 3, RGB(0, 0, 0)});
        // Centre (50, 50), radius 40: from the right (0 degrees) to the top (90 degrees).
        dc.Arc(10, 10, 91, 91, 100, 50, 50, 0);
    }
    // At 45 degrees the arc is about 28 pixels from the centre both ways, near (78, 22), which is
    // inside this box. The two boxes below cover the mirrored points (78, 78) and (22, 22).
    EXPECT_GT(DarkPixels(image, QRect(74, 18, 10, 10)), 0) << "upper right quadrant drawn";
    EXPECT_EQ(DarkPixels(image, QRect(74, 72, 10, 10)), 0) << "lower right not drawn";
    EXPECT_EQ(DarkPixels(image, QRect(16, 18, 10, 10)), 0) << "upper left not drawn";
}

TEST(QPainterDeviceContext, TextHasAnExtentAndLandsAtTheAlignmentPoint)
{
    QImage image = WhiteImage();
    Size extent;
    {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        Font font;
        font.height = 20;
        dc.SelectFont(font);
        extent = dc.GetTextExtent("X1");
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(10, 10, "X1");
    }
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 0);
    EXPECT_GT(DarkPixels(image, QRect(10, 10, extent.cx, extent.cy)), 0);
    // Covers rows 0 to 8; row 9 is left out as a margin above the text.
    EXPECT_EQ(DarkPixels(image, QRect(0, 0, 120, 9)), 0) << "nothing above the top alignment point";
}

TEST(QPainterDeviceContext, EscapementTurnsTextCounterClockwise)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        Font font;
        font.height = 16;
        // The angle is in degrees.
        font.escapement = 90.0;
        dc.SelectFont(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_LEFT | TA_BASELINE);
        dc.TextOut(60, 90, "WWWW");
    }
    // Upwards from the reference point, on its left side (the letters' tops face left).
    EXPECT_GT(DarkPixels(image, QRect(44, 40, 16, 48)), 0);
    // Starts two pixels right of the reference point, which leaves columns 60 and 61 free for
    // smoothed edges.
    EXPECT_EQ(DarkPixels(image, QRect(62, 0, 58, 100)), 0) << "nothing to the right";
    EXPECT_EQ(DarkPixels(image, QRect(0, 92, 120, 8)), 0) << "nothing below";
}

// A PDF page has no raster operations: XOR drawing goes out plainly and the
// page still takes every primitive.
TEST(QPainterDeviceContext, DrawsPlainlyOnAPdfPage)
{
    tavotest::TempDir dir;
    const std::string file = (dir / "page.pdf").string();
    {
        // The file is complete only after the painter and then the writer are gone, so both live
        // in this block and the size is read after it.
        QPdfWriter writer(QString::fromStdString(file));
        writer.setResolution(300);
        QPainter painter(&writer);
        QPainterDeviceContext dc(painter);
        EXPECT_FALSE(dc.SupportsRasterOps());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        // Resolution in pixels and size in millimetres must not be mixed up: 2000 pixels at 300
        // per inch are about 169 mm.
        EXPECT_GT(dc.GetDeviceCaps(HORZRES), 2000);
        EXPECT_GT(dc.GetDeviceCaps(HORZSIZE), 150);
        dc.SetROP2(R2_XORPEN);
        dc.MoveTo(100, 100);
        dc.LineTo(1000, 1000);
        dc.Arc(100, 100, 500, 500, 500, 300, 300, 100);
        dc.TextOut(200, 200, "Tool list");
    }
    EXPECT_GT(std::filesystem::file_size(file), 500u);
}

}  // namespace painterdc_test
