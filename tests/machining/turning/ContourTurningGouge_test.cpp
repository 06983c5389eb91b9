#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/entities/CTavArc.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLCompensation.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/NoseRadiusOutline.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"

namespace detail_contourTurningGougeTest {

using namespace turning_test;
using Polygon = toolpath_oracle::Outline;

struct Case {
    const char* name;
    rxyzcoord_record blankStart;
    std::vector<Step> blank;
    rxyzcoord_record partStart;
    std::vector<Step> part;
    Polygon partBefore;  // closes the part's material before the contour
    Polygon partAfter;   // and after it
    rxyzcoord_record start, end;
    int command;
    int toolKind;  // 0 external, 1 internal, 2 neutral
    double noseRadius;
    int turret;
    Polygon window;
    std::function<void(CMachContourZeza&)> tune;
};

const std::vector<Step> kShaftBlank{{2, 25}, {-100, 25}, {-100, 0}};
const std::vector<Step> kShaft{{-40, 15}, {-40, 20}, {-80, 20}};
const std::vector<Step> kTaperArc{{-20, 15}, {-30, 15}, {-35, 20, true, -30, 20, true}, {-80, 20}};
const std::vector<Step> kGroove{{-20, 25}, {-25, 18}, {-45, 18}, {-50, 25}, {-80, 25}};
const std::vector<Step> kStepPocket{{-20, 15}, {-25, 10}, {-35, 10}, {-40, 15},
                                    {-60, 15}, {-65, 20}, {-80, 20}};
const Polygon kStepPocketWindow{{2, 15, 0}, {2, 25, 0}, {-80, 25, 0}, {-80, 10, 0}, {0, 10, 0}, {0, 15, 0}};
const Polygon kShaftWindow{{-1, 15, 0}, {-1, 25, 0}, {-79, 25, 0}, {-79, 15, 0}};

std::vector<Case> Cases()
{
    auto none = [](CMachContourZeza&) {};
    auto pocket = [](CMachContourZeza& op) {
        op.m_nAreaShape = 1;
        op.m_nStartJoin = 1;
        op.m_nEndJoin = 1;
        op.m_nPlungeMotion = 0;
        op.m_nTrailingEdgeGougeCheck = 1;
        op.m_nCuttingEdgeGougeCheck = 1;
    };
    return {
        {"shaft r0 rear", {2, 0, 0}, kShaftBlank, {0, 15, 0}, kShaft, {{0, 0, 0}}, {{-100, 20, 0}, {-100, 0, 0}},
         {0, 15, 0}, {-80, 20, 0}, 20208, 0, 0.0, 1, kShaftWindow, none},
        {"shaft r0.8 front", {2, 0, 0}, kShaftBlank, {0, 15, 0}, kShaft, {{0, 0, 0}}, {{-100, 20, 0}, {-100, 0, 0}},
         {0, 15, 0}, {-80, 20, 0}, 20208, 0, 0.8, 0, kShaftWindow, none},
        {"taper and arc r0.8", {2, 0, 0}, kShaftBlank, {0, 10, 0}, kTaperArc, {{0, 0, 0}},
         {{-100, 20, 0}, {-100, 0, 0}}, {0, 10, 0}, {-80, 20, 0}, 20208, 0, 0.8, 1,
         {{-1, 10, 0}, {-1, 25, 0}, {-79, 25, 0}, {-79, 10, 0}}, none},
        {"unequal allowances r0.8", {2, 0, 0}, kShaftBlank, {0, 15, 0}, kShaft, {{0, 0, 0}},
         {{-100, 20, 0}, {-100, 0, 0}}, {0, 15, 0}, {-80, 20, 0}, 20208, 0, 0.8, 1, kShaftWindow,
         [](CMachContourZeza& op) {
             op.m_dFinishAllowanceX = 0.5;
             op.m_dFinishAllowanceZ = 0.2;
         }},
        {"recess r0", {2, 0, 0}, kShaftBlank, {0, 25, 0}, kGroove, {{0, 0, 0}},
         {{-100, 25, 0}, {-100, 0, 0}}, {-20, 25, 0}, {-50, 25, 0}, 20208, 2, 0.0, 1,
         {{-20, 18, 0}, {-20, 25, 0}, {-50, 25, 0}, {-50, 18, 0}}, pocket},
        {"recess r0.4 unequal allowances", {2, 0, 0}, kShaftBlank, {0, 25, 0}, kGroove, {{0, 0, 0}},
         {{-100, 25, 0}, {-100, 0, 0}}, {-20, 25, 0}, {-50, 25, 0}, 20208, 2, 0.4, 0,
         {{-20, 18, 0}, {-20, 25, 0}, {-50, 25, 0}, {-50, 18, 0}},
         [pocket](CMachContourZeza& op) {
             pocket(op);
             op.m_dFinishAllowanceX = 0.3;
             op.m_dFinishAllowanceZ = 0.1;
         }},
        {"bore r0.4", {-100, 5, 0}, {{2, 5}, {2, 25}, {-100, 25}}, {-60, 10, 0},
         {{-30, 10}, {-30, 15}, {0, 15}}, {{-100, 25, 0}, {-100, 10, 0}}, {{0, 25, 0}}, {0, 15, 0},
         {-60, 10, 0}, 20208, 1, 0.4, 1, {{2, 5, 0}, {2, 15, 0}, {-60, 15, 0}, {-60, 5, 0}}, none},
        {"facing r0", {2, 0, 0}, kShaftBlank, {0, 0, 0}, {{0, 10}, {-10, 10}, {-10, 25}}, {},
         {{-100, 25, 0}, {-100, 0, 0}}, {0, 0, 0}, {-10, 25, 0}, 20209, 0, 0.0, 1,
         {{2, 0, 0}, {2, 25, 0}, {-10, 25, 0}, {-10, 0, 0}}, none},
        {"step and pocket r0 along contour", {2, 0, 0}, kShaftBlank, {0, 15, 0}, kStepPocket, {{0, 0, 0}},
         {{-100, 20, 0}, {-100, 0, 0}}, {0, 15, 0}, {-80, 20, 0}, 20208, 2, 0.0, 1,
         kStepPocketWindow,
         [](CMachContourZeza& op) {
             op.m_nAreaShape = 2;
             op.m_nEndOfCutMotion = 0;
         }},
        {"step and pocket r0.4 rapid retract", {2, 0, 0}, kShaftBlank, {0, 15, 0}, kStepPocket,
         {{0, 0, 0}}, {{-100, 20, 0}, {-100, 0, 0}}, {0, 15, 0}, {-80, 20, 0}, 20208, 2, 0.4, 0,
         kStepPocketWindow,
         [](CMachContourZeza& op) { op.m_nAreaShape = 2; }},
        {"facing r0.8 front", {2, 0, 0}, kShaftBlank, {0, 0, 0}, {{0, 10}, {-10, 10}, {-10, 25}}, {},
         {{-100, 25, 0}, {-100, 0, 0}}, {0, 0, 0}, {-10, 25, 0}, 20209, 0, 0.8, 0,
         {{2, 0, 0}, {2, 25, 0}, {-10, 25, 0}, {-10, 0, 0}}, none},
    };
}


TEST(ContourTurningGouge, NoPassCutsIntoThePartAndFinishingLeavesNoStock)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        platform::ScopedRecordingMessages messages;
        Drawing drawing(c.blankStart, c.blank, c.partStart, c.part);
        std::unique_ptr<CToolData> tool;
        if (c.toolKind == 1)
            tool = InternalTool(c.noseRadius, c.turret);
        else if (c.toolKind == 2)
            tool = NeutralTool(c.noseRadius, c.turret);
        else
            tool = ExternalTool(c.noseRadius, c.turret);
        CMachContourZeza op;
        SetUpOperation(op, c.command, c.start, c.end);
        c.tune(op);
        CWorkSetUp setUp = MakeSetUp();
        GenerationContext context{tool.get(), &setUp, &drawing.list, 4, 0};
        ASSERT_EQ(op.GenerateToolpath(context), 1);
        EXPECT_TRUE(messages->texts().empty());

