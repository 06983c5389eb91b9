// Internal turning tool and back boring tool outlines: worked examples,
// failures, and the reference point staying on the insert through the
// hand mirrors.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "ToolOutlineTestSupport.h"

namespace tooloutline_internal_test {

using namespace tooloutlinetest;

// The approach angle AA comes before the nose angle NA here, and the rows are filled by position,
// so swapping two values compiles and builds another insert. With the default HD, HL and TO the
// bar axis lies 10 below O, so its long edges run at y = -10 + 8 = -2 and -10 - 8 = -18.
struct IntSpec {
    std::string style;
    int shape;
    double AA;
    double NA;
    double LE;
    double NR;
    double HD = 16;
    double HL = 100;
    double TO = 10;
};

// The hand parameter is the bar's own hand and useHand the hand of its use. With both left at 0
// nothing is mirrored, and the tests take that drawing as the basis for the others.
std::unique_ptr<CToolIntZeza> MakeBar(const IntSpec& s, int hand = 0, int useHand = 0)
{
    auto t = std::make_unique<CToolIntZeza>();
    t->strISOBarStyle = s.style;
    t->nInsertShape = s.shape;
    t->dCutEdgeAngle = s.AA;
    t->dToolNoseAngle = s.NA;
    t->dCutEdgeLength = s.LE;
    t->dToolNoseRadius = s.NR;
    t->dBarDiameter = s.HD;
    t->dBarLength = s.HL;
    t->dTipOffset = s.TO;
    t->iToolHand = hand;
    // The qualified name reaches the base class field, which the bar's own iToolHand hides.
    // Without the qualifier this line would overwrite the own hand set just above, and no mismatch
    // could be set up.
    t->CToolData::iToolHand = useHand;
    return t;
}

class ToolOutlineInternal : public OutlineTest {};

// The direction counts: a line drawn from its end to its start fails, because the outline is
// checked as a path. The index and the points found are printed, since the helper is called from
// loops.
void ExpectSegment(const Item& item, double x1, double y1, double x2, double y2, int index)
{
    EXPECT_TRUE(Near(item.start, x1, y1)) << index << ": " << item.start.x << " " << item.start.y;
    EXPECT_TRUE(Near(item.end, x2, y2)) << index << ": " << item.end.x << " " << item.end.y;
}

TEST_F(ToolOutlineInternal, StyleLDiamondWithSharpCorners)
{
    auto t = MakeBar({"L", 1, 95, 55, 10, 0});
    // A leftover value that the build has to replace: with sharp corners the reference point is O
    // itself, so 3 must become 0.
    t->dTipX = 3;
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_EQ(10u, items.size());
    EXPECT_EQ(0, CountOf(items, ENTITY_ARC));
    // The path runs from the corner opposite O, round through O and back. The edges leave O at AA
    // - 180 = -85 degrees and 55 degrees above that, at -30: 10 * (cos 30, -sin 30) = (8.6603,
    // -5). The far corner is the sum of the two edge ends.
    const double pts[][2] = {{9.5318, -14.9619}, {8.6603, -5}, {0, 0}, {0.8716, -9.9619}};
    for (int i = 0; i < 4; ++i)
        ExpectSegment(items[i], pts[i][0], pts[i][1], pts[(i + 1) % 4][0], pts[(i + 1) % 4][1], i);
    // Seven points give six lines, and the path stays open because both ends rest on the insert.
    // It starts 0.05 LE from (8.6603, -5) towards the far corner, climbs at 45 degrees to the
    // bar's upper edge at y = -2, and ends 0.1 LE = 1 from (0.8716, -9.9619) towards the same
    // corner.
    const double head[][2] = {{8.7038, -5.4981}, {12.2019, -2},     {100, -2},
                              {100, -18},        {14.7038, -18},    {1.9923, -13.3734},
                              {1.7376, -10.4619}};
    for (int i = 0; i < 6; ++i)
        ExpectSegment(items[4 + i], head[i][0], head[i][1], head[i + 1][0], head[i + 1][1], 4 + i);
    EXPECT_EQ(0.0, t->dTipX);
    EXPECT_EQ(0.0, t->dTipY);
}

TEST_F(ToolOutlineInternal, RoundInsertReferenceLiesOnTheInsert)
{
    // For a round insert LE is the radius. The nose radius of 0.5 must have no effect, so it is
    // set to a value that would show up in the circle.
    auto t = MakeBar({"x", 2, 95, 90, 6, 0.5});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_FALSE(items.empty());
    ASSERT_TRUE(IsFullCircle(items[0]));
    EXPECT_NEAR(6, items[0].arc.cx, 1e-12);
    EXPECT_NEAR(-6, items[0].arc.cy, 1e-12);
    EXPECT_NEAR(6, items[0].arc.radius, 1e-12);
    // The insert's upper left, where it meets both tangents through O.
    EXPECT_NEAR(0.0, t->dTipX, 1e-12);
    EXPECT_NEAR(0.0, t->dTipY, 1e-12);
    // The build must not write the cutting edge length back, otherwise a second build of the same
    // tool would start from other values.
    EXPECT_EQ(6.0, t->dCutEdgeLength);
    // Head: Q1 (0.2 LE, -1.6 LE) first, Q2 (1.7 LE, (sqrt(0.51) - 1) LE) last.
    EXPECT_TRUE(Near(items[1].start, 1.2, -9.6));
    // Both ends of the head lie on the circle: seen from the centre (6, -6), Q1 is at (-4.8, -3.6)
    // and Q2 at (4.2, 4.285), each 6 away.
    EXPECT_TRUE(Near(items.back().end, 10.2, (std::sqrt(0.51) - 1) * 6));
}

TEST_F(ToolOutlineInternal, StyleJPlacesTheChamferByInsert)
{
    // Sharp corners: four insert lines, then H1 -> X1 -> end -> end -> B1.
    for (const auto& [shape, offset] : {std::pair<int, double>{1, 25.0}, {5, 10.0}}) {
        auto t = MakeBar({"J", shape, 93, shape == 1 ? 55.0 : 35.0, 10, 0});
        ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline()) << shape;
        const auto items = Items(*t);
        ASSERT_EQ(10u, items.size()) << shape;
        // Item 4 starts at H1 and item 7 ends at B1, so this is how far B1 lies along the bar from
        // H1: 25 for shape 1 and 10 for shape 5, both at LE 10.
        EXPECT_NEAR(offset, items[7].end.x - items[4].start.x, 1e-9) << shape;
        // B1 sits on the bar's lower edge, at -(TO + HD / 2) = -(10 + 8).
        EXPECT_NEAR(-18.0, items[7].end.y, 1e-9) << shape;
    }
}

