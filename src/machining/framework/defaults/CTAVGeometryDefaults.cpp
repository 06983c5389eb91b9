/*
 * Stores the eleven fields as one untagged sequence, so both branches of Serialize must name the
 * same fields in the same order, and a new field needs a place in each.
 */
#include "machining/framework/defaults/CTAVGeometryDefaults.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CTAVGeometryDefaults, platform::VERSIONABLE_SCHEMA | 1)

void CTAVGeometryDefaults::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nValue1 << m_strFontName << m_nValue3 << m_dValue4 << m_dValue5 << m_dValue6
           << m_dValue7 << m_nFontSize << m_nValue9 << m_nColour << m_nValue11;
    } else {
        ar >> m_nValue1 >> m_strFontName >> m_nValue3 >> m_dValue4 >> m_dValue5 >> m_dValue6 >>
            m_dValue7 >> m_nFontSize >> m_nValue9 >> m_nColour >> m_nValue11;
    }
}
