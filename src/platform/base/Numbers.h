#pragma once
// Numbers in files, NC programs and records are written and read in the C
// locale, whatever the user's locale says (a decimal point, never a comma).
#include <string>

namespace platform {

// printf-style formatting in the C locale, e.g. FormatC("X%.3lf Z%.3lf", x, z).
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One double with a printf conversion ("%lf", "%.5lf", "%g", "%10.3f" ...).
std::string FormatDouble(double value, const char* format = "%lf");
// "%.*lf" and "%.*g".
std::string FormatFixed(double value, int decimals);
std::string FormatGeneral(double value, int precision = 6);

// strtod / strtol in the C locale: leading blanks are skipped; end (when
// given) receives the first character not used.
double StrtodC(const char* text, const char** end = nullptr);
long StrtolC(const char* text, const char** end = nullptr, int base = 10);
// atof / atoi in the C locale: the leading number of the text, 0 when none.
double AtofC(const char* text);
int AtoiC(const char* text);
inline double AtofC(const std::string& text) { return AtofC(text.c_str()); }
inline int AtoiC(const std::string& text) { return AtoiC(text.c_str()); }

// Strict parsing: the whole text (blanks around it allowed) must be one
// finite number; value is left unchanged when it is not.
bool ParseDouble(const std::string& text, double& value);
bool ParseInt(const std::string& text, int& value);

// Cuts value in place to the given number of decimals (towards zero); with
// 0 decimals it says it cannot and leaves the value as it is.
void TruncateToDecimals(double& value, int decimals);

// ---- number texts of input fields ----
bool IsValidNumberText(const std::string& text);
bool CheckBracketNeighbours(const std::string& text);
// For expression fields that may also hold names: checks operators,
// brackets and blanks but not the characters.
bool IsValidExpression(const std::string& text);
// "2-3-4" -> "2+(-3)+(-4)", "-5" -> "+(-5)", "-(2+3)" unchanged.
std::string BracketNegativeTerms(const std::string& text);
// "-a+b" -> "-(a+b)"; the first blank becomes "+".
std::string NegateExpression(const std::string& text);
// The value as "%lf", cut before the first c: (12.7, '.') -> "12".
std::string FormatIntegerPart(double value, char c);
// Rounded through "%.*lf"; a negative count leaves the value as it is.
double RoundToDecimals(double value, int decimals);
// "12.50000" -> "12.5", "100.00000" -> "100"; a text without a point is kept.
void TrimTrailingZeros(std::string& text);
}  // namespace platform