TEST_F(ToolOutlineInternal, UnbuildableBarsKeepTheMessageAndAddNothing)
{
    // In the first row the lower head line runs at AA - 180 = -20 degrees. The chamfer falls at 20
    // degrees too, so the two never meet and there is no corner to draw.
    const IntSpec cases[] = {
        {"L", 1, 160, 55, 10, 0.4},        // lower head line parallel to the chamfer
        {"L", 6, 110, 80, 10, 0.4, 16, 100, 20},  // top line along the bar's edge
        {"L", 1, 95, 55, 10, 0.4, 16, 0},  // bar length zero
        {"x", 4, 95, 60, 0, 0.4},          // cutting edge length zero
        {"x", 2, 95, 90, 0, 0.4},          // round insert of size zero
    };
    for (const IntSpec& s : cases) {
        auto t = MakeBar(s);
        // Markers that no successful build of these tools is expected to leave: if they survive,
        // the failed build did not touch the reference point.
        t->dTipX = 7;
        t->dTipY = 8;
        EXPECT_EQ(TOOL_BUILD_FAILED, t->BuildOutline()) << s.style << s.shape;
        EXPECT_EQ(0, t->GetOutline().GetCount()) << s.style << s.shape;
        EXPECT_FALSE(t->GetBuildMessage().empty());
        EXPECT_EQ(7.0, t->dTipX);
        EXPECT_EQ(8.0, t->dTipY);
    }
    EXPECT_TRUE(messages_->shown().empty());
}