        toolpath_oracle::Setting s;
        s.tool = tool.get();
        s.part = {c.partBefore};
        for (const auto& p : toolpath_oracle::SampleContour(*drawing.part))
            s.part.front().push_back(p);
        s.part.front().insert(s.part.front().end(), c.partAfter.begin(), c.partAfter.end());
        s.blank = toolpath_oracle::SampleContour(*drawing.blank);
        s.window = {c.window};
        // Each face keeps its own allowance, a pocket's walls as a step's.
        s.roughAllowance = op.m_dFinishAllowanceX;
        s.roughAllowanceZ = op.m_dFinishAllowanceZ;
        s.turretPosition = c.turret;
        s.start = {50.0, 40.0, 0.0};
        const toolpath_oracle::Report report = toolpath_oracle::Check(op.GetMainList(), s);
        EXPECT_EQ(report.Faults(0.001, false), "");
        // A cut into the part happens only with gouge prevention off, and
        // then the generation says so (beside what it says of the stock
        // beyond the area).
        EXPECT_EQ(report.intrusion.depth > 0.001,
                  op.GetGenerationWarning().find("into the part") != std::string::npos)
            << report.Faults() << op.GetGenerationWarning() << " measured "
            << op.GetInsertIntrusion() << " at " << op.GetInsertIntrusionPoint().x << ", "
            << op.GetInsertIntrusionPoint().y;
    }
}

