#pragma once
// Text helpers of the interpreter: the program text and its lines, trimming
// and the conversion of NC word values. Conversions are locale-free.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nctext {

// White space as the interpreter trims it from the right.
bool IsSpace(char c);
bool IsLetter(char c);
std::string_view TrimRight(std::string_view text);
// Trailing white space and end-of-block semicolons ("M30;") removed.
std::string_view TrimBlockEnd(std::string_view text);

// True when the value text is one number: leading blanks, an optional sign,
// digits with at most one decimal point (the machine's decimal character),
// at least one digit, and nothing else.
bool IsNumber(std::string_view text, char decimalPoint);
// The value text converted as a decimal number: leading blanks skipped, an
// optional sign, digits with at most one decimal point (the machine's decimal
// character); conversion stops at the first character that does not fit.
// Nothing convertible gives 0. Time is linear in the length of the text.
double ToDecimal(std::string_view text, char decimalPoint);
// The same as a whole number: leading blanks, sign, digits; saturates at the
// int64 limits instead of overflowing.
int64_t ToInteger(std::string_view text);

// The whole text of an NC program, held once, with the places of its lines.
// A line ends at a line feed, a carriage return and line feed, or a carriage
// return alone; a last line without line end counts.
class ProgramText {
public:
    // False when the file cannot be read: missing, a folder, a read error, or
    // more than maxBytes (and never 4 GiB or more, which cannot be indexed).
    // The text is then empty. A file above maxBytes is refused from its size
    // before anything is read.
    bool Read(const std::string& path, std::uint64_t maxBytes = UINT64_MAX);
    // The last Read refused the file for its size.
    bool WasTooLarge() const { return m_tooLarge; }
    std::size_t LineCount() const { return m_starts.size(); }
    // The line without its line end.
    std::string_view Line(std::size_t index) const
    {
        const std::size_t start = m_starts[index];
        std::size_t end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_size;
        if (end > start && m_content[end - 1] == '\n')
            --end;
        if (end > start && m_content[end - 1] == '\r')
            --end;
        return std::string_view(m_content.get() + start, end - start);
    }

private:
    // The bytes of the file, read without being cleared first.
    std::unique_ptr<char[]> m_content;
    std::size_t m_size = 0;
    std::vector<uint32_t> m_starts;   // where each line begins; it ends where the next begins
    bool m_tooLarge = false;
};

// Reads a text file into its lines as ProgramText splits them. False when
// the file cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace nctext
