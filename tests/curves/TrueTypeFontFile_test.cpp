/*
 * Checks a TrueType font reader against a real font on disk, whose raw bytes are also decoded by a
 * separate helper that supplies the expected values. A character goes through the same steps in
 * each outline test: code to glyph index, index to file location, location to a list of points and
 * a box. Text height and slant are global state that scales and shears those points, so tests that
 * compare coordinates set them first. The later tests write changed copies of the font and expect
 * the reader to refuse them, at opening or at the damaged glyph.
 */
#include "curves/truetype/CTrueTypeFontFile.h"
#include "curves/truetype/TrueTypeTextState.h"
#include "platform/base/MessageService.h"

#include "FontTestSupport.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace truetype_reader_test {

using font_test_support::FontFacts;

// Text height and slant as the 'Text' dialog would set them, restored after.
class TextState {
public:
    // The initialisers save the current globals before the body overwrites them. An instance must
    // be a named local: a temporary would put the old values back at the end of its own statement.
    TextState(double height, double slant) : height_(GetTrueTypeTextHeight()), slant_(GetTrueTypeSlantFactor())
    {
        SetTrueTypeTextHeight(height);
        SetTrueTypeSlantFactor(slant);
    }
    ~TextState()
    {
        SetTrueTypeTextHeight(height_);
        SetTrueTypeSlantFactor(slant_);
    }

private:
    double height_, slant_;
};

// Opens the installed font anew for each test. If the font is absent or does not open, the test
// body is not run, so the tests can use both members without checking them.
class TrueTypeFontFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(font_test_support::DejaVuSansPath()))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        // The facts come from the file's bytes and not from the reader, so an error in the reader
        // cannot also shift the expected values.
        facts = std::make_unique<FontFacts>(tavotest::ReadBytes(font_test_support::DejaVuSansPath()));
        ASSERT_EQ(font.Open(font_test_support::DejaVuSansPath()), 1);
    }
    // A height that makes one font unit one drawing unit.
    double UnitHeight() const { return double(facts->HeadYMax() - facts->HeadYMin()) / 1.86; }

    CTrueTypeFontFile font;
    // Null until SetUp has found the font file.
    std::unique_ptr<FontFacts> facts;
};

TEST_F(TrueTypeFontFileTest, TablesAreSizedFromTheFile)
{
    // A regular font has far more glyphs than a fixed table of locations would hold.
    EXPECT_EQ(font.GetLocationCount(), std::uint32_t(facts->NumGlyphs()) + 1);
    // Makes sure the font is large enough for the count above to mean something: a small font
    // would also pass with a fixed table.
    EXPECT_GT(font.GetLocationCount(), 3000u);
    EXPECT_EQ(font.GetYMin(), facts->HeadYMin());
    EXPECT_EQ(font.GetYMax(), facts->HeadYMax());
    EXPECT_EQ(font.GetMaxZones(), std::uint32_t(facts->MaxZones()));
}

TEST_F(TrueTypeFontFileTest, OutlinesMatchTheGlyphRecords)
{
    // The scale is height / (yMax - yMin) * 1.86, so UnitHeight() cancels it to 1 and points can
    // be compared with the file's integers directly.
    const TextState state(UnitHeight(), 0.0);
    const struct {
        char letter;
        int contours;
        // True when the glyph has at least one off-curve control point; 'i' and 'l' are drawn with
        // straight lines only.
        bool curved;
    } letters[] = {{'O', 2, true}, {'B', 3, true}, {'i', 2, false}, {'l', 1, false},
                   {'8', 3, true}, {'a', 2, true},  {'&', 2, true}};
    for (const auto& c : letters) {
        SCOPED_TRACE(std::string(1, c.letter));
        const int glyph = font.GetGlyphIndex(static_cast<unsigned char>(c.letter));
        // Index 0 is the missing-character glyph, so it would mean that the letter was not found.
        ASSERT_NE(glyph, 0);
        glyph_location_record location;
        ASSERT_EQ(font.GetGlyphLocation(glyph, location), 1);
        EXPECT_EQ(location.offset, facts->GlyphStart(glyph));
        EXPECT_EQ(location.length, facts->GlyphLength(glyph));

        CGlyphPointList points;
        double box[4] = {};
        ASSERT_EQ(font.ReadGlyphOutline(location, points, box), 1);
        EXPECT_EQ(facts->Contours(glyph), c.contours);
        // Each contour marks just one point as its end. The count here and the check on the last
        // point together show that no contour is left open.
        EXPECT_EQ(std::count_if(points.begin(), points.end(), [](const CGlyphPoint& p) { return p.isEndOfContour; }),
                  c.contours);
        EXPECT_TRUE(points.back().isEndOfContour);
        EXPECT_EQ(int(points.size()), facts->Points(glyph));

        // Font units throughout: the decoded points span the glyph's own box,
        // whose left edge is the left side bearing of hmtx.
        double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
        for (const CGlyphPoint& p : points) {
            lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
            hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], facts->Box(glyph, i), 1e-9) << "box " << i;
        EXPECT_NEAR(lo[0], facts->Box(glyph, 0), 1e-9);
        EXPECT_NEAR(lo[1], facts->Box(glyph, 1), 1e-9);
        EXPECT_NEAR(hi[0], facts->Box(glyph, 2), 1e-9);
        EXPECT_NEAR(hi[1], facts->Box(glyph, 3), 1e-9);
        EXPECT_EQ(facts->Box(glyph, 0), facts->LeftSideBearing(glyph));
        EXPECT_EQ(std::any_of(points.begin(), points.end(), [](const CGlyphPoint& p) { return !p.isOnCurve; }),
                  c.curved);
    }
}

