// What the gouge prevention leaves is measured along the whole drawn
// profile, not only at its corners: between two corners the insert follows
// the material can stand much thicker than at either.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContourTurningFixture.h"
#include "machining/turning/TurningOperationSupport.h"

namespace materialleftby_test {

using turning_test::MakeContour;
using turning_test::Step;

struct Row {
    const char* what;
    rxyzcoord_record drawnStart;
    std::vector<Step> drawn;
    rxyzcoord_record followedStart;
    std::vector<Step> followed;
    double stockRadius;  // the stock's surface: a line along the axis
    double depth;
    bool checkPlace;
    rxyzcoord_record at;
};

TEST(MaterialLeftBy, MeasuresBetweenTheCornersOfTheDrawnProfile)
{
    const double fillet = 5.0 - 5.0 / std::sqrt(2.0);
    const Row rows[] = {
        // A chamfer the insert squares off: its ends lie on the path, its
        // middle 2.5 from both the face and the diameter.
        {"squared chamfer", {0, 20, 0}, {{-5, 25}, {-100, 25}}, {0, 20, 0}, {{0, 25}, {-100, 25}}, 40.0, 2.5, true,
         {-2.5, 22.5, 0}},
        // A long edge under a path that rises to a ridge between its ends.
        {"long edge under a ridge", {0, 20, 0}, {{-40, 20}}, {0, 20, 0}, {{-20, 23}, {-40, 20}}, 40.0,
         60.0 / std::sqrt(409.0), true, {-20, 20, 0}},
        // A fillet squared off: thickest at its middle.
        {"squared fillet", {0, 20, 0}, {{-5, 25, true, -5, 20}, {-100, 25}}, {0, 20, 0}, {{0, 25}, {-100, 25}}, 40.0,
         fillet, true, {-fillet, 25.0 - fillet, 0}},
        // The path keeps far off, but the stock stands 2 over the edge:
        // no more than that is left.
        {"under thin stock", {0, 20, 0}, {{-40, 20}}, {0, 20, 0}, {{-20, 30}, {-40, 20}}, 22.0, 2.0, false, {}},
        {"followed", {0, 20, 0}, {{-5, 25}, {-100, 25}}, {0, 20, 0}, {{-5, 25}, {-100, 25}}, 40.0, 0.0, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto drawn = MakeContour(row.drawnStart, row.drawn);
        const auto followed = MakeContour(row.followedStart, row.followed);
        const auto stock = MakeContour({2, 0, 0}, {{2, row.stockRadius}, {-100, row.stockRadius}, {-100, 0}});
        const turning_ops::LeftMaterial left = turning_ops::MaterialLeftBy(*drawn, *followed, *stock);
        EXPECT_NEAR(left.depth, row.depth, 2e-4);
        if (row.checkPlace) {
            EXPECT_NEAR(left.at.x, row.at.x, 1e-3);
            EXPECT_NEAR(left.at.y, row.at.y, 1e-3);
        }
    }
}

}  // namespace materialleftby_test
