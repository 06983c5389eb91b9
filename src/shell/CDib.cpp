/*
 * Keeps a bitmap in the layout of a Windows bitmap file and converts it to and from streams and
 * QImage. Read and FromImage fill the same members and finish with RebuildPalette, since the
 * palette is derived from the colour table, depth and colour count. Write puts the members out
 * again behind a newly built header. The drawing methods go through ToImage, which expands the
 * pixels on each call. A width or height of 0 means no bitmap: Write then fails and ToImage gives
 * a null image.
 */
#include "shell/CDib.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <vector>

#include "platform/base/MessageService.h"

namespace detail_CDib {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
// Larger sides are not read: a corrupt header must not ask for gigabytes.
constexpr int kMaxSide = 32768;

// Bitmap files store the lowest byte first, whatever the machine's own order: 36 04 00 00 (hex)
// gives 0x436, which is 1078. The casts come before the shifts so that a high top byte does not
// shift into the sign of an int.
std::uint32_t Get32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The reverse of Get32: 1078 goes out as 36 04 00 00 (hex).
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The bytes left in the stream after its read position; -1 when the stream
// cannot tell (it does not seek).
std::int64_t BytesLeft(std::istream& in)
{
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return -1;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    // A failed seek leaves the stream in an error state in which seekg does nothing, so the flags
    // are cleared before going back. The caller goes on reading from the old position.
    in.clear();
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || !in)
        return -1;
    return static_cast<std::int64_t>(end - here);
}

// Reads count bytes in pieces, so that a stream shorter than it claims to be
// never makes the whole count be allocated at once.
bool ReadInPieces(std::istream& in, std::uint64_t count, std::vector<std::uint8_t>& out)
{
    // One piece is 1 MiB: a count of 2.5 MiB is read as 1, 1 and 0.5 MiB. On a short stream the
    // buffer's size goes at most one piece beyond the data received.
    constexpr std::uint64_t kPiece = 1u << 20;
    out.clear();
    while (out.size() < count) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, count - out.size()));
        const std::size_t at = out.size();
        out.resize(at + piece);
        if (!in.read(reinterpret_cast<char*>(out.data() + at), static_cast<std::streamsize>(piece)))
            return false;
    }
    return true;
}

// Returns false so that a caller can report and fail in one statement. Read uses it for content it
// rejects; a header or colour table cut short fails without a message.
bool Refuse(unsigned message)
{
    platform::ShowMessageId(message, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

}  // namespace detail_CDib

CDibPalette::CDibPalette(const std::vector<std::uint8_t>& colourTable, int count)
{
    // Stops at the last whole entry, so a table shorter than count gives fewer colours. Entries
    // are stored blue first, and qRgb takes red first.
    for (int i = 0; i < count && static_cast<std::size_t>(4 * i + 3) < colourTable.size(); ++i)
        entries_.push_back(qRgb(colourTable[4 * i + 2], colourTable[4 * i + 1], colourTable[4 * i]));
}

CDib::~CDib() = default;

// Adding 7 rounds up to whole bytes: 5 pixels of 24 bits are 120 bits or 15 bytes, 10 pixels of 1
// bit are 2 bytes.
int CDib::PackedRowBytes(int bitCount, int width) { return (bitCount * width + 7) / 8; }

// Rounds the packed size up to a multiple of 4: 15 bytes become 16, and 16 stay 16.
int CDib::PaddedRowBytes(int bitCount, int width) { return (PackedRowBytes(bitCount, width) + 3) / 4 * 4; }

// A used count of 0 stands for the full table of the depth, 256 entries at 8 bits. Above 8 bits
// the pixels hold their colours themselves and there is no table.
int CDib::ColourCount(int bitCount, int coloursUsed)
{
    if (bitCount > 8)
        return 0;
    return coloursUsed != 0 ? coloursUsed : 1 << bitCount;
}

// To be called after each change of the depth, the colour count or the colour table, or drawing
// would use the old colours.
void CDib::RebuildPalette()
{
    if (bitCount_ == 1 || bitCount_ == 4 || bitCount_ == 8)
        palette_ = std::make_unique<CDibPalette>(colourTable_, ColourCount(bitCount_, coloursUsed_));
    else
        palette_.reset();
}

bool CDib::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    return Read(in);
}

