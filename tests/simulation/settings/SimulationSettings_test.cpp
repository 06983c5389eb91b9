/*
 * Tests loading and saving of the simulation settings and the translation between the settings
 * dialog's choices and the stored values. Each profile test works on a file in its own temporary
 * directory, so the defaults are seen on an empty profile. Colours kept in the profile are checked
 * on loading, and a choice is applied to the settings in memory, returning the command to post
 * when the mode changes.
 */
#include "simulation/settings/SimulationSettings.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/services/Profile.h"

using simulation::SimulationSettings;
using simulation::SimulationSettingsChoice;

namespace detail_simulationsettings_test {

class SimulationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetProfileFileForTesting((dir_ / "profile.ini").string()); }
    // Runs before the fixture's members are destroyed, so the profile path changes while dir_
    // still exists.
    void TearDown() override { platform::SetProfileFileForTesting(""); }
    tavotest::TempDir dir_;
};


TEST_F(SimulationSettingsTest, EmptyProfileGivesTheDefaultsAndValuesRoundTrip) {
    const SimulationSettings s = SimulationSettings::Load();
    EXPECT_EQ(s.toolDisplayMode, 0);
    EXPECT_EQ(s.solidMode, 1);
    EXPECT_EQ(s.viewPlane, 3);
    EXPECT_EQ(s.stepMode, 3);
    EXPECT_EQ(s.toolInLineMode, 1);
    EXPECT_EQ(s.showPartOutline, 1);
    EXPECT_EQ(s.showBlankOutline, 1);
    EXPECT_EQ(s.checkBlankCollision, 0);
    EXPECT_EQ(s.blankColour, 10074438u);
    EXPECT_EQ(s.partColour, 65535u);
    EXPECT_EQ(s.clampColour, 16448250u);
    EXPECT_EQ(s.toolPathColour, 7);

    SimulationSettings changed = s;
    changed.solidMode = 0;
    changed.lineDelay = 250;
    changed.blankColour = 255;
    changed.toolPathColour = 10;
    ASSERT_TRUE(changed.Save());
    platform::SyncProfile();
    // Colours are stored as decimal text, which is why the next test can plant unreadable ones.
    EXPECT_EQ(platform::GetProfileString("Sim", "Sim blank color"), "255");
    const SimulationSettings back = SimulationSettings::Load();
    EXPECT_EQ(back.solidMode, 0);
    EXPECT_EQ(back.lineDelay, 250);
    EXPECT_EQ(back.blankColour, 255u);
    EXPECT_EQ(back.toolPathColour, 10);
}

TEST_F(SimulationSettingsTest, UnreadableColoursKeepTheirDefaults) {
    // Three ways to be unusable: not a number, negative, and a number past the last path colour,
    // 10. Each falls back alone to its default.
    platform::WriteProfileString("Sim", "Sim part color", "yellow");
    platform::WriteProfileString("Sim", "Sim clamp color", "-5");
    platform::WriteProfileInt("Sim", "Tool path color", 42);
    const SimulationSettings s = SimulationSettings::Load();
    EXPECT_EQ(s.partColour, 65535u);
    EXPECT_EQ(s.clampColour, 16448250u);
    EXPECT_EQ(s.toolPathColour, 7);
}

TEST(SimulationSettingsChoice, LimeIsTenAndModeChangesPostTheirCommand) {
    EXPECT_EQ(simulation::ToolPathColourName(9), "Lime");
    EXPECT_EQ(simulation::ToolPathColourName(0), "Yellow");
    EXPECT_EQ(simulation::ToolPathColourName(10), "");
    // Radio buttons count from 0 but stored colours from 1, so radio 9 is colour 10. Colour 0 has
    // no button and gives -1.
    EXPECT_EQ(simulation::ToolPathColourFromRadio(9), 10);
    EXPECT_EQ(simulation::RadioFromToolPathColour(10), 9);
    EXPECT_EQ(simulation::RadioFromToolPathColour(0), -1);

    SimulationSettings s;  // solid mode
    SimulationSettingsChoice toLine{0, 1, 1, 9};
    EXPECT_EQ(simulation::ApplySettingsChoice(s, toLine), 20215);
    EXPECT_EQ(s.toolPathColour, 10);
    EXPECT_EQ(s.toolDisplayMode, 1);  // the wire-frame tool needs solid mode
    // The same choice again changes no mode, so there is no command to post.
    EXPECT_EQ(simulation::ApplySettingsChoice(s, toLine), 0);
    SimulationSettingsChoice toSolid{1, 0, 1, 2};
    EXPECT_EQ(simulation::ApplySettingsChoice(s, toSolid), 20217);
    EXPECT_EQ(s.toolDisplayMode, 2);
    // Radio 2 plus one.
    EXPECT_EQ(s.toolPathColour, 3);
}

}  // namespace detail_simulationsettings_test