// A slant moves a point right by slant times its height above the baseline and leaves y alone:
// with 0.3, the point (2, 10) becomes (5, 10).
TEST_F(TrueTypeFontFileTest, ItalicSlantsPointsAndBox)
{
    const int glyph = font.GetGlyphIndex('H');
    glyph_location_record location;
    ASSERT_EQ(font.GetGlyphLocation(glyph, location), 1);
    const double height = 10.0;
    // Drawing units per font unit. A font spanning 1860 units at height 10 would give 10 / 1860 *
    // 1.86 = 0.01.
    const double s = height / double(facts->HeadYMax() - facts->HeadYMin()) * 1.86;
    CGlyphPointList upright, italic;
    double box[4], slantedBox[4];
    {
        // The location was looked up outside both blocks, since only the reading of the outline is
        // compared under the two settings.
        const TextState state(height, 0.0);
        ASSERT_EQ(font.ReadGlyphOutline(location, upright, box), 1);
    }
    {
        const TextState state(height, 0.3);
        ASSERT_EQ(font.ReadGlyphOutline(location, italic, slantedBox), 1);
    }
    ASSERT_EQ(upright.size(), italic.size());
    for (std::size_t i = 0; i < upright.size(); ++i) {
        EXPECT_DOUBLE_EQ(italic[i].y, upright[i].y);
        EXPECT_NEAR(italic[i].x, upright[i].x + 0.3 * upright[i].y, 1e-9);
    }
    EXPECT_NEAR(box[3], s * facts->Box(glyph, 3), 1e-9);
    // The box is sheared by its own corners: the left edge moves with the bottom and the right
    // edge with the top. For a letter standing on the baseline the left edge therefore stays where
    // it is.
    EXPECT_NEAR(slantedBox[0], box[0] + 0.3 * box[1], 1e-9);
    EXPECT_NEAR(slantedBox[2], box[2] + 0.3 * box[3], 1e-9);
}

// An empty glyph has the same start offset as the glyph after it, so reading at that offset
// decodes the next glyph that has data. The test fixes this behaviour, and callers that want a
// blank must look at the length themselves.
TEST_F(TrueTypeFontFileTest, EmptyGlyphReadsTheNextOutlineAndCompositesAreRefused)
{
    const TextState state(UnitHeight(), 0.0);
    const int space = font.GetGlyphIndex(' ');
    glyph_location_record location;
    ASSERT_EQ(font.GetGlyphLocation(space, location), 1);
    ASSERT_EQ(location.length, 0u);
    int next = space + 1;
    // Several empty glyphs may follow one another, all with the same offset; the first one with a
    // length owns the data found there.
    while (facts->GlyphLength(next) == 0)
        ++next;
    glyph_location_record nextLocation;
    ASSERT_EQ(font.GetGlyphLocation(next, nextLocation), 1);
    CGlyphPointList fromSpace, fromNext;
    double box[4];
    ASSERT_EQ(font.ReadGlyphOutline(location, fromSpace, box), 1);
    ASSERT_EQ(font.ReadGlyphOutline(nextLocation, fromNext, box), 1);
    ASSERT_EQ(fromSpace.size(), fromNext.size());
    EXPECT_EQ(fromSpace.back().x, fromNext.back().x);

    // Find a composite glyph in the file and make sure it gives no points.
    int composite = -1;
    for (int g = 0; g < facts->NumGlyphs() && composite < 0; ++g) {
        // A negative contour count marks a composite. The length is tested first because an empty
        // glyph has no header of its own, and the count read there would belong to a later glyph.
        if (facts->GlyphLength(g) > 0 && facts->Contours(g) < 0)
            composite = g;
    }
    ASSERT_GE(composite, 0);
    ASSERT_EQ(font.GetGlyphLocation(composite, location), 1);
    CGlyphPointList none;
    EXPECT_EQ(font.ReadGlyphOutline(location, none, box), 0);
    EXPECT_TRUE(none.empty());
    // The last location entry only marks the end of the last glyph. With N glyphs there are N + 1
    // entries, and index N has no following entry to give it a length.
    EXPECT_EQ(font.GetGlyphLocation(font.GetLocationCount() - 1, location), 0);
}

