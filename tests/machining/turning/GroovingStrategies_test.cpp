// Grooving on every groove type and roughing method: golden CL traces of
// representative grooves, and the toolpath oracle over each toolpath: the
// insert swept along every motion stays out of the part (offset by the
// allowance while roughing), no rapid passes through stock that no feed has
// removed yet, and finishing leaves nothing in the groove the insert could
// reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "common/GoldenTrace.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"

namespace detail_groovingStrategiesTest {

using turning_test::Points;

struct Recorder : GenerationMessages {
    std::vector<std::string> texts;
    void Report(const std::string& text, unsigned, int) override { texts.push_back(text); }
};

// A groove described in the canonical frame (opening up, the profile from
// its right pick to its left one); the drawing gets it turned for the type.
struct GrooveCase {
    const char* name;
    int type = CMachGroove::EXTERNAL;
    Points profile;       // canonical, from the right pick to the left pick
    double blankTop = 0;  // canonical height of the blank over the groove
    int method = 0;
    int process = 5;
    int startLocation = 0;
    int referenceCorner = 0;
    int turret = 1;
    double width = 3.0;
    double noseRadius = 0.0;
    double allowance = 0.2;
    int startAfterFirstWidth = 0;
};

// Works on its own copy of the point and turns it by the groove type. External grooves stay as
// they are: X-10 to X-13 in the pecking test comes back unchanged in the expected steps. An
// internal groove at canonical height -10 lands at radius 10.
rxyzcoord_record ToDrawing(int type, rxyzcoord_record p)
{
    RotateVectorQuarterTurns(2, type, p);
    return p;
}

rxyzcoord_record ToCanonical(int type, rxyzcoord_record p)
{
    RotateVectorQuarterTurns(1, type, p);
    return p;
}

// The constructor fills the job, Generate runs the operation on it and Check reads the resulting
// list. Generate passes plain pointers to the tool, set-up, drawing and messages held here, so the
// job owns all that the operation works on.
struct Job {
    GrooveCase c;
    Points part, blank;  // drawing frame
    CEntityList drawing;
    CWorkSetUp setUp;
    std::unique_ptr<CToolGrooving> tool;
    Recorder messages;
    CMachGroove op;

    // For the plain external groove, with picks (-10, 20) and (-18, 20), the part outline runs
    // from X2 to X-30 with its foot at height -10, and the blank from X4 to X-32 with its top at
    // 21. The height comes from the right pick alone, so both picks must lie level.
    explicit Job(const GrooveCase& in) : c(in)
    {
        SetGeometryTolerance(0.001);
        const rxyzcoord_record right = c.profile.front(), left = c.profile.back();
        const double top = right.y;
        // The part runs on beside the groove at the picks' height, the blank
        // lies over it; both are turned into the drawing frame.
        part = {{right.x + 12, top - 30, 0}, {right.x + 12, top, 0}};
        part.insert(part.end(), c.profile.begin(), c.profile.end());
        part.push_back({left.x - 12, top, 0});
        part.push_back({left.x - 12, top - 30, 0});
        blank = {{right.x + 14, top - 30, 0}, {right.x + 14, c.blankTop, 0},
                 {left.x - 14, c.blankTop, 0}, {left.x - 14, top - 30, 0}};
        for (auto& p : part)
            p = ToDrawing(c.type, p);
        for (auto& p : blank)
            p = ToDrawing(c.type, p);
        turning_test::AppendBlankAndPart(drawing, blank, part);
        turning_test::SetTurningClearances(setUp);
        // The blades as the tool model draws them, for the oracle.
        if (c.type == CMachGroove::INTERNAL) {
            auto bar = std::make_unique<CToolIntGroove>();
            bar->dTipOffset = 8.0;
            tool = std::move(bar);
            tool->dShankWidth = 16.0;
        } else if (c.type == CMachGroove::EXTERNAL) {
            tool = std::make_unique<CToolExtGroove>();
            tool->dShankWidth = 20.0;
            tool->iToolHand = 0;
        } else {
            auto face = std::make_unique<CToolFaceGroove>();
            face->iToolDirection = c.type == CMachGroove::RIGHT_FACE ? 1 : 0;
            tool = std::move(face);
            tool->dShankWidth = 20.0;
            tool->iToolHand = 0;
        }
        tool->dShankLength = 100.0;
        tool->nToolNumber = 6;
        tool->dToolTipWidth = c.width;
        tool->dToolNoseRadius = c.noseRadius;
        tool->dEffectiveCutLength = 30.0;
        tool->nReferenceCorner = c.referenceCorner;
        tool->nTurretPosition = c.turret;

        op.SetName("Groove");
        op.m_nPickedObjectId = 7;
        op.nGrooveType = c.type;
        op.ptFirstPick = ToDrawing(c.type, right);
        op.ptSecondPick = ToDrawing(c.type, left);
        op.dSafeApproach = 1.0;
        op.dRoughFeed = 0.08;
        op.dFinishFeed = 0.05;
        op.dRoughCuttingSpeed = 100.0;
        op.dFinishCuttingSpeed = 120.0;
        op.dWidthOfCut = 0.8;
        op.dDepthOfCut = 1.5;
        op.dRetractDistance = 0.5;
        op.dLateralRetract = 0.3;
        op.dFinishAllowance = c.allowance;
        op.nCuttingMethod = c.method;
        op.nProcess = c.process;
        op.nStartLocation = c.startLocation;
        op.bStartAfterFirstWidth = c.startAfterFirstWidth;
        op.dCornerFeedFactor = 0.5;
    }

