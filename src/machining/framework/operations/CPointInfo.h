#pragma once
// The hole point record of hole operations: the picked point entity (inside
// a point pattern, the member at the picked point) and its state.
#include <cstdint>

#include "platform/base/Object.h"

class CPointInfo : public platform::Object {
    TAVO_DECLARE_SERIAL(CPointInfo)
public:
    CPointInfo() = default;
    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nEntityId = 0;
    std::int32_t m_nState = 0;  // 1 when a hole operation added the point
};
