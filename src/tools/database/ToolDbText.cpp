/*
 * Turns stored text into values and puts message texts on screen. The number readers skip blanks,
 * take one sign themselves and leave the digits to from_chars, so the regional settings of the
 * machine play no part. Entries are cut at the first semicolon and then at commas, and the message
 * helpers end in a message box.
 */
#include "tools/database/ToolDbText.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <cctype>
#include <charconv>

namespace tooldb {

namespace detail_text {

size_t SkipBlanks(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

}  // namespace detail_text

double ReadLeadingDouble(const std::string& text)
{
    size_t i = detail_text::SkipBlanks(text);
    bool negative = false;
    // from_chars does not accept a leading '+', so the sign is taken off here and applied at the
    // end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0.0;
    const char* first = text.data() + i;
    const auto result = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    // A number too large for a double also ends here and gives 0.
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

long ReadLeadingLong(const std::string& text)
{
    size_t i = detail_text::SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

// With count 2, "A;1,2,3" gives the name "A" and the values "1" and "2,3". Without a semicolon the
// whole entry is the name and the values stay empty.
std::string SplitDefaultEntry(const std::string& entry, size_t count, std::vector<std::string>& values)
{
    values.assign(count, std::string());
    const auto semi = entry.find(';');
    const std::string name = entry.substr(0, semi);
    if (semi == std::string::npos || count == 0)
        return name;
    std::string rest = entry.substr(semi + 1);
    for (size_t k = 0; k + 1 < count; ++k) {
        const auto comma = rest.find(',');
        values[k] = rest.substr(0, comma);
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    values[count - 1] = rest;
    return name;
}

std::string FormatWithPath(const std::string& message, const std::string& path)
{
    const auto at = message.find("%s");
    // Only the first "%s" is replaced.
    if (at == std::string::npos)
        return message;
    return message.substr(0, at) + path + message.substr(at + 2);
}

void ReportStoreError(const std::string& storeText)
{
    platform::DoMessageBox(storeText.empty() ? std::string("Database error") : storeText,
                           platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void ShowMessage(unsigned stringId)
{
    platform::DoMessageBox(platform::LoadString(stringId), platform::MB_OK);
}

}  // namespace tooldb
