/*
 * Plays a short AVI clip in a widget. Open reads the whole file, and DecodeAviClip walks its
 * nested chunks: the header list gives the picture format and timing, then the movie list is
 * decoded frame by frame into images. Uncompressed 8-bit and 24-bit frames and RLE8 frames are
 * supported. After that a timer only advances an index, and painting draws the ready image, so no
 * decoding happens during playback.
 */
#include "platform/ui/AnimationControl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace detail_AnimationControl {

// Bounds that keep a damaged or hostile header from asking for more memory
// than a short clip can need.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr std::int64_t kMaxSide = 4096;
// Bounds the sum over all frames, not one picture. At 320 by 240, which is 76800 pixels, 873
// frames fit.
constexpr std::int64_t kMaxTotalPixels = 64ll * 1024 * 1024;
// These are the compression codes of a Windows bitmap header.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;

// A bounded view of bytes: every read checks that it lies inside.
struct Span {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    bool Has(std::size_t offset, std::size_t length) const
    {
        // Subtracting instead of adding offset and length avoids wraparound with huge lengths.
        // With size 10 and offset 8, a length of 4 fails because only 2 bytes remain. An offset
        // equal to size passes for length 0.
        return offset <= size && length <= size - offset;
    }
    std::uint32_t U32(std::size_t offset) const
    {
        // A field beyond the end reads as 0, which callers cannot tell from a stored 0. The bytes
        // are little-endian: 10 27 00 00 in hex gives 10000.
        if (!Has(offset, 4)) return 0;
        const std::uint8_t* p = data + offset;
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    std::uint16_t U16(std::size_t offset) const
    {
        if (!Has(offset, 2)) return 0;
        return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
    }
    bool IsCode(std::size_t offset, const char* code) const
    {
        return Has(offset, 4) && std::memcmp(data + offset, code, 4) == 0;
    }
    Span Sub(std::size_t offset, std::size_t length) const
    {
        if (!Has(offset, 0)) return {};
        // The length is cut to what remains, so Sub(4, body.size) simply means everything after
        // the first four bytes.
        return {data + offset, std::min(length, size - offset)};
    }
};

// Calls visit(chunk id, body) for each chunk of a chunk list; false when a
// chunk claims more bytes than its list holds or visit refuses.
bool ForEachChunk(const Span& list, const std::function<bool(const Span&, const Span&)>& visit)
{
    std::size_t pos = 0;
    while (list.Has(pos, 8)) {
        const Span id = list.Sub(pos, 4);
        const std::uint32_t length = list.U32(pos + 4);
        if (!list.Has(pos + 8, length)) return false;
        if (!visit(id, list.Sub(pos + 8, length))) return false;
        // Chunks start at even offsets, so an odd length has one pad byte that it does not count:
        // a body of 5 bytes advances 14. If the final pad byte is absent, Has ends the loop
        // normally.
        pos += 8 + static_cast<std::size_t>(length) + (length & 1u);
    }
    return true;
}

// What the headers say about the chosen stream. rate divided by scale is the number of frames per
// second, and index is the stream's place among all streams, which the frame chunk ids refer to.
struct VideoStream {
    bool found = false;
    int index = -1;
    std::uint32_t scale = 0;
    std::uint32_t rate = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows stored top down
    int bitCount = 0;
    std::uint32_t compression = 0;
    QRgb palette[256] = {};
};

bool ReadFormat(const Span& body, VideoStream& stream)
{
    const std::uint32_t headerSize = body.U32(0);
    // 40 bytes is the size of the basic bitmap header. This check also keeps the subtraction below
    // from wrapping.
    if (headerSize < 40 || !body.Has(0, headerSize)) return false;
    stream.width = static_cast<std::int32_t>(body.U32(4));
    stream.height = static_cast<std::int32_t>(body.U32(8));
    stream.bitCount = body.U16(14);
    stream.compression = body.U32(16);
    const std::uint32_t used = body.U32(32);
    const std::size_t available = (body.size - headerSize) / 4;
    // A count of 0 means a full table of 256. The limits keep the loop inside both the palette
    // array and the body; entries that are absent stay 0.
    const std::size_t entries = std::min<std::size_t>({used != 0 ? used : 256u, 256u, available});
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = headerSize + 4 * i;
        // Colours are stored as blue, green, red and an unused byte.
        stream.palette[i] = qRgb(body.data[at + 2], body.data[at + 1], body.data[at]);
    }
    return true;
}

