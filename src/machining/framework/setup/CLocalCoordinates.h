#pragma once
// A local coordinate system: an origin relative to the work offset, output
// either through the controller's local coordinate command or, with output
// absolute set, added to the operation's absolute coordinates.
#include <cstdint>

#include "platform/base/Object.h"

class CLocalCoordinates : public platform::Object {
    TAVO_DECLARE_SERIAL(CLocalCoordinates)
public:
    CLocalCoordinates() = default;
    CLocalCoordinates(double x, double y, double z, int outputAbsolute)
        : m_dX(x), m_dY(y), m_dZ(z), m_nOutputAbsolute(outputAbsolute)
    {
    }

    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nId = 0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
    std::int32_t m_nOutputAbsolute = 0;
};
