#include "curves/exchange/CExchangeLines.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace detail_exchangeLines {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The whole file in one read into a buffer sized from the file; a file that
// grows while it is read is read on to its end.
platform::FileException ReadFile(const std::string& path, std::string& text)
{
    text.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return platform::FileException::FromErrno(errno, path);
    struct stat st {};
    if (::fstat(fileno(file.get()), &st) != 0)
        return platform::FileException::FromErrno(errno, path);
    if (S_ISDIR(st.st_mode))
        return platform::FileException::FromErrno(EISDIR, path);
    const std::size_t size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    text.resize(size);
    std::size_t got = size > 0 ? std::fread(text.data(), 1, size, file.get()) : 0;
    // A file that grew after its size was taken is read on to its end.
    while (got == text.size() && !std::ferror(file.get())) {
        const int next = std::fgetc(file.get());
        if (next == EOF)
            break;
        text.resize(got + 65536);
        text[got++] = static_cast<char>(next);
        const std::size_t more = std::fread(text.data() + got, 1, text.size() - got, file.get());
        got += more;
        if (more == 0)
            break;
    }
    if (std::ferror(file.get())) {
        const int err = errno != 0 ? errno : EIO;
        text.clear();
        return platform::FileException::FromErrno(err, path);
    }
    text.resize(got);
    return platform::FileException{};
}

}  // namespace detail_exchangeLines

platform::FileException CExchangeLines::Load(const std::string& path)
{
    std::string text;
    platform::FileException result = detail_exchangeLines::ReadFile(path, text);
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
    const char* data = m_text.data();
    // A first count of the line ends sizes the index, so it is never moved.
    std::size_t ends = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n')))
            ++ends;
    }
    m_lines.reserve(ends + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\n' && c != '\r')
            continue;
        m_lines.emplace_back(start, i - start);
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        m_lines.emplace_back(start, size - start);
}

void CExchangeLines::CutLongLines(std::size_t width)
{
    if (width == 0)
        return;
    const bool anyLong = std::any_of(m_lines.begin(), m_lines.end(),
                                     [width](const auto& line) { return line.second > width; });
    if (!anyLong)
        return;
    std::vector<std::pair<std::size_t, std::size_t>> cut;
    cut.reserve(m_text.size() / width + m_lines.size());
    for (const auto& line : m_lines) {
        std::size_t offset = line.first;
        std::size_t left = line.second;
        do {
            const std::size_t take = std::min(left, width);
            cut.emplace_back(offset, take);
            offset += take;
            left -= take;
        } while (left > 0);
    }
    m_lines.swap(cut);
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