bool ReadStreamList(const Span& list, int index, VideoStream& stream)
{
    // Collected in a local copy, so that an audio stream or a later video stream cannot overwrite
    // the one already chosen. Streams that do not qualify are passed over without failing the
    // file.
    VideoStream candidate;
    bool video = false, format = false;
    const bool ok = ForEachChunk(list, [&](const Span& id, const Span& body) {
        if (id.IsCode(0, "strh")) {
            video = body.IsCode(0, "vids");
            candidate.scale = body.U32(20);
            candidate.rate = body.U32(24);
        } else if (id.IsCode(0, "strf")) {
            format = ReadFormat(body, candidate);
        }
        return true;
    });
    if (ok && video && format && !stream.found) {
        stream = candidate;
        stream.found = true;
        stream.index = index;
    }
    return ok;
}

bool ReadHeaderList(const Span& list, VideoStream& stream, std::uint32_t& microsecondsPerFrame)
{
    int streams = 0;
    return ForEachChunk(list, [&](const Span& id, const Span& body) {
        if (id.IsCode(0, "avih")) {
            microsecondsPerFrame = body.U32(0);
        } else if (id.IsCode(0, "LIST") && body.IsCode(0, "strl")) {
            if (!ReadStreamList(body.Sub(4, body.size), streams, stream)) return false;
            // Streams of every kind are counted, because the numbers in the frame chunk ids count
            // them all.
            ++streams;
        }
        return true;
    });
}

bool Supported(const VideoStream& s)
{
    // Must pass before a FrameDecoder is built, as that allocates width times height bytes. The
    // height is held in 64 bits, so llabs can handle even the lowest 32-bit value.
    if (s.width < 1 || s.width > kMaxSide || s.height == 0 || std::llabs(s.height) > kMaxSide)
        return false;
    if (s.compression == kRgb) return s.bitCount == 8 || s.bitCount == 24;
    // RLE pictures are accepted only with rows stored bottom up.
    return s.compression == kRle8 && s.bitCount == 8 && s.height > 0;
}

// Decodes the frames into images, keeping the palette indices of 8-bit
// frames so that an RLE frame can change only some pixels of the last one.
class FrameDecoder {
public:
    explicit FrameDecoder(const VideoStream& s)
        : s_(s), width_(s.width), height_(std::llabs(s.height)),
          indices_(static_cast<std::size_t>(width_ * height_), 0)
    {
    }

    bool Decode(const Span& body, QImage& image)
    {
        // RLE data changes only indices_, so it cannot fail by itself; the image is built from the
        // indices afterwards. 24-bit frames skip the indices and fill the image directly.
        if (s_.compression == kRle8)
            DecodeRle8(body);
        else if (!DecodeRgb(body, image))
            return false;
        if (s_.bitCount == 8) image = IndexImage();
        return !image.isNull();
    }

private:
    // Row y counted from the bottom line of the picture, as the file stores it.
    std::size_t At(std::int64_t x, std::int64_t y) const
    {
        return static_cast<std::size_t>(y * width_ + x);
    }

