#pragma once
// How one NC word is printed: the 64-byte word format record of the
// post-processor file, decoded. Address texts are kept as texts that may grow;
// the file keeps its own bytes (PostData), so decoding never loses a byte.
#include <cstddef>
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

    // As `*this = other`, for the token that takes a format for every word:
    // the address texts are a letter or two, copied in the room they have.
    // A field added above is copied here too.
    void CopyFrom(const wordformat_record& other) {
        for (int i = 0; i < 3; ++i) CopyText(address[i], other.address[i]);
        numberType = other.numberType;
        signMode = other.signMode;
        for (int i = 0; i < 4; ++i) digits[i] = other.digits[i];
        modal = other.modal;
        factor = other.factor;
        tolerance = other.tolerance;
        zeroSuppress = other.zeroSuppress;
    }

    // `to = from` without a call into the library when the lengths agree.
    static void CopyText(std::string& to, const std::string& from) {
        if (from.empty()) {
            to.clear();
            return;
        }
        if (to.size() != from.size()) {
            to = from;
            return;
        }
        for (std::size_t i = 0; i < from.size(); ++i) to[i] = from[i];
    }
};

}  // namespace ncgen
