#include "curves/exchange/ExchangeNumbers.h"

#include "platform/base/Cp1252.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace detail_exchangeNumbers {

std::size_t SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\v' ||
                               text[i] == '\f' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return i;
}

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
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (text[i] - '0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool ExchangeParseReal(std::string_view text, double& value)
{
    std::size_t i = detail_exchangeNumbers::SkipBlanks(text);
    if (i < text.size() && text[i] == '+')
        ++i;
    // from_chars takes no second sign; "+-1" is no number for atof either.
    if (i < text.size() && text[i] == '-' && i + 1 < text.size() &&
        (text[i + 1] == '+' || text[i + 1] == '-'))
        return false;
    double parsed = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(first, last, parsed);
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
    std::string copy(text);
    copy[d] = 'E';
    return ExchangeParseReal(copy, value);
}

std::string ExchangeTextToUtf8(std::string_view text)
{
    if (detail_exchangeNumbers::IsValidUtf8(text))
        return std::string(text);
    return platform::Cp1252ToUtf8(std::string(text));
}
