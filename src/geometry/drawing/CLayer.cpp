/*
 * Builds a layer from given values and moves it to and from an archive. Serialize first checks for
 * a hand-over to the legacy reader, and otherwise uses one field order for both directions.
 */
#include "geometry/drawing/CLayer.h"

#include "geometry/entities/CLegacyEntityReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CLayer, platform::VERSIONABLE_SCHEMA | 1)

CLayer::CLayer(int id, std::string_view name, int current, int visible,
               platform::COLORREF color, int style, int width, platform::COLORREF contourColor)
    : m_nId(id),
      m_strName(name),
      m_nVisible(visible),
      m_nCurrent(current),
      m_color(color),
      m_contourColor(contourColor),
      m_nLineStyle(style),
      m_nLineWidth(width)
{
}

void CLayer::Serialize(platform::Archive& ar)
{
    if (HandOverToLegacyReader(ar)) {
        if (CLegacyEntityReader* reader = GetLegacyEntityReader())
            reader->ReadOldLayer(ar, *this);
        return;
    }
    if (ar.IsStoring()) {
        ar << m_nId << m_strName << m_nVisible << m_nCurrent << m_color << m_nLineStyle
           << m_nLineWidth << m_contourColor << m_shapeColor << m_undercutColor;
        return;
    }
    // Must keep the order of the write above: a field added or moved on one side only would put
    // later values into the wrong members.
    ar >> m_nId >> m_strName >> m_nVisible >> m_nCurrent >> m_color >> m_nLineStyle >>
        m_nLineWidth >> m_contourColor >> m_shapeColor >> m_undercutColor;
}
