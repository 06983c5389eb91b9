#pragma once
// A named machining location: a plane with at most one table position, one
// work offset and one local coordinate system (-1 = none), how many
// operations machine it, and whether new operations take it.
#include <cstdint>
#include <string>

#include "platform/base/Object.h"

class CMachiningLocations : public platform::Object {
    TAVO_DECLARE_SERIAL(CMachiningLocations)
public:
    void Serialize(platform::Archive& ar) override;

    // While a document of the oldest format is read, locations come in their
    // old form (only id and name are kept); the document sets this around it.
    static void SetReadingOldForm(bool oldForm);
    static bool IsReadingOldForm();

    std::int32_t m_nId = 0;
    std::string m_strName;
    std::int32_t m_nPlane = 0;  // 0 XY, 1 YZ, 2 XZ
    std::int32_t m_nWorkOffset = 0;
    std::int32_t m_nLocalCoordinateId = 0;
    std::int32_t m_nTablePositionId = 0;
    std::int32_t m_nUseCount = 0;
    std::int32_t m_nAddToNewOperations = 0;

private:
    void LoadOldForm(platform::Archive& ar);
};
