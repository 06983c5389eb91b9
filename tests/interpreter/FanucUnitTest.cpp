// The interpreter's building blocks, reached through its static library.
#include "interpreter/CFanucDllApp.h"
#include "interpreter/CFanucInterpreter.h"
#include "interpreter/CMachineDataIndex.h"
#include "interpreter/CNCWordCutter.h"
#include "interpreter/NCText.h"

#include "common/TestSupport.h"
#include "machinedata/model/MachineData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Render(const std::vector<CNCWordCutter::Token>& tokens)
{
    std::string out;
    for (const auto& t : tokens) {
        if (!out.empty())
            out += " | ";
        switch (t.kind) {
        case CNCWordCutter::Word: out += (t.last ? "last:" : "") + t.address + "[" + t.value + "]"; break;
        case CNCWordCutter::Comment: out += "(" + t.text + ")"; break;
        case CNCWordCutter::UnclosedComment: out += "open(" + t.text; break;
        }
    }
    return out;
}

TEST(FanucWordCutter, CutsBlocksIntoWordsAndComments)
{
    const struct {
        const char* line;
        const char* tokens;
    } cases[] = {
        {"G01X10.5Z-3", "G[01] | X[10.5] | last:Z[-3]"},
        {"X 10", "last:X[ 10]"},
        {"G00 X10 (RAPID) Z5", "G[00] | (RAPID) | X[10] | last:Z[5]"},
        {"123", "last:[123]"},
        {"/N20 G00", "[/] | N[20] | last:G[00]"},
        {"RT5 F2", "RT[5] | last:F[2]"},
        {"X1(IN)0", "(IN) | last:X[10]"},
        {"X10 (OPEN", "open(OPEN | last:X[10]"},
        {"(ONLY)", "(ONLY)"},
        {"", ""},
        // A word without a value has none, never the value of the word before.
        {"G00 X", "G[00] | last:X[]"},
        {"G00 (A) X", "(A) | G[00] | last:X[]"},
        {"G00 X(A)", "G[00] | (A) | last:X[]"},
    };
    const CNCWordCutter cutter('(', ')');
    for (const auto& c : cases)
        EXPECT_EQ(c.tokens, Render(cutter.Cut(c.line))) << c.line;
}

// A word is handed on as its address and value joined, also when a comment
// splits it or its value runs over blanks.
TEST(FanucWordCutter, JoinsEachWordsAddressAndValue)
{
    const struct {
        const char* line;
        const char* words;
    } cases[] = {
        {"G01X10.5Z-3", "G01|X10.5|Z-3"},
        {"X 10 ", "X 10"},
        {"X1(IN)0 Y2", "X10|Y2"},
        {"R(A)T5", "RT5"},
        {"G(A)0(B)1 (C)", "G01"},
        {"/N20", "|N20"},
        {"X", "X"},
    };
    const CNCWordCutter cutter('(', ')');
    for (const auto& c : cases) {
        std::string words;
        bool first = true;
        for (const auto& t : cutter.Cut(c.line)) {
            if (t.kind != CNCWordCutter::Word)
                continue;
            words += (first ? "" : "|") + t.word;
            first = false;
        }
        EXPECT_EQ(c.words, words) << c.line;
    }
    // Whatever the pieces, the word is the address and the value it is
    // handed on with, and nothing of the text around them.
    for (const char* line : {"123 X", "X1(c)Y", "G1 X Y", "X(c)", "(c)X 1 ", "G0 (c) X", "AB(c)CD5(e)6 E"}) {
        for (const auto& t : cutter.Cut(line)) {
            if (t.kind == CNCWordCutter::Word) {
                EXPECT_EQ(t.address.empty() ? std::string() : t.address + t.value, t.word) << line;
            }
        }
    }
}

