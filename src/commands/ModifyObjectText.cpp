// Text modification: the 'Text' dialog preset from the picked label or
// TrueType text, the new text built from its values (letters read from the
// font file for a TrueType text), at the old place or at a further point,
// and the old text replaced under one undo record. Also the registration
// of the modifiers of this library.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/ModifyObject.h"
#include "curves/truetype/CTrueTypeFontFile.h"
#include "curves/truetype/GlyphCurves.h"
#include "curves/truetype/TrueTypeTextState.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/CTavSpline.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/MessageService.h"

namespace detail_modifyobjecttext {

constexpr double kNoExtent = -999999.999;

struct Source {
    rxyzcoord_record insertion{};
    rxyzcoord_record corner{};
    double angle = 0.0;
};

Source SourceOf(const CTavEntity& text)
{
    Source s;
    if (const auto* label = dynamic_cast<const CTavText*>(&text)) {
        s.insertion = label->GetInsertionPoint();
        s.corner = label->GetUpperRight();
        s.angle = label->GetAngle();
        return s;
    }
    const auto& ttf = static_cast<const CTavTextTTF&>(text);
    s.insertion = ttf.m_start;
    s.corner = ttf.m_end;
    s.angle = ttf.m_nRotation;
    return s;
}

CTextTTFSettings SettingsOf(const CTavEntity& text, bool inch)
{
    CTextTTFSettings s;
    if (const auto* label = dynamic_cast<const CTavText*>(&text)) {
        s.m_strText = label->GetText();
        s.m_strFaceName = label->GetFontName();
        s.m_nStyle = label->GetStyle();
        s.m_nSize = label->GetSize();
        s.m_dHeight = label->GetHeight();
        s.m_dCharSpacing = label->GetCharSpacing();
        s.m_textColor = label->GetTextColor();
        s.m_dRotation = label->GetAngleWhole();
        s.m_nMachinable = 0;
    } else {
        const auto& ttf = static_cast<const CTavTextTTF&>(text);
        s.m_strText = ttf.m_strText;
        s.m_strFaceName = ttf.m_strFaceName;
        s.m_nStyle = ttf.m_nStyle;
        s.m_nFontIndex = ttf.m_nFontIndex;
        s.m_nSize = ttf.m_nSize;
        s.m_dHeight = ttf.m_dHeight;
        s.m_dCharSpacing = ttf.m_dCharSpacing;
        s.m_textColor = ttf.m_textColor;
        s.m_dRotation = ttf.m_nRotation;
        s.m_nMachinable = 1;
    }
    s.m_nUnits = inch ? 1 : 0;
    return s;
}

// A label of the dialog's values. Its extent is the picked text's taken
// back to angle 0 about the insertion point, so that the one turn by the
// new angle leaves it turned by that angle alone.
std::unique_ptr<CTavEntity> BuildLabel(const CTavEntity& picked, const CTextTTFSettings& s)
{
    const Source source = SourceOf(picked);
    rxyzcoord_record corner = source.corner;
    RotatePoint(corner, source.insertion.x, source.insertion.y, source.insertion.z, -source.angle);
    // A label's characters stand on its insertion point as a TrueType
    // text's outlines stand on its start: the letters keep their place when
    // a text changes kind.
    auto label = std::make_unique<CTavText>(s.m_strText, source.insertion, corner);
    label->SetLineStyle(picked.GetLineStyle());
    label->SetLineWidth(picked.GetLineWidth());
    label->SetTextColor(s.m_textColor);
    label->SetSize(s.m_nSize);
    label->SetStyle(s.m_nStyle);
    label->SetCharSpacing(s.m_dCharSpacing);
    label->SetHeight(s.m_dHeight);
    label->SetFontName(s.m_strFaceName);
    return label;
}

// A TrueType text of the dialog's values, its letters read from the font
// file; null (after the message) when the file cannot be read, so that no
// glyph is ever read from a file that is not open.
std::unique_ptr<CTavEntity> BuildTrueType(const CTavEntity& picked, const CTextTTFSettings& s, bool newPlace)
{
    CTrueTypeFontFile font;
    if (s.m_strFontPath.empty() || font.Open(s.m_strFontPath) == 0) {
        platform::DoMessageBox("Unable to open the file", platform::MB_OK);
        return nullptr;
    }
    SetTrueTypeTextHeight(s.m_dHeight);
    SetTrueTypeSlantFactor(CTextTTFSettings::SlantFor(s.m_nStyle));
    auto text = std::make_unique<CTavTextTTF>();
    double offset = 0.0;
    double largestX = kNoExtent, largestY = kNoExtent;
    bool first = true;
    for (unsigned char ch : s.m_strText) {
        if (!first) {
            offset += largestX + s.m_dCharSpacing;
            largestX = kNoExtent;
        }
        first = false;
        glyph_location_record location;
        CGlyphPointList outline, points;
        double box[4] = {0, 0, 0, 0};
        if (font.GetGlyphLocation(font.GetGlyphIndex(ch), location) == 0 ||
            font.ReadGlyphOutline(location, outline, box) == 0 || BuildGlyphCurves(outline, points) != 1) {
            // A glyph without an outline (a blank in many fonts) still
            // takes its place.
            largestX = std::max(largestX, 0.0);
            continue;
        }
        std::unique_ptr<CContour> contour;
        rxyzcoord_record outlineFirst{}, previous{};
        for (const CGlyphPoint& gp : points) {
            largestX = std::max(largestX, gp.x);
            largestY = std::max(largestY, gp.y);
            const rxyzcoord_record at{gp.x + offset, gp.y, 0.0};
            if (!contour) {
                contour = std::make_unique<CContour>();
                if (ch == ' ')
                    contour->SetHidden(1);
                outlineFirst = at;
            } else {
                contour->AppendLineFromPoints(previous, at);
            }
            previous = at;
            if (gp.isEndOfContour) {
                contour->AppendLineFromPoints(at, outlineFirst);
                text->m_glyphs.push_back(std::move(contour));
            }
        }
    }
    if (largestX == kNoExtent)
        largestX = 0.0;
    if (largestY == kNoExtent)
        largestY = 0.0;
    const Source source = SourceOf(picked);
    const rxyzcoord_record insertion = newPlace ? rxyzcoord_record{} : source.insertion;
    if (!newPlace)
        for (auto& glyph : text->m_glyphs)
            glyph->Move(insertion.x, insertion.y);
    text->m_start = insertion;
    text->m_end = {insertion.x + offset + largestX, insertion.y + largestY, insertion.z};
    text->SetLineStyle(picked.GetLineStyle());
    text->SetLineWidth(picked.GetLineWidth());
    font.Close();
    text->m_textColor = s.m_textColor;
    text->m_nSize = s.m_nSize;
    text->m_nStyle = s.m_nStyle;
    text->m_dCharSpacing = s.m_dCharSpacing;
    text->m_nFontIndex = s.m_nFontIndex;
    text->m_strText = s.m_strText;
    text->m_dHeight = s.m_dHeight;
    text->m_strFaceName = s.m_strFaceName;
    text->m_nRotation = static_cast<int>(s.m_dRotation);
    return text;
}

// The angle of the turn: the whole degrees a TrueType text keeps, or the
// dialog's angle as entered for a label.
double TurnOf(const CTavEntity& made, const CTextTTFSettings& s)
{
    if (const auto* ttf = dynamic_cast<const CTavTextTTF*>(&made))
        return ttf->m_nRotation;
    return s.m_dRotation;
}

rxyzcoord_record InsertionOf(const CTavEntity& made)
{
    if (const auto* label = dynamic_cast<const CTavText*>(&made))
        return label->GetInsertionPoint();
    return static_cast<const CTavTextTTF&>(made).m_start;
}

void AddReplacing(CCommandHost& host, std::unique_ptr<CTavEntity> made, CTavEntity& picked)
{
    CEntityList& drawing = *host.Drawing();
    CTavEntity* added = made.get();
    const platform::COLORREF colour = added->GetColor();
    drawing.AddEntityWithUndo(std::move(made), colour, 0);
    CUndoRecord* record = drawing.BeginUndo(modifyobject::kModifyObject);
    record->AddId2(added, 0);
    record->AddId(&picked, 1);
    host.Done();
    host.Invalidate();
}

bool IsLine(const CTavEntity* e) { return dynamic_cast<const CTavLine*>(e) != nullptr; }
bool IsArc(const CTavEntity* e) { return dynamic_cast<const CTavArc*>(e) != nullptr; }
bool IsText(const CTavEntity* e)
{
    return dynamic_cast<const CTavText*>(e) != nullptr || dynamic_cast<const CTavTextTTF*>(e) != nullptr;
}
// A contour of the plain classes only, whatever its type code (a contour
// declared an undercut has the undercut's code but no parameters to edit):
// the parametric undercuts and shapes built on them have modifiers of their own.
bool IsPlainContour(const CTavEntity* e)
{
    return e != nullptr && (typeid(*e) == typeid(CContour) || typeid(*e) == typeid(CContourUndercut));
}
bool IsSpline(const CTavEntity* e) { return dynamic_cast<const CTavSpline*>(e) != nullptr; }

}  // namespace detail_modifyobjecttext

