/*
 * Formats and parses numbers with a decimal point whatever locale the program runs in. Formatting
 * ends in FormatV, which switches the calling thread's locale around its vsnprintf calls, while
 * parsing hands the same locale object to strtod_l and strtol_l and needs no switch. AtofC and
 * AtoiC return whatever leading number they find; ParseDouble and ParseInt look at the end pointer
 * and errno to refuse the rest.
 */
#include "platform/base/Numbers.h"

#include "platform/base/MessageService.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <locale.h>
#include <vector>

namespace platform {
namespace detail_numbers {

locale_t CLocale()
{
    // Made on the first call and kept for the rest of the run, since formatting and parsing share
    // this one object.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for the lifetime of the object.
class ThreadCLocale {
public:
    // uselocale affects only the calling thread and returns the locale it replaces, which the
    // destructor puts back.
    ThreadCLocale() : previous_(uselocale(CLocale())) {}
    ~ThreadCLocale() { uselocale(previous_); }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    locale_t previous_;
};

std::string FormatV(const char* format, va_list args)
{
    ThreadCLocale c;
    char small[128];
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass takes a copy and args stays
    // fresh for a second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // n leaves out the terminating null: 127 characters fit in small, 128 need the second pass.
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

bool OnlyBlanksFrom(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    return *p == '\0';
}

}  // namespace detail_numbers

std::string FormatC(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = detail_numbers::FormatV(format, args);
    va_end(args);
    return text;
}

std::string FormatDouble(double value, const char* format)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return FormatC(format, value);
#pragma GCC diagnostic pop
}

std::string FormatFixed(double value, int decimals)
{
    return FormatC("%.*f", decimals, value);
}

std::string FormatGeneral(double value, int precision)
{
    return FormatC("%.*g", precision, value);
}

double StrtodC(const char* text, const char** end)
{
    char* stop = nullptr;
    const double v = strtod_l(text, &stop, detail_numbers::CLocale());
    if (end != nullptr)
        *end = stop;
    return v;
}

long StrtolC(const char* text, const char** end, int base)
{
    char* stop = nullptr;
    const long v = strtol_l(text, &stop, base, detail_numbers::CLocale());
    if (end != nullptr)
        *end = stop;
    return v;
}

double AtofC(const char* text)
{
    return text ? StrtodC(text) : 0.0;
}

int AtoiC(const char* text)
{
    if (text == nullptr)
        return 0;
    const long v = StrtolC(text);
    // Clamps where long is wider than int: "3000000000" gives 2147483647.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

bool ParseDouble(const std::string& text, double& value)
{
    const char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older value would be mistaken
    // for this call's result.
    errno = 0;
    const double v = StrtodC(text.c_str(), &end);
    // Infinity and NaN fail isfinite. ERANGE also reports underflow, and the size test lets that
    // pass: "1e-320" is accepted as a tiny value, "1e400" is refused.
    if (end == text.c_str() || !detail_numbers::OnlyBlanksFrom(end) || !std::isfinite(v) ||
        (errno == ERANGE && std::fabs(v) > 1.0))
        return false;
    value = v;
    return true;
}

bool ParseInt(const std::string& text, int& value)
{
    const char* end = nullptr;
    errno = 0;
    const long v = StrtolC(text.c_str(), &end);
    if (end == text.c_str() || !detail_numbers::OnlyBlanksFrom(end) || errno == ERANGE ||
        v > INT_MAX || v < INT_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

void TruncateToDecimals(double& value, int decimals)
{
    if (decimals == 0) {
        DoMessageBox("Can't round off to zeroth digit", MB_OK);
        return;
    }
    const double scale = std::pow(10.0, decimals);
    // With 2 decimals, 2.789 becomes 278.9, then 278, then 2.78; -2.789 gives -2.78.
    value = std::trunc(value * scale) / scale;
}

}  // namespace platform
