// Shop parts whose turning operations were refused for places where the
// insert follows the profile, or said they left material that was not
// there: a threaded adaptor with a relief drawn by Draw > Undercut and a
// rising taper, a ball-ended pin with a full-radius groove and a back
// taper, a tube's stepped bore turned by boring bars of either hand on
// either turret. Each operation is made as its command makes it (the
// kind's factory with the shipped defaults, the tool as the selection
// sheet hands it over) and committed as the dialog's OK commits it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "geometry/objects/undercuts/CTavUndercut.h"
#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/TurningOperationSupport.h"
#include "machining/turning/ToolpathOracle.h"
#include "machining/turning/TurningKinds.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/selection/ToolSheetRules.h"

namespace detail_ShopPartRefusals_test {

using namespace turning_test;

// The undercut dialog answered with the values a user types.
class TypedUndercut : public CUndercutDialogs {
public:
    explicit TypedUndercut(std::vector<double> values) : values_(std::move(values)) { SetUndercutDialogs(this); }
    ~TypedUndercut() override { SetUndercutDialogs(nullptr); }
    int ChooseType(int&, int&) override { return 0; }
    int EditParameters(CUndercutEditRequest& request) override
    {
        request.values = values_;
        return 1;
    }
    void ShowFailure(const std::string& message, int, int, int) override { failure = message; }
    int SelectPlacement(CUndercutSelection&) override { return 2; }
    std::string failure;

private:
    std::vector<double> values_;
};

// Draw > Undercut S1 at the part's corner where the diameter (the member
// ending there) meets the face (the member starting there), the corner
// taking the undercut in the part as the command cuts it: the diameter
// ends where the undercut starts, the face starts where it ends.
// values: L1, R1, R2, A1, D1, D2.
void UndercutTheCorner(CContour& part, const rxyzcoord_record& corner, const std::vector<double>& values)
{
    auto& list = part.GetMemberList().Entities();
    for (auto it = list.begin(); it != list.end(); ++it) {
        auto next = std::next(it);
        if (next == list.end())
            break;
        auto* in = dynamic_cast<CTavLine*>(it->get());
        auto* out = dynamic_cast<CTavLine*>(next->get());
        if (in == nullptr || out == nullptr || !IsSamePoint(in->EndPoint(), corner, 1e-6))
            continue;
        TypedUndercut dialogs(values);
        // The drawing's lines as the command hands them over: from the
        // corner up the face and along the diameter.
        CTavLine face(corner, out->EndPoint());
        CTavLine diameter(corner, in->StartPoint());
        std::unique_ptr<CTavUndercut> undercut = CreateUndercut(6444, 0);
        ASSERT_NE(undercut, nullptr);
        UndercutLineRecord faceRecord{}, diameterRecord{};
        ASSERT_EQ(undercut->Generate(&face, &diameter, &faceRecord, &diameterRecord), 1) << dialogs.failure;
        const rxyzcoord_record enter{diameterRecord[0], diameterRecord[1], 0.0};
        const rxyzcoord_record diameterFar{diameterRecord[3], diameterRecord[4], 0.0};
        const rxyzcoord_record leave{faceRecord[0], faceRecord[1], 0.0};
        // The ends the trimmed lines keep at the undercut.
        const rxyzcoord_record enterAt = IsSamePoint(diameterFar, in->StartPoint(), 1e-6) ? enter : diameterFar;
        const rxyzcoord_record leaveAt =
            IsSamePoint(leave, out->EndPoint(), 1e-6) ? rxyzcoord_record{faceRecord[3], faceRecord[4], 0.0} : leave;
        ASSERT_EQ(undercut->SetStartAt(enterAt), 0);
        rxyzcoord_record last{};
        ASSERT_TRUE(undercut->GetEndPoint(last));
        ASSERT_TRUE(IsSamePoint(last, leaveAt, 1e-4));
        const rxyzcoord_record a = in->StartPoint(), b = out->EndPoint();
        in->SetLineData(a.x, a.y, 0.0, enterAt.x, enterAt.y, 0.0);
        out->SetLineData(leaveAt.x, leaveAt.y, 0.0, b.x, b.y, 0.0);
        undercut->SetLayerId(part.GetLayerId());
        list.insert(next, std::move(undercut));
        part.UpdateExtents();
        return;
    }
    FAIL() << "no corner at Z" << corner.x << " R" << corner.y;
}

// The threaded adaptor: bar Ø60 Z1..Z-70; Ø30 from Z0 with a 1.5x45°
// chamfer to the shoulder at Z-27 (undercut S1 L1 5, A1 30, R1 1, R2 0,
// D1 1.75, D2 26.5 in its corner), Ø45 to Z-42, a taper to Ø55 at Z-52,
// Ø55 to Z-60 with a 1x45° chamfer.
std::unique_ptr<Drawing> Adaptor()
{
    auto drawing = std::make_unique<Drawing>(
        rxyzcoord_record{1, 0, 0}, std::vector<Step>{{1, 30}, {-70, 30}, {-70, 0}}, rxyzcoord_record{0, 0, 0},
        std::vector<Step>{{0, 13.5}, {-1.5, 15}, {-27, 15}, {-27, 22.5}, {-42, 22.5}, {-52, 27.5}, {-59, 27.5},
                          {-60, 26.5}, {-60, 0}});
    UndercutTheCorner(*drawing->part, {-27, 15, 0}, {5, 1, 0, 30, 1.75, 26.5});
    return drawing;
}

// The library's "Ext turn tool M" (style A, C 80°, R0.8, approach 91°,
// holder 20 x 80, edge 16, hand 0) as the sheet hands it over on the
// turret with the mounting.
std::unique_ptr<CToolExtZeza> ExtTurnToolM(int turret, int mounting)
{
    auto tool = std::make_unique<CToolExtZeza>();
    tool->strToolId = "Ext turn tool M";
    tool->strISOHolderStyle = "A";
    tool->nInsertShape = 0;
    tool->dHolderWidth = 20;
    tool->dHolderLength = 80;
    tool->dCuttingAngle = 91;
    tool->dToolNoseRadius = 0.8;
    tool->dToolNoseAngle = 80;
    tool->dCuttingLength = 16;
    static_cast<CToolData&>(*tool).iToolHand = 0;
    tool->iToolHand = toolselection::ComputeEffectiveHand(mounting, turret, 0, 20);
    tool->nTurretPosition = turret;
    tool->nToolNumber = 1;
    return tool;
}

// A V 35° insert, R0.4, at 93° on a J holder, hand 0.
std::unique_ptr<CToolExtZeza> V35Tool(int turret, int mounting)
{
    auto tool = ExtTurnToolM(turret, mounting);
    tool->strToolId = "V35 finishing";
    tool->strISOHolderStyle = "J";
    tool->nInsertShape = 5;
    tool->dToolNoseAngle = 35;
    tool->dCuttingAngle = 93;
    tool->dToolNoseRadius = 0.4;
    tool->dCuttingLength = 16.6;
    tool->nToolNumber = 2;
    return tool;
}

// A job as the view holds it: the drawing, the sequence, the work set-up
// and the shipped defaults.
struct Job : COperationCommitHost {
    std::unique_ptr<Drawing> drawing;
    COperationList operations;
    CWorkSetUp setUp = MakeSetUp();
    CTavDefaultsList defaults;
    std::vector<std::string> warnings;

