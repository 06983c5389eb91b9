#include "platform/base/StringTable.h"

#include <gtest/gtest.h>

namespace stringtable_test {

TEST(StringTable, TablesAreConsistent)
{
    // Malformed lines, and ids that more than one line of the table files gives.
    for (const std::string& problem : platform::StringTableProblems())
        ADD_FAILURE() << problem;
}

TEST(StringTable, LoadsTextsExactlyAndNothingForUnknownIds)
{
    EXPECT_EQ(platform::LoadString(40513), "Unable to open file.");
    EXPECT_EQ(platform::LoadString(40499), "Folder specified  is invalid.");
    EXPECT_EQ(platform::LoadString(50283), "Go to file menu and set temporary directory.");
    EXPECT_TRUE(platform::HasString(40498));
    EXPECT_FALSE(platform::HasString(4));
    EXPECT_EQ(platform::LoadString(4), "");
}

// The table files escape a line break and a backslash; a backslash before
// any other character stays as it is, with the character.
TEST(StringTable, EscapesAnywhereInATextAreResolved)
{
    EXPECT_EQ(platform::LoadString(40002), "Grid is too dense to be displayed.\nGrid size has not been changed");
    EXPECT_EQ(platform::LoadString(40028), "This color is already used in \"%s\"  layer. \nSelect a different color. ");
    EXPECT_EQ(platform::LoadString(25670), "Misc\\Approach to od zeza_1a.avi");
    EXPECT_EQ(platform::LoadString(25729), "Misc\\5 face.avi");
}

}  // namespace stringtable_test
