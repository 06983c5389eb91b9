#include "curves/exchange/CExchangeText.h"

std::string_view CExchangeText::NextLine(std::size_t& at) const
{
    const std::string_view text = Text();
    if (at >= text.size()) {
        at = text.size();
        return std::string_view();
    }
    const char* data = text.data();
    const std::size_t size = text.size();
    // Exchange files are made of short lines: one pass over the bytes finds
    // the end sooner than a search for each of the two end characters.
    std::size_t end = at;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    std::size_t next = end + 1;
    if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n')
        next = end + 2;
    if (next > size)
        next = size;
    const std::string_view line(data + at, end - at);
    at = next;
    return line;
}

std::size_t CExchangeText::SkipLines(std::size_t at, std::size_t count) const
{
    for (std::size_t i = 0; i < count && at < Size(); ++i)
        NextLine(at);
    return at < Size() ? at : Size();
}

std::size_t CExchangeText::PreviousLine(std::size_t at) const
{
    const std::string_view text = Text();
    if (at == 0 || at > text.size())
        return npos;
    // The previous line's end: CR LF, or one LF or CR.
    std::size_t end = at - 1;
    if (text[end] == '\n' && end > 0 && text[end - 1] == '\r')
        --end;
    while (end > 0 && text[end - 1] != '\n' && text[end - 1] != '\r')
        --end;
    return end;
}

std::size_t CExchangeText::Find(std::string_view keyword, std::size_t from, std::size_t end) const
{
    const std::size_t last = end < Size() ? end : Size();
    for (std::size_t at = from; at < last;) {
        const std::size_t start = at;
        if (NextLine(at) == keyword)
            return start;
    }
    return npos;
}
