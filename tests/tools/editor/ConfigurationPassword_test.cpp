/*
 * Checks who decides whether a typed password opens the configuration, and when a change of
 * password is accepted. The first test passes the typed text, a copy of the password and the path
 * of a fresh database, and varies one at a time. The second needs no database and runs a table
 * through CheckPasswordChange.
 */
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
    // With no database at the path the copy alone decides, and letter case is ignored.
    EXPECT_TRUE(ConfigurationPasswordMatches("abc", "ABC", Path() + ".missing"));
    EXPECT_FALSE(ConfigurationPasswordMatches("abd", "ABC", Path() + ".missing"));
}

// Letter case counts for the length only: the old password and the retyped
// one are accepted in any case, and a wrong one is still refused.
TEST(PasswordChangeTest, ChecksIgnoreLetterCase)
{
    // Message 0 with field 0 means accepted; a refusal names its message and the field at fault.
    // The new password must have 5 to 15 characters: 4 and 16 are refused, 5 and 15 pass.
    struct Case {
        const char *oldPw, *newPw, *retyped;
        unsigned message;
        int field;
    } cases[] = {
        {"Secret", "abcde", "abcde", 0, 0},
        {"secret", "abcde", "abcde", 0, 0},
        {"SECRET", "abcde", "abcde", 0, 0},
        {"Secre", "abcde", "abcde", 40439, 6819},
        {"Secret!", "abcde", "abcde", 40439, 6819},
        {"", "abcde", "abcde", 40439, 6819},
        {"Secret", "abcd", "abcd", 40699, 6704},
        {"Secret", "abcdefghijklmnop", "abcdefghijklmnop", 40699, 6704},
        {"Secret", "abcdefghijklmno", "abcdefghijklmno", 0, 0},
        {"Secret", "", "", 40699, 6704},
        {"Secret", "abcdef", "ABCDEF", 0, 0},
        {"Secret", "abcdef", "abcdeg", 40700, 6705},
        {"Secret", "abcdef", "abcde", 40700, 6705},
    };
    for (const Case& c : cases) {
        const tooleditor::PasswordCheck r = tooleditor::CheckPasswordChange("Secret", c.oldPw, c.newPw, c.retyped);
        EXPECT_EQ(r.message, c.message) << c.oldPw << " " << c.newPw;
        EXPECT_EQ(r.field, c.field) << c.newPw;
    }
}
