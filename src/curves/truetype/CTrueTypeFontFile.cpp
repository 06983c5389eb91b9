/*
 * Parses a TrueType file held in memory, maps character codes to glyph indexes and turns glyph
 * outlines into scaled, slanted points. Open runs the table steps in a fixed order, because later
 * ones use offsets and formats that earlier ones stored, and empties the object if one fails. A
 * caller then goes from code to index, from index to file location and from location to points.
 * Reads go through a bounded reader whose state is tested after a run of reads. Text height and
 * slant are fetched at each call, so a change affects the next outline without reopening the font.
 */
#include "curves/truetype/CTrueTypeFontFile.h"

#include "curves/truetype/FontByteReader.h"
#include "curves/truetype/TrueTypeTextState.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/MessageService.h"

#include <algorithm>
#include <cstring>

namespace detail_truetypefontfile {
// A font file larger than this is not a font the program can use.
constexpr std::size_t kMaxFileSize = std::size_t(256) << 20;
// Outline sizes follow the published font's proportions.
constexpr double kOutlineScale = 1.86;

// The two SameOrPositive bits have a double meaning. With the short bit set they give the sign of
// a one-byte delta; without it they say that the coordinate equals the previous one and takes no
// bytes.
enum GlyphFlag : unsigned {
    kOnCurve = 0x01,
    kXShort = 0x02,
    kYShort = 0x04,
    kRepeat = 0x08,
    kXSameOrPositive = 0x10,
    kYSameOrPositive = 0x20,
};
}  // namespace detail_truetypefontfile

// One glyph as stored: contour ends, flags and coordinates in font units.
struct CTrueTypeFontFile::RawGlyph {
    std::size_t end = 0;  // the glyph may be read up to here (end of glyf)
    std::uint16_t contours = 0;
    std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    // Index of the last point of each contour, strictly rising, so the last entry plus 1 is the
    // number of points.
    std::vector<std::uint16_t> endPoints;
    std::vector<std::uint8_t> flags;
    // Absolute positions, already summed from the stored deltas, one per flag.
    std::vector<std::int32_t> xs, ys;
};

void CTrueTypeFontFile::Reset()
{
    *this = CTrueTypeFontFile();
}

void CTrueTypeFontFile::Close()
{
    Reset();
}

int CTrueTypeFontFile::Open(const std::string& path)
{
    // Emptying the object first means that a failed Open also drops the font that was open before.
    Reset();
    std::vector<unsigned char> bytes;
    if (platform::ReadWholeFile(path, bytes, detail_truetypefontfile::kMaxFileSize).Failed()) {
        platform::DoMessageBox("Unable to open the file\n");
        return 0;
    }
    bytes_ = std::move(bytes);
    // ReadCmapFormat4 needs the subtable start from ReadCmap, and ReadLoca the entry format from
    // ReadHead. The chain stops at the first step that fails.
    const bool ok = ReadTableDirectory() && ReadCmap() && ReadCmapFormat4() && ReadHead() && ReadMaxp() &&
                    ReadLoca();
    if (!ok) {
        Reset();
        return 0;
    }
    open_ = true;
    return 1;
}

bool CTrueTypeFontFile::TableFits(const TableRecord& table) const
{
    // The length is compared with the bytes left after the offset, since adding two 32-bit values
    // could wrap. In a file of 1000 bytes, offset 900 with length 200 is refused because only 100
    // remain. The offset test comes first so that the subtraction cannot go below zero.
    return table.found && table.offset <= bytes_.size() && table.length <= bytes_.size() - table.offset;
}

