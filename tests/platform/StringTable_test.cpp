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

}  // namespace stringtable_test
