// Draw/Text: the TrueType text's character layout, its rotation, the
// failures of the font file and the placing of both kinds of text.
#include "commands/TextCommand.h"

#include "curves/ttftext/CTavTextTTF.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/MessageService.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace detail_TextCommand_test {

// The outlines are read from this file, so the tests that build TrueType text need it on the
// machine. Without it no text is built and their assertions stop them.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A complete set of settings, so that each test changes only the field it is about.
CTextTTFSettings Settings(const std::string& text, double spacing = 1.5)
{
    CTextTTFSettings s;
    s.m_strText = text;
    s.m_strFontPath = kFont;
    s.m_strFaceName = "DejaVu Sans";
    s.m_dHeight = 10.0;
    s.m_dCharSpacing = spacing;
    s.m_nSize = 12;
    s.m_textColor = 0x00FF00;
    s.m_nMachinable = 1;
    return s;
}

// The limits start inverted, so the first contour replaces them. An empty range leaves minX above
// maxX.
struct Span {
    double minX = 1e300, maxX = -1e300, maxY = -1e300;
};

// Covers the contours from `from` up to but not including `to`, cut off at the end of the list.
// The entries are contours, not characters, so one letter can take several.
Span SpanOf(const CTavTextTTF& text, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    Span s;
    for (std::size_t i = from; i < std::min(to, text.m_glyphs.size()); ++i) {
        rxyzcoord_record lower{}, upper{};
        text.m_glyphs[i]->GetExtents(lower, upper);
        s.minX = std::min(s.minX, lower.x);
        s.maxX = std::max(s.maxX, upper.x);
        s.maxY = std::max(s.maxY, upper.y);
    }
    return s;
}

TEST(TextCommandTest, SecondCharacterFollowsTheFirstsRightExtentPlusSpacing)
{
    const auto a = textcommand::BuildTrueTypeText(Settings("A"), 0.0);
    const auto b = textcommand::BuildTrueTypeText(Settings("B"), 0.0);
    const auto ab = textcommand::BuildTrueTypeText(Settings("AB"), 0.0);
    ASSERT_TRUE(a && b && ab);
    ASSERT_EQ(ab->m_glyphs.size(), a->m_glyphs.size() + b->m_glyphs.size());
    const double aRight = a->m_end.x;  // A's width: its box's largest x
    const Span bAlone = SpanOf(*b);
    // Contours are stored in text order, so those of B begin right after the ones A has on its
    // own.
    const Span bInText = SpanOf(*ab, a->m_glyphs.size());
    // B's outline need not start at x 0. Subtracting where it starts when alone leaves the pure
    // shift, which is A's right edge plus the spacing of 1.5.
    EXPECT_NEAR(bInText.minX - bAlone.minX, aRight + 1.5, 1e-6);
    EXPECT_NEAR(ab->m_end.x, aRight + 1.5 + b->m_end.x, 1e-6);
    // Widths add up along the line, but the height is that of the taller letter.
    EXPECT_DOUBLE_EQ(ab->m_end.y, std::max(a->m_end.y, b->m_end.y));
    EXPECT_EQ(ab->m_strText, "AB");
    EXPECT_EQ(ab->m_textColor, 0x00FF00u);
}

TEST(TextCommandTest, ACharacterWithoutOutlineAdvancesByItsAdvanceWidth)
{
    // The accented letter is a composite glyph, whose outline is not read:
    // the B after it must still stand right of the A, one letter's advance
    // further than in "AB".
    const auto ab = textcommand::BuildTrueTypeText(Settings("AB"), 0.0);
    // The literal is split because a hex escape takes in every hex digit that follows, and B is
    // one. Written together it would be a single escape, not two characters.
    const auto aSpaceB = textcommand::BuildTrueTypeText(Settings("A\xE9" "B"), 0.0);
    ASSERT_TRUE(ab && aSpaceB);
    ASSERT_EQ(aSpaceB->m_glyphs.size(), ab->m_glyphs.size());
    const auto a = textcommand::BuildTrueTypeText(Settings("A"), 0.0);
    const std::size_t aCount = a->m_glyphs.size();
    // Both texts begin with the same A, so the difference between the two B positions is what the
    // middle character adds. It must exceed the spacing of 1.5 and stay under the letter height of
    // 10.
    const double gap = SpanOf(*aSpaceB, aCount).minX - SpanOf(*ab, aCount).minX;
    EXPECT_GT(gap, 1.5);
    EXPECT_LT(gap, 10.0);
    EXPECT_GT(SpanOf(*aSpaceB, aCount).minX, SpanOf(*aSpaceB, 0, aCount).maxX);
}

