#pragma once
// Keeps a text out of plain sight by adding a fixed amount to every byte
// (8-bit, wrapping); Unshift takes it off again. Not encryption: it only
// keeps the profile copy of the database password from being read at a glance.
#include <string>

namespace platform {

class CTextShift {
public:
    explicit CTextShift(int shift) : shift_(shift) {}

    std::string Shift(const std::string& text) const { return Apply(text, shift_); }
    std::string Unshift(const std::string& text) const { return Apply(text, -shift_); }

private:
    static std::string Apply(const std::string& text, int amount);
    int shift_;
};

}  // namespace platform
