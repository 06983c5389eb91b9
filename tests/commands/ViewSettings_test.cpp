/*
 * Sends view settings through two forms of storage, the profile with its named entries and an
 * older binary block inside an archive, and checks what comes back. The fixture points the profile
 * at a file in a temporary folder and puts a recorder in place of the message service, so refused
 * input can be checked by its message. A test typically fills one settings object, stores it and
 * loads a second one, so the values compared must have come through the storage.
 */
#include "commands/ViewSettings.h"

#include "common/TestSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"

#include <gtest/gtest.h>

namespace viewsettings_test {

using viewsettings::ViewSettings;

class ViewSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProfileFileForTesting((dir_ / "profile.ini").string());
        platform::SetMessageService(&messages_);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and dies with it, so the service pointer is
        // cleared first; otherwise it would dangle between tests.
        platform::SetMessageService(nullptr);
        platform::SetProfileFileForTesting("");
    }
    tavotest::TempDir dir_;
    platform::RecordingMessageService messages_;
};

TEST_F(ViewSettingsTest, EmptyProfileGivesTheStartValues)
{
    ViewSettings s;
    // Values unlike the start values are set first, so the load has to overwrite them: 7 must
    // become 100 and 1.0 must become -500.
    s.arcResolution = 7;
    s.minX = 1.0;
    viewsettings::LoadViewSettings(s);
    EXPECT_EQ(s.snap, 1);
    EXPECT_EQ(s.axis, 1);
    EXPECT_EQ(s.grid, 0);
    EXPECT_EQ(s.ortho, 0);
    // The five snap flags are summed, so with flags of 0 or 1 a single one that is off gives 4 and
    // fails.
    EXPECT_EQ(s.snapToGrid + s.snapToEnd + s.snapToMid + s.snapToCenter + s.snapToIntersection, 5);
    EXPECT_EQ(s.arcResolution, 100);
    EXPECT_DOUBLE_EQ(s.gridSize, 10.0);
    EXPECT_DOUBLE_EQ(s.aperture, 5.0);
    EXPECT_DOUBLE_EQ(s.minX, -500.0);
    EXPECT_DOUBLE_EQ(s.minY, -200.0);
    EXPECT_DOUBLE_EQ(s.maxX, 80.0);
    EXPECT_DOUBLE_EQ(s.maxY, 200.0);
    EXPECT_EQ(s.printArea, 0);
    EXPECT_EQ(s.printScale, viewsettings::kScaleToFit);
    EXPECT_DOUBLE_EQ(s.plotUnits, 1.0);
    EXPECT_DOUBLE_EQ(s.drawingUnits, 1.0);
    EXPECT_EQ(s.selectedObjectColor, 0xFFu);
}

TEST_F(ViewSettingsTest, WrittenSettingsReadBackWithFractionalRatios)
{
    ViewSettings s;
    s.grid = 1;
    s.snapToMid = 0;
    s.arcResolution = 180;
    s.gridSize = 2.5;
    s.aperture = 3.25;
    s.minX = -120.5;
    s.maxY = 75.0;
    s.selectedObjectColor = 0x00FF00;
    s.printArea = 2;
    s.printScale = 53040;
    s.plotUnits = 2.5;
    s.drawingUnits = 0.5;
    ASSERT_TRUE(viewsettings::SaveViewSettings(s));
    platform::SyncProfile();
    // The stored key is spelled "Gride size" and the number is text with six decimals. Correcting
    // the spelling on one side would lose the grid size of existing profiles.
    EXPECT_EQ(platform::GetProfileString("View setting", "Gride size"), "2.500000");
    EXPECT_EQ(platform::GetProfileString("View setting", "Grid size", "none"), "none");

    ViewSettings back;
    viewsettings::LoadViewSettings(back);
    EXPECT_EQ(back.grid, 1);
    EXPECT_EQ(back.snapToMid, 0);
    EXPECT_EQ(back.arcResolution, 180);
    EXPECT_DOUBLE_EQ(back.gridSize, 2.5);
    EXPECT_DOUBLE_EQ(back.aperture, 3.25);
    EXPECT_DOUBLE_EQ(back.minX, -120.5);
    EXPECT_DOUBLE_EQ(back.maxY, 75.0);
    EXPECT_EQ(back.selectedObjectColor, 0x00FF00u);
    EXPECT_EQ(back.printArea, 2);
    EXPECT_EQ(back.printScale, 53040);
    EXPECT_DOUBLE_EQ(back.plotUnits, 2.5);
    EXPECT_DOUBLE_EQ(back.drawingUnits, 0.5);
}

