// The STYLE table and the TEXT and MTEXT readers of the DXF import.
#include "curves/exchange/CDxfReader.h"

#include "curves/exchange/CDxfTextStyle.h"
#include "curves/exchange/DxfTextPlacement.h"
#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/drawing/CEntityList.h"

#include <cctype>
#include <cmath>

namespace detail_dxfReaderText {

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The working values of the style loop; a style that lacks a group keeps
// the value of the style before it.
struct StyleValues {
    std::string name;
    std::string fontFile;
    std::string bigFontFile;
    std::string faceName;
    double fixedHeight = 0.0;
    double widthFactor = 0.0;
    double lastHeight = 0.0;
    double obliqueAngle = 0.0;
};

}  // namespace detail_dxfReaderText

CDxfTextStyle* CDxfReader::FindTextStyle(const std::string& name) const
{
    for (const auto& style : m_styles) {
        if (detail_dxfReaderText::SameNameIgnoringCase(style->m_strName, name))
            return style.get();
    }
    return nullptr;
}

int CDxfReader::ReadStyleTable()
{
    // The table is the TABLE whose name (group 2) is STYLE.
    std::size_t at = 0;
    for (;;) {
        at = m_text.Find("STYLE", at);
        if (at == CExchangeText::npos)
            return 0;
        if (IsNamed(at, "TABLE"))
            break;
        at = m_text.SkipLines(at, 1);
    }
    m_nPos = m_text.SkipLines(at, 1);
    ReadStyleGroups();
    return 1;
}

// Reads the table's entries as group pairs: group 0 STYLE starts an entry,
// ENDTAB (or EOF) ends the table.
void CDxfReader::ReadStyleGroups()
{
    detail_dxfReaderText::StyleValues v;
    bool pending = false;
    auto flush = [&] {
        if (pending)
            m_styles.push_back(std::make_unique<CDxfTextStyle>(v.name, v.fontFile, v.faceName,
                                                               v.fixedHeight, v.widthFactor,
                                                               v.obliqueAngle, v.lastHeight));
        pending = false;
    };
    while (!AtEnd()) {
        const int code = ExchangeParseInt(NextLine());
        const std::string_view value = NextLine();
        if (code == 0) {
            flush();
            if (value == "ENDTAB" || value == "EOF")
                return;
            continue;
        }
        switch (code) {
        case 2: v.name = Text(value); pending = true; break;
        case 3: v.fontFile = Text(value); break;
        case 4: v.bigFontFile = Text(value); break;
        case 40: ExchangeParseReal(value, v.fixedHeight); break;
        case 41: ExchangeParseReal(value, v.widthFactor); break;
        case 42: ExchangeParseReal(value, v.lastHeight); break;
        case 50: ExchangeParseReal(value, v.obliqueAngle); break;
        case 1000: v.faceName = Text(value); break;
        default: break;
        }
    }
    flush();
}

int CDxfReader::ReadText(platform::DeviceContext* dc)
{
    constexpr double undefined = -999999.999;
    std::string text, styleName, layer;
    rxyzcoord_record point{undefined, undefined, 0.0};
    double height = undefined;
    int attachment = 7;
    int code = 0;
    std::string_view value;
    while (NextGroup(code, value)) {
        double v = 0.0;
        switch (code) {
        case 1: text = Text(value); break;
        case 7: styleName = Text(value); break;
        case 8: layer = Text(value); break;
        case 10: point.x = ExchangeParseReal(value, v) ? v : undefined; break;
        case 20: point.y = ExchangeParseReal(value, v) ? v : undefined; break;
        case 40: height = ExchangeParseReal(value, v) ? v : undefined; break;
        case 71: attachment = ExchangeParseInt(value); break;
        default: break;
        }
    }
    if (layer.empty() || text.empty() || point.x == undefined || point.y == undefined) {
        Drop("Some text data is missing.");
        return 1;
    }
    CDxfTextStyle* style = FindTextStyle(styleName);
    if (style != nullptr)
        style->m_dFixedHeight = height;
    else if (++m_nFontsNotSet <= static_cast<int>(CExchangeSummary::kMaxReasons))
        Log("Fonts not set.");
    // The box's opposite corner is taken from the corner it starts at, so
    // that the box holds the text wherever the file attached it.
    const rxyzcoord_record insertion = AlignTextPoint(attachment, text, point, dc);
    const rxyzcoord_record corner = GetTextCorner(text, insertion, dc);
    int layerId = FindLayer(layer);
    if (layerId == -1)
        layerId = CreateLayer(layer, 0);
    CTextStyleRecord record;
    const CTextStyleRecord* font = nullptr;
    if (style != nullptr) {
        // A styled text without a usable height of its own takes the default.
        record.height = style->m_dFixedHeight > 0.0 ? style->m_dFixedHeight : 4.0;
        record.fontName = style->m_strFaceName;
        font = &record;
    }
    m_pList->AddTextWithStyle(text, insertion, corner, CMD_TEXT, 0, layerId, font);
    ++m_summary.texts;
    return 1;
}