namespace modifyobject {

void ModifyText(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
                platform::DeviceContext*, int kind)
{
    using namespace detail_modifyobjecttext;
    CModifyObjectDialogs* dialogs = GetDialogs();
    if (dialogs == nullptr)
        return;
    const bool inch = dialogs->IsInchDocument() != 0;
    if (host.Step() == 1) {
        CTextTTFSettings settings = SettingsOf(*object, inch);
        if (dialogs->EditText(settings) != platform::IDOK) {
            host.Done();
            host.Invalidate();
            return;
        }
        const bool newPlace = platform::ShowMessageId(50267, platform::MB_YESNO) == platform::IDYES;
        std::unique_ptr<CTavEntity> made = settings.m_nMachinable != 0
                                               ? BuildTrueType(*object, settings, newPlace)
                                               : BuildLabel(*object, settings);
        if (!made) {
            host.Done();
            host.Invalidate();
            return;
        }
        made->SetColor(settings.m_textColor);
        const rxyzcoord_record at = InsertionOf(*made);
        made->Rotate(at.x, at.y, at.z, TurnOf(*made, settings));
        made->SetZ(host.Drawing()->GetDrawingZ());
        if (!newPlace) {
            dialogs->PlaceText(nullptr);
            AddReplacing(host, std::move(made), *object);
            return;
        }
        // A label shows its box while it follows the cursor.
        if (auto* label = dynamic_cast<CTavText*>(made.get()))
            label->SetFrame(1);
        CEntryBar& bar = host.EntryBar();
        bar.ResetEntryBar();
        bar.SetPrompt(50042);
        host.SetInputMode(1);
        dialogs->PlaceText(std::move(made));
        host.Invalidate();
        return;
    }
    if (host.Step() != 2)
        return;
    std::unique_ptr<CTavEntity> made = dialogs->TakePlacedText();
    if (!made)
        return;
    if (auto* label = dynamic_cast<CTavText*>(made.get())) {
        // A clicked point: the label already stands where the cursor took it.
        if (kind == 1) {
            const rxyzcoord_record at = InsertionOf(*made);
            made->Move(p.x - at.x, p.y - at.y);
        }
        label->SetFrame(0);
    } else {
        made->Move(p.x, p.y);
    }
    AddReplacing(host, std::move(made), *object);
}

void RegisterDrawingModifiers()
{
    using namespace detail_modifyobjecttext;
    RegisterModifier(&IsLine, &ModifyLine);
    RegisterModifier(&IsArc, &ModifyArc);
    RegisterModifier(&IsText, &ModifyText);
    RegisterModifier(&IsPlainContour, &ModifyContour);
    RegisterModifier(&IsSpline, &ModifySpline);
}

}  // namespace modifyobject
