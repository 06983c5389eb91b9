#pragma once
// Numbers and texts of exchange files. Numbers are read in the C locale,
// whatever the user's locale: a decimal point, never a comma.
#include <string>
#include <string_view>

// As atoi: leading blanks, a sign and digits; 0 when the text starts with
// no number. Values beyond the int range are clamped to it.
int ExchangeParseInt(std::string_view text);
// As atof: the leading number of the text (leading blanks allowed, E form).
// False, with the value unchanged, when the text starts with no number or
// the number is not finite (nan, inf, out of range).
bool ExchangeParseReal(std::string_view text, double& value);
// An IGES real: as ExchangeParseReal, with D (or d) accepted as the
// exponent letter ("1.5D+2", "1.5D2", "1.5D-2").
bool ExchangeParseIgesReal(std::string_view text, double& value);
// DXF files before release 2007 hold names and texts in the Windows code
// page: text that is not valid UTF-8 is taken as Windows-1252.
std::string ExchangeTextToUtf8(std::string_view text);
// Windows-1252 bytes as UTF-8.
std::string ExchangeCp1252ToUtf8(std::string_view text);
// Resolves the \U+XXXX escapes of DXF texts and names (four hex digits, a
// character of the basic plane) into UTF-8; other text stays as it is.
std::string ExchangeResolveUnicodeEscapes(std::string text);
// UTF-8 as a DXF file of code page ANSI_1252 holds it: Windows-1252 bytes,
// every character outside that code page as \U+XXXX (above the basic plane
// as its UTF-16 pair).
std::string ExchangeUtf8ToDxfText(std::string_view utf8);