    // Returns the operation's own result: the tests take 1 as a made toolpath and 0 as a refusal.
    // The path itself stays in the operation's main list, so Check makes sense only after this
    // call.
    int Generate()
    {
        CToolpathContext context;
        context.tool = tool.get();
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 4;
        context.flag = 1;  // the tool comes from the tool change position
        context.messages = &messages;
        op.SetValidationState(1);
        return op.GenerateToolpath(context);
    }
};

// ---- the oracle -----------------------------------------------------------------------

toolpath_oracle::Report Check(const Job& job)
{
    toolpath_oracle::Setting s;
    s.tool = job.tool.get();
    s.part = {job.part};
    s.blank = job.blank;
    s.roughAllowance = job.c.allowance;
    s.turretPosition = job.c.turret;
    // The approach comes from the tool change position, through the stock
    // nowhere, whatever the approach mode.
    const CWorkSetUp& setUp = job.setUp;
    // The tool change X is a diameter, halved to the radius the drawing uses, and the drawing's x
    // holds Z. The front turret, position 0 in these cases, starts below the axis, hence the
    // minus.
    s.start = job.c.turret == 1 ? rxyzcoord_record{setUp.m_dRearToolChangeZ, setUp.m_dRearToolChangeX / 2.0, 0.0}
                                : rxyzcoord_record{setUp.m_dFrontToolChangeZ, -setUp.m_dFrontToolChangeX / 2.0, 0.0};
    // The window is the groove from pick to pick, without the blank layer above it: for the plain
    // external groove it ends at height 20 while the blank reaches 21.
    toolpath_oracle::Outline groove;
    for (const auto& p : job.c.profile)
        groove.push_back(ToDrawing(job.c.type, p));
    s.window = {groove};
    return toolpath_oracle::Check(job.op.GetMainList(), s);
}

// ---- the grooves -------------------------------------------------------------------------

// A plain groove 8 wide and 3 deep with its top at height top.
Points Plain(double x, double top) { return {{x, top, 0}, {x, top - 3, 0}, {x - 8, top - 3, 0}, {x - 8, top, 0}}; }

GrooveCase External(const char* name, int method)
{
    GrooveCase c;
    c.name = name;
    c.profile = Plain(-10, 20);
    c.blankTop = 21;
    c.method = method;
    return c;
}

GrooveCase Internal(const char* name, int method)
{
    // The bore of radius 10 in the drawing is canonical height -10.
    GrooveCase c;
    c.name = name;
    c.type = CMachGroove::INTERNAL;
    c.profile = Plain(18, -10);
    // Heights here are negated radii: the blank's bore is 9, the finished bore 10, and the
    // groove's bottom at height -13 lies at radius 13.
    c.blankTop = -9;
    c.method = method;
    return c;
}

GrooveCase Face(const char* name, int type, int method)
{
    // The face at Z 0 (right) or Z -40 (left), the groove between radii 12 and 20.
    GrooveCase c;
    c.name = name;
    c.type = type;
    // Radii run opposite ways on the two faces: the right one spans canonical x -12 to -20, the
    // left one 20 to 12. The left top of 40 is the face at Z-40.
    c.profile = type == CMachGroove::RIGHT_FACE ? Plain(-12, 0) : Plain(20, 40);
    c.blankTop = type == CMachGroove::RIGHT_FACE ? 1 : 41;
    c.method = method;
    return c;
}

std::vector<GrooveCase> Cases()
{
    std::vector<GrooveCase> cases;
    const char* methods[] = {"plunge", "deep groove", "one way", "two way"};
    // Each method meets each of the four groove types once, which gives 16 cases. The variants
    // below add 9 that differ from their external or internal base only in the fields they set.
    for (int method = 0; method < 4; ++method) {
        cases.push_back(External(methods[method], method));
        cases.push_back(Internal(methods[method], method));
        cases.push_back(Face(methods[method], CMachGroove::RIGHT_FACE, method));
        cases.push_back(Face(methods[method], CMachGroove::LEFT_FACE, method));
    }
    GrooveCase right = External("start right, right reference", 0);
    right.startLocation = 1;
    right.referenceCorner = 1;
    cases.push_back(right);
    GrooveCase front = External("front turret, nose radius", 0);
    front.turret = 0;
    front.noseRadius = 0.4;
    cases.push_back(front);
    GrooveCase chamfered = External("chamfered standard groove", 0);
    chamfered.profile = {{-10, 20, 0}, {-11, 19, 0}, {-11, 17, 0}, {-17, 17, 0}, {-17, 19, 0}, {-18, 20, 0}};
    cases.push_back(chamfered);
    GrooveCase slanted = External("slanted walls", 0);
    slanted.profile = {{-10, 20, 0}, {-11, 17, 0}, {-17, 17, 0}, {-18, 20, 0}};
    cases.push_back(slanted);
    GrooveCase narrow = External("narrow groove", 0);
    narrow.profile = {{-10, 20, 0}, {-10, 17, 0}, {-14.4, 17, 0}, {-14.4, 20, 0}};
    cases.push_back(narrow);
    // The V is as wide as the height above its tip at 14, so leaving allowances aside the 3 wide
    // blade stops fitting at height 17, halfway down.
    GrooveCase v = External("V groove", 0);
    v.profile = {{-10, 20, 0}, {-13, 14, 0}, {-16, 20, 0}};
    cases.push_back(v);
    GrooveCase large = External("groove at radius 450", 0);
    large.profile = Plain(-10, 450);
    large.blankTop = 451;
    cases.push_back(large);
    // The 0 in this name matters: the test below looks for that digit, together with method 1, to
    // set the depth of cut to 0. Without it the case would run at the usual 1.5 and repeat the
    // plain deep groove.
    GrooveCase shallow = External("deep groove at depth of cut 0", 1);
    cases.push_back(shallow);
    GrooveCase narrowInternal = Internal("narrow internal groove", 0);
    narrowInternal.profile = {{14.4, -10, 0}, {14.4, -13, 0}, {10, -13, 0}, {10, -10, 0}};
    narrowInternal.noseRadius = 0.2;
    cases.push_back(narrowInternal);
    return cases;
}

TEST(GroovingIndependentCheck, EveryTypeAndMethodCutsOffThePartThroughClearedStockLeavingNoResidue)
{
    for (const GrooveCase& c : Cases()) {
        const std::string label = std::string(c.name) + " type " + std::to_string(c.type);
        Job job(c);
        if (c.method == 1 && std::string(c.name).find("0") != std::string::npos)
            job.op.dDepthOfCut = 0.0;
        ASSERT_EQ(job.Generate(), 1) << label << (job.messages.texts.empty() ? "" : job.messages.texts[0]);
        EXPECT_TRUE(job.messages.texts.empty()) << label << ": " << job.messages.texts[0];
        const toolpath_oracle::Report r = Check(job);
        // A path with next to no motions would have nothing to gouge with, so a motion count is
        // asked for as well as an empty fault list.
        EXPECT_GT(r.motions, 3) << label;
        // (Where the blade cannot reach, as down a V narrower than the
        // blade or into a corner its radius rounds, material may stay.)
        EXPECT_EQ(r.Faults(), "") << label;
    }
}

// The four traces take each roughing method once, on external, internal and right face grooves.
// They pin the exact records, so a change in the order or coordinates of the motions shows here
// even when the oracle accepts the path.
TEST(GroovingToolpath, GoldenTraces)
{
    struct Golden {
        const char* file;
        GrooveCase c;
    };
    GrooveCase chamfered = External("chamfered", 2);
    chamfered.profile = {{-10, 20, 0}, {-11, 19, 0}, {-11, 17, 0}, {-17, 17, 0}, {-17, 19, 0}, {-18, 20, 0}};
    chamfered.noseRadius = 0.4;
    GrooveCase front = External("front", 0);
    front.turret = 0;
    front.noseRadius = 0.4;
    front.startLocation = 1;
    const Golden cases[] = {
        {"machining/turning/groove_external_plunge_front_r04.txt", front},
        {"machining/turning/groove_internal_deep.txt", Internal("internal", 1)},
        {"machining/turning/groove_face_two_way.txt", Face("face", CMachGroove::RIGHT_FACE, 3)},
        {"machining/turning/groove_chamfered_one_way_r04.txt", chamfered},
    };
    for (const Golden& g : cases) {
        SCOPED_TRACE(g.file);
        Job job(g.c);
        ASSERT_EQ(job.Generate(), 1);
        EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceCLRecords(job.op.GetMainList()), g.file));
    }
}

