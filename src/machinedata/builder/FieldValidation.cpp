/*
 * Turns the text of numeric fields into numbers and back without regard to the locale. The two
 * field checks first look at the characters, then convert, then compare with the inclusive bounds,
 * and they write the caller's value only when they return true. The double check is built from
 * CheckNumberText, LeadingNumber and RoundToSixDecimals, while the int check does its own parsing.
 * The remaining functions produce the text a field shows.
 */
#include "machinedata/builder/FieldValidation.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace detail_fieldvalidation {

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// Strips blanks only; a tab stays and makes CheckNumberText refuse the text. A text of nothing but
// blanks becomes empty.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace detail_fieldvalidation

bool CheckBracketNeighbours(const std::string& text)
{
    // Starts at the second character because each bracket is judged by the one before it: "2(3"
    // fails at the bracket after a digit, and "()" fails as well.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char before = text[i - 1];
        if (text[i] == '(' && std::string("+-*/(").find(before) == std::string::npos)
            return false;
        if (text[i] == ')' && std::string(".0123456789)").find(before) == std::string::npos)
            return false;
    }
    return true;
}

bool CheckNumberText(const std::string& input)
{
    using detail_fieldvalidation::IsOperator;
    const std::string text = detail_fieldvalidation::Trimmed(input);
    if (!CheckBracketNeighbours(text))
        return false;
    if (text.empty())
        return true;
    int depth = 0;
    bool lastOperator = false, lastPoint = false, pointAllowed = true;
    for (const char c : text) {
        if (std::string(".0123456789+-/*()").find(c) == std::string::npos)
            return false;
        if (c == '.') {
            if (!pointAllowed || lastPoint)
                return false;
            pointAllowed = false;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (IsOperator(c)) {
            if (lastOperator)
                return false;
            // An operator begins a new number, which may have its own point: "1.5+2.5" passes,
            // "1.5.2" does not.
            pointAllowed = true;
        }
        lastOperator = IsOperator(c);
        lastPoint = c == '.';
    }
    return depth == 0 && text[0] != '/' && text.find(' ') == std::string::npos;
}

double LeadingNumber(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    // The sign is taken by hand because std::from_chars accepts no leading plus.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Only plain decimal numbers: the fields never take exponents or names.
    std::size_t end = pos;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
        ++end;
    double value = 0.0;
    const char* first = text.data() + pos;
    // A second point ends the conversion, so "1.5.2" gives 1.5. With no digits the range holds no
    // number and the result is 0.
    const auto result = std::from_chars(first, text.data() + end, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

double RoundToSixDecimals(double value)
{
    if (!std::isfinite(value))
        return value;
    // The largest double has 309 digits before the point, so sign, point and decimals fit.
    char buffer[400];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    double back = value;
    std::from_chars(buffer, printed.ptr, back, std::chars_format::fixed);
    return back;
}

std::string ShortNumberText(double value)
{
    char buffer[400];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    std::string text(buffer, printed.ptr);
    // Zeros may go only behind a point, and the loop stops at the point, so the zeros of "100."
    // survive. 0.000004 is printed as "0.00000" and ends as "0".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

bool CheckDoubleFieldText(const std::string& text, double& value, double minimum, double maximum,
                          bool allowEmpty, double defaultValue)
{
    if (text.empty()) {
        if (!allowEmpty)
            return false;
        value = defaultValue;
        return true;
    }
    if (!CheckNumberText(text))
        return false;
    // Rounding comes before the bounds are compared: with a maximum of 10, the text "10.0000004"
    // becomes 10 and passes.
    const double number = RoundToSixDecimals(LeadingNumber(text));
    if (number < minimum || number > maximum)
        return false;
    value = number;
    return true;
}

bool CheckIntFieldText(const std::string& input, int& value, int minimum, int maximum,
                       bool allowEmpty, int defaultValue)
{
    const std::string text = input.substr(0, 79);
    for (const char c : text)
        if (!(c >= '0' && c <= '9') && c != '-' && c != '+')
            return false;
    // A whole number as "%d" reads it: an optional sign, then digits.
    std::size_t pos = 0;
    // std::from_chars reads a minus itself but not a plus, so the plus is stepped over here.
    if (pos < text.size() && text[pos] == '+')
        ++pos;
    int number = 0;
    const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), number);
    // Once the plus is skipped, "+-5" would be read as -5; the second condition makes it count as
    // no number.
    const bool hasNumber = result.ec == std::errc() && !(pos == 1 && text.size() > 1 && text[1] == '-');
    // With allowEmpty a lone sign gets the default, just as an empty text does.
    if (!hasNumber) {
        // An over-long number is a fault, not "no number".
        if (allowEmpty && result.ec != std::errc::result_out_of_range) {
            value = defaultValue;
            return true;
        }
        return false;
    }
    if (number < minimum || number > maximum)
        return false;
    value = number;
    return true;
}

std::string FieldNumberText(double value)
{
    char buffer[400];
    // No precision is given, which asks for the shortest digits that read back exactly: 0.0000001
    // appears in full here, where ShortNumberText would give "0".
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (printed.ec != std::errc())
        return ShortNumberText(value);
    return std::string(buffer, printed.ptr);
}
