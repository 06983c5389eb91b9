// The way a tool comes to an operation's start from where it stands: the
// approach mode's rapids where they keep the insert clear of the stock,
// along the axis from in front of the stock for a tool inside it, down
// from above the stock for one outside, and none where no way is clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "machining/turning/ApproachWay.h"

namespace detail_ApproachWay_test {

using turning_test::Points;
using Way = turning_ops::ApproachWay;

// A small blade about its reference point, reaching 2 along the axis and
// 2.4 towards the axis (an internal groove tool's).
const Points kBlade{{0, 0, 0}, {2, 0, 0}, {2, -2.4, 0}, {0, -2.4, 0}};
// An external groove tool's, reaching away from the axis.
const Points kOutsideBlade{{0, 0, 0}, {2, 0, 0}, {2, 2.4, 0}, {0, 2.4, 0}};

}  // namespace detail_ApproachWay_test

using namespace detail_ApproachWay_test;

TEST(ApproachWay, TheModesWayOrOneAlongTheAxisOrFromAboveOrNone)
{
    // A tube Ø60/Ø20 from Z1 to Z-70; a shaft Ø40 with a collar Ø60 at the
    // front (Z1..-10); a tube closed at both ends (a cavity no tool reaches).
    const auto tube = turning_test::Chain({{1, 10, 0}, {1, 30, 0}, {-70, 30, 0}, {-70, 10, 0}, {1, 10, 0}});
    const auto collared =
        turning_test::Chain({{1, 0, 0}, {1, 30, 0}, {-10, 30, 0}, {-10, 20, 0}, {-70, 20, 0}, {-70, 0, 0}});
    const auto closed = turning_test::Chain({{1, 0, 0}, {1, 30, 0}, {-70, 30, 0}, {-70, 0, 0}, {-60, 0, 0},
                                             {-60, 20, 0}, {-5, 20, 0}, {-5, 0, 0}, {1, 0, 0}});
    struct Case {
        const char* name;
        const CContour* stock;
        Points chosen;
        bool internal;
        Way::Kind kind;
        Points way;
        rxyzcoord_record from{10, 100, 0};  // the tool change position
    };
    const Case cases[] = {
        // Straight from the tool change to a groove in the bore: through the wall.
        {"direct to a groove in the bore", tube.get(), {{-18, 10, 0}}, true, Way::ALONG_THE_AXIS,
         {{5, 10, 0}, {-18, 10, 0}}},
        {"via clearance ID to a groove in the bore", tube.get(), {{-18, 8, 0}, {-18, 10, 0}}, true,
         Way::ALONG_THE_AXIS, {{5, 10, 0}, {-18, 10, 0}}},
        // In front of the face first: the mode's way stands.
        {"via clearance OD + ID + Z", tube.get(), {{5, 30, 0}, {5, 8, 0}, {-18, 8, 0}, {-18, 10, 0}}, true,
         Way::AS_CHOSEN, {{5, 30, 0}, {5, 8, 0}, {-18, 8, 0}, {-18, 10, 0}}},
        {"direct to the bore's mouth", tube.get(), {{3, 8, 0}}, true, Way::AS_CHOSEN, {{3, 8, 0}}},
        // Outside, from beside the collar's top to a groove behind it: over
        // the stock and down onto the start.
        {"direct to a groove behind a collar", collared.get(), {{-30, 21, 0}}, false, Way::FROM_ABOVE,
         {{10, 31, 0}, {-30, 31, 0}, {-30, 21, 0}}, {10, 28, 0}},
        {"into a closed cavity", closed.get(), {{-30, 10, 0}}, true, Way::BLOCKED, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Points& blade = c.internal ? kBlade : kOutsideBlade;
        const Way way = turning_ops::ClearApproachWay(blade, *c.stock, c.from, c.chosen, c.internal, 5.0, 1.0);
        EXPECT_EQ(way.kind, c.kind);
        ASSERT_EQ(way.points.size(), c.way.size());
        for (std::size_t i = 0; i < c.way.size(); ++i) {
            EXPECT_NEAR(way.points[i].x, c.way[i].x, 1e-9) << i;
            EXPECT_NEAR(way.points[i].y, c.way[i].y, 1e-9) << i;
        }
        // Whatever way is given keeps the blade out of the stock.
        if (!way.points.empty()) {
            Points path{c.from};
            path.insert(path.end(), way.points.begin(), way.points.end());
            EXPECT_FALSE(turning_ops::WayMeetsStock(blade, *c.stock, path));
        }
    }
}
