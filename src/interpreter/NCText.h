#pragma once
// Text helpers of the interpreter: the program text and its lines, trimming
// and the conversion of NC word values. Conversions are locale-free.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nctext {

// White space as the interpreter trims it from the right. These run for
// every character of a program, so they are inline.
inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline bool IsLetter(char c)
{
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}

inline std::string_view TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return std::string_view(text.data(), end);
}

// Trailing white space and end-of-block semicolons ("M30;") removed.
inline std::string_view TrimBlockEnd(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && (IsSpace(text[end - 1]) || text[end - 1] == ';'))
        --end;
    return std::string_view(text.data(), end);
}

// True when the value text is one number: leading blanks, an optional sign,
// digits with at most one decimal point (the machine's decimal character),
// at least one digit, and nothing else.
bool IsNumber(std::string_view text, char decimalPoint);
// The value text converted as a decimal number: leading blanks skipped, an
// optional sign, digits with at most one decimal point (the machine's decimal
// character); conversion stops at the first character that does not fit.
// Nothing convertible gives 0. Time is linear in the length of the text.
double ToDecimal(std::string_view text, char decimalPoint);
// IsNumber, and when the text is a number its ToDecimal value in `value`,
// read in one pass.
bool ReadNumber(std::string_view text, char decimalPoint, double& value);
// The same as a whole number: leading blanks, sign, digits; saturates at the
// int64 limits instead of overflowing.
int64_t ToInteger(std::string_view text);

// Where a line of the program begins: its first byte and its index (0 for
// the first line).
struct LinePlace {
    uint64_t offset = 0;
    std::size_t index = 0;
};

// The text of an NC program, read from its file as it is needed rather than
// held: a program of millions of blocks costs a buffer, not its size. A
// program that the line count reads in one go is held, and its readers read
// it there: a check reads the program several times over (the count, the
// tool scan, the interpretation, each subprogram call), and reading a short
// one from the file each time cost more than interpreting it. A line ends at
// a line feed, a carriage return and line feed, or a carriage return alone;
// a last line without line end counts.
class ProgramText {
public:
    ProgramText() = default;
    ~ProgramText();
    ProgramText(const ProgramText&) = delete;
    ProgramText& operator=(const ProgramText&) = delete;

    // Opens the file and counts its lines. False when it cannot be read:
    // missing, a folder, a read error, more than maxBytes, or more lines
    // than a record's 32-bit line number can count. The text is then empty.
    // A file above maxBytes is refused from its size before anything is read.
    bool Read(const std::string& path, uint64_t maxBytes = UINT64_MAX);
    // The last Read refused the file for its size.
    bool WasTooLarge() const { return m_tooLarge; }
    std::size_t LineCount() const { return m_lines; }

    // Reads the lines one after another from a place on, through a buffer of
    // its own: a line it returns stays valid until it reads the next one,
    // whatever other readers of the same text do meanwhile.
    class Reader {
    public:
        // Lines longer than this are cut to it: a line of millions of words
        // is still one block, and a file of one endless line costs no more
        // than this.
        static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 24;

        explicit Reader(const ProgramText& text, LinePlace from = LinePlace());
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        // The next line without its line end; false after the last line or
        // when the file cannot be read any more.
        bool Next(std::string_view& line);
        // Where the line that Next returned last begins.
        const LinePlace& Place() const { return m_place; }
        // The line that Next returned last was cut to kMaxLineBytes.
        bool LastLineCut() const { return m_lastCut; }
        // Goes on from another place; the text already read is kept, so
        // that going back to a subprogram read before costs no read.
        void Seek(LinePlace to);

    private:
        bool Fill();
        bool SkipRestOfCutLine();
        // Reads the held text from that offset on.
        void ReadHeld(uint64_t offset);

        const ProgramText& m_text;
        // The bytes read: the held text, or m_buffer.
        const char* m_data = nullptr;
        // m_data is the held text: the reader has no buffer of its own in use.
        bool m_held = false;
        // Left uninitialised: every check of a short program would
        // otherwise clear a whole chunk it never reads into.
        std::unique_ptr<char[]> m_buffer;
        std::size_t m_capacity = 0;
        uint64_t m_bufferOffset = 0;   // the file offset of m_buffer[0]
        std::size_t m_begin = 0;       // the next line begins here
        std::size_t m_end = 0;         // bytes read into the buffer
        std::size_t m_scanned = 0;     // no line feed in [m_begin, m_scanned)
        std::size_t m_carriageReturn = 0;   // the first CR at or after m_begin, m_end when none
        bool m_carriageReturnKnown = false;
        bool m_atEnd = false;
        bool m_skipping = false;   // the rest of a cut line is still to go
        bool m_lastCut = false;
        LinePlace m_place;
        std::size_t m_nextIndex = 0;
    };

private:
    int m_file = -1;
    // The size the file had when it was read: a reader's first buffer holds
    // no more than that, so a short program costs a short buffer.
    uint64_t m_size = 0;
    // The whole file as the line count read it, m_size bytes; nullptr when
    // it took more than one read. A file that grew since is read on from
    // the file past these bytes.
    std::unique_ptr<char[]> m_held;
    std::size_t m_lines = 0;
    bool m_tooLarge = false;
};

// Reads a text file into its lines as ProgramText splits them. False when
// the file cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace nctext