TEST(TextCommandTest, EmptyTextHasNoContoursAndNoExtent)
{
    const auto text = textcommand::BuildTrueTypeText(Settings(""), 2.0);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->m_glyphs.empty());
    // The end holds the marker kNoExtent, so it must not be taken for the width of a text.
    EXPECT_DOUBLE_EQ(text->m_end.x, textcommand::kNoExtent);
    EXPECT_DOUBLE_EQ(text->m_end.y, textcommand::kNoExtent);
}

TEST(TextCommandTest, MissingFontFileGivesNoTextAfterTheReadersMessage)
{
    platform::ScopedRecordingMessages messages;
    CTextTTFSettings s = Settings("AB");
    s.m_strFontPath = "/nonexistent/font.ttf";
    EXPECT_EQ(textcommand::BuildTrueTypeText(s, 0.0), nullptr);
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_NE(messages->last()->text.find("Unable to open the file"), std::string::npos);
}

TEST(TextCommandTest, TrueTypeTextTurnsByWholeDegreesPlainTextByTheExactAngle)
{
    CTextTTFSettings s = Settings("A");
    s.m_dRotation = 30.7;
    const auto turned = textcommand::BuildTrueTypeText(s, 0.0);
    ASSERT_TRUE(turned);
    // The angle is cut, not rounded: 30.7 becomes 30, not 31.
    EXPECT_EQ(turned->m_nRotation, 30);
    s.m_nMachinable = 0;
    const auto plain = textcommand::BuildPlainText(s);
    EXPECT_DOUBLE_EQ(plain->GetAngle(), 30.7);
    // The frame is 1 when m_nMachinable is 0. The placing test keeps it at 1 and gets frame 0.
    EXPECT_EQ(plain->GetFrame(), 1);
    EXPECT_EQ(plain->GetText(), "A");
}

TEST(TextCommandTest, PlacingPutsTheOriginOnATypedPointAndAddsWithUndo)
{
    CEntityList drawing;
    CTextTTFSettings s = Settings("X");
    // Typed: from where the cursor carried it to the typed point.
    auto plain = textcommand::BuildPlainText(s);
    // Stands in for the cursor dragging the text to (4, 6), the same position that is passed as
    // the last argument below.
    plain->Move(4.0, 6.0);
    // The text moves by the difference (10, 20) - (4, 6) = (6, 14). Adding the whole typed point
    // would put it at (14, 26). The text is handed over by the move, so it is looked up by its id
    // afterwards.
    const int id = textcommand::PlaceText(drawing, std::move(plain), {10.0, 20.0, 0.0}, 1, {4.0, 6.0, 0.0});
    auto* placed = dynamic_cast<CTavText*>(drawing.FindById(id));
    ASSERT_NE(placed, nullptr);
    EXPECT_DOUBLE_EQ(placed->GetInsertionPoint().x, 10.0);
    EXPECT_DOUBLE_EQ(placed->GetInsertionPoint().y, 20.0);
    EXPECT_EQ(placed->GetFrame(), 0);
    // From the mouse: it stays where the cursor carried it.
    plain = textcommand::BuildPlainText(s);
    plain->Move(4.0, 6.0);
    const int second = textcommand::PlaceText(drawing, std::move(plain), {4.5, 6.5, 0.0}, 2, {4.0, 6.0, 0.0});
    EXPECT_DOUBLE_EQ(dynamic_cast<CTavText*>(drawing.FindById(second))->GetInsertionPoint().x, 4.0);
    // A TrueType text built at the origin moves to the point.
    const int third = textcommand::PlaceText(drawing, textcommand::BuildTrueTypeText(s, 0.0), {-3.0, 5.0, 0.0}, 2,
                                             {});
    auto* ttf = dynamic_cast<CTavTextTTF*>(drawing.FindById(third));
    ASSERT_NE(ttf, nullptr);
    EXPECT_DOUBLE_EQ(ttf->m_start.x, -3.0);
    EXPECT_DOUBLE_EQ(ttf->m_start.y, 5.0);
    // One undo record for each of the three placings.
    EXPECT_EQ(drawing.GetUndoCount(), 3);
}

}  // namespace detail_TextCommand_test
