#include "interpreter/NCText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace nctext {

namespace detail_nctext {

// Digits kept of a long mantissa: more than any double can tell apart, and
// few enough that the conversion stays quick whatever the length of the text.
constexpr std::size_t kMaxSignificantDigits = 800;

std::size_t SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

}  // namespace detail_nctext

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::string_view TrimBlockEnd(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && (IsSpace(text[end - 1]) || text[end - 1] == ';'))
        --end;
    return text.substr(0, end);
}

bool IsNumber(std::string_view text, char decimalPoint)
{
    std::size_t i = detail_nctext::SkipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == decimalPoint && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

double ToDecimal(std::string_view text, char decimalPoint)
{
    namespace d = detail_nctext;
    std::size_t i = d::SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The common case first: up to 15 significant digits and a power of ten
    // that a double holds exactly give the correctly rounded value by one
    // division or product.
    {
        static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        int64_t mantissa = 0;
        int significant = 0;
        int decimals = 0;
        bool seenPoint = false;
        bool seenDigit = false;
        std::size_t j = i;
        for (; j < text.size(); ++j) {
            const char c = text[j];
            if (c >= '0' && c <= '9') {
                seenDigit = true;
                if (significant > 0 || c != '0')
                    ++significant;
                mantissa = mantissa * 10 + (c - '0');
                if (seenPoint)
                    ++decimals;
                if (significant > 15 || decimals > 22)
                    break;
            } else if (c == decimalPoint && !seenPoint) {
                seenPoint = true;
            } else {
                j = text.size() + 1;   // the end of the number: done
                break;
            }
        }
        if (j >= text.size() && significant <= 15 && decimals <= 22) {
            if (!seenDigit)
                return 0.0;
            const double value = static_cast<double>(mantissa) / kPowers[decimals];
            return negative ? -value : value;
        }
    }
    // The mantissa's significant digits and the power of ten of its last one.
    std::string digits;
    long long exponent = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (digits.empty() && c == '0') {
                if (point)
                    --exponent;
                continue;
            }
            if (digits.size() < d::kMaxSignificantDigits) {
                digits.push_back(c);
                if (point)
                    --exponent;
            } else if (!point) {
                ++exponent;
            }
        } else if (c == decimalPoint && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit || digits.empty())
        return 0.0;
    const long long magnitude = exponent + static_cast<long long>(digits.size());
    if (magnitude > 400)
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    if (magnitude < -400)
        return 0.0;
    digits += 'e';
    digits += std::to_string(exponent);
    double value = 0.0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
    else if (res.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

int64_t ToInteger(std::string_view text)
{
    std::size_t i = detail_nctext::SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const int64_t limit = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (value > (limit - digit) / 10)
            return negative ? -limit : limit;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

bool ProgramText::Read(const std::string& path, std::uint64_t maxBytes)
{
    m_content.reset();
    m_size = 0;
    m_starts.clear();
    m_tooLarge = false;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // The text may hold maxBytes, and must stay below 4 GiB to be indexed.
    const unsigned long long indexable = std::numeric_limits<uint32_t>::max();
    const unsigned long long limit = maxBytes >= indexable ? indexable : maxBytes + 1ull;
    if (static_cast<unsigned long long>(info.st_size) >= limit) {
        m_tooLarge = true;
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // A file that grew since it was measured is read to its end all the same.
    std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    m_content.reset(new char[capacity]);
    bool failed = false;
    for (;;) {
        m_size += std::fread(m_content.get() + m_size, 1, capacity - m_size, f);
        if (m_size < capacity || std::ferror(f))
            break;
        if (capacity >= limit) {
            failed = true;
            break;
        }
        const std::size_t grown = std::min<std::size_t>(capacity * 2, limit);
        std::unique_ptr<char[]> bigger(new char[grown]);
        std::memcpy(bigger.get(), m_content.get(), m_size);
        m_content = std::move(bigger);
        capacity = grown;
    }
    m_tooLarge = m_size >= limit;
    failed = failed || std::ferror(f) != 0 || m_tooLarge;
    std::fclose(f);
    if (failed) {
        m_content.reset();
        m_size = 0;
        return false;
    }
    // Counted first, so that the index is made once at its size.
    const std::size_t size = m_size;
    const char* data = m_content.get();
    auto eachLine = [data, size](auto&& visit) {
        std::size_t start = 0;
        while (start < size) {
            const void* lf = std::memchr(data + start, '\n', size - start);
            const std::size_t feed = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
            const void* cr = std::memchr(data + start, '\r', feed - start);
            visit(start);
            if (!cr)
                start = feed + 1;
            else if (static_cast<const char*>(cr) + 1 == data + feed)
                start = feed + 1;   // carriage return and line feed
            else
                start = static_cast<std::size_t>(static_cast<const char*>(cr) - data) + 1;   // carriage return alone
        }
    };
    std::size_t lines = 0;
    eachLine([&lines](std::size_t) { ++lines; });
    m_starts.reserve(lines);
    eachLine([this](std::size_t start) { m_starts.push_back(static_cast<uint32_t>(start)); });
    return true;
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    ProgramText text;
    if (!text.Read(path))
        return false;
    for (std::size_t i = 0; i < text.LineCount(); ++i)
        lines.emplace_back(text.Line(i));
    return true;
}

}  // namespace nctext
