#pragma once
// The id of one machining location of the work set-up that an operation
// machines.
#include <cstdint>

#include "platform/base/Object.h"

class CMachiningLocationId : public platform::Object {
    TAVO_DECLARE_SERIAL(CMachiningLocationId)
public:
    CMachiningLocationId() = default;
    explicit CMachiningLocationId(int id) : m_nLocationId(id) {}
    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nLocationId = 0;
};