int CTrueTypeFontFile::ReadTableDirectory()
{
    FontByteReader in(bytes_, 0, bytes_.size());
    in.U32();  // sfnt version
    numberOfTables_ = in.U16();
    in.Skip(6);  // searchRange, entrySelector, rangeShift
    // Testing the reader here ends the loop early when the header claims more tables than the file
    // holds.
    for (int i = 0; i < numberOfTables_ && in.Ok(); ++i) {
        char tag[4];
        for (char& c : tag)
            c = static_cast<char>(in.U8());
        in.U32();  // checksum, not verified
        TableRecord record;
        record.offset = in.U32();
        record.length = in.U32();
        record.found = in.Ok();
        // If a tag occurs twice, the later record wins. hhea and hmtx are collected but not
        // required below; without them GetAdvanceWidth gives 0.
        if (!std::memcmp(tag, "cmap", 4))
            cmap_ = record;
        else if (!std::memcmp(tag, "head", 4))
            head_ = record;
        else if (!std::memcmp(tag, "loca", 4))
            loca_ = record;
        else if (!std::memcmp(tag, "maxp", 4))
            maxp_ = record;
        else if (!std::memcmp(tag, "glyf", 4))
            glyf_ = record;
        else if (!std::memcmp(tag, "hhea", 4))
            hhea_ = record;
        else if (!std::memcmp(tag, "hmtx", 4))
            hmtx_ = record;
    }
    // Every table the reader needs must lie wholly inside the file.
    return in.Ok() && TableFits(cmap_) && TableFits(head_) && TableFits(loca_) && TableFits(maxp_) &&
           TableFits(glyf_);
}

int CTrueTypeFontFile::ReadCmap()
{
    FontByteReader in(bytes_, cmap_.offset, std::size_t(cmap_.offset) + cmap_.length);
    const std::uint16_t version = in.U16();
    const std::uint16_t records = in.U16();
    if (!in.Ok() || version != 0 || records < 1)
        return 0;
    for (std::uint16_t i = 0; i < records; ++i) {
        const std::uint16_t platformId = in.U16();
        const std::uint16_t encodingId = in.U16();
        const std::uint32_t offset = in.U32();
        if (!in.Ok())
            return 0;
        // The first record for platform 3, encoding 1 decides: later ones are not looked at, and a
        // font without one is refused. Its offset counts from the start of the cmap table, not of
        // the file.
        if (platformId == 3 && encodingId == 1) {
            if (offset >= cmap_.length)
                return 0;
            subtableStart_ = cmap_.offset + offset;
            return 1;
        }
    }
    return 0;
}

int CTrueTypeFontFile::ReadCmapFormat4()
{
    const std::size_t cmapEnd = std::size_t(cmap_.offset) + cmap_.length;
    FontByteReader header(bytes_, subtableStart_, cmapEnd);
    const std::uint16_t format = header.U16();
    const std::uint16_t length = header.U16();
    header.Skip(2);  // language
    const std::uint16_t segCountX2 = header.U16();
    header.Skip(6);  // searchRange, entrySelector, rangeShift
    // The count is stored doubled, so 8 means 4 segments and an odd value is refused.
    if (!header.Ok() || format != 4 || segCountX2 % 2 != 0)
        return 0;
    // The subtable ends where its own length says, and never past the cmap table.
    const std::size_t end = std::size_t(subtableStart_) + length;
    if (end > cmapEnd)
        return 0;
    subtableEnd_ = static_cast<std::uint32_t>(end);
    segmentCount_ = segCountX2 / 2;
    FontByteReader in(bytes_, subtableStart_, end);
    // Goes on where the header ended, now bounded by the subtable's own length instead of the
    // whole cmap table.
    in.Seek(header.Position());
    auto readArray = [&](std::vector<std::uint16_t>& values) {
        values.resize(segmentCount_);
        for (std::uint16_t& v : values)
            v = in.U16();
    };
    // The four arrays follow one another in this order in the file, with the pad after the first,
    // so the calls cannot be rearranged.
    readArray(endCodes_);
    in.U16();  // reserved pad
    readArray(startCodes_);
    readArray(idDeltas_);
    readArray(idRangeOffsets_);
    if (!in.Ok())
        return 0;
    // Whatever remains of the subtable is the glyph index array; a single odd byte at the end is
    // ignored.
    glyphIndexArray_.resize(in.Remaining() / 2);
    for (std::uint16_t& v : glyphIndexArray_)
        v = in.U16();
    return in.Ok() ? 1 : 0;
}

