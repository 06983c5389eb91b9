/*
 * Holds the bytes of one font and answers questions by reading big-endian numbers straight from
 * them. The constructor turns the table directory into a map from tag to offset and length; later
 * questions look a table up there and add the offset of the wanted field. Positions are used as
 * they are read, so the bytes must be those of a complete font.
 */
#pragma once
// A second, deliberately plain look at a TrueType file for the tests: the
// table directory and the few values the tests compare the reader against.
#include "common/TestSupport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace font_test_support {

inline const char* DejaVuSansPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

struct Table {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

class FontFacts {
public:
    explicit FontFacts(std::vector<unsigned char> bytes) : b(std::move(bytes))
    {
        const int count = U16(4);
        for (int i = 0; i < count; ++i) {
            const std::size_t r = 12 + 16 * std::size_t(i);
            // Directory records of 16 bytes follow a 12-byte header, so the second starts at 28.
            // The checksum at r + 4 is passed over.
            tables[std::string(b.begin() + r, b.begin() + r + 4)] = {U32(r + 8), U32(r + 12)};
        }
    }

    std::uint32_t U32(std::size_t at) const
    {
        return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
               b[at + 3];
    }
    int U16(std::size_t at) const { return (b[at] << 8) | b[at + 1]; }
    int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }

    std::size_t At(const char* tag) const { return tables.at(tag).offset; }
    int HeadYMin() const { return S16(At("head") + 38); }
    int HeadYMax() const { return S16(At("head") + 42); }
    int NumGlyphs() const { return U16(At("maxp") + 4); }
    int MaxZones() const { return U16(At("maxp") + 14); }

    std::uint32_t GlyphOffset(int glyph) const
    {
        const bool longFormat = S16(At("head") + 50) == 1;
        const std::size_t loca = At("loca");
        // The short format stores half the offset: a stored 50 means byte 100.
        return longFormat ? U32(loca + 4 * std::size_t(glyph)) : 2u * U16(loca + 2 * std::size_t(glyph));
    }
    // Needs the entry after the glyph's own, which loca has for the last glyph too. A length of 0
    // means there is no outline, and GlyphStart then points at no header of this glyph.
    std::uint32_t GlyphLength(int glyph) const { return GlyphOffset(glyph + 1) - GlyphOffset(glyph); }
    std::size_t GlyphStart(int glyph) const { return At("glyf") + GlyphOffset(glyph); }
    int Contours(int glyph) const { return S16(GlyphStart(glyph)); }
    // xMin, yMin, xMax, yMax of the glyph's own header.
    int Box(int glyph, int i) const { return S16(GlyphStart(glyph) + 2 + 2 * std::size_t(i)); }
    int Points(int glyph) const
    {
        const int contours = Contours(glyph);
        // The end points are point indices, so the last one plus 1 is the count: ends 3 and 7 give
        // 8 points. Composite glyphs have a negative contour count and give 0.
        return contours <= 0 ? 0 : U16(GlyphStart(glyph) + 10 + 2 * std::size_t(contours - 1)) + 1;
    }
    // The left side bearing of hmtx, which fonts set to the glyph's xMin.
    int LeftSideBearing(int glyph) const
    {
        const int metrics = U16(At("hhea") + 34);
        const std::size_t hmtx = At("hmtx");
        if (glyph < metrics)
            return S16(hmtx + 4 * std::size_t(glyph) + 2);
        // After the 4-byte records come bare 2-byte bearings: with 3 metrics, glyph 5 is read at
        // 12 + 4 = 16.
        return S16(hmtx + 4 * std::size_t(metrics) + 2 * std::size_t(glyph - metrics));
    }

    std::vector<unsigned char> b;
    std::map<std::string, Table> tables;
};

}  // namespace font_test_support
