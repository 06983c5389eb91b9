#pragma once
// Counting a picture's pixels by colour, for the tests that look at what a
// window drew rather than at what it was told to draw.
#include <QImage>
#include <QRgb>

namespace tavotest {

// Pixels whose red, green and blue are each strong or faint as given (the
// renderer shades its lines a little, so exact colours are not asked for).
inline int CountLike(const QImage& image, bool red, bool green, bool blue)
{
    auto strong = [](int v, bool want) { return want ? v > 0xC0 : v < 0x20; };
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (strong(qRed(p), red) && strong(qGreen(p), green) && strong(qBlue(p), blue))
                ++n;
        }
    return n;
}

}  // namespace tavotest
