#pragma once
// A device-independent bitmap: reads and writes Windows bitmap files (the
// 40-byte header kind), is made from a screen image and draws itself, with
// a palette for bitmaps of up to 256 colours. Rows are kept as the file
// holds them, bottom row first and padded to four bytes.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <QRgb>

class QImage;
class QPainter;
class QPoint;
class QRect;

// The colours of a bitmap's colour table, one entry per colour.
class CDibPalette {
public:
    // count entries of four bytes (blue, green, red, reserved).
    CDibPalette(const std::vector<std::uint8_t>& colourTable, int count);
    const std::vector<QRgb>& Entries() const { return entries_; }
    int Version() const { return 0x300; }

private:
    std::vector<QRgb> entries_;
};

class CDib {
public:
    CDib() = default;
    virtual ~CDib();

    // Draws the source rectangle (rows counted from the bottom) at the
    // destination in its own size.
    virtual void Draw(QPainter& painter, const QRect& destination, const QRect& source) const;
    // Draws the source rectangle stretched into the destination.
    virtual void Stretch(QPainter& painter, const QRect& destination, const QRect& source) const;
    // The whole bitmap at a point in its own size.
    virtual void DrawAt(QPainter& painter, const QPoint& at) const;
    // Reading reports a file that is not a bitmap of this kind (40010,
    // 50210) and returns false; the bitmap is then unchanged.
    virtual bool Read(const std::string& path);
    virtual bool Read(std::istream& in);
    virtual bool Save(const std::string& path) const;
    virtual bool Write(std::ostream& out) const;

    // From a screen image: more than 8 bits a pixel become 24, fewer keep
    // their count with a table of 2 or 256 colours.
    bool FromImage(const QImage& image);
    QImage ToImage() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    const CDibPalette* Palette() const { return palette_.get(); }
    // Row sizes: packed (bit count x width / 8, rounded up) and padded to 4.
    static int PackedRowBytes(int bitCount, int width);
    static int PaddedRowBytes(int bitCount, int width);
    static int ColourCount(int bitCount, int coloursUsed);

private:
    void RebuildPalette();

    int width_ = 0;
    int height_ = 0;  // rows stored bottom first
    int bitCount_ = 0;
    int coloursUsed_ = 0;
    std::vector<std::uint8_t> colourTable_;  // 4 bytes an entry
    std::vector<std::uint8_t> bits_;         // padded rows
    std::unique_ptr<CDibPalette> palette_;
};
