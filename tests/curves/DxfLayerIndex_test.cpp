// The import's layer look-ups: by name across many growths of the table,
// the first id of a name kept, names that differ only in length apart.
#include <gtest/gtest.h>

#include <string>

#include "curves/exchange/DxfLayerIndex.h"

namespace dxflayerindex_test {

TEST(DxfLayerIndex, NamesAcrossGrowthsKeepTheirFirstId)
{
    DxfLayerIndex index;
    EXPECT_EQ(index.FindName("l0"), -1);
    // Enough that the last tables are large ones, in large pages.
    constexpr int kNames = 40000;
    for (int i = 0; i < kNames; ++i)
        index.AddName("l" + std::to_string(i), 100 + i);
    index.AddName("l7", 9);  // a later layer of the same name
    index.AddName("", 3);
    index.AddName("a", 4);
    index.AddName("aa", 5);
    for (int i = 0; i < kNames; ++i)
        ASSERT_EQ(index.FindName("l" + std::to_string(i)), 100 + i) << i;
    EXPECT_EQ(index.FindName(""), 3);
    EXPECT_EQ(index.FindName("a"), 4);
    EXPECT_EQ(index.FindName("aa"), 5);
    EXPECT_EQ(index.FindName("aaa"), -1);
    EXPECT_EQ(index.FindName("l" + std::to_string(kNames)), -1);
    index.Clear();
    EXPECT_EQ(index.FindName("l1"), -1);
    index.AddName("l1", 1);
    EXPECT_EQ(index.FindName("l1"), 1);
}

}  // namespace dxflayerindex_test