TEST_F(ViewSettingsTest, WholeNumberRatiosOfOlderProfilesStillRead)
{
    // An integer entry has to read as a double, so 3 gives 3.0; the other ratio has no entry and
    // keeps its start value 1.0.
    platform::WriteProfileInt("Print settings", "X Scale ratio", 3);
    ViewSettings s;
    viewsettings::LoadViewSettings(s);
    EXPECT_DOUBLE_EQ(s.plotUnits, 3.0);
    EXPECT_DOUBLE_EQ(s.drawingUnits, 1.0);
}

TEST_F(ViewSettingsTest, OldViewBlockIsReadAndApplied)
{
    ViewSettings written;
    written.grid = 1;
    written.ortho = 1;
    written.snap = 0;
    written.gridSize = 4.0;
    written.pickDistance = 12.0;
    written.arcResolution = 150;
    written.highlightColor = 0x123456;
    written.minX = -300.0;
    written.minY = -50.0;
    written.maxX = 40.0;
    written.maxY = 90.0;
    written.snapToCenter = 0;
    platform::Archive out;
    viewsettings::WriteOldViewBlock(out, written);
    // Reading 777 back after the block proves that the reader consumed exactly the bytes the
    // writer produced, neither more nor fewer.
    out.WriteInt32(777);  // the rest of the document follows

    platform::Archive in(out.GetBuffer());
    ViewSettings s;
    ASSERT_EQ(viewsettings::ReadOldViewBlock(in, s), 1);
    EXPECT_EQ(in.ReadInt32(), 777);
    EXPECT_EQ(s.grid, 1);
    EXPECT_EQ(s.ortho, 1);
    EXPECT_EQ(s.snap, 0);
    EXPECT_DOUBLE_EQ(s.gridSize, 4.0);
    EXPECT_DOUBLE_EQ(s.pickDistance, 12.0);
    EXPECT_EQ(s.arcResolution, 150);
    EXPECT_EQ(s.highlightColor, 0x123456u);
    EXPECT_DOUBLE_EQ(s.minX, -300.0);
    EXPECT_DOUBLE_EQ(s.maxY, 90.0);
    EXPECT_EQ(s.snapToCenter, 0);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ViewSettingsTest, OldViewBlockOfAnotherVersionOrCutShortIsRefused)
{
    platform::Archive nine;
    nine.WriteInt32(9);
    platform::Archive in(nine.GetBuffer());
    ViewSettings s;
    EXPECT_EQ(viewsettings::ReadOldViewBlock(in, s), 0);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_NE(messages_.shown()[0].text.find("older than 7.1"), std::string::npos);

    // Cut after the grid size: the fields before stay applied, the limits do not.
    ViewSettings written;
    written.grid = 1;
    written.gridSize = 3.0;
    // Differs from the start value -500, so finding -500 at the end shows that the cut block never
    // reached this limit.
    written.minX = -1.0;
    platform::Archive full;
    viewsettings::WriteOldViewBlock(full, written);
    std::vector<unsigned char> bytes = full.GetBuffer();
    // The sum is 64 bytes, which ends the data right behind the grid size.
    bytes.resize(4 + 4 + 32 + 16 + 8);
    platform::Archive cut(bytes);
    ViewSettings t;
    // The refusal of version 9 has already left one message; without clearing, the count below
    // would be 2.
    messages_.clear();
    EXPECT_EQ(viewsettings::ReadOldViewBlock(cut, t), 0);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "Invalid file or file may be corrupt");
    EXPECT_EQ(t.grid, 1);
    EXPECT_DOUBLE_EQ(t.gridSize, 3.0);
    EXPECT_DOUBLE_EQ(t.minX, -500.0);
}

}  // namespace viewsettings_test