int CTrueTypeFontFile::ReadHead()
{
    FontByteReader in(bytes_, head_.offset, std::size_t(head_.offset) + head_.length);
    // The box starts 36 bytes into head, after the version, checksum, units and date fields.
    in.Seek(std::size_t(head_.offset) + 36);
    xMin_ = in.S16();
    yMin_ = in.S16();
    xMax_ = in.S16();
    yMax_ = in.S16();
    in.Skip(6);  // macStyle, lowestRecPPEM, fontDirectionHint
    indexToLocFormat_ = in.S16();
    const std::int16_t glyphDataFormat = in.S16();
    // The outline scale divides by the font's height, so a flat box is refused.
    return in.Ok() && glyphDataFormat == 0 && (indexToLocFormat_ == 0 || indexToLocFormat_ == 1) &&
           yMax_ > yMin_;
}

int CTrueTypeFontFile::ReadMaxp()
{
    FontByteReader in(bytes_, maxp_.offset, std::size_t(maxp_.offset) + maxp_.length);
    in.U32();  // version
    in.U16();  // numGlyphs
    // These two maxima later bound the contours and points of each glyph in ReadGlyphHeader.
    maxPoints_ = in.U16();
    maxContours_ = in.U16();
    in.Skip(4);  // maxCompositePoints, maxCompositeContours
    maxZones_ = in.U16();
    return in.Ok() && maxZones_ == 2;
}

int CTrueTypeFontFile::ReadLoca()
{
    FontByteReader in(bytes_, loca_.offset, std::size_t(loca_.offset) + loca_.length);
    const bool shortFormat = indexToLocFormat_ == 0;
    // A short entry is 2 bytes and holds half the offset, so 300 stands for byte 600; a long entry
    // is 4 bytes and holds the offset itself.
    locations_.resize(shortFormat ? loca_.length / 2 : loca_.length / 4);
    for (std::uint32_t& location : locations_)
        location = shortFormat ? std::uint32_t(in.U16()) * 2 : in.U32();
    return in.Ok() && !locations_.empty();
}

std::uint16_t CTrueTypeFontFile::GetGlyphIndex(std::uint32_t code) const
{
    if (code > 0xFFFF)
        return 0;
    // Segments are stored by rising end code, so the first one ending at or after the code is the
    // only candidate. With segments 32 to 126 and 160 to 255, code 130 selects the second, whose
    // start lies above it, and the result is the missing glyph.
    const auto segment = std::find_if(endCodes_.begin(), endCodes_.end(),
                                      [code](std::uint16_t endCode) { return endCode >= code; });
    if (segment == endCodes_.end())
        return 0;
    const auto i = static_cast<std::size_t>(segment - endCodes_.begin());
    if (startCodes_[i] > code)
        return 0;
    // The delta is added modulo 65536, which lets it act as a negative number: code 65 with delta
    // 65500 gives 65565, which wraps to glyph 29.
    if (idRangeOffsets_[i] == 0)
        return static_cast<std::uint16_t>((code + idDeltas_[i]) & 0xFFFF);
    // The range offset counts bytes from its own place in the offset array. Halving it gives
    // 16-bit words, and the segmentCount_ - i words from that place to the end of the array are
    // taken off to get an index into glyphIndexArray_. With 4 segments, i = 1, offset 6 and a code
    // 2 above the start, the entry is 3 + 2 - 3 = 2.
    const std::int64_t entry = std::int64_t(idRangeOffsets_[i] / 2) + (std::int64_t(code) - startCodes_[i]) -
                               (std::int64_t(segmentCount_) - std::int64_t(i));
    if (entry < 0 || entry >= std::int64_t(glyphIndexArray_.size()))
        return 0;
    const std::uint16_t value = glyphIndexArray_[static_cast<std::size_t>(entry)];
    // A stored 0 means the missing glyph and must stay 0, so the delta is added to other values
    // only.
    return value == 0 ? 0 : static_cast<std::uint16_t>((value + idDeltas_[i]) & 0xFFFF);
}

