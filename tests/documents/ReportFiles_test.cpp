/*
 * Covers how report names are read from a list, how the listed files reach the work folder, and
 * what the user is told when a list or the report module can't be used. The copy tests build real
 * temporary folders and judge the files found there afterwards. ScopedRecordingMessages collects
 * the messages, so it has to be set up before the call under test.
 */
#include "common/TestSupport.h"
#include "documents/ShopDocuments.h"
#include "platform/base/MessageService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

TEST(ReportFiles, ListEntriesAreBareRptNamesEndedBySemicolon)
{
    std::vector<std::string> rejected;
    EXPECT_EQ(shopdocs::ParseReportList("a.rpt;b.txt;c.rpt;d.rpt", &rejected),
              (std::vector<std::string>{"a.rpt", "c.rpt"}));
    EXPECT_EQ(shopdocs::ParseReportList("no separator.rpt"), std::vector<std::string>{});
    // The last piece has no semicolon after it, so ok.rpt is dropped here and accepted in the next
    // call, where the semicolon is present.
    EXPECT_EQ(shopdocs::ParseReportList("../x.rpt;/etc/y.rpt;sub\\z.rpt;ok.rpt\r"),
              std::vector<std::string>{});
    EXPECT_EQ(shopdocs::ParseReportList("../x.rpt;/etc/y.rpt;sub\\z.rpt;ok.rpt;", &rejected),
              std::vector<std::string>{"ok.rpt"});
    // The vector also served the first call, yet b.txt isn't in it: just the names with a path
    // from the latest call remain.
    EXPECT_EQ(rejected, (std::vector<std::string>{"../x.rpt", "/etc/y.rpt", "sub\\z.rpt"}));
}

TEST(ReportFiles, CopiesChangedFilesOnceAndNothingIntoTheProgramFolder)
{
    tavotest::TempDir program, work;
    tavotest::WriteText(program / "ctts.cfg", "a.rpt;b.txt;c.rpt;\r\n");
    // Followed literally, this name would land beside the work folder, which is where the check
    // below looks for it.
    tavotest::WriteText(program / "cttl.cfg", "../evil.rpt;\n");
    tavotest::WriteText(program / "a.rpt", "A");
    tavotest::WriteText(program / "c.rpt", "CC");
    tavotest::WriteText(program / "b.txt", "B");
    platform::ScopedRecordingMessages messages;
    shopdocs::CopyReportFiles(program.path().string(), work.path().string());
    EXPECT_EQ(tavotest::ReadText(work / "a.rpt"), "A");
    EXPECT_EQ(tavotest::ReadText(work / "c.rpt"), "CC");
    EXPECT_FALSE(fs::exists(work / "b.txt"));
    EXPECT_FALSE(fs::exists(work.path().parent_path() / "evil.rpt"));
    EXPECT_TRUE(messages->shown().empty());

    // An unchanged source is not copied again; a changed one is.
    tavotest::WriteText(work / "a.rpt", "changed");
    // The copy of c.rpt gets exactly its source's time, while a.rpt now holds 7 bytes against 1 in
    // the source and must return to "A".
    fs::last_write_time(work / "c.rpt", fs::last_write_time(program / "c.rpt"));
    shopdocs::CopyReportFiles(program.path().string(), work.path().string());
    EXPECT_EQ(tavotest::ReadText(work / "a.rpt"), "A");
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(work.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2u);

    // The "/." spells the same folder differently; source and target being one must pass without a
    // message.
    shopdocs::CopyReportFiles(program.path().string(), program.path().string() + "/.");
    EXPECT_TRUE(messages->shown().empty());
}

TEST(ReportFiles, AListThatIsAFolderIsReportedAsOne)
{
    tavotest::TempDir program, work;
    fs::create_directory(program / "ctts.cfg");
    platform::ScopedRecordingMessages messages;
    shopdocs::CopyReportFiles(program.path().string(), work.path().string());
    const std::string list = (program / "ctts.cfg").string();
    // The other list, cttl.cfg, doesn't exist here, and its absence adds no second message.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "Unable to open file." + list + ".\n" + list + " is a folder, not a file.");
}

TEST(ReportFiles, AMissingModuleOrExportIsReported)
{
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    EXPECT_EQ(shopdocs::DisplayReport(dir.path().string(), 0, 0, nullptr, 12, dir.path().string()), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    const std::string expected = (dir / "libTAVOReport.so").string();
    // Finding the text at position 0 makes this a prefix test; whatever follows the prefix is left
    // open.
    EXPECT_EQ(messages->texts()[0].rfind("File not found at specified location " + expected + ". or dll", 0), 0u);

    // A library without the export (one that holds none of the program's code,
    // so that loading it duplicates no global of the program's libraries).
    fs::copy_file(tavotest::BinDir() / "libTAVOReportStandIn.so", dir / "libTAVOReport.so");
    // Clearing first lets the count below cover the second call alone.
    messages->clear();
    EXPECT_EQ(shopdocs::DisplayReport(dir.path().string(), 0, 0, nullptr, 12, dir.path().string()), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->texts()[0],
              "The function TAVOReport_DisplayDocument not found in TAVOReport.DLL.\nContact Varne.");
}