TEST(FanucText, ConvertsValuesLocaleFree)
{
    const struct {
        const char* text;
        double value;
    } decimals[] = {{"10", 10.0}, {" -2.5", -2.5}, {"1.2.3", 1.2}, {"abc", 0.0}, {"+3", 3.0},
                    {".5", 0.5},  {"5.", 5.0},     {"-", 0.0},     {"7/", 7.0},  {"", 0.0}};
    for (const auto& c : decimals)
        EXPECT_DOUBLE_EQ(c.value, nctext::ToDecimal(c.text, '.')) << c.text;
    // Values with more digits than a double holds: far too big, or zero.
    const std::string many(400, '0');
    EXPECT_GT(nctext::ToDecimal("1" + many, '.'), 1e300);
    EXPECT_LT(nctext::ToDecimal("-1" + many + ".5", '.'), -1e300);
    EXPECT_DOUBLE_EQ(0.0, nctext::ToDecimal("0." + many + "1", '.'));
    EXPECT_DOUBLE_EQ(1.5, nctext::ToDecimal("1,5", ','));
    EXPECT_DOUBLE_EQ(1.0, nctext::ToDecimal("1.5", ','));

    // Value texts that are one number, and those that are not.
    for (const char* number : {"10", " -2.5", "+3", ".5", "5.", "007"})
        EXPECT_TRUE(nctext::IsNumber(number, '.')) << number;
    for (const char* text : {"", "-", ".", "1.2.3", "--5", "+-0.2", "[#501]", "#100", "7/", "1 0", "1,5"})
        EXPECT_FALSE(nctext::IsNumber(text, '.')) << text;
    EXPECT_FALSE(nctext::IsNumber(std::string("1\0", 2), '.'));
    // A mantissa of any length converts quickly and to the nearest double.
    EXPECT_DOUBLE_EQ(1.0 / 3.0, nctext::ToDecimal("0." + std::string(100000, '3'), '.'));
    EXPECT_DOUBLE_EQ(0.1, nctext::ToDecimal("0.1000000000000000055511151231257827", '.'));
    EXPECT_DOUBLE_EQ(123456789012345678.0, nctext::ToDecimal("123456789012345678", '.'));

    EXPECT_EQ(-12, nctext::ToInteger("-12x"));
    EXPECT_EQ(1, nctext::ToInteger(" 1.5"));
    EXPECT_EQ(123456789012LL, nctext::ToInteger("123456789012"));
    EXPECT_EQ(INT64_MAX, nctext::ToInteger("99999999999999999999999"));
    EXPECT_EQ("M30", nctext::TrimBlockEnd("M30; \r"));
    EXPECT_EQ("G00 X1", nctext::TrimRight("G00 X1 \t"));
}

// Reading a number in one pass answers as IsNumber does and gives ToDecimal's
// value to the bit, the sign of a zero included.
TEST(FanucText, ReadsANumberAsTheTestAndTheConversionDo)
{
    const std::string zeros(20, '0');
    const std::string texts[] = {"10", " -2.5", "+3", ".5", "5.", "007", "-0", "-0.000", "\t 12.75",
                                 "123456789012345", "1234567890123456", "0." + zeros + "1", "-0." + zeros,
                                 "1" + zeros, "0.1000000000000000055511151231257827", "", "-", ".", "1.2.3",
                                 "--5", "7/", "1 0", "1,5", std::string("1\0", 2), "X1"};
    for (const char point : {'.', ','}) {
        for (const std::string& text : texts) {
            double value = 12345.0;
            const bool number = nctext::ReadNumber(text, point, value);
            EXPECT_EQ(nctext::IsNumber(text, point), number) << text;
            if (!number)
                continue;
            const double expected = nctext::ToDecimal(text, point);
            EXPECT_EQ(0, std::memcmp(&expected, &value, sizeof value)) << text << " " << value;
        }
    }
}

