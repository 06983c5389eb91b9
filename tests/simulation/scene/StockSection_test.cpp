/*
 * Checks the default bar section, the outline mirrored about the axis for drawing, and the
 * widening of a world window.
 */
#include "simulation/scene/StockSection.h"

#include <gtest/gtest.h>

using namespace simulation;

TEST(StockSection, DefaultBlankAndItsMirroredOutline) {
    const SectionPolygon blank = DefaultBlankSection();
    ASSERT_EQ(blank.size(), 4u);
    EXPECT_EQ(blank[1].z, 0.0);
    EXPECT_EQ(blank[1].r, 50.0);
    EXPECT_EQ(blank[2].z, -200.0);
    EXPECT_EQ(blank[2].r, 50.0);
    SolidCutter cutter;
    cutter.SetStock(blank);
    // Radius 50 times length 200; the section covers only the half above the axis.
    EXPECT_DOUBLE_EQ(cutter.Area(), 10000.0);

    // Axis vertex first, as the blank contour's vertices are collected.
    const std::vector<SectionPoint> vertices{{0, 0}, {0, 50}, {-200, 50}, {-200, 0}};
    const auto outline = MirroredOutline(vertices);
    // The vertices run backwards to the axis vertex, then forwards with r negated. Sharing that
    // vertex gives 2 * 4 - 1 = 7 points.
    ASSERT_EQ(outline.size(), 7u);  // 2n - 1
    EXPECT_EQ(outline[0].z, -200.0);
    EXPECT_EQ(outline[3].r, 0.0);  // the shared axis vertex
    EXPECT_EQ(outline[4].r, -50.0);
    EXPECT_EQ(outline[5].z, -200.0);
    EXPECT_EQ(outline[5].r, -50.0);
    EXPECT_EQ(outline[6].r, 0.0);
    EXPECT_TRUE(MirroredOutline({}).empty());
}

TEST(StockSection, WindowWidensByItsOwnLimitsAndKeepsZero) {
    const WorldWindow w = WidenedWindow({-100, 0, 50, 60});
    EXPECT_DOUBLE_EQ(w.xmin, -120);
    EXPECT_DOUBLE_EQ(w.ymin, 0);
    EXPECT_DOUBLE_EQ(w.xmax, 60);
    EXPECT_DOUBLE_EQ(w.ymax, 72);
    // Each limit moves outwards by a fifth of its own size: 10 - 2 = 8 and -5 + 1 = -4.
    const WorldWindow v = WidenedWindow({10, -10, 20, -5});
    EXPECT_DOUBLE_EQ(v.xmin, 8);
    EXPECT_DOUBLE_EQ(v.ymax, -4);
}
