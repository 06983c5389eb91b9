/*
 * Turns the values of the text dialog into an entity at the origin, then moves that entity to its
 * place and adds it to the drawing. A plain text keeps its string and font values, while a
 * TrueType text walks the string once, reads the glyphs from the font file and stores their
 * contours shifted by a running layout. Any rotation is applied about 0,0 before the text is
 * moved. PlaceText tells the two kinds apart by type and hands ownership to the drawing.
 */
#include "commands/TextCommand.h"

#include <algorithm>

#include "curves/truetype/CTrueTypeFontFile.h"
#include "curves/truetype/GlyphCurves.h"
#include "curves/truetype/TrueTypeTextState.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavText.h"

namespace detail_textcommand {

constexpr unsigned kSpace = 32;

// The layout state of the characters while the text is built.
struct Layout {
    double offset = 0.0;                   // X: where the current glyph starts
    double base = 0.0;                     // B
    double right = textcommand::kNoExtent;  // R
    double top = textcommand::kNoExtent;    // T
};

// Joins the points of one glyph into closed contours: points A, B and C, with C marked as the end,
// give the lines A-B, B-C and C-A. Moving the finished contour into the text leaves the pointer
// null, so the next point opens a new contour.
void AddGlyph(CTavTextTTF& text, const CGlyphPointList& points, unsigned code, const double box[4], Layout& l)
{
    std::unique_ptr<CContour> contour;
    rxyzcoord_record first{}, previous{};
    for (const CGlyphPoint& p : points) {
        l.right = std::max(l.right, box[2]);
        l.top = std::max(l.top, box[3]);
        const rxyzcoord_record at{l.offset + p.x, p.y, 0.0};
        if (!contour) {
            contour = std::make_unique<CContour>();
            if (code == kSpace)
                contour->SetHidden(1);
            first = at;
        } else {
            contour->AppendLineFromPoints(previous, at);
            if (p.isEndOfContour) {
                contour->AppendLineFromPoints(at, first);
                text.m_glyphs.push_back(std::move(contour));
            }
        }
        previous = at;
    }
}

}  // namespace detail_textcommand

std::unique_ptr<CTavText> textcommand::BuildPlainText(const CTextTTFSettings& s)
{
    auto text = std::make_unique<CTavText>(s.m_strText, rxyzcoord_record{}, rxyzcoord_record{});
    text->SetFontName(s.m_strFaceName);
    text->SetStyle(s.m_nStyle);
    text->SetSize(s.m_nSize);
    text->SetHeight(s.m_dHeight);
    text->SetCharSpacing(s.m_dCharSpacing);
    text->SetTextColor(s.m_textColor);
    text->SetFrame(1);
    if (s.m_dRotation != 0.0)
        text->Rotate(0.0, 0.0, 0.0, s.m_dRotation);
    return text;
}

std::unique_ptr<CTavTextTTF> textcommand::BuildTrueTypeText(const CTextTTFSettings& s, double z)
{
    using detail_textcommand::Layout;
    CTrueTypeFontFile font;
    if (font.Open(s.m_strFontPath) == 0)
        return nullptr;
    SetTrueTypeTextHeight(s.m_dHeight);
    SetTrueTypeSlantFactor(CTextTTFSettings::SlantFor(s.m_nStyle));
    auto text = std::make_unique<CTavTextTTF>();
    Layout l;
    for (std::size_t i = 0; i < s.m_strText.size(); ++i) {
        // A plain char may be signed; without this cast byte 0xE4 could become a huge code instead
        // of 228.
        const unsigned code = static_cast<unsigned char>(s.m_strText[i]);
        if (i > 0) {
            // The extent is measured from the glyph's own start: a first glyph reaching 5 with
            // spacing 1 puts the second at 6. It is then reset so that a wide character does not
            // lend its extent to a narrower one after it.
            l.base = l.base + l.right + s.m_dCharSpacing;
            l.offset = l.base;
            l.right = kNoExtent;
        }
        const std::uint16_t glyph = font.GetGlyphIndex(code);
        glyph_location_record location;
        CGlyphPointList outline, points;
        double box[4] = {0.0, 0.0, 0.0, 0.0};
        if (font.GetGlyphLocation(glyph, location) != 0 && font.ReadGlyphOutline(location, outline, box) != 0)
            BuildGlyphCurves(outline, points);
        if (points.empty())
            l.right = font.GetAdvanceWidth(glyph);
        else
            detail_textcommand::AddGlyph(*text, points, code, box, l);
    }
    text->m_start = rxyzcoord_record{};
    text->m_end = rxyzcoord_record{l.right + l.offset, l.top, 0.0};
    font.Close();
    text->m_strText = s.m_strText;
    text->m_strFaceName = s.m_strFaceName;
    text->m_nFontIndex = s.m_nFontIndex;
    text->m_nStyle = s.m_nStyle;
    text->m_nSize = s.m_nSize;
    text->m_dHeight = s.m_dHeight;
    text->m_dCharSpacing = s.m_dCharSpacing;
    text->m_textColor = s.m_textColor;
    // The cast cuts towards zero, so 30.7 turns by 30 and 0.5 does not turn at all.
    text->m_nRotation = static_cast<int>(s.m_dRotation);
    if (text->m_nRotation != 0)
        text->Rotate(0.0, 0.0, 0.0, text->m_nRotation);
    text->SetZ(z);
    return text;
}

int textcommand::PlaceText(CEntityList& drawing, std::unique_ptr<CTavEntity> text, const rxyzcoord_record& p,
                           int kind, const rxyzcoord_record& tempEnd)
{
    if (!text)
        return 0;
    if (auto* plain = dynamic_cast<CTavText*>(text.get())) {
        if (kind == 1)
            plain->Move(p.x - tempEnd.x, p.y - tempEnd.y);
        plain->SetFrame(0);
        // Read before ownership of the text is given away in the next call.
        const platform::COLORREF textColour = plain->GetTextColor();
        return drawing.AddEntityWithUndo(std::move(text), textColour, 1);
    }
    text->Move(p.x, p.y);
    // The cast is unchecked, so a text that is not a CTavText has to be a CTavTextTTF.
    const platform::COLORREF textColour = static_cast<CTavTextTTF&>(*text).m_textColor;
    return drawing.AddEntityWithUndo(std::move(text), textColour, 1);
}