TEST(FanucText, ReadsLinesAsATextReader)
{
    tavotest::TempDir dir;
    const struct {
        const char* content;
        int lines;
    } cases[] = {{"", 0},       {"\n", 1},      {"a\r\nb\n", 2}, {"a\nb", 2},
                 {"a\n\nb\n", 3}, {"a\rb\r", 2}, {"a\r\rb", 3},    {"a\r\n\rb", 3}};
    for (const auto& c : cases) {
        tavotest::WriteText(dir / "p.txt", c.content);
        EXPECT_EQ(c.lines, CFanucInterpreter::CountLines((dir / "p.txt").string())) << c.content;
    }
    std::vector<std::string> lines;
    tavotest::WriteText(dir / "p.txt", "G00\r\nX1\r\n");
    ASSERT_TRUE(nctext::ReadLines((dir / "p.txt").string(), lines));
    EXPECT_EQ((std::vector<std::string>{"G00", "X1"}), lines);
    tavotest::WriteText(dir / "p.txt", "%\rG00\rX1\r");
    ASSERT_TRUE(nctext::ReadLines((dir / "p.txt").string(), lines));
    EXPECT_EQ((std::vector<std::string>{"%", "G00", "X1"}), lines);
    EXPECT_EQ(0, CFanucInterpreter::CountLines((dir / "missing.txt").string()));
    EXPECT_FALSE(nctext::ReadLines(dir.path().string(), lines));   // a folder is no program
}

namespace detail_unittest {

// The lines of a text split the plain way, one character at a time.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            line.push_back(c);
            open = true;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(line);
        line.clear();
        open = false;
    }
    if (open)
        lines.push_back(line);
    return lines;
}

}  // namespace detail_unittest

// The program is read through a buffer of at most 64 KiB that moves on and
// grows, or held whole when it is smaller: a line end split between two
// reads, a line longer than the buffer and a place returned to later must
// read as if the file were held whole.
TEST(FanucText, LinesAcrossReadBuffers)
{
    tavotest::TempDir dir;
    const std::size_t chunk = 1 << 16;
    const std::string filler(chunk - 3, 'X');
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"CR LF split", filler + "ab\r\nG01\r\n"},
        {"CR LF split one later", filler + "abc\r\nG01\n"},
        {"CR alone at the split", filler + "ab\rG01\rX2"},
        {"CR ends the file at the split", filler + "ab\r"},
        {"LF at the split", filler + "ab\nG01"},
        {"long line", "%\n" + std::string(3 * chunk + 17, 'Z') + "\r\nM30\r\n"},
        {"long line without end", "G00\r" + std::string(2 * chunk, 'Y')},
        {"short program, held whole", "%\nO1\r\nG00 X1\rM99\r\n\nM30"},
        {"many short lines", [] {
             std::string text;
             for (int i = 0; i < 40000; ++i)
                 text += (i % 3 == 0 ? "N" + std::to_string(i) + "\r\n" : i % 3 == 1 ? "G1\n" : "X\r");
             return text;
         }()},
    };
    for (const auto& c : cases) {
        tavotest::WriteText(dir / "p.txt", c.content);
        const auto expected = detail_unittest::SplitLines(c.content);
        std::vector<std::string> lines;
        ASSERT_TRUE(nctext::ReadLines((dir / "p.txt").string(), lines)) << c.name;
        EXPECT_EQ(expected, lines) << c.name;
        EXPECT_EQ(static_cast<int>(expected.size()), CFanucInterpreter::CountLines((dir / "p.txt").string()))
            << c.name;

        // Each place read once can be gone back to, by the same reader and
        // by a new one, and reads on from there.
        nctext::ProgramText text;
        ASSERT_TRUE(text.Read((dir / "p.txt").string()));
        nctext::ProgramText::Reader reader(text);
        std::vector<nctext::LinePlace> places;
        std::string_view line;
        while (reader.Next(line))
            places.push_back(reader.Place());
        ASSERT_EQ(expected.size(), places.size()) << c.name;
        for (std::size_t i = 0; i < places.size(); i += std::max<std::size_t>(1, places.size() / 7)) {
            EXPECT_EQ(i, places[i].index);
            reader.Seek(places[i]);
            ASSERT_TRUE(reader.Next(line)) << c.name << " line " << i;
            EXPECT_EQ(expected[i], line) << c.name << " line " << i;
            nctext::ProgramText::Reader fresh(text, places[i]);
            for (std::size_t j = i; j < expected.size() && j < i + 3; ++j) {
                ASSERT_TRUE(fresh.Next(line)) << c.name << " line " << j;
                EXPECT_EQ(expected[j], line) << c.name << " line " << j;
                EXPECT_EQ(j, fresh.Place().index);
            }
        }
    }
}

