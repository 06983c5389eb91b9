#pragma once
// Helpers of the entity and layer tests: expected archive bytes built field
// by field, and archive round trips.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Archive.h"

namespace enttest {

class Bytes {
public:
    Bytes& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
    Bytes& u32(std::uint32_t v) { return le(v, 4); }
    Bytes& u16(std::uint16_t v) { return le(v, 2); }
    Bytes& f64(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return le(bits, 8);
    }
    // A short single-byte string behind its one-byte length.
    Bytes& str(const std::string& s)
    {
        data.push_back(static_cast<unsigned char>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // The record of a class met for the first time.
    Bytes& newClass(const std::string& name, std::uint16_t schema)
    {
        u16(0xFFFF).u16(schema).u16(static_cast<std::uint16_t>(name.size()));
        data.insert(data.end(), name.begin(), name.end());
        return *this;
    }
    std::vector<unsigned char> data;

private:
    Bytes& le(std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            data.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
};

// The bytes of one object written with its class record.
inline std::vector<unsigned char> StoreObject(const platform::Object& object)
{
    platform::Archive ar;
    ar.WriteObject(&object);
    return ar.GetBuffer();
}

// Reads one object of class T back; null when the archive failed or bytes remain.
template <class T>
std::unique_ptr<T> LoadObject(const std::vector<unsigned char>& bytes)
{
    platform::Archive ar(bytes);
    std::unique_ptr<T> object = ar.ReadOwnedObject<T>();
    if (ar.Failed() || !ar.AtEnd())
        return nullptr;
    return object;
}

}  // namespace enttest
