#pragma once
// The lines of an exchange file held in memory. The readers step through
// them by index, go back to the start when they need to, and never read past
// the last line: a line asked for beyond the end is empty.
#include "platform/base/FileException.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CExchangeLines {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The largest file read, as for the other exchange files
    // (CExchangeText::kMaxFileBytes).
    static constexpr std::uint64_t kMaxFileBytes = 128ull * 1024 * 1024;

    // Reads the whole file in one pass into a buffer of the file's size. A
    // line ends at LF, CR LF or a lone CR; the end is not part of the line.
    // A file of more than kMaxFileBytes fails with tooLarge: a regular file
    // before anything is read, a pipe or a file that grows once it passes.
    platform::FileException Load(const std::string& path);
    void Assign(std::string text);
    // Cuts every line longer than the width into lines of the width (the
    // last piece may be shorter): files of fixed-width records written
    // without line ends.
    void CutLongLines(std::size_t width);

    std::size_t Count() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }
    // The line without its end; "" past the last line.
    std::string_view Line(std::size_t index) const;
    // Index of the first line in [from, end) that equals the keyword as a
    // whole line (case and blanks count), or npos.
    std::size_t Find(std::string_view keyword, std::size_t from, std::size_t end = npos) const;

private:
    void Split();

    std::string m_text;
    // Where each line starts, and after the last one the end of the text: a
    // line runs to the next start less its line end.
    std::vector<std::size_t> m_starts;
};
