/*
 * Checks that settings written through the platform's profile functions read back unchanged from
 * an ini file in a temporary folder. The test's steps build on each other: defaults before
 * anything is stored, then writes and a sync, then reads, then removals.
 */
#include "platform/services/Profile.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace profile_test {

using namespace platform;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { SetProfileFileForTesting((dir_ / "profile.ini").string()); }
    void TearDown() override { SetProfileFileForTesting(""); }
    // Built before SetUp and destroyed after TearDown, so the folder outlives the path that points
    // into it.
    tavotest::TempDir dir_;
};

TEST_F(ProfileTest, ValuesRoundTripByIniFile)
{
    EXPECT_EQ(GetProfileInt("Config", "Units", 3), 3);
    EXPECT_EQ(GetProfileString("Config", "Temp directory", "none"), "none");
    EXPECT_EQ(GetProfileBinary("Window size", "Placement"), "");

    // The explicit length keeps the leading zero byte, which would otherwise end the text at once.
    const std::string binary("\x00\x01\xFF\x7F", 4);
    EXPECT_TRUE(WriteProfileInt("View setting", "Grid", -12));
    EXPECT_TRUE(WriteProfileString("Config", "Temp directory", "/tmp/t\xC3\xA4st"));
    EXPECT_TRUE(WriteProfileBinary("Window size", "Placement", binary));
    SyncProfile();

    EXPECT_EQ(GetProfileInt("View setting", "Grid", 0), -12);
    EXPECT_EQ(GetProfileString("Config", "Temp directory"), "/tmp/t\xC3\xA4st");
    EXPECT_EQ(GetProfileBinary("Window size", "Placement"), binary);
    // A text that is not a number reads as the default.
    EXPECT_EQ(GetProfileInt("Config", "Temp directory", 5), 5);

    RemoveProfileEntry("Config", "Temp directory");
    EXPECT_EQ(GetProfileString("Config", "Temp directory", "gone"), "gone");
    // An empty key drops the section's entries: Grid, stored as -12, reads as the default 1 again.
    RemoveProfileEntry("View setting", "");
    EXPECT_EQ(GetProfileInt("View setting", "Grid", 1), 1);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "profile.ini"));
}

}  // namespace profile_test