// An insert shape letter no table knows (an old tool record's) built no
// outline: with the prevention on, the check measured nothing and said
// nothing. With a nose angle the insert is a rhombus of it at the holder's
// approach angle, checked and kept out as the C insert of that angle is;
// without one the operation says its insert went unchecked.
TEST(ContourTurningGouge, AnInsertShapeNoTableKnowsIsCheckedByItsNoseAngleOrSaidUnchecked)
{
    struct Row {
        const char* what;
        int toolKind;  // 0 external, 1 internal, 2 neutral
        double noseAngle;
        bool prevention;
        const char* warning;  // nullptr: as the C insert of that nose angle
    };
    const char* unchecked =
        "The insert of operation Contour turn could not be checked for gouges: the tool gives no insert outline "
        "(its insert shape and nose angle make none), so gouge prevention could not keep it out of the part. "
        "Complete the tool's insert data or choose another tool.";
    const char* uncheckedOff =
        "The insert of operation Contour turn could not be checked for gouges: the tool's holder data give no "
        "insert outline. Gouge prevention is off: switch it on (Advanced, Cutting motions) or complete the "
        "tool's holder data.";
    const Row rows[] = {
        {"external, 80 degrees", 0, 80.0, true, nullptr},
        {"external, 55 degrees, prevention off", 0, 55.0, false, nullptr},
        {"neutral, 35 degrees", 2, 35.0, true, nullptr},
        {"boring bar, 55 degrees", 1, 55.0, true, nullptr},
        {"external, no nose angle", 0, 0.0, true, unchecked},
        {"external, no nose angle, prevention off", 0, 0.0, false, uncheckedOff},
        {"boring bar, no nose angle", 1, 0.0, true, unchecked},
    };
    const std::vector<Step> boreBlank{{2, 5}, {2, 25}, {-100, 25}};
    const std::vector<Step> bore{{-30, 10}, {-30, 15}, {0, 15}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const bool internal = row.toolKind == 1;
        auto generate = [&](int shape, std::string& warning) {
            platform::ScopedRecordingMessages messages;
            auto drawing = internal ? std::make_unique<Drawing>(rxyzcoord_record{-100, 5, 0}, boreBlank,
                                                                rxyzcoord_record{-60, 10, 0}, bore)
                                    : std::make_unique<Drawing>(rxyzcoord_record{2, 0, 0}, kShaftBlank,
                                                                rxyzcoord_record{0, 15, 0}, kShaft);
            std::unique_ptr<CToolData> tool;
            if (internal) {
                auto bar = InternalTool(0.4, 1);
                bar->nInsertShape = shape;
                bar->dToolNoseAngle = row.noseAngle;
                tool = std::move(bar);
            } else {
                auto ext = row.toolKind == 2 ? NeutralTool(0.8, 1) : ExternalTool(0.8, 1);
                ext->nInsertShape = shape;
                ext->dToolNoseAngle = row.noseAngle;
                tool = std::move(ext);
            }
            CMachContourZeza op;
            if (internal)
                SetUpOperation(op, 20208, {0, 15, 0}, {-60, 10, 0});
            else
                SetUpOperation(op, 20208, {0, 15, 0}, {-80, 20, 0});
            op.m_nCuttingEdgeGougeCheck = op.m_nTrailingEdgeGougeCheck = row.prevention ? 1 : 0;
            CWorkSetUp setUp = MakeSetUp();
            GenerationContext context{tool.get(), &setUp, &drawing->list, 4, 0};
            EXPECT_EQ(op.GenerateToolpath(context), 1);
            EXPECT_TRUE(messages->texts().empty());
            warning = op.GetGenerationWarning();
            return TraceCLRecords(op.GetMainList());
        };
        std::string warning;
        const std::string path = generate(9, warning);
        if (row.warning != nullptr) {
            EXPECT_EQ(warning, row.warning);
            continue;
        }
        std::string warningOfC;
        EXPECT_EQ(path, generate(0, warningOfC));
        EXPECT_EQ(warning, warningOfC);
    }
}

