/*
 * Reads the numbers of exchange files and converts their texts to and from UTF-8. A real goes
 * first to a quick reader for plain decimals and, when that declines, to std::from_chars, which
 * gives the same value more slowly. Characters outside Windows-1252 travel as \U+XXXX escapes,
 * which one function writes and another resolves, so both must agree on four digits and on UTF-16
 * pairs. The functions share no state.
 */
#include "curves/exchange/ExchangeNumbers.h"

#include "platform/base/Cp1252.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>

namespace detail_exchangeNumbers {

// std::from_chars skips no blanks itself, so the parsers start it at the index returned here,
// which is the text's size when there is nothing but blanks.
std::size_t SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\v' ||
                               text[i] == '\f' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return i;
}

// The first byte of a character tells how many continuation bytes must follow; C0, C1 and F5
// upwards can start none. A Windows-1252 "é" is the single byte E9, which asks for two
// continuation bytes, so "café" in that code page fails here.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int follow = 0;
        if (c < 0x80)
            follow = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            follow = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            follow = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            follow = 3;
        else
            return false;
        // The last byte needed is at i + follow and must lie inside the text, or the loop below
        // would read past its end.
        if (i + static_cast<std::size_t>(follow) >= text.size() && follow > 0)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80)
                return false;
        }
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

// Puts six bits into each continuation byte and the rest into the first: U+00E9 gives C3 (0xC0 |
// 3) and A9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The code point of the UTF-8 sequence at i (valid UTF-8 assumed: the text
// has been checked); i moves past it.
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    const auto c = static_cast<unsigned char>(text[i++]);
    int follow = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = follow == 3 ? (c & 0x07) : follow == 2 ? (c & 0x0F) : follow == 1 ? (c & 0x1F) : c;
    // The size test ends a sequence that is cut short at the end of the text instead of reading
    // on.
    for (; follow > 0 && i < text.size(); --follow)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return cp;
}

// The character of the escape \\U+XXXX at the position; 0 when there is none.
char32_t EscapeAt(const std::string& text, std::size_t at)
{
    // An escape is seven characters long; the length test comes first so that the digits can be
    // read without further checks.
    if (at + 7 > text.size() || text.compare(at, 3, "\\U+") != 0)
        return 0;
    char32_t cp = 0;
    for (std::size_t k = at + 3; k < at + 7; ++k) {
        const int d = HexDigit(text[k]);
        if (d < 0)
            return 0;
        cp = (cp << 4) | static_cast<char32_t>(d);
    }
    // \U+0000 gives 0 as well, so it counts as no escape and no null character gets into a text.
    return cp;
}

// Writes the low 16 bits as exactly four digits, leading zeros included, because EscapeAt reads
// four: 0x3A9 becomes \U+03A9. Larger code points must be split into a pair first.
void AppendEscape(std::string& out, char32_t unit)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
}

