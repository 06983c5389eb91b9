/*
 * Keeps a file's text as one string with an index of line starts, and hands out lines as views
 * into that string. Load reads the file and gives it to Assign, which replaces the text and has
 * Split rebuild the index; CutLongLines rewrites only the index. Line works out a line from two
 * neighbouring starts, and Find compares through Line. Views become invalid with the next Load or
 * Assign.
 */
#include "curves/exchange/CExchangeLines.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace detail_exchangeLines {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The whole file in one read into a buffer sized from the file; a file that
// grows while it is read is read on to its end.
platform::FileException ReadFile(const std::string& path, std::string& text, std::uint64_t maxBytes)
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
    // A pipe reports no size, so it starts at 0 and is read wholly by the loop below.
    const std::size_t size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    if (size > maxBytes)
        return platform::FileException::TooLarge(path, size, maxBytes);
    text.resize(size);
    std::size_t got = size > 0 ? std::fread(text.data(), 1, size, file.get()) : 0;
    // A file that grew after its size was taken is read on to its end.
    while (got == text.size() && !std::ferror(file.get())) {
        // A full buffer does not show whether the file has ended; reading one more byte does,
        // before the buffer is enlarged.
        const int next = std::fgetc(file.get());
        if (next == EOF)
            break;
        text.resize(got + 65536);
        text[got++] = static_cast<char>(next);
        const std::size_t more = std::fread(text.data() + got, 1, text.size() - got, file.get());
        got += more;
        if (got > maxBytes) {
            // Swapping with an empty string releases the large buffer, which clear() need not do.
            std::string().swap(text);
            return platform::FileException::TooLarge(path, got, maxBytes);
        }
        if (more == 0)
            break;
    }
    if (std::ferror(file.get())) {
        // A read error without an errno still has to be reported as a failure, hence EIO.
        const int err = errno != 0 ? errno : EIO;
        text.clear();
        return platform::FileException::FromErrno(err, path);
    }
    // Cuts off the unused tail when the file shrank or the last block was not filled.
    text.resize(got);
    return platform::FileException{};
}

}  // namespace detail_exchangeLines

platform::FileException CExchangeLines::Load(const std::string& path)
{
    std::string text;
    platform::FileException result = detail_exchangeLines::ReadFile(path, text, kMaxFileBytes);
    // A failed load also replaces the old content, leaving no lines.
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
    m_starts.clear();
    const std::size_t size = m_text.size();
    const char* data = m_text.data();
    // A first count of the line ends sizes the index, so it is never moved.
    std::size_t ends = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Must count as the loop below does: CR LF is one end, counted at its LF.
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n')))
            ++ends;
    }
    m_starts.reserve(ends + 2);
    if (size == 0)
        return;
    m_starts.push_back(0);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\n' && c != '\r')
            continue;
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        // Text that ends with a line end gets its closing entry here: "a\r\nb\n" gives 0, 3, 5,
        // which is two lines.
        m_starts.push_back(i + 1);
    }
    // The text's end closes a last line without a line end.
    if (m_starts.back() < size)
        m_starts.push_back(size);
}

void CExchangeLines::CutLongLines(std::size_t width)
{
    if (width == 0)
        return;
    bool anyLong = false;
    for (std::size_t i = 0; i < Count() && !anyLong; ++i)
        anyLong = Line(i).size() > width;
    if (!anyLong)
        return;
    // A piece ends with no line end of its own, so it runs to the next start.
    std::vector<std::size_t> cut;
    cut.reserve(m_text.size() / width + m_starts.size());
    for (std::size_t i = 0; i < Count(); ++i) {
        const std::size_t start = m_starts[i];
        const std::size_t length = Line(i).size();
        for (std::size_t offset = width; offset < length; offset += width)
            cut.push_back(start + offset - width);
        // The start of the last piece. With width 10, length 25 gives 0, 10 and 20; length 20
        // gives 0 and 10, because length - 1 avoids an empty piece.
        cut.push_back(start + (length > width ? (length - 1) / width * width : 0));
    }
    // The end of the text must stay the final entry, since Count and Line rely on it.
    cut.push_back(m_starts.back());
    m_starts.swap(cut);
}

std::string_view CExchangeLines::Line(std::size_t index) const
{
    if (index + 1 >= m_starts.size())
        return std::string_view();
    const std::size_t start = m_starts[index];
    std::size_t end = m_starts[index + 1];
    const char* data = m_text.data();
    if (end > start && data[end - 1] == '\n') {
        --end;
        // Testing end > start again keeps the look back inside this line; for the text "\n" it
        // would otherwise read before the buffer.
        if (end > start && data[end - 1] == '\r')
            --end;
    } else if (end > start && data[end - 1] == '\r') {
        --end;
    }
    return std::string_view(data + start, end - start);
}

std::size_t CExchangeLines::Find(std::string_view keyword, std::size_t from, std::size_t end) const
{
    const std::size_t last = end < Count() ? end : Count();
    for (std::size_t i = from; i < last; ++i) {
        if (Line(i) == keyword)
            return i;
    }
    return npos;
}