TEST(ContourTurningGouge, TheCheckFindsACutIntoThePartAndARapidThroughStock)
{
    // A path that feeds straight through the shoulder and rapids back
    // through the blank.
    CMachiningData op;
    op.SetCurrentPosition({3, 26, 0});
    op.SelectMainToolpath();
    op.AddRapidXZ(3, 18);
    op.AddLinearXZ(-60, 18);
    op.AddRapidXZ(3, 16);
    Drawing drawing({2, 0, 0}, kShaftBlank, {0, 15, 0}, kShaft);
    auto tool = ExternalTool(0.0, 1);
    toolpath_oracle::Setting s;
    s.tool = tool.get();
    s.part = {{{0, 0, 0}}};
    for (const auto& p : toolpath_oracle::SampleContour(*drawing.part))
        s.part.front().push_back(p);
    s.part.front().push_back({-100, 20, 0});
    s.part.front().push_back({-100, 0, 0});
    s.blank = toolpath_oracle::SampleContour(*drawing.blank);
    s.window = {kShaftWindow};
    s.start = {3, 26, 0};
    const toolpath_oracle::Report result = toolpath_oracle::Check(op.GetMainList(), s);
    const std::string faults = result.Faults();
    EXPECT_NE(faults.find("insert cuts the part"), std::string::npos) << faults;
    EXPECT_NE(faults.find("rapid through stock"), std::string::npos) << faults;
    EXPECT_NE(faults.find("material left the insert could reach"), std::string::npos) << faults;
    // The feed at radius 18 runs 2 below the diameter of 20 beyond Z -40
    // (the rapid back at 16 deeper still).
    EXPECT_GE(result.intrusion.depth, 2.0 - 0.01);
}

