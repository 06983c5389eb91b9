#pragma once
// How one NC word is printed: the 64-byte word format record of the
// post-processor file, decoded. Address texts are kept as texts that may grow;
// the file keeps its own bytes (PostData), so decoding never loses a byte.
#include <cstdint>
#include <string>

namespace ncgen {

struct wordformat_record {
    static constexpr int kSize = 64;

    std::string address[3];     // one per machining plane
    std::int16_t numberType = 0;
    std::int16_t signMode = 2;
    std::int16_t digits[4] = {4, 0, 4, 0};  // integer/decimal of unit set 0, then of unit set 1
    std::int16_t modal = 0;
    double factor = 1.0;
    double tolerance = -1.0;
    std::int16_t zeroSuppress = 0;

    // Decodes the record at p (64 bytes).
    static wordformat_record Decode(const unsigned char* p);
};

}  // namespace ncgen