    explicit Job(std::unique_ptr<Drawing> d) : drawing(std::move(d)) { defaults.CreateFactoryDefaults(0); }
    void Done() override {}
    void Redraw() override {}
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }

    CToolData& Tool(std::unique_ptr<CToolData> tool)
    {
        CToolData* raw = tool.release();
        operations.AddTool(raw);
        return *raw;
    }

    // The operation of the command as its command makes it, picked from
    // start to end on the part; `dialog` sets what the user types.
    std::unique_ptr<CMachContourZeza> Make(int command, CToolData& tool, rxyzcoord_record start,
                                          rxyzcoord_record end)
    {
        const turningkinds::TurningKind* kind = turningkinds::Find(command);
        if (kind == nullptr)
            return nullptr;
        opkind::NewOperationSource source;
        source.defaults = defaults.FindDefaults(DefaultsKindOf(command));
        source.tool = &tool;
        source.workSetUp = &setUp;
        std::unique_ptr<CMachiningData> made = kind->factory.make();
        kind->factory.initialise(*made, source);
        std::unique_ptr<CMachContourZeza> op(dynamic_cast<CMachContourZeza*>(made.release()));
        if (op == nullptr)
            return nullptr;
        op->m_nOperationType = command;
        op->m_StartPoint = start;
        op->m_EndPoint = end;
        op->m_nPickedContourId = 7;
        std::unique_ptr<CContour> section = drawing->part->CopyBetweenPoints(start, end);
        if (section == nullptr || op->CheckSelectedArea(start, end, &tool, section.get(), command, 0) == 0)
            return nullptr;
        // The dialog detects the area's shape and joins as it opens.
        int shape = op->m_nAreaShape, startJoin = op->m_nStartJoin, endJoin = op->m_nEndJoin;
        if (op->m_nOmitUndercuts == 0) {
            CMachContourZeza detector;
            detector.DetectAreaOptions(&tool, command, section.get(), &shape, &startJoin, &endJoin, 0, 1);
            op->m_nAreaShape = shape;
            op->m_nStartJoin = startJoin;
            op->m_nEndJoin = endJoin;
        }
        return op;
    }

    static int DefaultsKindOf(int command)
    {
        switch (command) {
        case 20208: return 73;
        case 20209: return 74;
        case 20207: return 77;
        case 20174: return 78;
        case 20175: return 76;
        default: return 0;
        }
    }

    // The dialog's OK: the toolpath tried, then committed. The messages
    // shown on the way are returned.
    std::vector<std::string> Commit(std::unique_ptr<CMachContourZeza> op, CToolData& tool, CMachContourZeza** kept)
    {
        platform::ScopedRecordingMessages messages;
        warnings.clear();
        OperationCommitState state;
        state.operations = &operations;
        state.workSetUp = &setUp;
        state.drawing = &drawing->list;
        CMachContourZeza* raw = op.get();
        int committed = 0;
        if (TryOperation(state, *op, tool) == 0)
            committed = CommitOperation(state, *this, std::move(op), nullptr, &tool);
        *kept = committed == 1 ? raw : nullptr;
        std::vector<std::string> shown = messages->texts();
        shown.insert(shown.end(), warnings.begin(), warnings.end());
        return shown;
    }
};