// Indexed by nInsertShape, 0 to 6. A loop that goes past shape 6 needs a new entry here first, or
// it reads beyond the array.
const double kBarNoseAngles[] = {80, 55, 90, 90, 60, 35, 80};

// The styles L and x both take the default of 95.
double BarApproach(char style)
{
    switch (style) {
    case 'F': return 91;
    case 'J': case 'U': return 93;
    case 'K': return 75;
    case 'Q': return 107.5;
    default: return 95;
    }
}

struct Built {
    std::vector<Item> items;
    rxyzcoord_record tip;
};

// The status is checked with EXPECT because the ASSERT macros return without a value and so cannot
// be used in a function that returns one. A failed build therefore still comes back to the caller,
// and the tests check the items for being empty.
Built BuildBar(const IntSpec& s, int hand, int useHand)
{
    auto t = MakeBar(s, hand, useHand);
    EXPECT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    return Built{Items(*t), Tip(*t)};
}

// The reference point on a tangent of the nose arc (or the insert circle).
bool TipOnNose(const Built& b)
{
    // The reference point lies near O, so the arc nearest to O is taken as the nose and not the
    // one at another corner. A sharp insert has no arc and gives false, so callers need a nose
    // radius above zero.
    const Item* nose = NearestArc(b.items, 0, 0);
    if (nose == nullptr)
        return false;
    const double r = nose->arc.radius;
    const double dx = std::fabs(b.tip.x - nose->arc.cx), dy = std::fabs(b.tip.y - nose->arc.cy);
    // Absolute offsets make the check hold for mirrored drawings too. The last term rejects the
    // arc's centre, which would pass the first two with offsets 0 and 0; with r = 0.8 a point on
    // one tangent gives 0.8, above the limit of 0.4.
    return (dx < 1e-6 || std::fabs(dx - r) < 1e-6) && (dy < 1e-6 || std::fabs(dy - r) < 1e-6) &&
           dx + dy > 0.5 * r;
}

// A bar style without a construction of its own for the insert lays it as
// a letter without a table row does, at the bar's approach angle. Those bars
// once built nothing and reported success, so nothing checked their insert.
TEST_F(ToolOutlineInternal, ABarStyleWithoutItsOwnConstructionLaysTheInsertAsAnyOtherLetter)
{
    const struct {
        char style;
        int shape;
    } withoutOwn[] = {{'K', 1}, {'J', 0}, {'Q', 4}, {'U', 3}, {'F', 6}, {'L', 2}};
    for (const auto& pair : withoutOwn) {
        SCOPED_TRACE(std::string(1, pair.style) + " shape " + std::to_string(pair.shape));
        IntSpec spec{std::string(1, pair.style), pair.shape, BarApproach(pair.style),
                     kBarNoseAngles[pair.shape], 10, 0.4};
        const Built held = BuildBar(spec, 0, 0);
        // Only the letter changes. The approach angle stays that of the first style, for example
        // 75 for K, because BarApproach("x") would give 95 and a different insert.
        spec.style = "x";
        const Built other = BuildBar(spec, 0, 0);
        // Two empty outlines would compare as equal, so the comparison means something only once
        // this holds.
        ASSERT_FALSE(held.items.empty());
        EXPECT_TRUE(SameUnder(held.items, other.items, Transform{false, false, 0.0}));
        EXPECT_TRUE(Near(held.tip, other.tip.x, other.tip.y, 1e-9));
    }
}