// The feeds, rapids and feed-rate records of the main list after the approach.
std::vector<std::string> Steps(const CMachGroove& op)
{
    std::vector<std::string> out;
    const CCLRecordList& list = op.GetMainList();
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CCLRecord* record = list.GetAt(i);
        if (record == nullptr)
            continue;
        const std::string line = TraceCLRecord(*record);
        if (record->GetType() == CL_RAPID || record->GetType() == CL_LINEAR || record->GetType() == CL_FEED_RATE)
            out.push_back(line.substr(line.find(' ') + 1));
    }
    return out;
}

// Pecks are measured from the last depth fed to, not from the retract height: with 1.5 and a
// retract of 0.5 the tool feeds from 22 to 20.5, backs off to 21, then feeds to 19. The last peck
// stops at 17, as 17.5 - 1.5 would pass the bottom.
TEST(GroovingToolpath, PlungesPeckByTheirSettings)
{
    // A groove exactly as wide as the tool, 3 deep: one plunge from 22 to 17.
    struct Case {
        const char* name;
        int method, pecking, firstPecking;
        // In the second row the first plunge feeds at 0.08 x 0.5 = 0.04, goes down to 19.5, backs
        // off to 20 and reaches 17 with its second peck. The full 0.08 is given again before the
        // tool leaves the groove.
        double peck, firstPeck, firstFeedFactor;
        std::vector<std::string> steps;
    } cases[] = {
        {"pecking", 0, 1, 0, 1.5, 0.0, 1.0,
         {"rapid at X=-13 Y=22 abs", "feed F=0.08", "linear at X=-13 Y=20.5 abs",
          "rapid at X=-13 Y=21 abs", "linear at X=-13 Y=19 abs", "rapid at X=-13 Y=19.5 abs",
          "linear at X=-13 Y=17.5 abs", "rapid at X=-13 Y=18 abs", "linear at X=-13 Y=17 abs",
          "feed F=0.08", "rapid at X=-13 Y=22 abs"}},
        {"first plunge only, its own feed", 0, 0, 1, 0.0, 2.5, 0.5,
         {"rapid at X=-13 Y=22 abs", "feed F=0.04", "linear at X=-13 Y=19.5 abs",
          "rapid at X=-13 Y=20 abs", "linear at X=-13 Y=17 abs", "feed F=0.08", "rapid at X=-13 Y=22 abs"}},
        {"peck deeper than the plunge", 0, 1, 0, 6.0, 0.0, 1.0,
         {"rapid at X=-13 Y=22 abs", "feed F=0.08", "linear at X=-13 Y=17 abs", "feed F=0.08",
          "rapid at X=-13 Y=22 abs"}},
        {"deep groove never pecks", 1, 1, 1, 1.5, 1.0, 1.0,
         {"rapid at X=-13 Y=22 abs", "feed F=0.08", "linear at X=-13 Y=17 abs", "feed F=0.08",
          "rapid at X=-13 Y=22 abs"}},
    };
    for (const Case& c : cases) {
        GrooveCase g = External(c.name, c.method);
        // The start height 22 is the blank's top at 21 plus the safe approach of 1. The blade has
        // just one position across the groove, and with reference corner 0 it is recorded at the
        // left wall, X-13.
        g.profile = {{-10, 20, 0}, {-10, 17, 0}, {-13, 17, 0}, {-13, 20, 0}};
        // An allowance on the walls would leave no room for a blade as wide as the groove.
        g.allowance = 0.0;
        g.process = 0;
        Job job(g);
        job.op.bPeckingRequired = c.pecking;
        job.op.dDepthOfCut = c.peck;
        job.op.bFirstPlungePecking = c.firstPecking;
        job.op.dFirstPlungePeckDepth = c.firstPeck;
        job.op.dFirstPlungeFeedFactor = c.firstFeedFactor;
        ASSERT_EQ(job.Generate(), 1) << c.name;
        EXPECT_EQ(Steps(job.op), c.steps) << c.name;
    }
}

