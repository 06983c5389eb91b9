/*
 * Checks single steps of a contour turning operation, mostly on operations whose fields are set by
 * hand instead of by a full generation. Tool data become edge angles and a retract vector, the
 * selected area becomes an orientation code, joins and a compensation side, and the profile is
 * then joined to the blank, clipped and shifted. The steps hand results on through the operation's
 * own fields, so a test must fill in what the earlier steps would have left there. In contour
 * points x runs along the spindle axis and y is the radius. Only the layout test at the end
 * generates a toolpath, because drawing needs its records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "common/FixedTextDC.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/motions/ContourShift.h"
#include "machining/turning/ContourTurningEdit.h"
#include "machining/turning/ContourTurningFixture.h"
#include "platform/base/MessageService.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolBackBore.h"

namespace detail_contourTurningStepsTest {

using namespace turning_test;

// Starts from the fixture's external tool with nose radius 0.4 on turret 1 and overwrites the
// fields the edge angles depend on. Hand 2 is the neutral holder; `cut` is the approach angle and
// `orientation` the tool's turn, both in degrees.
std::unique_ptr<CToolExtZeza> External(const char* style, int hand, double nose, double cut,
                                       double orientation = 0.0)
{
    auto tool = ExternalTool(0.4, 1);
    tool->strISOHolderStyle = style;
    tool->iToolHand = hand;
    tool->dToolNoseAngle = nose;
    tool->dCuttingAngle = cut;
    tool->dRotationAngle = orientation;
    return tool;
}


// Each row gives a holder and the two edge angles expected from it. In most rows the cutting angle
// is the trailing angle plus the nose angle; what changes with style, command and tool turn is
// which edge the approach angle fixes.
TEST(ContourTurningSteps, PrepareToolDataTakesTheEdgeAnglesByHolderStyleAndCommand)
{
    struct Case {
        const char* what;
        std::unique_ptr<CToolData> tool;
        int command;
        double trailing;
        double cutting;
    };
    // An internal tool keeps its style and approach angle in fields of its own, strISOBarStyle and
    // dCutEdgeAngle, so the External helper cannot build it.
    auto internal = InternalTool(0.4, 1);
    internal->strISOBarStyle = "J";
    internal->dToolNoseAngle = 55.0;
    internal->dCutEdgeAngle = 93.0;
    auto form = std::make_unique<CToolForm>();
    // The class has to be set before CreateBaseTool, which builds the base from it. The
    // static_cast below is unchecked and relies on class 21 giving an internal base.
    form->lFormToolClass = 21;
    ASSERT_EQ(form->CreateBaseTool(), 1);
    auto* base = static_cast<CToolIntZeza*>(form->GetBaseTool());
    base->strISOBarStyle = "S";
    base->dToolNoseAngle = 55.0;
    base->dCutEdgeAngle = 93.0;
    // A Case owns its tool through a unique_ptr and cannot be copied, so the rows are pushed one
    // at a time; an initializer list would need copies.
    std::vector<Case> cases;
    // F, K and U holders carry the insert's lower edge at the approach
    // angle less 90: it trails, as an L holder's 5 degree edge does.
    cases.push_back({"K style", External("K", 0, 80, 95), 20208, 5.0, 85.0});
    cases.push_back({"F style", External("F", 0, 55, 95), 20208, 5.0, 60.0});
    cases.push_back({"U style", External("U", 0, 55, 93), 20208, 3.0, 58.0});
    // Here the approach angle fixes the other edge: 180 - 95 - 80 = 5 trailing and 5 + 80 = 85
    // cutting. The result equals the K row's only because these angles happen to meet.
    cases.push_back({"L style, the same insert as K", External("L", 0, 80, 95), 20208, 5.0, 85.0});
    cases.push_back({"C style, its lower edge drawn along the axis", External("C", 0, 80, 91), 20208, 0.0, 81.0});
    // Facing reverses the rule for an F holder: 180 - 90 - 80 = 10 and 10 + 80 = 90, where the
    // turning rule would give 0 and 80.
    cases.push_back({"facing, F holder at 90", External("F", 0, 80, 90), 20209, 10.0, 90.0});
    // A neutral insert stands symmetrically, so the approach angle plays no part: 90 - 80 / 2 = 50
    // and 90 + 80 / 2 = 130.
    cases.push_back({"empty style neutral", External("", 2, 80, 95), 20208, 50.0, 130.0});
    // For facing, the P holder takes the rule F and U holders have in turning: 93 - 90 = 3 and 3 +
    // 55 = 58.
    cases.push_back({"facing exchanges", External("P", 0, 55, 93), 20209, 3.0, 58.0});
    // Turning the tool by 90 degrees cancels the exchange, so the angles are the turning ones
    // again: 180 - 93 - 55 = 32 and 32 + 55 = 87.
    cases.push_back({"facing, tool turned 90", External("P", 0, 55, 93, 90.0), 20209, 32.0, 87.0});
    // The neutral insert's trailing edge leans back past the face: it keeps
    // its angle below 0 (180 more would make it clear every face).
    cases.push_back({"facing, neutral", External("V", 2, 35, 72.5), 20209, -17.5, 17.5});
    // An approach angle below 90 makes the trailing angle negative: 45 - 90 = -45, then -45 + 80 =
    // 35.
    cases.push_back({"facing, holder of 45 degrees", External("S", 0, 80, 45), 20209, -45.0, 35.0});
    // The J bar's angles are counted downwards from 90: 90 - 93 = -3 for the cutting edge and -3 -
    // 55 = -58 for the trailing one.
    cases.push_back({"internal J", std::move(internal), 20208, -58.0, -3.0});
    // The form tool is measured by its base, and style S follows the external rule instead of J's:
    // 180 - 93 - 55 = 32 and 32 + 55 = 87.
    cases.push_back({"form tool on an internal base", std::move(form), 20208, 32.0, 87.0});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMachContourZeza op;
        // The command must be set before PrepareToolData, since the same holder gives other angles
        // for turning than for facing.
        op.m_nOperationType = c.command;
        ASSERT_EQ(op.PrepareToolData(c.tool.get()), 1);
        EXPECT_NEAR(op.m_dTrailingEdgeAngle, c.trailing, 1e-9);
        EXPECT_NEAR(op.m_dCuttingEdgeAngle, c.cutting, 1e-9);
    }
}

// PrepareToolData also normalises the plunge feed factor and derives the retract vector from the
// retract distance and the trailing angle, so it has to run again after any of these or the
// command changes.
TEST(ContourTurningSteps, PrepareToolDataRetractVectorAndPlungeFactor)
{
    auto tool = External("P", 0, 55, 93);  // trailing 32 turning, 3 facing
    CMachContourZeza op;
    op.m_dRetractDistance = 0.5;
    // A factor of 0 or one far out of range is replaced by 1, which leaves the feed unscaled; a
    // usable one such as 0.5 stays as it is.
    for (double factor : {0.0, 250000.0, 0.5}) {
        op.m_dPlungeFeedFactor = factor;
        op.m_nOperationType = 20208;
        op.PrepareToolData(tool.get());
        EXPECT_DOUBLE_EQ(op.m_dPlungeFeedFactor, factor == 0.5 ? 0.5 : 1.0);
    }
    EXPECT_DOUBLE_EQ(op.m_RetractVector[1], 0.5);
    // A trailing edge steeper than 45 degrees on a facing command retracts
    // along it; exactly 45 keeps the square retract.
    auto steep = External("", 2, 60, 95);  // neutral: trailing 60
    op.m_nOperationType = 20172;
    op.PrepareToolData(steep.get());
    // The trailing angle is 90 - 60 / 2 = 60 and the retract runs half a degree beyond it, giving
    // 0.5 / tan(60.5) = about 0.283. The degree factor is 3.141592653 / 180; full pi would miss
    // the 1e-12 tolerance.
    EXPECT_NEAR(op.m_RetractVector[1], 0.5 / std::tan(60.5 * 0.017453292516666667), 1e-12);
    auto square = External("", 2, 90, 95);  // trailing 45
    op.PrepareToolData(square.get());
    // Were the slanted retract used at exactly 45, this would be 0.5 / tan(45.5) = about 0.491
    // instead of the full 0.5.
    EXPECT_DOUBLE_EQ(op.m_RetractVector[1], 0.5);
}

TEST(ContourTurningSteps, CompensationSideAndTipShifts)
{
    struct Side {
        int turret, code, compensation, expected;
    };
    // The turret and the contour's orientation code decide together whether sides 0 and 1 are kept
    // or swapped: code 101 keeps side 0 on turret 1 and swaps it to 1 on turret 0. Side 2 means no
    // compensation and passes through unchanged.
    for (const Side s : {Side{1, 101, 0, 0}, Side{1, 102, 0, 1}, Side{0, 101, 0, 1},
                         Side{0, 103, 1, 1}, Side{0, 106, 1, 0}, Side{1, 105, 2, 2}}) {
        CMachContourZeza op;
        op.m_nNoseRadiusCompensation = s.compensation;
        CContour contour(s.code);
        EXPECT_EQ(op.AdjustCompensationSide(CContour(contour), s.turret), s.expected)
            << s.turret << " " << s.code;
    }
    struct Shift {
        int hand, code;
        double angle, y, x;
    };
    // Each shift is either zero or the nose radius of 0.8. The neutral tool is shifted along one
    // axis only, and turning it by 90 degrees moves the shift from x to y for the same code 106.
    for (const Shift s : {Shift{0, 105, 0.0, -0.8, -0.8}, Shift{2, 102, 0.0, -0.8, 0.0},
                          Shift{2, 106, 0.0, 0.0, -0.8}, Shift{2, 106, 90.0, -0.8, 0.0}}) {
        CMachContourZeza op;
        op.m_dNoseRadius = 0.8;
        op.m_nToolHand = s.hand;
        op.m_nOrientationCode = s.code;
        op.m_dToolOrientationAngle = s.angle;
        op.SetClearanceLimits();
        EXPECT_DOUBLE_EQ(op.m_dTipShiftY, s.y);
        EXPECT_DOUBLE_EQ(op.m_dTipShiftX, s.x);
    }
}

// The path is that of the tool's reference point, which the tool's
// outline sets: a left or right hand holder of style N puts it on the
// nose (its lowest point) as a neutral one does, and is shifted as that
// one is; the common styles put it at the corner below the nose, style K
// at the corner above it, each shifted by its own. A neutral holder with a
// trigon puts it at the corner below the nose on the chuck's side: the
// frame turns that corner to whichever side the cut and the tool's turn
// leave it. A holder without holder data still tells by its insert.
TEST(ContourTurningSteps, TipShiftsFollowWhereTheToolsReferencePointSits)
{
    struct Case {
        const char* what;
        const char* style;
        int hand, shape;
        double nose, cut, orientation;
        int code;
        double y, x;
        int turret = 1;
    };
    // With a nose radius of 0.4 each shift is 0.4, -0.4 or 0, listed as y before x. For K the
    // positive shift is in y when turning and in x when facing, because its reference corner lies
    // on the other side of the nose.
    const Case cases[] = {
        {"J, turning", "J", 0, 1, 55, 93, 0.0, 101, -0.4, -0.4},
        {"N, turning", "N", 0, 1, 55, 63, 0.0, 101, -0.4, 0.0},
        {"N right hand, turning", "N", 1, 1, 55, 63, 0.0, 102, -0.4, 0.0},
        {"N, facing", "N", 0, 1, 55, 63, 0.0, 105, 0.0, -0.4},
        {"N turned 90, facing", "N", 0, 1, 55, 63, 90.0, 105, -0.4, 0.0},
        {"N with a C insert, facing", "N", 0, 0, 80, 63, 0.0, 106, 0.0, -0.4},
        {"L, facing", "L", 0, 0, 80, 95, 0.0, 105, -0.4, -0.4},
        {"L right hand, turning away from the chuck", "L", 1, 0, 80, 95, 0.0, 103, -0.4, -0.4},
        {"L on the front turret, turning", "L", 0, 0, 80, 95, 0.0, 101, -0.4, -0.4, 0},
        {"K, turning", "K", 0, 0, 80, 95, 0.0, 101, 0.4, -0.4},
        {"K on the front turret, turning", "K", 0, 0, 80, 95, 0.0, 101, 0.4, -0.4, 0},
        {"K right hand, turning away from the chuck", "K", 1, 0, 80, 95, 0.0, 103, 0.4, -0.4},
        {"K, facing", "K", 0, 0, 80, 95, 0.0, 105, -0.4, 0.4},
        {"K on the front turret, facing", "K", 0, 0, 80, 95, 0.0, 105, -0.4, 0.4, 0},
        {"K right hand, facing", "K", 1, 0, 80, 95, 0.0, 108, -0.4, 0.4},
        {"K with a square insert, turning", "K", 0, 3, 90, 75, 0.0, 101, 0.4, -0.4},
        {"V neutral, turning", "V", 2, 5, 35, 72.5, 0.0, 101, -0.4, 0.0},
        {"V neutral, turning away from the chuck", "V", 2, 5, 35, 72.5, 0.0, 103, -0.4, 0.0},
        {"R neutral, turning", "V", 2, 2, 0, 72.5, 0.0, 101, -0.4, 0.0},
        {"W neutral, turning", "V", 2, 6, 80, 72.5, 0.0, 101, -0.4, -0.4},
        {"W neutral, turning away from the chuck", "V", 2, 6, 80, 72.5, 0.0, 103, -0.4, 0.4},
        {"W neutral on the front turret, turning", "V", 2, 6, 80, 72.5, 0.0, 101, -0.4, -0.4, 0},
        {"W neutral, facing", "V", 2, 6, 80, 72.5, 0.0, 105, -0.4, -0.4},
        {"W neutral, facing from the axis", "V", 2, 6, 80, 72.5, 0.0, 108, 0.4, -0.4},
        {"W neutral turned -90, facing", "V", 2, 6, 80, 72.5, -90.0, 105, -0.4, 0.4},
        {"W neutral turned -90, facing out", "V", 2, 6, 80, 72.5, -90.0, 106, -0.4, -0.4},
        {"W neutral turned -90 on the front turret, facing", "V", 2, 6, 80, 72.5, -90.0, 105, -0.4, -0.4, 0},
        {"W neutral turned 90, facing", "V", 2, 6, 80, 72.5, 90.0, 108, -0.4, -0.4},
        {"W neutral turned 90, facing out", "V", 2, 6, 80, 72.5, 90.0, 107, -0.4, 0.4},
    };
    // Each row runs twice, the second time with the holder's dimensions zeroed, and both runs must
    // give the same shifts. That keeps the fallback to the insert in step with the tool's outline.
    for (const Case& c : cases)
        for (bool holderData : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (holderData ? "" : ", no holder data"));
            auto tool = External(c.style, c.hand, c.nose, c.cut, c.orientation);
            tool->nInsertShape = c.shape;
            tool->nTurretPosition = c.turret;
            if (!holderData)
                tool->dCuttingLength = tool->dHolderWidth = tool->dHolderLength = 0.0;
            CMachContourZeza op;
            // In this table codes 101 to 104 belong to turning and 105 to 108 to facing, so the
            // command follows from the code.
            op.m_nOperationType = c.code >= 105 ? 20209 : 20208;
            ASSERT_EQ(op.PrepareToolData(tool.get()), 1);
            // CheckSelectedArea normally finds the code. Here it is set by hand, after the tool
            // data are in place and before SetClearanceLimits reads both.
            op.m_nOrientationCode = c.code;
            op.SetClearanceLimits();
            EXPECT_NEAR(op.m_dTipShiftY, c.y, 1e-12);
            EXPECT_NEAR(op.m_dTipShiftX, c.x, 1e-12);
        }
}

// CheckSelectedArea takes the two picked points, the tool and the part's section, and fills in the
// settings that the later steps read. It returns 0 and posts a message when it cannot place the
// area.
TEST(ContourTurningSteps, CheckSelectedAreaDetectsShapeJoinsAndCompensation)
{
    platform::ScopedRecordingMessages messages;
    auto section = MakeContour({0, 15, 0}, {{-40, 15}, {-40, 20}, {-80, 20}});
    {
        CMachContourZeza op;
        op.m_nOmitUndercuts = 1;
        auto rear = ExternalTool(0.4, 1);
        ASSERT_EQ(op.CheckSelectedArea({0, 15, 0}, {-80, 20, 0}, rear.get(), section.get(), 20208, 0), 1);
        EXPECT_EQ(op.m_nOrientationCode, 101);
        EXPECT_EQ(op.m_nNoseRadiusCompensation, 1);
        EXPECT_EQ(op.m_nAreaShape, 0);
        EXPECT_EQ(op.m_nStartJoin, 0);
        EXPECT_EQ(op.m_nEndJoin, 1);
        EXPECT_EQ(op.m_nPlungeMotion, 1);
    }
    {
        // The same area with the tool turned by 90 degrees on turret 0: the compensation side,
        // area shape, end join and plunge motion all change, while the start join stays.
        CMachContourZeza op;
        op.m_nOmitUndercuts = 1;
        auto turned = ExternalTool(0.4, 0);
        turned->dRotationAngle = 90.0;
        ASSERT_EQ(op.CheckSelectedArea({0, 15, 0}, {-80, 20, 0}, turned.get(), section.get(), 20208, 0), 1);
        EXPECT_EQ(op.m_nNoseRadiusCompensation, 0);
        EXPECT_EQ(op.m_nAreaShape, 1);
        EXPECT_EQ(op.m_nStartJoin, 0);
        EXPECT_EQ(op.m_nEndJoin, 0);
        EXPECT_EQ(op.m_nPlungeMotion, 0);
    }
    // The trailing edge's check stays on for an edge along the axis (an F
    // holder at 90 degrees), which the prevention holds to the profile; it
    // goes off for one leaning below it (a square insert on a K holder at
    // 75 degrees, -15), which it cannot rework.
    for (const auto& [style, nose, approach, kept] : {std::tuple{"F", 80.0, 90.0, 1}, std::tuple{"K", 90.0, 75.0, 0}}) {
        CMachContourZeza checked;
        checked.m_nOmitUndercuts = 1;
        checked.m_nTrailingEdgeGougeCheck = 1;
        auto holder = External(style, 0, nose, approach);
        ASSERT_EQ(checked.CheckSelectedArea({0, 15, 0}, {-80, 20, 0}, holder.get(), section.get(), 20208, 0), 1);
        EXPECT_EQ(checked.m_nTrailingEdgeGougeCheck, kept) << style;
    }
    CMachContourZeza op;
    op.SetName("Op 1");
    auto tool = ExternalTool(0.4, 1);
    // The section starts at radius 15, so a start picked at radius 14 lies off it and the area is
    // refused.
    EXPECT_EQ(op.CheckSelectedArea({0, 14, 0}, {-80, 20, 0}, tool.get(), section.get(), 20208, 0), 0);
    // The recorder lives for the whole test, so a count of exactly one also shows that the four
    // accepted calls above posted nothing.
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0],
              "Unable to determine raw material for operation Op 1. Reselect the machining area. "
              "Error no. 1008");
}

// FindLineToBlank takes 1 for the profile's start and 2 for its end. It works from the blank, the
// profile with its orientation code and the two joins, which is why all of them are set here
// without a tool.
TEST(ContourTurningSteps, LinesToTheBlankSearchOnlyAheadOfTheProfileEnd)
{
    CMachContourZeza op;
    auto blank = MakeContour({2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}});
    op.m_BlankSection.Copy(*blank);
    op.m_MachiningProfile.Copy(*MakeContour({0, 15, 0}, {{-40, 15}, {-40, 20}, {-80, 20}}));
    op.m_MachiningProfile.SetOrientationCode(101);
    op.m_nStartJoin = 0;
    op.m_nEndJoin = 1;
    rxyzcoord_record p{};
    // With join 0 the start (0, 15) is extended along the axis and meets the blank's face at x =
    // 2.
    ASSERT_EQ(op.FindLineToBlank(1, &p, 1), 1);
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, 15.0);
    // With join 1 the end (-80, 20) is extended radially and meets the blank's outside at radius
    // 25.
    ASSERT_EQ(op.FindLineToBlank(2, &p, 1), 1);
    EXPECT_NEAR(p.x, -80.0, 1e-9);
    EXPECT_NEAR(p.y, 25.0, 1e-9);
    // Looking down from the end finds the blank only behind it.
    op.m_MachiningProfile.SetOrientationCode(102);
    op.m_nStartJoin = 1;
    op.m_nEndJoin = 0;
    EXPECT_EQ(op.FindLineToBlank(2, &p, 1), 0);
    // A failed search overwrites the point with this marker value, so a caller has to test the
    // return value before using the point.
    EXPECT_EQ(p.x, -999999.999);
}

TEST(ContourTurningSteps, ClippingKeepsAProfileInsideAndBridgesAShoulderOutsideTheBlank)
{
    CMachContourZeza op;
    op.m_BlankSection.Copy(*MakeContour({2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}));
    op.m_MachiningProfile.Copy(*MakeContour({0, 15, 0}, {{-40, 15}, {-40, 20}, {-80, 20}}));
    CContour result;
    // A return of 0 means nothing had to be clipped: the result stays empty and the operation's
    // own profile keeps its three members. A caller must then go on with the profile, not with the
    // result.
    EXPECT_EQ(op.ClipProfileToArea(&result), 0);
    EXPECT_EQ(result.GetMemberCount(), 0);
    EXPECT_EQ(op.m_MachiningProfile.GetMemberCount(), 3);

    // A collar standing 3 above the blank between x = -30 and -50.
    op.m_BlankSection.Copy(*MakeContour({2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}));
    op.m_MachiningProfile.Copy(*MakeContour(
        {0, 15, 0}, {{-30, 15}, {-30, 28}, {-50, 28}, {-50, 20}, {-80, 20}}));
    ASSERT_EQ(op.ClipProfileToArea(&result), 1);
    const auto points = gouge_points::Points(result);
    // The collar's corners at radius 28 come down to the blank's radius 25, and a line along the
    // blank's outside joins (-30, 25) to (-50, 25). The rest of the profile is unchanged.
    const std::vector<std::pair<double, double>> expected{
        {0, 15}, {-30, 15}, {-30, 25}, {-50, 25}, {-50, 20}, {-80, 20}};
    // This has to stop the test on a mismatch, since the loop indexes both lists by the same
    // count.
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(points[i].y, expected[i].second, 1e-9) << i;
    }
}

TEST(ContourTurningSteps, ProfileCrossingTestsIgnoreTheirOwnStart)
{
    CMachContourZeza op;
    auto profile = MakeContour({0, 15, 0}, {{-40, 15}, {-40, 20}, {-80, 20}});
    // `onProfile` lies on the shoulder at x = -40, so the segment to `away` meets the profile only
    // at its own start. The segment from `low` to `far` runs through the diameter at radius 20.
    const rxyzcoord_record onProfile{-40, 18, 0}, away{-30, 18, 0}, far{-60, 30, 0};
    const int open = 0, strict = 1;
    EXPECT_EQ(op.SegmentCrossesProfile(&onProfile, &away, CContour(*profile), &strict), 0);
    const rxyzcoord_record low{-60, 10, 0};
    EXPECT_NE(op.SegmentCrossesProfile(&low, &far, CContour(*profile), &strict), 0);
    // Touching a line member at its end point only counts with the flag 1.
    const rxyzcoord_record a{-30, 25, 0}, corner{-40, 20, 0};
    EXPECT_EQ(op.SegmentCrossesProfile(&a, &corner, CContour(*profile), &open), 0);
    EXPECT_EQ(op.CountContourCrossings({-60, 10, 0}, {-60, 30, 0}, profile.get()), 1);
    // The same line as above, but started on the profile at radius 20: the touch at its own start
    // is not counted.
    EXPECT_EQ(op.CountContourCrossings({-60, 20, 0}, {-60, 30, 0}, profile.get()), 0);
}

// A profile may be shifted by unequal allowances only while its radius keeps to one direction. The
// shoulder goes from 15 up to 20; the groove goes from 25 down to 18 and back up, so it is
// refused.
TEST(ContourTurningSteps, UnequalAllowancesShiftOnlyAProfileThatNeverTurnsBack)
{
    EXPECT_EQ(IsMonotonicProfile(*MakeContour({0, 15, 0}, {{-40, 15}, {-40, 20}, {-80, 20}})), 1);
    EXPECT_EQ(IsMonotonicProfile(*MakeContour({-20, 25, 0}, {{-25, 18}, {-45, 18}, {-50, 25}})), 0);
    auto last = MakeContour({0, 10, 0}, {{-50, 10}});
    // Shifting by 1 in x and 2 in y moves the start from x = 0 to 1 and the end's radius from 10
    // to 12, but the end keeps its x of -50. A shift of zero both ways, tested last, reports 0.
    ASSERT_EQ(TranslateContourEntities(*last, 1, 2), 1);
    auto points = gouge_points::Points(*last);
    EXPECT_DOUBLE_EQ(points[0].x, 1);
    EXPECT_DOUBLE_EQ(points[1].x, -50);
    EXPECT_DOUBLE_EQ(points[1].y, 12);
    EXPECT_EQ(TranslateContourEntities(*last, 0, 0), 0);
}

TEST(ContourTurningSteps, FinishPassOfAnEmptyContourEmitsNothing)
{
    CMachContourZeza op;
    // Output goes to the selected list, so the main one is chosen first; it is the list counted
    // below.
    op.SelectMainToolpath();
    EXPECT_EQ(op.OutputFinishPass(CContour(101), 0), 0);
    EXPECT_EQ(op.GetMainList().GetCount(), 0u);
}

TEST(ContourTurningSteps, QueriesOfTheNcOutputAndThePowerGraph)
{
    CMachContourZeza op;
    op.m_dSpindleSpeed1 = 1592;
    op.m_dSpindleSpeed2 = 1910;
    double first = 0, second = 0;
    // Process 5 reports two speeds and returns 1. Process 1 has a single speed, so
    // m_dSpindleSpeed2 arrives in the first value, the call returns 0 and the second value is left
    // alone.
    op.m_nProcess = 5;
    EXPECT_EQ(op.GetSpindleValues(&first, &second), 1);
    EXPECT_EQ(second, 1910);
    op.m_nProcess = 1;
    // Cleared so that the check below can tell an untouched value from the 1910 of the previous
    // call.
    second = 0;
    EXPECT_EQ(op.GetSpindleValues(&first, &second), 0);
    EXPECT_EQ(first, 1910);
    EXPECT_EQ(second, 0);

    // Facing with nose angle 80 and entering angle 95: 270 - 175 = 95 degrees.
    op.m_nOperationType = 20209;
    op.m_dRoughCuttingSpeed = 200;
    op.m_dDepthOfCut = 2;
    op.m_dRoughFeedRate = 0.3;
    auto tool = ExternalTool(0.4, 1);
    CMachContourZeza::PowerRecord record;
    record.specificCuttingForce = 2000;
    record.enteringAngle = 95;
    record.tool = tool.get();
    record.efficiency = 0.8;
    op.ComputeCuttingPower(record);
    const double s = std::sin(95 * 3.141592653 * 0.005555555555555556);
    // Speed, depth, specific force and feed over 60000 give kilowatts: 200 * 2 * 2000 * 0.3 /
    // 60000 = 4. The chip thickness 0.3 * sin(95) = 0.299 raises that by (0.4 / 0.299)^0.29 =
    // 1.088 to about 4.35, and dividing by the efficiency of 0.8 gives about 5.44.
    const double p = 200 * 2 * 2000 * 0.3 * 1.6666666666666667e-05 * std::pow(0.4 / (s * 0.3), 0.29);
    EXPECT_NEAR(op.GetGraphValueA(), p / 0.8, 1e-12);
    // Mode 1 takes speed, depth and feed from the record and fills value B, leaving A as the first
    // call set it. All three are smaller than the operation's, so B has to come out below A.
    record.mode = 1;
    record.cuttingSpeed = 100;
    record.depth = 1;
    record.feed = 0.2;
    op.ComputeCuttingPower(record);
    EXPECT_NEAR(op.GetGraphValueA(), p / 0.8, 1e-12);
    EXPECT_LT(op.GetGraphValueB(), op.GetGraphValueA());
}

}  // namespace detail_contourTurningStepsTest

namespace detail_contourTurningStepsTest {

// Counts the line segments drawn.
class CountingDC : public tavotest::FixedTextDC {
public:
    void LineTo(int, int) override { ++lines; }
    int lines = 0;
};

// The path is drawn from the record that reaches m_MachiningStart. FindMachiningStartRecord
// returns that record's index and the position before it, or -1 when no record gets there.
TEST(ContourTurningSteps, TheLayoutDrawsTheToolpathFromTheMachiningStartOnly)
{
    platform::ScopedRecordingMessages messages;
    Drawing drawing({2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 15, 0},
                    {{-40, 15}, {-40, 20}, {-80, 20}});
    auto tool = ExternalTool(0.4, 1);
    CMachContourZeza op;
    // The z of 9 on both points is a marker: the check after the first drawing uses it to show
    // that DrawLayoutDC leaves the start point's z alone.
    SetUpOperation(op, 20208, {0, 15, 9}, {-80, 20, 9});
    CWorkSetUp setUp = MakeSetUp();
    GenerationContext context{tool.get(), &setUp, &drawing.list, 4, 0};
    ASSERT_EQ(op.GenerateToolpath(context), 1);
    rxyzcoord_record before{};
    EXPECT_EQ(op.FindMachiningStartRecord(before), 0);
    EXPECT_DOUBLE_EQ(before.x, 50.0);

    CountingDC withPath;
    op.DrawLayoutDC(nullptr, nullptr, 0, 1, &withPath);
    EXPECT_EQ(op.m_StartPoint.z, 9.0);  // only the GL drawing sets z
    // No record ends at this point, so the next drawing holds everything except the toolpath and
    // serves as the baseline.
    op.m_MachiningStart = {999.0, 999.0, 0.0};
    EXPECT_EQ(op.FindMachiningStartRecord(before), -1);
    CountingDC noPath;
    op.DrawLayoutDC(tool.get(), nullptr, 0, 1, &noPath);
    // The last two drawings use the same tool and differ only in this point, so the difference of
    // their line counts is the toolpath's share.
    op.m_MachiningStart = {3.0, 26.0, 0.0};
    CountingDC both;
    op.DrawLayoutDC(tool.get(), nullptr, 0, 1, &both);
    EXPECT_GT(both.lines, noPath.lines);
    // Not every record is a move that draws a line, so half the record count serves as a lower
    // bound instead of an exact number.
    EXPECT_GE(both.lines - noPath.lines, static_cast<int>(op.GetMainList().GetCount()) / 2);
}

}  // namespace detail_contourTurningStepsTest