// A short program's reader starts with a buffer of the program's size: a
// program that grew after it was counted is still read to its end, its
// long lines whole and a line end split between reads joined.
TEST(FanucText, ProgramThatGrewAfterItWasCountedReadsToItsEnd)
{
    tavotest::TempDir dir;
    const std::string path = (dir / "p.nc").string();
    const std::string first = "%\nG00\r";
    tavotest::WriteText(dir / "p.nc", first);
    nctext::ProgramText text;
    ASSERT_TRUE(text.Read(path));
    EXPECT_EQ(2u, text.LineCount());
    std::string grown = first + "\nG01 X" + std::string(5000, '1') + "\r\n";
    for (int i = 0; i < 300; ++i)
        grown += "N" + std::to_string(i) + " G01 X1\n";
    grown += "M30";
    tavotest::WriteText(dir / "p.nc", grown);
    const auto expected = detail_unittest::SplitLines(grown);
    nctext::ProgramText::Reader reader(text);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    EXPECT_EQ(expected, lines);
}

// Each lookup gives the first record in list order that has the text as one
// of its alternatives, for short texts and for texts too long to be packed.
TEST(FanucMachineDataIndex, FindsTheFirstRecordOfEachText)
{
    CMachineData data;
    auto code = [](int id, const char* text, int supported) {
        gmcode_record r{};
        r.id = id;
        r.supported = supported;
        r.SetCode(text);
        return r;
    };
    auto word = [](int id, const char* address) {
        ncword_record r{};
        r.id = id;
        r.SetAddress(address);
        return r;
    };
    data.m_GCodeList = {code(1, "G00;G0", 1), code(2, "G01", 1), code(3, "G01;G1", 1), code(4, "G02", 0),
                        code(5, "G12345678", 1), code(6, "G1234567", 1), code(7, "G02", 1)};
    data.m_MCodeList = {code(20, "M03", 1), code(21, "M3;M03", 1)};
    data.m_NCWordList = {word(30, "X"), word(31, "RT"), word(32, "RT"), word(33, "ABCDEFGHIJ"), word(34, "ABCDEFGH")};
    const CMachineDataIndex index(data);
    auto id = [](const auto* record) { return record ? record->id : 0; };
    const struct {
        const char* text;
        int g;
    } gCodes[] = {{"G00", 1}, {"G0", 1}, {"G01", 2}, {"G1", 3}, {"G02", 7}, {"G12345678", 5}, {"G1234567", 6},
                  {"G123456", 0}, {"G001", 0}, {"", 0}, {"X1", 0}};
    for (const auto& c : gCodes)
        EXPECT_EQ(c.g, id(index.SupportedGCode(c.text))) << c.text;
    EXPECT_EQ(0, id(index.SupportedGCode(std::string_view("G0\0", 3))));
    EXPECT_EQ(20, id(index.SupportedMCode("M03")));
    EXPECT_EQ(21, id(index.SupportedMCode("M3")));
    EXPECT_EQ(0, id(index.SupportedMCode("G00")));
    const struct {
        const char* text;
        int w;
    } words[] = {{"X", 30}, {"RT", 31}, {"ABCDEFGHIJ", 33}, {"ABCDEFGH", 34}, {"ABCDEFG", 0}, {"Y", 0}};
    for (const auto& c : words)
        EXPECT_EQ(c.w, id(index.NCWord(c.text))) << c.text;
}

