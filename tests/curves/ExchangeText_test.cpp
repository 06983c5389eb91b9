// The text of an exchange file walked by byte position through its mapping:
// lines, the line before a place, and whole-line keywords, whatever ends its
// lines; and the size bound of both ways of reading an exchange file.
#include "curves/exchange/CExchangeLines.h"
#include "curves/exchange/CExchangeText.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace detail_exchangeTextTest {

struct WalkCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

std::vector<std::string> Walk(const CExchangeText& text, std::vector<std::size_t>& starts)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; !text.AtEnd(at);) {
        starts.push_back(at);
        lines.emplace_back(text.NextLine(at));
    }
    return lines;
}

TEST(ExchangeText, LinesEndAtLfCrLfOrALoneCr)
{
    const WalkCase cases[] = {
        {"empty", "", {}},
        {"LF", "  0\nLINE\n", {"  0", "LINE"}},
        {"CR LF", "  0\r\nLINE\r\n", {"  0", "LINE"}},
        {"lone CR", "  0\rLINE\r", {"  0", "LINE"}},
        {"no end on the last line", "  0\nEOF", {"  0", "EOF"}},
        {"empty lines", "\n\r\n\rA\n", {"", "", "", "A"}},
        {"CR before CR LF", "A\r\r\nB", {"A", "", "B"}},
        {"LF before CR LF", "A\n\r\nB\n", {"A", "", "B"}},
        // Ends found among sixteen bytes looked at together, and at the last byte of such a group.
        {"long lines", "0123456789ABCDEF\r\n0123456789ABCDE\r0123456789ABCDEFGHIJ\n\n",
         {"0123456789ABCDEF", "0123456789ABCDE", "0123456789ABCDEFGHIJ", ""}},
        {"long last line", "x\n0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"x", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
    };
    tavotest::TempDir dir;
    for (const auto& c : cases) {
        // The same walk over a mapped file and over text held in memory.
        tavotest::WriteText(dir / "case.dxf", c.text);
        CExchangeText mapped;
        ASSERT_FALSE(mapped.Load((dir / "case.dxf").string()).Failed()) << c.name;
        CExchangeText held;
        held.Assign(c.text);
        for (const CExchangeText* text : {&mapped, &held}) {
            std::vector<std::size_t> starts;
            EXPECT_EQ(c.lines, Walk(*text, starts)) << c.name;
            // Each line's predecessor is the line walked before it.
            for (std::size_t i = 0; i < starts.size(); ++i)
                EXPECT_EQ(i == 0 ? CExchangeText::npos : starts[i - 1], text->PreviousLine(starts[i]))
                    << c.name << " line " << i;
            EXPECT_EQ(text->Size(), text->SkipLines(0, starts.size() + 2)) << c.name;
            EXPECT_EQ("", text->LineAt(text->Size())) << c.name;
        }
    }
}

TEST(ExchangeText, KeywordsAreWholeLinesWithinTheRange)
{
    CExchangeText text;
    text.Assign("  0\r\nSECTION\r\n  2\r\nENTITIESX\r\n  2\r\nENTITIES\r\nENTITIES");
    const std::size_t first = text.Find("ENTITIES", 0);
    ASSERT_NE(CExchangeText::npos, first);
    EXPECT_EQ("ENTITIES", text.LineAt(first));
    EXPECT_EQ("  2", text.LineAt(text.PreviousLine(first)));
    // The next one is on the last line, which has no line end.
    const std::size_t second = text.Find("ENTITIES", text.SkipLines(first, 1));
    EXPECT_EQ(text.Size() - 8, second);
    EXPECT_EQ(CExchangeText::npos, text.Find("ENTITIES", 0, first));
    EXPECT_EQ(CExchangeText::npos, text.Find("SECTION ", 0));
    EXPECT_EQ(CExchangeText::npos, text.Find("ENTITIES", text.Size()));
}

TEST(ExchangeText, MissingFileAndFolderAreFailuresWithNoText)
{
    tavotest::TempDir dir;
    CExchangeText text;
    EXPECT_TRUE(text.Load((dir / "missing.dxf").string()).Failed());
    EXPECT_EQ(0u, text.Size());
    EXPECT_TRUE(text.Load(dir.path().string()).Failed());
    EXPECT_EQ(0u, text.Size());
    // An empty file is no failure, only empty.
    tavotest::WriteText(dir / "empty.dxf", "");
    EXPECT_FALSE(text.Load((dir / "empty.dxf").string()).Failed());
    EXPECT_TRUE(text.AtEnd(0));
}

// Another program cuts the file while it is mapped: the lost bytes read as
// zeros instead of ending the process, and the text says it changed.
TEST(ExchangeText, AFileShortenedWhileMappedReadsAsZerosAndIsMarked)
{
    tavotest::TempDir dir;
    std::string content;
    for (int i = 0; i < 4000; ++i)
        content += "  0\nLINE\n";
    tavotest::WriteText(dir / "cut.dxf", content);
    CExchangeText text;
    ASSERT_FALSE(text.Load((dir / "cut.dxf").string()).Failed());
    EXPECT_FALSE(text.Changed());
    std::filesystem::resize_file(dir / "cut.dxf", 100);
    std::size_t zeros = 0;
    for (char c : text.Text())
        zeros += c == '\0' ? 1 : 0;
    EXPECT_GT(zeros, content.size() - 4096);
    EXPECT_TRUE(text.Changed());
    text.Close();

    // The next file mapped starts unmarked.
    tavotest::WriteText(dir / "whole.dxf", content);
    ASSERT_FALSE(text.Load((dir / "whole.dxf").string()).Failed());
    EXPECT_EQ(content, text.Text());
    EXPECT_FALSE(text.Changed());
}

// A file larger than any drawing is refused by its size before it is mapped
// or read (a sparse file of 2 GB costs no disk); an endless device is cut off
// at the bound instead of being read until memory runs out.
TEST(ExchangeText, FilesLargerThanAnyDrawingAreRefusedWithTheirSize)
{
    static_assert(CExchangeLines::kMaxFileBytes == CExchangeText::kMaxFileBytes, "one bound");
    constexpr std::uint64_t kMax = CExchangeText::kMaxFileBytes;
    tavotest::TempDir dir;
    const auto huge = dir / "huge.dxf";
    tavotest::WriteText(huge, "  0\nSECTION\n");
    std::filesystem::resize_file(huge, 2ull * 1024 * 1024 * 1024);
    CExchangeText text;
    CExchangeLines lines;
    for (const std::string path : {huge.string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        platform::FileException e = text.Load(path);
        EXPECT_EQ(e.cause, platform::FileException::tooLarge);
        EXPECT_GT(e.fileSize, kMax);
        EXPECT_EQ(e.sizeLimit, kMax);
        EXPECT_EQ(text.Size(), 0u);
        e = lines.Load(path);
        EXPECT_EQ(e.cause, platform::FileException::tooLarge);
        EXPECT_GT(e.fileSize, kMax);
        EXPECT_EQ(e.sizeLimit, kMax);
        EXPECT_EQ(lines.Count(), 0u);
    }
    EXPECT_EQ(text.Load(huge.string()).fileSize, 2ull * 1024 * 1024 * 1024);

    // A file of just the bound is mapped.
    std::filesystem::resize_file(huge, kMax);
    ASSERT_FALSE(text.Load(huge.string()).Failed());
    EXPECT_EQ(text.Size(), kMax);
    EXPECT_EQ(text.LineAt(0), "  0");
    text.Close();
}

}  // namespace detail_exchangeTextTest
