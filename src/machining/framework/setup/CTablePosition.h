#pragma once
// One indexing position of the rotary table: the angle and the Z to which
// the tool retracts before the table turns.
#include <cstdint>

#include "platform/base/Object.h"

class CTablePosition : public platform::Object {
    TAVO_DECLARE_SERIAL(CTablePosition)
public:
    CTablePosition() = default;
    CTablePosition(double angle, double retractZ) : m_dAngle(angle), m_dRetractZ(retractZ) {}

    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nId = 0;
    double m_dAngle = 0.0;  // degrees, 0 to 360
    double m_dRetractZ = 0.0;
};