    bool DecodeRgb(const Span& body, QImage& image)
    {
        // Rows are padded to a multiple of 4 bytes. A 24-bit row of 5 pixels has 15 bytes of data:
        // (120 + 31) / 32 * 4 gives 16.
        const std::int64_t stride = (width_ * s_.bitCount + 31) / 32 * 4;
        if (!body.Has(0, static_cast<std::size_t>(stride * height_))) return false;
        if (s_.bitCount == 24)
            image = QImage(static_cast<int>(width_), static_cast<int>(height_), QImage::Format_RGB32);
        for (std::int64_t row = 0; row < height_; ++row) {
            // y counts from the bottom line. In a top-down picture of height 3, the first stored
            // row becomes y = 2. scanLine counts from the top, hence the second flip further down.
            const std::int64_t y = s_.height > 0 ? row : height_ - 1 - row;
            const std::uint8_t* line = body.data + row * stride;
            if (s_.bitCount == 8) {
                std::memcpy(&indices_[At(0, y)], line, static_cast<std::size_t>(width_));
                continue;
            }
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(height_ - 1 - y)));
            for (std::int64_t x = 0; x < width_; ++x)
                out[x] = qRgb(line[3 * x + 2], line[3 * x + 1], line[3 * x]);
        }
        return true;
    }

    void Put(std::int64_t x, std::int64_t y, std::uint8_t value)
    {
        // Pixels outside the picture are dropped, so a run may overshoot the row and decoding
        // still goes on.
        if (x >= 0 && x < width_ && y >= 0 && y < height_) indices_[At(x, y)] = value;
    }

    void DecodeRle8(const Span& body)
    {
        // Data comes in byte pairs, starting at the bottom left. A non-zero first byte repeats the
        // second that many times, so 3, 7 draws three pixels of index 7. A zero first byte makes
        // the second a command, or a count of literal pixels. Pixels not touched keep their index
        // from the frame before.
        std::int64_t x = 0, y = 0;
        std::size_t i = 0;
        while (body.Has(i, 2) && y < height_) {
            const std::uint8_t count = body.data[i], value = body.data[i + 1];
            i += 2;
            if (count != 0) {
                for (int k = 0; k < count; ++k) Put(x + k, y, value);
                x += count;
            } else if (value == 0) {
                x = 0;
                ++y;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                // A jump: the next two bytes move right and up, leaving the skipped pixels as they
                // were.
                if (!body.Has(i, 2)) return;
                x += body.data[i];
                y += body.data[i + 1];
                i += 2;
            } else {
                // Literal pixels, at most as many as the body still holds. They are padded to an
                // even count, so a run of 5 takes 6 bytes.
                const std::size_t run = std::min<std::size_t>(value, body.size - i);
                for (std::size_t k = 0; k < run; ++k) Put(x + static_cast<std::int64_t>(k), y, body.data[i + k]);
                x += value;
                i += run + (run & 1u);
            }
        }
    }

    QImage IndexImage() const
    {
        // A new image for each frame, since earlier ones are already kept in the clip while
        // indices_ goes on changing.
        QImage image(static_cast<int>(width_), static_cast<int>(height_), QImage::Format_RGB32);
        for (std::int64_t y = 0; y < height_; ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(height_ - 1 - y)));
            for (std::int64_t x = 0; x < width_; ++x) out[x] = s_.palette[indices_[At(x, y)]];
        }
        return image;
    }

    // Only a reference, so the VideoStream must outlive the decoder.
    const VideoStream& s_;
    std::int64_t width_;
    std::int64_t height_;
    // Declared after width_ and height_ because its size is computed from them, and members are
    // initialised in order of declaration.
    std::vector<std::uint8_t> indices_;
};

bool IsFrameChunk(const Span& id, int streamIndex)
{
    if (streamIndex < 0 || streamIndex > 99 || id.size < 4) return false;
    const std::uint8_t* c = id.data;
    // The id is the stream number in two decimal digits, then db or dc: stream 1 has 01db or 01dc.
    // Numbers above 99 cannot be written this way.
    return c[0] == '0' + streamIndex / 10 && c[1] == '0' + streamIndex % 10 && c[2] == 'd' &&
           (c[3] == 'b' || c[3] == 'c');
}

bool ReadMovieList(const Span& list, const VideoStream& stream, FrameDecoder& decoder,
                   platform::AviClip& clip, int depth = 0)
{
    const std::int64_t framePixels = stream.width * std::llabs(stream.height);
    return ForEachChunk(list, [&](const Span& id, const Span& body) {
        // Frames may be grouped in rec lists, which are followed one level deep; the limit bounds
        // the recursion. The same decoder is passed on, as RLE frames build on the ones before.
        if (id.IsCode(0, "LIST") && body.IsCode(0, "rec ") && depth == 0)
            return ReadMovieList(body.Sub(4, body.size), stream, decoder, clip, depth + 1);
        if (!IsFrameChunk(id, stream.index)) return true;
        // Checked before decoding and counting the coming frame, so the limit is not passed even
        // by one. Repeated frames count too.
        if (static_cast<std::int64_t>(clip.frames.size() + 1) * framePixels > kMaxTotalPixels)
            return false;
        // An empty frame chunk repeats the frame before it.
        if (body.size == 0) {
            // Copies of a QImage share their pixels, so a repeat needs little memory. With no
            // frame before it, the empty chunk is skipped.
            if (!clip.frames.empty()) clip.frames.push_back(clip.frames.back());
            return true;
        }
        QImage image;
        if (!decoder.Decode(body, image)) return false;
        clip.frames.push_back(image);
        return true;
    });
}

