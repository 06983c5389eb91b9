// Threading and grooving tool outlines: the worked examples, hands and
// turrets, and the failure path of the holder corner.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "ToolOutlineTestSupport.h"

namespace tooloutline_blade_test {

using namespace tooloutlinetest;

// Builds threading and grooving tools and compares their outlines with coordinates worked out by
// hand. Typically one outline is checked point by point and then serves as the reference, and
// other hands or turret positions must equal it under a mirror transform. A tool that is built
// again has its outline deleted first. The last test covers a build that fails.
class ToolOutlineBlade : public OutlineTest {};

// The entities as one polyline of points (each line's start, then the last end).
void ExpectPolyline(const std::vector<Item>& items, std::size_t first,
                    const std::vector<std::pair<double, double>>& points)
{
    // A chain of n points needs n - 1 lines: 8 points from item 6 use items 6 to 12. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_GE(items.size(), first + points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Item& it = items[first + i];
        EXPECT_TRUE(Near(it.start, points[i].first, points[i].second))
            << first + i << ": " << it.start.x << " " << it.start.y;
        EXPECT_TRUE(Near(it.end, points[i + 1].first, points[i + 1].second))
            << first + i << ": " << it.end.x << " " << it.end.y;
    }
}

// Half the width of a 60 degree thread form at depth 1.5, so the flanks run from the tip at (0, 0)
// to x = kT and x = -kT.
const double kT = std::tan(30.0 * 3.141592653589793 / 180.0) * 1.5;  // 0.866...

TEST_F(ToolOutlineBlade, ExternalThreadFormAndShank)
{
    CToolExtThread t;
    t.dThreadAngle = 60;
    t.dMaxThreadDepth = 1.5;
    t.dShankWidth = 20;
    t.dShankLength = 100;
    t.iToolHand = 0;
    ASSERT_EQ(TOOL_BUILD_OK, t.BuildOutline());
    const auto left = Items(t);
    ASSERT_EQ(9u, left.size());
    // Ten points for nine lines, the first repeated at the end to close the outline. The shank
    // spans x 0 to 20 and ends at y 100.
    ExpectPolyline(left, 0, {{0, 0}, {kT, 1.5}, {10, 1.5}, {20, 11.5}, {20, 100}, {0, 100},
                             {0, 15.5}, {-kT, 13.5}, {-kT, 1.5}, {0, 0}});
    EXPECT_EQ(0.0, t.dTipX);
    EXPECT_EQ(0.0, t.dTipY);

    t.DeleteOutline();
    t.iToolHand = 1;
    t.BuildOutline();
    EXPECT_TRUE(SameUnder(left, Items(t), Transform{true, false, 0.0}));

    t.DeleteOutline();
    // The hand goes back to 0 so that the turret is the only difference from the reference.
    t.iToolHand = 0;
    t.nTurretPosition = 0;
    t.BuildOutline();
    EXPECT_TRUE(SameUnder(left, Items(t), Transform{false, true, 0.0}));
}

TEST_F(ToolOutlineBlade, InternalThreadOnTheBar)
{
    CToolIntThread t;
    t.dThreadAngle = 60;
    t.dMaxThreadDepth = 1.5;
    t.dShankWidth = 20;
    t.dShankLength = 100;
    t.dTipOffset = 5;
    ASSERT_EQ(TOOL_BUILD_OK, t.BuildOutline());
    const auto items = Items(t);
    ASSERT_EQ(7u, items.size());
    // The bar lies along x: from -kT to 100 - kT is the shank length of 100, and y runs from the
    // tip offset 5 down to 5 - 20 = -15.
    ExpectPolyline(items, 0, {{0, 0}, {kT, -1.5}, {kT, 5}, {100 - kT, 5}, {100 - kT, -15},
                              {-kT, -15}, {-kT, -1.5}, {0, 0}});
    t.DeleteOutline();
    t.iToolHand = 1;
    t.nTurretPosition = 0;  // plays no part for the internal tool
    t.BuildOutline();
    EXPECT_TRUE(SameUnder(items, Items(t), Transform{false, true, 0.0}));
}

// Turret position, tip offset and tool direction keep their constructed values here; a test that
// depends on them sets them itself.
void FillGroove(CToolGrooving& t, double R, int hand, int K)
{
    t.dToolTipWidth = 3;
    t.dShankWidth = 20;
    t.dShankLength = 100;
    t.dEffectiveCutLength = 15;
    t.dToolNoseRadius = R;
    t.iToolHand = hand;
    t.nReferenceCorner = K;
}

