// External turning tool outlines: the worked examples of the holder styles,
// the failure path, and the reference point carried along by every mirror
// and rotation for every style, insert, hand and turret.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "ToolOutlineTestSupport.h"

namespace tooloutline_external_test {

using namespace tooloutlinetest;

const char* const kBuildFailed = "Unable to build the tool.\nCheck the tool geometry";

struct ExtSpec {
    std::string style;
    int shape;
    double NA;
    double AA;
    double NR;
    double LE;
    double HW;
    double HL;
    int hand = 0;
};

std::unique_ptr<CToolExtZeza> MakeExt(const ExtSpec& s)
{
    auto t = std::make_unique<CToolExtZeza>();
    t->strISOHolderStyle = s.style;
    t->nInsertShape = s.shape;
    t->dToolNoseAngle = s.NA;
    t->dCuttingAngle = s.AA;
    t->dToolNoseRadius = s.NR;
    t->dCuttingLength = s.LE;
    t->dHolderWidth = s.HW;
    t->dHolderLength = s.HL;
    t->iToolHand = s.hand;
    t->nTurretPosition = 1;
    return t;
}

class ToolOutlineExternal : public OutlineTest {};

TEST_F(ToolOutlineExternal, StyleARhombicRoundsTheCornerAndSetsTheReference)
{
    auto t = MakeExt({"A", 0, 80, 95, 0.8, 12.9, 25, 150});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_EQ(12u, items.size());
    EXPECT_EQ(2, CountOf(items, ENTITY_ARC));
    EXPECT_EQ(4, LeadingClosedChain(items) - 2);  // two arcs, four insert lines
    const Item* nose = NearestArc(items, 0, 0);
    ASSERT_NE(nullptr, nose);
    EXPECT_NEAR(0.88005, nose->arc.cx, 1e-5);
    EXPECT_NEAR(0.88005, nose->arc.cy, 1e-5);
    EXPECT_NEAR(0.08005, t->dTipX, 1e-5);
    EXPECT_NEAR(0.08005, t->dTipY, 1e-5);
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(ToolOutlineExternal, StyleETriangleArcsAndHolder)
{
    auto t = MakeExt({"E", 4, 60, 60, 0.8, 16, 25, 40});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    EXPECT_NEAR(0.0, t->dTipX, 1e-6);
    EXPECT_NEAR(0.8, t->dTipY, 1e-6);
    // Three arcs and three lines close the insert; the holder follows.
    ASSERT_EQ(6, LeadingClosedChain(items));
    ASSERT_EQ(10u, items.size());
    const rxyzcoord_record holder[] = {{-4.8, 13.8564, 0}, {-4.8, 40, 0}, {20.2, 40, 0},
                                       {20.2, 13.5100, 0}, {1.6, 2.7713, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(items[6 + i].start, holder[i].x, holder[i].y)) << i;
        EXPECT_TRUE(Near(items[6 + i].end, holder[i + 1].x, holder[i + 1].y)) << i;
    }
}

TEST_F(ToolOutlineExternal, StyleHRhombicHolderCorner)
{
    auto t = MakeExt({"H", 1, 55, 107.5, 0.4, 15, 20, 120});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    EXPECT_NEAR(0.2125, t->dTipX, 1e-4);
    EXPECT_NEAR(0.2125, t->dTipY, 1e-4);
    ASSERT_EQ(6, LeadingClosedChain(items));
    ASSERT_EQ(12u, items.size());
    EXPECT_TRUE(Near(items[6].start, 5.9412, 14.7568));
    EXPECT_TRUE(Near(items[7].start, 5.9412, 25));
    EXPECT_TRUE(Near(items[8].start, 8.9412, 28));
    EXPECT_TRUE(Near(items[11].start, 28.9412, 10.4135));
    EXPECT_TRUE(Near(items[11].end, 14.7568, 5.9412));
}

TEST_F(ToolOutlineExternal, DefaultRhombicMeetsBothHolderCorners)
{
    // "I" has no set of its own and takes the default builders.
    auto t = MakeExt({"I", 0, 80, 95, 0.8, 12, 25, 150});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_EQ(13u, items.size());
    EXPECT_EQ(6, LeadingClosedChain(items));
    EXPECT_TRUE(Near(items[6].start, 2.241, 12.059));
    EXPECT_TRUE(Near(items[7].start, 3.851, 30.460));
    EXPECT_TRUE(Near(items[8].start, 4.641, 31.25));
    EXPECT_TRUE(Near(items[11].start, 29.641, 14.369));
    EXPECT_TRUE(Near(items[12].start, 18.036, 2.764));
    EXPECT_TRUE(Near(items[12].end, 12.059, 2.241));
}

TEST_F(ToolOutlineExternal, StyleSTriangleTakesTheDefaultTriangle)
{
    auto t = MakeExt({"S", 4, 60, 45, 0.8, 16, 25, 150});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_EQ(12u, items.size());
    EXPECT_TRUE(Near(items[6].start, -8.995, 11.935));
    EXPECT_TRUE(Near(items[11].start, 19.205, 20.902));
    EXPECT_TRUE(Near(items[11].end, 0.621, 2.318));
}

TEST_F(ToolOutlineExternal, RoundInsertLeavesTheCuttingLengthAlone)
{
    auto t = MakeExt({"G", 2, 90, 91, 5, 12, 25, 150});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(IsFullCircle(items[0]));
    EXPECT_TRUE(Near(items[1].start, 2, 9));
    EXPECT_TRUE(Near(items.back().end, 5 + std::sqrt(21.0), 3));
    EXPECT_NEAR(0.0, t->dTipX, 1e-9);
    EXPECT_NEAR(0.0, t->dTipY, 1e-9);
    EXPECT_EQ(12.0, t->dCuttingLength);
}

TEST_F(ToolOutlineExternal, NoseRadiusZeroDrawsSharpCorners)
{
    auto t = MakeExt({"A", 0, 80, 95, 0.0, 12.9, 25, 150});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    EXPECT_EQ(0, CountOf(items, ENTITY_ARC));
    EXPECT_EQ(4, LeadingClosedChain(items));
    EXPECT_TRUE(Near(items[0].start, 0, 0, 1e-12));
    EXPECT_EQ(0.0, t->dTipX);
    EXPECT_EQ(0.0, t->dTipY);
}

TEST_F(ToolOutlineExternal, TinyNoseRadiusIsRoundedOnlyUnderTheInchTolerance)
{
    auto t = MakeExt({"A", 0, 80, 95, 0.0005, 12.9, 25, 150});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    EXPECT_EQ(0, CountOf(Items(*t), ENTITY_ARC));
    SetGeometryTolerance(5e-05);
    t->DeleteOutline();
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    EXPECT_EQ(2, CountOf(Items(*t), ENTITY_ARC));
}

TEST_F(ToolOutlineExternal, UnbuildableGeometryKeepsTheMessageAndAddsNothing)
{
    const ExtSpec cases[] = {
        {"A", 0, 80, 10, 0.8, 12, 25, 150},  // holder line parallel to the shank side
        {"N", 1, 55, 90, 0.8, 12, 25, 150},  // first corner of style N never met
        {"A", 0, 80, 95, 0.8, 12, 25, 0},    // holder length zero
        {"L", 0, 80, 95, 0.8, 0, 25, 150},   // cutting edge length zero
        {"x", 2, 90, 95, 0.0, 12, 25, 150},  // round insert of radius zero
        {"V", 5, 35, 90, 0.4, 10, 20, 100},  // style V with approach angle 90
    };
    for (const ExtSpec& s : cases) {
        auto t = MakeExt(s);
        t->dTipX = 7.0;
        t->dTipY = 8.0;
        EXPECT_EQ(TOOL_BUILD_FAILED, t->BuildOutline()) << s.style << s.shape;
        EXPECT_EQ(0, t->GetOutline().GetCount()) << s.style << s.shape;
        EXPECT_EQ(kBuildFailed, t->GetBuildMessage());
        EXPECT_EQ(7.0, t->dTipX);
        EXPECT_EQ(8.0, t->dTipY);
        EXPECT_EQ(s.LE, t->dCuttingLength);
    }
    // The builders may run on the simulation thread: no box is shown there.
    EXPECT_TRUE(messages_->shown().empty());
}

// Styles that share a construction draw exactly the same outline.
TEST_F(ToolOutlineExternal, SharedConstructionsDrawTheSameOutline)
{
    struct Pair {
        ExtSpec a;
        ExtSpec b;
    };
    const Pair pairs[] = {
        {{"J", 4, 60, 93, 0.8, 16, 25, 150}, {"G", 4, 60, 93, 0.8, 16, 25, 150}},
        {{"L", 0, 80, 95, 0.8, 12, 25, 150}, {"x", 0, 80, 95, 0.8, 12, 25, 150}},
        {{"L", 5, 35, 95, 0.4, 12, 25, 150}, {"P", 5, 35, 95, 0.4, 12, 25, 150}},
        {{"L", 6, 80, 95, 0.8, 12, 25, 150}, {"O", 6, 80, 95, 0.8, 12, 25, 150}},
        {{"M", 4, 35, 72.5, 0.4, 12, 25, 150}, {"V", 5, 35, 72.5, 0.4, 12, 25, 150}},
        {{"M", 2, 35, 72.5, 0.4, 12, 25, 150}, {"V", 5, 35, 72.5, 0.4, 12, 25, 150}},
        {{"S", 3, 90, 45, 0.8, 12, 25, 150}, {"", 3, 90, 45, 0.8, 12, 25, 150}},
        {{"S", 4, 60, 45, 0.8, 12, 25, 150}, {"b", 4, 60, 45, 0.8, 12, 25, 150}},
        {{"E", 2, 60, 60, 0.8, 16, 25, 40}, {"E", 4, 60, 60, 0.8, 16, 25, 40}},
        {{"L", 4, 60, 95, 0.8, 12, 25, 150, 2}, {"x", 4, 60, 95, 0.8, 12, 25, 150, 2}},
        // A style without a construction of its own for the insert lays it
        // as a letter without a table row does, at the holder's approach
        // angle. These built nothing and reported success.
        {{"B", 1, 55, 75, 0.4, 12, 25, 150}, {"x", 1, 55, 75, 0.4, 12, 25, 150}},
        {{"V", 1, 55, 72.5, 0.4, 12, 25, 150}, {"x", 1, 55, 72.5, 0.4, 12, 25, 150}},
        {{"D", 0, 80, 45, 0.4, 12, 25, 150}, {"x", 0, 80, 45, 0.4, 12, 25, 150}},
        {{"A", 3, 90, 91, 0.8, 12, 25, 150, 1}, {"x", 3, 90, 91, 0.8, 12, 25, 150, 1}},
        {{"H", 6, 80, 107.5, 0.8, 12, 25, 150}, {"x", 6, 80, 107.5, 0.8, 12, 25, 150}},
        {{"K", 4, 60, 75, 0.8, 12, 25, 150, 1}, {"x", 4, 60, 75, 0.8, 12, 25, 150, 1}},
        {{"T", 2, 90, 60, 0.8, 12, 25, 150}, {"x", 2, 90, 60, 0.8, 12, 25, 150}},
        {{"S", 5, 35, 45, 0.4, 12, 25, 150}, {"x", 5, 35, 45, 0.4, 12, 25, 150}},
    };
    for (const Pair& p : pairs) {
        auto a = MakeExt(p.a), b = MakeExt(p.b);
        ASSERT_EQ(TOOL_BUILD_OK, a->BuildOutline()) << p.a.style;
        ASSERT_EQ(TOOL_BUILD_OK, b->BuildOutline()) << p.b.style;
        EXPECT_FALSE(Items(*a).empty()) << p.a.style << p.a.shape;
        EXPECT_TRUE(SameUnder(Items(*a), Items(*b), Transform{})) << p.a.style << p.a.shape;
        EXPECT_TRUE(Near(Tip(*a), b->dTipX, b->dTipY, 1e-12)) << p.a.style << p.a.shape;
    }
}

TEST_F(ToolOutlineExternal, StyleKSquareRoundsAllFourCornersNoseLast)
{
    auto t = MakeExt({"K", 3, 90, 75, 0.8, 16, 25, 40});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_EQ(14u, items.size());
    EXPECT_EQ(8, LeadingClosedChain(items));
    EXPECT_EQ(4, CountOf(items, ENTITY_ARC));
    // Upper corner rule: left of and above the nose arc's centre.
    const Item* nose = NearestArc(items, 0, 0);
    ASSERT_NE(nullptr, nose);
    EXPECT_NEAR(nose->arc.cx - 0.8, t->dTipX, 1e-9);
    EXPECT_NEAR(nose->arc.cy + 0.8, t->dTipY, 1e-9);
}

// A K holder whose insert's first edge stands upright (a square insert at
// 90 degrees, an 80 degree one at 100) has no corner where that edge meets
// the shank's near side: the shank rises from the insert along the edge,
// and the tool still builds, the insert first, the reference point at the
// corner above the nose.
TEST_F(ToolOutlineExternal, StyleKWithAnUprightEdgeRisesStraightFromTheInsert)
{
    struct Case {
        ExtSpec spec;
        double h1x, h1y;  // where the holder leaves the insert
        int insertEntities;
    };
    // The rhombic builder's H1 lies 0.1 LE from A = (0, LE) along the edge
    // A to E, at AA + 270 = 10 degrees.
    const double ten = 10 * 3.141592653589793 / 180.0;
    const Case cases[] = {
        {{"K", 3, 90, 90, 0.8, 16, 25, 40}, 0.2 * 16, 16, 8},
        {{"K", 0, 80, 100, 0.8, 12.9, 25, 150}, 1.29 * std::cos(ten), 12.9 + 1.29 * std::sin(ten), 6},
    };
    for (const Case& c : cases)
        for (int hand : {0, 1}) {
            SCOPED_TRACE(c.spec.style + std::to_string(c.spec.shape) + " hand " + std::to_string(hand));
            ExtSpec spec = c.spec;
            spec.hand = hand;
            auto t = MakeExt(spec);
            ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
            EXPECT_TRUE(messages_->shown().empty());
            const auto items = Items(*t);
            ASSERT_EQ(c.insertEntities, LeadingClosedChain(items));
            // The near flank, the shank's end, its far side down to the
            // 45 degree line, that line and the foot back to the insert.
            ASSERT_EQ(items.size(), static_cast<std::size_t>(c.insertEntities) + 5);
            const double mirror = hand == 1 ? -1.0 : 1.0;
            const Item& flank = items[c.insertEntities];
            EXPECT_TRUE(Near(flank.start, mirror * c.h1x, c.h1y)) << flank.start.x << " " << flank.start.y;
            EXPECT_TRUE(Near(flank.end, mirror * c.h1x, spec.HL)) << flank.end.x << " " << flank.end.y;
            const Item* nose = NearestArc(items, 0, 0);
            ASSERT_NE(nullptr, nose);
            EXPECT_NEAR(nose->arc.cx - mirror * 0.8, t->dTipX, 1e-9);
            EXPECT_NEAR(nose->arc.cy + 0.8, t->dTipY, 1e-9);
        }
}

// A K holder with a 55° D insert builds the rhombus of its 80° one at the
// D's nose angle: the lower edge at the approach angle less 90, the first
// edge 55° above it, rounded at the nose and at the opposite 55° corner, the
// 125° corners sharp; the reference point at the corner above the nose. It
// had no builder: the build said nothing, and the tool had no outline.
TEST_F(ToolOutlineExternal, StyleKWithADInsertIsARhombusAtItsNoseAngle)
{
    const double rad = 3.141592653589793 / 180.0;
    for (double approach : {75.0, 95.0})
        for (double nose : {0.4, 0.8})
            for (int hand : {0, 1}) {
                SCOPED_TRACE("approach " + std::to_string(approach) + ", nose " + std::to_string(nose) +
                             ", hand " + std::to_string(hand));
                auto t = MakeExt({"K", 1, 55, approach, nose, 11.6, 25, 150, hand});
                ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
                EXPECT_TRUE(messages_->shown().empty());
                const auto items = Items(*t);
                ASSERT_EQ(6, LeadingClosedChain(items));
                EXPECT_EQ(2, CountOf(items, ENTITY_ARC));
                const double mirror = hand == 1 ? -1.0 : 1.0;
                // The nose arc is tangent to both edges from O: its centre
                // lies on their bisector, nose / sin 27.5° from O.
                const double bisector = (approach - 90.0 + 27.5) * rad;
                const double reach = nose / std::sin(27.5 * rad);
                const Item* arc = NearestArc(items, 0, 0);
                ASSERT_NE(nullptr, arc);
                EXPECT_NEAR(mirror * reach * std::cos(bisector), arc->arc.cx, 1e-6);
                EXPECT_NEAR(reach * std::sin(bisector), arc->arc.cy, 1e-6);
                EXPECT_NEAR(nose, arc->arc.radius, 1e-9);
                EXPECT_NEAR(arc->arc.cx - mirror * nose, t->dTipX, 1e-9);
                EXPECT_NEAR(arc->arc.cy + nose, t->dTipY, 1e-9);
                // The corner opposite the nose: E = A + B, where the insert's
                // edges of 11.6 from O end.
                const double ex = 11.6 * (std::cos((approach - 90.0) * rad) + std::cos((approach - 35.0) * rad));
                const double ey = 11.6 * (std::sin((approach - 90.0) * rad) + std::sin((approach - 35.0) * rad));
                const Item* far = NearestArc(items, mirror * ex, ey);
                ASSERT_NE(nullptr, far);
                EXPECT_LT(std::hypot(far->arc.cx - mirror * ex, far->arc.cy - ey), reach);
                // The holder leaves the insert 0.1 LE from A towards E and
                // runs along the first edge (55° above the lower one).
                const double ax = 11.6 * std::cos((approach - 35.0) * rad);
                const double ay = 11.6 * std::sin((approach - 35.0) * rad);
                const Item& flank = items[6];
                EXPECT_TRUE(Near(flank.start, mirror * (ax + 1.16 * std::cos((approach - 90.0) * rad)),
                                 ay + 1.16 * std::sin((approach - 90.0) * rad)))
                    << flank.start.x << " " << flank.start.y;
                const double along = std::atan2(flank.end.y - flank.start.y, mirror * (flank.end.x - flank.start.x));
                EXPECT_NEAR((approach - 35.0) * rad, along, 1e-9);
            }
}

TEST_F(ToolOutlineExternal, StyleFRhombicEndsOnTheInsertEdge)
{
    auto t = MakeExt({"F", 0, 80, 90, 0.4, 10, 20, 100});
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    ASSERT_EQ(6, LeadingClosedChain(items));
    // B = (LE, 0); H2 lies 0.1 LE from B towards E, at 80 degrees.
    const double h2x = 10 + std::cos(80 * 3.141592653589793 / 180.0);
    const double h2y = std::sin(80 * 3.141592653589793 / 180.0);
    EXPECT_TRUE(Near(items.back().end, h2x, h2y));
}

// Standard approach angles of the holder styles; the default set gets 95.
double ApproachOf(char style)
{
    switch (style) {
    case 'A': case 'C': case 'F': case 'G': return 91;
    case 'B': case 'K': case 'R': return 75;
    case 'D': case 'S': return 45;
    case 'E': case 'T': return 60;
    case 'H': return 107.5;
    case 'J': case 'U': return 93;
    case 'M': return 50;
    case 'N': return 63;
    case 'Q': return 117.5;
    case 'V': return 72.5;
    default: return 95;
    }
}

const double kNoseAngles[] = {80, 55, 90, 90, 60, 35, 80};

struct Built {
    int status;
    std::vector<Item> items;
    rxyzcoord_record tip;
};

Built BuildExt(ExtSpec s, int turret, double rotation)
{
    auto t = MakeExt(s);
    t->nTurretPosition = turret;
    t->dRotationAngle = rotation;
    Built b;
    b.status = t->BuildOutline();
    // A build reads the tool's values and never writes them back.
    EXPECT_EQ(s.LE, t->dCuttingLength);
    EXPECT_EQ(s.AA, t->dCuttingAngle);
    EXPECT_EQ(s.NA, t->dToolNoseAngle);
    EXPECT_EQ(s.NR, t->dToolNoseRadius);
    b.items = Items(*t);
    b.tip = Tip(*t);
    return b;
}

// The reference point sits on a tangent of the nose arc (the insert circle
// for round inserts): its offsets from the centre are 0 or the radius.
bool OnNoseTangents(const Built& b)
{
    const Item* nose = NearestArc(b.items, 0, 0);
    if (nose == nullptr)
        return false;
    const double r = nose->arc.radius;
    const double dx = std::fabs(b.tip.x - nose->arc.cx), dy = std::fabs(b.tip.y - nose->arc.cy);
    const bool xOk = dx < 1e-6 || std::fabs(dx - r) < 1e-6;
    const bool yOk = dy < 1e-6 || std::fabs(dy - r) < 1e-6;
    return xOk && yOk && dx + dy > r * 0.5;
}

TEST_F(ToolOutlineExternal, ReferencePointMovesWithTheDrawingForEveryStyleShapeAndHand)
{
    const std::string styles = "ABCDEFGHJKLMNQRSTUVx";
    int checked = 0;
    for (char style : styles) {
        for (int shape = 0; shape <= 6; ++shape) {
            for (int hand = 0; hand <= 2; ++hand) {
                const ExtSpec spec{std::string(1, style), shape, kNoseAngles[shape],
                                   ApproachOf(style), 0.8, 12, 25, 150, hand};
                const std::string what = std::string(1, style) + " shape " +
                                         std::to_string(shape) + " hand " + std::to_string(hand);
                const Built rear = BuildExt(spec, 1, 0.0);
                ASSERT_EQ(TOOL_BUILD_OK, rear.status) << what;
                ASSERT_FALSE(rear.items.empty()) << what;
                ++checked;
                EXPECT_GE(LeadingClosedChain(rear.items), 1) << what;
                EXPECT_TRUE(OnNoseTangents(rear)) << what;

                const Built turned = BuildExt(spec, 0, 90.0);  // no turret mirror
                const Transform quarter{false, false, 90.0};
                EXPECT_TRUE(SameUnder(rear.items, turned.items, quarter)) << what;
                const rxyzcoord_record t = quarter.Apply(rear.tip);
                EXPECT_TRUE(Near(turned.tip, t.x, t.y, 1e-6)) << what;

                if (hand == 1) {
                    ExtSpec left = spec;
                    left.hand = 0;
                    const Built l = BuildExt(left, 1, 0.0);
                    const Transform mirrorX{true, false, 0.0};
                    EXPECT_TRUE(SameUnder(l.items, rear.items, mirrorX)) << what;
                    EXPECT_TRUE(Near(rear.tip, -l.tip.x, l.tip.y, 1e-9)) << what;
                }
            }
        }
    }
    EXPECT_EQ(20 * 7 * 3, checked);  // every style holds every insert shape in every hand
}

// The NC program positions the reference point: on the front turret it has
// to stay on the insert where it was, mirrored with the drawing.
TEST_F(ToolOutlineExternal, FrontTurretMirrorCarriesTheReferencePoint)
{
    auto t = MakeExt({"A", 0, 80, 95, 0.8, 12.9, 25, 150});
    t->nTurretPosition = 0;
    ASSERT_EQ(TOOL_BUILD_OK, t->BuildOutline());
    const auto items = Items(*t);
    const Item* nose = NearestArc(items, 0, 0);
    ASSERT_NE(nullptr, nose);
    EXPECT_NEAR(0.88005, nose->arc.cx, 1e-5);
    EXPECT_NEAR(-0.88005, nose->arc.cy, 1e-5);
    EXPECT_NEAR(0.08005, t->dTipX, 1e-5);
    EXPECT_NEAR(-0.08005, t->dTipY, 1e-5);

    const std::string styles = "ABCDEFGHJKLMNQRSTUVx";
    for (char style : styles) {
        for (int shape = 0; shape <= 6; ++shape) {
            for (int hand = 0; hand <= 2; ++hand) {
                const ExtSpec spec{std::string(1, style), shape, kNoseAngles[shape],
                                   ApproachOf(style), 0.8, 12, 25, 150, hand};
                const std::string what = std::string(1, style) + " shape " +
                                         std::to_string(shape) + " hand " + std::to_string(hand);
                const Built rear = BuildExt(spec, 1, 0.0);
                const Built front = BuildExt(spec, 0, 0.0);
                const Transform mirrorY{false, true, 0.0};
                EXPECT_TRUE(SameUnder(rear.items, front.items, mirrorY)) << what;
                if (!rear.items.empty()) {
                    EXPECT_TRUE(Near(front.tip, rear.tip.x, -rear.tip.y, 1e-9)) << what;
                }
            }
        }
    }
}

}  // namespace tooloutline_external_test
