/*
 * Formats doubles with a caller's format string, and cleans and writes text for DXF output,
 * without keeping any state.
 */
#include "geometry/entities/EntityFormat.h"

#include "platform/base/Numbers.h"

std::string FormatEntityValue(const std::string& format, double value)
{
    return platform::FormatC(format.c_str(), value);
}

std::string FormatEntityPoint(const std::string& format, double a, double b)
{
    // The format must hold two conversions for double, in this order.
    return platform::FormatC(format.c_str(), a, b);
}

std::string DxfSafeText(std::string text)
{
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

void WriteDxfString(std::FILE* file, const std::string& text)
{
    if (file)
        std::fwrite(text.data(), 1, text.size(), file);
}