int CTrueTypeFontFile::GetGlyphLocation(std::uint32_t index, glyph_location_record& location) const
{
    // A glyph ends where the next entry starts, so the last entry only closes the glyph before it:
    // 5 entries serve indexes 0 to 3. Two equal entries give length 0 and still count as success.
    if (std::size_t(index) + 1 >= locations_.size())
        return 0;
    const std::uint32_t start = locations_[index];
    const std::uint32_t next = locations_[index + 1];
    if (next < start || next > glyf_.length)
        return 0;
    location.offset = glyf_.offset + start;
    location.length = next - start;
    return 1;
}

bool CTrueTypeFontFile::ReadGlyphHeader(const glyph_location_record& location, RawGlyph& glyph) const
{
    // An empty glyph is read at its offset like any other, which is where the
    // next glyph's outline begins; only the glyf table bounds the reading.
    const std::size_t glyfEnd = std::size_t(glyf_.offset) + glyf_.length;
    // The location comes from the caller, so its offset is checked against the glyf table again.
    if (location.offset < glyf_.offset || location.offset >= glyfEnd)
        return false;
    glyph.end = glyfEnd;
    FontByteReader in(bytes_, location.offset, glyfEnd);
    glyph.contours = in.U16();
    glyph.xMin = in.S16();
    glyph.yMin = in.S16();
    glyph.xMax = in.S16();
    glyph.yMax = in.S16();
    // Composite glyphs (a negative count) and counts beyond maxp are not read.
    if (!in.Ok() || glyph.contours >= 0x8000 || glyph.contours > maxContours_)
        return false;
    glyph.endPoints.resize(glyph.contours);
    for (std::uint16_t& endPoint : glyph.endPoints)
        endPoint = in.U16();
    // Strictly rising ends make the last one the largest, on which the point count below relies.
    for (std::size_t i = 1; i < glyph.endPoints.size(); ++i) {
        if (glyph.endPoints[i] <= glyph.endPoints[i - 1])
            return false;
    }
    const std::size_t pointCount = glyph.endPoints.empty() ? 0 : std::size_t(glyph.endPoints.back()) + 1;
    // A glyph may not hold more points than the font's own maximum.
    if (pointCount > maxPoints_)
        return false;
    const std::uint16_t instructionLength = in.U16();
    // The instructions lie between the contour ends and the flags; they are stepped over, not run.
    in.Skip(instructionLength);
    if (!in.Ok())
        return false;
    glyph.flags.resize(pointCount);
    std::size_t position = in.Position();
    return ReadGlyphFlags(glyph, position) && ReadGlyphCoordinates(glyph, position);
}

bool CTrueTypeFontFile::ReadGlyphFlags(RawGlyph& glyph, std::size_t& position) const
{
    FontByteReader in(bytes_, position, glyph.end);
    const std::size_t count = glyph.flags.size();
    for (std::size_t i = 0; i < count && in.Ok();) {
        const std::uint8_t flag = in.U8();
        glyph.flags[i++] = flag;
        if (flag & detail_truetypefontfile::kRepeat) {
            const std::uint8_t repeat = in.U8();
            // i already stands past the flag just stored, so count - i is the number of points
            // still open. With 10 points and a repeating flag at index 6, i is 7 and at most 3
            // repeats fit.
            if (repeat > count - i)
                return false;  // a repeat running past the last point
            std::fill_n(glyph.flags.begin() + static_cast<std::ptrdiff_t>(i), repeat, flag);
            i += repeat;
        }
    }
    position = in.Position();
    return in.Ok();
}