// Works in local variables and sets the members only after the last read has succeeded, which is
// what leaves the bitmap unchanged on failure. The stream is read strictly forward, apart from the
// look at its length.
bool CDib::Read(std::istream& in)
{
    using namespace detail_CDib;
    std::uint8_t header[kFileHeaderBytes + kInfoHeaderBytes] = {};
    if (!in.read(reinterpret_cast<char*>(header), kFileHeaderBytes))
        return false;
    if (header[0] != 'B' || header[1] != 'M')
        return Refuse(40010);
    // The header's size is read on its own first, so that another kind of header gets its own
    // message before its fields are taken for those of the 40-byte kind.
    if (!in.read(reinterpret_cast<char*>(header + kFileHeaderBytes), 4))
        return false;
    if (Get32(header + kFileHeaderBytes) != kInfoHeaderBytes)
        return Refuse(50210);
    if (!in.read(reinterpret_cast<char*>(header + kFileHeaderBytes + 4), kInfoHeaderBytes - 4))
        return false;
    const std::uint8_t* info = header + kFileHeaderBytes;
    const auto width = static_cast<std::int32_t>(Get32(info + 4));
    // Read as signed because a negative height marks a bitmap stored top row first; the check
    // below refuses it.
    const auto height = static_cast<std::int32_t>(Get32(info + 8));
    const int bitCount = Get16(info + 14);
    const std::uint32_t compression = Get32(info + 16);
    // A stored count too large for an int turns negative here and is refused with the other bad
    // values.
    const auto coloursUsed = static_cast<int>(Get32(info + 32));
    const std::uint32_t bitsOffset = Get32(header + 10);
    // Only uncompressed bottom-up bitmaps of the usual depths are drawn.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || compression != 0 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) ||
        coloursUsed < 0 || coloursUsed > (bitCount <= 8 ? 1 << bitCount : 0))
        return Refuse(40010);
    const int colours = ColourCount(bitCount, coloursUsed);
    std::vector<std::uint8_t> table(static_cast<std::size_t>(colours) * 4);
    if (colours > 0 && !in.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(table.size())))
        return false;
    // With 256 colours the table takes 1024 bytes and ends at 14 + 40 + 1024 = 1078. Pixels said
    // to start earlier would overlap it, and the unsigned subtractions further down would wrap.
    const std::uint32_t tableEnd = kFileHeaderBytes + kInfoHeaderBytes + static_cast<std::uint32_t>(table.size());
    if (bitsOffset < tableEnd)
        return Refuse(40010);
    // The pixels the header declares must be in the file: a header of a few
    // bytes must not have gigabytes allocated before the file is refused.
    const std::uint64_t bitsSize =
        static_cast<std::uint64_t>(PaddedRowBytes(bitCount, width)) * static_cast<std::uint64_t>(height);
    // The size is kept in 64 bits because the largest bitmap allowed, 32768 x 32768 at 32 bits,
    // takes exactly 2^32 bytes. A stream that cannot tell its length gives -1 and skips this
    // check; ReadInPieces then finds out whether it is too short.
    const std::int64_t left = BytesLeft(in);
    if (left >= 0 && static_cast<std::uint64_t>(left) < (bitsOffset - tableEnd) + bitsSize)
        return Refuse(40010);
    // The pixels need not follow the table directly; a gap between them is skipped.
    in.ignore(bitsOffset - tableEnd);
    std::vector<std::uint8_t> bits;
    if (!ReadInPieces(in, bitsSize, bits))
        return Refuse(40010);
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    coloursUsed_ = coloursUsed;
    colourTable_ = std::move(table);
    bits_ = std::move(bits);
    RebuildPalette();
    return true;
}

bool CDib::Save(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush makes a write error show up in the result instead of passing unseen when the file
    // closes.
    return out && Write(out) && static_cast<bool>(out.flush());
}

bool CDib::Write(std::ostream& out) const
{
    using namespace detail_CDib;
    if (width_ <= 0 || height_ <= 0)
        return false;
    const auto tableBytes = static_cast<std::uint32_t>(colourTable_.size());
    const std::uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes + tableBytes;
    std::vector<std::uint8_t> head;
    head.push_back('B');
    head.push_back('M');
    // The file's whole size. A bitmap of 5 x 2 pixels at 24 bits has two rows of 16 bytes and no
    // table: 54 + 32 = 86.
    Put32(head, offset + static_cast<std::uint32_t>(bits_.size()));
    Put32(head, 0);
    Put32(head, offset);
    Put32(head, kInfoHeaderBytes);
    Put32(head, static_cast<std::uint32_t>(width_));
    Put32(head, static_cast<std::uint32_t>(height_));
    // The number of planes, which the format fixes at 1.
    Put16(head, 1);
    Put16(head, static_cast<std::uint16_t>(bitCount_));
    Put32(head, 0);  // BI_RGB
    Put32(head, static_cast<std::uint32_t>(bits_.size()));
    Put32(head, 0);
    Put32(head, 0);
    Put32(head, static_cast<std::uint32_t>(coloursUsed_));
    Put32(head, 0);
    head.insert(head.end(), colourTable_.begin(), colourTable_.end());
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    out.write(reinterpret_cast<const char*>(bits_.data()), static_cast<std::streamsize>(bits_.size()));
    return static_cast<bool>(out);
}

