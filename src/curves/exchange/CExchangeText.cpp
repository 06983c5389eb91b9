#include "curves/exchange/CExchangeText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace detail_exchangeText {

// Where the first LF or CR at or after `at` is; `size` when there is none.
// Exchange files are made of short lines: one pass over the bytes finds the
// end sooner than a search for each of the two end characters, and sixteen
// bytes are looked at together while as many are left.
inline std::size_t LineEnd(const char* data, std::size_t at, std::size_t size)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (ends != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(ends)));
    }
#endif
    while (at < size && data[at] != '\n' && data[at] != '\r')
        ++at;
    return at;
}

}  // namespace detail_exchangeText

std::string_view CExchangeText::NextLine(std::size_t& at) const
{
    const std::string_view text = Text();
    if (at >= text.size()) {
        at = text.size();
        return std::string_view();
    }
    const char* data = text.data();
    const std::size_t size = text.size();
    const std::size_t end = detail_exchangeText::LineEnd(data, at, size);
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
