// The feed from a surface roughness and the nearest row of a roughness table.
#include <gtest/gtest.h>

#include "machining/turning/SurfaceFinishFeed.h"
#include "tools/database/SurfaceFinishTables.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"

TEST(SurfaceFinishFeed, ChordOfTheNoseAndTheNearestRow)
{
    // The height is in thousandths of the radius's unit: 2 * sqrt(0.8² - 0.76²) = 0.49960,
    // expected here rounded to four decimals.
    EXPECT_DOUBLE_EQ(FeedFromRmax(0.8, 40.0), 0.4996);
    EXPECT_DOUBLE_EQ(FeedFromRmax(0.0, 40.0), 0.0);
    // This matches the parabola feed² / (8 * radius), 0.16 / 6.4 = 0.025; the exact arc would give
    // 0.0254.
    EXPECT_DOUBLE_EQ(EstimatedRmax(0.4, 0.8), 25.0);
    // A zero radius still gives a finite height, the one a radius of 0.4 would give.
    EXPECT_DOUBLE_EQ(EstimatedRmax(0.4, 0.0), 50.0);

    const std::vector<RoughnessRow> rows{{0.99, 6.3}, {4.4, 25.0}, {8.8, 40.0}, {8.8, 42.0}};
    double rmax = -1.0;
    ASSERT_EQ(FindNearestRoughness(rows, 8.8, true, rmax), 1);
    EXPECT_DOUBLE_EQ(rmax, 42.0);  // the last of equally near rows
    ASSERT_EQ(FindNearestRoughness(rows, 5.0, true, rmax), 1);
    EXPECT_DOUBLE_EQ(rmax, 25.0);
    double ra = -1.0;
    // With false the second column is searched and the first returned: 24 lies nearest 25.0.
    ASSERT_EQ(FindNearestRoughness(rows, 24.0, false, ra), 1);
    EXPECT_DOUBLE_EQ(ra, 4.4);
    double untouched = 7.0;
    EXPECT_EQ(FindNearestRoughness({}, 8.8, true, untouched), 0);
    EXPECT_DOUBLE_EQ(untouched, 7.0);

    CToolExtZeza turning;
    turning.dToolNoseRadius = 0.8;
    EXPECT_DOUBLE_EQ(SurfaceFinishNoseRadius(&turning), 0.8);
    CToolExtGroove grooving;
    grooving.dToolNoseRadius = 0.2;
    // The grooving tool's own 0.2 is not used.
    EXPECT_DOUBLE_EQ(SurfaceFinishNoseRadius(&grooving), 0.0);
}