// The independent sweep of the operation's insert along its records
// against the part as drawn (its undercuts as their members) and the
// stock in front of it.
toolpath_oracle::Report Swept(const Job& job, const CMachContourZeza& op, CToolData& tool)
{
    CContour part;
    part.Copy(*job.drawing->part);
    part.ExpandUndercuts();
    toolpath_oracle::Setting s;
    s.tool = &tool;
    s.part = {toolpath_oracle::SampleContour(part)};
    s.blank = toolpath_oracle::SampleContour(*job.drawing->blank);
    s.roughAllowance = op.m_dFinishAllowanceX;
    s.roughAllowanceZ = op.m_dFinishAllowanceZ;
    s.turretPosition = tool.nTurretPosition;
    s.fromFirstMotion = true;
    return toolpath_oracle::Check(const_cast<CMachContourZeza&>(op).GetMainList(), s);
}

// The distance from the point to the part's profile as drawn.
double FromTheProfile(const Job& job, const rxyzcoord_record& p)
{
    CContour part;
    part.Copy(*job.drawing->part);
    part.ExpandUndercuts();
    double best = 1e300;
    const toolpath_oracle::Outline points = toolpath_oracle::SampleContour(part);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const rxyzcoord_record& a = points[i - 1];
        const rxyzcoord_record& b = points[i];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n";
    return all;
}

class ShopPartRefusals : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetGeometryTolerance();
        SetGeometryTolerance(0.001);
        turningkinds::RegisterFactories();
    }
    void TearDown() override { SetGeometryTolerance(saved_); }

private:
    double saved_ = 0.0;
};

}  // namespace detail_ShopPartRefusals_test

using detail_ShopPartRefusals_test::ShopPartRefusals;

namespace detail_ShopPartRefusals_test {

// The adaptor roughed and finished from its front chamfer to Ø55 at Z-58
// with the library's 80° insert was refused "would cut 11.950 deep into the
// part at Z-48.050 X24.177": a place inside the part under the taper.
TEST_F(ShopPartRefusals, TheAdaptorIsRoughedAndFinishedWithTheLibraryTool)
{
    Job job(Adaptor());
    CToolData& tool = job.Tool(ExtTurnToolM(1, 0));
    auto op = job.Make(20208, tool, {0, 13.5, 0}, {-58, 27.5, 0});
    ASSERT_NE(op, nullptr);
    op->m_nProcess = 5;
    CMachContourZeza* made = nullptr;
    const std::vector<std::string> shown = job.Commit(std::move(op), tool, &made);
    ASSERT_NE(made, nullptr) << Joined(shown);
    EXPECT_EQ(Joined(shown).find("deep into the part"), std::string::npos) << Joined(shown);
    const toolpath_oracle::Report report = Swept(job, *made, tool);
    EXPECT_EQ(report.Faults(0.001, true), "");
}

// A finish turn with a V 35° insert over the same stretch was refused
// "0.029 deep ... at Z-21.928 X29.943", at the top of the undercut's flank,
// with "Omit undercuts ?" on as well as off.
TEST_F(ShopPartRefusals, TheAdaptorIsFinishedWithAV35InsertWithOrWithoutItsUndercut)
{
    for (int omit : {1, 0}) {
        SCOPED_TRACE(omit ? "omit undercuts" : "undercuts machined");
        Job job(Adaptor());
        CToolData& tool = job.Tool(V35Tool(1, 0));
        auto op = job.Make(20174, tool, {0, 13.5, 0}, {-58, 27.5, 0});
        ASSERT_NE(op, nullptr);
        op->m_nOmitUndercuts = omit;
        CMachContourZeza* made = nullptr;
        const std::vector<std::string> shown = job.Commit(std::move(op), tool, &made);
        ASSERT_NE(made, nullptr) << Joined(shown);
        EXPECT_EQ(Joined(shown).find("deep into the part"), std::string::npos) << Joined(shown);
        const toolpath_oracle::Report report = Swept(job, *made, tool);
        EXPECT_EQ(report.Faults(0.001, true), "");
    }
}

// The library's 80° insert finishing the adaptor down its undercut with
// the gouge prevention off runs its trailing edge into the relief's 30°
// flank: the finish says how deep, at a place on the undercut, as deep as
// the independent sweep finds it. A gap in the part where the undercut
// stands read the insert in the relief as out of the part.
TEST_F(ShopPartRefusals, AGougeIntoTheUndercutIsSaidWhereItIs)
{
    Job job(Adaptor());
    CToolData& tool = job.Tool(ExtTurnToolM(1, 0));
    auto op = job.Make(20174, tool, {0, 13.5, 0}, {-58, 27.5, 0});
    ASSERT_NE(op, nullptr);
    op->m_nOmitUndercuts = 0;
    op->m_nCuttingEdgeGougeCheck = op->m_nTrailingEdgeGougeCheck = 0;
    CMachContourZeza* made = nullptr;
    const std::vector<std::string> shown = job.Commit(std::move(op), tool, &made);
    ASSERT_NE(made, nullptr) << Joined(shown);
    const toolpath_oracle::Report report = Swept(job, *made, tool);
    ASSERT_GT(report.intrusion.depth, 0.1);
    // The sweep takes the insert's depth in the part, the measure also the
    // part's corner's depth in the insert: as deep within a few hundredths.
    EXPECT_NEAR(made->GetInsertIntrusion(), report.intrusion.depth, 0.05 * report.intrusion.depth);
    const rxyzcoord_record at = made->GetInsertIntrusionPoint();
    EXPECT_LT(FromTheProfile(job, at), 1e-3) << at.x << " " << at.y;
    EXPECT_TRUE(at.x > -27.001 && at.x < -21.999 && at.y > 13.249 && at.y < 15.001) << at.x << " " << at.y;
    char said[64];
    std::snprintf(said, sizeof said, "deep into the part at Z%.3f X%.3f", at.x, 2.0 * at.y);
    EXPECT_NE(Joined(shown).find(said), std::string::npos) << Joined(shown);
}

}  // namespace detail_ShopPartRefusals_test

