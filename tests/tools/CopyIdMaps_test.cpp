// The program's id maps of the tool library copies.
#include <gtest/gtest.h>

#include "platform/services/Database.h"
#include "tools/database/CopyIdMaps.h"
#include "tools/database/OldDbCopyContext.h"

using namespace tooldb;

TEST(CopyIdMapsTest, TheFirstPairOfAnOldIdAnswersAndAMissingIdGivesMinusOne)
{
    FreeCopyIdMaps();
    EXPECT_EQ(MapToolTypeId(5), -1);
    CopyIdMaps& maps = ProgramCopyIdMaps();
    maps.toolTypes.Add(5, 50);
    maps.toolTypes.Add(5, 51);
    maps.toolMaterials.Add(5, 60);
    maps.workMaterials.Add(5, 70);
    EXPECT_EQ(MapToolTypeId(5), 50);
    EXPECT_EQ(MapToolMaterialId(5), 60);
    EXPECT_EQ(MapWorkMaterialId(5), 70);
    EXPECT_EQ(MapWorkMaterialId(6), -1);

    // The work materials stay for the rest of an old database's take-over.
    maps.parameterKeys.push_back({1, 2, 3, 4});
    FreeCopyIdMaps();
    EXPECT_EQ(MapToolTypeId(5), -1);
    EXPECT_EQ(MapToolMaterialId(5), -1);
    EXPECT_TRUE(maps.parameterKeys.empty());
    EXPECT_EQ(MapWorkMaterialId(5), 70);

    // A new take-over starts with none of the pairs of an earlier one.
    maps.toolTypes.Add(7, 70);
    platform::Database old;
    OldDbCopyContext context(old);
    EXPECT_EQ(context.toolTypes.Size(), 0u);
    EXPECT_EQ(MapWorkMaterialId(5), -1);
    context.toolTypes.Add(7, 71);
    EXPECT_EQ(MapToolTypeId(7), 71);
    FreeCopyIdMaps();
}
