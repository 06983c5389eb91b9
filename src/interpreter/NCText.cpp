#include "interpreter/NCText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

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

// The powers of ten that a double holds exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace detail_nctext

bool ReadNumber(std::string_view text, char decimalPoint, double& value)
{
    namespace d = detail_nctext;
    // IsNumber's test and ToDecimal's common case in one pass.
    std::size_t i = d::SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint64_t mantissa = 0;
    int significant = 0;
    int decimals = 0;
    int point = 0;
    bool digits = false;
    bool exact = true;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
        if (digit < 10) {
            digits = true;
            if (exact) {
                mantissa = mantissa * 10 + digit;
                significant += mantissa != 0;
                decimals += point;
                exact = significant <= 15 && decimals <= 22;
            }
        } else if (c == decimalPoint && point == 0) {
            point = 1;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    if (!exact) {
        value = ToDecimal(text, decimalPoint);
        return true;
    }
    const double magnitude = static_cast<double>(mantissa) / d::kPowers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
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
        const char* at = text.data() + i;
        const char* const end = text.data() + text.size();
        uint64_t mantissa = 0;
        int significant = 0;
        int decimals = 0;
        int point = 0;   // 1 after the decimal point
        bool seenDigit = false;
        bool exact = true;
        for (; at < end; ++at) {
            const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0';
            if (digit < 10) {
                seenDigit = true;
                mantissa = mantissa * 10 + digit;
                // Leading zeros are not significant: the mantissa is still 0.
                significant += mantissa != 0;
                decimals += point;
                if (significant > 15 || decimals > 22) {
                    exact = false;
                    break;
                }
            } else if (*at == decimalPoint && point == 0) {
                point = 1;
            } else {
                break;   // the end of the number
            }
        }
        if (exact) {
            if (!seenDigit)
                return 0.0;
            const double value = static_cast<double>(mantissa) / d::kPowers[decimals];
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

namespace detail_nctext {

// The first buffer of a reader, and of the line count, at most.
constexpr std::size_t kReadChunk = 1 << 16;
// At least, so that a file that grew since it was measured is not read in
// slivers.
constexpr std::size_t kLeastChunk = 256;

// A buffer for a file of that size: the whole file and one byte more (which
// shows its end in the same read), within the bounds above.
std::size_t ChunkFor(uint64_t fileSize)
{
    return fileSize >= kReadChunk ? kReadChunk : std::max(kLeastChunk, static_cast<std::size_t>(fileSize) + 1);
}

// Reads up to `size` bytes at `offset`; -1 on a read error.
long long ReadAt(int file, char* into, std::size_t size, uint64_t offset)
{
    for (;;) {
        const ssize_t got = ::pread(file, into, size, static_cast<off_t>(offset));
        if (got >= 0)
            return got;
        if (errno != EINTR)
            return -1;
    }
}

}  // namespace detail_nctext

ProgramText::~ProgramText()
{
    if (m_file >= 0)
        ::close(m_file);
}

bool ProgramText::Read(const std::string& path, uint64_t maxBytes)
{
    namespace d = detail_nctext;
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
    m_size = 0;
    m_lines = 0;
    m_tooLarge = false;
    m_held.reset();
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat info {};
    const uint64_t limit = maxBytes == UINT64_MAX ? UINT64_MAX : maxBytes + 1;
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) >= limit) {
        m_tooLarge = true;
        ::close(file);
        return false;
    }
    // Counted in one pass: each line end, and a last line without one. A
    // file that grew since it was measured is counted to its end all the same.
    const std::size_t chunkSize = d::ChunkFor(static_cast<uint64_t>(info.st_size));
    std::unique_ptr<char[]> chunk(new char[chunkSize]);
    uint64_t offset = 0;
    std::size_t lines = 0;
    bool pendingCarriageReturn = false;   // the last chunk ended with a CR
    char last = '\n';
    bool whole = false;   // the first read reached the end of the file
    for (;;) {
        const long long got = d::ReadAt(file, chunk.get(), chunkSize, offset);
        if (got < 0 || offset + static_cast<uint64_t>(got) >= limit) {
            m_tooLarge = got >= 0;
            ::close(file);
            return false;
        }
        if (got == 0)
            break;
        const char* data = chunk.get();
        const std::size_t size = static_cast<std::size_t>(got);
        if (pendingCarriageReturn && data[0] != '\n')
            ++lines;   // a carriage return alone
        lines += static_cast<std::size_t>(std::count(data, data + size, '\n'));
        // Carriage returns not followed by a line feed end lines of their own.
        for (const char* cr = static_cast<const char*>(std::memchr(data, '\r', size)); cr;) {
            const std::size_t at = static_cast<std::size_t>(cr - data);
            if (at + 1 < size && data[at + 1] != '\n')
                ++lines;
            cr = at + 1 < size ? static_cast<const char*>(std::memchr(cr + 1, '\r', size - at - 1)) : nullptr;
        }
        pendingCarriageReturn = data[size - 1] == '\r';
        last = data[size - 1];
        whole = offset == 0 && size < chunkSize;
        offset += static_cast<uint64_t>(got);
        // A read that fills less than its buffer has reached the end of a
        // regular file: asking again would only read nothing.
        if (size < chunkSize)
            break;
    }
    if (offset == 0)
        whole = true;
    if (pendingCarriageReturn)
        ++lines;
    else if (offset > 0 && last != '\n')
        ++lines;   // the last line has no line end
    // Line numbers are 32-bit in the record files.
    if (lines > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        m_tooLarge = true;
        ::close(file);
        return false;
    }
    m_file = file;
    m_size = offset;
    m_lines = lines;
    if (whole)
        m_held = std::move(chunk);
    return true;
}

ProgramText::Reader::Reader(const ProgramText& text, LinePlace from)
    : m_text(text), m_bufferOffset(from.offset), m_nextIndex(from.index)
{
    m_place = from;
    if (m_text.m_held && from.offset <= m_text.m_size)
        ReadHeld(from.offset);
}

void ProgramText::Reader::ReadHeld(uint64_t offset)
{
    m_data = m_text.m_held.get();
    m_held = true;
    m_bufferOffset = 0;
    m_begin = static_cast<std::size_t>(offset);
    m_end = static_cast<std::size_t>(m_text.m_size);
    m_scanned = m_begin;
    m_carriageReturnKnown = false;
    m_atEnd = false;
}

void ProgramText::Reader::Seek(LinePlace to)
{
    if (m_text.m_held && to.offset <= m_text.m_size) {
        ReadHeld(to.offset);
    } else if (!m_held && to.offset >= m_bufferOffset && to.offset - m_bufferOffset <= m_end) {
        m_begin = static_cast<std::size_t>(to.offset - m_bufferOffset);
    } else {
        m_data = m_buffer.get();
        m_held = false;
        m_bufferOffset = to.offset;
        m_begin = 0;
        m_end = 0;
        m_atEnd = false;
    }
    m_scanned = m_begin;
    m_carriageReturnKnown = false;
    m_skipping = false;
    m_lastCut = false;
    m_place = to;
    m_nextIndex = to.index;
}

bool ProgramText::Reader::Fill()
{
    namespace d = detail_nctext;
    if (m_text.m_file < 0) {
        m_atEnd = true;
        return false;
    }
    if (m_held) {
        // The held text ends where the file ended when it was counted; a
        // file that grew since goes on in a buffer of the reader's own, which
        // starts with the line in progress.
        char more[d::kLeastChunk];
        const long long got = d::ReadAt(m_text.m_file, more, sizeof more, m_text.m_size);
        if (got <= 0) {
            m_atEnd = true;
            return false;
        }
        const std::size_t rest = m_end - m_begin;
        const std::size_t needed = rest + static_cast<std::size_t>(got);
        if (!m_buffer || m_capacity < needed) {
            m_capacity = std::max(d::ChunkFor(m_text.m_size), needed);
            m_buffer.reset(new char[m_capacity]);
        }
        std::memcpy(m_buffer.get(), m_data + m_begin, rest);
        std::memcpy(m_buffer.get() + rest, more, static_cast<std::size_t>(got));
        m_data = m_buffer.get();
        m_held = false;
        m_bufferOffset = m_begin;
        m_scanned -= m_begin;
        m_begin = 0;
        m_end = needed;
        m_carriageReturnKnown = false;
        return true;
    }
    // The line in progress moves to the front; a buffer it fills grows.
    if (m_begin > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
        m_bufferOffset += m_begin;
        m_end -= m_begin;
        m_scanned -= m_begin;
        m_begin = 0;
    }
    m_carriageReturnKnown = false;
    if (m_end == m_capacity) {
        const std::size_t capacity = m_capacity == 0 ? d::ChunkFor(m_text.m_size) : m_capacity * 2;
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (m_end > 0)
            std::memcpy(grown.get(), m_buffer.get(), m_end);
        m_buffer = std::move(grown);
        m_data = m_buffer.get();
        m_capacity = capacity;
    }
    const long long got =
        d::ReadAt(m_text.m_file, m_buffer.get() + m_end, m_capacity - m_end, m_bufferOffset + m_end);
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += static_cast<std::size_t>(got);
    return true;
}

bool ProgramText::Reader::SkipRestOfCutLine()
{
    // The rest of a cut line goes, up to and with its line end, so that
    // the lines after it keep their numbers.
    for (;;) {
        const char* data = m_data;
        std::size_t at = m_begin;
        while (at < m_end && data[at] != '\n' && data[at] != '\r')
            ++at;
        if (at < m_end && data[at] == '\n') {
            m_begin = at + 1;
            break;
        }
        if (at + 1 < m_end || (at < m_end && m_atEnd)) {
            m_begin = at + 1 < m_end && data[at + 1] == '\n' ? at + 2 : at + 1;
            break;
        }
        // No line end read yet, or a carriage return whose line feed may follow.
        m_begin = at;
        if (!Fill()) {
            m_begin = m_end;
            break;
        }
    }
    m_skipping = false;
    m_scanned = m_begin;
    m_carriageReturnKnown = false;
    return m_begin < m_end || !m_atEnd;
}

bool ProgramText::Reader::Next(std::string_view& line)
{
    m_lastCut = false;
    if (m_skipping)
        SkipRestOfCutLine();
    for (;;) {
        const char* data = m_data;
        const char* feed = m_scanned < m_end
                               ? static_cast<const char*>(std::memchr(data + m_scanned, '\n', m_end - m_scanned))
                               : nullptr;
        const std::size_t stop = feed ? static_cast<std::size_t>(feed - data) : m_end;
        m_scanned = stop;
        // Most programs hold no carriage return, or one at the end of each
        // line: where the next one stands is looked up once for all lines
        // before it.
        if (!m_carriageReturnKnown || m_carriageReturn < m_begin) {
            const void* cr = m_begin < m_end ? std::memchr(data + m_begin, '\r', m_end - m_begin) : nullptr;
            m_carriageReturn = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : m_end;
            m_carriageReturnKnown = true;
        }
        std::size_t lineEnd = stop;
        std::size_t next = stop + 1;
        bool found = feed != nullptr;
        if (m_carriageReturn < stop) {
            lineEnd = m_carriageReturn;
            if (lineEnd + 1 < m_end) {
                next = data[lineEnd + 1] == '\n' ? lineEnd + 2 : lineEnd + 1;
                found = true;
            } else if (m_atEnd) {
                next = lineEnd + 1;   // a carriage return ends the file
                found = true;
            } else {
                found = false;        // a line feed may follow in the next read
            }
        }
        if (!found && m_atEnd) {
            if (m_begin >= m_end)
                return false;
            lineEnd = m_end;
            next = m_end;
            found = true;
        }
        if (found) {
            line = std::string_view(data + m_begin, lineEnd - m_begin);
            m_place.offset = m_bufferOffset + m_begin;
            m_place.index = m_nextIndex++;
            m_begin = next;
            if (m_scanned < m_begin)
                m_scanned = m_begin;
            return true;
        }
        // A line longer than any block is cut: a file of one endless line
        // must not take the memory of its size.
        if (m_end - m_begin >= kMaxLineBytes) {
            line = std::string_view(data + m_begin, kMaxLineBytes);
            m_place.offset = m_bufferOffset + m_begin;
            m_place.index = m_nextIndex++;
            m_begin += kMaxLineBytes;
            m_scanned = m_begin;
            m_skipping = true;
            m_lastCut = true;
            return true;
        }
        if (!Fill() && m_begin >= m_end)
            return false;
    }
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    ProgramText text;
    if (!text.Read(path))
        return false;
    ProgramText::Reader reader(text);
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    return true;
}

}  // namespace nctext