namespace detail_ShopPartRefusals_test {

// A tube Ø50/Ø16 from Z1 to Z-55 whose bore has a mouth chamfer Ø32 to Ø30
// at Z-1, Ø30 to Z-30, a step to Ø22 and Ø22 to Z-55.
std::unique_ptr<Drawing> SteppedBoreTube()
{
    return std::make_unique<Drawing>(rxyzcoord_record{-55, 8, 0}, std::vector<Step>{{1, 8}, {1, 25}, {-55, 25}},
                                     rxyzcoord_record{-55, 25, 0},
                                     std::vector<Step>{{0, 25}, {0, 16}, {-1, 15}, {-30, 15}, {-30, 11}, {-55, 11}});
}

// A boring bar (style S, R0.4, 55°, 93°, Ø10, tip offset 6, edge 7) of the
// hand, mounted face up (0) or down (1), on the turret: the sheet makes its
// effective hand of hand and mounting whatever the turret, so a bar set up
// for one turret comes to the other with the hand it had there.
std::unique_ptr<CToolIntZeza> BoringBar(int hand, int mounting, int turret, int shape)
{
    auto tool = std::make_unique<CToolIntZeza>();
    tool->strToolId = "Boring bar";
    tool->strISOBarStyle = "S";
    tool->nInsertShape = shape;
    tool->dBarDiameter = 10;
    tool->dBarLength = 80;
    tool->dCutEdgeAngle = 93;
    tool->dToolNoseRadius = 0.4;
    tool->dToolNoseAngle = 55;
    tool->dTipOffset = 6;
    tool->dCutEdgeLength = 7;
    static_cast<CToolData&>(*tool).iToolHand = hand;
    tool->iToolHand = toolselection::ComputeEffectiveHand(mounting, turret, hand, 21);
    tool->nTurretPosition = turret;
    tool->nToolNumber = 3;
    return tool;
}

// A boring bar of hand Left on the rear turret roughing and finishing the
// bore was refused "would cut 14.096 deep into the part at Z-21.760
// X58.192", outside the tube: its body was measured on the wrong side. A
// bar whose hand and mounting were set for the other turret (the sheet
// makes its effective hand of them whatever the turret) is built standing
// on the far side of its nose; it cuts the bore with its nose toward the
// wall all the same. Every hand on either turret makes the toolpath of the
// bar the sheet sets up for that turret, without a word, and that path
// keeps the bar out of the part.
TEST_F(ShopPartRefusals, ABoringBarOfEitherHandOnEitherTurretTurnsTheBore)
{
    for (int turret : {1, 0})
        for (int shape : {1, 0}) {
            std::string sheetPath;
            for (int hand : {0, 1})
                for (int mounting : {0, 1}) {
                    const bool sheet = toolselection::IsValidHandMounting(mounting, turret, hand, 21) == 1;
                    SCOPED_TRACE("turret " + std::to_string(turret) + ", hand " + std::to_string(hand) +
                                 ", mounting " + std::to_string(mounting) + ", shape " + std::to_string(shape));
                    Job job(SteppedBoreTube());
                    // The bar enters the Ø16 bore at Ø12.
                    job.setUp.m_dClearanceId = 12.0;
                    CToolData& tool = job.Tool(BoringBar(hand, mounting, turret, shape));
                    auto op = job.Make(20208, tool, {0, 16, 0}, {-55, 11, 0});
                    ASSERT_NE(op, nullptr);
                    op->m_nProcess = 5;
                    op->m_dFinishAllowanceX = op->m_dFinishAllowanceZ = 0.2;
                    op->m_dDepthOfCut = 1.5;
                    CMachContourZeza* made = nullptr;
                    const std::vector<std::string> shown = job.Commit(std::move(op), tool, &made);
                    ASSERT_NE(made, nullptr) << Joined(shown);
                    EXPECT_EQ(Joined(shown), "");
                    const std::string path = TraceCLRecords(made->GetMainList());
                    if (sheet) {
                        // The sweep builds the bar as the tool model does,
                        // standing where the sheet's bar stands.
                        EXPECT_EQ(Swept(job, *made, tool).Faults(0.001, true), "");
                        if (sheetPath.empty())
                            sheetPath = path;
                    }
                    if (!sheetPath.empty())
                        EXPECT_EQ(path, sheetPath);
                }
        }
}

}  // namespace detail_ShopPartRefusals_test

