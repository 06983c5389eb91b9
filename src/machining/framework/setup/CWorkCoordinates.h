#pragma once
// One work offset: its number (1 to 9999, chosen by the user) and the
// origin used in the simulation.
#include <cstdint>

#include "platform/base/Object.h"

class CWorkCoordinates : public platform::Object {
    TAVO_DECLARE_SERIAL(CWorkCoordinates)
public:
    CWorkCoordinates() = default;
    CWorkCoordinates(int number, double x, double y, double z)
        : m_nNumber(number), m_dX(x), m_dY(y), m_dZ(z)
    {
    }

    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nNumber = 0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
};