TEST(GroovingToolpath, UnmachinableProfilesAndPlungeSweepsWithoutMaterialFail)
{
    // A dovetail widens toward its bottom: no tool moving straight down cuts it.
    GrooveCase dovetail = External("dovetail", 0);
    // The mouth is 8 wide, X-10 to X-18, and the bottom 10 wide, X-9 to X-19, so each wall
    // undercuts by 1.
    dovetail.profile = {{-10, 20, 0}, {-9, 17, 0}, {-19, 17, 0}, {-18, 20, 0}};
    Job job(dovetail);
    EXPECT_EQ(job.Generate(), 0);
    EXPECT_EQ(job.op.GetMainList().GetCount(), 0u);
    ASSERT_EQ(job.messages.texts.size(), 1u);
    EXPECT_EQ(job.messages.texts[0], "The selected area is not suitable for grooving");
    EXPECT_EQ(job.op.nStartLocation, 0);  // the side mirroring undone

    // A path with a gap under the sweep finds no material there.
    Job sweep(External("gap", 0));
    // PlungeRoughing is called directly below, without Generate, so the tool width is set on the
    // operation by hand. The name differs from the constructor's to show that the message names
    // this very operation.
    sweep.op.SetName("Groove 2");
    sweep.op.dToolWidth = 3.0;
    sweep.op.dWidthOfCut = 0.8;
    // Generate never gave this operation a context, so its message is looked for in the message
    // service and not in the job's recorder.
    platform::ScopedRecordingMessages shown;
    CContour path;
    path.AppendLineFromPoints({0, 10, 0}, {0, 5, 0});
    path.AppendLineFromPoints({0, 5, 0}, {1, 5, 0});
    path.AppendLineFromPoints({3, 5, 0}, {3, 10, 0});
    EXPECT_EQ(sweep.op.PlungeRoughing(path), 0);
    ASSERT_EQ(shown->texts().size(), 1u);
    EXPECT_NE(shown->texts()[0].find("Groove 2"), std::string::npos);
    EXPECT_NE(shown->texts()[0].find("1006"), std::string::npos);
}

