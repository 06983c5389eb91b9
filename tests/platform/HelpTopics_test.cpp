// The table from help context numbers to the guide's topics, and the help
// service model code calls without knowing who shows the help.
#include "platform/base/Help.h"
#include "platform/base/HelpTopics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace helptopics_test {

using namespace platform;

// A bad row is reported and skipped, and parsing goes on behind it. The one text therefore yields
// both the four good rows and five problems in line order.
TEST(HelpTopicTable, ReadsRowsCommentsHexAndReportsBadLinesWithTheirPlace)
{
    // The text mixes CR LF and LF and opens with a UTF-8 byte order mark. The mark has to be
    // dropped before the first line is looked at, or that line would not begin with '#' and would
    // be reported as a bad row.
    const std::string text =
        "\xEF\xBB\xBF# the guide's table\r\n"
        "\n"
        "0\tindex.html#top\tContents\r\n"
        "0x20BFF\tncgen.html#select-custom-object\tSelect a custom object\n"
        "  # an indented comment\n"
        "131072\tdrawing.html\n"
        "0X10005\tturning.html#cmd-5 \t Title with blanks \n"
        "twelve\tdrawing.html#x\tnot a number\n"
        "0x\tdrawing.html#x\n"
        "77\t\tno file\n"
        "78\n"
        "0x20BFF\tholes.html#later\tthe same context again\n";
    HelpTopicTable table;
    std::vector<std::string> problems;
    table.Parse(text, &problems);

    struct Case {
        unsigned context;
        const char* file;
        const char* anchor;
        const char* title;
    };
    const Case rows[] = {
        {0, "index.html", "top", "Contents"},
        {0x20BFF, "ncgen.html", "select-custom-object", "Select a custom object"},
        {131072, "drawing.html", "", ""},
        {0x10005, "turning.html", "cmd-5", "Title with blanks"},
    };
    // The size shows that neither the bad rows nor the repeated context added a topic.
    EXPECT_EQ(table.Topics().size(), std::size(rows));
    // For 0x20BFF this also proves that the first row wins: the later one would give holes.html.
    for (const Case& row : rows) {
        const HelpTopic* topic = table.Find(row.context);
        ASSERT_NE(topic, nullptr) << row.context;
        EXPECT_EQ(topic->file, row.file) << row.context;
        EXPECT_EQ(topic->anchor, row.anchor) << row.context;
        EXPECT_EQ(topic->title, row.title) << row.context;
    }
    const std::vector<std::string> expected = {
        "line 8: \"twelve\" is not a context number",
        "line 9: \"0x\" is not a context number",
        "line 10: context 77 names no file",
        "line 11: context 78 names no file",
        "line 12: context 0x20BFF is given twice; the first row counts",
    };
    EXPECT_EQ(problems, expected);
}

TEST(HelpTopicTable, ResolvesKnownContextsAndSendsTheRestToTheContents)
{
    HelpTopicTable table;
    // The problem list may be left out, and a row may end after its file column.
    table.Parse("0x20BFF\tncgen.html#select-custom-object\n5\tdrawing.html\n");
    struct Case {
        unsigned context;
        const char* file;
        const char* anchor;
        bool known;
    };
    // Contexts 0 and 0x20001 resolve to the same file and anchor; known alone tells a caller
    // whether the request had a proper target.
    const Case cases[] = {
        {0x20BFF, "ncgen.html", "select-custom-object", true},
        {5, "drawing.html", "", true},
        {0, "index.html", "", true},            // the contents, by definition
        {0x20001, "index.html", "", false},     // no row: the caller logs it
        {0xFFFFFFFFu, "index.html", "", false},
    };
    for (const Case& c : cases) {
        const HelpTarget target = table.Resolve(c.context);
        EXPECT_EQ(target.file, c.file) << c.context;
        EXPECT_EQ(target.anchor, c.anchor) << c.context;
        EXPECT_EQ(target.known, c.known) << c.context;
    }
}

TEST(HelpTopicTable, ContextNumbersAreDecimalOrHexAndNothingElse)
{
    struct Case {
        const char* text;
        bool ok;
        unsigned value;
    };
    // "-1" is refused instead of wrapping round to the largest unsigned value, and 99999999999 is
    // refused because it exceeds 4294967295, the largest 32-bit value.
    const Case cases[] = {
        {"0", true, 0},          {"131072", true, 131072}, {"0x20000", true, 0x20000},
        {"0XABCDEF", true, 0xABCDEF}, {"-1", false, 0},    {"12a", false, 0},
        {"", false, 0},          {"0x", false, 0},          {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        unsigned value = 7;
        EXPECT_EQ(ParseHelpContext(c.text, value), c.ok) << c.text;
        // What value holds after a refusal is left open, so the 0 in those rows is just a filler.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(HelpTopicTable, AMissingFileLeavesAnEmptyTable)
{
    HelpTopicTable table;
    // The table is filled first so that the failed load has something to clear; if the old row
    // survived, context 1 would still resolve to a.html.
    table.Parse("1\ta.html\n");
    EXPECT_FALSE(table.Load("/nonexistent/help/topics.tsv"));
    EXPECT_TRUE(table.Topics().empty());
    EXPECT_EQ(table.Resolve(1).file, "index.html");
}

TEST(HelpService, RequestsGoToTheInstalledServiceAndBackToTheRecordingOne)
{
    // Recorders nest: the inner one takes the requests until its block ends, then the outer one
    // gets them again. That is why outer lists 0x20BFF and 7 but not 0.
    ScopedRecordingHelp outer;
    ShowHelp(0x20BFF);
    {
        ScopedRecordingHelp inner;
        ShowHelp(0);
        // A file that does not exist is refused and leaves no record.
        EXPECT_FALSE(ShowHelpFile("/nonexistent/help.html"));
        EXPECT_EQ(inner->contexts(), std::vector<unsigned>{0});
        EXPECT_TRUE(inner->files().empty());
    }
    ShowHelp(7);
    EXPECT_EQ(outer->contexts(), (std::vector<unsigned>{0x20BFF, 7}));
}

}  // namespace helptopics_test
