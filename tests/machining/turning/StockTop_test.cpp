// The stock as the feeds leave it: where the insert's edge leans back from
// a wall, the sliver it leaves along the wall stays known to the rapids.
#include <gtest/gtest.h>

#include <vector>

#include "machining/turning/StockTop.h"
#include "machining/turning/TurningChainFixture.h"

namespace detail_StockTopTest {

// A block from Z -20 to 0, 10 high, in the frame of external turning
// towards the chuck (code 101: the frame is the drawing's).
StockTop Block(const std::vector<rxyzcoord_record>& insert)
{
    const auto block =
        turning_test::Chain({{-20, 0, 0}, {0, 0, 0}, {0, 10, 0}, {-20, 10, 0}, {-20, 0, 0}});
    return StockTop(*block, 101, insert);
}

// An insert cutting towards -x with a flat bottom, its leading edge leaning
// back 1 in 20 (about 3 degrees) from its nose at the reference point.
const std::vector<rxyzcoord_record> kLeaning{{0, 0, 0}, {4, 0, 0}, {6, 10, 0}, {0.5, 10, 0}};

TEST(StockTop, TheSliverALeaningEdgeLeavesAlongAWallStaysStanding)
{
    StockTop stock = Block(kLeaning);
    // A level at 5 up to a wall at -10: above the nose the edge leaves a
    // sliver 0.25 thick at the top, over the gap the insert cut.
    stock.Sweep({5, 5, 0}, {-10, 5, 0});
    double top = 0.0;
    ASSERT_TRUE(stock.HighestBetween(-9.98, -9.8, top));
    EXPECT_NEAR(top, 10.0, 1e-9);
    ASSERT_TRUE(stock.HighestBetween(-9.5, -1.0, top));
    EXPECT_NEAR(top, 5.0, 1e-9);

    // Straight up off the wall the edge takes the sliver; at 45 degrees
    // away from it, and back along the level, nothing.
    EXPECT_GT(stock.DepthAlong({-10, 5, 0}, {-10, 12, 0}), 1.0);
    EXPECT_LE(stock.DepthAlong({-10, 5, 0}, {-9.5, 5.5, 0}), StockTop::kSampled);
    EXPECT_LE(stock.DepthAlong({-10, 5, 0}, {5, 5, 0}), StockTop::kSampled);
    // Clear of it once the flat bottom stands at the sliver's top.
    EXPECT_NEAR(stock.RiseToClear({-10, 5, 0}), 5.0, 1e-9);
    EXPECT_NEAR(stock.RiseToClear({-5, 5, 0}), 0.0, 1e-9);

    // Fed straight up, the sliver is gone.
    stock.Sweep({-10, 5, 0}, {-10, 12, 0});
    EXPECT_LE(stock.DepthAlong({-10, 5, 0}, {-10, 12, 0}), StockTop::kSampled);
    ASSERT_TRUE(stock.HighestBetween(-9.98, -9.8, top));
    EXPECT_NEAR(top, 5.0, 1e-9);
}

TEST(StockTop, ALevelBelowTakesOnlyWhatItsInsertReaches)
{
    StockTop stock = Block(kLeaning);
    stock.Sweep({5, 5, 0}, {-10, 5, 0});
    // The next level down stops at the same wall: its own sliver joins the
    // one above, which it does not reach.
    stock.Sweep({5, 2, 0}, {-10, 2, 0});
    double top = 0.0;
    ASSERT_TRUE(stock.HighestBetween(-9.98, -9.9, top));
    EXPECT_NEAR(top, 10.0, 1e-9);
    EXPECT_NEAR(stock.RiseToClear({-10, 2, 0}), 8.0, 1e-9);
    // A rapid straight up from the lower level meets both.
    EXPECT_GT(stock.DepthAlong({-10, 2, 0}, {-10, 4, 0}), 1.0);
    // Beside the wall, where both levels reached, nothing stands above 2.
    ASSERT_TRUE(stock.HighestBetween(-9.5, -1.0, top));
    EXPECT_NEAR(top, 2.0, 1e-9);
}

}  // namespace detail_StockTopTest