TEST(GroovingProfile, TheToolPathProfileIsClosedOffWhereTheToolStopsFitting)
{
    struct Case {
        const char* name;
        Points profile;
        double width, noseRadius;
        int result;
        // The full-radius tool has a flat of 3 - 2 x 1.5 = 0, so it reaches the V's tip and
        // nothing is bridged. The 7 wide tool exceeds the 6 wide mouth: the build returns 0 and
        // the two members stay.
        double bridge;  // height of the bottom member, NaN when unchanged
        // The 3 wide flat tool turns the V's two members into three: the walls shortened to height
        // 17 and a bottom between them, where the V is 17 - 14 = 3 wide.
        std::size_t members;
    } cases[] = {
        {"V groove", {{-10, 20, 0}, {-13, 14, 0}, {-16, 20, 0}}, 3.0, 0.0, 1, 17.0, 3},
        {"V groove, tool wider than its top", {{-10, 20, 0}, {-13, 14, 0}, {-16, 20, 0}}, 7.0, 0.0, 0,
         std::nan(""), 2},
        {"full-radius tool", {{-10, 20, 0}, {-13, 14, 0}, {-16, 20, 0}}, 3.0, 1.5, 1, std::nan(""), 2},
        {"plain groove wider than the tool", {{-10, 20, 0}, {-10, 17, 0}, {-16, 17, 0}, {-16, 20, 0}}, 3.0,
         0.4, 1, 17.0, 3},
    };
    for (const Case& c : cases) {
        SetGeometryTolerance(0.001);
        CMachGroove op;
        op.ptFirstPick = c.profile.front();
        op.ptSecondPick = c.profile.back();
        op.dToolWidth = c.width;
        op.dToolNoseRadius = c.noseRadius;
        op.nProfileKind = 3;
        auto profile = turning_test::Chain(c.profile);
        // Both calls work on the same chain, the test first. The build then changes it in place,
        // which is why the member count is read from it afterwards.
        ASSERT_EQ(op.TestGrooveProfile(*profile), 1) << c.name;
        EXPECT_EQ(op.BuildToolPathProfile(*profile), c.result) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(profile->GetMemberCount()), c.members) << c.name;
        if (!std::isnan(c.bridge)) {
            ASSERT_NE(op.pBottomEntity, nullptr) << c.name;
            rxyzcoord_record s{}, e{};
            op.pBottomEntity->GetStartPoint(s);
            op.pBottomEntity->GetEndPoint(e);
            EXPECT_NEAR(s.y, c.bridge, 1e-4) << c.name;
            EXPECT_NEAR(e.y, c.bridge, 1e-4) << c.name;
            // The bottom must be at least as long as the tool's flat: 3 for the sharp blade, 3 - 2
            // x 0.4 = 2.2 for the rounded one.
            EXPECT_GE(std::fabs(s.x - e.x), c.width - 2.0 * c.noseRadius - 1e-4) << c.name;
        }
    }

    // A groove exactly as wide as the tool: a chamfered base corner goes
    // with the bottom, a radius the tool's corner fits stays.
    CMachGroove op;
    op.nProfileKind = 1;
    op.dToolNoseRadius = 0.2;
    auto chamfered = turning_test::Chain({{-10, 20, 0}, {-10, 17.5, 0}, {-10.5, 17, 0}, {-12.5, 17, 0},
                                          {-13, 17.5, 0}, {-13, 20, 0}});
    // Five members become three: the new bottom joins the upper ends of the two chamfers, from
    // (-10, 17.5) across to X-13, and so stands 0.5 above the drawn base at 17.
    ASSERT_EQ(op.BuildExactWidthProfile(*chamfered), 1);
    ASSERT_EQ(chamfered->GetMemberCount(), 3);
    rxyzcoord_record s{}, e{};
    op.pBottomEntity->GetStartPoint(s);
    op.pBottomEntity->GetEndPoint(e);
    EXPECT_DOUBLE_EQ(s.x, -10.0);
    EXPECT_DOUBLE_EQ(s.y, 17.5);
    EXPECT_DOUBLE_EQ(e.x, -13.0);
}

}  // namespace detail_groovingStrategiesTest