// With the nose left to the control (G41/G42) the program's run writes the
// finishing pass on the profile itself, and the control moves the nose off
// it. Measured as if the insert went there, a plain shaft's relief read as
// a cut into the part (0.111 deep at Z-22 X20 on the shop's shaft), and the
// warning that gouge prevention could not keep the insert out replaced what
// the display's run had found of the path the insert really takes.
TEST(ContourTurningGouge, TheProgramsRunForTheControlsCompensationKeepsTheDisplayRunsFindings)
{
    const std::vector<Step> relief{{-1, 10}, {-22, 10}, {-22, 8.5}, {-25, 8.5},
                                   {-25, 15}, {-85, 15}, {-85, 20}, {-88, 20}};
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side == 0 ? "G41" : "G42");
        platform::ScopedRecordingMessages messages;
        Drawing drawing({2, 0, 0}, kShaftBlank, {0, 9, 0}, relief);
        auto tool = ExternalTool(0.8, 1);
        CMachContourZeza op;
        SetUpOperation(op, 20208, {0, 9, 0}, {-88, 20, 0});
        op.m_nCuttingEdgeGougeCheck = op.m_nTrailingEdgeGougeCheck = 1;
        op.m_nNoseRadiusCompensation = side;
        // The relief is machined, not left to the grooving.
        op.m_nOmitUndercuts = 0;
        CWorkSetUp setUp = MakeSetUp();
        GenerationContext display{tool.get(), &setUp, &drawing.list, 4, 0};
        ASSERT_EQ(op.GenerateToolpath(display), 1);
        // The insert cannot go down the relief's front wall: the
        // prevention keeps it out and leaves the corner, and says so.
        const std::string shown = op.GetGenerationWarning();
        EXPECT_NE(shown.find("leaves up to"), std::string::npos) << shown;
        setUp.SetCurrentToolPosition(50.0, 40.0, 0.0);
        GenerationContext program{tool.get(), &setUp, &drawing.list, 5, 0};
        ASSERT_EQ(op.GenerateToolpath(program), 1);
        EXPECT_EQ(op.GetGenerationWarning(), shown);
        EXPECT_TRUE(messages->texts().empty());
        // The program's path is the one for the control: its finishing
        // pass between the compensation's words.
        bool compensated = false;
        for (std::size_t i = 0; i < op.GetMainList().GetCount(); ++i)
            compensated = compensated || op.GetMainList().GetAt(i)->GetType() == CL_COMPENSATION;
        EXPECT_TRUE(compensated);
    }
}


// The moves written between the compensation's on and off (as the NC's
// blocks: lines and arcs), oriented with the nose on the right of the way.
std::unique_ptr<CContour> CompensatedBlocks(const CCLRecordList& list)
{
    auto blocks = std::make_unique<CContour>();
    rxyzcoord_record at{50.0, 40.0, 0.0};
    int side = 2;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        CCLRecord* record = list.GetAt(i);
        if (record == nullptr)
            continue;
        const rxyzcoord_record from = at;
        at = record->ComputeEndPoint(at);
        if (record->GetType() == CL_COMPENSATION)
            side = static_cast<CCLCompensation*>(record)->GetCompensation();
        if (side == 2 || IsSamePoint(from, at, 1e-9))
            continue;
        if (record->GetType() == CL_LINEAR || record->GetType() == CL_RAPID) {
            blocks->AppendLineFromPoints(from, at);
        } else if (record->GetType() == CL_CIRCULAR) {
            const auto* circle = static_cast<CCLCircular*>(record);
            const rxyzcoord_record centre = circle->ComputeCentreUnrounded(from);
            if (circle->GetDirection() == CCLCircular::CLOCKWISE) {
                auto arc = std::make_unique<CTavArc>(at, centre, from);
                arc->SetOrientation(CTavArc::CLOCKWISE);
                blocks->AppendEntity(std::move(arc));
            } else {
                blocks->AppendEntity(std::make_unique<CTavArc>(from, centre, at));
            }
        }
    }
    return blocks;
}

