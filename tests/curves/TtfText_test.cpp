// The TrueType text entity: archive layout, old schemas, copies,
// transforms, and what the List page and the tooltip show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "curves/ttftext/CTavTextTTF.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

namespace ttftext_test {

// Expected archive bytes, field by field.
class Bytes {
public:
    // The cast keeps the bit pattern, so a negative number is written in two's complement.
    Bytes& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
    Bytes& u32(std::uint32_t v) { return le(v, 4); }
    Bytes& u16(std::uint16_t v) { return le(v, 2); }
    // The bits are copied out with memcpy, since a double can't be shifted, and then written low
    // byte first like the integers.
    Bytes& f64(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return le(bits, 8);
    }
    // A single length byte comes before the characters, which fits short strings like those used
    // here: "AB" becomes 02 41 42.
    Bytes& str(const std::string& s)
    {
        data.push_back(static_cast<unsigned char>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // The header that introduces a class: the tag 0xFFFF, the schema, the length of the name and
    // the name without a closing zero. For "CTavTextTTF" the length is 11.
    Bytes& newClass(const std::string& name, std::uint16_t schema)
    {
        u16(0xFFFF).u16(schema).u16(static_cast<std::uint16_t>(name.size()));
        data.insert(data.end(), name.begin(), name.end());
        return *this;
    }
    std::vector<unsigned char> data;

private:
    // Appends the lowest n bytes of v, low byte first, so 5 in four bytes is 05 00 00 00.
    // Returning the object lets the calls be chained in archive order.
    Bytes& le(std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            data.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
};

// Stands in for the List page and records what the entity sends to it, by control id, so that a
// test can compare whole lists of rows.
class RowsPage : public CListPageInterface {
public:
    void EnableItem(int id, bool enable) override { enabled[id] = enable; }
    void SetItemText(int id, const std::string& text) override { texts[id] = text; }
    void ResetList(int listId) override { rows[listId].clear(); }
    // Keeps the row as "label=value" and returns its index, counted from 0.
    int AddRow(int listId, const std::string& label, const std::string& value) override
    {
        rows[listId].push_back(label + "=" + value);
        return static_cast<int>(rows[listId].size()) - 1;
    }
    int GetDiameterFactor() const override { return 1; }
    void SetCurrentText(CTavText*) override {}

    std::map<int, bool> enabled;
    std::map<int, std::string> texts;
    std::map<int, std::vector<std::string>> rows;
};

// Gives the entity the values that Head and the tests expect. The glyph list stays empty, so a
// test that needs contours adds its own.
void Fill(CTavTextTTF& t)
{
    t.m_strText = "AB";
    t.m_start = {1.5, 2.0, 0.0};
    t.m_end = {11.5, 6.0, 0.0};
    t.m_strFaceName = "DejaVu Sans";
    t.m_nStyle = 2;
    t.m_dHeight = 4.25;
    t.m_dCharSpacing = 0.5;
    t.m_nSize = 12;
    t.m_nFontIndex = 3;
    t.m_textColor = 0xFF0000;
    t.m_nRotation = 30;
    t.SetId(17);
    t.SetRefCount(2);
    t.SetLayerId(5);
    t.SetColor(0x00FF00);
    t.SetLineStyle(1);
    t.SetLineWidth(2);
}

// Writes the part that schemas 1 and 5 have in common, from the class header to the reference
// count, with the values of Fill. The callers add the rest, because from there the schemas differ.
// The z of the two points isn't stored.
Bytes& Head(Bytes& b, std::uint16_t schema)
{
    b.newClass("CTavTextTTF", schema).str("AB").f64(1.5).f64(2.0).f64(11.5).f64(6.0);
    return b.str("DejaVu Sans").i32(2).f64(4.25).f64(0.5).i32(12).i32(3).u32(0xFF0000).i32(17).i32(2);
}

TEST(TtfTextTest, ArchiveBytes)
{
    CTavTextTTF t;
    Fill(t);
    Bytes b;
    // The schema 5 tail: layer, colour, line style, line width and rotation, then a 16-bit zero as
    // the entity holds no glyphs.
    Head(b, 5).i32(5).u32(0x00FF00).i32(1).i32(2).i32(30).u16(0);
    platform::Archive out;
    out.WriteObject(&t);
    EXPECT_EQ(out.GetBuffer(), b.data);

    platform::Archive in(b.data);
    auto loaded = in.ReadOwnedObject<CTavTextTTF>();
    ASSERT_TRUE(loaded);
    // AtEnd shows that the reader took exactly the bytes that were written; a field too few or too
    // many would fail here.
    ASSERT_TRUE(in.Ok() && in.AtEnd());
    EXPECT_EQ(loaded->m_strText, "AB");
    EXPECT_EQ(loaded->m_end.x, 11.5);
    EXPECT_EQ(loaded->m_nRotation, 30);
    EXPECT_EQ(loaded->GetLayerId(), 5);
    EXPECT_EQ(loaded->GetType(), 0x14000);
}

TEST(TtfTextTest, OldSchemasAndGlyphContours)
{
    // Schema 1: deleted and selected flags after the reference count, no rotation.
    Bytes old;
    Head(old, 1).i32(1).i32(1).i32(5).u32(0x00FF00).i32(1).i32(2).u16(0);
    platform::Archive in(old.data);
    auto loaded = in.ReadOwnedObject<CTavTextTTF>();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(in.Ok() && in.AtEnd());
    EXPECT_EQ(loaded->m_nRotation, 0);
    // Shows that the two extra flags are read in their place; had they been skipped, the layer and
    // colour after them would be read from the wrong bytes.
    EXPECT_EQ(loaded->IsDeleted(), 1);

    // The second half sends glyph contours through the entity's own writer and reader, without
    // comparing bytes.
    CTavTextTTF t;
    Fill(t);
    auto glyph = std::make_unique<CContour>();
    glyph->AppendLineFromPoints({0, 0, 0}, {1, 1, 0});
    glyph->AppendLineFromPoints({1, 1, 0}, {2, 0, 0});
    t.m_glyphs.push_back(std::move(glyph));
    platform::Archive out;
    out.WriteObject(&t);
    platform::Archive back(out.GetBuffer());
    auto copy = back.ReadOwnedObject<CTavTextTTF>();
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->m_glyphs.size(), 1u);
    EXPECT_EQ(copy->m_glyphs[0]->GetMemberCount(), 2);
}

TEST(TtfTextTest, CopiesAndTransforms)
{
    CTavTextTTF t;
    Fill(t);
    auto glyph = std::make_unique<CContour>();
    glyph->AppendLineFromPoints({2, 2, 0}, {4, 2, 0});
    t.m_glyphs.push_back(std::move(glyph));

    auto clone = t.Clone();
    auto& c = static_cast<CTavTextTTF&>(*clone);
    EXPECT_EQ(c.m_strFaceName, "DejaVu Sans");
    EXPECT_EQ(c.m_nRotation, 30);
    ASSERT_EQ(c.m_glyphs.size(), 1u);
    // The clone must own contours of its own, or moving one text would drag the glyphs of the
    // other along.
    EXPECT_NE(c.m_glyphs[0].get(), t.m_glyphs[0].get());

    // Unlike Clone, the copy constructor takes over just part of the entity: text and start point
    // come along, while the rotation goes back to 0 and the glyphs are left behind.
    CTavTextTTF partial(t);
    EXPECT_EQ(partial.m_strText, "AB");
    EXPECT_EQ(partial.m_start.x, 1.5);
    EXPECT_EQ(partial.m_nRotation, 0);
    EXPECT_TRUE(partial.m_glyphs.empty());

    // Moves the end points and the glyphs together: the glyph line from (2, 2) to (4, 2) now runs
    // from (3, 3) to (5, 3), and the checks below rely on that.
    t.Move(1, 1);
    EXPECT_EQ(t.m_start.x, 2.5);
    EXPECT_EQ(t.m_end.y, 7.0);
    rxyzcoord_record s;
    t.m_glyphs[0]->GetStartPoint(s);
    EXPECT_EQ(s.x, 3.0);
    // (4, 4) lies straight above the moved line at y = 3, so the distance is 1. A text without
    // glyphs has nothing to measure to and answers 99999.999.
    EXPECT_NEAR(t.DistanceTo({4, 4, 0}), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(CTavTextTTF().DistanceTo({0, 0, 0}), 99999.999);
    rxyzcoord_record low;
    t.GetMinCorner(low);
    // This is the x of the moved start point; the glyph itself begins further right, at x = 3.
    EXPECT_EQ(low.x, 2.5);
    // (3, 3) is the very start of the moved glyph, yet IsPointOn answers 0. A hit on a glyph is
    // found through EntityAt, which takes a tolerance.
    EXPECT_EQ(t.IsPointOn({3, 3, 0}), 0);
    EXPECT_NE(t.EntityAt({4, 3, 0}, 0.1), nullptr);
    EXPECT_EQ(t.EntityAt({40, 3, 0}, 0.1), nullptr);
}

TEST(TtfTextTest, ListPageAndTooltip)
{
    CTavTextTTF t;
    Fill(t);
    auto glyph = std::make_unique<CContour>();
    glyph->AppendLineFromPoints({2, 2, 0}, {4, 2, 0});
    glyph->AppendLineFromPoints({4, 2, 0}, {4, 4, 0});
    t.m_glyphs.push_back(std::move(glyph));
    RowsPage page;
    // The pick (4, 3) lies on the second line, which runs along x = 4 from y = 2 to y = 4. The
    // page therefore opens on the last of two members, with a way back and none forward.
    t.FillListPage(page, "Part", {4, 3, 0}, 0.1, nullptr, 0);
    using platform::LoadString;
    EXPECT_EQ(page.texts[CListPageInterface::IDC_LIST_TITLE], "Text");
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST],
              (std::vector<std::string>{"Layer name=Part", "Start point=1.500000, 2.000000", "Style=Bold",
                                        "Size=12", "Height=4.250000", "Font name=DejaVu Sans",
                                        "Character spacing=0.500000"}));
    EXPECT_EQ(t.GetListPageContour(), t.m_glyphs[0].get());
    EXPECT_TRUE(page.enabled[CListPageInterface::IDC_LIST_PREV]);  // the second member
    EXPECT_FALSE(page.enabled[CListPageInterface::IDC_LIST_NEXT]);

    CTooltipFormat format;
    format.layerText = " Part";
    format.pickPoint = {3, 2, 0};
    format.pickTolerance = 0.1;
    std::string text;
    t.GetPropertyText(text, format);
    // Searching backwards from position 0 can match just at the start, so this tests how the text
    // begins. The tooltip shows m_start.y = 2 as X and m_start.x = 1.5 as Z, while the List page
    // gives x first.
    EXPECT_EQ(text.rfind("Text\n\nLayer name Part\nStart point X 2.00000, Z 1.50000 \n", 0), 0u) << text;
    EXPECT_NE(text.find("Size 12 \n"), std::string::npos) << text;
    // A style number without a name gives "NONE" instead of failing.
    EXPECT_EQ(CTavTextTTF::StyleText(7), "NONE");
}

}  // namespace ttftext_test
