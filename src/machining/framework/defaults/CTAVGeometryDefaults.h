#pragma once
// The geometry defaults stored behind the defaults lists in the defaults
// file (a font name, its size and colour and a few switches).
#include <cstdint>
#include <string>

#include "platform/base/Object.h"

class CTAVGeometryDefaults : public platform::Object {
    TAVO_DECLARE_SERIAL(CTAVGeometryDefaults)
public:
    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nValue1 = 1;
    std::string m_strFontName = "Arial";
    std::int32_t m_nValue3 = 0;
    double m_dValue4 = 0.0;
    double m_dValue5 = 0.0;
    double m_dValue6 = 0.0;
    double m_dValue7 = 0.0;
    std::int32_t m_nFontSize = 12;
    std::int32_t m_nValue9 = 0;
    std::int32_t m_nColour = 16711680;
    std::int32_t m_nValue11 = 0;
};