// The plain decimals that fill exchange files ("12.5", "-0.000001"), read
// without the general parser: when the digits make an integer of at most
// 2^53 and there are at most 22 of them after the point, both it and the
// power of ten are exact doubles, and their one correctly rounded quotient
// is the nearest double to the text, as the general parser gives it. False
// for anything else (an exponent, more digits), which that parser reads.
bool ParsePlainDecimal(const char* first, const char* last, double& value)
{
    static const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    const char* const whole = p;
    // With very many digits the unsigned sum wraps round, which is harmless: the count is tested
    // below, and 19 digits always fit in 64 bits.
    for (; p != last && *p >= '0' && *p <= '9'; ++p, ++count)
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    // A text such as ".5" or "inf" has no digit here and is left to the general parser.
    if (p == whole)
        return false;
    if (p != last && *p == '.') {
        const char* const point = ++p;
        for (; p != last && *p >= '0' && *p <= '9'; ++p, ++count)
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        fraction = static_cast<int>(p - point);
    }
    // The limit on fraction also keeps the index inside the table. "12.5" passes with digits 125
    // and fraction 1, giving 125 / 10; "1.5E2" is turned away, as its exponent would be lost.
    if (count > 19 || fraction > 22 || digits > (std::uint64_t{1} << 53) ||
        (p != last && (*p == 'e' || *p == 'E')))
        return false;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace detail_exchangeNumbers

int ExchangeParseInt(std::string_view text)
{
    std::size_t i = detail_exchangeNumbers::SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once the value is beyond the int range, further digits are passed over without being
        // added, so long long cannot overflow however long the number is.
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (text[i] - '0');
    }
    if (negative)
        value = -value;
    // Clamping follows the sign, so that -2147483648 is kept while 2147483648 becomes INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool ExchangeParseReal(std::string_view text, double& value)
{
    std::size_t i = detail_exchangeNumbers::SkipBlanks(text);
    // One sign at most, as for atof: from_chars takes a minus but no plus, so
    // the plus is passed over here, and a sign after it ("+-1") is no number.
    if (i < text.size() && text[i] == '+') {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            return false;
    }
    // The result goes to a local first, so that the caller's value stays unchanged on failure.
    double parsed = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    if (detail_exchangeNumbers::ParsePlainDecimal(first, last, parsed)) {
        value = parsed;
        return true;
    }
    const std::from_chars_result r = std::from_chars(first, last, parsed);
    // from_chars accepts "inf" and "nan" as numbers, hence the test for a finite result; a number
    // out of range is reported through ec.
    if (r.ec != std::errc() || r.ptr == first || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ExchangeParseIgesReal(std::string_view text, double& value)
{
    const std::size_t d = text.find_first_of("Dd");
    if (d == std::string_view::npos)
        return ExchangeParseReal(text, value);
    // Only a text with an exponent letter D costs a copy: "1.5D+2" becomes "1.5E+2" and reads as
    // 150.
    std::string copy(text);
    copy[d] = 'E';
    return ExchangeParseReal(copy, value);
}

std::string ExchangeTextToUtf8(std::string_view text)
{
    // Plain ASCII is the same in both encodings and passes as it is. The whole text is judged at
    // once: one invalid sequence makes all of it Windows-1252.
    if (detail_exchangeNumbers::IsValidUtf8(text))
        return std::string(text);
    return platform::Cp1252ToUtf8(std::string(text));
}

std::string ExchangeCp1252ToUtf8(std::string_view text)
{
    // No test for UTF-8 here: the bytes C3 A9 become two characters, where ExchangeTextToUtf8
    // keeps them as one "é".
    return platform::Cp1252ToUtf8(std::string(text));
}

std::string ExchangeResolveUnicodeEscapes(std::string text)
{
    std::size_t at = text.find("\\U+");
    if (at == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    // Everything before from has already been copied or resolved.
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find("\\U+", from)) {
        out.append(text, from, at - from);
        char32_t cp = detail_exchangeNumbers::EscapeAt(text, at);
        std::size_t length = 7;
        // A character above the basic plane comes as its UTF-16 pair.
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const char32_t low = detail_exchangeNumbers::EscapeAt(text, at + 7);
            // \U+D83D\U+DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high half without
            // its low half gives 0 and is refused below.
            cp = low >= 0xDC00 && low <= 0xDFFF ? 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00) : 0;
            length = 14;
        }
        // Only the backslash is copied and the search goes on right after it, so the text stays as
        // written and a good escape that follows a broken one is still found.
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += text[at];
            from = at + 1;
            continue;
        }
        detail_exchangeNumbers::AppendUtf8(out, cp);
        from = at + length;
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string ExchangeUtf8ToDxfText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t cp = detail_exchangeNumbers::DecodeUtf8(utf8, i);
        // Converting one character at a time shows which ones the code page lacks. A real question
        // mark is ASCII and was copied above, so a '?' here is taken as a failed conversion.
        const std::string single = platform::Utf8ToCp1252(std::string(utf8.substr(start, i - start)));
        if (single.size() == 1 && single[0] != '?') {
            out += single;
        } else if (cp >= 0x10000) {
            // The pair is the reverse of what ExchangeResolveUnicodeEscapes joins: U+1F600 leaves
            // 0xF600, whose upper bits give D83D and whose lower ten give DE00.
            const char32_t v = cp - 0x10000;
            detail_exchangeNumbers::AppendEscape(out, 0xD800 + (v >> 10));
            detail_exchangeNumbers::AppendEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            detail_exchangeNumbers::AppendEscape(out, cp);
        }
    }
    return out;
}
