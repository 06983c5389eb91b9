/*
 * Follows the bytes of an AtomicFileStream: Open, Write, Finish and Commit, in this order, put
 * them into a temporary file beside the target and then in the target's place. Discard drops the
 * temporary file instead. The folder is listed in between to show that nothing else is left in it.
 */
#include "platform/base/AtomicFile.h"
#include "platform/base/AtomicFileStream.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace atomicfilestream_test {

using platform::AtomicFileStream;

// The order of a directory listing is unspecified, so callers must not count on it.
std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// The target shows the old bytes until the commit, then all the new ones;
// a discarded or failed stream leaves the folder as it was.
TEST(AtomicFileStream, TargetChangesOnlyOnCommitAndWhole)
{
    // The sync mode must make no difference to what the folder shows.
    for (const auto sync : {AtomicFileStream::Sync::OnFinish, AtomicFileStream::Sync::Never}) {
        tavotest::TempDir dir;
        const std::string target = (dir / "records.sim").string();
        ASSERT_FALSE(platform::WriteFileAtomically(target, std::string("old")).Failed());

        AtomicFileStream stream;
        ASSERT_TRUE(stream.Open(target, sync));
        EXPECT_TRUE(stream.Write("new ", 4));
        EXPECT_TRUE(stream.Write("bytes", 5));
        std::string read;
        platform::ReadWholeFile(target, read);
        EXPECT_EQ(read, "old");
        // The bytes go to a hidden file of the target's name in its folder.
        const std::vector<std::string> during = FolderNames(dir.path());
        ASSERT_EQ(during.size(), 2u);
        const std::string temporary = during[0] == "records.sim" ? during[1] : during[0];
        // rfind with position 0 can only match at the start, so this tests the prefix.
        EXPECT_EQ(temporary.rfind(".records.sim.tmp", 0), 0u) << temporary;
        ASSERT_TRUE(stream.Finish());
        ASSERT_TRUE(stream.Commit());
        platform::ReadWholeFile(target, read);
        EXPECT_EQ(read, "new bytes");
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"records.sim"});

        // The same stream object is opened again after its commit.
        ASSERT_TRUE(stream.Open(target, sync));
        stream.Write("lost", 4);
        stream.Discard();
        platform::ReadWholeFile(target, read);
        EXPECT_EQ(read, "new bytes");
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"records.sim"});
    }

    // After a failed Open the further calls report failure too.
    AtomicFileStream nowhere;
    EXPECT_FALSE(nowhere.Open("/nonexistent-folder/records.sim"));
    EXPECT_FALSE(nowhere.Write("x", 1));
    EXPECT_FALSE(nowhere.Finish());
    EXPECT_FALSE(nowhere.Commit());
}

}  // namespace atomicfilestream_test