int FrameInterval(const VideoStream& stream, std::uint32_t microsecondsPerFrame)
{
    // The stream's own rate comes first, then the main header's frame time, then 100 ms. Scale 1
    // and rate 15 give 66.67, rounded to 67 ms. The clamp keeps extreme values from making the
    // timer spin or stall.
    double ms = 100.0;
    if (stream.scale != 0 && stream.rate != 0)
        ms = 1000.0 * stream.scale / stream.rate;
    else if (microsecondsPerFrame != 0)
        ms = microsecondsPerFrame / 1000.0;
    return static_cast<int>(std::lround(std::clamp(ms, 10.0, 10000.0)));
}

}  // namespace detail_AnimationControl

namespace platform {

namespace davi = detail_AnimationControl;

bool DecodeAviClip(const std::vector<std::uint8_t>& bytes, AviClip& clip)
{
    clip = AviClip();
    const davi::Span file{bytes.data(), bytes.size()};
    if (!file.IsCode(0, "RIFF") || !file.IsCode(8, "AVI ")) return false;
    const std::uint32_t riffSize = file.U32(4);
    // The RIFF size counts from byte 8 and so includes the four bytes of the form type. The chunks
    // therefore start at 12 and span riffSize - 4 bytes, which must not wrap below zero.
    if (riffSize < 4 || !file.Has(8, riffSize)) return false;

    davi::VideoStream stream;
    std::uint32_t microsecondsPerFrame = 0;
    davi::Span movie;
    bool haveMovie = false;
    const bool ok = davi::ForEachChunk(file.Sub(12, riffSize - 4), [&](const davi::Span& id,
                                                                        const davi::Span& body) {
        if (!id.IsCode(0, "LIST")) return true;
        if (body.IsCode(0, "hdrl"))
            return davi::ReadHeaderList(body.Sub(4, body.size), stream, microsecondsPerFrame);
        if (body.IsCode(0, "movi") && !haveMovie) {
            // Only remembered here, since decoding needs the stream format, and the headers are
            // known to be complete only after the walk.
            movie = body.Sub(4, body.size);
            haveMovie = true;
        }
        return true;
    });
    if (!ok || !haveMovie || !stream.found || !davi::Supported(stream)) return false;

    davi::FrameDecoder decoder(stream);
    // Filled apart from clip, so a failure halfway leaves the caller with an empty clip, not a
    // partial one.
    AviClip result;
    if (!davi::ReadMovieList(movie, stream, decoder, result) || result.frames.empty()) return false;
    result.frameIntervalMs = davi::FrameInterval(stream, microsecondsPerFrame);
    clip = std::move(result);
    return true;
}

AnimationControl::AnimationControl(QWidget* parent) : QWidget(parent)
{
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { NextFrame(); });
}

bool AnimationControl::Open(const std::string& path)
{
    Close();
    fileName_ = path;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before the buffer is allocated.
    if (ec || size > davi::kMaxFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return false;
    if (!DecodeAviClip(bytes, clip_)) return false;
    current_ = 0;
    // Started only once the clip has decoded, at the clip's own interval.
    timer_.start(clip_.frameIntervalMs);
    // sizeHint now follows the first frame, so the layout has to ask again.
    updateGeometry();
    update();
    return true;
}

void AnimationControl::Close()
{
    timer_.stop();
    clip_ = AviClip();
    fileName_.clear();
    current_ = 0;
    // Repaints so that the last frame disappears. Open begins with Close, so a failed Open also
    // leaves the widget blank.
    update();
}

QImage AnimationControl::GetFrame(int index) const
{
    if (index < 0 || index >= GetFrameCount()) return QImage();
    return clip_.frames[static_cast<std::size_t>(index)];
}

QSize AnimationControl::sizeHint() const
{
    return IsOpen() ? clip_.frames.front().size() : QSize(120, 90);
}

void AnimationControl::NextFrame()
{
    if (!IsOpen()) return;
    // Wraps to the start for endless play: with 5 frames, 4 is followed by 0.
    current_ = (current_ + 1) % GetFrameCount();
    update();
}

void AnimationControl::paintEvent(QPaintEvent*)
{
    if (!IsOpen()) return;
    const QImage& frame = clip_.frames[static_cast<std::size_t>(current_)];
    QPainter painter(this);
    // Centres the frame. When the widget is smaller the offset is negative and both sides are
    // cropped alike: width 200 with a 320 frame gives -60.
    painter.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

}  // namespace platform
