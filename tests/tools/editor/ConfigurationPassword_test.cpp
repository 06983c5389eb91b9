#include "tools/ToolDbTestFixture.h"
#include "tools/editor/ConfigurationPassword.h"

using tooleditor::ConfigurationPasswordMatches;

class ConfigurationPasswordTest : public tooldbtest::ToolDbTest {};

TEST_F(ConfigurationPasswordTest, TheDatabaseDecides)
{
    EXPECT_TRUE(ConfigurationPasswordMatches(tooldbtest::kPassword, "", Path()));
    EXPECT_TRUE(ConfigurationPasswordMatches("TEST-PW", tooldbtest::kPassword, Path()));
    EXPECT_FALSE(ConfigurationPasswordMatches("TEST-PW", "", Path()));
    // A document copy that the database refuses opens nothing.
    EXPECT_FALSE(ConfigurationPasswordMatches("stale", "STALE", Path()));
    EXPECT_FALSE(ConfigurationPasswordMatches("", "", Path()));
    EXPECT_TRUE(ConfigurationPasswordMatches("abc", "ABC", Path() + ".missing"));
    EXPECT_FALSE(ConfigurationPasswordMatches("abd", "ABC", Path() + ".missing"));
}
