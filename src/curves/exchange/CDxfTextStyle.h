#pragma once
// One text style of a DXF file's STYLE table, as the import keeps it to give
// texts their font face and height.
#include <string>

class CDxfTextStyle {
public:
    static constexpr double kUndefined = -999999.999;

    CDxfTextStyle() = default;
    CDxfTextStyle(const std::string& name, const std::string& fontFile,
                  const std::string& faceName, double fixedHeight, double widthFactor,
                  double obliqueAngle, double lastHeight);

    double m_dFixedHeight = kUndefined;   // group 40; overwritten by each text using the style
    double m_dWidthFactor = kUndefined;   // group 41
    double m_dObliqueAngle = kUndefined;  // group 50
    double m_dLastHeight = kUndefined;    // group 42
    std::string m_strName;                // group 2
    std::string m_strFontFile;            // group 3
    std::string m_strFaceName = "Arial";  // group 1000
};