bool CTrueTypeFontFile::ReadGlyphCoordinates(RawGlyph& glyph, std::size_t& position) const
{
    using namespace detail_truetypefontfile;
    FontByteReader in(bytes_, position, glyph.end);
    // Sums the deltas of one axis into absolute values: a short +50, a short -20 and a "same" flag
    // give 50, 30, 30. All x deltas precede the y deltas and no length is stored, so the x pass
    // must finish before the y pass can find its start.
    auto readAxis = [&](std::vector<std::int32_t>& values, unsigned shortBit, unsigned sameBit) {
        values.resize(glyph.flags.size());
        std::int32_t value = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::uint8_t flag = glyph.flags[i];
            if (flag & shortBit) {
                const std::int32_t delta = in.U8();
                value += (flag & sameBit) ? delta : -delta;
            } else if (!(flag & sameBit)) {
                value += in.S16();
            }
            values[i] = value;
        }
    };
    readAxis(glyph.xs, kXShort, kXSameOrPositive);
    readAxis(glyph.ys, kYShort, kYSameOrPositive);
    position = in.Position();
    return in.Ok();
}

double CTrueTypeFontFile::GetAdvanceWidth(std::uint32_t index) const
{
    if (!open_ || !TableFits(hhea_) || !TableFits(hmtx_))
        return 0.0;
    FontByteReader metrics(bytes_, hhea_.offset, std::size_t(hhea_.offset) + hhea_.length);
    // The number of long metrics is the last field of hhea, 34 bytes in.
    metrics.Seek(std::size_t(hhea_.offset) + 34);
    const std::uint16_t longMetrics = metrics.U16();
    if (!metrics.Ok() || longMetrics == 0)
        return 0.0;
    // Glyphs past the long metrics share the last advance width.
    const std::uint32_t entry = std::min<std::uint32_t>(index, longMetrics - 1u);
    FontByteReader in(bytes_, hmtx_.offset, std::size_t(hmtx_.offset) + hmtx_.length);
    // A long metric takes 4 bytes, the advance followed by the side bearing, which is not read.
    // With 3 long metrics, index 10 uses entry 2, at byte 8 of the table.
    in.Seek(std::size_t(hmtx_.offset) + 4 * std::size_t(entry));
    const std::uint16_t advance = in.U16();
    if (!in.Ok())
        return 0.0;
    // ReadGlyphOutline uses the same scale, so widths and outlines agree. With text height 10 and
    // a font box from -200 to 1800, the factor is 10 / 2000 * 1.86 = 0.0093, and an advance of
    // 1000 becomes 9.3.
    return GetTrueTypeTextHeight() / double(yMax_ - yMin_) * detail_truetypefontfile::kOutlineScale * advance;
}

int CTrueTypeFontFile::ReadGlyphOutline(const glyph_location_record& location, CGlyphPointList& points,
                                        double box[4]) const
{
    RawGlyph glyph;
    // The whole glyph is decoded before the first point is appended, so a failure leaves points
    // and box as they were.
    if (!open_ || !ReadGlyphHeader(location, glyph))
        return 0;
    const double s = GetTrueTypeTextHeight() / double(yMax_ - yMin_) * detail_truetypefontfile::kOutlineScale;
    const double k = GetTrueTypeSlantFactor();
    std::size_t contour = 0;
    for (std::size_t i = 0; i < glyph.flags.size(); ++i) {
        const double fx = glyph.xs[i];
        const double fy = glyph.ys[i];
        // Because the ends rise, one running contour index is enough: ends 3 and 7 mark exactly
        // points 3 and 7.
        const bool endOfContour = contour < glyph.endPoints.size() && glyph.endPoints[contour] == i;
        if (endOfContour)
            ++contour;
        // The slant moves x in proportion to height, so points on the baseline stay put. With s =
        // 0.01 and k = 0.2, the font point (100, 500) becomes (1 + 1, 5) = (2, 5).
        points.emplace_back(s * fx + k * s * fy, s * fy, (glyph.flags[i] & detail_truetypefontfile::kOnCurve) ? 1 : 0,
                            endOfContour ? 1 : 0);
    }
    // The box comes from the glyph header, not from the points; its lower left and upper right
    // corners are scaled and slanted as points are.
    box[0] = s * (glyph.xMin + k * glyph.yMin);
    box[1] = s * glyph.yMin;
    box[2] = s * (glyph.xMax + k * glyph.yMax);
    box[3] = s * glyph.yMax;
    return 1;
}
