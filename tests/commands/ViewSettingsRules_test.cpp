// The rules of the view commands and the drawing settings that need no
// window: Zoom all's box, the Distance rows, and the settings' checks.
#include <gtest/gtest.h>

#include "commands/DrawingSettings.h"
#include "commands/ViewCommands.h"
#include "geometry/drawing/CEntityList.h"

namespace viewsettingsrulestest {

TEST(ZoomAllBoxTest, MirroredAboutTheAxisAndWidenedWhereItTouchesOne)
{
    struct Case {
        double xmin, ymin, xmax, ymax;
        viewcommands::Box box;
    } cases[] = {
        // Above the axis: shown with its mirror image.
        {10, 5, 50, 20, {10, -20, 50, 20}},
        // On the X axis: ymax grows by a tenth of |ymin|, ymin by a tenth of ymax.
        {10, -30, 50, 0, {10, -3, 50, 3}},
        // Starting at x 0: xmin moves out by a tenth of xmax.
        {0, 2, 40, 8, {-4, -8, 40, 8}},
    };
    for (const Case& c : cases) {
        const viewcommands::Box b = viewcommands::WidenZoomBox(c.xmin, c.ymin, c.xmax, c.ymax);
        EXPECT_DOUBLE_EQ(b.xmin, c.box.xmin);
        EXPECT_DOUBLE_EQ(b.ymin, c.box.ymin);
        EXPECT_DOUBLE_EQ(b.xmax, c.box.xmax);
        EXPECT_DOUBLE_EQ(b.ymax, c.box.ymax);
    }
    CEntityList empty;
    viewcommands::Box unused;
    EXPECT_FALSE(viewcommands::ZoomAllBox(empty, unused));
}

TEST(DistanceRowsTest, SlopeAngleAndDiameterValues)
{
    auto rows = viewcommands::DistanceRows({0, 0, 0}, {0, 10, 0}, 1);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2].second, "10.000000");
    EXPECT_EQ(rows[3].second, "90.000000");
    EXPECT_EQ(rows[4].second, "Infinity");
    rows = viewcommands::DistanceRows({1, 1, 0}, {1, 1, 0}, 1);
    EXPECT_EQ(rows[3].second, "-1.000000");
    // Diameter mode doubles the Y values and dX, never the length.
    rows = viewcommands::DistanceRows({0, 0, 0}, {4, 3, 0}, 2);
    EXPECT_EQ(rows[1].second, "6.000000, 4.000000");
    EXPECT_EQ(rows[2].second, "5.000000");
    EXPECT_EQ(rows[4].second, "1.500000");
    EXPECT_EQ(rows[5].second, "6.000000, 4.000000");
    rows = viewcommands::DistanceRows({0, 0, 0}, {0, -2, 0}, 1);
    EXPECT_EQ(rows[3].second, "270.000000");
}

TEST(DrawingSettingsTest, ChecksOfTheSettings)
{
    EXPECT_EQ(drawingsettings::CircleResolution(99.9), -1);
    EXPECT_EQ(drawingsettings::CircleResolution(250.7), 250);
    EXPECT_EQ(drawingsettings::CircleResolution(100), 100);
    EXPECT_FALSE(drawingsettings::AccuracyInRange(0.00009));
    EXPECT_TRUE(drawingsettings::AccuracyInRange(0.1));
    EXPECT_EQ(drawingsettings::CheckLimits(-10, 10, -10, 10), 0u);
    EXPECT_EQ(drawingsettings::CheckLimits(-10, 100000, -10, 10), 40005u);
    EXPECT_EQ(drawingsettings::CheckLimits(-100000, 10, -10, 10), 40004u);
    EXPECT_EQ(drawingsettings::CheckLimits(-10, 10, 5, 5), 40006u);
    const bool none[6] = {false, false, false, false, false, false};
    EXPECT_EQ(drawingsettings::MaskFromBoxes(0xFFFF, none), 0xFFFFu & ~0x3C03u);
    EXPECT_NE(drawingsettings::MaskFromBoxes(0, none) & 0x8, 0u);  // texts stay on
    // Hide basic objects twice restores the full mask whatever was switched off.
    unsigned mask = drawingsettings::MaskFromBoxes(0xFFFF, none) | 0x1;
    mask = drawingsettings::ToggleBasicObjects(mask);
    EXPECT_EQ(mask, 0x400u);
    EXPECT_EQ(drawingsettings::ToggleBasicObjects(mask), 0x17C2Bu);
    std::string layer;
    EXPECT_EQ(drawingsettings::CheckSelectionColour(0, {}, layer), 40029u);
    EXPECT_EQ(drawingsettings::CheckSelectionColour(0xFF, {{0x00FF00, "Part"}, {0xFF, "Blank"}}, layer), 40028u);
    EXPECT_EQ(layer, "Blank");
    EXPECT_EQ(drawingsettings::CheckSelectionColour(0x123456, {{0xFF, "Blank"}}, layer), 0u);
}

}  // namespace viewsettingsrulestest
