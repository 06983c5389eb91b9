// Grooving: profile recognition and dimensions, the exact-fit plunge, the
// sweep of a wide groove with its finishing pass, the failures, the archive
// gates and the toolpath oracle over the insert's swept area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "TurningMotionTrace.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachGroove.h"
#include "platform/base/Archive.h"
#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "machining/turning/ToolpathOracle.h"
#include "tools/model/turning/CToolIntGroove.h"

namespace detail_groovingTest {

using turning_test::Motion;
using turning_test::Points;

// Keeps the text of each message reported during generation, in order, and drops the other two
// arguments. A test can then count the messages and search their wording.
struct Recorder : GenerationMessages {
    std::vector<std::string> texts;
    void Report(const std::string& text, unsigned, int) override { texts.push_back(text); }
};

// OD 20 (radius) with a groove from Z -10 to Z -10 - width down to radius 18.
Points GroovedPart(double width, double bottom = 18.0)
{
    // In these points x is the position along the axis and y is the radius. With width 3 the
    // groove floor runs from -10 to -13 at radius 18, and the outline starts and ends on the axis
    // at y 0.
    return {{0, 0, 0}, {0, 20, 0}, {-10, 20, 0}, {-10, bottom, 0}, {-10 - width, bottom, 0},
            {-10 - width, 20, 0}, {-40, 20, 0}, {-40, 0, 0}};
}

// Holds what one generation needs: the drawing, the set-up, the tool and the message sink.
// Generate hands out pointers to these members, so the fixture has to outlive the call. The
// operation stays outside, so a test can change its fields between Setup and Generate.
struct GrooveFixture {
    CEntityList drawing;
    CWorkSetUp setUp;
    CToolExtGroove tool;
    // Texts pile up over repeated calls of Generate, so a test that expects an exact count must
    // generate once per fixture.
    Recorder messages;

    explicit GrooveFixture(Points part, double blankRadius = 21.0)
    {
        // The tolerance is set before the chains are built and before any generation, so both work
        // with the same value.
        SetGeometryTolerance(0.001);
        // The blank reaches from 2 in front of the face to -60. With the default radius 21 it
        // stands 1 above the part's outside radius of 20.
        turning_test::AppendBlankAndPart(
            drawing, {{2, 0, 0}, {2, blankRadius, 0}, {-60, blankRadius, 0}, {-60, 0, 0}}, part);
        turning_test::SetTurningClearances(setUp);
        tool.nToolNumber = 6;
        // Many expected numbers hang on this width: it fills the groove of width 3 exactly, is too
        // wide for 2.5, and gives a plunge step of 2.4 when multiplied by the width of cut 0.8.
        tool.dToolTipWidth = 3.0;
        // With sharp corners the insert can reach the square corners of the grooves, so the
        // expected positions need no radius correction.
        tool.dToolNoseRadius = 0.0;
        tool.dEffectiveCutLength = 10.0;
        tool.nReferenceCorner = 0;
        tool.dShankWidth = 20.0;
        tool.dShankLength = 100.0;
        tool.iToolHand = 0;
        tool.nTurretPosition = 1;
    }

    // Fills in the operation only. The width must be the one the part was built with, because the
    // picks are worked out from it.
    static void Setup(CMachGroove& op, double width)
    {
        op.SetName("External groove");
        op.m_nPickedObjectId = 7;
        op.nGrooveType = CMachGroove::EXTERNAL;
        // The two picks are the top corners of the groove as GroovedPart draws it: for width 8
        // they lie at -10 and -18, both at radius 20. Changing the part's groove position means
        // changing these as well.
        op.ptFirstPick = {-10, 20, 0};
        op.ptSecondPick = {-10 - width, 20, 0};
        // Added to the blank's radius this gives the height the tests expect for rapids: 21 + 1 =
        // 22, or 501 for the blank of radius 500.
        op.dSafeApproach = 1.0;
        op.dRoughFeed = 0.08;
        op.dFinishFeed = 0.05;
        op.dRoughCuttingSpeed = 100.0;
        op.dFinishCuttingSpeed = 120.0;
        // A share of the tool width, not a length: 0.8 of 3 makes each plunge step 2.4.
        op.dWidthOfCut = 0.8;
        // The tests that look at finishing moves replace this value with 1 or 5 after calling
        // Setup.
        op.nProcess = 0;
        op.nStartLocation = 0;
        op.nApproachMode = 0;
    }

