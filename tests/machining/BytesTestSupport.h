#pragma once
// Numbers read back from archive bytes at a given offset, in the machine's
// byte order (the archives are little-endian, as is every target).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace machiningtest {

inline double DoubleAt(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    double value = 0.0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

inline std::int32_t IntAt(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace machiningtest
