/*
 * Checks, rewrites and formats numbers and simple arithmetic as text. The two validity checks trim
 * outer blanks, accept empty text and then scan characters; they judge form only and compute
 * nothing. The rewriting functions put brackets around negative parts of an expression. The last
 * three work on single numbers, cutting, rounding or shortening their decimal text.
 */
#include "platform/base/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace platform {

namespace detail_numbertexts {

const char* const kNumberChars = ".0123456789+-/*()";
const char* const kOperators = "+-*/";

// strchr also finds the terminating zero of the set, so a zero character has to be ruled out
// first.
bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

std::string TrimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace detail_numbertexts

// Looks only at the character before each bracket, so the first character is not judged. "2(3)"
// fails because a digit stands before the opening bracket, "()" because an opening one stands
// before the closing one.
bool CheckBracketNeighbours(const std::string& text)
{
    namespace d = detail_numbertexts;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char before = text[i - 1];
        if (text[i] == '(' && !d::IsOneOf(before, "+-*/("))
            return false;
        if (text[i] == ')' && !d::IsOneOf(before, ".0123456789)"))
            return false;
    }
    return true;
}

bool IsValidNumberText(const std::string& input)
{
    namespace d = detail_numbertexts;
    const std::string text = d::TrimBlanks(input);
    if (!CheckBracketNeighbours(text))
        return false;
    if (text.empty())
        return true;
    int depth = 0;
    bool lastOperator = false;
    bool lastPoint = false;
    // One point is allowed per number, and only an operator allows the next: "1.5+.5" passes,
    // "1.5.2" fails at its second point.
    bool pointAllowed = true;
    for (char c : text) {
        if (!d::IsOneOf(c, d::kNumberChars))
            return false;  // blanks inside the text included
        if (c == '.') {
            if (!pointAllowed || lastPoint)
                return false;
            pointAllowed = false;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (d::IsOneOf(c, d::kOperators)) {
            // Two operators in a row fail, but a bracket between them resets the flag: "1+-2" is
            // refused, "1+(-2)" accepted.
            if (lastOperator)
                return false;
            pointAllowed = true;
        }
        lastOperator = d::IsOneOf(c, d::kOperators);
        lastPoint = c == '.';
    }
    return depth == 0 && text[0] != '/';
}

// Looser than IsValidNumberText: letters and other characters pass, as only operator pairs, "/.",
// inner blanks, bracket counts and a leading '/' are tested.
bool IsValidExpression(const std::string& input)
{
    namespace d = detail_numbertexts;
    const std::string text = d::TrimBlanks(input);
    if (text.empty())
        return true;
    int open = 0;
    int close = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        // The last character gets a zero as its neighbour, which matches no operator.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (d::IsOneOf(c, d::kOperators) && d::IsOneOf(next, d::kOperators))
            return false;
        if (c == '/' && next == '.')
            return false;
        if (c == ' ' || c == '\t')
            return false;
        open += c == '(';
        close += c == ')';
    }
    return open == close && text[0] != '/';
}

// Turns each subtraction into adding a bracketed negative term: "1-2-3" becomes "1+(-2)+(-3)". A
// minus directly before an opening bracket stays as it is, so "5-(2)" is unchanged.
std::string BracketNegativeTerms(const std::string& text)
{
    if (text.find('-') == std::string::npos)
        return text;
    std::string out;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            if (open)
                out += ')';
            open = false;
            if (i + 1 < text.size() && text[i + 1] == '(') {
                out += '-';
            } else {
                out += "+(-";
                open = true;
            }
            continue;
        }
        // Brackets count as part of the open term. In "(5-3)*2" the given bracket closes the new
        // one and the '*' adds the outer one, giving "(5+(-3))*2".
        if (open && !detail_numbertexts::IsOneOf(c, "0123456789.()")) {
            out += ')';
            open = false;
        }
        out += c;
    }
    if (open)
        out += ')';
    return out;
}

// A leading minus is made to cover the whole text, and the first space becomes a plus: "-1 2"
// gives "-(1+2)". Without a leading minus no brackets are added.
std::string NegateExpression(const std::string& input)
{
    std::string text = input;
    const auto blank = text.find(' ');
    if (blank != std::string::npos)
        text[blank] = '+';
    if (!text.empty() && text[0] == '-')
        return "-(" + text.substr(1) + ")";
    return text;
}

// The formatted text is cut at the first c; if c does not occur, all of it is returned.
std::string FormatIntegerPart(double value, char c)
{
    std::string text = FormatDouble(value, "%lf");
    const auto at = text.find(c);
    if (at != std::string::npos)
        text.erase(at);
    return text;
}

// Rounds by writing the number with that many decimals and reading it back. Negative counts,
// infinities and NaN return the value unchanged.
double RoundToDecimals(double value, int decimals)
{
    if (decimals < 0 || !std::isfinite(value))
        return value;
    double result = value;
    ParseDouble(FormatFixed(value, decimals), result);
    return result;
}

// "2.500" becomes "2.5" and "3.000" becomes "3", while "100" has no point and keeps its zeros.
// Anything from a second point on is dropped.
void TrimTrailingZeros(std::string& text)
{
    const auto point = text.find('.');
    if (point == std::string::npos)
        return;
    const std::string whole = text.substr(0, point);
    std::string fraction;
    for (std::size_t i = point + 1; i < text.size() && text[i] != '.'; ++i)
        fraction += text[i];
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    text = fraction.empty() ? whole : whole + "." + fraction;
}

}  // namespace platform
