#pragma once
// Conversion between UTF-8 (all strings inside the program) and the
// single-byte Windows-1252 code page that archive strings are stored in.
#include <string>

namespace platform {

// Every character that Windows-1252 cannot represent, and every malformed
// UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1252(const std::string& utf8);
std::string Cp1252ToUtf8(const std::string& bytes);

}  // namespace platform
