#pragma once
// The relative variant of the hole point record: a point of its own. Only
// archives make these; the base part is not stored with it.
#include "machining/framework/operations/CPointInfo.h"

class CRelativePointInfo : public CPointInfo {
    TAVO_DECLARE_SERIAL(CRelativePointInfo)
public:
    CRelativePointInfo() = default;
    void Serialize(platform::Archive& ar) override;

    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
};
