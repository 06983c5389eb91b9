#pragma once
// The text of an exchange file, read through a file mapping (no copy), and
// walked line by line from a byte position: a reader keeps where it is as
// the offset of the next line's first byte. A line ends at LF, CR LF or a
// lone CR; the end is not part of the line. Nothing is read past the last
// line: a line asked for at or beyond the end is empty.
#include "platform/base/FileException.h"
#include "platform/base/MappedFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class CExchangeText {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The largest exchange file read (DXF, IGES): far beyond the drawing of
    // any part, and small enough that reading it ends in seconds. A larger
    // file is refused (tooLarge) before it is mapped or read.
    static constexpr std::uint64_t kMaxFileBytes = 128ull * 1024 * 1024;

    platform::FileException Load(const std::string& path) { return m_file.Open(path, kMaxFileBytes); }
    void Assign(std::string text) { m_file.Assign(std::move(text)); }
    // The file was shortened while it was read: its lost bytes read as zeros.
    bool Changed() const { return m_file.Changed(); }
    // Lets the file go (a mapping is given back).
    void Close() { m_file.Close(); }

    std::string_view Text() const { return m_file.Bytes(); }
    std::size_t Size() const { return m_file.Bytes().size(); }
    bool AtEnd(std::size_t at) const { return at >= Size(); }

    // The line that starts at `at`; `at` moves to the start of the next line.
    std::string_view NextLine(std::size_t& at) const;
    // The line that starts at `at`, without moving.
    std::string_view LineAt(std::size_t at) const { return NextLine(at); }
    // Where the line after the one at `at` starts (the end when there is none).
    std::size_t SkipLines(std::size_t at, std::size_t count) const;
    // Where the line before the one at `at` starts; npos at the first line.
    std::size_t PreviousLine(std::size_t at) const;
    // Start of the first line starting in [from, end) that equals the keyword
    // as a whole line (case and blanks count), or npos.
    std::size_t Find(std::string_view keyword, std::size_t from, std::size_t end = npos) const;

private:
    platform::MappedFile m_file;
};
