/*
 * Checks the error log's text format, session lines, size limit and failure report, along with the
 * folder setting behind it and the counting of lines in a file. The fixture points the shared temp
 * directory setting at a folder of its own, so what a test logs lands there and is read back as
 * raw text or split into lines. Where an entry holds numbers that vary, such as source lines or
 * clock values, Matches compares it with a pattern. Messages are recorded instead of shown, so a
 * test can count them and compare their wording.
 */
#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace errorlog_test {

using namespace platform;

// Literal match where each '#' in the pattern stands for one or more digits.
bool Matches(const std::string& text, const std::string& pattern)
{
    std::size_t t = 0;
    for (char p : pattern) {
        if (p != '#') {
            if (t >= text.size() || text[t] != p)
                return false;
            ++t;
            continue;
        }
        const std::size_t start = t;
        // A '#' takes the whole run of digits and gives none back, so a digit right after it can't
        // match: "#1" against "21" eats both digits and then fails on the '1'.
        while (t < text.size() && text[t] >= '0' && text[t] <= '9')
            ++t;
        if (t == start)
            return false;
    }
    // Text left over after the pattern is a mismatch: "12a" does not match "#".
    return t == text.size();
}

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setting outlives the fixture, so the old value is kept for TearDown; otherwise later
        // tests would log into this test's folder.
        previous_ = GetTempDirectorySetting();
        SetTempDirectory(dir_.path().string());
    }
    void TearDown() override { SetTempDirectory(previous_); }
    std::filesystem::path LogPath() const { return dir_ / "RORI80_ErrorLog.txt"; }
    std::string Log() const { return tavotest::ReadText(LogPath()); }
    // The log split at CR LF; a lone LF would stay inside a line.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        const std::string text = Log();
        std::size_t start = 0;
        // For "a\r\nb\r\n" the finds stop at 1 and 4, start moves to 3 and then 6, and the lines
        // are "a" and "b". An empty log gives no lines.
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        // start now stands just behind the last CR LF, so it equals the size only if the log ends
        // with one. ASSERT_EQ can't be used here because the function returns a value.
        EXPECT_EQ(start, text.size()) << "text after the last line end";
        return lines;
    }

    tavotest::TempDir dir_;
    std::string previous_;
    // As a member it is installed before SetUp runs and removed after TearDown, so messages from
    // both are recorded too.
    ScopedRecordingMessages messages_;
};

TEST_F(ErrorLogTest, LinesCarryFileNameLineAndMessage)
{
    EXPECT_EQ(GetErrorLogPath(), LogPath().string());
    WriteErrorLog("/work/src/shell/View.cpp", 120, "first\r\nsecond\n");
    WriteErrorLog("C:\\Tavo\\Doc.cpp", 7, "windows path");
    WriteErrorLog("plain.cpp", 0, "no folder");
    // The blank line at index 4 follows "Session End", and none follows "SESSION ENDED": the
    // message is compared as a whole and without regard to case. Six entries and one blank line
    // make the seven lines.
    WriteErrorLog("a.cpp", 1, "Session End");
    WriteErrorLog("a.cpp", 2, "SESSION ENDED");
    WRITE_ERROR_LOG("macro");
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], ">> View.cpp * 120 * firstsecond <<");
    EXPECT_EQ(lines[1], ">> Doc.cpp * 7 * windows path <<");
    EXPECT_EQ(lines[2], ">> plain.cpp * 0 * no folder <<");
    EXPECT_EQ(lines[3], ">> a.cpp * 1 * Session End <<");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], ">> a.cpp * 2 * SESSION ENDED <<");
    // The macro fills in its own source line, which moves with edits above it, hence the '#'.
    EXPECT_TRUE(Matches(lines[6], ">> ErrorLog_test.cpp * # * macro <<")) << lines[6];
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(ErrorLogTest, EntriesAppendedAtOnceReadAsEntriesAppendedOneByOne)
{
    // The three entries cover a folder to strip, the blank line after a session end, and an empty
    // message, which leaves two blanks before "<<".
    const std::vector<LogEntry> entries = {
        {"/src/a/One.cpp", 3, "first\r\nline"}, {"Two.cpp", 4, "SESSION END"}, {"C:\\x\\Three.cpp", 5, ""}};
    const std::string single = (dir_ / "single.txt").string();
    const std::string batch = (dir_ / "batch.txt").string();
    for (const LogEntry& entry : entries)
        ASSERT_TRUE(AppendLogEntry(single, entry.sourceFile, entry.line, entry.message));
    ASSERT_TRUE(AppendLogEntries(batch, entries));
    // An empty batch succeeds and adds nothing; the comparison below would show any stray byte.
    ASSERT_TRUE(AppendLogEntries(batch, {}));
    EXPECT_EQ(tavotest::ReadText(batch), tavotest::ReadText(single));
    EXPECT_EQ(tavotest::ReadText(batch), ">> One.cpp * 3 * firstline <<\r\n>> Two.cpp * 4 * SESSION END <<\r\n\r\n"
                                         ">> Three.cpp * 5 *  <<\r\n");
    // A missing folder is not created; the append fails.
    EXPECT_FALSE(AppendLogEntries((dir_ / "missing" / "log.txt").string(), entries));
}

