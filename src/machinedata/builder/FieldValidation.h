#pragma once
// The builder's checks of numeric edit fields. The text checks here need no
// window; ValidateDoubleField and ValidateIntField (QuillonValidate.h) apply
// them to a dialog's controls, report the fault and focus the field.
#include <string>

// True when text is an acceptable number text: digits, points, + - * / and
// brackets in sound places (an empty text is acceptable).
bool CheckNumberText(const std::string& text);
// True when every bracket stands after an acceptable character: "(" after
// one of "+-*/(", ")" after one of ".0123456789)"; the first character is free.
bool CheckBracketNeighbours(const std::string& text);

// The number a text begins with, as the C library's conversion takes it
// (leading blanks skipped, conversion stops at the first character that
// does not fit; 0 when the text does not begin with a number). Locale-free.
double LeadingNumber(const std::string& text);
// value rounded to six decimals (printed with six decimals and read back).
double RoundToSixDecimals(double value);
// The short form of a field: "%.5lf" without trailing zeros and without a
// trailing point (100.00000 -> "100", -0.50000 -> "-0.5"). Locale-free.
std::string ShortNumberText(double value);
// A stored number as a field first shows it: the shortest text that reads
// back to the same value, never in exponent form (the fields take none).
std::string FieldNumberText(double value);

// Checks a real-number field's text. Returns true when acceptable; value
// then holds the number (rounded to six decimals) or the default for an
// empty text with allowEmpty. On false value is unchanged.
bool CheckDoubleFieldText(const std::string& text, double& value, double minimum, double maximum,
                          bool allowEmpty, double defaultValue);
// Checks a whole-number field's text (digits and signs only, inclusive bounds).
bool CheckIntFieldText(const std::string& text, int& value, int minimum, int maximum,
                       bool allowEmpty, int defaultValue);