// A shaft Ø28 with a groove 3 wide down to Ø24, finished over it with an
// 80 degree R0.8 insert: the insert's trailing edge cannot go down the
// groove's back wall, the prevention leans its front wall to it and the
// profile dips 0.18 into it (drawn: X27.633 Z-31 / X28, its offset 0.67
// backwards). A bore Ø40 with a groove Ø44 from Z-20 to Z-21 finished with
// an R0.4 bar: the groove's back wall stands 0.6 high under the leaned
// front wall. Under G42 and G41 every block's offset runs forwards.
TEST(ContourTurningGouge, TheFinishingPassUnderCompensationIsAnOutlineTheNoseFollows)
{
    struct Row {
        const char* name;
        rxyzcoord_record blankStart;
        std::vector<Step> blank;
        rxyzcoord_record partStart;
        std::vector<Step> part;
        rxyzcoord_record start, end;
        bool internal;
        double nose;
    };
    const std::vector<Row> rows = {
        {"shaft groove R0.8", {2, 0, 0}, {{2, 16}, {-80, 16}, {-80, 0}}, {0, 14, 0},
         {{-28, 14}, {-28, 12}, {-31, 12}, {-31, 14}, {-60, 14}}, {0, 14, 0}, {-60, 14, 0}, false, 0.8},
        {"bore groove R0.4", {-60, 18, 0}, {{2, 18}, {2, 30}, {-60, 30}}, {-40, 20, 0},
         {{-21, 20}, {-21, 22}, {-20, 22}, {-20, 20}, {0, 20}}, {0, 20, 0}, {-40, 20, 0}, true, 0.4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::ScopedRecordingMessages messages;
        Drawing drawing(row.blankStart, row.blank, row.partStart, row.part);
        std::unique_ptr<CToolData> tool;
        if (row.internal)
            tool = InternalTool(row.nose, 1);
        else
            tool = ExternalTool(row.nose, 1);
        CMachContourZeza op;
        SetUpOperation(op, 20208, row.start, row.end);
        op.m_nOmitUndercuts = 0;
        op.m_nCuttingEdgeGougeCheck = op.m_nTrailingEdgeGougeCheck = 1;
        op.m_nNoseRadiusCompensation = row.internal ? 0 : 1;
        CWorkSetUp setUp = MakeSetUp();
        GenerationContext program{tool.get(), &setUp, &drawing.list, 5, 0};
        ASSERT_EQ(op.GenerateToolpath(program), 1) << op.GetGenerationWarning();
        std::unique_ptr<CContour> blocks = CompensatedBlocks(op.GetMainList());
        ASSERT_GT(blocks->GetMemberCount(), 3);
        // G41 has the nose on the left of the way.
        if (row.internal)
            blocks->Reverse();
        EXPECT_EQ(turning_ops::CompensationRunsBack(*blocks, row.nose), 0.0) << TraceCLRecords(op.GetMainList());
    }
}

// A bar Ø46 from Z1, its end not faced yet, turned to Ø40 from the part's
// front at Z0 by a 35 degree insert on a neutral holder under G42: the
// pass comes down the front face to the diameter at size (the rework leaned
// it to X40 Z-1.033 and left 0.977 on the diameter at Z0, which the facing
// does not take); what its edge touches of the bar's end is the facing's.
TEST(ContourTurningGouge, ThePassReachesTheFrontCornerAtSizeOverTheBarsUnfacedEnd)
{
    platform::ScopedRecordingMessages messages;
    Drawing drawing({1, 0, 0}, {{1, 23}, {-80, 23}, {-80, 0}}, {0, 0, 0},
                    {{0, 20}, {-40, 20}, {-40, 23}, {-80, 23}});
    auto tool = NeutralTool(0.4, 1);
    CMachContourZeza op;
    SetUpOperation(op, 20208, {0, 20, 0}, {-40, 20, 0});
    op.m_nCuttingEdgeGougeCheck = op.m_nTrailingEdgeGougeCheck = 1;
    op.m_nNoseRadiusCompensation = 1;
    op.m_nStartJoin = 1;
    CWorkSetUp setUp = MakeSetUp();
    GenerationContext program{tool.get(), &setUp, &drawing.list, 5, 0};
    ASSERT_EQ(op.GenerateToolpath(program), 1) << op.GetGenerationWarning();
    const std::unique_ptr<CContour> blocks = CompensatedBlocks(op.GetMainList());
    bool corner = false;
    for (const rxyzcoord_record& p : gouge_points::Points(*blocks))
        corner = corner || IsSamePoint(p, {0.0, 20.0, 0.0}, 1e-3);
    EXPECT_TRUE(corner) << TraceCLRecords(op.GetMainList());
    EXPECT_EQ(op.GetGenerationWarning().find("leaves up to"), std::string::npos) << op.GetGenerationWarning();
}

}  // namespace detail_contourTurningGougeTest

