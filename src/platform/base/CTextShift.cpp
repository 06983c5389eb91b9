/*
 * Adds the amount to each byte modulo 256: 250 plus 10 gives 4, and minus 10 restores 250.
 */
#include "platform/base/CTextShift.h"

namespace platform {

std::string CTextShift::Apply(const std::string& text, int amount)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(static_cast<unsigned char>(c) + amount));
    return out;
}

}  // namespace platform