TEST(FanucLog, EntriesNameTheSourceAndKeepOneLine)
{
    tavotest::TempDir dir;
    const CFanucDllApp app(dir.path().string(), "p.nc", {}, 0, nullptr);
    app.WriteLog("C:\\src\\interpreter/CFanuc.cpp", 12, "first\r\nsecond\n");
    app.WriteLog("x.cpp", 3, "session end");
    EXPECT_EQ(">> CFanuc.cpp * 12 * firstsecond <<\r\n>> x.cpp * 3 * session end <<\r\n\r\n",
              tavotest::ReadText(dir / "TAVO-FANUC_ErrorLog.txt"));
}

// Rewrites the file in place (same file, same size) and gives it back its
// old modification time, as a quick second save can leave it.
void RewriteInPlace(const std::filesystem::path& file, const std::vector<unsigned char>& bytes)
{
    const auto time = std::filesystem::last_write_time(file);
    {
        std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::last_write_time(file, time);
}

TEST(FanucMachineDataKept, SameBytesShareTheReadDataAndChangedBytesAreReadAgain)
{
    tavotest::TempDir dir;
    const std::filesystem::path file = dir / "lathe.tfg";
    CMachineData data;
    data.SetLatheDefaults();
    data.m_dToolChangeX = 150.5;
    ASSERT_TRUE(data.WriteFile(file.string()));
    const auto first = CFanucDllApp::SharedMachineData(file.string());
    ASSERT_TRUE(first);
    EXPECT_EQ(150.5, first->data.m_dToolChangeX);
    EXPECT_NE(nullptr, first->index.SupportedGCode("G00"));
    EXPECT_EQ(first.get(), CFanucDllApp::SharedMachineData(file.string()).get());

    // Another value of the same size, the file's times as they were.
    data.m_dToolChangeX = 99.25;
    const std::vector<unsigned char> changed = data.ToBytes();
    ASSERT_EQ(tavotest::ReadBytes(file).size(), changed.size());
    RewriteInPlace(file, changed);
    const auto second = CFanucDllApp::SharedMachineData(file.string());
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(99.25, second->data.m_dToolChangeX);
    EXPECT_EQ(150.5, first->data.m_dToolChangeX);   // a call still holding it keeps what it read

    // Damaged, then gone, then a folder: refused every time, never the old data.
    std::vector<unsigned char> damaged = changed;
    damaged.resize(damaged.size() / 2);
    tavotest::WriteBytes(file, damaged);
    EXPECT_FALSE(CFanucDllApp::SharedMachineData(file.string()));
    std::filesystem::remove(file);
    EXPECT_FALSE(CFanucDllApp::SharedMachineData(file.string()));
    std::filesystem::create_directory(file);
    EXPECT_FALSE(CFanucDllApp::SharedMachineData(file.string()));
    std::filesystem::remove(file);
    tavotest::WriteBytes(file, changed);
    const auto again = CFanucDllApp::SharedMachineData(file.string());
    ASSERT_TRUE(again);
    EXPECT_EQ(99.25, again->data.m_dToolChangeX);
}

TEST(FanucMachineDataKept, ManyFilesKeepEachTheirOwnData)
{
    tavotest::TempDir dir;
    std::vector<std::shared_ptr<const CFanucMachineData>> read;
    for (int n = 0; n < 12; ++n) {
        CMachineData data;
        data.SetLatheDefaults();
        data.m_dToolChangeZ = n;
        const std::string path = (dir / ("m" + std::to_string(n) + ".tfg")).string();
        ASSERT_TRUE(data.WriteFile(path));
        read.push_back(CFanucDllApp::SharedMachineData(path));
        ASSERT_TRUE(read.back());
    }
    std::shared_ptr<const CFanucMachineData> last;
    for (int n = 11; n >= 0; --n) {
        last = CFanucDllApp::SharedMachineData((dir / ("m" + std::to_string(n) + ".tfg")).string());
        ASSERT_TRUE(last);
        EXPECT_EQ(n, last->data.m_dToolChangeZ) << n;
    }
    // The file read last is still kept.
    EXPECT_EQ(last.get(), CFanucDllApp::SharedMachineData((dir / "m0.tfg").string()).get());
}

}  // namespace
