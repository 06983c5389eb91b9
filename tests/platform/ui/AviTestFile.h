/*
 * Assembles an AVI file as bytes in memory, working from the inside out. The Put functions append
 * little-endian numbers and four-character codes to a buffer, Chunk and List wrap a finished
 * buffer with its id and size, and Clip::Build nests the results into one RIFF chunk. A size is
 * taken from the body as it stands, so an inner chunk must be complete before the outer one is
 * made.
 */
#pragma once
// Writes small AVI clips for the tests: one video stream, uncompressed or
// RLE8 frames, an optional palette.
#include <QRgb>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace avitest {

using Bytes = std::vector<std::uint8_t>;

// Shifting puts the lowest byte first whatever the byte order of the host: 0x01020304 goes out as
// 04 03 02 01.
inline void PutU32(Bytes& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Reads exactly four characters, so a shorter code must be filled up with spaces by the caller, as
// in "AVI ".
inline void PutCode(Bytes& out, const char* code) { out.insert(out.end(), code, code + 4); }

inline Bytes Chunk(const char* id, const Bytes& body)
{
    Bytes out;
    PutCode(out, id);
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The pad byte is not counted in the size field: a body of
    // 3 bytes has size 3 but takes 8 + 3 + 1 = 12 bytes.
    if (body.size() % 2 != 0) out.push_back(0);
    return out;
}

inline Bytes List(const char* type, const std::vector<Bytes>& chunks)
{
    Bytes body;
    // The type code is part of the body, so its four bytes count towards the size of the list.
    PutCode(body, type);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Chunk("LIST", body);
}

struct Clip {
    std::int32_t width = 4;
    std::int32_t height = 2;  // negative: rows top down
    std::uint16_t bitCount = 8;
    std::uint32_t compression = 0;  // 0 uncompressed, 1 RLE8
    std::uint32_t scale = 1;
    std::uint32_t rate = 10;
    std::vector<QRgb> palette;
    // The data is stored as given; Build encodes nothing, so the bytes must already suit bitCount,
    // compression and the row layout.
    std::vector<std::pair<std::string, Bytes>> frames;  // chunk id ("00db"/"00dc"), data

    Bytes Build() const
    {
        Bytes avih;
        // Microseconds for one frame: scale 1 and rate 10 give 100000. A rate of 0 gives 0 instead
        // of a division by zero.
        PutU32(avih, rate != 0 ? 1000000u * scale / rate : 0u);
        for (int i = 0; i < 3; ++i) PutU32(avih, 0);
        PutU32(avih, static_cast<std::uint32_t>(frames.size()));
        PutU32(avih, 0);
        PutU32(avih, 1);
        PutU32(avih, 0);
        PutU32(avih, static_cast<std::uint32_t>(width));
        // The main header takes the height without its sign; only the bitmap header below keeps
        // the sign that tells the row order.
        PutU32(avih, static_cast<std::uint32_t>(height < 0 ? -height : height));
        for (int i = 0; i < 4; ++i) PutU32(avih, 0);

        Bytes strh;
        PutCode(strh, "vids");
        PutCode(strh, compression == 1 ? "mrle" : "DIB ");
        for (int i = 0; i < 3; ++i) PutU32(strh, 0);
        PutU32(strh, scale);
        PutU32(strh, rate);
        PutU32(strh, 0);
        PutU32(strh, static_cast<std::uint32_t>(frames.size()));
        for (int i = 0; i < 3; ++i) PutU32(strh, 0);
        for (int i = 0; i < 4; ++i) PutU16(strh, 0);

        Bytes strf;
        PutU32(strf, 40);
        PutU32(strf, static_cast<std::uint32_t>(width));
        // The cast keeps the bits of a negative height, so -2 is stored as FE FF FF FF and reads
        // back as -2.
        PutU32(strf, static_cast<std::uint32_t>(height));
        PutU16(strf, 1);
        PutU16(strf, bitCount);
        PutU32(strf, compression);
        for (int i = 0; i < 3; ++i) PutU32(strf, 0);
        PutU32(strf, static_cast<std::uint32_t>(palette.size()));
        PutU32(strf, 0);
        // The palette follows the 40 header bytes inside the same chunk, blue first, four bytes a
        // colour: three colours make a chunk body of 52 bytes.
        for (QRgb c : palette) {
            strf.push_back(static_cast<std::uint8_t>(qBlue(c)));
            strf.push_back(static_cast<std::uint8_t>(qGreen(c)));
            strf.push_back(static_cast<std::uint8_t>(qRed(c)));
            strf.push_back(0);
        }

        std::vector<Bytes> movie;
        for (const auto& [id, data] : frames) movie.push_back(Chunk(id.c_str(), data));
        const Bytes header = List("hdrl", {Chunk("avih", avih), List("strl", {Chunk("strh", strh), Chunk("strf", strf)})});
        // The odd length makes Chunk add a pad byte, so a reader must step over this chunk and its
        // padding to reach the frames.
        const Bytes junk = Chunk("JUNK", Bytes(3, 0));
        Bytes body;
        PutCode(body, "AVI ");
        for (const Bytes& part : {header, junk, List("movi", movie)})
            body.insert(body.end(), part.begin(), part.end());
        return Chunk("RIFF", body);
    }
};

// A two-frame 4x2 clip of palette indices: frame one red over blue (the file
// stores the bottom row first), frame two all green; 10 frames a second.
inline Clip TwoFrameClip()
{
    Clip clip;
    clip.palette = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)};
    // Rows of an uncompressed bitmap fill a multiple of four bytes; four one-byte pixels do so
    // exactly, and no row padding is needed.
    clip.frames = {{"00db", {1, 1, 1, 1, 0, 0, 0, 0}}, {"00db", Bytes(8, 2)}};
    return clip;
}

}  // namespace avitest
