/*
 * Takes a plug-in from installing through listing to running, then tests the reader of the result
 * file by itself. A run passes its drawing through a text file of numbered records, which becomes
 * a contour. The reader reports either success or the line where it stopped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "ncgen/customobjects/CustomObjects.h"
#include "platform/base/MessageService.h"

namespace ncgentest {

TEST(CustomObjects, APlugInsRecordsBecomeAContourAndDecliningAddsNone) {
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    platform::SetMessageService(&messages);
    EXPECT_TRUE(ncgen::EnumerateRegisteredControls(dir.path().string()).empty());
    ASSERT_EQ(ncgen::InstallCustomObject(TAVO_TEST_CUSTOM_OBJECT, dir.path().string()),
              ncgen::InstallResult::Installed);
    const auto objects = ncgen::EnumerateRegisteredControls(dir.path().string());
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].description, "Test flange");

    std::unique_ptr<CContour> contour;
    const std::string result = (dir.path() / "Output.txt").string();
    ASSERT_EQ(ncgen::RunCustomObject(objects[0], result, contour), 1);
    ASSERT_NE(contour, nullptr);
    // The line, the arc from its centre and angles, one drawn line after the move.
    EXPECT_EQ(contour->GetMemberCount(), 3);
    EXPECT_FALSE(std::filesystem::exists(result));

    // The contour still holds the first run's drawing here, so the null below proves that a
    // declined run clears it. The run itself still counts as done and returns 1.
    const std::string declined = (dir.path() / "decline.txt").string();
    ASSERT_EQ(ncgen::RunCustomObject(objects[0], declined, contour), 1);
    EXPECT_EQ(contour, nullptr);

    // Nothing outside the custom-object folder is loaded.
    ncgen::CCustomObjectInfo outside{TAVO_TEST_CUSTOM_OBJECT, "x"};
    EXPECT_EQ(ncgen::RunCustomObject(outside, result, contour), 0);
    // The recorder is a local of this test, so the global pointer to it is dropped before it goes.
    platform::SetMessageService(nullptr);
}

// A kind no integer holds or a coordinate that is no number stops the
// reading at its line: the file gives no contour (and no undefined cast).
TEST(CustomObjects, ResultRecordsOutOfRangeAreRefusedWithTheirLine) {
    // Lines count from 1, and a badLine of 0 means the whole text was read. In the first case the
    // blank line is passed over and record 7 only moves, so records 1 and 8 make two members.
    // Record 4 is accepted but adds none.
    tavotest::TempDir dir;
    const struct {
        const char* text;
        int badLine;
        int members;
    } cases[] = {
        {"1\t 0\t 0\t 10\t 0\n\n7\t 10\t 0\n8\t 10\t 5\n", 0, 2},
        {"1\t 0\t 0\t 10\t 0\n1e10\t 1\t 2\n", 2, 0},
        {"-3e9\t 1\t 2\n", 1, 0},
        {"1\t 0\t nan\t 10\t 0\n", 1, 0},
        {"7\t 0\t 0\n8\t inf\t 0\n", 2, 0},
        {"4\t 1\t 2\n", 0, 0},
    };
    const std::string path = (dir.path() / "Output.txt").string();
    for (const auto& c : cases) {
        tavotest::WriteText(path, c.text);
        // A new contour for each case, so members of an earlier one cannot add to the count.
        CContour contour;
        const ncgen::CustomObjectResultRead read = ncgen::ReadCustomObjectResult(path, contour);
        EXPECT_EQ(read.read, c.badLine == 0) << c.text;
        EXPECT_EQ(read.badLine, c.badLine) << c.text;
        if (read.read) {
            EXPECT_EQ(contour.GetMemberCount(), c.members) << c.text;
        }
    }
    CContour contour;
    EXPECT_EQ(ncgen::ReadCustomObjectResult(dir.path().string(), contour).error.cause,
              platform::FileException::isFolder);
}

}  // namespace ncgentest