// Writes a changed copy of the font and opens it.
class DamagedFontTest : public TrueTypeFontFileTest {
protected:
    // Each call overwrites the same file and reuses the same reader, so opening must also replace
    // whatever the previous copy left behind.
    int OpenCopy(const std::vector<unsigned char>& bytes)
    {
        const auto path = dir / "damaged.ttf";
        tavotest::WriteBytes(path, bytes);
        return copy.Open(path.string());
    }
    // Every printable character's outline, read without crashing.
    void ReadAllOutlines()
    {
        for (unsigned code = 32; code < 256; ++code) {
            glyph_location_record location;
            // A damaged font may map a code to a glyph without a usable location. Such codes are
            // passed over, and the result of reading an outline is ignored because refusing is as
            // good as succeeding.
            if (copy.GetGlyphLocation(copy.GetGlyphIndex(code), location) != 1)
                continue;
            CGlyphPointList points;
            double box[4];
            copy.ReadGlyphOutline(location, points, box);
        }
    }
    // Stores the high byte first, as TrueType files do: 0x7FFF becomes 7F FF.
    void Put16(std::vector<unsigned char>& bytes, std::size_t at, int value)
    {
        bytes[at] = static_cast<unsigned char>(value >> 8);
        bytes[at + 1] = static_cast<unsigned char>(value);
    }

    tavotest::TempDir dir;
    // Declared after the folder, so it is destroyed first and nothing it may hold outlives the
    // folder.
    CTrueTypeFontFile copy;
};

TEST_F(DamagedFontTest, TruncatedFilesAreRefused)
{
    platform::ScopedRecordingMessages messages;
    // Lengths 0 and 11 fall short of the 12-byte file header, 100 ends inside the table directory,
    // and the others stop part way through a table that the directory still lists at full length.
    const std::vector<std::size_t> cuts = {
        0,
        11,
        100,
        facts->At("cmap") + 20,
        facts->At("glyf") + facts->tables.at("glyf").length / 2,
        facts->At("loca") + 10,
        facts->At("maxp") + 8,
    };
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        std::vector<unsigned char> bytes(facts->b.begin(), facts->b.begin() + std::ptrdiff_t(cut));
        EXPECT_EQ(OpenCopy(bytes), 0);
        EXPECT_FALSE(copy.IsOpen());
        EXPECT_EQ(copy.GetGlyphIndex('A'), 0);
    }
    // Refusing a truncated file shows no message. Only a file that cannot be opened at all does,
    // and the list compared below holds just that one text.
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(copy.Open((dir / "missing.ttf").string()), 0);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Unable to open the file\n"});
}

