#pragma once
// The lines of an exchange file held in memory. The readers step through
// them by index, go back to the start when they need to, and never read past
// the last line: a line asked for beyond the end is empty.
#include "platform/base/FileException.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CExchangeLines {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Reads the whole file. A line ends at LF, CR LF or a lone CR; the end
    // is not part of the line.
    platform::FileException Load(const std::string& path);
    void Assign(std::string text);

    std::size_t Count() const { return m_lines.size(); }
    // The line without its end; "" past the last line.
    std::string_view Line(std::size_t index) const;
    // Index of the first line in [from, end) that equals the keyword as a
    // whole line (case and blanks count), or npos.
    std::size_t Find(std::string_view keyword, std::size_t from, std::size_t end = npos) const;

private:
    void Split();

    std::string m_text;
    std::vector<std::pair<std::size_t, std::size_t>> m_lines;  // offset, length
};
