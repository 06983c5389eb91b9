#pragma once
// Reader of TrueType font files: the character map (Windows Unicode, format
// 4), the head, maxp and loca tables and the outlines of simple glyphs.
// The whole file is held in memory and every table, subtable and glyph is
// checked against its own bounds, so a damaged file is refused, never
// read past its end. Steps return 1 for success and 0 for failure.
#include "curves/truetype/CGlyphPoint.h"

#include <cstdint>
#include <string>
#include <vector>

// Where a glyph's outline lies in the file.
struct glyph_location_record {
    std::uint32_t offset = 0;  // file offset
    std::uint32_t length = 0;  // bytes
};

class CTrueTypeFontFile {
public:
    CTrueTypeFontFile() = default;

    // Reads the file and its tables; 0 (and no file kept) on any failure.
    int Open(const std::string& path);
    void Close();
    bool IsOpen() const { return open_; }

    // Glyph index of a character code; 0 is the missing glyph.
    std::uint16_t GetGlyphIndex(std::uint32_t code) const;
    // 0 for an index without a location in the file.
    int GetGlyphLocation(std::uint32_t index, glyph_location_record& location) const;
    // Appends the glyph's points, scaled by the text height and slanted by
    // the slant factor, and fills box (xMin, yMin, xMax, yMax) the same way.
    // 0, with nothing appended, for composite or damaged glyphs.
    int ReadGlyphOutline(const glyph_location_record& location, CGlyphPointList& points, double box[4]) const;
    // The glyph's advance width from the horizontal metrics, scaled as the
    // outlines are; 0 when the font has no metrics for it.
    double GetAdvanceWidth(std::uint32_t index) const;

    // The font's box from head, in font units.
    int GetXMin() const { return xMin_; }
    int GetYMin() const { return yMin_; }
    int GetXMax() const { return xMax_; }
    int GetYMax() const { return yMax_; }
    int GetIndexToLocFormat() const { return indexToLocFormat_; }
    std::uint32_t GetMaxContours() const { return maxContours_; }
    std::uint32_t GetMaxPoints() const { return maxPoints_; }
    std::uint32_t GetMaxZones() const { return maxZones_; }
    int GetSegmentCount() const { return segmentCount_; }
    int GetGlyphIndexArrayCount() const { return static_cast<int>(glyphIndexArray_.size()); }
    std::uint32_t GetLocationCount() const { return static_cast<std::uint32_t>(locations_.size()); }

private:
    struct TableRecord {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool found = false;
    };
    struct RawGlyph;

    int ReadTableDirectory();
    int ReadCmap();
    int ReadCmapFormat4();
    int ReadHead();
    int ReadMaxp();
    int ReadLoca();
    bool TableFits(const TableRecord& table) const;
    void Reset();

    bool ReadGlyphHeader(const glyph_location_record& location, RawGlyph& glyph) const;
    bool ReadGlyphFlags(RawGlyph& glyph, std::size_t& position) const;
    bool ReadGlyphCoordinates(RawGlyph& glyph, std::size_t& position) const;

    std::vector<unsigned char> bytes_;
    bool open_ = false;
    int numberOfTables_ = 0;
    TableRecord cmap_, head_, loca_, maxp_, glyf_, hhea_, hmtx_;
    std::uint32_t subtableStart_ = 0;
    std::uint32_t subtableEnd_ = 0;
    int segmentCount_ = 0;
    std::vector<std::uint16_t> startCodes_, endCodes_, idDeltas_, idRangeOffsets_;
    std::vector<std::uint16_t> glyphIndexArray_;
    int indexToLocFormat_ = 0;
    std::vector<std::uint32_t> locations_;
    std::uint32_t maxContours_ = 0;
    std::uint32_t maxPoints_ = 0;
    std::uint32_t maxZones_ = 0;
    int xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
};
