#pragma once
// Text helpers of the interpreter: line reading, trimming and the conversion
// of NC word values. Conversions are locale-free.
#include <cstdint>
#include <string>
#include <vector>

namespace nctext {

// White space as the interpreter trims it from the right.
bool IsSpace(char c);
bool IsLetter(char c);
std::string TrimRight(const std::string& text);
// Trailing white space and end-of-block semicolons ("M30;") removed.
std::string TrimBlockEnd(const std::string& text);

// The value text converted as a decimal number: leading blanks skipped, an
// optional sign, digits with at most one decimal point (the machine's decimal
// character); conversion stops at the first character that does not fit.
// Nothing convertible gives 0.
double ToDecimal(const std::string& text, char decimalPoint);
// The same as a whole number: leading blanks, sign, digits; saturates at the
// int64 limits instead of overflowing.
int64_t ToInteger(const std::string& text);

// Reads a text file into its lines as a text reader returns them: split at
// line feeds, a carriage return before the feed removed, a last line without
// line end counted. False when the file cannot be opened.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace nctext