TEST_F(ToolOutlineBlade, ExternalGrooveTipAndHolder)
{
    CToolExtGroove t;
    FillGroove(t, 0.2, 0, 0);
    ASSERT_EQ(TOOL_BUILD_OK, t.BuildOutline());
    const auto items = Items(t);
    // Two corner arcs, three tip lines and the closing line form the tip.
    EXPECT_EQ(2, CountOf(items, ENTITY_ARC));
    // The tip is a closed loop of the first six items, so the holder starts at index 6 and adds
    // seven lines to make 13.
    EXPECT_EQ(6, LeadingClosedChain(items));
    ASSERT_EQ(13u, items.size());
    // The blade sits 0.3 inside each side of the 3 wide tip, at x 0.3 and 2.7. The shank reaches
    // 0.3 + 20 = 20.3, and the blade widens at y 15, the effective cut length.
    ExpectPolyline(items, 6, {{0.3, 3.6}, {0.3, 100}, {20.3, 100}, {20.3, 23}, {12.3, 15},
                              {2.7, 15}, {2.7, 3.6}, {3, 3.6}});
    EXPECT_EQ(0.0, t.dTipX);

    CToolExtGroove k1;
    FillGroove(k1, 0.2, 0, 1);
    k1.BuildOutline();
    // Corner 1 is the other end of the tip, one tip width from corner 0.
    EXPECT_EQ(3.0, k1.dTipX);

    // Front turret: mirrored to y <= 0; the reference point stays on the axis.
    CToolExtGroove front;
    FillGroove(front, 0.2, 0, 0);
    front.nTurretPosition = 0;
    front.BuildOutline();
    EXPECT_TRUE(SameUnder(items, Items(front), Transform{false, true, 0.0}));
    EXPECT_EQ(0.0, front.dTipY);

    // Right hand: the left outline with x negated; K 0 is the corner at -W.
    CToolExtGroove right;
    FillGroove(right, 0.2, 1, 0);
    right.BuildOutline();
    const auto rightItems = Items(right);
    ASSERT_EQ(items.size(), rightItems.size());
    EXPECT_EQ(6, LeadingClosedChain(rightItems));
    // Only the holder is compared under the mirror; the tip is checked just for closing after six
    // items.
    const std::vector<Item> leftHolder(items.begin() + 6, items.end());
    const std::vector<Item> rightHolder(rightItems.begin() + 6, rightItems.end());
    EXPECT_TRUE(SameUnder(leftHolder, rightHolder, Transform{true, false, 0.0}));
    EXPECT_EQ(-3.0, right.dTipX);

    // Hand not set: no builder.
    CToolExtGroove unset;
    FillGroove(unset, 0.2, -1, 0);
    // A missing builder counts as success with an empty outline, so TOOL_BUILD_OK alone does not
    // prove that anything was drawn.
    EXPECT_EQ(TOOL_BUILD_OK, unset.BuildOutline());
    EXPECT_EQ(0, unset.GetOutline().GetCount());
}

TEST_F(ToolOutlineBlade, FaceGrooveDirectionsAndReference)
{
    CToolFaceGroove right;
    FillGroove(right, 0.0, 0, 0);
    right.iToolDirection = 1;
    ASSERT_EQ(TOOL_BUILD_OK, right.BuildOutline());
    const auto items = Items(right);
    // With nose radius 0 the tip takes four items instead of six, so the holder starts at index 4
    // and 4 + 7 = 11.
    ASSERT_EQ(11u, items.size());
    ExpectPolyline(items, 4, {{3.6, -2.7}, {15, -2.7}, {15, -12.3}, {23, -20.3}, {100, -20.3},
                              {100, -0.3}, {3.6, -0.3}, {3.6, 0}});
    EXPECT_EQ(0.0, right.dTipX);
    EXPECT_EQ(0.0, right.dTipY);

    CToolFaceGroove left;
    FillGroove(left, 0.0, 0, 0);
    left.iToolDirection = 0;
    ASSERT_EQ(TOOL_BUILD_OK, left.BuildOutline());
    // The right-face outline with x negated, then mirrored by hand 0.
    EXPECT_TRUE(SameUnder(items, Items(left), Transform{true, true, 0.0}));
    EXPECT_EQ(0.0, left.dTipX);
    // The corner number is 0 as before, yet the reference now lies one tip width away at y 3.
    EXPECT_EQ(3.0, left.dTipY);
}

TEST_F(ToolOutlineBlade, InternalGrooveRightHandOnTheFrontTurretIsDrawnAsBuilt)
{
    CToolIntGroove built;
    FillGroove(built, 0.2, 0, 0);
    built.dTipOffset = 5;
    ASSERT_EQ(TOOL_BUILD_OK, built.BuildOutline());
    const auto items = Items(built);
    EXPECT_EQ(6, LeadingClosedChain(items));
    ASSERT_EQ(11u, items.size());
    ExpectPolyline(items, 6, {{2.7, -3.6}, {2.7, 5}, {100, 5}, {100, -15}, {0.3, -15},
                              {0.3, -3.6}});
    CToolIntGroove twice;
    FillGroove(twice, 0.2, 1, 0);
    twice.dTipOffset = 5;
    // Right hand and front turret each flip y, and the two flips cancel, so the result must match
    // the reference without a transform.
    twice.nTurretPosition = 0;
    twice.BuildOutline();
    EXPECT_TRUE(SameUnder(items, Items(twice), Transform{}));
}

TEST_F(ToolOutlineBlade, HolderCornerNotMetKeepsTheMessage)
{
    CToolExtGroove t;
    FillGroove(t, 0.2, 0, 0);
    t.dShankLength = 0;
    // A marker: a successful build with this hand and corner puts dTipX at 0, so a surviving 5
    // shows that a failed build leaves the reference point alone.
    t.dTipX = 5;
    EXPECT_EQ(TOOL_BUILD_FAILED, t.BuildOutline());
    EXPECT_EQ(0, t.GetOutline().GetCount());
    EXPECT_EQ(5.0, t.dTipX);
    EXPECT_FALSE(t.GetBuildMessage().empty());
    // The failure text waits on the tool for the caller to fetch; the build itself shows nothing.
    EXPECT_TRUE(messages_->shown().empty());
}

}  // namespace tooloutline_blade_test
