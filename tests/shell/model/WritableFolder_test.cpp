/*
 * Checks that testing whether a folder can be written to leaves its contents alone, and that a
 * missing folder is reported by name.
 */
#include "shell/model/WritableFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/TestSupport.h"

namespace detail_WritableFolder_test {

namespace fs = std::filesystem;

TEST(WritableFolderTest, TheTestNeverTouchesAUserFileAndReportsAMissingFolder)
{
    tavotest::TempDir dir;
    // Whatever fixed name a test file might have had, the user's files stay.
    for (const char* name : {"test.txt", "TAVOTest.tmp", "tavo-write-test.tmp"})
        tavotest::WriteText(dir / name, "user data");
    EXPECT_FALSE(workingfolder::TestFolderWritable(dir.path().string() + "/").Failed());
    // Still three entries: the write test left no file of its own behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
    for (const char* name : {"test.txt", "TAVOTest.tmp", "tavo-write-test.tmp"})
        EXPECT_EQ(tavotest::ReadText(dir / name), "user data");
    // The path ends in two slashes, and the reported name must have lost both.
    const platform::FileException missing = workingfolder::TestFolderWritable((dir / "gone").string() + "//");
    EXPECT_TRUE(missing.Failed());
    EXPECT_EQ(missing.fileName, (dir / "gone").string());
}

}  // namespace detail_WritableFolder_test
