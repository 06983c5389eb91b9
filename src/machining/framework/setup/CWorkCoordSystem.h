#pragma once
// A work coordinate system code of the post-processor: a code and its text,
// filled by the post-processor file reader. It stores nothing itself.
#include <cstdint>
#include <string>

#include "platform/base/Object.h"

class CWorkCoordSystem : public platform::Object {
    TAVO_DECLARE_SERIAL(CWorkCoordSystem)
public:
    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nCode = 0;
    std::string m_strText;
};