namespace detail_ShopPartRefusals_test {

// A pass run a millimetre under a Ø30 diameter: the insert is in the part
// deepest at its nose, a point no one finds on the drawing. The measure
// names the place on the profile where the insert enters it.
TEST_F(ShopPartRefusals, AGougeIsSaidAtThePlaceOnTheProfileWhereTheInsertEntersIt)
{
    const auto part = MakeContour({0, 0, 0}, {{0, 15}, {-40, 15}, {-40, 0}});
    const auto tool = ExtTurnToolM(1, 0);
    CCLRecordList path;
    for (const rxyzcoord_record& p : {rxyzcoord_record{-5, 14, 0}, rxyzcoord_record{-20, 14, 0}}) {
        auto move = std::make_unique<CCLLinear>();
        move->SetEndPoint(p, CL_ABSOLUTE);
        path.Append(std::move(move));
    }
    const InsertIntrusion found =
        MeasureInsertIntrusion(path, {turning_ops::kUnset, turning_ops::kUnset, turning_ops::kUnset}, *tool, *part, 101, tool->nTurretPosition);
    EXPECT_NEAR(found.depth, 1.0, 0.01);
    EXPECT_NEAR(found.where.y, 15.0, 1e-6);
    EXPECT_TRUE(found.where.x < 0.0 && found.where.x > -21.0) << found.where.x << " " << found.where.y;
}

}  // namespace detail_ShopPartRefusals_test

namespace detail_ShopPartRefusals_test {

// The ball-ended pin: bar Ø32 Z1..Z-70; a hemisphere R10 from the axis at
// Z0 to Ø20 at Z-10; Ø20 to Z-30 with a full-radius groove R1.5 at Z-20
// drawn as one arc; the shoulder to Ø28 with a 0.5x45° chamfer; Ø28 to
// Z-48, a back taper to Ø24 at Z-54, Ø24 to Z-60.
std::unique_ptr<Drawing> BallEndedPin()
{
    return std::make_unique<Drawing>(
        rxyzcoord_record{1, 0, 0}, std::vector<Step>{{1, 16}, {-70, 16}, {-70, 0}}, rxyzcoord_record{0, 0, 0},
        std::vector<Step>{{-10, 10, true, -10, 0},
                          {-18.5, 10},
                          {-21.5, 10, true, -20, 10, true},
                          {-30, 10},
                          {-30, 13.5},
                          {-30.5, 14},
                          {-48, 14},
                          {-54, 12},
                          {-60, 12},
                          {-60, 0}});
}

// A round insert R1.2 (shape R) on a holder of the style, the approach and
// nose angles of the tool as typed (the library's tool with its insert
// changed to R keeps 91° and 80°).
std::unique_ptr<CToolExtZeza> RoundInsert(const char* style, double approach, double noseAngle)
{
    auto tool = ExtTurnToolM(1, 0);
    tool->strToolId = "Round R1.2";
    tool->strISOHolderStyle = style;
    tool->nInsertShape = 2;
    tool->dToolNoseRadius = 1.2;
    tool->dToolNoseAngle = noseAngle;
    tool->dCuttingAngle = approach;
    tool->dCuttingLength = 2.4;
    tool->nToolNumber = 4;
    return tool;
}

}  // namespace detail_ShopPartRefusals_test

