#pragma once
// The side-finish record that documents may contain; the system only stores
// and reads it. Value 3, word D and the index array are not archived.
#include <cstdint>
#include <vector>

#include "platform/base/Object.h"

class CSideFinishInfo : public platform::Object {
    TAVO_DECLARE_SERIAL(CSideFinishInfo)
public:
    CSideFinishInfo() = default;
    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nWordA = 0;
    double m_dValue1 = 0.0;
    double m_dValue2 = 0.0;
    double m_dValue3 = 0.0;
    double m_dValues4to8[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    std::int32_t m_nWordB = 0;
    std::int32_t m_nWordC = 0;
    std::int32_t m_nWordD = 0;
    std::vector<std::uint32_t> m_indices;
};