TEST_F(DamagedFontTest, DamagedFieldsAreRefused)
{
    const std::size_t cmap = facts->At("cmap");
    std::size_t subtable = 0;
    for (int i = 0; i < facts->U16(cmap + 2); ++i) {
        // The cmap header takes 4 bytes and each encoding record 8: platform, encoding and a
        // 32-bit offset from the start of cmap. Platform 3 with encoding 1 is Windows Unicode.
        const std::size_t r = cmap + 4 + 8 * std::size_t(i);
        if (facts->U16(r) == 3 && facts->U16(r + 2) == 1)
            subtable = cmap + facts->U32(r + 4);
    }
    ASSERT_NE(subtable, 0u);
    const int glyphA = font.GetGlyphIndex('A');
    const std::size_t glyphStart = facts->GlyphStart(glyphA);
    const int contours = facts->Contours(glyphA);
    // A simple glyph starts with a 10-byte header and a 2-byte end point per contour, then the
    // instruction length, the instructions and the flags. With 2 contours and 20 instruction
    // bytes, the length is at +14 and the first flag at +36.
    const std::size_t instructions = glyphStart + 10 + 2 * std::size_t(contours);
    const std::size_t firstFlag = instructions + 2 + std::size_t(facts->U16(instructions));

    struct Case {
        const char* name;
        std::size_t at;
        int value;
        // False when Open must find the damage itself; true when it lies where only reading the
        // glyph reveals it.
        bool opens;
    };
    // End points are indices from zero, so one equal to the font's maximum already means a point
    // too many: with a maximum of 100, end point 100 stands for 101 points.
    const Case cases[] = {
        {"subtable longer than cmap", subtable + 2, 0xFFFF, false},
        {"odd segment count", subtable + 6, 7, false},
        {"unknown subtable format", subtable, 6, false},
        {"glyph data format", facts->At("head") + 52, 1, false},
        {"zones", facts->At("maxp") + 14, 1, false},
        {"end points out of order", glyphStart + 10, 0xFFFF, true},
        {"flag repeat past the last point", firstFlag, 0x08 | 0x01, true},
        {"too many contours", glyphStart, 0x7FFF, true},
        // More points than maxp allows: a glyph's last end point at the
        // maximum, or a font whose maximum is below the glyph's points.
        {"more points than the font's maximum", glyphStart + 10 + 2 * std::size_t(contours - 1),
         facts->U16(facts->At("maxp") + 6), true},
        {"maximum below the glyph's points", facts->At("maxp") + 6, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = facts->b;
        Put16(bytes, c.at, c.value);
        // Put16 would store 00 09 here, but the flag itself must be 09 (on the curve, repeated)
        // and the next byte its count. FF then asks for 256 points in all.
        if (std::string(c.name) == "flag repeat past the last point") {
            bytes[c.at] = 0x08 | 0x01;
            bytes[c.at + 1] = 0xFF;
        }
        ASSERT_EQ(OpenCopy(bytes), c.opens ? 1 : 0);
        if (!c.opens)
            continue;
        glyph_location_record location;
        ASSERT_EQ(copy.GetGlyphLocation(glyphA, location), 1);
        CGlyphPointList points;
        double box[4];
        EXPECT_EQ(copy.ReadGlyphOutline(location, points, box), 0);
        // A refused outline must not leave the points decoded before the error.
        EXPECT_TRUE(points.empty());
    }
}

// The subtable ends where its own length says. The encoding record after it
// may point anywhere, here back at the same subtable: the glyph index array
// is still read whole.
TEST_F(DamagedFontTest, SubtableEndsAtItsOwnLength)
{
    std::vector<unsigned char> bytes = facts->b;
    const std::size_t cmap = facts->At("cmap");
    const int records = facts->U16(cmap + 2);
    int windows = -1;
    for (int i = 0; i < records && windows < 0; ++i) {
        const std::size_t r = cmap + 4 + 8 * std::size_t(i);
        if (facts->U16(r) == 3 && facts->U16(r + 2) == 1)
            windows = i;
    }
    ASSERT_GE(windows, 0);
    // The test changes the record after the Windows one, so it needs a font that has such a
    // record.
    ASSERT_LT(windows + 1, records) << "the font's Windows subtable is its last record";
    const std::size_t own = cmap + 4 + 8 * std::size_t(windows) + 4;
    const std::size_t next = own + 8;
    // Both records now hold the same offset. A reader that took the next record's offset as the
    // end of this subtable would see a length of zero.
    for (int k = 0; k < 4; ++k)
        bytes[next + std::size_t(k)] = bytes[own + std::size_t(k)];
    ASSERT_EQ(OpenCopy(bytes), 1);
    // Without this, two empty arrays would compare as equal and prove nothing.
    ASSERT_GT(font.GetGlyphIndexArrayCount(), 0);
    EXPECT_EQ(copy.GetGlyphIndexArrayCount(), font.GetGlyphIndexArrayCount());
    int mismatches = 0;
    // Stops after five differences, so that a broken table does not flood the log with thousands
    // of failures.
    for (std::uint32_t code = 0x20; code < 0xFFFF && mismatches < 5; ++code) {
        if (copy.GetGlyphIndex(code) != font.GetGlyphIndex(code)) {
            ADD_FAILURE() << "code " << code;
            ++mismatches;
        }
    }
}

TEST_F(DamagedFontTest, RandomDamageNeverLeadsOutsideTheFile)
{
    // Damage the bytes the reader looks at; it must refuse or read within bounds.
    platform::ScopedRecordingMessages messages;
    // The fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 random(20261213);
    const std::vector<std::pair<std::size_t, std::size_t>> regions = {
        {0, 12 + 16 * facts->tables.size()},
        {facts->At("cmap"), facts->tables.at("cmap").length},
        {facts->At("loca"), 2000},
        {facts->GlyphStart(font.GetGlyphIndex('A')), 400},
    };
    for (int round = 0; round < 40; ++round) {
        std::vector<unsigned char> bytes = facts->b;
        // The rounds take the four regions in turn, ten rounds each.
        const auto& region = regions[std::size_t(round) % regions.size()];
        for (int k = 0; k < 8; ++k)
            bytes[region.first + random() % region.second] = static_cast<unsigned char>(random());
        // Either outcome of opening is accepted; a copy that still opens has its outlines read as
        // well, since damage in the glyph data shows only there.
        if (OpenCopy(bytes) == 1)
            ReadAllOutlines();
    }
}

}  // namespace truetype_reader_test