bool CDib::FromImage(const QImage& image)
{
    if (image.isNull())
        return false;
    const bool indexed = image.depth() <= 8;
    // Format_Mono keeps the leftmost pixel in the highest bit, as the bitmap does, so its rows can
    // be copied byte by byte.
    const QImage source = indexed ? (image.depth() == 1 ? image.convertToFormat(QImage::Format_Mono)
                                                        : image.convertToFormat(QImage::Format_Indexed8))
                                  : image.convertToFormat(QImage::Format_RGB888);
    width_ = source.width();
    height_ = source.height();
    bitCount_ = indexed ? source.depth() : 24;
    // With 0 the table always has its full size; entries the image has no colour for stay black.
    coloursUsed_ = 0;
    colourTable_.assign(static_cast<std::size_t>(ColourCount(bitCount_, 0)) * 4, 0);
    const QVector<QRgb> colours = source.colorTable();
    for (int i = 0; i < colours.size() && 4 * i + 3 < static_cast<int>(colourTable_.size()); ++i) {
        colourTable_[4 * i] = static_cast<std::uint8_t>(qBlue(colours[i]));
        colourTable_[4 * i + 1] = static_cast<std::uint8_t>(qGreen(colours[i]));
        colourTable_[4 * i + 2] = static_cast<std::uint8_t>(qRed(colours[i]));
    }
    const int packed = PackedRowBytes(bitCount_, width_);
    const int padded = PaddedRowBytes(bitCount_, width_);
    bits_.assign(static_cast<std::size_t>(padded) * height_, 0);
    for (int row = 0; row < height_; ++row) {
        const uchar* line = source.constScanLine(height_ - 1 - row);
        std::uint8_t* target = bits_.data() + static_cast<std::size_t>(row) * padded;
        // Only the packed bytes are copied, so the padding keeps the zeros set by assign.
        for (int b = 0; b < packed; ++b)
            target[b] = line[b];
        if (bitCount_ == 24)  // RGB in the image, BGR in the bitmap
            for (int x = 0; x < width_; ++x)
                std::swap(target[3 * x], target[3 * x + 2]);
    }
    RebuildPalette();
    return true;
}

// Each pixel comes out opaque, as qRgb sets full alpha; the fourth byte of a 32-bit pixel is not
// used.
QImage CDib::ToImage() const
{
    if (width_ <= 0 || height_ <= 0)
        return QImage();
    QImage image(width_, height_, QImage::Format_ARGB32);
    const int padded = PaddedRowBytes(bitCount_, width_);
    const std::vector<QRgb> none;
    const std::vector<QRgb>& colours = palette_ ? palette_->Entries() : none;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = bits_.data() + static_cast<std::size_t>(height_ - 1 - y) * padded;
        for (int x = 0; x < width_; ++x) {
            QRgb rgb = qRgb(0, 0, 0);
            if (bitCount_ <= 8) {
                const int perByte = 8 / bitCount_;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; at 1 bit, x = 10 is in byte 1 with a shift of 8 - 3 = 5.
                const int shift = 8 - bitCount_ * (x % perByte + 1);
                const unsigned index = (row[x / perByte] >> shift) & ((1u << bitCount_) - 1);
                // An index beyond the table leaves the pixel black.
                if (index < colours.size())
                    rgb = colours[index];
            } else {
                const std::uint8_t* p = row + x * (bitCount_ / 8);
                rgb = qRgb(p[2], p[1], p[0]);
            }
            image.setPixel(x, y, rgb);
        }
    }
    return image;
}

void CDib::Draw(QPainter& painter, const QRect& destination, const QRect& source) const
{
    // Source rows count from the bottom of the bitmap.
    const QRect fromTop(source.x(), height_ - source.y() - source.height(), source.width(), source.height());
    // In a bitmap 100 rows high, 20 source rows starting at 10 from the bottom begin at 100 - 10 -
    // 20 = 70 from the top. Only the destination's corner counts here, not its size.
    painter.drawImage(destination.topLeft(), ToImage(), fromTop);
}

void CDib::Stretch(QPainter& painter, const QRect& destination, const QRect& source) const
{
    const QRect fromTop(source.x(), height_ - source.y() - source.height(), source.width(), source.height());
    painter.save();
    // Without smoothing, pixels are repeated or dropped, not blended. The save and restore around
    // it keep the caller's hints as they were.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(destination, ToImage(), fromTop);
    painter.restore();
}

// Source and destination have the same size, so nothing is scaled. The call to Stretch is virtual:
// a class that overrides Stretch changes this method too.
void CDib::DrawAt(QPainter& painter, const QPoint& at) const
{
    Stretch(painter, QRect(at.x(), at.y(), width_, height_), QRect(0, 0, width_, height_));
}