TEST_F(ErrorLogTest, SessionLinesInOrder)
{
    // An empty user name is logged as UNKNOWN.
    WriteSessionStartFor("");
    WriteSessionEndFor("anna");
    const std::vector<std::string> lines = LogLines();
    const char* const expected[] = {
        "SESSION START",
        "Date (dd/mm/yy)# # # ",
        "Time (hr/min/sec)# # # ",
        "UNKNOWN logged in",
        "Lorvo-Duze 8.1",
        "anna logging out",
        "Date (dd/mm/yy)# # # ",
        "Time (hr/min/sec)# # # ",
        "SESSION END",
    };
    // Nine entries and the blank line that follows SESSION END.
    ASSERT_EQ(lines.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_TRUE(Matches(lines[i], ">> ErrorLog.cpp * # * " + std::string(expected[i]) + " <<")) << lines[i];
    EXPECT_EQ(lines[9], "");
    EXPECT_FALSE(GetLogonName().empty());
}

TEST_F(ErrorLogTest, SessionStartDeletesOnlyALogPastOneMillionBytes)
{
    // The limit itself is still allowed: 1000000 bytes stay, 1000001 are deleted.
    for (std::size_t size : {std::size_t(1000000), std::size_t(1000001)}) {
        SCOPED_TRACE(size);
        tavotest::WriteText(LogPath(), std::string(size, 'x'));
        WriteSessionStartFor("anna");
        const std::string log = Log();
        if (size == 1000000) {
            // The filler has no line end, so the first new entry joins its line; the raw text is
            // compared instead of split lines.
            EXPECT_EQ(log.compare(0, size, std::string(size, 'x')), 0);
            EXPECT_NE(log.find("SESSION START", size), std::string::npos);
        } else {
            const std::vector<std::string> lines = LogLines();
            ASSERT_GE(lines.size(), 2u);
            EXPECT_TRUE(Matches(lines[0], ">> ErrorLog.cpp * # * Deleting file - Size greater than 1MB. <<"));
            EXPECT_TRUE(Matches(lines[1], ">> ErrorLog.cpp * # * SESSION START <<"));
            // None of the new entries contains an 'x', so one found here would come from the old
            // log.
            EXPECT_EQ(log.find('x'), std::string::npos);
        }
    }
}

TEST_F(ErrorLogTest, AnUnwritableWorkingFolderReportsAndGoesOn)
{
    const std::string missing = (dir_ / "gone").string();
    SetTempDirectory(missing);
    WriteErrorLog("a.cpp", 3, "lost");
    // One failed write gives two messages, the cause first and then the advice.
    ASSERT_EQ(messages_->shown().size(), 2u);
    EXPECT_EQ(messages_->shown()[0].text, "Unable to open file." + missing +
                                              "/RORI80_ErrorLog.txt.\nFolder specified  is invalid.");
    EXPECT_EQ(messages_->shown()[1].text, "Go to file menu and set temporary directory.");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ErrorLogTest, WithoutASettingTheProgramFolderIsTheWorkingFolder)
{
    SetTempDirectory("");
    std::string app;
    ASSERT_TRUE(GetAppDirectory(app));
    ASSERT_EQ(app.back(), '/');
    // GetAppDirectory ends in '/' and GetTempDirectory does not, so "/opt/app/" is compared as
    // "/opt/app".
    EXPECT_EQ(GetTempDirectory(), app.substr(0, app.size() - 1));
    // Ties the test to the file name of the test program; renaming that program means changing it
    // here.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(app) / "tavo_platform_tests"));
    SetTempDirectory("/some/where/");
    EXPECT_EQ(GetTempDirectory(), "/some/where/");  // a setting is taken as it is
}

TEST(Folders, CountFileLines)
{
    tavotest::TempDir dir;
    struct Case {
        const char* text;
        int lines;
    };
    // A last line without a line end counts, a final line end adds no further line, and blank
    // lines count: "a\n\nb" has 3.
    const Case cases[] = {{"", 0}, {"one", 1}, {"one\n", 1}, {"a\r\nb\r\n", 2}, {"a\n\nb", 3}};
    for (const Case& c : cases) {
        tavotest::WriteText(dir / "f.txt", c.text);
        EXPECT_EQ(CountFileLines((dir / "f.txt").string()), c.lines) << c.text;
    }
    // A missing file gives 0 just as an empty one does, so the result can't tell them apart.
    EXPECT_EQ(CountFileLines((dir / "none.txt").string()), 0);
}

}  // namespace errorlog_test
