#include "platform/base/AtomicFile.h"
#include "platform/base/FileException.h"
#include "platform/base/LineFileReader.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fileread_test {

using platform::FileException;

// A folder, a file above the limit, an endless device and a file whose read
// fails all come back as failures with a cause; nothing throws or grows.
TEST(ReadWholeFile, RefusesFoldersOversizeAndReadErrorsWithTheirCause)
{
    tavotest::TempDir dir;
    std::string bytes = "left over";

    FileException e = platform::ReadWholeFile(dir.path().string(), bytes, 100);
    EXPECT_EQ(e.cause, FileException::isFolder);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(platform::FileExceptionMessage(e), "Unable to open file." + dir.path().string() + ".\n" +
                                                     dir.path().string() + " is a folder, not a file.");

    // 4 GiB without a byte on disk: refused from its size, before any read.
    const auto sparse = dir / "huge.tav";
    tavotest::WriteText(sparse, "");
    std::filesystem::resize_file(sparse, 4ull << 30);
    std::vector<unsigned char> vec;
    e = platform::ReadWholeFile(sparse.string(), vec, 1000);
    EXPECT_EQ(e.cause, FileException::tooLarge);
    EXPECT_EQ(e.fileSize, 4ull << 30);
    EXPECT_EQ(platform::FileExceptionCauseText(e),
              "The file holds 4294967296 bytes; a file of this kind may hold at most 1000 bytes.");

    // A device has no size to measure: it is cut off once it passes the limit.
    e = platform::ReadWholeFile("/dev/zero", bytes, 200000);
    EXPECT_EQ(e.cause, FileException::tooLarge);
    EXPECT_GT(e.fileSize, 200000u);
    EXPECT_TRUE(bytes.empty());

    // Reading this process's memory from address 0 fails with EIO.
    e = platform::ReadWholeFile("/proc/self/mem", bytes);
    EXPECT_EQ(e.cause, FileException::hardIO);

    tavotest::WriteText(dir / "exact.txt", std::string(1000, 'x'));
    EXPECT_FALSE(platform::ReadWholeFile((dir / "exact.txt").string(), bytes, 1000).Failed());
    EXPECT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(platform::ReadWholeFile((dir / "exact.txt").string(), bytes, 999).cause, FileException::tooLarge);
    EXPECT_EQ(platform::ReadWholeFile((dir / "none.txt").string(), bytes, 999).cause,
              FileException::fileNotFound);
}

TEST(LineFileReader, GivesLinesCutToTheirBoundWithoutHoldingTheFile)
{
    tavotest::TempDir dir;
    const std::string longLine(200000, '7');
    tavotest::WriteText(dir / "lines.txt", "1 2\r\n" + longLine + "\n\nlast");
    platform::LineFileReader reader;
    ASSERT_FALSE(reader.Open((dir / "lines.txt").string()).Failed());
    std::string line;
    struct Expected {
        std::string text;
        bool cut;
    };
    const Expected expected[] = {{"1 2", false}, {std::string(16, '7'), true}, {"", false}, {"last", false}};
    for (const Expected& e : expected) {
        ASSERT_TRUE(reader.Next(line, 16));
        EXPECT_EQ(line, e.text);
        EXPECT_EQ(reader.WasCut(), e.cut);
    }
    EXPECT_FALSE(reader.Next(line, 16));
    EXPECT_FALSE(reader.Error().Failed());
    EXPECT_EQ(reader.LineNumber(), 4u);
    EXPECT_EQ(reader.BytesRead(), 5u + longLine.size() + 1 + 1 + 4);

    tavotest::WriteText(dir / "empty.txt", "");
    ASSERT_FALSE(reader.Open((dir / "empty.txt").string()).Failed());
    EXPECT_FALSE(reader.Next(line, 16));
    EXPECT_EQ(reader.LineNumber(), 0u);

    EXPECT_EQ(reader.Open(dir.path().string()).cause, FileException::isFolder);
    EXPECT_FALSE(reader.Next(line, 16));

    ASSERT_FALSE(reader.Open("/proc/self/mem").Failed());
    EXPECT_FALSE(reader.Next(line, 16));
    EXPECT_EQ(reader.Error().cause, FileException::hardIO);
}

}  // namespace fileread_test
