#include "curves/exchange/CExchangeLines.h"

#include "platform/base/AtomicFile.h"

platform::FileException CExchangeLines::Load(const std::string& path)
{
    std::string text;
    platform::FileException result = platform::ReadWholeFile(path, text);
    Assign(result.Failed() ? std::string() : std::move(text));
    return result;
}

void CExchangeLines::Assign(std::string text)
{
    m_text = std::move(text);
    Split();
}

void CExchangeLines::Split()
{
    m_lines.clear();
    const std::size_t size = m_text.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = m_text[i];
        if (c != '\n' && c != '\r')
            continue;
        m_lines.emplace_back(start, i - start);
        if (c == '\r' && i + 1 < size && m_text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        m_lines.emplace_back(start, size - start);
}

std::string_view CExchangeLines::Line(std::size_t index) const
{
    if (index >= m_lines.size())
        return std::string_view();
    return std::string_view(m_text.data() + m_lines[index].first, m_lines[index].second);
}

std::size_t CExchangeLines::Find(std::string_view keyword, std::size_t from, std::size_t end) const
{
    const std::size_t last = end < m_lines.size() ? end : m_lines.size();
    for (std::size_t i = from; i < last; ++i) {
        if (m_lines[i].second == keyword.size() && Line(i) == keyword)
            return i;
    }
    return npos;
}
