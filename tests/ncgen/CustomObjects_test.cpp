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

    const std::string declined = (dir.path() / "decline.txt").string();
    ASSERT_EQ(ncgen::RunCustomObject(objects[0], declined, contour), 1);
    EXPECT_EQ(contour, nullptr);

    // Nothing outside the custom-object folder is loaded.
    ncgen::CCustomObjectInfo outside{TAVO_TEST_CUSTOM_OBJECT, "x"};
    EXPECT_EQ(ncgen::RunCustomObject(outside, result, contour), 0);
    platform::SetMessageService(nullptr);
}

}  // namespace ncgentest