namespace detail_ShopPartRefusals_test {

// A finish turn over the pin with an R1.2 round insert was refused at its
// trailing edge: the prevention took the insert's edges from the tool's
// approach and nose angles, which a round insert has none of. It follows
// the hemisphere, the R1.5 groove to its bottom and the back taper, on
// whatever holder, and says nothing.
TEST_F(ShopPartRefusals, ARoundInsertFinishesTheBallEndedPin)
{
    struct Holder {
        const char* style;
        double approach, nose;
    };
    for (const Holder& h : {Holder{"A", 91, 80}, Holder{"D", 90, 90}, Holder{"S", 45, 90}, Holder{"P", 0, 90}})
        for (const auto& pick : {std::pair<rxyzcoord_record, rxyzcoord_record>{{0, 0, 0}, {-60, 12, 0}},
                                 {{-10, 10, 0}, {-54, 12, 0}}}) {
            SCOPED_TRACE(std::string(h.style) + " " + std::to_string(h.approach) + " from Z" +
                         std::to_string(pick.first.x));
            Job job(BallEndedPin());
            CToolData& tool = job.Tool(RoundInsert(h.style, h.approach, h.nose));
            auto op = job.Make(20174, tool, pick.first, pick.second);
            ASSERT_NE(op, nullptr);
            CMachContourZeza* made = nullptr;
            const std::vector<std::string> shown = job.Commit(std::move(op), tool, &made);
            ASSERT_NE(made, nullptr) << Joined(shown);
            EXPECT_EQ(Joined(shown), "");
            // Over a pin turned to Ø20 where the groove is, the pass takes
            // the groove whole.
            CContour part;
            part.Copy(*job.drawing->part);
            toolpath_oracle::Setting s;
            s.tool = &tool;
            s.part = {toolpath_oracle::SampleContour(part)};
            s.blank = toolpath_oracle::SampleContour(
                *MakeContour({0, 0, 0}, {{-10, 10, true, -10, 0}, {-30, 10}, {-30, 16}, {-70, 16}, {-70, 0}}));
            s.window = {{{-18.5, 10, 0}, {-20, 8.5, 0}, {-21.5, 10, 0}}};
            s.turretPosition = tool.nTurretPosition;
            s.fromFirstMotion = true;
            const toolpath_oracle::Report report = toolpath_oracle::Check(made->GetMainList(), s);
            EXPECT_LT(report.intrusion.depth, 0.001);
            EXPECT_LT(report.residue.depth, 0.01);
        }
}

// The stepped shaft of the walk (Ø20 to Z-22, a relief Ø17 to Z-25, Ø30
// to Z-85, a collar Ø40) and the pin, turned with the library's 80° insert.
// With "Omit undercuts ?" on the relief and the groove are the grooving's:
// the contour said it left them, with advice on the insert's nose angle,
// and not the back taper it does leave. Off, it machines them and says
// what it leaves in them.
TEST_F(ShopPartRefusals, ALeftoverIsSaidOfWhatTheOperationLeavesAndNotOfWhatIsOmitted)
{
    const auto shaft = [] {
        return std::make_unique<Drawing>(
            rxyzcoord_record{2, 0, 0}, std::vector<Step>{{2, 23}, {-100, 23}, {-100, 0}}, rxyzcoord_record{0, 0, 0},
            std::vector<Step>{{0, 9}, {-1, 10}, {-22, 10}, {-22, 8.5}, {-25, 8.5}, {-25, 15}, {-85, 15}, {-85, 20},
                              {-88, 20}, {-88, 0}});
    };
    struct Row {
        const char* what;
        bool pin;
        int command;
        int omit;
        const char* said;  // nullptr: nothing
    };
    const Row rows[] = {
        {"shaft, contour, omitted", false, 20208, 1, nullptr},
        {"shaft, finish, omitted", false, 20174, 1, nullptr},
        {"shaft, contour, machined", false, 20208, 0, "leaves up to 1.487 of material at Z-22.000 X17.000. Choose an insert with a smaller nose angle"},
        {"shaft, along the part, omitted", false, 20207, 1, nullptr},
        {"pin, contour, omitted", true, 20208, 1, "leaves up to 1.200 of material at Z-54.000 X24.000. Choose an insert with a smaller nose angle"},
        {"pin, finish, omitted", true, 20174, 1, "leaves up to 1.200 of material at Z-54.000 X24.000. Choose an insert with a smaller nose angle"},
        {"pin, finish, machined", true, 20174, 0, "leaves up to 1.304 of material at Z-19.811 X17.024. Choose an insert with a smaller nose angle"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Job job(row.pin ? BallEndedPin() : shaft());
        CToolData& tool = job.Tool(ExtTurnToolM(1, 0));
        auto op = row.pin ? job.Make(row.command, tool, {0, 0, 0}, {-60, 12, 0})
                          : job.Make(row.command, tool, {0, 9, 0}, {-88, 20, 0});
        ASSERT_NE(op, nullptr);
        op->m_nOmitUndercuts = row.omit;
        if (row.command == 20208)
            op->m_nProcess = 5;
        if (auto* along = dynamic_cast<CMachMultipass*>(op.get()))
            along->m_dTotalDepth = 3.0;
        CMachContourZeza* made = nullptr;
        const std::vector<std::string> shown = job.Commit(std::move(op), tool, &made);
        ASSERT_NE(made, nullptr) << Joined(shown);
        if (row.said == nullptr)
            EXPECT_EQ(Joined(shown), "");
        else
            EXPECT_NE(Joined(shown).find(row.said), std::string::npos) << Joined(shown);
    }
}

// A groove R1.0 in a Ø20 shaft finished with the round insert R1.2, the
// groove machined: the insert's edges reach everywhere, its nose does not
// fit the groove. The advice is the nose radius, not the nose angle.
TEST_F(ShopPartRefusals, MaterialANoseCannotReachIsSaidWithTheNoseRadiusToChoose)
{
    Job job(std::make_unique<Drawing>(
        rxyzcoord_record{1, 0, 0}, std::vector<Step>{{1, 12}, {-50, 12}, {-50, 0}}, rxyzcoord_record{0, 0, 0},
        std::vector<Step>{{0, 10}, {-19, 10}, {-21, 10, true, -20, 10, true}, {-40, 10}, {-40, 0}}));
    CToolData& tool = job.Tool(RoundInsert("A", 91, 80));
    auto op = job.Make(20174, tool, {0, 10, 0}, {-40, 10, 0});
    ASSERT_NE(op, nullptr);
    op->m_nOmitUndercuts = 0;
    CMachContourZeza* made = nullptr;
    const std::vector<std::string> shown = job.Commit(std::move(op), tool, &made);
    ASSERT_NE(made, nullptr) << Joined(shown);
    EXPECT_NE(Joined(shown).find("its nose is larger than an inside corner or a gap of the profile and leaves up to"),
              std::string::npos)
        << Joined(shown);
    EXPECT_NE(Joined(shown).find("Choose an insert with a smaller nose radius."), std::string::npos) << Joined(shown);
}

}  // namespace detail_ShopPartRefusals_test

namespace detail_ShopPartRefusals_test {

// A family of threaded adaptors: a thread diameter with a chamfer, its
// relief an undercut S1 drawn in the shoulder's corner, a shoulder, a taper
// rising or falling (a back taper) and a collar with a chamfer, in three
// sizes, two reliefs, on either turret.
struct AdaptorSize {
    double thread, shoulder, taperTo, relief, reliefDepth;
    bool backTaper;
    int turret;
};

std::vector<AdaptorSize> AdaptorFamily()
{
    std::vector<AdaptorSize> sizes;
    for (double thread : {20.0, 30.0, 36.0})
        for (int relief : {0, 1})
            for (bool back : {false, true})
                for (int turret : {1, 0}) {
                    const double shoulder = thread + (relief == 0 ? 10.0 : 16.0);
                    sizes.push_back({thread, shoulder, back ? shoulder - 6.0 : shoulder + 8.0, relief == 0 ? 4.0 : 6.0,
                                     relief == 0 ? 1.2 : 2.0, back, turret});
                }
    return sizes;
}

// Z0 to Z-60: the thread to Z-25, the shoulder to Z-40, the taper to
// Z-50, the collar to Z-60 (bar 6 over the largest diameter).
std::unique_ptr<Drawing> AdaptorOf(const AdaptorSize& a)
{
    const double r = a.thread / 2.0, s = a.shoulder / 2.0, t = a.taperTo / 2.0;
    const double bar = std::max(s, t) + 3.0;
    auto drawing = std::make_unique<Drawing>(
        rxyzcoord_record{1, 0, 0}, std::vector<Step>{{1, bar}, {-70, bar}, {-70, 0}}, rxyzcoord_record{0, 0, 0},
        std::vector<Step>{{0, r - 1}, {-1, r}, {-25, r}, {-25, s}, {-40, s}, {-50, t}, {-59, t}, {-60, t - 1}, {-60, 0}});
    UndercutTheCorner(*drawing->part, {-25, r, 0}, {a.relief, 1, 0, 30, a.reliefDepth, a.thread - 2 * a.reliefDepth});
    return drawing;
}

// Every adaptor turned with the library's 80° insert and finished with the
// V 35° insert, its relief omitted or machined: no operation is refused,
// none cuts into the part as the independent sweep measures it, and what
// one says it leaves lies on the part's profile, never in the relief it was
// told to leave, and on a back taper where there is one.
TEST_F(ShopPartRefusals, AFamilyOfAdaptorsIsTurnedAndFinishedAndWhatIsLeftIsSaidWhereItIs)
{
    struct Op {
        const char* what;
        int command;
        bool library;
        int omit;
    };
    const Op ops[] = {{"contour", 20208, true, 1}, {"finish V35", 20174, false, 1}, {"finish V35, relief machined", 20174, false, 0}};
    int made = 0, said = 0;
    for (const AdaptorSize& a : AdaptorFamily())
        for (const Op& o : ops) {
            SCOPED_TRACE(std::string(o.what) + ", thread Ø" + std::to_string(a.thread) + ", shoulder Ø" +
                         std::to_string(a.shoulder) + (a.backTaper ? ", back taper" : ", taper") + ", turret " +
                         std::to_string(a.turret));
            Job job(AdaptorOf(a));
            // Face down on the front turret: the insert turns towards the
            // chuck on either.
            const int mounting = a.turret == 0 ? 1 : 0;
            CToolData& tool = job.Tool(o.library ? std::unique_ptr<CToolData>(ExtTurnToolM(a.turret, mounting))
                                                 : std::unique_ptr<CToolData>(V35Tool(a.turret, mounting)));
            auto op = job.Make(o.command, tool, {0, a.thread / 2.0 - 1.0, 0}, {-58, a.taperTo / 2.0, 0});
            ASSERT_NE(op, nullptr);
            op->m_nOmitUndercuts = o.omit;
            if (o.command == 20208)
                op->m_nProcess = 5;
            CMachContourZeza* kept = nullptr;
            const std::vector<std::string> shown = job.Commit(std::move(op), tool, &kept);
            ASSERT_NE(kept, nullptr) << Joined(shown);
            ++made;
            EXPECT_EQ(Joined(shown).find("deep"), std::string::npos) << Joined(shown);
            EXPECT_LT(Swept(job, *kept, tool).intrusion.depth, 0.002);
            const std::string text = Joined(shown);
            const std::size_t at = text.find("of material at Z");
            if (at == std::string::npos) {
                // An insert trailing its edge at 9° leaves a back taper's foot.
                EXPECT_FALSE(o.library && a.backTaper) << "the back taper's foot is not said";
                continue;
            }
            ++said;
            double z = 0.0, x = 0.0;
            ASSERT_EQ(std::sscanf(text.c_str() + at, "of material at Z%lf X%lf", &z, &x), 2) << text;
            EXPECT_LT(FromTheProfile(job, {z, x / 2.0, 0}), 2e-3) << text;
            if (o.omit != 0)
                EXPECT_FALSE(z < -25.0 + a.relief + 1e-3 && z > -25.0 - 1e-3 && x / 2.0 < a.thread / 2.0 - 1e-3)
                    << "the omitted relief is said: " << text;
            if (o.library && a.backTaper)
                EXPECT_TRUE(z <= -40.0 + 1e-3 && z >= -60.0 - 1e-3) << "not the back taper: " << text;
        }
    EXPECT_EQ(made, 3 * static_cast<int>(AdaptorFamily().size()));
    EXPECT_GT(said, 0);
}

// Tubes of three bores, each with a mouth chamfer and a step, turned by a
// boring bar of either hand on either turret: every bar makes the path the
// sheet's bar for that turret makes, without a word, and the sheet's bar
// keeps out of the part.
TEST_F(ShopPartRefusals, AFamilyOfBoresIsTurnedByABoringBarOfEitherHandOnEitherTurret)
{
    struct Bore {
        double mouth, step, stepTo, outside, stock;
    };
    const Bore bores[] = {{30, 22, 30, 50, 16}, {40, 30, 25, 60, 24}, {26, 20, 35, 40, 16}};
    for (const Bore& b : bores)
        for (int turret : {1, 0}) {
            std::string sheetPath;
            for (int hand : {0, 1})
                for (int mounting : {0, 1}) {
                    SCOPED_TRACE("bore Ø" + std::to_string(b.mouth) + ", turret " + std::to_string(turret) + ", hand " +
                                 std::to_string(hand) + ", mounting " + std::to_string(mounting));
                    const double m = b.mouth / 2.0, st = b.step / 2.0, o = b.outside / 2.0, k = b.stock / 2.0;
                    Job job(std::make_unique<Drawing>(
                        rxyzcoord_record{-55, k, 0}, std::vector<Step>{{1, k}, {1, o}, {-55, o}},
                        rxyzcoord_record{-55, o, 0},
                        std::vector<Step>{{0, o}, {0, m + 1}, {-1, m}, {-b.stepTo, m}, {-b.stepTo, st}, {-55, st}}));
                    job.setUp.m_dClearanceId = b.stock - 4.0;
                    CToolData& tool = job.Tool(BoringBar(hand, mounting, turret, 1));
                    auto op = job.Make(20208, tool, {0, m + 1, 0}, {-55, st, 0});
                    ASSERT_NE(op, nullptr);
                    op->m_nProcess = 5;
                    op->m_dFinishAllowanceX = op->m_dFinishAllowanceZ = 0.2;
                    op->m_dDepthOfCut = 1.5;
                    CMachContourZeza* kept = nullptr;
                    const std::vector<std::string> shown = job.Commit(std::move(op), tool, &kept);
                    ASSERT_NE(kept, nullptr) << Joined(shown);
                    EXPECT_EQ(Joined(shown), "");
                    const std::string path = TraceCLRecords(kept->GetMainList());
                    if (toolselection::IsValidHandMounting(mounting, turret, hand, 21) == 1) {
                        EXPECT_EQ(Swept(job, *kept, tool).Faults(0.001, true), "");
                        if (sheetPath.empty())
                            sheetPath = path;
                    }
                    if (!sheetPath.empty())
                        EXPECT_EQ(path, sheetPath);
                }
        }
}

// Pins of three sizes with a full-radius groove and a back taper, finished
// by round inserts that fit the groove: nothing is refused or said, and
// none cuts into the part.
TEST_F(ShopPartRefusals, AFamilyOfPinsIsFinishedByRoundInserts)
{
    for (double ball : {8.0, 10.0, 14.0})
        for (double nose : {1.0, 1.6})
            for (int turret : {1, 0}) {
                SCOPED_TRACE("ball R" + std::to_string(ball) + ", insert R" + std::to_string(nose) + ", turret " +
                             std::to_string(turret));
                const double g = nose + 0.5, shoulder = ball + 4.0;
                Job job(std::make_unique<Drawing>(
                    rxyzcoord_record{1, 0, 0}, std::vector<Step>{{1, shoulder + 2}, {-80, shoulder + 2}, {-80, 0}},
                    rxyzcoord_record{0, 0, 0},
                    std::vector<Step>{{-ball, ball, true, -ball, 0},
                                      {-ball - 8, ball},
                                      {-ball - 8 - 2 * g, ball, true, -ball - 8 - g, ball, true},
                                      {-ball - 20, ball},
                                      {-ball - 20, shoulder - 0.5},
                                      {-ball - 20.5, shoulder},
                                      {-ball - 35, shoulder},
                                      {-ball - 41, shoulder - 2},
                                      {-ball - 46, shoulder - 2},
                                      {-ball - 46, 0}}));
                auto tool = RoundInsert("A", 91, 80);
                tool->dToolNoseRadius = nose;
                tool->nTurretPosition = turret;
                tool->iToolHand = toolselection::ComputeEffectiveHand(turret == 0 ? 1 : 0, turret, 0, 20);
                CToolData& kept = job.Tool(std::move(tool));
                auto op = job.Make(20174, kept, {0, 0, 0}, {-ball - 46, shoulder - 2, 0});
                ASSERT_NE(op, nullptr);
                CMachContourZeza* made = nullptr;
                const std::vector<std::string> shown = job.Commit(std::move(op), kept, &made);
                ASSERT_NE(made, nullptr) << Joined(shown);
                EXPECT_EQ(Joined(shown), "");
                EXPECT_LT(Swept(job, *made, kept).intrusion.depth, 0.002);
            }
}

}  // namespace detail_ShopPartRefusals_test