// A plain shoulder, Ø40 to Ø60 at Z-50, taken by the contour operations with
// the common 80° and 55° inserts on holders of 90° to 95°. Each reaches the
// shoulder square; on a 90° holder the edge's clearance leaned it by 1.5°
// and the operation said it "leaves up to 0.262 of material ... Choose an
// insert with a smaller nose angle", which no insert changes. A back taper
// behind a collar, which the insert's trailing edge cannot go down, is
// still said, once.
TEST(ContourTurningGouge, APlainShoulderLeavesNothingToSayAndABackTaperIsSaidOnce)
{
    using namespace turning_test;
    struct Holder {
        double noseAngle, approach;
        int shape;
    };
    // The 55° inserts are D inserts (shape 1; shape 2 is the round one).
    const Holder holders[] = {{80, 90, 0}, {80, 91, 0}, {80, 95, 0}, {55, 90, 1}, {55, 93, 1}};
    const std::vector<Step> bar{{2, 33}, {-100, 33}, {-100, 0}};
    const std::vector<Step> shoulder{{0, 20}, {-50, 20}, {-50, 30}, {-80, 30}, {-80, 0}};
    // Ø40 to Z-30, a collar Ø60 to Z-50, then back down to Ø50 by Z-52.
    const std::vector<Step> backTaper{{0, 20}, {-30, 20}, {-30, 30}, {-50, 30}, {-52, 25}, {-80, 25}, {-80, 0}};
    const int commands[] = {20208, 20207, 20174};
    for (const Holder& h : holders)
        for (int command : commands)
            for (bool taper : {false, true}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(h.noseAngle)) + "° insert on a " +
                             std::to_string(static_cast<int>(h.approach)) +
                             "° holder, command " + std::to_string(command) + (taper ? ", back taper" : ""));
                platform::ScopedRecordingMessages messages;
                Drawing drawing({2, 0, 0}, bar, {0, 0, 0}, taper ? backTaper : shoulder);
                auto tool = ExternalTool(0.8, 1);
                tool->dToolNoseAngle = h.noseAngle;
                tool->dCuttingAngle = h.approach;
                tool->strISOHolderStyle = "A";
                tool->nInsertShape = h.shape;
                std::unique_ptr<CMachContourZeza> op;
                if (command == 20207) {
                    auto alongPart = std::make_unique<CMachMultipass>();
                    alongPart->m_dTotalDepth = 3.0;
                    op = std::move(alongPart);
                } else if (command == 20174) {
                    op = std::make_unique<CMachSinglePass>();
                } else {
                    op = std::make_unique<CMachContourZeza>();
                }
                SetUpOperation(*op, command, {0, 20, 0}, taper ? rxyzcoord_record{-80, 25, 0}
                                                               : rxyzcoord_record{-80, 30, 0});
                op->m_nProcess = command == 20174 ? 1 : 5;
                op->m_dDepthOfCut = 1.0;
                op->m_dFinishAllowanceX = 0.3;
                op->m_dFinishAllowanceZ = 0.1;
                op->m_nCuttingEdgeGougeCheck = op->m_nTrailingEdgeGougeCheck = 1;
                op->m_dCuttingEdgeClearance = op->m_dTrailingEdgeClearance = 1.5;
                CWorkSetUp setUp = MakeSetUp();
                GenerationContext context{tool.get(), &setUp, &drawing.list, 4, 0};
                ASSERT_EQ(op->GenerateToolpath(context), 1)
                    << (messages->texts().empty() ? "" : messages->texts().front());
                const std::string warning = op->GetGenerationWarning();
                std::size_t said = 0;
                for (std::size_t at = warning.find("leaves up to"); at != std::string::npos;
                     at = warning.find("leaves up to", at + 1))
                    ++said;
                EXPECT_EQ(said, taper ? 1u : 0u) << warning;
                if (taper) {
                    EXPECT_NE(warning.find("of material at Z-52.000 X50.000"), std::string::npos) << warning;
                }
            }
}
