#pragma once
// The string table files as compiled into the library (generated source).
#include <cstddef>

namespace platform {

struct EmbeddedStringFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedStringFile kEmbeddedStringFiles[];
extern const std::size_t kEmbeddedStringFileCount;

}  // namespace platform