TEST_F(ToolOutlineInternal, RightHandBarIsTheMirrorImageWithItsReferencePoint)
{
    int checked = 0;
    for (char style : std::string("FJKLQUx")) {
        for (int shape = 0; shape <= 6; ++shape) {
            const IntSpec spec{std::string(1, style), shape, BarApproach(style),
                               kBarNoseAngles[shape], 10, 0.8, 25, 150, 5};
            const std::string what = std::string(1, style) + " shape " + std::to_string(shape);
            const Built left = BuildBar(spec, 0, 0);
            ASSERT_FALSE(left.items.empty()) << what;
            ++checked;
            // The insert has to come first and close on itself. The bound is as low as 1 because a
            // round insert can be a single circle.
            EXPECT_GE(LeadingClosedChain(left.items), 1) << what;
            EXPECT_TRUE(TipOnNose(left)) << what;
            // Own hand and use agree on 1, so the mirror comes from the own hand and not from a
            // mismatch. The drawing flips in Y, across the bar's direction, and the reference
            // point has to flip with it.
            const Built right = BuildBar(spec, 1, 1);
            EXPECT_TRUE(SameUnder(left.items, right.items, Transform{false, true, 0.0})) << what;
            EXPECT_TRUE(Near(right.tip, left.tip.x, -left.tip.y, 1e-9)) << what;
        }
    }
    EXPECT_EQ(49, checked);  // every bar style holds every insert shape
}

// A bar whose own hand differs from the hand of its use is mirrored by the
// dispatch; the reference point has to follow the drawing there too.
TEST_F(ToolOutlineInternal, HandMismatchMirrorCarriesTheReferencePoint)
{
    for (char style : std::string("FJKLQUx")) {
        for (int shape = 0; shape <= 6; ++shape) {
            const IntSpec spec{std::string(1, style), shape, BarApproach(style),
                               kBarNoseAngles[shape], 10, 0.8, 25, 150, 5};
            const std::string what = std::string(1, style) + " shape " + std::to_string(shape);
            const Built left = BuildBar(spec, 0, 0);
            // Own hand 1 used as 0 has to give the same single flip in Y as hand 1 used as 1 in
            // the test above.
            const Built mismatch = BuildBar(spec, 1, 0);
            EXPECT_TRUE(SameUnder(left.items, mismatch.items, Transform{false, true, 0.0}))
                << what;
            if (!left.items.empty()) {
                EXPECT_TRUE(Near(mismatch.tip, left.tip.x, -left.tip.y, 1e-9)) << what;
            }
        }
    }
}

// ---- back boring tool -------------------------------------------------------

struct BackSpec {
    int shape;
    double AA;
    double NA;
    double NR;
    double LE = 12;
};

// The bar is the same for every spec: its edges lie at -10 + 12.5 = 2.5 and -10 - 12.5 = -22.5,
// and its head reaches 20 beyond O, to x = -20.
std::unique_ptr<CToolBackBore> MakeBack(const BackSpec& s, int hand = 0, int useHand = 0)
{
    auto t = std::make_unique<CToolBackBore>();
    t->nInsertShape = s.shape;
    t->dCutEdgeAngle = s.AA;
    t->dToolNoseAngle = s.NA;
    t->dToolNoseRadius = s.NR;
    t->dCutEdgeLength = s.LE;
    t->dBarDiameter = 25;
    t->dBarLength = 150;
    t->dTipDistanceFromEnd = 20;
    t->dTipOffset = 10;
    t->iToolHand = hand;
    t->CToolData::iToolHand = useHand;
    return t;
}