    int Generate(CMachGroove& op)
    {
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 4;
        context.messages = &messages;
        // Starts from a nonzero state, so that a 0 read after generation shows that the run itself
        // cleared it.
        op.SetValidationState(1);
        return op.GenerateToolpath(context);
    }
};

// Reduces the main list to its rapid, linear and circular motions, so other records do not shift
// the indexes and counts the tests rely on.
std::vector<Motion> Moves(const CMachGroove& op)
{
    return turning_test::OfType(turning_test::Motions(op.GetMainList()),
                                {CL_RAPID, CL_LINEAR, CL_CIRCULAR});
}

TEST(GrooveRecognition, KindsOfProfiles)
{
    // One call of ClassifyGrooveProfile yields both expected values: it returns the kind and sets
    // bStandardProfile on the operation.
    struct Case {
        const char* name;
        Points points;
        int kind;
        int standard;
    };
    // Kinds 1 and 2 come out as standard, 0 and 3 do not. The lopsided profile has floors at two
    // heights, 17 and 18, which puts it in kind 3 although all its walls are upright.
    const Case cases[] = {
        {"plain", {{-10, 20, 0}, {-10, 18, 0}, {-13, 18, 0}, {-13, 20, 0}}, 2, 1},
        {"line", {{-10, 20, 0}, {-13, 20, 0}}, 0, 0},
        {"two members", {{-10, 20, 0}, {-11, 18, 0}, {-13, 20, 0}}, 3, 0},
        {"trapezoid",
         {{-10, 20, 0}, {-11, 18, 0}, {-13, 18, 0}, {-14, 20, 0}},
         1, 1},
        {"chamfered",
         {{-10, 20, 0}, {-10.5, 19.5, 0}, {-10.5, 18, 0}, {-13.5, 18, 0}, {-13.5, 19.5, 0},
          {-14, 20, 0}},
         1, 1},
        {"lopsided",
         {{-10, 20, 0}, {-10, 17, 0}, {-13, 17, 0}, {-13, 18, 0}, {-15, 18, 0}, {-15, 20, 0}},
         3, 0},
    };
    for (const Case& c : cases) {
        CMachGroove op;
        // The chain returned is a temporary, so its members are copied into the operation's own
        // contour before it goes away.
        op.contGroove.Copy(*turning_test::Chain(c.points));
        EXPECT_EQ(op.ClassifyGrooveProfile(), c.kind) << c.name;
        EXPECT_EQ(op.bStandardProfile, c.standard) << c.name;
    }
}

TEST(GrooveRecognition, DimensionsOfPlainAndChamferedGrooves)
{
    CMachGroove plain;
    plain.contGroove.Copy(*turning_test::Chain({{-10, 20, 0}, {-10, 18, 0}, {-13, 18, 0},
                                                {-13, 20, 0}}));
    ASSERT_EQ(plain.ClassifyGrooveProfile(), 2);
    plain.ComputeGrooveParameters();
    const GrooveRecord& g = plain.GetGrooveParameters();
    // Depth is the top less the floor, 20 - 18 = 2, and the base runs from -10 to -13, which is 3.
    EXPECT_NEAR(g.depth, 2.0, 1e-9);
    EXPECT_NEAR(g.baseWidth, 3.0, 1e-9);
    EXPECT_NEAR(g.sideAngle, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(g.topCorner, 0.0);
    EXPECT_DOUBLE_EQ(g.baseCorner, 0.0);
    EXPECT_NEAR(g.topZ, -10.0, 1e-9);
    // The value is the y of the groove's top as drawn, 20, and is not doubled, although y is a
    // radius in these profiles.
    EXPECT_NEAR(g.topDiameter, 20.0, 1e-9);
    EXPECT_NEAR(g.grooveWidth, 3.0, 1e-9);

    // Top chamfers 0.5 x 0.5 on vertical walls: a negative top corner.
    CMachGroove chamfered;
    chamfered.contGroove.Copy(*turning_test::Chain(
        {{-10, 20, 0}, {-10.5, 19.5, 0}, {-10.5, 18, 0}, {-13.5, 18, 0}, {-13.5, 19.5, 0},
         {-14, 20, 0}}));
    // Adds a line whose two ends coincide and then has it removed. The contour must be back to its
    // five real lines, or the classification below would not give kind 1.
    chamfered.contGroove.AppendLineFromPoints({-14, 20, 0}, {-14, 20, 0});
    chamfered.contGroove.RemoveZeroLengthLines();
    ASSERT_EQ(chamfered.ClassifyGrooveProfile(), 1);
    chamfered.ComputeGrooveParameters();
    EXPECT_NEAR(chamfered.GetGrooveParameters().depth, 2.0, 1e-9);
    // Only the sign is checked here, since it is what tells a chamfer.
    EXPECT_LT(chamfered.GetGrooveParameters().topCorner, 0.0);
}

TEST(GroovingToolpath, ExactFitGrooveIsOnePlunge)
{
    // The insert fills the groove, so both reference corners describe the same cut. The programmed
    // position is the far wall at -13 for corner 0 and the near wall at -10 for corner 1, one tool
    // width apart.
    for (int reference : {0, 1}) {
        GrooveFixture fixture(GroovedPart(3.0));
        fixture.tool.nReferenceCorner = reference;
        CMachGroove op;
        GrooveFixture::Setup(op, 3.0);
        ASSERT_EQ(fixture.Generate(op), 1) << reference;
        const std::vector<Motion> m = Moves(op);
        const double x = reference == 0 ? -13.0 : -10.0;
        // Approach to the start position, then rapid, feed, rapid.
        ASSERT_EQ(m.size(), 3u) << reference;
        EXPECT_EQ(m[0].type, CL_RAPID);
        EXPECT_DOUBLE_EQ(m[0].x, x);
        // The blank's radius 21 plus the safe approach 1.
        EXPECT_DOUBLE_EQ(m[0].y, 22.0);
        EXPECT_EQ(m[1].type, CL_LINEAR);
        EXPECT_DOUBLE_EQ(m[1].x, x);
        EXPECT_DOUBLE_EQ(m[1].y, 18.0);
        EXPECT_EQ(m[2].type, CL_RAPID);
        EXPECT_DOUBLE_EQ(m[2].y, 22.0);
        EXPECT_EQ(op.nProfileKind, 2);
        EXPECT_EQ(op.GetValidationState(), 0);
    }
}

TEST(GroovingToolpath, ToolWiderThanTheGrooveFailsWithoutToolpath)
{
    GrooveFixture fixture(GroovedPart(2.5));
    CMachGroove op;
    GrooveFixture::Setup(op, 2.5);
    EXPECT_EQ(fixture.Generate(op), 0);
    EXPECT_EQ(op.GetMainList().GetCount(), 0u);
    // Exactly one message is expected, and the assertion also guards the index in the next line.
    ASSERT_EQ(fixture.messages.texts.size(), 1u);
    EXPECT_NE(fixture.messages.texts[0].find("Tool width"), std::string::npos);
    EXPECT_NE(op.GetValidationState(), 0);
}

TEST(GroovingToolpath, LargeBlankIsFoundAndDwellInRotationsNeedsASpeed)
{
    // A blank of radius 500 lies far beyond any fixed search length.
    GrooveFixture fixture(GroovedPart(3.0), 500.0);
    CMachGroove op;
    GrooveFixture::Setup(op, 3.0);
    ASSERT_EQ(fixture.Generate(op), 1);
    EXPECT_DOUBLE_EQ(Moves(op)[0].y, 501.0);

    // With this unit the dwell of 2 counts spindle turns, which become seconds only through a
    // spindle speed.
    op.dDwellUnit = 1.0;
    op.dDwellAtBottom = 2.0;
    // Without a cutting speed no spindle speed can be derived. The run must fail, and it must also
    // empty the list left by the successful run above.
    op.dRoughCuttingSpeed = 0.0;
    EXPECT_EQ(fixture.Generate(op), 0);
    EXPECT_EQ(op.GetMainList().GetCount(), 0u);
    op.dRoughCuttingSpeed = 100.0;
    ASSERT_EQ(fixture.Generate(op), 1);
    // The spindle speed is 100 * 1000 / (pi * 38), about 837.7 turns a minute, so two turns take
    // about 0.143 seconds. The 38 equals 20 + 18, the diameter halfway between the groove's top
    // and floor.
    EXPECT_NEAR(op.dDwellSeconds, 2.0 * 60.0 / (100.0 * 1000.0 / (3.141592653 * 38.0)), 1e-9);
}

// The oracle for a groove of the fixture: the part, the blank of the
// fixture, the roughing allowance and the groove's span to be left clean.
toolpath_oracle::Setting OracleFor(GrooveFixture& fixture, const Points& part, double allowance,
                                   double left, double right, double bottom)
{
    toolpath_oracle::Setting s;
    s.tool = &fixture.tool;
    s.part = {part};
    // Repeats the fixture's default blank, so this setting does not fit a fixture built with
    // another blank radius.
    s.blank = {{2, 0, 0}, {2, 21, 0}, {-60, 21, 0}, {-60, 0, 0}};
    s.roughAllowance = allowance;
    s.start = fixture.setUp.GetCurrentToolPosition();
    // The window is the area that must be left clean. A caller that passes equal ends, such as 0
    // and 0, gets no window and so no residue check, which suits a run without finishing.
    if (right > left)
        s.window = {{{left, bottom, 0}, {left, 20, 0}, {right, 20, 0}, {right, bottom, 0}}};
    return s;
}

TEST(GroovingIndependentCheck, WideGrooveRoughingStaysOffThePartAndFinishingLeavesNoResidue)
{
    const double width = 8.0;
    const double allowance = 0.2;
    GrooveFixture fixture(GroovedPart(width));
    CMachGroove op;
    GrooveFixture::Setup(op, width);
    op.dFinishAllowance = allowance;
    // Runs roughing and finishing together, so one list is checked both for the allowance and for
    // a clean groove.
    op.nProcess = 5;
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Motion> all = Moves(op);

    // Roughing keeps the allowance, finishing cuts the groove clean to its
    // corners, no rapid meets the stock.
    const toolpath_oracle::Report report =
        toolpath_oracle::Check(op.GetMainList(), OracleFor(fixture, GroovedPart(width), allowance,
                                                           -18.0, -10.0, 18.0));
    EXPECT_EQ(report.Faults(), "");

    // Rapids never run below the blank's top inside the groove span, except
    // straight up and down over the plunge positions.
    for (std::size_t i = 1; i < all.size(); ++i) {
        // Only rapids that move sideways count. For these both ends must lie at 21 or higher,
        // which keeps the whole straight move above the blank.
        if (all[i].type == CL_RAPID && std::fabs(all[i].x - all[i - 1].x) > 1e-9) {
            EXPECT_GE(std::min(all[i].y, all[i - 1].y), 21.0 - 1e-9) << i;
        }
    }
}

TEST(GroovingIndependentCheck, DeepGrooveAndLateralRoughingCutLevelByLevelOffThePart)
{
    const double width = 8.0;
    const double allowance = 0.2;
    struct Case {
        const char* name;
        int method;
    } cases[] = {{"deep groove", 1}, {"one way", 2}, {"two way", 3}};
    // The steps of 1.5 go down from 22, the blank's top plus the safe approach: 20.5, 19, 17.5,
    // 16. The next would be 14.5, so the last level stops at the floor plus the allowance, 15 +
    // 0.2 = 15.2.
    const double levels[] = {20.5, 19.0, 17.5, 16.0, 15.2};
    for (const Case& c : cases) {
        GrooveFixture fixture(GroovedPart(width, 15.0));
        CMachGroove op;
        GrooveFixture::Setup(op, width);
        op.dFinishAllowance = allowance;
        op.nCuttingMethod = c.method;
        op.dDepthOfCut = 1.5;
        op.dRetractDistance = 0.5;
        op.dLateralRetract = 0.3;
        op.bPeckingRequired = 1;  // never pecks with these methods
        ASSERT_EQ(fixture.Generate(op), 1) << c.name;
        const std::vector<Motion> all = Moves(op);

        // The insert swept along every motion stays out of the part offset
        // by the allowance, and no rapid meets the stock.
        const toolpath_oracle::Report report = toolpath_oracle::Check(
            op.GetMainList(), OracleFor(fixture, GroovedPart(width, 15.0), allowance, 0, 0, 0));
        EXPECT_EQ(report.Faults(), "") << c.name;

        // Every level is reached, none below the bottom; the lateral cuts run
        // along the levels, one way always toward the far wall.
        std::vector<double> cutLevels;
        std::vector<int> directions;
        for (std::size_t i = 1; i < all.size(); ++i) {
            const Motion& m = all[i];
            // A lateral cut is a feed move at constant height and at least 1 long. The length
            // limit keeps short sideways moves, such as one of the 0.3 lateral retract, out of the
            // count.
            if (m.type != CL_LINEAR || std::fabs(m.y - all[i - 1].y) > 1e-9 ||
                std::fabs(m.x - all[i - 1].x) < 1.0)
                continue;
            cutLevels.push_back(m.y);
            directions.push_back(m.x < all[i - 1].x ? -1 : 1);
        }
        double lowest = 1e9;
        for (const Motion& m : all) lowest = std::min(lowest, m.y);
        EXPECT_NEAR(lowest, 15.2, 1e-6) << c.name;
        // Method 1 is judged by feed moves that end on each level. The lateral cuts gathered above
        // matter only for methods 2 and 3.
        if (c.method == 1) {
            for (double level : levels) {
                const bool reached = std::any_of(all.begin(), all.end(), [&](const Motion& m) {
                    return m.type == CL_LINEAR && std::fabs(m.y - level) < 1e-6;
                });
                EXPECT_TRUE(reached) << c.name << " " << level;
            }
            continue;
        }
        // Must stop the test on a wrong count, because the loop below indexes both vectors up to
        // 4.
        ASSERT_EQ(cutLevels.size(), 5u) << c.name;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(cutLevels[i], levels[i], 1e-6) << c.name;
            // Directions are compared with the first cut: two way turns round on the odd levels,
            // one way repeats the first direction on all five.
            EXPECT_EQ(directions[i], c.method == 3 && i % 2 == 1 ? -directions[0] : directions[0])
                << c.name << " " << i;
        }
    }
}

TEST(GroovingToolpath, CornersOfAStandardGrooveAreFinishedWithTheCornerFeed)
{
    // The chamfered part has 1 x 1 chamfers at both top corners and the same span from -10 to -18
    // as the plain one, so the same Setup width of 8 fits both.
    struct Case {
        const char* name;
        Points part;
        bool corners;
    } cases[] = {
        {"chamfered",
         {{0, 0, 0}, {0, 20, 0}, {-10, 20, 0}, {-11, 19, 0}, {-11, 17, 0}, {-17, 17, 0},
          {-17, 19, 0}, {-18, 20, 0}, {-40, 20, 0}, {-40, 0, 0}},
         true},
        {"plain", GroovedPart(8.0), false},
    };
    for (const Case& c : cases) {
        GrooveFixture fixture(c.part);
        CMachGroove op;
        GrooveFixture::Setup(op, 8.0);
        op.nProcess = 1;
        op.dCornerFeedFactor = 0.5;
        ASSERT_EQ(fixture.Generate(op), 1) << c.name;
        int cornerFeeds = 0, normalFeeds = 0;
        for (const Motion& m : Moves(op)) {
            if (m.type != CL_LINEAR)
                continue;
            // The corner feed is the finishing feed times the factor, 0.05 * 0.5 = 0.025. A move
            // at the roughing feed 0.08 would fall in neither count.
            if (std::fabs(m.feed - 0.025) < 1e-9)
                ++cornerFeeds;
            else if (std::fabs(m.feed - 0.05) < 1e-9)
                ++normalFeeds;
        }
        EXPECT_EQ(cornerFeeds > 0, c.corners) << c.name;
        EXPECT_GT(normalFeeds, 0) << c.name;
    }
}

TEST(GroovingToolpath, StandardGrooveWallPlungesCanBeLeftToFinishing)
{
    // Width 8, tool 3, step 2.4: plunges at 0, 2.4, 4.8 and 5 from the start wall.
    struct Case {
        int startAfterFirstWidth;
        int skipLastPlunge;
        std::vector<double> plungesZ;
    } cases[] = {
        {0, 0, {-18, -15.6, -13.2, -13}},
        {1, 0, {-15.6, -13.2, -13}},
        {0, 1, {-18, -15.6, -13.2}},
    };
    for (const Case& c : cases) {
        GrooveFixture fixture(GroovedPart(8.0));
        CMachGroove op;
        GrooveFixture::Setup(op, 8.0);
        op.bStartAfterFirstWidth = c.startAfterFirstWidth;
        op.bSkipLastPlunge = c.skipLastPlunge;
        ASSERT_EQ(fixture.Generate(op), 1);
        // A plunge is recognised by a feed move ending at the floor radius 18, and the order of
        // cutting is kept because the expected lists are ordered too.
        std::vector<double> plunges;
        for (const Motion& m : Moves(op))
            if (m.type == CL_LINEAR && std::fabs(m.y - 18.0) < 1e-6)
                plunges.push_back(m.x);
        ASSERT_EQ(plunges.size(), c.plungesZ.size()) << c.startAfterFirstWidth << c.skipLastPlunge;
        for (std::size_t i = 0; i < plunges.size(); ++i)
            EXPECT_NEAR(plunges[i], c.plungesZ[i], 1e-6) << i;
    }
}

TEST(GroovingOperation, RawMaterialMustLieBeyondBothEndsOfTheGroove)
{
    const auto groove = turning_test::Chain({{-10, 20, 0}, {-10, 18, 0}, {-13, 18, 0}, {-13, 20, 0}});
    // The groove ends at -13. A blank ending at -12.9 falls 0.1 short and is refused, but an
    // allowance of 0.2 covers the gap. The other end always has stock, since the blank starts at
    // 2.
    struct Case {
        double blankEnd;
        double allowance;
        int result;
    } cases[] = {{-60, 0.0, 1}, {-11.5, 0.0, 0}, {-12.9, 0.0, 0}, {-12.9, 0.2, 1}};
    for (const Case& c : cases) {
        const auto blank = turning_test::Chain(
            {{2, 0, 0}, {2, 21, 0}, {c.blankEnd, 21, 0}, {c.blankEnd, 0, 0}});
        CMachGroove op;
        op.nGrooveType = CMachGroove::EXTERNAL;
        EXPECT_EQ(op.CheckRawMaterial(c.allowance, *groove, *blank), c.result)
            << c.blankEnd << " " << c.allowance;
    }
}

TEST(GroovingOperation, ArchiveVersionGates)
{
    CMachGroove op;
    GrooveFixture::Setup(op, 3.0);
    op.dDwellUnit = 1.0;
    op.bToolRadiusAtEntryExit = 0;
    op.dCornerFeedFactor = 0.5;
    platform::Archive ar;
    op.Serialize(ar);
    ASSERT_TRUE(ar.Ok());
    CMachGroove back;
    // Reads from the bytes just written into a fresh operation, so the values checked below can
    // only come from the archive or from that operation's own defaults.
    platform::Archive in(ar.GetBuffer());
    back.Serialize(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_EQ(back.dDwellUnit, 1.0);
    EXPECT_EQ(back.bToolRadiusAtEntryExit, 0);
    EXPECT_EQ(back.dCornerFeedFactor, 0.5);
    // Setup with width 3 put the second pick at -10 - 3.
    EXPECT_DOUBLE_EQ(back.ptSecondPick.x, -13.0);
    EXPECT_EQ(back.GetOperationType(), CMachGroove::RADIAL);
}

TEST(GroovingOperation, CornerFeedFactorComesFromTheDefaultsForEveryGroovingTool)
{
    CToolExtGroove external;
    CToolIntGroove internal;
    CToolFaceGroove face;
    // The tools are passed through their base class pointer, and each turn builds new defaults and
    // a new operation, so no factor carries over from the previous tool.
    for (CToolData* tool : std::vector<CToolData*>{&external, &internal, &face}) {
        CTavZezaGrooveDefaults defaults;
        defaults.m_dCornerFeedFactor = 0.6;
        CWorkSetUp setUp;
        CMachGroove op;
        op.InitFromDefaults(nullptr, &defaults, tool, &setUp);
        EXPECT_DOUBLE_EQ(op.dCornerFeedFactor, 0.6) << tool->GetToolClass();
    }
}

}  // namespace detail_groovingTest
