/*
 * Stores the values of one text style as given; the constructor replaces every default of the
 * class, so an empty face name stays empty here.
 */
#include "curves/exchange/CDxfTextStyle.h"

CDxfTextStyle::CDxfTextStyle(const std::string& name, const std::string& fontFile,
                             const std::string& faceName, double fixedHeight,
                             double widthFactor, double obliqueAngle, double lastHeight)
    : m_dFixedHeight(fixedHeight),
      m_dWidthFactor(widthFactor),
      m_dObliqueAngle(obliqueAngle),
      m_dLastHeight(lastHeight),
      m_strName(name),
      m_strFontFile(fontFile),
      m_strFaceName(faceName)
{
}