TEST_F(ToolOutlineInternal, BackBoringRhombicInsertAndHead)
{
    auto t = MakeBack({0, 95, 80, 0});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_EQ(14u, items.size());
    // The insert lies to the left of and below O, with edges at -95 and -175 degrees: 12 * (cos
    // 95, -sin 95) = (-1.0459, -11.9543). The path starts at the corner opposite O.
    const double insert[][2] = {{-13.0002, -13.0002}, {-1.0459, -11.9543}, {0, 0},
                                {-11.9543, -1.0459}};
    for (int i = 0; i < 4; ++i)
        ExpectSegment(items[i], insert[i][0], insert[i][1], insert[(i + 1) % 4][0],
                      insert[(i + 1) % 4][1], i);
    // Eleven points give ten lines. The path leaves and rejoins the insert 0.1 LE = 1.2 from its
    // side corners, measured towards the far corner. In between it goes round the pocket, up to
    // the bar's top edge, along the bar to x = 150 and back by the head end at x = -20.
    const double head[][2] = {{-2.2413, -12.0589}, {-2.2413, -14.3543}, {1.3541, -14.3543},
                              {3.7587, 0.1},       {6.1587, 2.5},       {150, 2.5},
                              {150, -22.5},        {-6.6667, -22.5},    {-20, -17.6471},
                              {-20, -6.8261},      {-12.0589, -2.2413}};
    for (int i = 0; i < 10; ++i)
        ExpectSegment(items[4 + i], head[i][0], head[i][1], head[i + 1][0], head[i + 1][1], 4 + i);
    EXPECT_EQ(0.0, t->dTipX);
    EXPECT_EQ(0.0, t->dTipY);
}

TEST_F(ToolOutlineInternal, BackBoringReferencePointAndHands)
{
    for (int shape = 0; shape <= 6; ++shape) {
        const BackSpec spec{shape, 95, kBarNoseAngles[shape], 0.8};
        auto left = MakeBack(spec);
        ASSERT_EQ(TOOL_BUILD_OK, left->BuildOutline()) << shape;
        const Built l{Items(*left), Tip(*left)};
        EXPECT_GE(LeadingClosedChain(l.items), 1) << shape;
        EXPECT_TRUE(TipOnNose(l)) << shape;
        // The head has ten lines whatever the insert, so only the length of the closed insert
        // chain varies with the shape.
        EXPECT_EQ(10, static_cast<int>(l.items.size()) - LeadingClosedChain(l.items)) << shape;
        // Own hand 0 used as right: mirrored twice, drawn as built. Use not
        // set: mirrored once whatever the own hand.
        auto twice = MakeBack(spec, 0, 1);
        twice->BuildOutline();
        EXPECT_TRUE(SameUnder(l.items, Items(*twice), Transform{})) << shape;
        EXPECT_TRUE(Near(Tip(*twice), l.tip.x, l.tip.y, 1e-9)) << shape;
        auto unset = MakeBack(spec, 0, -1);
        unset->BuildOutline();
        EXPECT_TRUE(SameUnder(l.items, Items(*unset), Transform{false, true, 0.0})) << shape;
        EXPECT_TRUE(Near(Tip(*unset), l.tip.x, -l.tip.y, 1e-9)) << shape;
    }
}

TEST_F(ToolOutlineInternal, BackBoringFailuresAndSquareCornerApproach)
{
    auto parallel = MakeBack({0, 10, 80, 0.4});
    EXPECT_EQ(TOOL_BUILD_FAILED, parallel->BuildOutline());
    EXPECT_EQ(0, parallel->GetOutline().GetCount());
    EXPECT_TRUE(messages_->shown().empty());

    // Approach angle 90: the pocket's second line has no length.
    auto square = MakeBack({3, 90, 90, 0});
    ASSERT_EQ(TOOL_BUILD_OK, square->BuildOutline());
    const auto items = Items(*square);
    ASSERT_EQ(14u, items.size());
    // The line without length stays in the outline, which keeps the count at 14: four sharp insert
    // lines and ten head lines. Code that takes a direction from each line has to allow for it.
    EXPECT_TRUE(Near(items[5].start, items[5].end.x, items[5].end.y, 1e-12));
    // The point lies 0.2 LE below the bar's top edge: 2.5 - 2.4 = 0.1, the same height as in the
    // rhombic example.
    EXPECT_NEAR(2.5 - 0.2 * 12, items[5].start.y, 1e-6);
}

}  // namespace tooloutline_internal_test
