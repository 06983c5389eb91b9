// The toolpath oracle run over reference parts and every turning operation
// family: no cut into the part, no rapid through stock, no material left
// that the insert could reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TurningChainFixture.h"
#include "TurningMotionTrace.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"

namespace detail_toolpathOracleTest {

using namespace turning_test;
using toolpath_oracle::Outline;

constexpr double kTolerance = 0.001;

// An external turning tool with an insert of the shape (C, D, R, S, T, V, W
// in the tool model's order), with an approach angle and a holder that turn
// a shoulder where the shape allows; a round insert has the nose radius as
// its own radius.
std::unique_ptr<CToolExtZeza> ExternalInsert(int shape, double noseRadius, int turret)
{
    struct Kind {
        double angle;
        double length;
        double approach;
        const char* style;
    };
    const Kind kinds[] = {{80, 12.9, 95, "L"}, {55, 11.6, 93, "J"}, {90, 0, 0, "P"},
                          {90, 12.7, 75, "P"}, {60, 16.5, 93, "J"}, {35, 16.6, 93, "J"},
                          {80, 6.5, 95, "L"}};
    const Kind& k = kinds[shape];
    auto tool = std::make_unique<CToolExtZeza>();
    tool->nInsertShape = shape;
    tool->dToolNoseAngle = k.angle;
    tool->dCuttingLength = k.length;
    tool->dCuttingAngle = k.approach;
    tool->strISOHolderStyle = k.style;
    tool->dToolNoseRadius = noseRadius;
    tool->dHolderWidth = 25.0;
    tool->dHolderLength = 150.0;
    tool->iToolHand = 0;
    tool->nToolNumber = 3;
    tool->nTurretPosition = turret;
    return tool;
}

// A neutral holder (style V, 72.5°) with a rhombic insert of the nose
// angle.
std::unique_ptr<CToolExtZeza> NeutralInsert(int shape, double noseAngle, double noseRadius)
{
    auto tool = ExternalInsert(shape, noseRadius, 1);
    tool->dToolNoseAngle = noseAngle;
    tool->dCuttingLength = shape == 5 ? 16.6 : 11.6;
    tool->dCuttingAngle = 72.5;
    tool->strISOHolderStyle = "V";
    tool->iToolHand = 2;
    return tool;
}

// An insert of the shape on a holder of the style, with the nose and
// approach angles given; a neutral holder is the V style's, turned as it
// comes.
std::unique_ptr<CToolExtZeza> InsertOnHolder(int shape, const char* style, double noseAngle, double approach,
                                            bool neutral, double nose, int turret)
{
    auto tool = neutral ? NeutralInsert(shape, noseAngle, nose) : ExternalInsert(shape, nose, turret);
    tool->nTurretPosition = turret;
    tool->strISOHolderStyle = style;
    tool->dToolNoseAngle = noseAngle;
    tool->dCuttingAngle = approach;
    return tool;
}

// A boring bar (style S, 93 degrees) with an insert of the shape.
std::unique_ptr<CToolIntZeza> BoringBar(int shape, double noseRadius)
{
    auto tool = InternalTool(noseRadius, 1);
    const double angles[] = {80, 55, 90, 90, 60, 35, 80};
    const double lengths[] = {9.7, 11.6, 0, 9.5, 11, 11.1, 6.5};
    tool->nInsertShape = shape;
    tool->dToolNoseAngle = angles[shape];
    tool->dCutEdgeLength = lengths[shape];
    tool->dBarDiameter = 16;
    tool->dBarLength = 150;
    tool->dTipOffset = 8;
    // The selection sheet gives the tool the bar's hand for its use.
    static_cast<CToolData&>(*tool).iToolHand = tool->iToolHand;
    return tool;
}

// The same contour drawn from its end: the steps in reverse order, arcs
// turning the other way.
std::vector<Step> Reversed(rxyzcoord_record start, const std::vector<Step>& steps,
                           rxyzcoord_record& newStart)
{
    std::vector<rxyzcoord_record> points{start};
    for (const Step& s : steps)
        points.push_back({s.x, s.y, 0});
    newStart = points.back();
    std::vector<Step> out;
    for (std::size_t i = steps.size(); i-- > 0;) {
        Step r = steps[i];
        r.x = points[i].x;
        r.y = points[i].y;
        r.cw = !r.cw;
        out.push_back(r);
    }
    return out;
}

// A reference part: the blank and the part contour, the material closing
// the part contour into a region, the section an operation machines and
// where it must leave nothing. The windows keep a millimetre off the lines
// that join the section to the blank: where a join meets the part at an
// inner corner the nose leaves its own radius, as it must.
struct Part {
    const char* name;
    rxyzcoord_record blankStart;
    std::vector<Step> blank;
    rxyzcoord_record partStart;
    std::vector<Step> part;
    Outline before, after;  // close the part's material around the contour
    rxyzcoord_record pickStart, pickEnd;
    std::vector<Outline> window;
};

const Part kShaft{"shaft",
                  {2, 0, 0},
                  {{2, 25}, {-100, 25}, {-100, 0}},
                  {0, 11, 0},
                  {{-1, 12}, {-20, 12}, {-23, 15, true, -20, 15, true}, {-40, 15}, {-50, 18},
                   {-60, 18}, {-60, 22}, {-100, 22}},
                  {{0, 0, 0}},
                  {{-100, 0, 0}},
                  {0, 11, 0},
                  {-60, 22, 0},
                  {{{-1, 25, 0}, {-59, 25, 0}, {-59, 18, 0}, {-50, 18, 0}, {-40, 15, 0},
                    {-23, 15, 0}, {-20, 12, 0}, {-1, 12, 0}}}};

const Part kRecess{"recess",
                   {2, 0, 0},
                   {{2, 25}, {-100, 25}, {-100, 0}},
                   {0, 25, 0},
                   {{-20, 25}, {-25, 18}, {-45, 18}, {-50, 25}, {-100, 25}},
                   {{0, 0, 0}},
                   {{-100, 0, 0}},
                   {-20, 25, 0},
                   {-50, 25, 0},
                   {{{-20, 25, 0}, {-25, 18, 0}, {-45, 18, 0}, {-50, 25, 0}}}};

// The bore of the issue inside a tube blank r 8 to 25 from Z 2 to -70.
const Part kBore{"bore",
                 {-70, 8, 0},
                 {{2, 8}, {2, 25}, {-70, 25}},
                 {0, 16, 0},
                 {{-1, 15}, {-30, 15}, {-30, 11}, {-55, 11}, {-70, 11}},
                 {{-70, 25, 0}, {0, 25, 0}},
                 {},
                 {0, 16, 0},
                 {-55, 11, 0},
                 {{{-1, 8, 0}, {-1, 15, 0}, {-30, 15, 0}, {-30, 11, 0}, {-54, 11, 0},
                   {-54, 8, 0}}}};

const Part kFace{"face",
                 {2, 0, 0},
                 {{2, 25}, {-100, 25}, {-100, 0}},
                 {0, 0, 0},
                 {{0, 10}, {-10, 10}, {-10, 25}, {-100, 25}},
                 {},
                 {{-100, 0, 0}},
                 {0, 0, 0},
                 {-10, 25, 0},
                 {{{2, 1, 0}, {2, 25, 0}, {-10, 25, 0}, {-10, 10, 0}, {0, 10, 0}, {0, 1, 0}}}};

// A Ø40 face at the bar's end with a 5 mm chamfer up to the bar's Ø50,
// picked from the axis to the chamfer's top.
const Part kChamferedFace{"chamfered face",
                          {2, 0, 0},
                          {{2, 25}, {-100, 25}, {-100, 0}},
                          {0, 0, 0},
                          {{0, 20}, {-5, 25}, {-100, 25}},
                          {},
                          {{-100, 0, 0}},
                          {0, 0, 0},
                          {-5, 25, 0},
                          {}};

struct Generated {
    std::unique_ptr<Drawing> drawing;
    toolpath_oracle::Setting setting;
    std::vector<std::string> messages;
    int result = 0;
};

// Draws the part (reversed when asked), generates the operation with the
// tool and sets the oracle up for its records.
Generated Generate(const Part& part, bool reversed, CMachContourZeza& op, CToolData& tool,
                   double allowance, const std::function<void(CMachContourZeza&)>& tune,
                   int command = 20208, const CContour* stock = nullptr)
{
    Generated run;
    platform::ScopedRecordingMessages messages;
    rxyzcoord_record start = part.partStart;
    std::vector<Step> steps = part.part;
    if (reversed)
        steps = Reversed(part.partStart, part.part, start);
    run.drawing = std::make_unique<Drawing>(part.blankStart, part.blank, start, steps);
    SetUpOperation(op, command, reversed ? part.pickEnd : part.pickStart,
                   reversed ? part.pickStart : part.pickEnd);
    op.m_dFinishAllowanceX = op.m_dFinishAllowanceZ = allowance;
    tune(op);
    CWorkSetUp setUp = MakeSetUp();
    GenerationContext context{&tool, &setUp, &run.drawing->list, 4, 0};
    context.stock = stock;
    run.result = op.GenerateToolpath(context);
    for (const auto& text : messages->texts())
        run.messages.push_back(text);
    const Drawing canonical(part.blankStart, part.blank, part.partStart, part.part);
    toolpath_oracle::Setting& s = run.setting;
    s.tool = &tool;
    s.part = {toolpath_oracle::Around(part.before, *canonical.part, part.after)};
    s.blank = toolpath_oracle::Around({}, *canonical.blank, {});
    s.window = part.window;
    s.roughAllowance = allowance;
    s.start = {50, 40, 0};
    s.turretPosition = tool.nTurretPosition;
    return run;
}

std::string Describe(const toolpath_oracle::Report& r)
{
    char text[160];
    std::snprintf(text, sizeof text, "intrusion %.4f, %zu rapids, residue %.4f (area %.4f)\n",
                  r.intrusion.depth, r.rapidsThroughStock.size(), r.residue.depth, r.residueArea);
    return text + r.Faults(kTolerance);
}

void GougeChecksOn(CMachContourZeza& op)
{
    op.m_nCuttingEdgeGougeCheck = 1;
    op.m_nTrailingEdgeGougeCheck = 1;
}

void Pocket(CMachContourZeza& op)
{
    GougeChecksOn(op);
    op.m_nAreaShape = 1;
    op.m_nStartJoin = 1;
    op.m_nEndJoin = 1;
    op.m_nPlungeMotion = 0;
}

// The first feed of a toolpath runs with the operation's tool and at its
// feed: the tool change (which carries a feed) and any feed record after it
// come first. Empty when so, else what is wrong.
std::string FirstFeedFault(const CCLRecordList& list, double feed)
{
    bool toolChange = false;
    double inForce = 0.0;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CCLRecord& r = *list.GetAt(i);
        if (r.GetType() == CL_TOOL_CHANGE) {
            toolChange = true;
            inForce = static_cast<const CCLToolChange&>(r).GetFeed();
        } else if (r.GetType() == CL_FEED_RATE && toolChange) {
            inForce = static_cast<const CCLFeedRate&>(r).GetFeed();
        } else if (r.GetType() == CL_LINEAR || r.GetType() == CL_CIRCULAR) {
            if (!toolChange)
                return "record " + std::to_string(i) + ": a feed before the tool change";
            if (std::fabs(inForce - feed) > 1e-9)
                return "record " + std::to_string(i) + ": a feed at F" + std::to_string(inForce);
            return "";
        }
    }
    return "no feed";
}

// A motion that goes straight back along the one before it: the tool went
// somewhere only to come back (a way round the stock that dips in and
// out). Empty when there is none, else the first.
std::string StraightBack(const CCLRecordList& list)
{
    rxyzcoord_record pos{50, 40, 0};
    double ux = 0.0, uy = 0.0;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        CCLRecord* r = list.GetAt(i);
        const int type = r->GetType();
        if (type != CL_LINEAR && type != CL_RAPID && type != CL_CIRCULAR)
            continue;
        const rxyzcoord_record end = r->ComputeEndPoint(pos);
        const double vx = end.x - pos.x, vy = end.y - pos.y;
        const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        if (type != CL_CIRCULAR && lu > 1e-6 && lv > 1e-6 && (ux * vx + uy * vy) < -0.9999 * lu * lv)
            return "record " + std::to_string(i) + " goes straight back to Z" +
                   std::to_string(end.x) + " R" + std::to_string(end.y);
        ux = type == CL_CIRCULAR ? 0.0 : vx;
        uy = type == CL_CIRCULAR ? 0.0 : vy;
        pos = end;
    }
    return "";
}

class ToolpathOracleTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetGeometryTolerance();
        SetGeometryTolerance(0.001);
    }
    void TearDown() override { SetGeometryTolerance(saved_); }

private:
    double saved_ = 0.0;
};

TEST_F(ToolpathOracleTable, ContourTurningWithEveryInsertShapeEitherWay)
{
    for (int shape = 0; shape < 7; ++shape) {
        for (double nose : {0.4, 0.8}) {
            for (bool reversed : {false, true}) {
                const double radius = shape == 2 ? 5 * nose : nose;
                SCOPED_TRACE("shape " + std::to_string(shape) + " nose " + std::to_string(radius) +
                             (reversed ? " reversed" : ""));
                auto tool = ExternalInsert(shape, radius, reversed ? 0 : 1);
                CMachContourZeza op;
                Generated run = Generate(kShaft, reversed, op, *tool, 0.3, GougeChecksOn);
                ASSERT_EQ(run.result, 1);
                // The collar beyond the shoulder's line up to the bar stays:
                // an insert that cannot climb the shoulder keeps out of it.
                run.setting.keep = {{{-60, 22, 0}, {-60, 25, 0}, {-100, 25, 0}, {-100, 22, 0}}};
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            }
        }
    }
}

TEST_F(ToolpathOracleTable, PocketsBoresAndFacesEitherWay)
{
    for (double nose : {0.4, 0.8}) {
        for (bool reversed : {false, true}) {
            const std::string trace = std::string("nose ") + std::to_string(nose) +
                                      (reversed ? " reversed" : "");
            for (int shape : {1, 5}) {
                SCOPED_TRACE("recess, neutral shape " + std::to_string(shape) + ", " + trace);
                auto tool = NeutralInsert(shape, shape == 5 ? 35 : 55, nose);
                CMachContourZeza op;
                Generated run = Generate(kRecess, reversed, op, *tool, 0.2, Pocket);
                ASSERT_EQ(run.result, 1);
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            }
            for (int shape : {0, 1, 4}) {
                SCOPED_TRACE("bore, shape " + std::to_string(shape) + ", " + trace);
                auto tool = BoringBar(shape, nose);
                CMachContourZeza op;
                Generated run = Generate(kBore, reversed, op, *tool, 0.2, GougeChecksOn);
                ASSERT_EQ(run.result, 1);
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            }
            {
                SCOPED_TRACE("face, " + trace);
                auto tool = ExternalInsert(0, nose, 1);
                CMachContourZeza op;
                Generated run = Generate(kFace, reversed, op, *tool, 0.2, GougeChecksOn, 20209);
                ASSERT_EQ(run.result, 1);
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            }
        }
    }
}

}  // namespace detail_toolpathOracleTest
namespace detail_toolpathOracleTest {

TEST_F(ToolpathOracleTable, AlongThePartAndTheSingleFinishingPassEitherWay)
{
    for (double nose : {0.4, 0.8}) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string("nose ") + std::to_string(nose) + (reversed ? " reversed" : ""));
            {
                auto tool = ExternalInsert(0, nose, 1);
                CMachMultipass op;
                Generated run = Generate(kShaft, reversed, op, *tool, 0.3, [](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_nOperationType = CMachMultipass::CONTOUR_TURN_ALONG_PART;
                    static_cast<CMachMultipass&>(o).m_dTotalDepth = 4.0;
                });
                ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                run.setting.window.clear();  // the passes take 4 off the profile only
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << "along the part: " << Describe(report);
            }
            {
                auto tool = ExternalInsert(0, nose, 1);
                CMachSinglePass op;
                Generated run = Generate(kShaft, reversed, op, *tool, 0.0, [](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_nOperationType = CMachSinglePass::FINISH_TURN;
                    o.m_nProcess = 1;
                });
                ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                // The stock before the pass is the part with its finish
                // allowance.
                run.setting.blank.clear();
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance, true), "") << "single pass: " << Describe(report);
            }
        }
    }
}


// Turning along the part over the recess, picked from rim to rim (down one
// wall, the floor, up the other) either way, with a 35° insert on a neutral
// holder, an 80° one on an L holder, a 55° one on a J holder and style K's
// 80° and square inserts (right hand turning away from the chuck), either
// turret, roughing, finishing and both. The
// allowance moved the walls off the part past the bar's surface at the
// rims, and the roughing found no line to the blank there ("Error no.
// 1002"); fed in level with the wall's top, below the rim, the passes then
// ran the nose through the part beside the recess, whether the area was
// joined to the bar along the axis or the radius. They keep the insert out
// of the part, and say what the prevention leaves where the insert cannot
// go down a wall; the square insert, whose edge along the axis cannot go
// down either, cannot rough at all and says why. Picked on the floor only,
// the area's join to the bar, and the way every pass comes in along the
// axis, run through the recess's wall: the passes cut 7 deep into it. That
// pick is refused, saying where.
void ExpectNoGougeWithThePreventionOn(const CMachContourZeza& op, const toolpath_oracle::Report& report,
                                      double allowance);

TEST_F(ToolpathOracleTable, AlongThePartOverARecessKeepsOutOfThePartOrSaysWhy)
{
    struct Holder {
        const char* name;
        int shape;
        const char* style;
        double noseAngle, approach;
        bool neutral = false;
        bool leaves = false;  // cannot go down the walls
        bool cannotRough = false;
    };
    const Holder holders[] = {{"35° V", 5, "V", 35, 72.5, true},
                              {"80° L", 0, "L", 80, 95},
                              {"55° J", 1, "J", 55, 93, false, true},
                              {"80° K", 0, "K", 80, 95},
                              {"square K", 3, "K", 90, 90, false, true, true}};
    Part floor = kRecess;
    floor.pickStart = {-25, 18, 0};
    floor.pickEnd = {-45, 18, 0};
    struct Pick {
        const Part* part;
        int join;  // both ends: 0 along the axis, 1 along the radius
    };
    const Pick picks[] = {{&kRecess, -1}, {&kRecess, 1}, {&floor, -1}, {&floor, 1}};
    for (const Pick& pick : picks)
        for (const Holder& h : holders)
            for (int turret : {1, 0})
                for (double nose : {0.4, 0.8})
                    for (bool reversed : {false, true})
                        for (int process : {0, 1, 5}) {
                            SCOPED_TRACE(std::string(pick.part == &kRecess ? "rim to rim, " : "floor, ") +
                                         (pick.join == 1 ? "joined along the radius, " : "") + h.name +
                                         ", turret " + std::to_string(turret) + ", nose " + std::to_string(nose) +
                                         (reversed ? ", reversed" : "") + ", process " + std::to_string(process));
                            auto tool = InsertOnHolder(h.shape, h.style, h.noseAngle, h.approach,
                                                        h.neutral, nose, turret);
                            // A right hand holder turns away from the chuck.
                            if (!h.neutral)
                                tool->iToolHand = reversed ? 1 : 0;
                            CMachMultipass op;
                            const double allowance = process == 1 ? 0.0 : 0.2;
                            Generated run = Generate(*pick.part, reversed, op, *tool, allowance, [&](CMachContourZeza& o) {
                                GougeChecksOn(o);
                                o.m_nProcess = process;
                                o.m_dDepthOfCut = 1.0;
                                static_cast<CMachMultipass&>(o).m_dTotalDepth = 3.0;
                                if (pick.join >= 0)
                                    o.m_nStartJoin = o.m_nEndJoin = pick.join;
                            }, 20207);
                            for (const auto& text : run.messages)
                                EXPECT_EQ(text.find("Error no."), std::string::npos) << text;
                            // A square insert on a right hand holder is
                            // refused first where it cannot start down the
                            // wall above the floor's start.
                            if (pick.part == &floor) {
                                EXPECT_EQ(run.result, 0);
                                ASSERT_EQ(run.messages.size(), 1u);
                                const std::string& text = run.messages[0];
                                EXPECT_TRUE(text.find("to the raw material runs through the part at Z") != std::string::npos ||
                                            (h.cannotRough && text.find("its trailing edge leans back past the face") !=
                                                                  std::string::npos))
                                    << text;
                                EXPECT_TRUE(op.GetMainList().IsEmpty());
                                continue;
                            }
                            if (h.cannotRough && process != 1) {
                                EXPECT_EQ(run.result, 0);
                                ASSERT_EQ(run.messages.size(), 1u);
                                EXPECT_NE(run.messages[0].find("leaves up to 7.000 of material at Z"), std::string::npos)
                                    << run.messages[0];
                                continue;
                            }
                            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                            // The passes take their total depth off the
                            // profile only; a finishing pass alone takes
                            // the stock of the part with its allowance.
                            run.setting.window.clear();
                            if (process == 1)
                                run.setting.blank.clear();
                            run.setting.measureFeeds = process == 5;
                            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                            ASSERT_EQ(report.error, "");
                            ExpectNoGougeWithThePreventionOn(op, report, allowance);
                            // Across a wall the allowance measured along a feed
                            // grows by up to the diagonal.
                            EXPECT_LE(report.finishFeed.depth, std::sqrt(2.0) * allowance + kTolerance)
                                << "record " << report.finishFeed.record << " at Z" << report.finishFeed.where.x
                                << " R" << report.finishFeed.where.y;
                            if (h.leaves) {
                                EXPECT_NE(op.GetGenerationWarning().find("leaves up to"), std::string::npos)
                                    << op.GetGenerationWarning();
                            }
                        }
}

// Contour turning picked on the recess's floor only and joined to the bar
// along the axis: the floor's lines to the bar run through the recess's
// walls, and the passes cut 7 deep into them. The pick is refused, saying
// where, and nothing is made. Joined along the radius it keeps out.
TEST_F(ToolpathOracleTable, ContourTurningOnARecessFloorKeepsOutOfItsWallsOrSaysWhy)
{
    struct Holder {
        const char* name;
        int shape;
        const char* style;
        double noseAngle, approach;
        bool neutral = false;
    };
    const Holder holders[] = {
        {"35° V", 5, "V", 35, 72.5, true}, {"80° L", 0, "L", 80, 95}, {"55° J", 1, "J", 55, 93}};
    Part floor = kRecess;
    floor.pickStart = {-25, 18, 0};
    floor.pickEnd = {-45, 18, 0};
    for (int join : {0, 1})
        for (const Holder& h : holders)
            for (int turret : {1, 0})
                for (bool reversed : {false, true})
                    for (int process : {0, 1, 5}) {
                        SCOPED_TRACE(std::string(join == 1 ? "along the radius, " : "along the axis, ") + h.name +
                                     ", turret " + std::to_string(turret) + (reversed ? ", reversed" : "") +
                                     ", process " + std::to_string(process));
                        auto tool = InsertOnHolder(h.shape, h.style, h.noseAngle, h.approach,
                                                    h.neutral, 0.4, turret);
                        if (!h.neutral)
                            tool->iToolHand = reversed ? 1 : 0;
                        CMachContourZeza op;
                        Generated run = Generate(floor, reversed, op, *tool, 0.2, [&](CMachContourZeza& o) {
                            GougeChecksOn(o);
                            o.m_nProcess = process;
                            o.m_nStartJoin = o.m_nEndJoin = join;
                        });
                        // Joined along the radius, the floor's lines to the
                        // bar rise inside the recess: the area keeps out of
                        // the walls, which it leaves standing.
                        if (join == 1) {
                            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                            run.setting.window.clear();
                            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                            continue;
                        }
                        EXPECT_EQ(run.result, 0);
                        ASSERT_EQ(run.messages.size(), 1u);
                        const std::string& text = run.messages[0];
                        EXPECT_EQ(text.rfind("The join of operation ", 0), 0u) << text;
                        // The place given lies in the part beside the floor,
                        // below the bar's surface (Ø50).
                        const std::string place = "to the raw material runs through the part at Z";
                        const std::size_t at = text.find(place);
                        ASSERT_NE(at, std::string::npos) << text;
                        double z = 0.0, x = 0.0;
                        ASSERT_EQ(std::sscanf(text.c_str() + at + place.size(), "%lf X%lf", &z, &x), 2) << text;
                        EXPECT_TRUE(z > -100.0 && z < 0.0 && x > 35.99 && x < 50.0) << text;
                        EXPECT_TRUE(op.GetMainList().IsEmpty());
                    }
}

// Contour turning over the recess and over a steep pocket, picked either
// way, with a 35° insert on a neutral holder: picked from the chuck side
// the roughing took its line to the bar's far end, along the bar's surface,
// for the area, made no pass into the recess, and the finishing pass took
// all 7 mm of it at the finishing feed. The roughing takes the stock down to
// the allowance wherever the insert reaches, and the finishing pass cuts no
// more than its allowance, with the prevention on or off.
TEST_F(ToolpathOracleTable, ContourTurningOverARecessRoughsItEitherWay)
{
    Part steep = kRecess;
    steep.name = "steep pocket";
    steep.part = {{-20, 25}, {-21.2, 18}, {-43.8, 18}, {-45, 25}, {-100, 25}};
    steep.pickEnd = {-45, 25, 0};
    steep.window = {{{-20, 25, 0}, {-21.2, 18, 0}, {-43.8, 18, 0}, {-45, 25, 0}}};
    const double allowance = 0.2, depth = 2.0;
    for (const Part* part : {&kRecess, static_cast<const Part*>(&steep)})
        for (double nose : {0.4, 0.8})
            for (bool reversed : {false, true})
                for (bool prevention : {true, false}) {
                    SCOPED_TRACE(std::string(part->name) + ", nose " + std::to_string(nose) +
                                 (reversed ? ", from the chuck side" : "") + (prevention ? "" : ", prevention off"));
                    auto tool = NeutralInsert(5, 35, nose);
                    CMachContourZeza op;
                    Generated run = Generate(*part, reversed, op, *tool, allowance, [&](CMachContourZeza& o) {
                        if (prevention)
                            GougeChecksOn(o);
                        o.m_nProcess = 5;
                        o.m_dDepthOfCut = depth;
                    });
                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                    run.setting.measureFeeds = true;
                    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                    ASSERT_EQ(report.error, "");
                    // Across a wall the allowance measured along a feed grows
                    // by up to the diagonal.
                    EXPECT_LE(report.finishFeed.depth, std::sqrt(2.0) * allowance + kTolerance)
                        << "record " << report.finishFeed.record << " at Z" << report.finishFeed.where.x << " R"
                        << report.finishFeed.where.y;
                    EXPECT_LE(report.roughFeed.depth, depth + kTolerance)
                        << "record " << report.roughFeed.record << " at Z" << report.roughFeed.where.x << " R"
                        << report.roughFeed.where.y;
                    if (prevention)
                        ExpectNoGougeWithThePreventionOn(op, report, allowance);
                }
}

// The grooving tool of the tests: 3 wide, drawn by the tool model.
std::unique_ptr<CToolExtGroove> GroovingTool(double noseRadius)
{
    auto tool = std::make_unique<CToolExtGroove>();
    tool->nToolNumber = 6;
    tool->dToolTipWidth = 3.0;
    tool->dToolNoseRadius = noseRadius;
    tool->dEffectiveCutLength = 10.0;
    tool->dShankWidth = 20.0;
    tool->dShankLength = 100.0;
    tool->iToolHand = 0;
    tool->nTurretPosition = 1;
    return tool;
}

TEST_F(ToolpathOracleTable, GroovesAsWideAsTheToolAndWider)
{
    for (double width : {3.0, 8.0}) {
        for (double nose : {0.0, 0.2}) {
            SCOPED_TRACE("width " + std::to_string(width) + " nose " + std::to_string(nose));
            const turning_test::Points part{{0, 0, 0},           {0, 20, 0},  {-10, 20, 0},
                                            {-10, 17, 0},        {-10 - width, 17, 0},
                                            {-10 - width, 20, 0}, {-40, 20, 0}, {-40, 0, 0}};
            const turning_test::Points blank{{2, 0, 0}, {2, 21, 0}, {-60, 21, 0}, {-60, 0, 0}};
            CEntityList drawing;
            turning_test::AppendBlankAndPart(drawing, blank, part);
            CWorkSetUp setUp = MakeSetUp();
            auto tool = GroovingTool(nose);
            CMachGroove op;
            op.SetName("External groove");
            op.m_nPickedObjectId = 7;
            op.nGrooveType = CMachGroove::EXTERNAL;
            op.ptFirstPick = {-10, 20, 0};
            op.ptSecondPick = {-10 - width, 20, 0};
            op.dSafeApproach = 1.0;
            op.dRoughFeed = 0.08;
            op.dFinishFeed = 0.05;
            op.dRoughCuttingSpeed = 100.0;
            op.dFinishCuttingSpeed = 120.0;
            op.dWidthOfCut = 0.8;
            op.dDepthOfCut = 1.0;
            op.dRetractDistance = 0.5;
            op.dFinishAllowance = width > 3.0 ? 0.2 : 0.0;
            op.nProcess = width > 3.0 ? 5 : 0;
            platform::ScopedRecordingMessages messages;
            GenerationContext context{tool.get(), &setUp, &drawing, 4, 0};
            op.SetValidationState(1);
            ASSERT_EQ(op.GenerateToolpath(context), 1);
            toolpath_oracle::Setting s;
            s.tool = tool.get();
            s.part = {part};
            s.blank = blank;
            s.roughAllowance = op.dFinishAllowance;
            s.start = setUp.GetCurrentToolPosition();
            s.window = {{{-10, 17, 0}, {-10, 20, 0}, {-10 - width, 20, 0}, {-10 - width, 17, 0}}};
            const auto report = toolpath_oracle::Check(op.GetMainList(), s);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
    }
}

// Grooves on a shaft of radius 20, 10 from its end: the roughing plunges
// cover the whole width no more than the width of cut apart (a width of cut
// above 1 steps by full tool widths), the groove is refused only when the
// tool does not fit, and no rapid or finishing feed meets the stock that
// roughing should have taken.
TEST_F(ToolpathOracleTable, GroovesOnAShaftAreRoughedAcrossTheirWholeWidth)
{
    struct Row {
        const char* name;
        double width, depth, chamfer, wall;  // wall: the walls' lean in degrees
        double bar, tool, nose;
        int process;
        double widthOfCut;
        bool reversed;
    } rows[] = {
        // A width of cut above 1 stepped past the tool and left a band
        // uncut, which the finishing then fed and rapided through.
        {"plain, width of cut above 1", 12, 6, 0, 0, 25, 3, 0, 0, 2.4, false},
        {"plain, width of cut above 1, finished", 12, 6, 0, 0, 25, 3, 0, 5, 2.4, true},
        {"slanted and chamfered, width of cut above 1, finished", 12, 3, 0.5, 10, 20.5, 2, 0, 5, 1.6, false},
        // A sweep longer than the groove was refused with "no material".
        {"short sweep, width of cut above 1", 5, 1, 0, 0, 25, 2, 0, 5, 1.6, false},
        {"chamfered, short sweep, width of cut above 1", 8, 3, 0.5, 0, 25, 3, 0, 0, 2.4, true},
        // Chamfered walls had no plunges of their own: a band beside each
        // wall was left for the finishing pass, or for nobody.
        {"chamfered, roughing alone", 8, 3, 0.5, 0, 25, 2, 0, 0, 0.8, false},
        {"chamfered, roughing alone, tool 3", 8, 3, 0.5, 0, 25, 3, 0, 0, 0.8, true},
        {"chamfered, nose radius, roughing alone", 5, 1, 0.5, 0, 20.5, 2, 0.2, 0, 0.8, true},
        // Grooves that were cut clean before.
        {"exact fit", 3, 3, 0, 0, 25, 3, 0, 0, 0.8, false},
        {"plain, nose radius, finished", 5, 6, 0, 0, 25, 2, 0.2, 5, 0.8, true},
        {"slanted, nose radius, finished", 8, 3, 0, 10, 25, 2, 0.2, 5, 0.8, false},
        {"slanted and chamfered, nose radius, finished", 12, 6, 0.5, 10, 25, 3, 0.2, 5, 0.8, true},
    };
    // A row that fails its generation stops there, not the rows after it.
    const auto check = [&](const Row& r) {
        const double top = 20.0, bottom = 20.0 - r.depth, z0 = -10.0, z1 = -10.0 - r.width;
        const double slant = r.depth * std::tan(r.wall * M_PI / 180.0);
        turning_test::Points part{{0, 0, 0}, {0, top, 0}};
        if (r.chamfer > 0)
            part.insert(part.end(), {{z0 + r.chamfer, top, 0}, {z0, top - r.chamfer, 0}});
        else
            part.push_back({z0, top, 0});
        part.push_back({z0 - slant, bottom, 0});
        part.push_back({z1 + slant, bottom, 0});
        if (r.chamfer > 0)
            part.insert(part.end(), {{z1, top - r.chamfer, 0}, {z1 - r.chamfer, top, 0}});
        else
            part.push_back({z1, top, 0});
        part.insert(part.end(), {{-60, top, 0}, {-60, 0, 0}});
        const turning_test::Points blank{{2, 0, 0}, {2, r.bar, 0}, {-80, r.bar, 0}, {-80, 0, 0}};
        CEntityList drawing;
        turning_test::AppendBlankAndPart(drawing, blank, part);
        CWorkSetUp setUp = MakeSetUp();
        auto tool = GroovingTool(r.nose);
        tool->dToolTipWidth = r.tool;
        CMachGroove op;
        op.SetName("External groove");
        op.m_nPickedObjectId = 7;
        op.nGrooveType = CMachGroove::EXTERNAL;
        const rxyzcoord_record a{z0 + r.chamfer, top, 0}, b{z1 - r.chamfer, top, 0};
        op.ptFirstPick = r.reversed ? b : a;
        op.ptSecondPick = r.reversed ? a : b;
        op.dSafeApproach = 1.0;
        op.dRoughFeed = 0.08;
        op.dFinishFeed = 0.05;
        op.dRoughCuttingSpeed = 100.0;
        op.dFinishCuttingSpeed = 120.0;
        op.dWidthOfCut = r.widthOfCut;
        op.dDepthOfCut = 1.0;
        op.dRetractDistance = 0.5;
        op.dFinishAllowance = r.process == 5 ? 0.2 : 0.0;
        op.nProcess = r.process;
        platform::ScopedRecordingMessages messages;
        GenerationContext context{tool.get(), &setUp, &drawing, 4, 0};
        op.SetValidationState(1);
        ASSERT_EQ(op.GenerateToolpath(context), 1) << (messages->texts().empty() ? "" : messages->texts()[0]);
        EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];

        // The plunges of the roughing pass, across the groove.
        std::vector<double> plunges;
        const auto motions = turning_test::Motions(op.GetMainList(), setUp.GetCurrentToolPosition());
        for (std::size_t i = 1; i < motions.size() && motions[i].type != CL_END_OF_PASS; ++i)
            if (motions[i].type == CL_LINEAR && motions[i].y < motions[i - 1].y - 1e-06)
                plunges.push_back(motions[i].x);
        std::sort(plunges.begin(), plunges.end());
        ASSERT_FALSE(plunges.empty());
        const double step = r.tool * std::min(r.widthOfCut, 1.0);
        for (std::size_t i = 1; i < plunges.size(); ++i)
            EXPECT_LE(plunges[i] - plunges[i - 1], step + 1e-06) << "between Z" << plunges[i - 1] << " and Z" << plunges[i];

        toolpath_oracle::Setting s;
        s.tool = tool.get();
        s.part = {part};
        s.blank = blank;
        s.roughAllowance = op.dFinishAllowance;
        s.start = setUp.GetCurrentToolPosition();
        s.measureFeeds = true;
        // Roughing alone cuts plain walls clean; a leaning wall it leaves in
        // steps, for the finishing pass.
        if (r.process == 5 || r.wall == 0.0)
            s.window = {{{z0 - slant, bottom, 0}, {z0, top, 0}, {z1, top, 0}, {z1 + slant, bottom, 0}}};
        const auto report = toolpath_oracle::Check(op.GetMainList(), s);
        ASSERT_EQ(report.error, "");
        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        // The finishing pass takes the allowance, measured along a feed
        // across a corner up to its diagonal; the steps roughing leaves on
        // a leaning wall are its to take.
        if (r.wall == 0.0) {
            EXPECT_LE(report.finishFeed.depth, std::sqrt(2.0) * op.dFinishAllowance + kTolerance)
                << "at Z" << report.finishFeed.where.x << " R" << report.finishFeed.where.y;
        }
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        check(r);
    }
}

// The threading tool of the tests: 60 degrees, 2 deep, drawn by the tool
// model; the oracle takes its form without the shank.
std::unique_ptr<CToolExtThread> ThreadingTool(int spindleDirection)
{
    auto tool = std::make_unique<CToolExtThread>();
    tool->nToolNumber = 5;
    tool->dThreadAngle = 60.0;
    tool->dMaxThreadDepth = 2.0;
    tool->dShankWidth = 20.0;
    tool->dShankLength = 100.0;
    tool->iToolHand = 0;
    tool->nSpindleDirection = spindleDirection;
    tool->nTurretPosition = 1;
    return tool;
}

struct Thread {
    turning_test::Points part;
    rxyzcoord_record first, second;
    double entry, exit;
    int hand;
    // The part without the thread's groove, down to its root.
    turning_test::Points kept;
};

int GenerateThread(const Thread& t, CToolExtThread& tool, CMachThread& op, CEntityList& drawing,
                   std::vector<std::string>& texts)
{
    turning_test::AppendBlankAndPart(drawing, t.part, t.part);
    CWorkSetUp setUp = MakeSetUp();
    op.SetName("External thread");
    op.m_nPickedObjectId = 7;
    op.ptFirstPick = t.first;
    op.ptSecondPick = t.second;
    op.dThreadPitch = 1.5;
    op.dThreadDepth = 0.92;
    op.nNumberOfStarts = 1;
    op.nCuttingPasses = 8;
    op.nIdlePasses = 1;
    op.nInfeedMode = 0;
    op.dEntryDistance = t.entry;
    op.dExitDistance = t.exit;
    op.dSafeApproach = 1.0;
    op.nThreadHand = t.hand;
    op.nApproachMode = 0;
    op.dCuttingSpeed = 100.0;
    platform::ScopedRecordingMessages messages;
    GenerationContext context{&tool, &setUp, &drawing, 4, 0};
    op.SetValidationState(1);
    const int result = op.GenerateToolpath(context);
    texts = messages->texts();
    return result;
}

TEST_F(ToolpathOracleTable, ThreadsAgainstAShoulderAndAtAFreeEnd)
{
    // Into a relief groove before a shoulder, and out over the free end.
    const Thread relief{{{0, 0, 0}, {0, 10, 0}, {-20, 10, 0}, {-20, 9, 0}, {-26, 9, 0},
                         {-26, 15, 0}, {-40, 15, 0}, {-40, 0, 0}},
                        {0, 10, 0}, {-20, 10, 0}, 3.0, 1.0, 1,
                        {{0, 0, 0}, {0, 9.08, 0}, {-20, 9.08, 0}, {-20, 9, 0}, {-26, 9, 0},
                         {-26, 15, 0}, {-40, 15, 0}, {-40, 0, 0}}};
    // Stopping short of a shoulder: the exit distance is negative.
    const Thread shortOfShoulder{{{0, 0, 0}, {0, 10, 0}, {-20, 10, 0}, {-20, 15, 0},
                                  {-40, 15, 0}, {-40, 0, 0}},
                                 {0, 10, 0}, {-20, 10, 0}, 3.0, -1.5, 1,
                                 {{0, 0, 0}, {0, 9.08, 0}, {-20, 9.08, 0}, {-20, 15, 0},
                                  {-40, 15, 0}, {-40, 0, 0}}};
    for (const Thread* t : {&relief, &shortOfShoulder}) {
        for (int spindle : {0, 1}) {
            // The left-hand cut runs from the shoulder: only the relief
            // gives it room to start.
            if (t == &shortOfShoulder && spindle == 1)
                continue;
            SCOPED_TRACE(std::string(t == &relief ? "relief" : "short of the shoulder") +
                         " spindle " + std::to_string(spindle));
            auto tool = ThreadingTool(spindle);
            CMachThread op;
            CEntityList drawing;
            std::vector<std::string> texts;
            ASSERT_EQ(GenerateThread(*t, *tool, op, drawing, texts), 1);
            toolpath_oracle::Setting s;
            s.tool = tool.get();
            s.insertBand = tool->dMaxThreadDepth;
            s.part = {t->kept};
            s.blank = t->part;
            s.start = {50, 40, 0};
            const auto report = toolpath_oracle::Check(op.GetMainList(), s);
            EXPECT_GT(report.motions, 20);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
    }
}

TEST_F(ToolpathOracleTable, PartingOffTheBar)
{
    const turning_test::Points blank{{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}};
    const turning_test::Points part{{0, 0, 0}, {0, 20, 0}, {-60, 20, 0}, {-60, 0, 0}};
    CEntityList drawing;
    turning_test::AppendBlankAndPart(drawing, blank, part);
    CWorkSetUp setUp = MakeSetUp();
    auto tool = GroovingTool(0.2);
    tool->nReferenceCorner = 1;
    CMachParting op;
    op.SetName("Parting");
    op.ptPartingPoint = {-63.0, 25.0, 0.0};
    op.SetDiametersFromBlank(*static_cast<CContour*>(drawing.GetBlankContour()), op.ptPartingPoint);
    op.dSafeApproach = 2.0;
    op.dFeed = 0.1;
    op.dCuttingSpeed = 120.0;
    op.dReducedFeedRadius = 5.0;
    op.dReducedFeedFactor = 0.5;
    op.dOvershoot = 0.5;
    op.nApproachMode = 0;
    op.nRetractPosition = 0;
    op.nPartingType = 0;
    platform::ScopedRecordingMessages messages;
    GenerationContext context{tool.get(), &setUp, &drawing, 4, 0};
    op.SetValidationState(1);
    ASSERT_EQ(op.GenerateToolpath(context), 1);
    toolpath_oracle::Setting s;
    s.tool = tool.get();
    s.part = {part};
    s.blank = blank;
    s.start = setUp.GetCurrentToolPosition();
    const auto report = toolpath_oracle::Check(op.GetMainList(), s);
    EXPECT_GT(report.motions, 3);
    EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
}

// ---- the faults of the issue, with its numbers --------------------------------------------

TEST_F(ToolpathOracleTable, AThreadPassNeverStartsOrEndsInsideThePart)
{
    // Part 30 over Z -1 to -20 with a shoulder to 40; the thread on the 30
    // line, pitch 1.5, 8 passes, depth 0.92, entry 2, exit -18.
    const Thread issue{{{0, 0, 0}, {0, 14, 0}, {-1, 15, 0}, {-20, 15, 0}, {-20, 20, 0},
                        {-40, 20, 0}, {-40, 0, 0}},
                       {-1, 15, 0}, {-20, 15, 0}, 2.0, -18.0, 1,
                       {{0, 0, 0}, {0, 14, 0}, {-1, 14.08, 0}, {-20, 14.08, 0}, {-20, 20, 0},
                        {-40, 20, 0}, {-40, 0, 0}}};
    // A right-hand thread with the spindle counter-clockwise cuts away from
    // the shoulder: its run-up would stand in the 40 (the passes ran at Z
    // -19.3 to -22.6 and the program went X34 into the shoulder).
    {
        auto tool = ThreadingTool(1);
        CMachThread op;
        CEntityList drawing;
        std::vector<std::string> texts;
        EXPECT_EQ(GenerateThread(issue, *tool, op, drawing, texts), 0);
        EXPECT_EQ(op.GetMainList().GetCount(), 0u);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0],
                  "Thread passes of operation External thread would start or end inside the part "
                  "(at Z-20.000). Shorten the entry or exit distance, or give the thread a relief "
                  "groove.");
    }
    // Cut towards the shoulder the same values stop well short of it.
    {
        auto tool = ThreadingTool(0);
        CMachThread op;
        CEntityList drawing;
        std::vector<std::string> texts;
        ASSERT_EQ(GenerateThread(issue, *tool, op, drawing, texts), 1);
        toolpath_oracle::Setting s;
        s.tool = tool.get();
        s.insertBand = tool->dMaxThreadDepth;
        s.part = {issue.kept};
        s.blank = issue.part;
        s.start = {50, 40, 0};
        const auto report = toolpath_oracle::Check(op.GetMainList(), s);
        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
    }
    // Running out beyond the shoulder's face is refused the same way.
    {
        Thread beyond = issue;
        beyond.exit = 1.0;
        auto tool = ThreadingTool(0);
        CMachThread op;
        CEntityList drawing;
        std::vector<std::string> texts;
        EXPECT_EQ(GenerateThread(beyond, *tool, op, drawing, texts), 0);
        EXPECT_EQ(texts.size(), 1u);
    }
}

TEST_F(ToolpathOracleTable, ABoreIsMachinedTheSameWhicheverWayItWasDrawn)
{
    // Drawn from the mouth to the bottom, the bore was never cut: roughing
    // ran from Z 3 to -0.14 only and 310 square mm stayed.
    std::string traces[2];
    for (bool reversed : {false, true}) {
        auto tool = BoringBar(1, 0.4);
        CMachContourZeza op;
        Generated run = Generate(kBore, reversed, op, *tool, 0.2, [](CMachContourZeza&) {});
        ASSERT_EQ(run.result, 1);
        traces[reversed ? 1 : 0] = TraceCLRecords(op.GetMainList());
        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        EXPECT_LT(report.residueArea, 0.5);
    }
    EXPECT_EQ(traces[0], traces[1]);
}

// A Ø40 shaft with a concave arc of radius 5 from Z-10 to Z-20: an insert
// following the arc down has its trailing edge in the arc's far side.
const Part kConcaveArc{"arc",
                       {2, 0, 0},
                       {{2, 25}, {-100, 25}, {-100, 0}},
                       {0, 20, 0},
                       {{-10, 20}, {-20, 20, true, -15, 20, true}, {-60, 20}, {-60, 22}, {-100, 22}},
                       {{0, 0, 0}},
                       {{-100, 0, 0}},
                       {0, 20, 0},
                       {-60, 22, 0},
                       {}};

TEST_F(ToolpathOracleTable, AGougeWithThePreventionOffIsNamedOnce)
{
    // An 80 degree insert, nose 0.8, down a concave arc: its trailing edge
    // cut deep into the far side and nothing said so.
    Part arc = kConcaveArc;
    arc.window = {{{-1, 25, 0}, {-59, 25, 0}, {-59, 20, 0}, {-1, 20, 0}}};
    for (int prevention : {0, 1}) {
        SCOPED_TRACE(prevention);
        auto tool = ExternalInsert(0, 0.8, 1);
        auto op = std::make_unique<CMachContourZeza>();
        Generated run = Generate(arc, false, *op, *tool, 0.3, [&](CMachContourZeza& o) {
            o.m_nAreaShape = 1;
            o.m_nCuttingEdgeGougeCheck = prevention;
            o.m_nTrailingEdgeGougeCheck = prevention;
        });
        ASSERT_EQ(run.result, 1);
        const auto report = toolpath_oracle::Check(op->GetMainList(), run.setting);
        EXPECT_EQ(report.Faults(kTolerance, false), "") << Describe(report);
        if (prevention == 1) {
            EXPECT_LE(report.intrusion.depth, kTolerance) << Describe(report);
            EXPECT_EQ(op->GetGenerationWarning(), "");
            continue;
        }
        ASSERT_GT(report.intrusion.depth, 1.0);
        // The generation's own measure finds the gouge the oracle finds.
        EXPECT_GT(op->GetInsertIntrusion(), report.intrusion.depth - 0.05);
        EXPECT_LT(op->GetInsertIntrusion(), report.intrusion.depth + 0.5);

        // Committed as a new operation, the command shows the warning once.
        struct Host : COperationCommitHost {
            void Done() override {}
            void Redraw() override {}
            void ShowWarning(const std::string& text) override { warnings.push_back(text); }
            std::vector<std::string> warnings;
        } host;
        COperationList operations;
        CWorkSetUp setUp = MakeSetUp();
        OperationCommitState state;
        state.operations = &operations;
        state.workSetUp = &setUp;
        state.drawing = &run.drawing->list;
        CToolData* owned = tool.release();
        operations.AddTool(owned);
        platform::ScopedRecordingMessages messages;
        ASSERT_EQ(CommitOperation(state, host, std::move(op), nullptr, owned), 1);
        ASSERT_EQ(host.warnings.size(), 1u);
        const std::string& text = host.warnings.front();
        EXPECT_EQ(text.rfind("The insert of operation Contour turn cuts ", 0), 0u) << text;
        EXPECT_NE(text.find(" deep into the part at Z-"), std::string::npos) << text;
        EXPECT_NE(text.find("Gouge prevention is off"), std::string::npos) << text;
        EXPECT_TRUE(messages->texts().empty());
    }
}

TEST_F(ToolpathOracleTable, NoRapidOrRetractCutsTheAllowanceOfARecess)
{
    // A 35 degree neutral insert in a recess whose mouth is the blank's
    // surface: the approach to the finishing pass came down beside the
    // start into the part, the roughing without its contouring cut came in
    // beside the start through the allowance, and a level of a pocket
    // entered straight across the corner of the profile.
    for (int contouring : {0, 1}) {
        for (int shape : {1, 2}) {
            for (bool reversed : {false, true}) {
                SCOPED_TRACE("contouring " + std::to_string(contouring) + " shape " +
                             std::to_string(shape) + (reversed ? " reversed" : ""));
                auto tool = NeutralInsert(5, 35, 0.4);
                CMachContourZeza op;
                Generated run = Generate(kRecess, reversed, op, *tool, 0.2, [&](CMachContourZeza& o) {
                    Pocket(o);
                    o.m_nAreaShape = shape;
                    o.m_nContouringCutInRoughing = contouring;
                });
                ASSERT_EQ(run.result, 1);
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            }
        }
    }
    // An 80 degree insert roughing a pocket under a concave arc: the level
    // inside the arc came in straight from the level above, across the
    // arc's corner and into its allowance.
    const Part arc{"arc",
                   {2, 0, 0},
                   {{2, 25}, {-100, 25}, {-100, 0}},
                   {0, 20, 0},
                   {{-10, 20}, {-30, 20, true, -20, 20, true}, {-60, 20}, {-60, 22}, {-100, 22}},
                   {{0, 0, 0}},
                   {{-100, 0, 0}},
                   {0, 20, 0},
                   {-60, 22, 0},
                   {{{-1, 25, 0}, {-59, 25, 0}, {-59, 20, 0}, {-1, 20, 0}}}};
    auto tool = ExternalInsert(0, 0.4, 1);
    CMachContourZeza op;
    Generated run = Generate(arc, false, op, *tool, 0.3, [](CMachContourZeza& o) {
        GougeChecksOn(o);
        o.m_nAreaShape = 1;
    });
    ASSERT_EQ(run.result, 1);
    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
    EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// An area that stops short of the blank's outside diameter, of its face or
// of the axis leaves stock beside it: no rapid may cross that stock, whether
// it approaches a pass, leaves one or goes on to the end position. The plain
// kinds carry their points out to the blank, so the same picks machine up to
// it; they stand in the table as the sound reference.
TEST_F(ToolpathOracleTable, NoRapidCrossesTheStockLeftBesideTheArea)
{
    // Ø30 up to a shoulder of Ø40 at Z -40, on a bar of Ø50.
    const Part shaft{"shaft",
                     {2, 0, 0},
                     {{2, 25}, {-100, 25}, {-100, 0}},
                     {0, 0, 0},
                     {{0, 15}, {-40, 15}, {-40, 20}, {-100, 20}},
                     {},
                     {{-100, 0, 0}},
                     {0, 15, 0},
                     {-40, 20, 0},
                     {}};
    // The face's part on a blank whose ring from Ø20 out stands 2 mm further
    // out in Z than the core: the stock beside the area stands prouder than
    // the blank section between its ends.
    Part proudFace = kFace;
    proudFace.blankStart = {1, 0, 0};
    proudFace.blank = {{1, 10}, {3, 10}, {3, 25}, {-100, 25}, {-100, 0}};
    // A Ø40 shaft in a bar of Ø42 whose collar from Z -5 to the face stands
    // at Ø46: the area from Z -10 to -30 is joined straight up to the Ø42.
    const Part collar{"collar",
                      {2, 0, 0},
                      {{2, 23}, {-5, 23}, {-5, 21}, {-100, 21}, {-100, 0}},
                      {0, 0, 0},
                      {{0, 20}, {-100, 20}},
                      {},
                      {{-100, 0, 0}},
                      {-10, 20, 0},
                      {-30, 20, 0},
                      {}};
    struct Case {
        const char* name;
        const Part* part;
        int command;
        rxyzcoord_record first, second;
        int startJoin, endJoin;
        double allowance;
        double totalDepth = 0.0;  // along the part: the stock the passes take off
        bool boringBar = false;
        // A way back the operation takes on purpose, not the rapids' way
        // round: a roughing start that comes down beside the blank to the
        // area's bottom and climbs to the first level, or a level fed in
        // through a proud ring and left along its own cut.
        bool startClimbs = false;
    };
    const Case cases[] = {
        // The end face up to Ø20 only, joined along Z to the blank's face:
        // the ring from Ø20 to Ø50 stays.
        {"contour face to Ø20", &kFace, 20209, {0, 0, 0}, {0, 10, 0}, 0, 0, 0.2},
        {"face along the part to Ø20", &kFace, 20173, {0, 0, 0}, {0, 10, 0}, 0, 0, 0.2, 4.0},
        {"plain face to Ø20", &kFace, 20172, {2, 0, 0}, {0, 10, 0}, 0, 0, 0.2},
        // The end face from Ø10 out, and the shoulder: the core stays.
        {"contour face from Ø10", &kFace, 20209, {0, 5, 0}, {-10, 25, 0}, 0, 1, 0.2},
        // The Ø30 and the shoulder up to Ø40, joined to the blank's face
        // along: the Ø50 down to Ø40 stays.
        {"contour turn to Ø40", &shaft, 20208, {0, 15, 0}, {-40, 20, 0}, 0, 0, 0.2},
        // The bar's end and the collar stand higher above the first pass
        // than the depth of cut: the passes feed in through them in levels.
        {"turn along the part to Ø40", &shaft, 20207, {0, 15, 0}, {-40, 20, 0}, 0, 0, 0.2, 4.0, false, true},
        {"turn along the part to Ø40, deep", &shaft, 20207, {0, 15, 0}, {-40, 20, 0}, 0, 0, 0.2, 10.0},
        // The bore from Ø32 down to Ø22, joined to the tube's face along:
        // the Ø16 up to Ø22 stays. Along the part the tube stands more than
        // a depth of cut inside the first pass: a level takes it first, left
        // along its own cut.
        {"contour bore to Ø22", &kBore, 20208, {0, 16, 0}, {-30, 11, 0}, 0, 0, 0.2, 0.0, true},
        {"bore along the part to Ø22", &kBore, 20207, {0, 16, 0}, {-30, 11, 0}, 0, 0, 0.2, 6.0, true, true},
        {"plain turn to Ø40", &shaft, 20171, {2, 20, 0}, {-40, 15, 0}, 0, 0, 0.2},
        {"contour face to Ø16, proud ring", &proudFace, 20209, {0, 0, 0}, {0, 8, 0}, 0, 0, 0.2},
        // Its passes feed in through the ring in levels, each left back
        // along the cut it made.
        {"face along the part to Ø16, proud ring", &proudFace, 20173, {0, 0, 0}, {0, 8, 0}, 0, 0, 0.2, 1.0, false, true},
        {"plain face to Ø16, proud ring", &proudFace, 20172, {1, 0, 0}, {0, 8, 0}, 0, 0, 0.2, 0.0, false, true},
        {"contour turn of the neck, proud collar", &collar, 20208, {-10, 20, 0}, {-30, 20, 0}, 1, 1, 0.2},
        {"turn along the part of the neck, proud collar", &collar, 20207, {-10, 20, 0}, {-30, 20, 0}, 1, 1, 0.2, 1.0, false, true},
        {"contour face to Ø16 joined out, proud ring", &proudFace, 20209, {0, 0, 0}, {0, 8, 0}, 0, 1, 0.2, 0.0, false, true},
    };
    // Either turret: the front one mirrors the tool and its records.
    for (const Case& c : cases) {
        for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 1}, std::pair{0.8, 0}}) {
            if (c.boringBar && turret == 0)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", nose " + std::to_string(nose) + ", turret " +
                         std::to_string(turret));
            std::unique_ptr<CToolData> tool;
            if (c.boringBar)
                tool = BoringBar(1, nose);
            else
                tool = ExternalInsert(0, nose, turret);
            std::unique_ptr<CMachContourZeza> op;
            if (c.command == 20173 || c.command == 20207)
                op = std::make_unique<CMachMultipass>();
            else if (c.command == 20171 || c.command == 20172)
                op = std::make_unique<CMachPlainZeza>();
            else
                op = std::make_unique<CMachContourZeza>();
            Part part = *c.part;
            part.pickStart = c.first;
            part.pickEnd = c.second;
            part.window.clear();  // the rapids are the question here
            Generated run = Generate(part, false, *op, *tool, c.allowance, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_nStartJoin = c.startJoin;
                o.m_nEndJoin = c.endJoin;
                if (auto* multi = dynamic_cast<CMachMultipass*>(&o))
                    multi->m_dTotalDepth = c.totalDepth;
                if (auto* plain = dynamic_cast<CMachPlainZeza*>(&o)) {
                    // Both points as picked on the blank: no projection.
                    plain->m_CornerPoint = c.command == 20172 ? rxyzcoord_record{0, 0, 0}
                                                              : rxyzcoord_record{-40, 15, 0};
                    plain->m_nStartOnPart = 0;
                    plain->m_nEndOnPart = 0;
                }
            }, c.command);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            const auto report = toolpath_oracle::Check(op->GetMainList(), run.setting);
            EXPECT_GE(report.motions, 5);  // a plain face: in, down, across, out, away
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            EXPECT_EQ(FirstFeedFault(op->GetMainList(), op->m_dRoughFeedRate), "");
            if (!c.startClimbs) {
                EXPECT_EQ(StraightBack(op->GetMainList()), "");
            }
        }
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// Shop parts: what a shop draws, through every turning kind that applies.
// A shaft Ø30 with a groove Ø26 x 3 and a chamfer on a bar of Ø50; the same
// on a bar of Ø36.
const Part kGroovedShaft{"grooved shaft",
                         {2, 0, 0},
                         {{2, 25}, {-130, 25}, {-130, 0}},
                         {0, 0, 0},
                         {{0, 14}, {-1, 15}, {-20, 15}, {-20, 13}, {-23, 13}, {-23, 15},
                          {-40, 15}, {-40, 0}},
                         {},
                         {},
                         {0, 14, 0},
                         {-40, 15, 0},
                         {{{-1, 25, 0}, {-1, 15, 0}, {-39, 15, 0}, {-39, 25, 0}}}};

// The generation's warning without its notes on the set-up's Clearance ID
// (bars wider than the tube's bore hear that no clearance inside it keeps
// them clear): what it says of the insert and the part.
std::string WithoutClearanceIdNotes(const std::string& warning)
{
    std::string kept;
    std::size_t start = 0;
    while (start <= warning.size()) {
        std::size_t end = warning.find('\n', start);
        if (end == std::string::npos)
            end = warning.size();
        const std::string line = warning.substr(start, end - start);
        if (!line.empty() && line.find("Clearance ID of the work set-up") == std::string::npos)
            kept += (kept.empty() ? "" : "\n") + line;
        start = end + 1;
    }
    return kept;
}

// With the prevention on no insert enters the part (the oracle's intrusion
// stays within the roughing allowance); where the insert cannot follow the
// profile the generation says it leaves material there, never that it cuts.
void ExpectNoGougeWithThePreventionOn(const CMachContourZeza& op, const toolpath_oracle::Report& report,
                                      double allowance)
{
    EXPECT_LE(report.intrusion.depth, allowance + kTolerance) << Describe(report);
    EXPECT_LE(op.GetInsertIntrusion(), kTolerance);
    const std::string warning = WithoutClearanceIdNotes(op.GetGenerationWarning());
    EXPECT_TRUE(warning.empty() || warning.find("leaves up to") != std::string::npos) << warning;
}

TEST_F(ToolpathOracleTable, ARoughingPassOverAGrooveFindsItsRawMaterialAtEveryDepth)
{
    for (double bar : {25.0, 18.0}) {
        for (int shape : {0, 5}) {
            for (int omit : {0, 1}) {
                for (double depth : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}) {
                    SCOPED_TRACE("bar " + std::to_string(bar) + " shape " + std::to_string(shape) +
                                 " omit " + std::to_string(omit) + " depth " +
                                 std::to_string(depth));
                    Part part = kGroovedShaft;
                    part.blank = {{2, bar}, {-130, bar}, {-130, 0}};
                    part.window = {{{-1, bar, 0}, {-1, 15, 0}, {-39, 15, 0}, {-39, bar, 0}}};
                    auto tool = ExternalInsert(shape, 0.4, 1);
                    CMachContourZeza op;
                    Generated run = Generate(part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                        GougeChecksOn(o);
                        o.m_dDepthOfCut = depth;
                        o.m_nOmitUndercuts = omit;
                    });
                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                    EXPECT_EQ(report.Faults(kTolerance, false), "") << Describe(report);
                    ExpectNoGougeWithThePreventionOn(op, report, 0.2);
                }
            }
        }
    }
}

// The new user's shaft: Ø20 from the face to Z-25, a groove Ø16 to Z-30,
// Ø30 to Z-60, in a bar of Ø34 standing 2 mm out beyond the face.
const Part kReferenceShaft{"reference shaft",
                           {2, 0, 0},
                           {{2, 17}, {-64, 17}, {-64, 0}},
                           {0, 0, 0},
                           {{0, 10}, {-25, 10}, {-25, 8}, {-30, 8}, {-30, 15}, {-60, 15}, {-60, 0}},
                           {},
                           {},
                           {0, 10, 0},
                           {-60, 15, 0},
                           {{{-1, 17, 0}, {-1, 10, 0}, {-24, 10, 0}, {-24, 17, 0}},
                            {{-31, 17, 0}, {-31, 15, 0}, {-59, 15, 0}, {-59, 17, 0}}}};

// The external turning tool a fresh tool database holds: an 80° insert of
// nose radius 0.8 on an A holder at 91°, whose trailing edge rises 9°.
std::unique_ptr<CToolExtZeza> FreshDatabaseTurningTool(int turret)
{
    auto tool = ExternalInsert(0, 0.8, turret);
    tool->strISOHolderStyle = "A";
    tool->dCuttingAngle = 91;
    tool->dCuttingLength = 16;
    tool->dHolderWidth = 20;
    tool->dHolderLength = 80;
    return tool;
}

// Turned from the face's corner with the area joined along the radius at the
// face (as a new operation's area over the groove is), the trailing edge's
// line from the join's top came down first on the groove's far wall: the
// path ran from there straight up to the bar's top at the face, the Ø20
// stayed uncut and the warning said 6.37 mm were left there. Faced, along
// the part or by contour facing, the cutting edge's line from the join's
// top (the facing frame puts it at the profile's end) did the same: contour
// facing left 2.8 mm over the Ø20 without a word. The Ø20 and the Ø30 are
// turned or faced to the allowance, by contour turning and facing and by
// either operation along the part; the insert goes into the groove as far
// as its edges let it, and what it leaves there is said.
TEST_F(ToolpathOracleTable, TheShaftBesideAGrooveIsTurnedUpToTheGroove)
{
    const double allowance = 0.5;
    for (int command : {20208, 20209, 20207, int(CMachMultipass::CONTOUR_FACE_ALONG_PART)})
        for (int startJoin : {1, 0})
            for (int turret : {1, 0})
                for (bool reversed : {false, true})
                    for (int process : {0, 1, 5}) {
                        SCOPED_TRACE("command " + std::to_string(command) + ", " +
                                     (startJoin == 1 ? "along the radius" : "along the axis") + ", turret " +
                                     std::to_string(turret) + (reversed ? ", reversed" : "") + ", process " +
                                     std::to_string(process));
                        auto tool = FreshDatabaseTurningTool(turret);
                        CMachMultipass along;
                        CMachContourZeza contour;
                        const bool alongThePart = command != 20208 && command != 20209;
                        CMachContourZeza& op = alongThePart ? along : contour;
                        const auto tune = [&](CMachContourZeza& o) {
                            GougeChecksOn(o);
                            o.m_dCuttingEdgeClearance = o.m_dTrailingEdgeClearance = 1.5;
                            o.m_nProcess = process;
                            o.m_dDepthOfCut = 3.0;
                            o.m_nAreaShape = 1;
                            o.m_nStartJoin = startJoin;
                            o.m_nEndJoin = 1;
                            // Deep enough to take the bar down to the Ø20.
                            if (alongThePart)
                                static_cast<CMachMultipass&>(o).m_dTotalDepth = 7.5;
                        };
                        Generated run = Generate(kReferenceShaft, reversed, op, *tool, allowance, tune, command);
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        EXPECT_EQ(op.m_nStartJoin, startJoin) << "the run changed the operation's join";
                        EXPECT_EQ(op.m_nEndJoin, 1) << "the run changed the operation's join";
                        run.setting.leftAllowance = process == 0 ? allowance : 0.0;
                        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                        ExpectNoGougeWithThePreventionOn(op, report, allowance);
                        const std::string warning = op.GetGenerationWarning();
                        const std::string said = "leaves up to ";
                        const std::size_t at = warning.find(said);
                        ASSERT_NE(at, std::string::npos) << warning;
                        double depth = 0.0, z = 0.0, x = 0.0;
                        ASSERT_EQ(std::sscanf(warning.c_str() + at + said.size(), "%lf of material at Z%lf X%lf",
                                              &depth, &z, &x),
                                  3)
                            << warning;
                        EXPECT_LT(depth, 2.0) << warning;
                        EXPECT_TRUE(z <= -25.0 + kTolerance && z >= -30.0 - kTolerance && x >= 16.0 - kTolerance &&
                                    x <= 20.0 + kTolerance)
                            << warning;
                        EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
                    }
    // The stock a join along the radius leaves beside the area over the part
    // itself (a Ø40 neck picked in a bar of Ø60) stays as picked.
    const Part neck{"neck in a high bar",
                    {2, 0, 0},
                    {{2, 30}, {-100, 30}, {-100, 0}},
                    {0, 0, 0},
                    {{0, 20}, {-100, 20}},
                    {},
                    {{-100, 0, 0}},
                    {-10, 20, 0},
                    {-30, 20, 0},
                    {}};
    for (int command : {20208, 20209})
    for (int turret : {1, 0}) {
        SCOPED_TRACE("neck, command " + std::to_string(command) + ", turret " + std::to_string(turret));
        auto tool = FreshDatabaseTurningTool(turret);
        CMachContourZeza op;
        Generated run = Generate(neck, false, op, *tool, allowance, [&](CMachContourZeza& o) {
            GougeChecksOn(o);
            o.m_dCuttingEdgeClearance = o.m_dTrailingEdgeClearance = 1.5;
            o.m_nAreaShape = 1;
            o.m_nStartJoin = o.m_nEndJoin = 1;
        }, command);
        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
        run.setting.keep = {{{-10, 30, 0}, {-10, 20, 0}, {2, 20, 0}, {2, 30, 0}}};
        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        EXPECT_LE(report.intoKept.depth, kTolerance)
            << "at Z" << report.intoKept.where.x << " R" << report.intoKept.where.y;
    }
    // Picked behind a collar at the face, the join along the axis the
    // generation weighs would run through the collar: it keeps the join
    // along the radius, and says nothing of the join it did not take.
    const Part collared{"Ø20 behind a collar at the face",
                        {2, 0, 0},
                        {{2, 17}, {-74, 17}, {-74, 0}},
                        {0, 0, 0},
                        {{0, 15}, {-10, 15}, {-10, 10}, {-35, 10}, {-35, 8}, {-40, 8}, {-40, 15}, {-70, 15},
                         {-70, 0}},
                        {},
                        {},
                        {-10, 10, 0},
                        {-70, 15, 0},
                        {}};
    for (int command : {20208, 20207, int(CMachMultipass::CONTOUR_FACE_ALONG_PART)})
        for (int turret : {1, 0}) {
            SCOPED_TRACE("behind a collar, command " + std::to_string(command) + ", turret " +
                         std::to_string(turret));
            auto tool = FreshDatabaseTurningTool(turret);
            CMachMultipass along;
            CMachContourZeza contour;
            CMachContourZeza& op = command != 20208 ? along : contour;
            Generated run = Generate(collared, false, op, *tool, allowance, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_dCuttingEdgeClearance = o.m_dTrailingEdgeClearance = 1.5;
                o.m_nProcess = 5;
                o.m_dDepthOfCut = 3.0;
                o.m_nAreaShape = 1;
                o.m_nStartJoin = o.m_nEndJoin = 1;
                if (command != 20208)
                    static_cast<CMachMultipass&>(o).m_dTotalDepth = 7.5;
            }, command);
            EXPECT_EQ(op.m_nStartJoin, 1);
            if (command == 20207) {
                // Its passes come in along the axis, through the collar: it
                // refuses, once, naming the join it would take.
                EXPECT_EQ(run.result, 0);
                ASSERT_EQ(run.messages.size(), 1u);
                EXPECT_NE(run.messages[0].find("runs through the part at Z-9.950"), std::string::npos)
                    << run.messages[0];
                continue;
            }
            EXPECT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            for (const std::string& message : run.messages)
                EXPECT_EQ(message.find("runs through the part"), std::string::npos) << message;
        }
}

// The threaded shaft: a 1 mm chamfer from the face up to Ø20, Ø20 to Z-22,
// a relief Ø17 to Z-25, Ø30 to Z-60, in a bar of Ø34 standing 2 mm out
// beyond the face; picked at the chamfer's end (a pick on that corner takes
// it), joined along the radius there as a new operation's area over the
// relief is. The stock beyond that join (the bar's end and the ring over
// the chamfer) was kept: the trailing edge's line from the join's top came
// down first on the relief's far wall, the path ran from Z-1.9 at Ø34
// straight to the Ø30's foot and left the Ø20 under 6.5 mm of bar. The
// part beyond the area's start falls away below the Ø20's level, so the
// area joined along the axis takes only stock standing above it: the Ø20
// and the Ø30 are turned to the allowance, the chamfer is left as picked,
// and what stays in the relief is said.
TEST_F(ToolpathOracleTable, TheShaftPickedAtItsChamfersEndIsTurnedFromTheBarsEnd)
{
    const Part shaft{"chamfered shaft",
                     {2, 0, 0},
                     {{2, 17}, {-64, 17}, {-64, 0}},
                     {0, 0, 0},
                     {{0, 9}, {-1, 10}, {-22, 10}, {-22, 8.5}, {-25, 8.5}, {-25, 15}, {-60, 15}, {-60, 0}},
                     {},
                     {},
                     {-1, 10, 0},
                     {-60, 15, 0},
                     {{{-2, 17, 0}, {-2, 10, 0}, {-21, 10, 0}, {-21, 17, 0}},
                      {{-26, 17, 0}, {-26, 15, 0}, {-59, 15, 0}, {-59, 17, 0}}}};
    const double allowance = 0.5;
    for (int command : {20208, 20207})
        for (int turret : {1, 0})
            for (bool reversed : {false, true})
                for (int process : {0, 5}) {
                    SCOPED_TRACE("command " + std::to_string(command) + ", turret " + std::to_string(turret) +
                                 (reversed ? ", reversed" : "") + ", process " + std::to_string(process));
                    auto tool = FreshDatabaseTurningTool(turret);
                    CMachMultipass along;
                    CMachContourZeza contour;
                    CMachContourZeza& op = command == 20207 ? along : contour;
                    Generated run = Generate(shaft, reversed, op, *tool, allowance, [&](CMachContourZeza& o) {
                        GougeChecksOn(o);
                        o.m_dCuttingEdgeClearance = o.m_dTrailingEdgeClearance = 1.5;
                        o.m_nProcess = process;
                        o.m_dDepthOfCut = 3.0;
                        o.m_nAreaShape = 1;
                        o.m_nStartJoin = o.m_nEndJoin = 1;
                        if (command == 20207)
                            static_cast<CMachMultipass&>(o).m_dTotalDepth = 7.5;
                    }, command);
                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                    run.setting.leftAllowance = process == 0 ? allowance : 0.0;
                    // The chamfer's corner below the Ø20's level stays.
                    run.setting.keep = {{{-1, 10, 0}, {2, 10, 0}, {2, 0, 0}, {0, 0, 0}, {0, 9, 0}}};
                    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                    EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                    ExpectNoGougeWithThePreventionOn(op, report, allowance);
                    const std::string warning = op.GetGenerationWarning();
                    const std::string said = "leaves up to ";
                    const std::size_t at = warning.find(said);
                    ASSERT_NE(at, std::string::npos) << warning;
                    double depth = 0.0, z = 0.0, x = 0.0;
                    ASSERT_EQ(std::sscanf(warning.c_str() + at + said.size(), "%lf of material at Z%lf X%lf", &depth,
                                          &z, &x),
                              3)
                        << warning;
                    EXPECT_LT(depth, 1.5) << warning;
                    EXPECT_TRUE(z <= -22.0 + kTolerance && z >= -25.0 - kTolerance) << warning;
                }
}

// The same neck along the part: the join along the radius at the start
// keeps the bar between the face and the area. The passes came straight
// down that join, and the 91° holder's trailing edge, 9° off the axis, lay
// across the kept bar (4.97 mm deep near Z-5), a finishing pass alone ran
// along the Ø40 through it. They come down the edge's line from the join's
// top as contour turning does, say what that leaves, and stay out of the
// bar kept beyond the area's end too (offset from that slanted line, the
// outer passes ran on past the far join, 0.16 into it). Faced along the
// part, the outer passes started round the corner at the far join and fed
// in below the slanted line, the edge 0.65 into the kept bar; from the
// join's far side facing refuses, saying where.
TEST_F(ToolpathOracleTable, TheNeckInAHighBarIsTakenAlongThePartDownItsJoin)
{
    const Part neck{"neck in a high bar",
                    {2, 0, 0},
                    {{2, 30}, {-100, 30}, {-100, 0}},
                    {0, 0, 0},
                    {{0, 20}, {-100, 20}},
                    {},
                    {{-100, 0, 0}},
                    {-10, 20, 0},
                    {-30, 20, 0},
                    {}};
    const double allowance = 0.5;
    for (int command : {20207, int(CMachMultipass::CONTOUR_FACE_ALONG_PART)})
        for (int turret : {1, 0})
            for (bool reversed : {false, true})
                for (int process : {0, 1, 5})
                    for (double total : {10.0, 12.0}) {
                        SCOPED_TRACE("command " + std::to_string(command) + ", turret " + std::to_string(turret) +
                                     (reversed ? ", reversed" : "") + ", process " + std::to_string(process) +
                                     ", total depth " + std::to_string(total));
                        auto tool = FreshDatabaseTurningTool(turret);
                        CMachMultipass op;
                        Generated run = Generate(neck, reversed, op, *tool, allowance, [&](CMachContourZeza& o) {
                            GougeChecksOn(o);
                            o.m_dCuttingEdgeClearance = o.m_dTrailingEdgeClearance = 1.5;
                            o.m_nProcess = process;
                            o.m_dDepthOfCut = 3.0;
                            o.m_nAreaShape = 1;
                            o.m_nStartJoin = o.m_nEndJoin = 1;
                            static_cast<CMachMultipass&>(o).m_dTotalDepth = total;
                        }, command);
                        EXPECT_EQ(op.m_nStartJoin, 1);
                        EXPECT_EQ(op.m_nEndJoin, 1);
                        if (command != 20207 && reversed && run.result == 0) {
                            // Facing from the join's far side may refuse, saying where.
                            ASSERT_EQ(run.messages.size(), 1u);
                            EXPECT_NE(run.messages[0].find(" at Z"), std::string::npos) << run.messages[0];
                            continue;
                        }
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        // The insert comes down the trailing edge's line from the
                        // join's top, as contour turning does, and says what it
                        // leaves below that line.
                        if (command == 20207) {
                            EXPECT_NE(op.GetGenerationWarning().find("leaves up to 9.914 of material at Z-10.000"),
                                      std::string::npos)
                                << op.GetGenerationWarning();
                        }
                        run.setting.leftAllowance = process == 0 ? allowance : 0.0;
                        run.setting.keep = {{{-10, 30, 0}, {-10, 20, 0}, {2, 20, 0}, {2, 30, 0}},
                                            {{-100, 30, 0}, {-100, 20, 0}, {-30, 20, 0}, {-30, 30, 0}}};
                        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                        ExpectNoGougeWithThePreventionOn(op, report, allowance);
                        EXPECT_LE(report.intoKept.depth, kTolerance)
                            << "at Z" << report.intoKept.where.x << " R" << report.intoKept.where.y << "\n"
                            << TraceCLRecords(op.GetMainList());
                    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

TEST_F(ToolpathOracleTable, AThreadRunsIntoItsReliefGroove)
{
    // M20 x 1.5 from Z-1 to Z-22 with its relief Ø17 from Z-22 to Z-25 before
    // a Ø30 shoulder.
    const turning_test::Points part{{0, 0, 0},     {0, 9, 0},     {-1, 10, 0},  {-22, 10, 0},
                                    {-22, 8.5, 0}, {-25, 8.5, 0}, {-25, 15, 0}, {-40, 15, 0},
                                    {-40, 0, 0}};
    const turning_test::Points kept{{0, 0, 0},     {0, 9, 0},     {-1, 9.08, 0}, {-22, 9.08, 0},
                                    {-22, 8.5, 0}, {-25, 8.5, 0}, {-25, 15, 0},  {-40, 15, 0},
                                    {-40, 0, 0}};
    // Cut towards the relief (hand and spindle differ) the thread runs out
    // into it whatever the exit distance. Cut from the relief outwards, its
    // run-up stands in the relief: an entry of 2 brings the insert's flank
    // down beside the shoulder, so only a short entry is taken.
    for (int hand : {0, 1}) {
        for (int spindle : {0, 1}) {
            for (double exit : {-15.0, -1.5, 0.0, 1.5}) {
                SCOPED_TRACE("hand " + std::to_string(hand) + " spindle " + std::to_string(spindle) +
                             " exit " + std::to_string(exit));
                const bool fromTheRelief = hand == spindle;
                if (fromTheRelief) {
                    auto tool = ThreadingTool(spindle);
                    CMachThread op;
                    CEntityList drawing;
                    std::vector<std::string> texts;
                    const Thread t{part, {-1, 10, 0}, {-22, 10, 0}, 2.0, exit, hand, kept};
                    EXPECT_EQ(GenerateThread(t, *tool, op, drawing, texts), 0);
                }
                const Thread t{part, {-1, 10, 0}, {-22, 10, 0}, fromTheRelief ? 0.5 : 2.0, exit,
                               hand, kept};
                auto tool = ThreadingTool(spindle);
                CMachThread op;
                CEntityList drawing;
                std::vector<std::string> texts;
                const int result = GenerateThread(t, *tool, op, drawing, texts);
                EXPECT_EQ(result, 1) << (texts.empty() ? "" : texts[0]);
                if (result != 1)
                    continue;
                toolpath_oracle::Setting s;
                s.tool = tool.get();
                s.insertBand = tool->dMaxThreadDepth;
                s.part = {t.kept};
                s.blank = t.part;
                s.start = {50, 40, 0};
                const auto report = toolpath_oracle::Check(op.GetMainList(), s);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            }
        }
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A disc Ø100 x 20 with a face groove from Ø40 to Ø50, 3 deep, faced from
// the axis out.
const Part kGroovedFace{"grooved face",
                        {2, 0, 0},
                        {{2, 50}, {-20, 50}, {-20, 0}},
                        {0, 0, 0},
                        {{0, 20}, {-3, 20}, {-3, 25}, {0, 25}, {0, 49}, {-1, 50}, {-20, 50}},
                        {},
                        {{-20, 0, 0}},
                        {0, 0, 0},
                        {-1, 50, 0},
                        {{{2, 1, 0}, {2, 49, 0}, {0, 49, 0}, {0, 1, 0}}}};

TEST_F(ToolpathOracleTable, FacingOverAFaceGrooveFindsItsRawMaterialAtEveryDepth)
{
    for (double depth : {0.5, 1.0, 1.5, 2.0}) {
        for (double nose : {0.4, 0.8}) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " nose " + std::to_string(nose));
            auto tool = ExternalInsert(0, nose, 1);
            CMachContourZeza op;
            Generated run = Generate(kGroovedFace, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_dDepthOfCut = depth;
            }, 20209);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance, false), "") << Describe(report);
            ExpectNoGougeWithThePreventionOn(op, report, 0.2);
        }
    }
}

// Ø40 falling on a back taper of 15 degrees to Ø30, a Ø44 collar behind.
const Part kBackTaper{"back taper",
                      {2, 0, 0},
                      {{2, 25}, {-100, 25}, {-100, 0}},
                      {0, 0, 0},
                      {{0, 19}, {-1, 20}, {-10, 20}, {-28.6603, 15}, {-40, 15}, {-40, 22},
                       {-100, 22}},
                      {},
                      {{-100, 0, 0}},
                      {0, 19, 0},
                      {-40, 22, 0},
                      {}};

TEST_F(ToolpathOracleTable, AnInsertThatCannotFollowABackTaperLeavesTheMaterialAndSaysWhere)
{
    // The 55 and 35 degree inserts (J, 93 degrees) follow the taper; they
    // plunged 0.059 mm into its foot beside each level's start. The 80
    // degree insert (L, 95 degrees) trails its edge at 5 degrees: it keeps
    // out of the taper and leaves the material at its foot (Z-28.66 Ø30),
    // 3.355 mm across at most.
    struct Row {
        int shape;
        const char* warning;
    };
    const Row rows[] = {
        {0, "The insert of operation Contour turn cannot follow the profile: gouge prevention keeps it out "
            "and leaves up to 3.355 of material at Z-28.660 X30.000. Choose an insert with a smaller nose "
            "angle or a holder that reaches the profile there."},
        {1, ""},
        {5, ""},
    };
    for (const Row& row : rows) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE("shape " + std::to_string(row.shape) + (reversed ? " reversed" : ""));
            auto tool = ExternalInsert(row.shape, 0.4, 1);
            CMachContourZeza op;
            Generated run = Generate(kBackTaper, reversed, op, *tool, 0.2, GougeChecksOn);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            ExpectNoGougeWithThePreventionOn(op, report, 0.2);
            EXPECT_EQ(op.GetGenerationWarning(), row.warning);
        }
    }
}

// A blind bore in a disc with a drilled hole Ø16: Ø40 to Z-20, Ø30 to its
// bottom at Z-35.
const Part kBlindBore{"blind bore",
                      {-50, 8, 0},
                      {{2, 8}, {2, 40}, {-50, 40}},
                      {0, 21, 0},
                      {{-1, 20}, {-20, 20}, {-20, 15}, {-35, 15}, {-35, 8}},
                      {{-50, 8, 0}, {-50, 40, 0}, {0, 40, 0}},
                      {},
                      {0, 21, 0},
                      {-35, 8, 0},
                      {{{-1, 9, 0}, {-1, 20, 0}, {-20, 20, 0}, {-20, 15, 0}, {-34, 15, 0},
                        {-34, 9, 0}}}};

// A groove Ø36 x 23 with steep walls between Ø50 collars.
const Part kSteepPocket{"steep pocket",
                        {2, 0, 0},
                        {{2, 25}, {-100, 25}, {-100, 0}},
                        {0, 25, 0},
                        {{-20, 25}, {-22, 18}, {-45, 18}, {-47, 25}, {-100, 25}},
                        {{0, 0, 0}},
                        {{-100, 0, 0}},
                        {-20, 25, 0},
                        {-47, 25, 0},
                        {}};

TEST_F(ToolpathOracleTable, RoughingKeepsTheAllowanceAtTheBottomOfABoreAndInAPocket)
{
    for (double nose : {0.4, 0.8}) {
        for (int shape : {0, 1}) {
            SCOPED_TRACE("blind bore, shape " + std::to_string(shape) + " nose " + std::to_string(nose));
            auto tool = BoringBar(shape, nose);
            CMachContourZeza op;
            Generated run = Generate(kBlindBore, false, op, *tool, 0.2, GougeChecksOn);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string("steep pocket, nose ") + std::to_string(nose) +
                         (reversed ? " reversed" : ""));
            auto tool = NeutralInsert(5, 35, nose);
            CMachContourZeza op;
            Generated run = Generate(kSteepPocket, reversed, op, *tool, 0.2, Pocket);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

TEST_F(ToolpathOracleTable, AToolWithoutHolderDataIsMeasuredByItsInsert)
{
    // A tool whose holder data are empty builds no outline; its nose, its
    // angles and its insert shape still give the insert. Down the concave
    // arc it gouges more than 3 mm with the prevention off, which is said
    // with the depth the oracle finds; with the prevention on it keeps out.
    const Part& arc = kConcaveArc;
    for (int prevention : {0, 1}) {
        SCOPED_TRACE(prevention);
        auto tool = ExternalInsert(0, 0.8, 1);
        tool->strISOHolderStyle = "";
        tool->dCuttingLength = 0.0;
        tool->dHolderWidth = 0.0;
        tool->dHolderLength = 0.0;
        CMachContourZeza op;
        Generated run = Generate(arc, false, op, *tool, 0.3, [&](CMachContourZeza& o) {
            o.m_nAreaShape = 1;
            o.m_nCuttingEdgeGougeCheck = prevention;
            o.m_nTrailingEdgeGougeCheck = prevention;
        });
        ASSERT_EQ(run.result, 1);
        // The oracle sweeps the same insert on a holder of common size.
        auto complete = ExternalInsert(0, 0.8, 1);
        complete->strISOHolderStyle = "";
        run.setting.tool = complete.get();
        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
        if (prevention == 1) {
            ExpectNoGougeWithThePreventionOn(op, report, 0.3);
            continue;
        }
        ASSERT_GT(report.intrusion.depth, 3.0) << Describe(report);
        EXPECT_NEAR(op.GetInsertIntrusion(), report.intrusion.depth, 0.3);
        const std::string text = op.GetGenerationWarning();
        EXPECT_EQ(text.rfind("The insert of operation Contour turn cuts ", 0), 0u) << text;
        EXPECT_NE(text.find("Gouge prevention is off"), std::string::npos) << text;
    }
}

TEST_F(ToolpathOracleTable, AHolderWithoutItsOwnConstructionForTheInsertIsCheckedByIt)
{
    // These holders have no construction of their own for the insert; they
    // once built no outline at all, so neither the measure nor the
    // prevention saw an insert, and the gouge down the concave arc went out
    // unsaid with the prevention on. The insert is laid at the holder's
    // approach angle: the gouge is said with the oracle's depth, and the
    // prevention keeps it out.
    const Part& arc = kConcaveArc;
    const struct {
        const char* style;
        int shape;
        double noseAngle, approach;
    } holders[] = {{"B", 1, 55, 75}, {"V", 1, 55, 72.5}};
    for (const auto& h : holders) {
        for (int prevention : {0, 1}) {
            SCOPED_TRACE(std::string(h.style) + " shape " + std::to_string(h.shape) + " prevention " +
                         std::to_string(prevention));
            auto tool = ExternalInsert(h.shape, 0.8, 1);
            tool->strISOHolderStyle = h.style;
            tool->dToolNoseAngle = h.noseAngle;
            tool->dCuttingAngle = h.approach;
            CMachContourZeza op;
            Generated run = Generate(arc, false, op, *tool, 0.3, [&](CMachContourZeza& o) {
                o.m_nAreaShape = 1;
                o.m_nCuttingEdgeGougeCheck = prevention;
                o.m_nTrailingEdgeGougeCheck = prevention;
            });
            ASSERT_EQ(run.result, 1);
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            if (prevention == 1) {
                ExpectNoGougeWithThePreventionOn(op, report, 0.3);
                continue;
            }
            ASSERT_GT(report.intrusion.depth, 0.5) << Describe(report);
            EXPECT_NEAR(op.GetInsertIntrusion(), report.intrusion.depth, 0.3);
            const std::string text = op.GetGenerationWarning();
            EXPECT_EQ(text.rfind("The insert of operation Contour turn cuts ", 0), 0u) << text;
        }
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// Plain facing with the rapid retract: once the face pass has reached the
// centre the tool leaves; it never came back down the axis to feed along
// the line that closes the area to the blank there.
TEST_F(ToolpathOracleTable, AFaceCutToTheCentreLeavesItAtOnce)
{
    for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 1}, std::pair{0.8, 0}}) {
        SCOPED_TRACE("nose " + std::to_string(nose) + ", turret " + std::to_string(turret));
        auto tool = ExternalInsert(0, nose, turret);
        CMachPlainZeza op;
        Part part = kFace;
        part.pickStart = {2, 0, 0};
        part.pickEnd = {0, 10, 0};
        part.window.clear();
        Generated run = Generate(part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
            o.m_nEndOfCutMotion = 1;
            auto& plain = static_cast<CMachPlainZeza&>(o);
            plain.m_CornerPoint = {0, 0, 0};
            plain.m_nStartOnPart = 0;
            plain.m_nEndOnPart = 0;
        }, 20172);
        ASSERT_EQ(run.result, 1);
        const CCLRecordList& list = op.GetMainList();
        rxyzcoord_record pos{50, 40, 0};
        bool atCentre = false;
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            CCLRecord* r = list.GetAt(i);
            if (r->GetType() != CL_LINEAR && r->GetType() != CL_RAPID)
                continue;
            pos = r->ComputeEndPoint(pos);
            EXPECT_FALSE(atCentre && r->GetType() == CL_LINEAR)
                << "record " << i << " feeds again to Z" << pos.x << " R" << pos.y;
            if (r->GetType() == CL_LINEAR && std::fabs(pos.y) < nose + 0.2 + 1e-3)
                atCentre = true;
        }
        EXPECT_TRUE(atCentre);
        const auto report = toolpath_oracle::Check(list, run.setting);
        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
    }
}

}  // namespace detail_toolpathOracleTest
namespace detail_toolpathOracleTest {

// Facing along the part to Ø16 on a blank whose ring from Ø20 out stands 2
// higher than the core: the passes feed in through the ring, which they
// take down no deeper at a time than the depth of cut. Joined along Z at
// the end the ring stays above the face; joined up, the face is faced out
// to the bar's diameter, ring and all (that join was refused: the blank
// split where its line ends hid the area from the pass that clips to it).
TEST_F(ToolpathOracleTable, FacingAlongThePartTakesAProudRingDownByTheDepthOfCut)
{
    Part proudFace = kFace;
    proudFace.blankStart = {1, 0, 0};
    proudFace.blank = {{1, 10}, {3, 10}, {3, 25}, {-100, 25}, {-100, 0}};
    proudFace.pickStart = {0, 0, 0};
    proudFace.pickEnd = {0, 8, 0};
    proudFace.window.clear();
    for (const auto& [depth, endJoin] : {std::pair{0.5, 0}, std::pair{1.0, 0}, std::pair{2.0, 0},
                                         std::pair{0.5, 1}, std::pair{1.0, 1}, std::pair{2.0, 1}}) {
        for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 0}}) {
            SCOPED_TRACE("depth of cut " + std::to_string(depth) + ", nose " + std::to_string(nose) +
                         ", end join " + std::to_string(endJoin));
            auto tool = ExternalInsert(0, nose, turret);
            CMachMultipass op;
            Generated run = Generate(proudFace, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_nStartJoin = 0;
                o.m_nEndJoin = endJoin;
                o.m_dDepthOfCut = depth;
                static_cast<CMachMultipass&>(o).m_dTotalDepth = 1.0;
            }, 20173);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            // The levels of the feeds across the ring, in their order.
            const CCLRecordList& list = op.GetMainList();
            rxyzcoord_record pos{50, 40, 0};
            double standing = 3.0;
            int across = 0;
            for (std::size_t i = 0; i < list.GetCount(); ++i) {
                CCLRecord* r = list.GetAt(i);
                if (r->GetType() != CL_LINEAR && r->GetType() != CL_RAPID) {
                    continue;
                }
                const rxyzcoord_record end = r->ComputeEndPoint(pos);
                const double lo = std::min(std::fabs(pos.y), std::fabs(end.y));
                const double hi = std::max(std::fabs(pos.y), std::fabs(end.y));
                const bool crossesRing = lo < 12.0 && hi > 20.0 && std::fabs(pos.x - end.x) < 1e-6;
                if (crossesRing && end.x < standing - 1e-6) {
                    EXPECT_EQ(r->GetType(), CL_LINEAR) << "record " << i;
                    EXPECT_LE(standing - end.x, depth + 1e-6) << "record " << i << " at Z" << end.x;
                    standing = end.x;
                    ++across;
                }
                pos = end;
            }
            EXPECT_GE(across, 1);
            const auto report = toolpath_oracle::Check(list, run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
    }
}

}  // namespace detail_toolpathOracleTest
namespace detail_toolpathOracleTest {

// Turning along the part where the stock on the way in stands higher above
// the pass than the depth of cut: a collar at the bar's end beside a neck
// whose layer is 1 deep. The passes take it down in levels of the depth of
// cut; along the neck no roughing feed meets more stock than that. A bar
// much thicker than the layer, beside the join along the radius, is the
// stock that join keeps: the passes come down from the join's top instead
// and take none of it.
TEST_F(ToolpathOracleTable, TurningAlongThePartTakesTheStockOnItsWayInDownByTheDepthOfCut)
{
    // A Ø40 shaft in a bar of Ø42 whose collar from Z -5 to the face stands
    // at Ø46; and the same shaft from a bar of Ø60.
    const Part collar{"collar",
                      {2, 0, 0},
                      {{2, 23}, {-5, 23}, {-5, 21}, {-100, 21}, {-100, 0}},
                      {0, 0, 0},
                      {{0, 20}, {-100, 20}},
                      {},
                      {{-100, 0, 0}},
                      {-10, 20, 0},
                      {-30, 20, 0},
                      {}};
    Part bar = collar;
    bar.blank = {{2, 30}, {-100, 30}, {-100, 0}};
    struct Case {
        const Part* part;
        double top;         // the radius the stock stands at on the way in
        double wayIn[2];    // the Z range of that stock
        bool wholeLayer;    // the layer holds all the stock along the pass
        // The stock beside the join along the radius stands over the part
        // itself where no trailing edge can come down beside it: it stays.
        bool kept;
    };
    const Case cases[] = {{&collar, 23.0, {2.0, -5.0}, true, false}, {&bar, 30.0, {2.0, -9.0}, false, true}};
    for (const Case& c : cases) {
        for (double depth : {0.5, 1.0}) {
            for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 0}}) {
                SCOPED_TRACE(std::string(c.part == &collar ? "collar" : "bar") + ", depth of cut " +
                             std::to_string(depth) + ", nose " + std::to_string(nose));
                auto tool = ExternalInsert(0, nose, turret);
                CMachMultipass op;
                Generated run = Generate(*c.part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_nStartJoin = 1;
                    o.m_nEndJoin = 1;
                    o.m_dDepthOfCut = depth;
                    static_cast<CMachMultipass&>(o).m_dTotalDepth = 1.0;
                }, 20207);
                ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                // The levels of the feeds through the stock on the way in.
                const CCLRecordList& list = op.GetMainList();
                rxyzcoord_record pos{50, 40, 0};
                double standing = c.top;
                int through = 0;
                for (std::size_t i = 0; i < list.GetCount(); ++i) {
                    CCLRecord* r = list.GetAt(i);
                    if (r->GetType() != CL_LINEAR && r->GetType() != CL_RAPID)
                        continue;
                    const rxyzcoord_record end = r->ComputeEndPoint(pos);
                    const bool crosses = std::max(pos.x, end.x) > c.wayIn[0] &&
                                         std::min(pos.x, end.x) < c.wayIn[1] &&
                                         std::fabs(pos.y - end.y) < 1e-6;
                    if (crosses && std::fabs(end.y) < standing - 1e-6) {
                        EXPECT_EQ(r->GetType(), CL_LINEAR) << "record " << i;
                        EXPECT_LE(standing - std::fabs(end.y), depth + 1e-6) << "record " << i << " at R" << end.y;
                        standing = std::fabs(end.y);
                        ++through;
                    }
                    pos = end;
                }
                if (c.kept) {
                    // Nothing comes through the bar: the passes come down the
                    // trailing edge's line from the join's top and say what
                    // they leave below it.
                    EXPECT_EQ(through, 0);
                    run.setting.keep = {{{-10, 30, 0}, {-10, 20, 0}, {2, 20, 0}, {2, 30, 0}}};
                    EXPECT_NE(op.GetGenerationWarning().find("leaves up to"), std::string::npos)
                        << op.GetGenerationWarning();
                } else {
                    EXPECT_GE(through, 2);
                }
                run.setting.measureFeeds = true;
                const auto report = toolpath_oracle::Check(list, run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                EXPECT_LE(report.intoKept.depth, kTolerance)
                    << "at Z" << report.intoKept.where.x << " R" << report.intoKept.where.y;
                if (c.wholeLayer) {
                    EXPECT_LE(report.roughFeed.depth, depth + kTolerance)
                        << "at Z" << report.roughFeed.where.x << " R" << report.roughFeed.where.y;
                    EXPECT_LE(report.finishFeed.depth, 0.2 + kTolerance)
                        << "at Z" << report.finishFeed.where.x << " R" << report.finishFeed.where.y;
                }
            }
        }
    }
}

}  // namespace detail_toolpathOracleTest
namespace detail_toolpathOracleTest {

// The face's part on a blank whose ring from Ø20 out stands 2 mm further out
// in Z than the core, faced to Ø16; and a Ø30 turned to a shoulder of Ø40
// in a bar of Ø50, joined along Z at both ends so that the Ø50 down to Ø40
// stays. The joins of both end inside the stock the operation leaves.
Part ProudFace()
{
    Part part = kFace;
    part.blankStart = {1, 0, 0};
    part.blank = {{1, 10}, {3, 10}, {3, 25}, {-100, 25}, {-100, 0}};
    part.pickStart = {0, 0, 0};
    part.pickEnd = {0, 8, 0};
    part.window.clear();
    return part;
}

const Part kShoulder{"shoulder",
                     {2, 0, 0},
                     {{2, 25}, {-100, 25}, {-100, 0}},
                     {0, 0, 0},
                     {{0, 15}, {-40, 15}, {-40, 20}, {-100, 20}},
                     {},
                     {{-100, 0, 0}},
                     {0, 15, 0},
                     {-40, 20, 0},
                     {}};

// A Ø40 shaft in a bar of Ø42 whose end stands at Ø46 up to Z -5: the neck
// from Z -10 to -30 is joined straight up to the bar at both ends, and the
// shaft goes on beyond either join. Each line to the bar is as long as the
// larger nose radius: its offset vanishes.
const Part kNeck{"neck",
                 {2, 0, 0},
                 {{2, 23}, {-5, 23}, {-5, 21}, {-100, 21}, {-100, 0}},
                 {0, 0, 0},
                 {{0, 20}, {-100, 20}},
                 {},
                 {{-100, 0, 0}},
                 {-10, 20, 0},
                 {-30, 20, 0},
                 {}};

// A contour pass whose join ends inside the stock: the roughing keeps the
// insert out of the stock beyond the join, and so does the finishing pass,
// which therefore takes no more than the allowance at the finishing feed
// (it took almost all the stock the roughing left there). Joined up to the
// bar beside a neck, the roughing reaches the line to the bar as the
// finishing pass does (it stopped a nose radius short of it, and the
// finishing feed took that strip the bar's depth deep).
TEST_F(ToolpathOracleTable, AContourPassTakesNoMoreThanTheAllowanceAtTheFinishingFeed)
{
    const Part proudFace = ProudFace();
    struct Case {
        const char* name;
        const Part* part;
        int command;
        int endJoin;
        int startJoin = 0;
        int shape = 0;
    };
    const Case cases[] = {
        {"face to Ø16, proud ring", &proudFace, 20209, 0},
        {"face to Ø20", &kFace, 20209, 0},
        {"turn to Ø40 joined along", &kShoulder, 20208, 0},
        {"turn to Ø40 joined up", &kShoulder, 20208, 1},
        {"turn the neck joined up at both ends, 80°", &kNeck, 20208, 1, 1},
        {"turn the neck joined up at both ends, 35°", &kNeck, 20208, 1, 1, 5},
    };
    const double allowance = 0.2;
    for (const Case& c : cases) {
        for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 0}}) {
            SCOPED_TRACE(std::string(c.name) + ", nose " + std::to_string(nose));
            auto tool = ExternalInsert(c.shape, nose, turret);
            CMachContourZeza op;
            Part part = *c.part;
            if (c.part == &kFace)
                part.pickEnd = {0, 10, 0};
            part.window.clear();
            Generated run = Generate(part, false, op, *tool, allowance, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_nStartJoin = c.startJoin;
                o.m_nEndJoin = c.endJoin;
                o.m_dDepthOfCut = 1.0;
            }, c.command);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            run.setting.measureFeeds = true;
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            // In an inner corner the allowance stands its diagonal deep;
            // where the pass crosses the axis the nose takes a little more.
            EXPECT_LE(report.finishFeed.depth, allowance * std::sqrt(2.0) + 0.02)
                << "record " << report.finishFeed.record << " at Z" << report.finishFeed.where.x << " R"
                << report.finishFeed.where.y;
            ExpectNoGougeWithThePreventionOn(op, report, allowance);
        }
    }
}

// On a proud ring the insert of a level cut that reaches the area's edge
// runs its body through the ring beyond the area, which the operation
// leaves: the generation says how deep and where, and says nothing where
// the insert keeps out of the stock beside the area.
TEST_F(ToolpathOracleTable, TheInsertRunningThroughTheStockBesideTheAreaIsSaid)
{
    const Part proudFace = ProudFace();
    struct Case {
        const char* name;
        const Part* part;
        int command;
        rxyzcoord_record first, second;
        int endJoin;
        toolpath_oracle::Outline kept;  // the stock beside the area, the part left out
    };
    const Case cases[] = {
        {"face to Ø16, proud ring", &proudFace, 20209, {0, 0, 0}, {0, 8, 0}, 0,
         {{0, 8, 0}, {1, 8, 0}, {1, 10, 0}, {3, 10, 0}, {3, 25, 0}, {-10, 25, 0}, {-10, 10, 0}, {0, 10, 0}}},
        {"turn to Ø40 joined up", &kShoulder, 20208, {0, 15, 0}, {-40, 20, 0}, 1,
         {{-40, 20, 0}, {-40, 25, 0}, {-100, 25, 0}, {-100, 20, 0}}},
    };
    for (const Case& c : cases) {
        for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 0}}) {
            SCOPED_TRACE(std::string(c.name) + ", nose " + std::to_string(nose));
            auto tool = ExternalInsert(0, nose, turret);
            CMachContourZeza op;
            Part part = *c.part;
            part.pickStart = c.first;
            part.pickEnd = c.second;
            part.window.clear();
            Generated run = Generate(part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_nStartJoin = 0;
                o.m_nEndJoin = c.endJoin;
                o.m_dDepthOfCut = 1.0;
            }, c.command);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            run.setting.keep = {c.kept};
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            const std::string warning = op.GetGenerationWarning();
            const std::size_t at = warning.find("runs up to ");
            if (report.intoKept.depth <= 0.01) {
                EXPECT_EQ(at, std::string::npos) << warning;
                continue;
            }
            ASSERT_NE(at, std::string::npos) << "the insert runs " << report.intoKept.depth
                                             << " deep through the stock beside the area at Z"
                                             << report.intoKept.where.x << " R" << report.intoKept.where.y
                                             << " unsaid: " << warning;
            double depth = 0.0, z = 0.0, x = 0.0;
            ASSERT_EQ(std::sscanf(warning.c_str() + at, "runs up to %lf deep through stock that the operation "
                                                        "leaves, at Z%lf X%lf", &depth, &z, &x), 3)
                << warning;
            // Measured against the stock with the part, and without it.
            EXPECT_NEAR(depth, report.intoKept.depth, 0.1 * report.intoKept.depth + 0.01) << warning;
        }
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A shop part: a Ø30 shaft with a chamfer, a groove 3 deep and a Ø37 collar
// in a bar of Ø40, turned whole by one contour operation. The roughing
// takes the groove between its levels and then goes back for the levels
// beside it: the rapid back ran along the groove's mouth through the band
// those levels had still to cut (a millimetre of it at a depth of cut of
// 3), since the rapids kept clear only of the stock the operation leaves.
TEST_F(ToolpathOracleTable, ARapidBackGoesRoundTheStockStillToBeCut)
{
    const Part grooved{"grooved shaft with a collar",
                       {2, 0, 0},
                       {{2, 20}, {-100, 20}, {-100, 0}},
                       {0, 0, 0},
                       {{0, 14}, {-1, 15}, {-20, 15}, {-20, 12}, {-23, 12}, {-23, 15}, {-40, 15},
                        {-40, 18.5}, {-50, 18.5}, {-50, 15}, {-70, 15}, {-70, 0}},
                       {},
                       {},
                       {0, 14, 0},
                       {-70, 15, 0},
                       {}};
    for (int shape : {0, 5})
        for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 0}})
            for (double depth : {0.75, 1.5, 2.0, 3.0}) {
                SCOPED_TRACE(std::string(shape == 0 ? "80°" : "35°") + " insert, nose " + std::to_string(nose) +
                             ", depth of cut " + std::to_string(depth));
                auto tool = ExternalInsert(shape, nose, turret);
                CMachContourZeza op;
                Generated run = Generate(grooved, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_dDepthOfCut = depth;
                }, 20208);
                ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                ASSERT_EQ(report.error, "");
                // The 35° insert lifts straight out of the groove: it leaves
                // the sliver its edge left along the wall at feed.
                EXPECT_EQ(report.Faults(kTolerance, shape == 0), "") << Describe(report);
                ExpectNoGougeWithThePreventionOn(op, report, 0.2);
            }
}

// Where the area's join keeps the bar beyond it (the bar's end past a face
// turned from the axis, the collar over a neck faced from the neck's
// start), the approach stands beside the profile but over the bar. Its
// plunge to the first level came down into the bar there, and the level's
// approach then left along the level at rapid through what the plunge had
// left of the bar's corner: 0.003 to 0.011 mm, too thin for the rapids'
// guard to see, and nothing said. The first level now comes down beside
// its own start, clear of the bar. Rows that ran clean stand as guards.
TEST_F(ToolpathOracleTable, TheFirstLevelIsApproachedClearOfTheBarBeyondTheJoin)
{
    struct Row {
        const Part* part;
        int command;
        int startJoin, endJoin;
        int turret;
        bool reversed;
        int process;
        // Refused as before, saying so: the one message holds this.
        const char* refusal = nullptr;
    };
    const Row rows[] = {
        // The face's top level lay 0.01 under the bar's surface, left at
        // Z0.8 over the bar's end for the pass's start at Z3. These areas
        // now take that bar too (the stub at the bar's end is roughed in
        // levels): the rows hold the approach clear of it all the same.
        {&kFace, 20208, 1, 1, 1, false, 5},
        {&kFace, 20208, 1, 1, 0, true, 5},
        {&kChamferedFace, 20208, 1, 1, 1, true, 5},
        {&kChamferedFace, 20208, 1, 1, 0, false, 5},
        // The neck faced from its start: the plunge at Ø44 into the Ø46
        // collar, the rapid out along the first level through its corner.
        {&kNeck, 20209, 0, 1, 1, false, 0},
        {&kNeck, 20209, 0, 1, 0, true, 5},
        {&kNeck, 20209, 0, 1, 1, true, 5},
        // Guards.
        {&kFace, 20208, 1, 1, 1, false, 0},
        {&kFace, 20209, 0, 0, 0, false, 5},
        {&kChamferedFace, 20209, 0, 1, 1, false, 5},
        {&kNeck, 20208, 1, 1, 1, false, 5},
        {&kNeck, 20208, 1, 0, 0, true, 0, "would fold back over itself; no toolpath was made"},
        {&kNeck, 20209, 1, 1, 0, false, 5},
        {&kNeck, 20209, 0, 0, 1, true, 0, "cannot follow the profile from its start"},
    };
    const double allowance = 0.2;
    for (const Row& row : rows)
        for (bool fresh : {true, false}) {
            SCOPED_TRACE(std::string(row.part->name) + ", command " + std::to_string(row.command) + ", joins " +
                         std::to_string(row.startJoin) + std::to_string(row.endJoin) + ", turret " +
                         std::to_string(row.turret) + (row.reversed ? ", reversed" : "") + ", process " +
                         std::to_string(row.process) + (fresh ? ", A 91°" : ", L 95°"));
            auto tool = fresh ? FreshDatabaseTurningTool(row.turret) : ExternalInsert(0, 0.8, row.turret);
            CMachContourZeza op;
            Part part = *row.part;
            part.window.clear();  // the rapids are the question here
            Generated run = Generate(part, row.reversed, op, *tool, allowance, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_nProcess = row.process;
                o.m_nStartJoin = row.startJoin;
                o.m_nEndJoin = row.endJoin;
            }, row.command);
            if (row.refusal != nullptr) {
                EXPECT_EQ(run.result, 0);
                ASSERT_EQ(run.messages.size(), 1u);
                EXPECT_NE(run.messages[0].find(row.refusal), std::string::npos) << run.messages[0];
                continue;
            }
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            run.setting.leftAllowance = row.process == 0 ? allowance : 0.0;
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report) << TraceCLRecords(op.GetMainList());
            ExpectNoGougeWithThePreventionOn(op, report, allowance);
            EXPECT_EQ(FirstFeedFault(op.GetMainList(), op.m_dRoughFeedRate), "");
            EXPECT_EQ(StraightBack(op.GetMainList()), "");
        }
}

// The Ø20 stub at the bar's end and the chamfered face, turned from the
// face: the joins, processes, holders, allowances and turrets that contour
// turning and roughing along the part are both tried with.
struct StubRow {
    const Part* part;
    int startJoin, endJoin;
    int process;
    bool fresh;  // the fresh database's A 91°, else an L 95°
    double allowance;
    int turret;
};
const StubRow kStubRows[] = {
    {&kFace, 1, 1, 5, true, 0.2, 1},          {&kFace, 1, 1, 5, false, 0.2, 0},
    {&kFace, 1, 1, 5, false, 0.5, 1},         {&kFace, 1, 1, 0, true, 0.5, 0},
    {&kFace, 1, 0, 5, true, 0.2, 0},          {&kFace, 1, 0, 5, false, 0.2, 1},
    {&kFace, 1, 0, 0, false, 0.5, 1},         {&kFace, 0, 0, 5, true, 0.2, 1},
    {&kChamferedFace, 1, 1, 5, true, 0.2, 0}, {&kChamferedFace, 1, 1, 5, false, 0.5, 1},
    {&kChamferedFace, 1, 0, 5, true, 0.5, 1}, {&kChamferedFace, 1, 0, 0, false, 0.2, 0},
    {&kChamferedFace, 0, 0, 5, false, 0.2, 1},
};

std::string StubRowName(const StubRow& row)
{
    return std::string(row.part->name) + ", joins " + std::to_string(row.startJoin) + std::to_string(row.endJoin) +
           ", process " + std::to_string(row.process) + (row.fresh ? ", A 91°" : ", L 95°") + ", allowance " +
           std::to_string(row.allowance) + ", turret " + std::to_string(row.turret);
}

// The Ø20 stub at the bar's end (and the chamfered face) turned with the
// area joined along the radius at the face. The finishing profile took the
// bar's end (its trailing edge cannot come down beside the join), the
// roughing, its allowance holding it back off the face, kept it: the
// roughing took 1.4 mm down the trailing edge's line from the join's top,
// and the finishing pass the rest, 9 to 13 mm deep at the finishing feed,
// through the bar's end. Joined along the axis at the stub's top, the line
// to the blank ran back along the bar's surface over the area: the rework
// left all of it and the nose went 0.6 to 1.2 mm into the part round the
// shoulder's top, said only as a gouge. The stub is roughed in levels and
// finished over its allowance, with no insert in the part.
TEST_F(ToolpathOracleTable, AStubAtTheBarsEndIsRoughedInLevelsWhateverItsJoins)
{
    for (const StubRow& row : kStubRows) {
        SCOPED_TRACE(StubRowName(row));
        auto tool = row.fresh ? FreshDatabaseTurningTool(row.turret) : ExternalInsert(0, 0.8, row.turret);
        CMachContourZeza op;
        Generated run = Generate(*row.part, false, op, *tool, row.allowance, [&](CMachContourZeza& o) {
            GougeChecksOn(o);
            o.m_nProcess = row.process;
            o.m_nStartJoin = row.startJoin;
            o.m_nEndJoin = row.endJoin;
        });
        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
        run.setting.leftAllowance = row.process == 0 ? row.allowance : 0.0;
        run.setting.measureFeeds = true;
        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        ExpectNoGougeWithThePreventionOn(op, report, row.allowance);
        EXPECT_LE(report.roughFeed.depth, op.m_dDepthOfCut + row.allowance + kTolerance)
            << "record " << report.roughFeed.record;
        // The allowance stands its diagonal deep in the stub's inner corner.
        EXPECT_LE(report.finishFeed.depth, row.allowance * std::sqrt(2.0) + 0.02)
            << "record " << report.finishFeed.record << " at Z" << report.finishFeed.where.x << " R"
            << report.finishFeed.where.y;
    }
}

}  // namespace detail_toolpathOracleTest



namespace detail_toolpathOracleTest {

// An insert whose edge leans back from the wall it cuts up to (a 35°
// insert on a 93° holder, 3°; the V holder's 17.5°; a facing insert's
// leading edge, 38°) leaves a sliver of stock along the wall above its
// nose, up to 0.2 mm thick. The levels lifted straight off the wall at
// rapid and took it: out of a groove, off the end of the area, back from a
// face cut to the centre (its 45° retract ran the edge into the stock left
// on the axis). A way off the wall now leaves it at feed until clear, and
// the later rapids know the sliver is there.
TEST_F(ToolpathOracleTable, ARapidOffAWallLeavesTheSliverOfALeaningEdgeAlone)
{
    // The grooved shaft of the issue and the one with a collar beside it,
    // turned from the end; the face turned to the centre.
    const Part collar{"grooved shaft with a collar",
                      {2, 0, 0},
                      {{2, 20}, {-100, 20}, {-100, 0}},
                      {0, 0, 0},
                      {{0, 14}, {-1, 15}, {-20, 15}, {-20, 12}, {-23, 12}, {-23, 15}, {-40, 15},
                       {-40, 18.5}, {-50, 18.5}, {-50, 15}, {-70, 15}, {-70, 0}},
                      {},
                      {},
                      {0, 14, 0},
                      {-70, 15, 0},
                      {}};
    Part face = kFace;
    face.window.clear();
    struct Case {
        const char* name;
        const Part* part;
        int command;
        bool neutral;  // the V holder (72.5°) in place of the J (93°)
    };
    const Case cases[] = {{"grooved shaft", &kGroovedShaft, 20208, false},
                          {"grooved shaft with a collar", &collar, 20208, false},
                          {"grooved shaft with a collar, V holder", &collar, 20208, true},
                          {"face to the centre", &face, 20209, false}};
    for (const Case& c : cases)
        for (int endOfCut : {0, 1})
            for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 1}, std::pair{0.8, 0}})
                for (double depth : {1.0, 1.5, 3.0}) {
                    SCOPED_TRACE(std::string(c.name) + (endOfCut == 1 ? ", rapid retract" : ", feed along") +
                                 ", nose " + std::to_string(nose) + ", turret " + std::to_string(turret) +
                                 ", depth of cut " + std::to_string(depth));
                    auto tool = c.neutral ? NeutralInsert(5, 35, nose) : ExternalInsert(5, nose, turret);
                    tool->nTurretPosition = turret;
                    CMachContourZeza op;
                    Generated run = Generate(*c.part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                        GougeChecksOn(o);
                        o.m_dDepthOfCut = depth;
                        o.m_nEndOfCutMotion = endOfCut;
                    }, c.command);
                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                    ASSERT_EQ(report.error, "");
                    for (const auto& rapid : report.rapidsThroughStock)
                        EXPECT_LE(rapid.depth, kTolerance) << "record " << rapid.record << " at Z" << rapid.where.x
                                                           << " R" << rapid.where.y;
                }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A narrow insert roughing beside a wall that stands on its trailing side: a
// 35° one on a V holder (72.5°) over the grooved shaft with a collar, and on
// a J holder (93°) down into a neck past a collar. With the prevention on
// the insert never enters the part; where it cannot follow the profile it
// leaves the material and says so. A level beside a wall came in by a
// straight feed from the wall's top to the level's start that swept the
// nose and the trailing edge through the wall's corner (up to 0.7 mm on the
// V holder, 0.56 mm into the collar's corner on the J holder), and a level
// a hair below the top of a corner's arc ran on through the collar.
TEST_F(ToolpathOracleTable, ANarrowInsertRoughingBesideAWallEntersNoPart)
{
    const Part collar{"grooved shaft with a collar",
                      {2, 0, 0},
                      {{2, 20}, {-100, 20}, {-100, 0}},
                      {0, 0, 0},
                      {{0, 14}, {-1, 15}, {-20, 15}, {-20, 12}, {-23, 12}, {-23, 15}, {-40, 15},
                       {-40, 18.5}, {-50, 18.5}, {-50, 15}, {-70, 15}, {-70, 0}},
                      {},
                      {},
                      {0, 14, 0},
                      {-70, 15, 0},
                      {}};
    const Part neck{"neck between collars",
                    {2, 0, 0},
                    {{2, 20}, {-70, 20}, {-70, 0}},
                    {0, 0, 0},
                    {{0, 18}, {-1, 19}, {-10, 19}, {-10, 15}, {-30, 15}, {-30, 19}, {-45, 19}, {-45, 0}},
                    {},
                    {},
                    {-10, 19, 0},
                    {-30, 19, 0},
                    {}};
    struct Case {
        const Part* part;
        bool neutral;  // the V holder (72.5°) in place of the J (93°)
        int shape = 5;
    };
    // The 55° insert on the V holder with a small nose plunged through the
    // collar's corner: the plunge beside a level's start met the collar's
    // top and the arc of its corner, and took them for a profile that rises
    // and falls again above the plunge.
    const Case cases[] = {{&collar, true}, {&collar, false}, {&neck, true}, {&neck, false}, {&neck, true, 1}};
    for (const Case& c : cases)
        for (int endOfCut : {0, 1})
            for (double nose : {0.2, 0.4, 0.8})
                for (double depth : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}) {
                    SCOPED_TRACE(std::string(c.part->name) + (c.neutral ? ", V holder" : ", J holder") +
                                 (c.shape == 5 ? ", 35°" : ", 55°") +
                                 (endOfCut == 1 ? ", rapid retract" : ", feed along") + ", nose " +
                                 std::to_string(nose) + ", depth of cut " + std::to_string(depth));
                    auto tool = c.neutral ? NeutralInsert(c.shape, c.shape == 5 ? 35 : 55, nose)
                                          : ExternalInsert(c.shape, nose, 1);
                    CMachContourZeza op;
                    Generated run = Generate(*c.part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                        GougeChecksOn(o);
                        o.m_dDepthOfCut = depth;
                        o.m_nEndOfCutMotion = endOfCut;
                    }, 20208);
                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                    ASSERT_EQ(report.error, "");
                    ExpectNoGougeWithThePreventionOn(op, report, 0.2);
                }
}

}  // namespace detail_toolpathOracleTest


namespace detail_toolpathOracleTest {

// Shop parts turned and faced with the narrow inserts (55° and 35° on a J
// holder) at depths of cut either side of their walls' heights: a shaft
// from a casting, a shaft with an undercut into the shoulder, and plain
// facing to the centre, whose rapid retract at 45 degrees ran the leading
// edge of the 35° insert into the stock it leaves on the axis (0.04 mm).
TEST_F(ToolpathOracleTable, NarrowInsertsTakeNoStockAtRapidOnShopParts)
{
    const Part cast{"cast shaft",
                    {2, 0, 0},
                    {{2, 12}, {-18, 12}, {-18, 17.5}, {-38, 17.5}, {-40, 22}, {-80, 22}, {-80, 0}},
                    {0, 0, 0},
                    {{0, 9}, {-1, 10}, {-20, 10}, {-20, 15}, {-40, 15}, {-45, 20}, {-70, 20}, {-70, 0}},
                    {},
                    {},
                    {0, 9, 0},
                    {-70, 20, 0},
                    {}};
    // Ø30 to a Ø40 shoulder, undercut 0.3 deep into the Ø30 and 0.2 into
    // the shoulder's face.
    const Part undercut{"undercut",
                        {2, 0, 0},
                        {{2, 25}, {-100, 25}, {-100, 0}},
                        {0, 0, 0},
                        {{0, 14}, {-1, 15}, {-27.5, 15}, {-28, 14.7}, {-30.2, 14.7}, {-30.2, 20}, {-60, 20},
                         {-60, 0}},
                        {},
                        {},
                        {0, 14, 0},
                        {-60, 20, 0},
                        {}};
    Part face = kFace;
    face.pickStart = {2, 0, 0};
    face.pickEnd = {0, 10, 0};
    face.window.clear();
    struct Case {
        const Part* part;
        int command;
    };
    const Case cases[] = {{&cast, 20208}, {&undercut, 20208}, {&face, 20172}};
    for (const Case& c : cases)
        for (int shape : {1, 5})
            for (int endOfCut : {0, 1})
                for (const auto& [nose, turret] : {std::pair{0.4, 1}, std::pair{0.8, 0}})
                    for (double depth : {1.0, 3.0}) {
                        SCOPED_TRACE(std::string(c.part->name) + ", shape " + std::to_string(shape) +
                                     (endOfCut == 1 ? ", rapid retract" : ", feed along") + ", nose " +
                                     std::to_string(nose) + ", depth of cut " + std::to_string(depth));
                        auto tool = ExternalInsert(shape, nose, turret);
                        std::unique_ptr<CMachContourZeza> op;
                        if (c.command == 20172)
                            op = std::make_unique<CMachPlainZeza>();
                        else
                            op = std::make_unique<CMachContourZeza>();
                        Generated run = Generate(*c.part, false, *op, *tool, 0.2, [&](CMachContourZeza& o) {
                            GougeChecksOn(o);
                            o.m_dDepthOfCut = depth;
                            o.m_nEndOfCutMotion = endOfCut;
                            if (auto* plain = dynamic_cast<CMachPlainZeza*>(&o)) {
                                plain->m_CornerPoint = {0, 0, 0};
                                plain->m_nStartOnPart = 0;
                                plain->m_nEndOnPart = 0;
                            }
                        }, c.command);
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        const auto report = toolpath_oracle::Check(op->GetMainList(), run.setting);
                        EXPECT_EQ(report.Faults(kTolerance, false), "") << Describe(report);
                        ExpectNoGougeWithThePreventionOn(*op, report, 0.2);
                    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A bore of three steps and a bottom in a tube r 8 to 25, and a shaft of
// three steps in a bar of Ø40. An area picked up to the foot of a step (or
// to the bottom's corner) has its line to the blank on the next step's
// wall: the roughing touched that wall and left it no allowance, where it
// leaves the allowance on a wall within the area.
const Part kSteppedBore{"stepped bore",
                        {-70, 8, 0},
                        {{2, 8}, {2, 25}, {-70, 25}},
                        {0, 17, 0},
                        {{-1, 16}, {-20, 16}, {-20, 12}, {-40, 12}, {-40, 10}, {-55, 10}, {-55, 8}},
                        {{-70, 25, 0}, {0, 25, 0}},
                        {},
                        {0, 17, 0},
                        {-20, 16, 0},
                        {}};

const Part kSteppedShaft{"stepped shaft",
                         {2, 0, 0},
                         {{2, 20}, {-70, 20}, {-70, 0}},
                         {0, 11, 0},
                         {{-1, 12}, {-20, 12}, {-20, 15}, {-40, 15}, {-40, 17}, {-55, 17}, {-55, 20}},
                         {{0, 0, 0}},
                         {{-55, 0, 0}},
                         {0, 11, 0},
                         {-20, 12, 0},
                         {}};

TEST_F(ToolpathOracleTable, AnAreaEndingAtAStepLeavesTheAllowanceOnTheStepsWall)
{
    struct Case {
        const char* name;
        const Part* part;
        rxyzcoord_record end;
        Outline window;
    };
    const Case cases[] = {
        {"bore up to the first step", &kSteppedBore, {-20, 16, 0},
         {{-1, 8, 0}, {-1, 16, 0}, {-19, 16, 0}, {-19, 8, 0}}},
        {"bore up to the second step", &kSteppedBore, {-40, 12, 0},
         {{-1, 8, 0}, {-1, 16, 0}, {-20, 16, 0}, {-20, 12, 0}, {-39, 12, 0}, {-39, 8, 0}}},
        {"bore up to the bottom", &kSteppedBore, {-55, 10, 0},
         {{-1, 8, 0}, {-1, 16, 0}, {-20, 16, 0}, {-20, 12, 0}, {-40, 12, 0}, {-40, 10, 0}, {-54, 10, 0},
          {-54, 8, 0}}},
        {"bore with its bottom", &kSteppedBore, {-55, 8, 0},
         {{-1, 8, 0}, {-1, 16, 0}, {-20, 16, 0}, {-20, 12, 0}, {-40, 12, 0}, {-40, 10, 0}, {-55, 10, 0},
          {-55, 8, 0}}},
        {"shaft up to the first step", &kSteppedShaft, {-20, 12, 0},
         {{-1, 20, 0}, {-1, 12, 0}, {-19, 12, 0}, {-19, 20, 0}}},
        {"shaft up to the last step", &kSteppedShaft, {-55, 17, 0},
         {{-1, 20, 0}, {-1, 12, 0}, {-20, 12, 0}, {-20, 15, 0}, {-40, 15, 0}, {-40, 17, 0}, {-54, 17, 0},
          {-54, 20, 0}}},
    };
    for (const Case& c : cases)
        for (int shape : {0, 1})
            for (double nose : {0.4, 0.8})
                for (double depth : {0.75, 1.5, 2.5}) {
                    SCOPED_TRACE(std::string(c.name) + (shape == 0 ? ", 80°" : ", 55°") + " insert, nose " +
                                 std::to_string(nose) + ", depth of cut " + std::to_string(depth));
                    std::unique_ptr<CToolData> tool;
                    if (c.part == &kSteppedBore)
                        tool = BoringBar(shape, nose);
                    else
                        tool = ExternalInsert(shape, nose, 1);
                    CMachContourZeza op;
                    Part part = *c.part;
                    part.pickEnd = c.end;
                    part.window = {c.window};
                    Generated run = Generate(part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                        GougeChecksOn(o);
                        o.m_dDepthOfCut = depth;
                    });
                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                    EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A Ø30 neck between two Ø38 collars in a bar of Ø40, picked from corner to
// corner of the collars: the line to the bar at the start runs along the
// first collar's top. The roughing kept no allowance on that top and cut
// into the collar's corner (0.2 to 0.25 mm) on its way into the neck.
TEST_F(ToolpathOracleTable, ANeckPickedFromTheCollarsCornerKeepsTheAllowanceOnTheCollar)
{
    const Part neck{"neck between collars",
                    {2, 0, 0},
                    {{2, 20}, {-70, 20}, {-70, 0}},
                    {0, 0, 0},
                    {{0, 18}, {-1, 19}, {-10, 19}, {-10, 15}, {-30, 15}, {-30, 19}, {-45, 19}, {-45, 0}},
                    {},
                    {},
                    {-10, 19, 0},
                    {-30, 19, 0},
                    {}};
    for (double nose : {0.4, 0.8})
        for (double depth : {0.75, 1.0, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE("nose " + std::to_string(nose) + ", depth of cut " + std::to_string(depth));
            auto tool = ExternalInsert(0, nose, 1);
            CMachContourZeza op;
            Generated run = Generate(neck, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_dDepthOfCut = depth;
            });
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_TRUE(report.rapidsThroughStock.empty()) << Describe(report);
            ExpectNoGougeWithThePreventionOn(op, report, 0.2);
        }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// An insert of the shape on a holder of the style and approach angle, left
// hand.
std::unique_ptr<CToolExtZeza> InsertOn(int shape, const char* style, double approach, double noseRadius)
{
    auto tool = ExternalInsert(shape, noseRadius, 1);
    tool->strISOHolderStyle = style;
    tool->dCuttingAngle = approach;
    return tool;
}

// A 55° insert (D) on a holder of the style and approach angle, left hand.
std::unique_ptr<CToolExtZeza> RhombicInsertOn(const char* style, double approach, double noseRadius)
{
    return InsertOn(1, style, approach, noseRadius);
}

// A trigon (W, 80°) on a neutral holder, turned by the angle.
std::unique_ptr<CToolExtZeza> TrigonOnANeutralHolder(double noseRadius, double rotation)
{
    auto tool = NeutralInsert(6, 80, noseRadius);
    tool->dCuttingLength = 6.5;
    tool->dRotationAngle = rotation;
    return tool;
}

// Facing to the centre with the prevention on, by holder. A 35° insert on
// a V holder (72.5°) and a 55° insert on an N holder (63°) lean their
// trailing edge back past the radial face (17.5° and 27° beyond it), so
// they cannot follow a face down: the path leaves the face where the edge
// would come down on it, climbs a shoulder's face along the edge's line,
// leaves what it cannot reach and says so; a face it cannot start on is
// refused with where. The N holder's reference point is the nose's lowest
// point, not the corner of the square about it as on the other left-hand
// holders: a path for the corner ran its nose into the face. The K
// holders' is the corner above the nose: a path for the one below ran the
// nose twice its radius into the face. The other holders a 55° insert
// takes, the K holders (an 80° or 55° insert at 95°, a square one at
// 90°), the F holders (an 80° or 55° insert at 95°, an 80° one at 90°)
// and the C holder follow the faces and leave nothing.
TEST_F(ToolpathOracleTable, AnInsertFacingEntersNoPartWhateverItsHolder)
{
    struct Holder {
        const char* what;
        std::function<std::unique_ptr<CToolExtZeza>(double nose)> make;
        bool leaves;  // its trailing edge leans back past the face
        // Picked from the bar's edge to the axis: so a tool turned -90
        // faces toward the axis (picked the other way it would face out).
        bool fromTheBar = false;
        // Its trailing edge leans back too far to come down the shoulder's
        // face at all.
        bool refusesTheShoulder = false;
    };
    const Holder holders[] = {
        {"35° on V", [](double nose) { return NeutralInsert(5, 35, nose); }, true},
        {"55° on N", [](double nose) { return RhombicInsertOn("N", 63, nose); }, true},
        {"55° on A", [](double nose) { return RhombicInsertOn("A", 91, nose); }, false},
        {"55° on F", [](double nose) { return RhombicInsertOn("F", 91, nose); }, false},
        {"55° on H", [](double nose) { return RhombicInsertOn("H", 107.5, nose); }, false},
        {"55° on J", [](double nose) { return RhombicInsertOn("J", 93, nose); }, false},
        {"55° on L", [](double nose) { return RhombicInsertOn("L", 95, nose); }, false},
        {"55° on Q", [](double nose) { return RhombicInsertOn("Q", 117.5, nose); }, false},
        {"55° on U", [](double nose) { return RhombicInsertOn("U", 93, nose); }, false},
        {"80° on K", [](double nose) { return InsertOn(0, "K", 95, nose); }, false},
        {"55° on K at 95", [](double nose) { return RhombicInsertOn("K", 95, nose); }, false},
        {"80° on F", [](double nose) { return InsertOn(0, "F", 95, nose); }, false},
        {"55° on F at 95", [](double nose) { return InsertOn(1, "F", 95, nose); }, false},
        {"80° on F at 90", [](double nose) { return InsertOn(0, "F", 90, nose); }, false},
        {"90° S on K at 90", [](double nose) { return InsertOn(3, "K", 90, nose); }, false},
        {"80° on C", [](double nose) { return InsertOn(0, "C", 91, nose); }, false},
        {"80° W neutral", [](double nose) { return TrigonOnANeutralHolder(nose, 0.0); }, true, false, true},
        {"80° W neutral turned -90", [](double nose) { return TrigonOnANeutralHolder(nose, -90.0); }, true, true},
    };
    Part shoulder = kFace;
    shoulder.window.clear();
    // A chamfered face: the chamfer rises steeper than the edge, the face
    // after it does not.
    const Part& chamfered = kChamferedFace;
    // A face dished by 1 mm: an edge leaning back can follow none of it.
    const Part dished{"dished face",
                      {2, 0, 0},
                      {{2, 25}, {-100, 25}, {-100, 0}},
                      {0, 0, 0},
                      {{-1, 20}, {-6, 25}, {-100, 25}},
                      {},
                      {{-100, 0, 0}},
                      {0, 0, 0},
                      {-1, 20, 0},
                      {}};
    for (const Holder& holder : holders) {
        // Turned, the trigon's trailing edge stands off the dished face:
        // it faces it with the other parts below.
        if (!holder.leaves || holder.fromTheBar)
            continue;
        for (int turret : {1, 0})
            for (bool alongPart : {false, true}) {
                SCOPED_TRACE(std::string(holder.what) + ", dished face, turret " +
                             std::to_string(turret) + (alongPart ? ", along the part" : ""));
                auto tool = holder.make(0.4);
                tool->nTurretPosition = turret;
                std::unique_ptr<CMachContourZeza> made;
                if (alongPart)
                    made = std::make_unique<CMachMultipass>();
                else
                    made = std::make_unique<CMachContourZeza>();
                CMachContourZeza& op = *made;
                Generated run = Generate(dished, holder.fromTheBar, op, *tool, 0.2, [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    if (alongPart)
                        static_cast<CMachMultipass&>(o).m_dTotalDepth = 2.0;
                }, alongPart ? CMachMultipass::CONTOUR_FACE_ALONG_PART : 20209);
                EXPECT_EQ(run.result, 0);
                ASSERT_EQ(run.messages.size(), 1u);
                EXPECT_EQ(run.messages[0].rfind("The insert of operation Contour turn cannot follow the profile "
                                                "from its start at Z-0.800 X40.",
                                                0),
                          0u)
                    << run.messages[0];
                EXPECT_TRUE(op.GetMainList().IsEmpty());
            }
    }
    // The levels and the end of each cut matter where the path leaves the
    // face; a holder that follows it is held to one way of cutting.
    for (const Holder& holder : holders)
        for (const Part* part : holder.fromTheBar ? std::vector<const Part*>{&shoulder, &chamfered, &dished}
                                                  : std::vector<const Part*>{&shoulder, &chamfered})
            for (int turret : {1, 0})
                for (int endOfCut : holder.leaves ? std::vector<int>{0, 1} : std::vector<int>{0})
                    for (double nose : {0.4, 0.8})
                        for (double depth :
                             holder.leaves ? std::vector<double>{1.0, 3.0} : std::vector<double>{3.0}) {
                            SCOPED_TRACE(std::string(holder.what) + ", " + part->name + ", turret " +
                                         std::to_string(turret) +
                                         (endOfCut == 1 ? ", rapid retract" : ", feed along") + ", nose " +
                                         std::to_string(nose) + ", depth of cut " + std::to_string(depth));
                            auto tool = holder.make(nose);
                            tool->nTurretPosition = turret;
                            CMachContourZeza op;
                            Generated run = Generate(*part, holder.fromTheBar, op, *tool, 0.2, [&](CMachContourZeza& o) {
                                GougeChecksOn(o);
                                o.m_dDepthOfCut = depth;
                                o.m_nEndOfCutMotion = endOfCut;
                            }, 20209);
                            if (holder.refusesTheShoulder && part == &shoulder) {
                                EXPECT_EQ(run.result, 0);
                                ASSERT_EQ(run.messages.size(), 1u);
                                EXPECT_EQ(run.messages[0].rfind("The insert of operation Contour turn cannot follow "
                                                                "the profile from its start at Z-9.800 X50.",
                                                                0),
                                          0u)
                                    << run.messages[0];
                                EXPECT_TRUE(op.GetMainList().IsEmpty());
                                continue;
                            }
                            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                            ASSERT_EQ(report.error, "");
                            ExpectNoGougeWithThePreventionOn(op, report, 0.2);
                            if (holder.leaves)
                                EXPECT_NE(op.GetGenerationWarning().find("leaves up to"), std::string::npos)
                                    << op.GetGenerationWarning();
                            else
                                EXPECT_EQ(op.GetGenerationWarning(), "");
                        }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// Holders whose reference point sits elsewhere than their hand would have
// it. Left hand holders that put it on the nose, at its lowest point,
// rather than at the corner of the square about it: style N with each of
// its inserts, and a holder of each other style that builds its insert so
// (E, M, the triangles of A and of the styles without a set of their own,
// the squares of B, D, R and T). And the neutral holder with a trigon (W),
// the one neutral insert whose reference point is the corner of the square
// about the nose, not its lowest point: turned either way along the part,
// toward the chuck and away from it. Turning a shaft's steps and a recess
// with the prevention on, on either turret, the nose stops at the walls: a
// path for the wrong point ran it a radius into them (the other styles are
// held to one nose: the fault grows with it). And style K, whose holders
// put it at the corner of that square above the nose, not below it: an 80°
// or 55° insert at 95° and a square one at 90° turning the shaft's steps, where a
// path for the corner below ran the nose twice its radius into the walls.
// The same holders left and right hand in a recess whose walls reach the
// bar's surface, and right hand turning away from the chuck beside the
// shaft's collar and from a shoulder that reaches the bar: the roughing met
// the bar and laid its levels for the nose's lowest point, and the
// finishing pass came back down to the bar at its end, so the nose ran
// along the bar's surface twice its radius into the part, the first level
// took the trailing edge into the collar, and the pass's end took it into
// the shoulder (an S insert at 90° was refused in the recess with "Error
// no. 1002"; turning away from the collar its edge along the axis cannot
// start down the collar's face, and is refused).
//
// Styles F, K and U carry their insert with its lower edge at the approach
// angle less 90 and the other the nose angle above it; the prevention takes
// the lower one as the trailing edge, as it does on an L holder with the
// same insert. Taken the other way round, an F holder's 80° or 55° insert at
// 95° was let down a recess's wall (left hand, over 6 mm into it) and a
// collar's side (right hand, turning away from the chuck, over 3 mm), and
// so was a U holder's 55° insert at 93°. An F holder at 90°, and a C holder
// whatever its angle, trail an edge along the axis: the prevention keeps
// them out of the recess and says what they leave there (with the
// prevention off for an edge at 0° they ran the recess's depth into its
// wall).
TEST_F(ToolpathOracleTable, AHolderTurnsIntoNoPartWhereverItsReferencePointSits)
{
    struct Holder {
        const char* style;
        int shape;
        double noseAngle, approach;
        int hand = 0;
        std::vector<const Part*> parts{&kShaft, &kRecess};
    };
    const Holder holders[] = {{"N", 1, 55, 63},      {"N", 0, 80, 63},      {"N", 4, 60, 63},
                              {"E", 4, 60, 60},      {"M", 0, 80, 50},      {"A", 4, 60, 91},
                              {"P", 4, 60, 91},      {"B", 3, 90, 75},      {"D", 3, 90, 45},
                              {"R", 3, 90, 75},      {"T", 3, 90, 60},      {"V", 6, 80, 72.5, 2},
                              {"K", 0, 80, 95, 0},   {"K", 3, 90, 90, 0},   {"K", 1, 55, 95, 0},
                              {"K", 1, 55, 95, 1},
                              {"K", 0, 80, 95, 1, {&kShaft, &kRecess, &kFace}},
                              {"K", 3, 90, 90, 1, {&kRecess}},
                              {"F", 0, 80, 95, 0},   {"F", 0, 80, 95, 1},   {"F", 1, 55, 95, 0},
                              {"F", 1, 55, 95, 1},   {"F", 0, 80, 90, 0},   {"U", 1, 55, 93, 0},
                              {"U", 1, 55, 93, 1},   {"L", 0, 80, 95, 1},   {"C", 0, 80, 91, 0},
                              {"F", 0, 80, 90, 1, {&kRecess}},              {"C", 0, 80, 91, 1, {&kRecess}}};
    for (const Holder& h : holders)
        for (const Part* part : h.parts)
            for (int turret : {1, 0})
                for (double nose : std::string("NKFUC").find(h.style[0]) != std::string::npos || h.hand == 2
                                       ? std::vector<double>{0.4, 0.8}
                                       : std::vector<double>{0.8})
                    // A right hand holder turns away from the chuck.
                    for (bool reversed : h.hand == 2 ? std::vector<bool>{false, true}
                                                     : std::vector<bool>{h.hand == 1}) {
                        SCOPED_TRACE(std::string(h.style) + " shape " + std::to_string(h.shape) + " at " +
                                     std::to_string(h.approach) + " hand " + std::to_string(h.hand) + ", " +
                                     part->name + ", turret " + std::to_string(turret) + ", nose " +
                                     std::to_string(nose) + (reversed ? ", reversed" : ""));
                        auto tool = ExternalInsert(h.shape, nose, turret);
                        tool->strISOHolderStyle = h.style;
                        tool->dToolNoseAngle = h.noseAngle;
                        tool->dCuttingAngle = h.approach;
                        tool->iToolHand = h.hand;
                        CMachContourZeza op;
                        Generated run = Generate(*part, reversed, op, *tool, 0.2, GougeChecksOn);
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                        ASSERT_EQ(report.error, "");
                        ExpectNoGougeWithThePreventionOn(op, report, 0.2);
                        if ((h.style[0] == 'C' || (h.style[0] == 'F' && h.approach == 90.0)) && part == &kRecess) {
                            EXPECT_NE(op.GetGenerationWarning().find("leaves up to 7.000"), std::string::npos)
                                << op.GetGenerationWarning();
                        }
                    }
}

// Style K's holders (an 80° or 55° insert at 95°, a square one at 90°) on the
// operations that run along the part, on the plain turning and on the
// single finishing pass, either turret, with the prevention on: their
// reference point, the corner above the nose, is the one every pass
// takes, and the nose keeps out of the part. Right hand, turning away from
// the chuck, the single pass and the passes along a neck joined up to the
// bar start beside a wall: the square insert's edge along the axis cannot
// start down it and is refused, as in contour turning.
TEST_F(ToolpathOracleTable, AKHolderAlongThePartAndOnThePlainAndSinglePassTurnsIntoNoPart)
{
    struct Holder {
        int shape;
        double noseAngle, approach;
    };
    enum Kind { Along, Plain, Single };
    struct Run {
        const char* what;
        const Part* part;
        Kind kind;
        int command;
        int hand;
        bool refusedForTheSquare = false;
    };
    // The shoulder turned plain to Ø30 from the bar's end.
    Part shoulder = kShoulder;
    shoulder.pickStart = {2, 20, 0};
    shoulder.pickEnd = {-40, 15, 0};
    const Holder holders[] = {{0, 80, 95}, {3, 90, 90}, {1, 55, 95}};
    const Run runs[] = {{"along the shaft", &kShaft, Along, 20207, 0},
                        {"along the neck", &kNeck, Along, 20207, 0},
                        {"along the neck", &kNeck, Along, 20207, 1, true},
                        {"facing along", &kFace, Along, 20173, 0},
                        {"plain turning to the shoulder", &shoulder, Plain, 20171, 0},
                        {"single pass on the shaft", &kShaft, Single, 20208, 0},
                        {"single pass on the shaft", &kShaft, Single, 20208, 1, true},
                        {"single pass in the recess", &kRecess, Single, 20208, 0},
                        {"single pass in the recess", &kRecess, Single, 20208, 1}};
    for (const Holder& h : holders)
        for (const Run& r : runs)
            for (int turret : {1, 0})
                for (double nose : {0.4, 0.8}) {
                    SCOPED_TRACE(std::string(r.what) + ", shape " + std::to_string(h.shape) + " hand " +
                                 std::to_string(r.hand) + ", turret " + std::to_string(turret) + ", nose " +
                                 std::to_string(nose));
                    auto tool = ExternalInsert(h.shape, nose, turret);
                    tool->strISOHolderStyle = "K";
                    tool->dToolNoseAngle = h.noseAngle;
                    tool->dCuttingAngle = h.approach;
                    tool->iToolHand = r.hand;
                    // A right hand holder turns away from the chuck.
                    const bool reversed = r.hand == 1;
                    std::unique_ptr<CMachContourZeza> op;
                    if (r.kind == Along)
                        op = std::make_unique<CMachMultipass>();
                    else if (r.kind == Plain)
                        op = std::make_unique<CMachPlainZeza>();
                    else
                        op = std::make_unique<CMachSinglePass>();
                    const double allowance = r.kind == Single ? 0.0 : 0.2;
                    Generated run = Generate(*r.part, reversed, *op, *tool, allowance, [&](CMachContourZeza& o) {
                        GougeChecksOn(o);
                        if (auto* multi = dynamic_cast<CMachMultipass*>(&o)) {
                            multi->m_dTotalDepth = r.part == &kNeck ? 1.0 : 4.0;
                            if (r.part == &kNeck)
                                o.m_nStartJoin = o.m_nEndJoin = 1;
                        }
                        if (auto* plain = dynamic_cast<CMachPlainZeza*>(&o)) {
                            plain->m_CornerPoint = {-40, 15, 0};
                            plain->m_nStartOnPart = 0;
                            plain->m_nEndOnPart = 0;
                        }
                        if (r.kind == Single) {
                            o.m_nOperationType = CMachSinglePass::FINISH_TURN;
                            o.m_nProcess = 1;
                        }
                    }, r.command);
                    if (r.refusedForTheSquare && h.shape == 3) {
                        EXPECT_EQ(run.result, 0);
                        ASSERT_EQ(run.messages.size(), 1u);
                        EXPECT_NE(run.messages[0].find("its trailing edge leans back past the face"), std::string::npos)
                            << run.messages[0];
                        continue;
                    }
                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                    // The passes along the part take their total depth off
                    // the profile only; the single pass's stock is the part
                    // with its allowance.
                    run.setting.window.clear();
                    if (r.kind == Single)
                        run.setting.blank.clear();
                    const auto report = toolpath_oracle::Check(op->GetMainList(), run.setting);
                    ASSERT_EQ(report.error, "");
                    ExpectNoGougeWithThePreventionOn(*op, report, allowance);
                }
}

// A K holder at its standard 75° is a facing holder: its lower edge runs 15°
// below the line of a turn, so the square insert's far corner (and the
// 55° one's) lies below the nose. Turning the shaft along the part, the
// prevention cannot keep that edge out of the diameter just turned: no
// path is kept, and the message names how deep the insert would cut (3.08
// for the square insert with a nose of 0.4, as deep as the path really
// went). Facing, the same holders keep out of the part and say what the
// lower edge leaves on the Ø20.
TEST_F(ToolpathOracleTable, AKHolderAtItsStandardAngleTurningAlongThePartIsRefusedSayingHowDeepItWouldCut)
{
    for (int shape : {3, 1})
        for (int turret : {1, 0})
            for (double nose : {0.4, 0.8})
                for (int command : {20208, 20209}) {
                    SCOPED_TRACE("shape " + std::to_string(shape) + ", turret " + std::to_string(turret) + ", nose " +
                                 std::to_string(nose) + ", command " + std::to_string(command));
                    auto tool = InsertOn(shape, "K", 75, nose);
                    tool->dToolNoseAngle = shape == 3 ? 90 : 55;
                    tool->nTurretPosition = turret;
                    CMachContourZeza op;
                    Generated run = Generate(command == 20208 ? kShaft : kFace, false, op, *tool, 0.2, GougeChecksOn,
                                             command);
                    if (command == 20209) {
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                        ASSERT_EQ(report.error, "");
                        ExpectNoGougeWithThePreventionOn(op, report, 0.2);
                        const std::string warning = op.GetGenerationWarning();
                        EXPECT_NE(warning.find("leaves up to"), std::string::npos) << warning;
                        continue;
                    }
                    EXPECT_EQ(run.result, 0);
                    EXPECT_TRUE(op.GetMainList().IsEmpty());
                    EXPECT_GT(op.GetInsertIntrusion(), 1.0);
                    char said[48];
                    std::snprintf(said, sizeof said, "would cut %.3f deep", op.GetInsertIntrusion());
                    ASSERT_EQ(run.messages.size(), 1u);
                    EXPECT_NE(run.messages[0].find(said), std::string::npos) << run.messages[0];
                    EXPECT_NE(run.messages[0].find("no toolpath was made"), std::string::npos) << run.messages[0];
                    if (shape == 3 && nose == 0.4) {
                        EXPECT_NEAR(op.GetInsertIntrusion(), 3.08, 0.001);
                    }
                }
}

// A Ø30 shaft from the part's end to Z-60 behind a Ø40 collar towards the
// chuck, in a bar of Ø50.
const Part kCollaredShaft{"collared shaft",
                          {2, 0, 0},
                          {{2, 25}, {-100, 25}, {-100, 0}},
                          {0, 0, 0},
                          {{0, 15}, {-60, 15}, {-60, 20}, {-100, 20}},
                          {},
                          {{-100, 0, 0}},
                          {0, 15, 0},
                          {-60, 20, 0},
                          {}};

// Right-hand K and L holders with an 80° insert at 95°, turning away from
// the chuck from a collar's corner, with the prevention on, either turret.
// Their trailing edge rises 5° behind the nose, so it cannot come down the
// collar's face: the path leaves the corner along that edge's line and
// says what it leaves. Along the part the trailing edge's line met nothing
// further on the profile, which was left as drawn: the passes came down the
// face with that edge 3.6 mm into the collar, and the roughing ran along
// the collar's top without its allowance. Contour turning did leave the
// wall, but its roughing ran the nose past the part's end chamfer, by the
// allowance, through the bar's end that the operation leaves. Facing along
// the part with these holders, on faces that look towards the tailstock,
// the part stands on the tool's side of the faces: that is refused, saying
// where (the passes and their retracts ran 12.5 mm deep through it).
// Joined along the axis at the part's end, the join runs the way the frame
// takes the bar's free end to lie, towards the chuck: through the part
// (contour turning went 6 to 11 mm into it, the along-part operation
// 3.6 mm), which
// is refused, saying where. Left-hand holders towards the chuck, the
// mirror image, keep out of the part with the same joins. Joined along the
// radius at the part's end and along the axis at the collar, their joins
// cross: the axial one runs from the collar's corner back over the neck.
// The area crosses itself, and the finishing pass went round the collar's
// corner into it by the nose's radius; that is refused, saying where the
// joins cross. Along the part the passes come in along the axis over the
// collar's top, and keep its allowance there: joined along the radius at
// the collar's corner, the roughing profile started on the corner below
// that allowance, and the passes ran along the top with none of it left;
// joined along the axis, a pass came in at the height where the nose
// leaves the corner down the trailing edge's line, 0.0015 to 0.003 into it.
// Roughing alone, the K holder's climb at the part's end stops short of the
// corner inside the stock: the approach and the retracts then stood 1 mm
// over the bar by the reference point, which lies above that holder's nose,
// and a nose of 0.8 ran 0.6 mm through the bar at rapid.
TEST_F(ToolpathOracleTable, ARightHandHolderAwayFromACollarKeepsOutOfThePart)
{
    enum Kind { Along, Contour, FacingAlong };
    using Joins = std::vector<std::pair<int, int>>;  // at the start, at the end
    const Joins every{{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    struct Run {
        const Part* part;
        Kind kind;
        int command;
        int hand;
        Joins joins;
        bool roughingAlone = false;
        double allowance = 0.2;
    };
    const Run runs[] = {{&kShaft, Along, 20207, 1, every},
                        {&kCollaredShaft, Along, 20207, 1, every},
                        {&kShaft, Along, 20207, 0, every},
                        {&kCollaredShaft, Along, 20207, 0, every},
                        {&kShaft, Along, 20207, 1, every, true},
                        {&kCollaredShaft, Along, 20207, 1, every, true},
                        {&kShaft, Along, 20207, 0, every, true},
                        {&kCollaredShaft, Along, 20207, 0, every, true},
                        {&kCollaredShaft, Along, 20207, 1, every, false, 0.0},
                        {&kCollaredShaft, Along, 20207, 0, every, false, 0.0},
                        {&kCollaredShaft, Along, 20207, 1, every, true, 0.0},
                        {&kCollaredShaft, Along, 20207, 0, every, true, 0.0},
                        {&kShaft, Contour, 20208, 1, every},
                        {&kCollaredShaft, Contour, 20208, 1, every},
                        {&kFace, FacingAlong, 20173, 1, every},
                        {&kShaft, Contour, 20208, 0, every},
                        {&kCollaredShaft, Contour, 20208, 0, every}};
    for (const char* style : {"K", "L"})
        for (const Run& r : runs)
            for (const auto& [startJoin, endJoin] : r.joins)
                for (int turret : {1, 0})
                    for (double nose : {0.4, 0.8}) {
                        SCOPED_TRACE(std::string(style) + ", " + r.part->name + ", command " +
                                     std::to_string(r.command) + ", hand " + std::to_string(r.hand) + ", joins " +
                                     std::to_string(startJoin) + std::to_string(endJoin) + ", turret " +
                                     std::to_string(turret) + ", nose " + std::to_string(nose) +
                                     (r.roughingAlone ? ", roughing alone" : "") + ", allowance " +
                                     std::to_string(r.allowance));
                        auto tool = InsertOn(0, style, 95, nose);
                        tool->nTurretPosition = turret;
                        tool->iToolHand = r.hand;
                        std::unique_ptr<CMachContourZeza> op;
                        if (r.kind == Contour)
                            op = std::make_unique<CMachContourZeza>();
                        else
                            op = std::make_unique<CMachMultipass>();
                        // A right-hand holder turns away from the chuck.
                        const double allowance = r.allowance;
                        Generated run = Generate(*r.part, r.hand == 1, *op, *tool, allowance, [&](CMachContourZeza& o) {
                            GougeChecksOn(o);
                            o.m_nStartJoin = startJoin;
                            o.m_nEndJoin = endJoin;
                            if (r.roughingAlone)
                                o.m_nProcess = 0;
                            if (auto* multi = dynamic_cast<CMachMultipass*>(&o))
                                multi->m_dTotalDepth = 4.0;
                        }, r.command);
                        if (r.kind == FacingAlong) {
                            EXPECT_EQ(run.result, 0);
                            ASSERT_EQ(run.messages.size(), 1u);
                            EXPECT_EQ(run.messages[0].rfind("The insert of operation Contour turn cannot follow the "
                                                            "profile: facing it with gouge prevention on would take "
                                                            "the insert ",
                                                            0),
                                      0u)
                                << run.messages[0];
                            EXPECT_TRUE(op->GetMainList().IsEmpty());
                            continue;
                        }
                        if (r.hand == 1 && endJoin == 0) {
                            EXPECT_EQ(run.result, 0);
                            ASSERT_EQ(run.messages.size(), 1u);
                            EXPECT_EQ(run.messages[0].rfind(
                                          "The join of operation Contour turn from its profile's end at Z0.000 X", 0),
                                      0u)
                                << run.messages[0];
                            EXPECT_TRUE(op->GetMainList().IsEmpty());
                            continue;
                        }
                        if (r.hand == 0 && startJoin == 1 && endJoin == 0) {
                            char crossing[96];
                            std::snprintf(crossing, sizeof crossing,
                                          "The joins of operation Contour turn cross at Z0.000 X%.3f:",
                                          2.0 * r.part->pickEnd.y);
                            EXPECT_EQ(run.result, 0);
                            ASSERT_EQ(run.messages.size(), 1u);
                            EXPECT_EQ(run.messages[0].rfind(crossing, 0), 0u) << run.messages[0];
                            EXPECT_TRUE(op->GetMainList().IsEmpty());
                            continue;
                        }
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        run.setting.window.clear();
                        run.setting.measureFeeds = true;
                        const auto report = toolpath_oracle::Check(op->GetMainList(), run.setting);
                        ASSERT_EQ(report.error, "");
                        ExpectNoGougeWithThePreventionOn(*op, report, r.allowance);
                        // No roughing feed takes more than the depth of cut
                        // off the stock before it. Along the part the first
                        // pass took whatever the total depth left over the
                        // shaft, however thick the bar: 6 to 8 mm. The bar
                        // beyond it is taken in levels first, and only in the
                        // collar's corner does a pass meet what the pass
                        // before left there along the corner's diagonal. A K
                        // holder's reference point lies twice the nose's
                        // radius above the nose: measured from it with a nose
                        // of 0.8, the first pass over the shaft started at the
                        // collar's face and the next took 2.8 mm off the bar
                        // beyond it, and over the Ø40 collar the first pass
                        // took 3 mm with no level before it. With no allowance
                        // a right-hand holder's passes start at the bar's end,
                        // joined along the collar's top itself: no stock stood
                        // beyond their start, and the first took the 3 mm over
                        // the whole top.
                        const double deepest = op->m_dDepthOfCut * (r.kind == Along ? std::sqrt(2.0) : 1.0);
                        if (r.kind == Along) {
                            EXPECT_LE(report.intrusion.depth, kTolerance) << Describe(report);
                        }
                        EXPECT_LE(report.roughFeed.depth, deepest + kTolerance)
                            << "record " << report.roughFeed.record << " at Z" << report.roughFeed.where.x << " R"
                            << report.roughFeed.where.y;
                        EXPECT_TRUE(report.rapidsThroughStock.empty()) << Describe(report);
                        const std::string warning = op->GetGenerationWarning();
                        if (r.hand == 1) {
                            EXPECT_NE(warning.find("leaves up to"), std::string::npos) << warning;
                        }
                        // Joined otherwise at the part's end, a left-hand holder
                        // leaves the bar's end beyond it, which its trailing
                        // edge runs through coming in: that is said.
                        if (r.hand == 1 || (startJoin == 0 && endJoin == 1)) {
                            EXPECT_EQ(warning.find("through stock"), std::string::npos) << warning;
                        }
                    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// The back taper mirrored: the Ø44 collar on the tailstock side, from the
// part's face, the taper rising from Ø30 to Ø40 towards the chuck.
const Part kRisingTaper{"taper rising to the chuck",
                        {2, 0, 0},
                        {{2, 25}, {-100, 25}, {-100, 0}},
                        {0, 0, 0},
                        {{0, 22}, {-60, 22}, {-60, 15}, {-71.3397, 15}, {-90, 20}, {-99, 20},
                         {-100, 19}, {-100, 0}},
                        {},
                        {},
                        {-60, 22, 0},
                        {-100, 19, 0},
                        {}};

// Turning takes the V holder's edges as they stand (72.5° and 107.5°, both
// between 0 and 180): down the back taper and up to the collar, the taper
// falling or rising towards the chuck, picked either way, on either turret,
// roughing alone or with the finishing pass, the insert keeps out of the
// part. At a depth of cut of 0.7 a level comes down a hair below the
// collar's top grown by the allowance (25 - 4 x 0.7 = 22.2, the search steps
// 0.001 below it); fed along the profile at its end, the tool stays at that
// height, and the next level's plunge beside its start came straight down
// through the collar's corner (0.55 mm into the part). Without an
// allowance, at a depth of cut of 0.5, a level meets the collar's top
// itself and is cut 0.001 below it: the plunge beside its start, and the
// next level's rapid over to its own, took the collar 0.001 above for level
// with them and ran that deep into its corner, as deep as the oracle's
// tolerance, so those rows are held to half the search's step. At a depth
// of cut of 0.3 fed along the profile, the start chamfer is an area of its
// own, roughed after the taper: its first level followed the profile on to
// where the taper's last level had ended, and the next level fed from there,
// below its start, diagonally up into the chamfer (0.14 mm into the part,
// 0.48 on the rising taper picked reversed). Facing with the holder may
// refuse a face it cannot start on, saying where.
TEST_F(ToolpathOracleTable, AVHolderInsertTurningABackTaperEntersNoPart)
{
    struct Cut {
        double depth;
        int endOfCut;  // 0: feed along the profile, 1: rapid retract
        double allowance;
    };
    auto check = [](const Part& part, bool reversed, int command, int turret, double nose, int process,
                    const Cut& cut) {
        auto tool = NeutralInsert(5, 35, nose);
        tool->nTurretPosition = turret;
        CMachContourZeza op;
        Generated run = Generate(part, reversed, op, *tool, cut.allowance, [&](CMachContourZeza& o) {
            GougeChecksOn(o);
            o.m_nProcess = process;
            o.m_dDepthOfCut = cut.depth;
            o.m_nEndOfCutMotion = cut.endOfCut;
        }, command);
        if (command == 20209 && run.result == 0) {
            ASSERT_EQ(run.messages.size(), 1u);
            EXPECT_NE(run.messages[0].find("cannot follow the profile from its start at"), std::string::npos)
                << run.messages[0];
            EXPECT_TRUE(op.GetMainList().IsEmpty());
            return;
        }
        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
        ASSERT_EQ(report.error, "");
        ExpectNoGougeWithThePreventionOn(op, report, cut.allowance);
        if (cut.allowance == 0.0) {
            EXPECT_LT(report.intrusion.depth, 0.0005) << Describe(report);
        }
    };
    const Cut cuts[] = {{2.0, 1, 0.2}, {0.7, 0, 0.2}, {0.5, 1, 0.2}, {0.5, 0, 0.0}, {0.3, 0, 0.0},
                       {0.3, 0, 0.2}, {0.4, 0, 0.0}, {0.4, 0, 0.2}, {0.3, 1, 0.0}};
    const Part* parts[] = {&kBackTaper, &kRisingTaper};
    for (const Part* part : parts)
        for (bool reversed : {false, true})
            for (int command : {20208, 20209})
                for (int turret : {1, 0})
                    for (double nose : {0.4, 0.8})
                        for (int process : {0, 5})
                            for (const Cut& cut : cuts) {
                                SCOPED_TRACE(std::string(part->name) + (reversed ? " reversed" : "") + ", command " +
                                             std::to_string(command) + ", turret " + std::to_string(turret) +
                                             ", nose " + std::to_string(nose) + ", process " +
                                             std::to_string(process) + ", depth of cut " +
                                             std::to_string(cut.depth) + ", end of cut " +
                                             std::to_string(cut.endOfCut) + ", allowance " +
                                             std::to_string(cut.allowance));
                                check(*part, reversed, command, turret, nose, process, cut);
                            }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// Parts whose machined area ends at the part's end with the bar going on
// beyond it: a shaft (its last step) and a bore in a tube (its smaller
// bore, the tube going on beyond the part's end as a drilled hole).
const Part kShaftEndingInTheBar{"shaft ending in the bar",
                                {2, 0, 0},
                                {{2, 25}, {-100, 25}, {-100, 0}},
                                {0, 0, 0},
                                {{0, 8}, {-1, 9}, {-12, 9}, {-12, 13}, {-26, 13}, {-36, 17}, {-52, 17},
                                 {-52, 21}, {-66, 21}, {-66, 0}},
                                {},
                                {},
                                {0, 8, 0},
                                {-66, 21, 0},
                                {}};
const Part kBoreEndingInTheTube{"bore ending in the tube",
                                {-70, 8, 0},
                                {{2, 8}, {2, 25}, {-70, 25}},
                                {0, 25, 0},
                                {{0, 16}, {-1, 15}, {-30, 15}, {-30, 11}, {-45, 11}, {-45, 25}},
                                {},
                                {},
                                {0, 16, 0},
                                {-45, 11, 0},
                                {}};

// Each of them on the turrets it is turned from, with the stock beyond the
// part's end that no pass may take, and the plain stock standing on the
// area's last step.
struct EndingInTheBar {
    const Part* part;
    int turret;
    bool internal;
    Outline beyond;
    double barDepth;
};
const EndingInTheBar kEndingInTheBar[] = {
    {&kShaftEndingInTheBar, 1, false, {{-66, 0, 0}, {-66, 25, 0}, {-100, 25, 0}, {-100, 0, 0}}, 4.0},
    {&kShaftEndingInTheBar, 0, false, {{-66, 0, 0}, {-66, 25, 0}, {-100, 25, 0}, {-100, 0, 0}}, 4.0},
    {&kBoreEndingInTheTube, 1, true, {{-45, 8, 0}, {-45, 25, 0}, {-70, 25, 0}, {-70, 8, 0}}, 3.0},
};

// A 35° insert on a neutral holder (sharp) or an 80° insert; a boring bar
// for the bore.
std::unique_ptr<CToolData> ToolForTheEnd(const EndingInTheBar& row, bool sharp, double nose)
{
    if (row.internal)
        return BoringBar(sharp ? 5 : 0, nose);
    std::unique_ptr<CToolExtZeza> tool = sharp ? NeutralInsert(5, 35, nose) : ExternalInsert(0, nose, 1);
    tool->nTurretPosition = row.turret;
    return tool;
}

// The stock an 80° tool leaves roughing the part: 0.15 on the diameters,
// 0.1 on the faces; none when the roughing was refused.
std::unique_ptr<CContour> RoughedBeforeTheEnd(const EndingInTheBar& row)
{
    auto rougher = ToolForTheEnd(row, false, 0.8);
    CMachContourZeza rough;
    Generated roughed = Generate(*row.part, false, rough, *rougher, 0.1, [](CMachContourZeza& o) {
        GougeChecksOn(o);
        o.m_nProcess = 0;
        o.m_dFinishAllowanceX = 0.15;
        o.m_dDepthOfCut = 2.5;
    });
    EXPECT_EQ(roughed.result, 1) << (roughed.messages.empty() ? "" : roughed.messages[0]);
    if (roughed.result != 1)
        return nullptr;
    return std::make_unique<CContour>(rough.GetContour());
}

// Roughed by an 80° tool that leaves 0.15 on the diameters and 0.1 on the
// faces, then finished. The line to the blank at the area's end first met
// the roughed stock at the corner of its step, 0.15 up the stock's wall
// beyond: the offset swallowed so short a line, and the finishing pass ran
// its nose past the part's end into the stock beyond and lifted its edge up
// through it. The pass turns the inner corner at the part's end and leaves
// the stock beyond alone: with the gouge prevention on the whole insert;
// without it the nose, while a 35° insert on a neutral holder leaning over
// the stock cuts into it with its edge, and the user is told.
TEST_F(ToolpathOracleTable, AFinishingPassEndingAtThePartsEndLeavesTheStockBeyondAlone)
{
    for (const EndingInTheBar& row : kEndingInTheBar)
        for (bool sharp : {true, false})
            for (double nose : {0.4, 0.8})
                for (bool prevention : {true, false}) {
                    SCOPED_TRACE(std::string(row.part->name) + (row.turret == 0 ? " front turret, " : ", ") +
                                 (sharp ? "35° insert" : "80° insert") + ", nose " + std::to_string(nose) +
                                 (prevention ? ", prevention on" : ", prevention off"));
                    const std::unique_ptr<CContour> roughed = RoughedBeforeTheEnd(row);
                    ASSERT_TRUE(roughed);
                    const CContour& stock = *roughed;
                    auto tool = ToolForTheEnd(row, sharp, nose);
                    CMachContourZeza op;
                    Generated run = Generate(
                        *row.part, false, op, *tool, 0.0,
                        [&](CMachContourZeza& o) {
                            if (prevention)
                                GougeChecksOn(o);
                            o.m_nProcess = 1;
                        },
                        20208, &stock);
                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                    run.setting.blank = toolpath_oracle::SampleContour(stock);
                    run.setting.keep = {row.beyond};
                    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                    ASSERT_EQ(report.error, "");
                    const std::string warning = op.GetGenerationWarning();
                    // Only the 35° insert on a neutral holder leans over the
                    // stock beyond; the others fit the inner corner.
                    if (prevention || !sharp || row.internal) {
                        EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                        EXPECT_LE(report.intoKept.depth, kTolerance)
                            << "into the stock beyond by " << report.intoKept.depth << " at Z"
                            << report.intoKept.where.x;
                        EXPECT_EQ(warning.find("through stock"), std::string::npos) << warning;
                        continue;
                    }
                    EXPECT_FALSE(warning.empty());
                    // The nose itself stops at the part's end: the lower half
                    // of the nose, below where the edges leave it.
                    toolpath_oracle::Setting noseOnly = run.setting;
                    noseOnly.insertBand = 0.5 * nose;
                    const auto atTheNose = toolpath_oracle::Check(op.GetMainList(), noseOnly);
                    EXPECT_LE(atTheNose.intoKept.depth, kTolerance)
                        << "the nose into the stock beyond by " << atTheNose.intoKept.depth << " at Z"
                        << atTheNose.intoKept.where.x;
                }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A contour roughing with the 80° tool, alone, with its finishing pass
// and finishing alone, over the stock an along-part roughing handed on,
// leaving 0.05 or 0.1 on the faces and on the diameters. The layer left
// where the area starts can be thinner than the allowance, its profile
// starting in the air: it took the blank's outline for the profile where
// the profile lies in the material, and found no line to the blank
// ("Error no. 1002"). It roughs from where the profile enters the
// material, without a fault; only a profile that never does, the along-part
// roughing having left no more than this allowance anywhere (alongX on the
// diameters, 0.05 on the faces), has nothing to rough and says so.
void ExpectAContourRoughingOverTheStockHandedOn(const EndingInTheBar& row, const CContour& handedOn,
                                                 double alongX)
{
    struct Allowance {
        double z, x;
    };
    auto tool = ToolForTheEnd(row, false, 0.8);
    for (int process : {0, 5, 1})
        for (const Allowance& allowance : {Allowance{0.05, 0.05}, Allowance{0.05, 0.1}, Allowance{0.1, 0.1}}) {
            SCOPED_TRACE("then a contour operation, process " + std::to_string(process) + ", allowance Z " +
                         std::to_string(allowance.z) + " X " + std::to_string(allowance.x));
            CMachContourZeza op;
            Generated run = Generate(
                *row.part, false, op, *tool, allowance.z,
                [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_nProcess = process;
                    o.m_dFinishAllowanceX = allowance.x;
                    o.m_dDepthOfCut = 2.5;
                },
                20208, &handedOn);
            if (run.result == 0 && process != 1 && allowance.z > 0.05 && allowance.x >= alongX) {
                ASSERT_EQ(run.messages.size(), 1u);
                EXPECT_NE(run.messages[0].find("no raw material beyond its finish allowance"), std::string::npos)
                    << run.messages[0];
                EXPECT_TRUE(op.GetMainList().IsEmpty());
                continue;
            }
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            run.setting.blank = toolpath_oracle::SampleContour(handedOn);
            run.setting.keep = {row.beyond};
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            ASSERT_EQ(report.error, "");
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            EXPECT_LE(report.intoKept.depth, kTolerance)
                << "into the stock beyond by " << report.intoKept.depth << " at Z" << report.intoKept.where.x;
        }
}

// The along-part operation over the same parts, on the roughed stock and on
// the plain bar. Its finishing pass ran on to the end of the profile, the
// tool's reference point at the part's end: on a neutral holder that point
// stands level with the nose's centre, so the nose ran its radius into the
// bar beyond (1.18 deep with the insert's edge at R0.4, 1.40 at R0.8) and
// lifted through it. Its roughing passes did the same: their line to the
// blank at the area's end started off the wall by the allowance and stopped
// on the step the roughing left, so they never closed along the wall beyond
// (1.16 deep at R0.4), and at R0.8 the roughing found no line to the blank
// at all and was refused. Every pass now turns the inner corner at the
// part's end and climbs the stock's wall; with the prevention on the whole
// insert keeps out of the part and the stock beyond and the user hears of
// the material it leaves, without it the nose does. On the bar the way in
// is cut down in levels in front of its face: the neutral holder's edge,
// leaning over the face, came down the column beside it 0.05 into the
// stock below the level just cut.
// Whatever it leaves lies inside the stock it hands on. Over the roughed
// stock the neutral holder's reference point, below the nose's centre, ran
// the start chamfer's path and the lines up the steps in the air above the
// thin layer left there: the passes left those lines out and skipped the
// layer beneath the nose (0.07 thick on the chamfer, 0.13 with equal
// allowances), while the stock handed on claimed it cut. A contour roughing
// then planned over that stock; where its allowance is thicker than the
// layer the along-part roughing left, it has nothing to rough and says so.
TEST_F(ToolpathOracleTable, AnAlongPartOperationEndingAtThePartsEndLeavesTheStockBeyondAlone)
{
    // Finishing alone takes what the roughing left; roughing, alone or
    // with the finishing pass, runs over that stock (leaving 0.1 or 0.05 on
    // the diameters, 0.05 on the faces) and over the bar.
    struct Job {
        int process;
        bool roughed;
        double allowanceX;
    };
    const Job jobs[] = {{1, true, 0.0},   {0, true, 0.1},   {0, true, 0.05}, {5, true, 0.1},
                        {5, true, 0.05}, {0, false, 0.05}, {5, false, 0.05}};
    for (const EndingInTheBar& row : kEndingInTheBar) {
        const std::unique_ptr<CContour> roughed = RoughedBeforeTheEnd(row);
        ASSERT_TRUE(roughed);
        const CContour& stock = *roughed;
        for (const Job& job : jobs)
            for (bool sharp : {true, false})
                for (double nose : {0.4, 0.8})
                    for (bool prevention : {true, false}) {
                        SCOPED_TRACE(std::string(row.part->name) + (row.turret == 0 ? " front turret, " : ", ") +
                                     "process " + std::to_string(job.process) +
                                     (job.roughed ? " on the roughed stock, " : " on the bar, ") + "allowance X " +
                                     std::to_string(job.allowanceX) + ", " + (sharp ? "35° insert" : "80° insert") +
                                     ", nose " + std::to_string(nose) +
                                     (prevention ? ", prevention on" : ", prevention off"));
                        const bool roughing = job.process != 1;
                        // Roughing leaves 0.05 for the finishing pass: the
                        // profile moves off the part's end by the
                        // allowance, its line to the blank off the stock's
                        // wall beyond.
                        const double allowance = roughing ? 0.05 : 0.0;
                        auto tool = ToolForTheEnd(row, sharp, nose);
                        CMachMultipass op;
                        Generated run = Generate(
                            *row.part, false, op, *tool, allowance,
                            [&](CMachContourZeza& o) {
                                if (prevention)
                                    GougeChecksOn(o);
                                o.m_nProcess = job.process;
                                if (roughing)
                                    o.m_dFinishAllowanceX = job.allowanceX;
                                o.m_dDepthOfCut = job.roughed ? 0.05 : 2.5;
                                static_cast<CMachMultipass&>(o).m_dTotalDepth = job.roughed ? 0.15 : row.barDepth;
                            },
                            20207, job.roughed ? &stock : nullptr);
                        EXPECT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        if (run.result != 1)
                            continue;
                        if (job.roughed)
                            run.setting.blank = toolpath_oracle::SampleContour(stock);
                        run.setting.keep = {row.beyond};
                        run.setting.handedOn = {toolpath_oracle::SampleContour(op.GetContour())};
                        run.setting.handedOnNose = nose;
                        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                        ASSERT_EQ(report.error, "");
                        EXPECT_LE(report.leftOutside.depth, kTolerance)
                            << "the stock handed on misses " << report.leftOutside.depth << " of material at Z"
                            << report.leftOutside.where.x << " X" << 2.0 * report.leftOutside.where.y;
                        if (job.process == 0 && job.roughed && nose == 0.8)
                            ExpectAContourRoughingOverTheStockHandedOn(row, op.GetContour(), job.allowanceX);
                        const std::string warning = op.GetGenerationWarning();
                        if (prevention || !sharp || row.internal) {
                            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                            EXPECT_LE(report.intoKept.depth, kTolerance)
                                << "into the stock beyond by " << report.intoKept.depth << " at Z"
                                << report.intoKept.where.x;
                            // The 35° insert on a neutral holder cannot climb
                            // the shaft's walls.
                            if (sharp && !row.internal) {
                                EXPECT_NE(warning.find("leaves up to"), std::string::npos) << warning;
                            }
                            continue;
                        }
                        EXPECT_FALSE(warning.empty());
                        // The nose itself stops at the part's end.
                        toolpath_oracle::Setting noseOnly = run.setting;
                        noseOnly.insertBand = 0.5 * nose;
                        const auto atTheNose = toolpath_oracle::Check(op.GetMainList(), noseOnly);
                        EXPECT_LE(atTheNose.intoKept.depth, kTolerance)
                            << "the nose into the stock beyond by " << atTheNose.intoKept.depth << " at Z"
                            << atTheNose.intoKept.where.x;
                    }
    }
}

// The stock an along-part roughing with the 80° tool leaves on the bar:
// 0.05 on the faces, 0.1 on the diameters.
std::unique_ptr<CContour> AlongPartRoughedBeforeTheEnd(const EndingInTheBar& row)
{
    auto rougher = ToolForTheEnd(row, false, 0.8);
    CMachMultipass rough;
    Generated roughed = Generate(
        *row.part, false, rough, *rougher, 0.05,
        [&](CMachContourZeza& o) {
            GougeChecksOn(o);
            o.m_nProcess = 0;
            o.m_dFinishAllowanceX = 0.1;
            o.m_dDepthOfCut = 2.5;
            static_cast<CMachMultipass&>(o).m_dTotalDepth = row.barDepth;
        },
        20207);
    EXPECT_EQ(roughed.result, 1) << (roughed.messages.empty() ? "" : roughed.messages[0]);
    if (roughed.result != 1)
        return nullptr;
    return std::make_unique<CContour>(rough.GetContour());
}

// Several passes along the part (a depth of cut of 0.5 down a total depth
// of 1.0 or 1.5) over the plain bar, over the stock a contour roughing left
// and over the stock an along-part roughing left. With the prevention on
// no insert enters the part; without it a gouge is named. Where the stock
// left is too thin to rough beyond the allowance the generation says so
// and where, rather than giving a bare error number.
TEST_F(ToolpathOracleTable, SeveralPassesAlongThePartKeepOutOfThePart)
{
    enum class Stock { Bar, ContourRoughed, AlongPartRoughed };
    // None, and exactly what each roughed stock holds on the faces and the
    // diameters: the profile's walls then run along the stock's.
    struct Allowance {
        double z, x;
    };
    const Allowance kAllowances[] = {{0.0, 0.0}, {0.05, 0.1}, {0.1, 0.15}};
    for (const EndingInTheBar& row : kEndingInTheBar) {
        const std::unique_ptr<CContour> contourRoughed = RoughedBeforeTheEnd(row);
        const std::unique_ptr<CContour> alongRoughed = AlongPartRoughedBeforeTheEnd(row);
        ASSERT_TRUE(contourRoughed && alongRoughed);
        for (Stock stockKind : {Stock::Bar, Stock::ContourRoughed, Stock::AlongPartRoughed})
            for (double total : {1.0, 1.5})
                for (bool sharp : {true, false})
                    for (double nose : {0.4, 0.8})
                        for (bool prevention : {true, false})
                            for (const Allowance& allowance : kAllowances) {
                            const char* stockName = stockKind == Stock::Bar              ? " on the bar, "
                                                    : stockKind == Stock::ContourRoughed ? " on the contour-roughed stock, "
                                                                                         : " on the along-part-roughed stock, ";
                            SCOPED_TRACE(std::string(row.part->name) + (row.turret == 0 ? " front turret" : "") +
                                         stockName + "total " + std::to_string(total) + ", " +
                                         (sharp ? "35° insert" : "80° insert") + ", nose " + std::to_string(nose) +
                                         (prevention ? ", prevention on" : ", prevention off") + ", allowance Z " +
                                         std::to_string(allowance.z) + " X " + std::to_string(allowance.x));
                            const CContour* stock = stockKind == Stock::Bar              ? nullptr
                                                    : stockKind == Stock::ContourRoughed ? contourRoughed.get()
                                                                                         : alongRoughed.get();
                            auto tool = ToolForTheEnd(row, sharp, nose);
                            CMachMultipass op;
                            Generated run = Generate(
                                *row.part, false, op, *tool, allowance.z,
                                [&](CMachContourZeza& o) {
                                    if (prevention)
                                        GougeChecksOn(o);
                                    o.m_nProcess = 0;
                                    o.m_dFinishAllowanceX = allowance.x;
                                    o.m_dDepthOfCut = 0.5;
                                    static_cast<CMachMultipass&>(o).m_dTotalDepth = total;
                                },
                                20207, stock);
                            // Only an allowance as thick as the stock an earlier
                            // roughing left leaves nothing to rough.
                            if (run.result != 1 && stock != nullptr && allowance.z > 0.0) {
                                ASSERT_EQ(run.messages.size(), 1u);
                                EXPECT_NE(run.messages[0].find("finds no raw material beyond its finish allowance at Z"),
                                          std::string::npos)
                                    << run.messages[0];
                                EXPECT_TRUE(op.GetMainList().IsEmpty());
                                continue;
                            }
                            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                            if (stock != nullptr)
                                run.setting.blank = toolpath_oracle::SampleContour(*stock);
                            run.setting.keep = {row.beyond};
                            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                            ASSERT_EQ(report.error, "");
                            if (prevention) {
                                ExpectNoGougeWithThePreventionOn(op, report, allowance.z);
                                continue;
                            }
                            if (report.intrusion.depth > allowance.z + kTolerance) {
                                EXPECT_GT(op.GetInsertIntrusion(), 0.0) << Describe(report);
                                EXPECT_NE(op.GetGenerationWarning().find("deep into the part"), std::string::npos)
                                    << Describe(report);
                            }
                        }
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A 55° insert on a J holder (93°: its trailing edge at 32°) or a V holder
// (72.5°) turns the back taper or its mirror, picked either way, with no
// allowance or 0.2, roughing alone or with the finishing pass. Behind the
// Ø44 collar the rework draws the trailing edge's line from the collar's
// top down to the Ø30, 0.137 short of the rising taper's foot: the nose's
// offsets of that line and of the taper cross above so short a flat, and
// the path kept half the loop between them, its nose 0.014 into the part
// beside the foot.
TEST_F(ToolpathOracleTable, A55DegreeInsertKeepsOutOfATaperBehindACollar)
{
    struct Row {
        const Part* part;
        bool vHolder;
        double allowance;
        int process;
    };
    const Row rows[] = {
        {&kRisingTaper, false, 0.0, 0}, {&kRisingTaper, false, 0.0, 5}, {&kRisingTaper, false, 0.2, 5},
        {&kRisingTaper, true, 0.0, 0},  {&kRisingTaper, true, 0.2, 5},  {&kBackTaper, false, 0.0, 0},
        {&kBackTaper, false, 0.2, 5},   {&kBackTaper, true, 0.0, 0},    {&kBackTaper, true, 0.2, 5},
    };
    for (const Row& row : rows)
        for (bool reversed : {false, true})
            for (double depth : {0.5, 2.0}) {
                SCOPED_TRACE(std::string(row.part->name) + (row.vHolder ? ", V holder" : ", J holder") +
                             (reversed ? ", reversed" : "") + ", allowance " + std::to_string(row.allowance) +
                             ", process " + std::to_string(row.process) + ", depth " + std::to_string(depth));
                auto tool = row.vHolder ? NeutralInsert(1, 55, 0.4) : ExternalInsert(1, 0.4, 1);
                CMachContourZeza op;
                Generated run = Generate(*row.part, reversed, op, *tool, row.allowance, [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_nProcess = row.process;
                    o.m_dDepthOfCut = depth;
                });
                ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                ASSERT_EQ(report.error, "");
                ExpectNoGougeWithThePreventionOn(op, report, row.allowance);
            }
    // Facing the same parts, a face the insert reaches is faced with no
    // insert in the part, wherever the levels fall; where it cannot follow
    // the profile it leaves the material and says so. The V holder under
    // the Ø40 of the back taper (and of its mirror picked from the part's
    // end), at a depth of cut of 0.5 with the allowance: a retract off a
    // level met the allowance, and the way round the stock went straight
    // up through the Ø40, 3.4 mm deep, so the whole facing was refused. The
    // V holder faces each section from the side its faces look to, picked
    // either way: picked against the pick its faces gave, the pick's
    // direction put it on the part's side, where it could not start on the
    // collar's face and was refused. The J holder's insert
    // stands over the collar all along the rising taper's section, its
    // front edge leaning forward over the nose: the whole facing was
    // refused, 2 to 8 mm into the collar, though it reaches most of the
    // section. It faces what it reaches, its levels ending where the edge
    // would cut the bar over the collar deeper than a depth of cut, and
    // says what it leaves in the corner under the collar's face. Whatever
    // runs hands on the stock its passes leave.
    enum class Facing { Runs, NoStart, LeavesUnderTheCollar };
    struct FacingRow {
        const Part* part;
        bool vHolder;
        bool reversed;
        Facing outcome;
    };
    const FacingRow facingRows[] = {
        {&kBackTaper, true, false, Facing::Runs},           {&kBackTaper, true, true, Facing::Runs},
        {&kBackTaper, false, false, Facing::Runs},          {&kBackTaper, false, true, Facing::Runs},
        {&kRisingTaper, true, false, Facing::Runs},         {&kRisingTaper, true, true, Facing::Runs},
        {&kRisingTaper, false, false, Facing::LeavesUnderTheCollar},
        {&kRisingTaper, false, true, Facing::LeavesUnderTheCollar},
    };
    for (const FacingRow& row : facingRows)
        for (double allowance : {0.0, 0.2})
            for (int process : {0, 5})
                for (double depth : {0.5, 1.0, 2.0})
                    for (int turret : {1, 0}) {
                        SCOPED_TRACE(std::string("facing ") + row.part->name +
                                     (row.vHolder ? ", V holder" : ", J holder") +
                                     (row.reversed ? ", reversed" : "") + ", allowance " + std::to_string(allowance) +
                                     ", process " + std::to_string(process) + ", depth " + std::to_string(depth) +
                                     ", turret " + std::to_string(turret));
                        auto tool = row.vHolder ? NeutralInsert(1, 55, 0.4) : ExternalInsert(1, 0.4, 1);
                        tool->nTurretPosition = turret;
                        CMachContourZeza op;
                        Generated run = Generate(*row.part, row.reversed, op, *tool, allowance,
                                                 [&](CMachContourZeza& o) {
                                                     GougeChecksOn(o);
                                                     o.m_nProcess = process;
                                                     o.m_dDepthOfCut = depth;
                                                 },
                                                 20209);
                        if (row.outcome == Facing::NoStart) {
                            EXPECT_EQ(run.result, 0);
                            ASSERT_EQ(run.messages.size(), 1u);
                            EXPECT_NE(run.messages[0].find("cannot follow the profile from its start at"),
                                      std::string::npos)
                                << run.messages[0];
                            EXPECT_TRUE(op.GetMainList().IsEmpty());
                            continue;
                        }
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        run.setting.handedOn = {toolpath_oracle::SampleContour(op.GetContour())};
                        run.setting.handedOnNose = 0.4;
                        const bool underTheCollar = row.outcome == Facing::LeavesUnderTheCollar;
                        // The bar over the collar stays for the next
                        // operation.
                        if (underTheCollar)
                            run.setting.keep = {{{2, 22, 0}, {-60, 22, 0}, {-60, 25, 0}, {2, 25, 0}}};
                        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                        ASSERT_EQ(report.error, "");
                        EXPECT_TRUE(report.rapidsThroughStock.empty()) << Describe(report);
                        ExpectNoGougeWithThePreventionOn(op, report, allowance);
                        // The stock handed on holds all the passes leave,
                        // the nose's fillet included where the pass under
                        // the collar drops onto the bar's end (Z-100): it
                        // missed 0.36 there.
                        EXPECT_LE(report.leftOutside.depth, kTolerance)
                            << "the stock handed on misses " << report.leftOutside.depth << " of material at Z"
                            << report.leftOutside.where.x << " X" << 2.0 * report.leftOutside.where.y;
                        if (!underTheCollar)
                            continue;
                        // Drawn from the collar's corner, the front edge's
                        // line ran the edge 2.5 mm into the bar over the
                        // collar, at the bar's surface, whatever the depth
                        // of cut. It cuts that bar no deeper than a depth
                        // of cut now, the stock handed on without that chip,
                        // and leaves the more under the collar, said alone.
                        EXPECT_LE(report.intoKept.depth, depth + kTolerance)
                            << "into the bar over the collar at Z" << report.intoKept.where.x << " X"
                            << 2.0 * report.intoKept.where.y;
                        const char* left = depth == 0.5 ? "8.216" : depth == 1.0 ? "7.951" : "7.421";
                        EXPECT_EQ(op.GetGenerationWarning(),
                                  std::string("The insert of operation Contour turn cannot follow the profile: "
                                              "gouge prevention keeps it out and leaves up to ") +
                                      left +
                                      " of material at Z-60.000 X30.000. Choose an insert with a smaller nose "
                                      "angle or a holder that reaches the profile there.");
                    }
    // A 35° insert's front edge, drawn from the collar's corner, cuts the
    // bar over the collar 2.3 mm beyond the face: within a depth of cut of
    // 3 that is a chip like any level's. Its levels keep to that line, and
    // the stock handed on goes without the chip: it was said as 1.85 mm
    // through the stock left.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "35° J holder, reversed" : "35° J holder");
        auto tool = ExternalInsert(5, 0.4, 1);
        CMachContourZeza op;
        Generated run = Generate(kRisingTaper, reversed, op, *tool, 0.0, [](CMachContourZeza& o) {
            GougeChecksOn(o);
            o.m_nProcess = 5;
            o.m_dDepthOfCut = 3.0;
        }, 20209);
        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
        run.setting.handedOn = {toolpath_oracle::SampleContour(op.GetContour())};
        run.setting.handedOnNose = 0.4;
        run.setting.keep = {{{2, 22, 0}, {-60, 22, 0}, {-60, 25, 0}, {2, 25, 0}}};
        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
        ASSERT_EQ(report.error, "");
        ExpectNoGougeWithThePreventionOn(op, report, 0.0);
        EXPECT_LE(report.leftOutside.depth, kTolerance);
        EXPECT_LE(report.intoKept.depth, 3.0 + kTolerance);
        EXPECT_EQ(op.GetGenerationWarning().find("through stock"), std::string::npos) << op.GetGenerationWarning();
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// Facing the rising taper's section under the collar, an insert whose
// front edge runs along the axis (80 degrees on a 100 degree holder) meets
// the collar from every level below it: the whole facing was refused, 7 mm
// into the collar. It faces the stock beside the collar and says what it
// leaves under it. From every level that edge reached straight up through
// the bar kept over the collar beyond the join along the radius: the
// passes ran it through the whole bar, 3 mm deep and 11 mm along, and the
// warning said so. The area joined along the collar's top takes that bar
// in levels of the depth of cut from the bar's end, on either turret,
// with an allowance or none, roughing alone or with the finishing pass.
TEST_F(ToolpathOracleTable, AnEdgeAlongTheAxisFacesBesideTheCollarWhatItReaches)
{
    const Outline barOverTheCollar{{-1, 22, 0}, {-60, 22, 0}, {-60, 25, 0}, {-1, 25, 0}};
    for (bool reversed : {false, true})
        for (int turret : {1, 0})
            for (double allowance : {0.0, 0.2})
                for (int process : {0, 5})
                    for (double depth : {0.5, 1.0, 2.0}) {
                        SCOPED_TRACE(std::string(reversed ? "reversed" : "as drawn") + ", turret " +
                                     std::to_string(turret) + ", allowance " + std::to_string(allowance) +
                                     ", process " + std::to_string(process) + ", depth " + std::to_string(depth));
                        auto tool = ExternalInsert(0, 0.4, turret);
                        tool->dCuttingAngle = 100.0;
                        CMachContourZeza op;
                        Generated run = Generate(kRisingTaper, reversed, op, *tool, allowance, [&](CMachContourZeza& o) {
                            GougeChecksOn(o);
                            o.m_nProcess = process;
                            o.m_dDepthOfCut = depth;
                        }, 20209);
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        run.setting.window = {barOverTheCollar};
                        run.setting.leftAllowance = process == 0 ? allowance : 0.0;
                        run.setting.handedOn = {toolpath_oracle::SampleContour(op.GetContour())};
                        run.setting.handedOnNose = 0.4;
                        run.setting.measureFeeds = true;
                        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                        ASSERT_EQ(report.error, "");
                        EXPECT_TRUE(report.rapidsThroughStock.empty()) << Describe(report);
                        ExpectNoGougeWithThePreventionOn(op, report, allowance);
                        EXPECT_LE(report.residue.depth, kTolerance) << Describe(report);
                        EXPECT_LE(report.roughFeed.depth, depth + kTolerance)
                            << "a roughing feed takes " << report.roughFeed.depth << " at Z"
                            << report.roughFeed.where.x << " X" << 2.0 * report.roughFeed.where.y;
                        EXPECT_LE(report.leftOutside.depth, kTolerance)
                            << "the stock handed on misses " << report.leftOutside.depth << " of material at Z"
                            << report.leftOutside.where.x << " X" << 2.0 * report.leftOutside.where.y;
                        EXPECT_EQ(op.GetGenerationWarning().rfind(
                                      "The insert of operation Contour turn cannot follow the profile: gouge "
                                      "prevention keeps it out and leaves up to 7.000 of material at Z-60.000 "
                                      "X30.000.",
                                      0),
                                  0u)
                            << op.GetGenerationWarning();
                        EXPECT_EQ(op.GetGenerationWarning().find("through stock"), std::string::npos)
                            << op.GetGenerationWarning();
                        // The join is the run's own: the operation keeps the
                        // user's.
                        EXPECT_EQ(op.m_nStartJoin, 0);
                        EXPECT_EQ(op.m_nEndJoin, 1);
                    }
}

// A neck between two Ø44 collars, faced from the first collar's back face
// to the second's front face with the J holder. Its ends stand level across
// the levels, so the pick alone gave the section its way: picked from the
// second collar's corner it was taken for lying under the part, the levels
// over the first collar came 0.8 below its top and the facing was refused.
// Either way it faces the neck and the bar over the collar alike.
const Part kTwoCollars{"two collars",
                       {2, 0, 0},
                       {{2, 25}, {-100, 25}, {-100, 0}},
                       {0, 0, 0},
                       {{0, 22}, {-60, 22}, {-60, 15}, {-75, 15}, {-80, 18}, {-80, 22}, {-100, 22}, {-100, 0}},
                       {},
                       {},
                       {-60, 22, 0},
                       {-80, 22, 0},
                       {}};

// The J holder (55°, 93°) and the L holder (80°, 95°) face the neck. The
// area's line to the blank at the first collar runs along its top to the
// bar's end, so the bar over that collar is the area's own: the levels face
// it first, down to the collar, and the stock handed on holds none of it.
// The line at the second collar runs up the radius: the bar over that
// collar stays, untouched.
// In the neck the L holder's front edge, 5° off the axis, reaches back over
// the collar below the bar's surface: that bar is gone by then, so it cuts
// no stock the operation leaves and none is said to be cut through.
TEST_F(ToolpathOracleTable, ANeckBetweenTwoCollarsIsFacedTheSameWhicheverWayItIsPicked)
{
    // Neither reaches into the corner under the first collar's face: what
    // each leaves there is said.
    struct Row {
        int shape;
        int turret;
        double depth;
        const char* left;
    };
    const Row rows[] = {{1, 1, 1.0, "5.936"}, {1, 1, 3.0, "5.936"}, {0, 1, 0.5, "6.973"},
                        {0, 1, 1.0, "6.973"}, {0, 0, 0.5, "6.973"}, {0, 0, 1.0, "6.973"}};
    const Outline barOverTheCollar{{2, 22, 0}, {-60, 22, 0}, {-60, 25, 0}, {2, 25, 0}};
    for (const Row& row : rows)
        for (int process : {0, 5}) {
            std::string traces[2];
            for (bool reversed : {false, true}) {
                SCOPED_TRACE(std::string(row.shape == 0 ? "L holder" : "J holder") + ", turret " +
                             std::to_string(row.turret) + (reversed ? ", reversed" : ", as drawn") + ", process " +
                             std::to_string(process) + ", depth " + std::to_string(row.depth));
                auto tool = ExternalInsert(row.shape, 0.4, row.turret);
                CMachContourZeza op;
                Generated run = Generate(kTwoCollars, reversed, op, *tool, 0.0, [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_nProcess = process;
                    o.m_dDepthOfCut = row.depth;
                }, 20209);
                ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                const toolpath_oracle::Outline handedOn = toolpath_oracle::SampleContour(op.GetContour());
                run.setting.window = {barOverTheCollar};
                run.setting.handedOn = {handedOn};
                run.setting.handedOnNose = 0.4;
                run.setting.keep = {{{-80, 22, 0}, {-100, 22, 0}, {-100, 25, 0}, {-80, 25, 0}}};
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                ASSERT_EQ(report.error, "");
                EXPECT_TRUE(report.rapidsThroughStock.empty()) << Describe(report);
                ExpectNoGougeWithThePreventionOn(op, report, 0.0);
                EXPECT_LE(report.residue.depth, kTolerance) << Describe(report);
                EXPECT_LE(report.leftOutside.depth, kTolerance)
                    << "the stock handed on misses " << report.leftOutside.depth << " of material at Z"
                    << report.leftOutside.where.x << " X" << 2.0 * report.leftOutside.where.y;
                EXPECT_NEAR(toolpath_oracle::AreaOutside({barOverTheCollar}, {handedOn}),
                            toolpath_oracle::AreaOf({barOverTheCollar}), 1e-3);
                EXPECT_LE(report.intoKept.depth, kTolerance)
                    << "into the bar over the second collar at Z" << report.intoKept.where.x << " X"
                    << 2.0 * report.intoKept.where.y;
                EXPECT_EQ(op.GetGenerationWarning(),
                          std::string("The insert of operation Contour turn cannot follow the profile: gouge "
                                      "prevention keeps it out and leaves up to ") +
                              row.left +
                              " of material at Z-60.000 X30.000. Choose an insert with a smaller nose angle or a "
                              "holder that reaches the profile there.");
                traces[reversed ? 1 : 0] = TraceCLRecords(op.GetMainList()) + op.GetGenerationWarning();
            }
            EXPECT_EQ(traces[0], traces[1]);
        }
}

// Turned either way along the neck, contour turning and turning along the
// part walk the section toward the chuck with a left hand holder (L, J, K)
// whichever end was picked: the same path and the same warnings, on either
// turret, roughing alone and with finishing. A groove whose walls end at one
// diameter is the same case. A neutral holder (V) turns the way it was
// picked; either way it keeps out of the part. Joined along the axis at the
// end away from the bar's free end, that join ran across the neck, through
// the other end and on along the collar: the sliver the area folded into
// took the collar for stock, and the passes cut up to 6.5 mm into it (or,
// with no allowance, found no raw material and said only "Error no. 1001").
// Both picks are refused alike, saying where. Along the part with no
// allowance, the trailing edge's line from the first collar comes down on
// the far wall less than a pass's offset below its top: the roughing
// passes before the last ran on past the moved wall, round its foot and
// back up under themselves, and the K holder's nose, its reference point
// above it, went 0.087 into the far collar's corner (0.065 into the
// groove's). They end where their climb meets the line they came down.
const Part kLevelGroove{"groove",
                        {2, 0, 0},
                        {{2, 25}, {-100, 25}, {-100, 0}},
                        {0, 0, 0},
                        {{0, 20}, {-30, 20}, {-30, 15}, {-45, 15}, {-45, 20}, {-100, 20}, {-100, 0}},
                        {},
                        {},
                        {-30, 20, 0},
                        {-45, 20, 0},
                        {}};

// The holders a neck between collars is turned with: an insert's shape on
// the ISO style, with its nose and approach angles; the V holder is neutral.
struct NeckHolder {
    const char* name;
    int shape;
    const char* style;
    double noseAngle, approach;
    bool neutral = false;
};
const NeckHolder kNeckHolders[] = {{"80° L", 0, "L", 80, 95},
                                   {"55° J", 1, "J", 55, 93},
                                   {"35° V", 5, "V", 35, 72.5, true},
                                   {"80° K", 0, "K", 80, 95}};

TEST_F(ToolpathOracleTable, ANeckBetweenTwoCollarsIsTurnedTheSameWhicheverWayItIsPicked)
{
    // The joins as set; where the end away from the bar's free end is
    // joined along the axis, its join runs back over the neck.
    struct Joins {
        int start, end;
        bool foldsBack;
    };
    const Joins joins[] = {{0, 1, false}, {1, 1, false}, {0, 0, true}, {1, 0, true}};
    for (const Part* part : {&kTwoCollars, &kLevelGroove})
        for (int command : {20208, 20207})
            for (const NeckHolder& h : kNeckHolders)
                for (const Joins& j : joins)
                    for (int turret : {1, 0})
                        for (int process : {0, 5})
                            for (double allowance : {0.0, 0.2}) {
                                const std::string what = std::string(part->name) + ", command " +
                                                         std::to_string(command) + ", " + h.name + ", joins " +
                                                         std::to_string(j.start) +
                                                         std::to_string(j.end) + ", turret " + std::to_string(turret) +
                                                         ", process " + std::to_string(process) + ", allowance " +
                                                         std::to_string(allowance);
                                std::string traces[2];
                                for (bool reversed : {false, true}) {
                                    SCOPED_TRACE(what + (reversed ? ", reversed" : ", as drawn"));
                                    auto tool = InsertOnHolder(h.shape, h.style, h.noseAngle, h.approach,
                                                                h.neutral, 0.4, turret);
                                    CMachMultipass along;
                                    CMachContourZeza contour;
                                    CMachContourZeza& op = command == 20207 ? along : contour;
                                    const auto tune = [&](CMachContourZeza& o) {
                                        GougeChecksOn(o);
                                        o.m_nProcess = process;
                                        o.m_dDepthOfCut = 1.0;
                                        o.m_nStartJoin = j.start;
                                        o.m_nEndJoin = j.end;
                                        if (command == 20207)
                                            static_cast<CMachMultipass&>(o).m_dTotalDepth = 3.0;
                                    };
                                    Generated run = Generate(*part, reversed, op, *tool, allowance, tune, command);
                                    if (j.foldsBack) {
                                        EXPECT_EQ(run.result, 0);
                                        ASSERT_EQ(run.messages.size(), 1u);
                                        EXPECT_NE(run.messages[0].find("runs through the profile's other end at Z"),
                                                  std::string::npos)
                                            << run.messages[0];
                                        EXPECT_TRUE(op.GetMainList().IsEmpty());
                                        traces[reversed ? 1 : 0] = run.messages[0];
                                        continue;
                                    }
                                    ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                                    // The passes along the part take their total
                                    // depth off the profile only.
                                    if (command == 20207)
                                        run.setting.window.clear();
                                    const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                                    ASSERT_EQ(report.error, "");
                                    EXPECT_TRUE(report.rapidsThroughStock.empty()) << Describe(report);
                                    ExpectNoGougeWithThePreventionOn(op, report, allowance);
                                    traces[reversed ? 1 : 0] =
                                        TraceCLRecords(op.GetMainList()) + op.GetGenerationWarning();
                                }
                                // A neutral holder turns the way it was picked.
                                if (!h.neutral) {
                                    EXPECT_EQ(traces[0], traces[1]) << what;
                                }
                            }
}

// Roughing along the part offsets the profile by the total depth, so the
// outermost pass lay that far off it wherever the bar stood and took the
// rest of the bar at once: along the neck between two collars (total depth
// 3, bar R25, floor R15) 2.5 mm with the 80° L and K holders and 7.3 to 8 mm
// with the 55° J and 35° V holders, its climb at the far collar feeding up
// through the bar; over the collared shaft 8 mm. The bar beyond the
// outermost pass is taken down first in levels of the depth of cut: from
// beside the bar along the way in, or off the pass where it comes down
// through a level. With a total depth of the depth of cut and the
// allowance the one pass runs on the profile, and neither it nor a level
// takes more than the depth of cut anywhere. With more passes, in an inner
// corner a pass meets what the pass before left there along the corner's
// bisector, D / sin(θ/2) deep for a corner of θ: the sharpest here is the
// 85° one between the L and K holders' trailing edge line, rising 5°, and
// the far wall. Nothing enters the part, nor the bar kept over the collar
// beyond the area. A neutral holder's leading edge leans 17.5° forward over
// the far join: its last pass climbed that join, or was fed straight out
// from the wall's top, with the edge 0.57 mm (1.04 over the collared shaft)
// in the bar kept beyond. Its passes climb along that edge's line up to the
// bar's top, and what that leaves on the far wall is said. Picked from the
// far end it turns away from the chuck, and its passes end at the join
// the pick began with: they were closed at the other end (the line along
// the axis they come in by), and the last pass and the finishing pass
// climbed the first collar's wall and were fed straight out with the edge
// 0.57 mm (0.71) into the bar kept over that collar.
TEST_F(ToolpathOracleTable, RoughingAlongThePartTakesTheBarBeyondItsTotalDepthByTheDepthOfCut)
{
    struct Row {
        const Part* part;
        int startJoin;
        // Picked the other way, a right-hand holder turns away from the
        // chuck (the neck is walked towards it either way).
        bool rightHandReversed;
        Outline kept;
        // A neutral holder turns the way it was picked: from the far end,
        // the join along the radius keeps the bar beyond the other end.
        Outline keptPickedBack;
    };
    const Row rows[] = {
        {&kTwoCollars, 0, false, {{-80, 22, 0}, {-100, 22, 0}, {-100, 25, 0}, {-80, 25, 0}},
         {{-60, 22, 0}, {2, 22, 0}, {2, 25, 0}, {-60, 25, 0}}},
        {&kCollaredShaft, 1, true, {{-60, 20, 0}, {-100, 20, 0}, {-100, 25, 0}, {-60, 25, 0}},
         {{-60, 20, 0}, {-100, 20, 0}, {-100, 25, 0}, {-60, 25, 0}}}};
    const double depth = 1.0, allowance = 0.2;
    const double corner = depth / std::sin(85.0 / 2.0 * 3.14159265358979323846 / 180.0);
    for (const Row& row : rows)
        for (const NeckHolder& h : kNeckHolders)
            for (int turret : {1, 0})
                for (bool reversed : {false, true})
                    for (double total : {1.2, 3.0, 6.0})
                        for (int process : {0, 5}) {
                            SCOPED_TRACE(std::string(row.part->name) + ", " + h.name + ", turret " +
                                         std::to_string(turret) + (reversed ? ", reversed" : ", as drawn") +
                                         ", total depth " + std::to_string(total) + ", process " +
                                         std::to_string(process));
                            auto tool = InsertOnHolder(h.shape, h.style, h.noseAngle, h.approach,
                                                        h.neutral, 0.4, turret);
                            if (!h.neutral)
                                tool->iToolHand = row.rightHandReversed && reversed ? 1 : 0;
                            CMachMultipass op;
                            Generated run = Generate(*row.part, reversed, op, *tool, allowance, [&](CMachContourZeza& o) {
                                GougeChecksOn(o);
                                o.m_nProcess = process;
                                o.m_dDepthOfCut = depth;
                                o.m_nStartJoin = row.startJoin;
                                o.m_nEndJoin = 1;
                                static_cast<CMachMultipass&>(o).m_dTotalDepth = total;
                            }, 20207);
                            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                            run.setting.window.clear();
                            run.setting.keep = {h.neutral && reversed ? row.keptPickedBack : row.kept};
                            run.setting.measureFeeds = true;
                            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                            ASSERT_EQ(report.error, "");
                            EXPECT_TRUE(report.rapidsThroughStock.empty()) << Describe(report);
                            ExpectNoGougeWithThePreventionOn(op, report, allowance);
                            EXPECT_LE(report.intoKept.depth, kTolerance)
                                << "record " << report.intoKept.record << " at Z" << report.intoKept.where.x
                                << " R" << report.intoKept.where.y;
                            if (h.neutral) {
                                EXPECT_NE(op.GetGenerationWarning().find("leaves up to"), std::string::npos)
                                    << op.GetGenerationWarning();
                            }
                            EXPECT_LE(report.roughFeed.depth, (total < 2.0 ? depth : corner) + kTolerance)
                                << "record " << report.roughFeed.record << " at Z" << report.roughFeed.where.x
                                << " R" << report.roughFeed.where.y;
                        }
}



// The Ø20 stub at the bar's end (and the chamfered face) roughed along the
// part. Joined along the radius at the face, that join runs up the face
// itself: the roughing, held back off the face by its allowance, kept the
// bar beyond the face and the stock over the stub (the trailing edge came
// down from the join's top, 1.4 mm deep), and the finishing pass took them
// at the finishing feed, up to 9.2 mm, or roughing alone left them without
// a word; the L 95° at allowance 0.5 went 0.59 into the shoulder's top.
// Joined along the axis at the stub's top, the line to the blank ran back
// along the bar's surface over the area: the finishing pass left the
// shoulder and the warning said 11 mm were left. The stub is roughed and
// finished over its allowance, with no insert in the part and no warning.
TEST_F(ToolpathOracleTable, AStubAtTheBarsEndIsRoughedAlongThePartWhateverItsJoins)
{
    for (const StubRow& row : kStubRows)
        for (double total : {4.0, 16.0}) {
            SCOPED_TRACE(StubRowName(row) + ", total depth " + std::to_string(total));
            auto tool = row.fresh ? FreshDatabaseTurningTool(row.turret) : ExternalInsert(0, 0.8, row.turret);
            CMachMultipass op;
            Generated run = Generate(*row.part, false, op, *tool, row.allowance, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_nProcess = row.process;
                o.m_nStartJoin = row.startJoin;
                o.m_nEndJoin = row.endJoin;
                static_cast<CMachMultipass&>(o).m_dTotalDepth = total;
            }, 20207);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            EXPECT_EQ(op.GetGenerationWarning(), "");
            run.setting.leftAllowance = row.process == 0 ? row.allowance : 0.0;
            run.setting.measureFeeds = true;
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
            ExpectNoGougeWithThePreventionOn(op, report, row.allowance);
            // The allowance stands its diagonal deep in the stub's inner corner.
            EXPECT_LE(report.finishFeed.depth, row.allowance * std::sqrt(2.0) + 0.02)
                << "record " << report.finishFeed.record << " at Z" << report.finishFeed.where.x << " R"
                << report.finishFeed.where.y;
            // A pass meets what the one before left in the stub's square
            // inner corner along its bisector, D / sin(45°) deep; nowhere
            // deeper, on either turret.
            EXPECT_LE(report.roughFeed.depth, op.m_dDepthOfCut * std::sqrt(2.0) + kTolerance)
                << "record " << report.roughFeed.record << " at Z" << report.roughFeed.where.x << " R"
                << report.roughFeed.where.y;
        }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// Roughing alone hands on the stock the next operation plans its rapids and
// levels over. A 35° insert on a neutral holder cannot climb the wall at the
// part's end, so with the prevention on its passes stop short of that
// corner; the along-part operation still handed on the profile up its line
// to the blank and claimed the corner cleared, 0.94 thick. What the passes
// really leave must lie inside the stock handed on, beside the fillets the
// nose leaves in its inner corners, for the along-part and the contour
// operation alike.
TEST_F(ToolpathOracleTable, RoughingAloneHandsOnNoLessStockThanItsPassesLeave)
{
    for (int command : {20207, 20208})
        for (int turret : {1, 0})
            for (double nose : {0.4, 0.8})
                for (bool prevention : {true, false})
                    for (double allowanceX : {0.05, 0.1}) {
                        SCOPED_TRACE("command " + std::to_string(command) + ", turret " + std::to_string(turret) +
                                     ", nose " + std::to_string(nose) +
                                     (prevention ? ", prevention on" : ", prevention off") + ", allowance X " +
                                     std::to_string(allowanceX));
                        auto tool = NeutralInsert(5, 35, nose);
                        tool->nTurretPosition = turret;
                        CMachMultipass along;
                        CMachContourZeza contour;
                        CMachContourZeza& op = command == 20207 ? along : contour;
                        Generated run = Generate(
                            kShaftEndingInTheBar, false, op, *tool, 0.05,
                            [&](CMachContourZeza& o) {
                                if (prevention)
                                    GougeChecksOn(o);
                                o.m_nProcess = 0;
                                o.m_dFinishAllowanceX = allowanceX;
                                o.m_dDepthOfCut = 2.5;
                                if (command == 20207)
                                    static_cast<CMachMultipass&>(o).m_dTotalDepth = 4.0;
                            },
                            command);
                        ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                        run.setting.handedOn = {toolpath_oracle::SampleContour(op.GetContour())};
                        run.setting.handedOnNose = nose;
                        const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                        ASSERT_EQ(report.error, "");
                        // Without the prevention the insert's edge runs into
                        // the walls, and the user is told.
                        EXPECT_EQ(report.Faults(kTolerance, prevention), "") << Describe(report);
                        EXPECT_LE(report.leftOutside.depth, kTolerance)
                            << "the stock handed on misses " << report.leftOutside.depth << " of material at Z"
                            << report.leftOutside.where.x << " X" << 2.0 * report.leftOutside.where.y;
                    }
}

// Plain turning to the shoulder over the stock a contour roughing left
// (80° insert, nose 0.8, or the 35° insert on a neutral holder, which
// cannot climb the wall and leaves the corner). With an allowance thicker
// than that stock but for the corner, the profile's wall rose out of the
// corner into the air: kept whole, its top found no line to the blank and
// the operation was refused with the corner still to cut. Where the
// stock's wall (or floor) lies exactly on this allowance and the other side
// holds more, the profile's wall runs up the stock's own wall: cut off at
// the stock's corner it stood shorter than the nose radius, the floor's
// path stopped short of it, and 0.3 stayed in the corner while the stock
// handed on claimed it cut. A stock wholly within the allowance, or on it,
// leaves nothing to turn and is refused, saying so.
TEST_F(ToolpathOracleTable, PlainTurningOverRoughedStockCutsTheCornerLeftBeyondTheAllowance)
{
    struct Row {
        bool sharpRougher;  // the 35° insert on a neutral holder
        double roughX, roughZ, allowance;
        bool refused = false;
    };
    const Row rows[] = {
        {true, 0.2, 0.2, 0.3},  {true, 0.3, 0.2, 0.3},        {true, 0.2, 0.2, 0.2},
        {false, 0.5, 0.5, 0.2}, {false, 0.2, 0.2, 0.3, true},
        {false, 0.5, 0.2, 0.2}, {false, 0.2, 0.5, 0.2}, {false, 0.2, 0.2, 0.2, true},
    };
    Part shoulder = kShoulder;
    shoulder.pickStart = {2, 20, 0};
    shoulder.pickEnd = {-40, 15, 0};
    for (const Row& row : rows)
        for (int turret : {1, 0})
            for (double nose : {0.4, 0.8}) {
                SCOPED_TRACE(std::string(row.sharpRougher ? "35° rougher" : "80° rougher") + ", stock X " +
                             std::to_string(row.roughX) + " Z " + std::to_string(row.roughZ) + ", allowance " +
                             std::to_string(row.allowance) + ", turret " + std::to_string(turret) + ", nose " +
                             std::to_string(nose));
                auto rougher = row.sharpRougher ? NeutralInsert(5, 35, 0.4) : ExternalInsert(0, 0.8, turret);
                rougher->nTurretPosition = turret;
                CMachContourZeza rough;
                Generated roughed = Generate(shoulder, false, rough, *rougher, row.roughZ, [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_nProcess = 0;
                    o.m_dFinishAllowanceX = row.roughX;
                    o.m_dDepthOfCut = 2.5;
                });
                ASSERT_EQ(roughed.result, 1) << (roughed.messages.empty() ? "" : roughed.messages[0]);
                const CContour stock(rough.GetContour());
                auto tool = ExternalInsert(0, nose, turret);
                CMachPlainZeza op;
                Generated run = Generate(shoulder, false, op, *tool, row.allowance, [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    auto& plain = static_cast<CMachPlainZeza&>(o);
                    plain.m_CornerPoint = {-40, 15, 0};
                    plain.m_nStartOnPart = 0;
                    plain.m_nEndOnPart = 0;
                    o.m_dDepthOfCut = 2.5;
                }, 20171, &stock);
                if (row.refused) {
                    EXPECT_EQ(run.result, 0);
                    ASSERT_EQ(run.messages.size(), 1u);
                    EXPECT_NE(run.messages[0].find("Unable to determine raw material"), std::string::npos)
                        << run.messages[0];
                    EXPECT_TRUE(op.GetMainList().IsEmpty());
                    continue;
                }
                EXPECT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                if (run.result != 1)
                    continue;
                run.setting.blank = toolpath_oracle::SampleContour(stock);
                // Everything in the area beyond the allowance, up to the
                // shoulder's wall; the bar's end beyond Z0 keeps what lies
                // below the floor.
                run.setting.window = {{{-0.5, 20, 0}, {-0.5, 14, 0}, {-39.9, 14, 0}, {-39.9, 20, 0}}};
                run.setting.leftAllowance = row.allowance;
                // Over the square corners of the 80° rougher's stock, what
                // the passes leave lies in the stock handed on.
                if (!row.sharpRougher) {
                    run.setting.handedOn = {toolpath_oracle::SampleContour(op.GetContour())};
                    run.setting.handedOnNose = nose;
                }
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                ASSERT_EQ(report.error, "");
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                EXPECT_LE(report.leftOutside.depth, kTolerance)
                    << "the stock handed on misses " << report.leftOutside.depth << " of material at Z"
                    << report.leftOutside.where.x << " X" << 2.0 * report.leftOutside.where.y;
                ExpectNoGougeWithThePreventionOn(op, report, row.allowance);
            }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// The part mirrored along the axis about Z-45: its faces look toward the
// chuck.
Part MirroredAlongTheAxis(const Part& part, const char* name)
{
    auto x = [](double z) { return -90.0 - z; };
    auto point = [&](rxyzcoord_record p) { return rxyzcoord_record{x(p.x), p.y, p.z}; };
    auto steps = [&](std::vector<Step> list) {
        for (Step& s : list) {
            s.x = x(s.x);
            s.cx = x(s.cx);
            s.cw = !s.cw;
        }
        return list;
    };
    auto outline = [&](Outline o) {
        for (rxyzcoord_record& p : o)
            p = point(p);
        return o;
    };
    Part mirrored = part;
    mirrored.name = name;
    mirrored.blankStart = point(part.blankStart);
    mirrored.blank = steps(part.blank);
    mirrored.partStart = point(part.partStart);
    mirrored.part = steps(part.part);
    mirrored.before = outline(part.before);
    mirrored.after = outline(part.after);
    mirrored.pickStart = point(part.pickStart);
    mirrored.pickEnd = point(part.pickEnd);
    mirrored.window.clear();
    for (const Outline& w : part.window)
        mirrored.window.push_back(outline(w));
    return mirrored;
}

// A tool turned +90 degrees points its nose toward the tailstock: it faces
// the faces that look toward the chuck, from the chuck's side; turned -90
// degrees it faces those that look toward the tailstock. Each holder, on
// either turret, picked either way (a neutral tool faces toward the axis or
// away from it as picked; a left hand one faces toward the tailstock's
// faces one way only), faces the faces its nose looks at with the
// prevention on without entering the part. Turned toward the other faces
// the part lies on its side of the profile: a path in the turned frame ran
// the insert 12.5 mm through the part (the frame took the part for the
// stock); the generation refuses and says where, with the prevention on or
// off. Joined to the blank along the radius at both ends, the end on the
// axis has no raw material beyond it: the generation either runs there
// without entering the part or says that join cannot close the area and
// where, not merely that it found no raw material. Facing along the part
// refuses the faces the nose cannot look at as well, and faces those it
// looks at without entering the part: its roughing levels ran a 55° insert
// on a J holder 5 mm into the shoulder and a neutral holder's 2 mm, and the
// chamfered face was refused with a bare "Error no. 1002". Unturned neutral
// holders face the chamfered face picked either way and joined either way:
// joined along the axis, the join along the bar's surface was taken for a
// wall their trailing edge could not come down, and picked from the bar
// the pick's direction put them on the part's side of the face; both were
// refused as if the insert could not start.
TEST_F(ToolpathOracleTable, ATurnedToolFacesTheFacesItsNoseLooksAt)
{
    struct Holder {
        const char* what;
        std::function<std::unique_ptr<CToolExtZeza>(double nose)> make;
        bool turned = true;
        bool unturned = false;  // also faces the chamfered face unturned
        // Unturned, its insert lies in the chamfered face wherever the nose
        // touches it: refused, saying where, whichever way it is joined.
        bool unturnedIntoTheFace = false;
        // Unturned, its trailing edge leans back past the radial face: it
        // cuts the chamfer and the stock over it and says it leaves the
        // face below the chamfer.
        bool leavesTheFace = false;
    };
    const Holder holders[] = {
        {"35° on V", [](double nose) { return NeutralInsert(5, 35, nose); }, true, true, false, true},
        {"80° W neutral", [](double nose) { return TrigonOnANeutralHolder(nose, 0.0); }, true, true, false, true},
        {"55° on J", [](double nose) { return RhombicInsertOn("J", 93, nose); }, true, true},
        {"55° on J, right hand",
         [](double nose) {
             auto tool = RhombicInsertOn("J", 93, nose);
             tool->iToolHand = 1;
             return tool;
         },
         true, false, true},
        {"80° on C", [](double nose) { return InsertOn(0, "C", 91, nose); }, false, true},
    };
    Part shoulder = kFace;
    shoulder.name = "shoulder";
    shoulder.window.clear();
    const Part& chamfered = kChamferedFace;
    const Part backShoulder = MirroredAlongTheAxis(shoulder, "shoulder toward the chuck");
    const Part backChamfered = MirroredAlongTheAxis(chamfered, "chamfered face toward the chuck");
    // The face below the chamfer, 2 mm of the bar's end over it, stays;
    // the chamfer and the stock over it are cut. The 80° insert stops a
    // little up the chamfer, so the most it leaves lies just above the
    // face's corner, a little more than the bar's 2 mm over the face.
    const auto ExpectLeavesTheFace = [](const CMachContourZeza& path) {
        const std::string warning = path.GetGenerationWarning();
        double depth = 0.0, z = 1.0;
        const std::size_t at = warning.find("leaves up to ");
        EXPECT_TRUE(at != std::string::npos &&
                    std::sscanf(warning.c_str() + at, "leaves up to %lf of material at Z%lf", &depth, &z) == 2)
            << warning;
        EXPECT_GE(depth, 2.0 - kTolerance) << warning;
        EXPECT_LE(depth, 2.6) << warning;
        EXPECT_TRUE(z <= kTolerance && z >= -0.6) << warning;
        bool cutsTheChamfer = false;
        for (const Motion& m : OfType(Motions(path.GetMainList()), {CL_LINEAR}))
            cutsTheChamfer = cutsTheChamfer || (m.x < -1.0 && std::fabs(m.y) < 24.5);
        EXPECT_TRUE(cutsTheChamfer) << "no feed reaches the chamfer";
    };
    struct Case {
        const Part* part;
        bool towardTheChuck;
    };
    const Case cases[] = {{&shoulder, false}, {&chamfered, false}, {&backShoulder, true}, {&backChamfered, true}};
    for (const Holder& holder : holders)
        for (double rotation : {90.0, -90.0, 0.0})
            for (const Case& c : cases)
                for (int turret : {1, 0})
                    for (bool reversed : {false, true}) {
                        // Unturned, a holder whose edges clear the chamfered face
                        // faces it as cleanly along the part: that ran into a
                        // bare "Error no. 1002".
                        if (rotation == 0.0 ? !(holder.unturned || holder.unturnedIntoTheFace) || c.part != &chamfered
                                            : !holder.turned)
                            continue;
                        // Turned +90 the nose looks toward the chuck's faces.
                        const bool faces = c.towardTheChuck == (rotation > 0.0);
                        for (bool prevention : faces ? std::vector<bool>{true} : std::vector<bool>{true, false}) {
                            SCOPED_TRACE(std::string(holder.what) + " turned " + std::to_string(int(rotation)) + ", " +
                                         c.part->name + ", turret " + std::to_string(turret) +
                                         (reversed ? ", picked from the bar" : ", picked from the axis") +
                                         (prevention ? "" : ", prevention off"));
                            auto tool = holder.make(0.4);
                            tool->dRotationAngle = rotation;
                            tool->nTurretPosition = turret;
                            if (rotation == 0.0 && holder.unturnedIntoTheFace) {
                                // A right hand insert reaches back over the face from
                                // the nose: its join along the axis ran on through
                                // the part to the bar's far end, 1.24 mm deep by
                                // the axis. Nothing is cut; the user hears where.
                                for (bool alongTheAxis : {true, false})
                                    for (bool alongThePart : {false, true}) {
                                        SCOPED_TRACE(std::string(alongThePart ? "facing along the part"
                                                                              : "contour facing") +
                                                     (alongTheAxis ? ", joined along the axis"
                                                                   : ", joined along the radius"));
                                        CMachContourZeza contour;
                                        CMachMultipass along;
                                        CMachContourZeza& path = alongThePart ? along : contour;
                                        Generated refused = Generate(
                                            *c.part, reversed, path, *tool, 0.2,
                                            [&](CMachContourZeza& o) {
                                                Pocket(o);
                                                if (alongTheAxis)
                                                    o.m_nStartJoin = o.m_nEndJoin = 0;
                                                along.m_dTotalDepth = 3.0;
                                            },
                                            alongThePart ? int(CMachMultipass::CONTOUR_FACE_ALONG_PART) : 20209);
                                        EXPECT_EQ(refused.result, 0);
                                        ASSERT_EQ(refused.messages.size(), 1u);
                                        EXPECT_NE(refused.messages[0].find(" at Z"), std::string::npos)
                                            << refused.messages[0];
                                        EXPECT_TRUE(path.GetMainList().IsEmpty());
                                    }
                                continue;
                            }
                            CMachContourZeza op;
                            // The area check's choice for a turned tool: a pocket,
                            // joined to the blank along the axis, plunged at rapid.
                            Generated run = Generate(*c.part, reversed, op, *tool, 0.2, [&](CMachContourZeza& o) {
                                Pocket(o);
                                o.m_nStartJoin = o.m_nEndJoin = 0;
                                if (!prevention)
                                    o.m_nCuttingEdgeGougeCheck = o.m_nTrailingEdgeGougeCheck = 0;
                            }, 20209);
                            if (!faces) {
                                // Facing along the part is refused the same way.
                                CMachMultipass along;
                                Generated alongRun = Generate(*c.part, reversed, along, *tool, 0.2,
                                                             [&](CMachContourZeza& o) {
                                                                 Pocket(o);
                                                                 o.m_nStartJoin = o.m_nEndJoin = 0;
                                                                 if (!prevention)
                                                                     o.m_nCuttingEdgeGougeCheck =
                                                                         o.m_nTrailingEdgeGougeCheck = 0;
                                                                 along.m_dTotalDepth = 3.0;
                                                             },
                                                             CMachMultipass::CONTOUR_FACE_ALONG_PART);
                                const std::string turned = rotation > 0.0 ? "+90" : "-90";
                                for (const auto& [refused, path] :
                                     {std::pair<const Generated*, const CMachContourZeza*>{&run, &op},
                                      std::pair<const Generated*, const CMachContourZeza*>{&alongRun, &along}}) {
                                    EXPECT_EQ(refused->result, 0);
                                    ASSERT_EQ(refused->messages.size(), 1u);
                                    EXPECT_EQ(refused->messages[0].rfind("The tool of operation Contour turn is turned " +
                                                                             turned +
                                                                             " degrees, but the part lies on the tool's "
                                                                             "side of the picked profile at Z",
                                                                         0),
                                              0u)
                                        << refused->messages[0];
                                    EXPECT_TRUE(path->GetMainList().IsEmpty());
                                }
                                continue;
                            }
                            // Facing along the part faces them as cleanly: its
                            // roughing levels keep the insert out as its finishing
                            // pass does.
                            CMachMultipass along;
                            Generated alongRun = Generate(*c.part, reversed, along, *tool, 0.2,
                                                         [&](CMachContourZeza& o) {
                                                             Pocket(o);
                                                             o.m_nStartJoin = o.m_nEndJoin = 0;
                                                             along.m_dTotalDepth = 3.0;
                                                         },
                                                         CMachMultipass::CONTOUR_FACE_ALONG_PART);
                            for (const auto& [made, path] :
                                 {std::pair<Generated*, const CMachContourZeza*>{&run, &op},
                                  std::pair<Generated*, const CMachContourZeza*>{&alongRun, &along}}) {
                                SCOPED_TRACE(path == &op ? "contour facing" : "facing along the part");
                                EXPECT_EQ(made->result, 1) << (made->messages.empty() ? "" : made->messages[0]);
                                if (made->result == 1) {
                                    const auto report = toolpath_oracle::Check(path->GetMainList(), made->setting);
                                    EXPECT_EQ(report.error, "");
                                    ExpectNoGougeWithThePreventionOn(*path, report, 0.2);
                                    if (rotation == 0.0 && holder.leavesTheFace)
                                        ExpectLeavesTheFace(*path);
                                }
                            }
                            SCOPED_TRACE("joined along the radius");
                            // A total depth below the face's 2 mm of stock is the
                            // user's choice: the roughing's last pass still runs
                            // on the allowance, and the finishing pass takes no
                            // more than that.
                            for (double total : rotation == 0.0 ? std::vector<double>{3.0, 1.5} : std::vector<double>{}) {
                                SCOPED_TRACE("total depth " + std::to_string(total));
                                // Unturned, the line to the blank from the axis runs up
                                // the face itself: facing along the part took the face
                                // for that line and refused for want of raw material.
                                auto unturned = holder.make(0.4);
                                unturned->nTurretPosition = turret;
                                CMachMultipass joined;
                                Generated joinedRun = Generate(*c.part, reversed, joined, *unturned, 0.2,
                                                               [&](CMachContourZeza& o) {
                                                                   Pocket(o);
                                                                   joined.m_dTotalDepth = total;
                                                               },
                                                               CMachMultipass::CONTOUR_FACE_ALONG_PART);
                                EXPECT_EQ(joinedRun.result, 1)
                                    << (joinedRun.messages.empty() ? "" : joinedRun.messages[0]);
                                if (joinedRun.result == 1) {
                                    joinedRun.setting.measureFeeds = true;
                                    const auto report =
                                        toolpath_oracle::Check(joined.GetMainList(), joinedRun.setting);
                                    EXPECT_EQ(report.error, "");
                                    ExpectNoGougeWithThePreventionOn(joined, report, 0.2);
                                    // An inner corner holds the allowance across its diagonal.
                                    EXPECT_LE(report.finishFeed.depth, std::sqrt(2.0) * 0.2 + kTolerance)
                                        << "record " << report.finishFeed.record << " at Z"
                                        << report.finishFeed.where.x << " R" << report.finishFeed.where.y;
                                    if (holder.leavesTheFace)
                                        ExpectLeavesTheFace(joined);
                                }
                            }
                            auto again = holder.make(0.4);
                            again->dRotationAngle = rotation;
                            again->nTurretPosition = turret;
                            CMachContourZeza radial;
                            run = Generate(*c.part, reversed, radial, *again, 0.2, [&](CMachContourZeza& o) {
                                Pocket(o);
                            }, 20209);
                            if (run.result == 1) {
                                // The join on the bar's outside closes the area along the
                                // radius, and the stock beyond stays: where the insert
                                // runs through it the user hears where.
                                const auto report = toolpath_oracle::Check(radial.GetMainList(), run.setting);
                                EXPECT_EQ(report.error, "");
                                EXPECT_LE(report.intrusion.depth, 0.2 + kTolerance) << Describe(report);
                                EXPECT_LE(radial.GetInsertIntrusion(), kTolerance);
                                const std::string warning = radial.GetGenerationWarning();
                                EXPECT_TRUE(warning.empty() || warning.find("leaves up to") != std::string::npos ||
                                            warning.find("through stock that the operation leaves") !=
                                                std::string::npos)
                                    << warning;
                                continue;
                            }
                            ASSERT_EQ(run.messages.size(), 1u);
                            char axis[64];
                            std::snprintf(axis, sizeof axis, "from Z%.3f X0.000, which lies on the axis",
                                          c.part->pickStart.x);
                            EXPECT_EQ(run.messages[0].rfind("A join of operation Contour turn would run along the "
                                                            "radius " + std::string(axis), 0),
                                      0u)
                                << run.messages[0];
                            EXPECT_TRUE(radial.GetMainList().IsEmpty());
                        }
                    }
}

// Turned +90 on the front turret, a 55° insert on a J holder cannot follow
// the chamfer on the face toward the chuck: the prevention keeps it on the
// face and the diameter, and the chamfer's corner stands uncut, 2.5 thick
// halfway along the chamfer. Measured only at the chamfer's ends, which
// the insert reaches, nothing was said. Both facings say how much and
// where; the finishing pass takes no more than the allowance the roughing
// left, though the roughing stops short of the chamfer too.
TEST_F(ToolpathOracleTable, ATurnedToolSaysHowThickTheChamferItCannotFollowIsLeft)
{
    const Part& chamfered = kChamferedFace;
    const Part backChamfered = MirroredAlongTheAxis(chamfered, "chamfered face toward the chuck");
    const double allowance = 0.2;
    for (bool alongThePart : {false, true})
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(alongThePart ? "facing along the part" : "contour facing") +
                         (reversed ? ", picked from the bar" : ", picked from the axis"));
            auto tool = RhombicInsertOn("J", 93, 0.4);
            tool->dRotationAngle = 90.0;
            tool->nTurretPosition = 1;
            CMachContourZeza contour;
            CMachMultipass along;
            CMachContourZeza& op = alongThePart ? along : contour;
            Generated run = Generate(backChamfered, reversed, op, *tool, allowance,
                                     [&](CMachContourZeza& o) {
                                         Pocket(o);
                                         o.m_nStartJoin = o.m_nEndJoin = 0;
                                         along.m_dTotalDepth = 3.0;
                                     },
                                     alongThePart ? int(CMachMultipass::CONTOUR_FACE_ALONG_PART) : 20209);
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            run.setting.measureFeeds = true;
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            ASSERT_EQ(report.error, "");
            ExpectNoGougeWithThePreventionOn(op, report, allowance);
            // An inner corner holds the allowance across its diagonal.
            EXPECT_LE(report.finishFeed.depth, std::sqrt(2.0) * allowance + kTolerance)
                << "at Z" << report.finishFeed.where.x << " R" << report.finishFeed.where.y;
            const std::string warning = op.GetGenerationWarning();
            const std::size_t at = warning.find("leaves up to ");
            ASSERT_NE(at, std::string::npos) << warning;
            double depth = 0.0, z = 0.0, x = 0.0;
            ASSERT_EQ(std::sscanf(warning.c_str() + at, "leaves up to %lf of material at Z%lf X%lf", &depth, &z, &x), 3)
                << warning;
            // Halfway along the chamfer from Z-90 Ø40 to Z-85 Ø50.
            EXPECT_NEAR(depth, 2.5, 0.01) << warning;
            EXPECT_NEAR(z, -87.5, 0.01) << warning;
            EXPECT_NEAR(x, 45.0, 0.02) << warning;
        }
}

// A section that turns both ways: a face the turned tool's nose looks at,
// a collar, and behind it the face of a groove that looks away. With the
// bar's stock in the groove the tool would have to cut that face from the
// collar's side: judged by the section's longest face, which its nose looks
// at, the generation ran and took the insert 6 mm through the collar with
// the prevention off. It refuses, naming the groove's face, with the
// prevention on or off, facing or facing along the part. With the groove
// already cut no stock stands against that face and the tool faces the
// rest without entering the part (or, a neutral holder picked from the
// bar, refuses the face it cannot follow, saying where). Facing along the
// part there ran the insert up to 9 mm into the collar with the
// prevention on; it faces or refuses as facing does.
TEST_F(ToolpathOracleTable, ATurnedToolIsRefusedOnlyAFaceLookingAwayWithStockAgainstIt)
{
    const Part collar{"collar before a groove",
                      {2, 0, 0},
                      {{2, 25}, {-100, 25}, {-100, 0}},
                      {0, 0, 0},
                      {{0, 20}, {-10, 20}, {-10, 15}, {-20, 15}, {-20, 25}, {-100, 25}},
                      {},
                      {{-100, 0, 0}},
                      {0, 0, 0},
                      {-20, 25, 0},
                      {}};
    const Part backCollar = MirroredAlongTheAxis(collar, "collar before a groove toward the chuck");
    const std::unique_ptr<CContour> grooved =
        MakeContour({2, 0, 0}, {{2, 25}, {-10, 25}, {-10, 15}, {-20, 15}, {-20, 25}, {-100, 25}, {-100, 0}});
    const std::unique_ptr<CContour> backGrooved =
        MakeContour({-92, 0, 0}, {{-92, 25}, {-80, 25}, {-80, 15}, {-70, 15}, {-70, 25}, {10, 25}, {10, 0}});
    struct Case {
        const Part* part;
        double rotation;
        const CContour* groovedStock;
        const char* face;
    };
    const Case cases[] = {{&collar, -90.0, grooved.get(), "Z-10.000 X35.000"},
                          {&backCollar, 90.0, backGrooved.get(), "Z-80.000 X35.000"}};
    const std::function<std::unique_ptr<CToolExtZeza>()> holders[] = {
        [] { return NeutralInsert(5, 35, 0.4); },
        [] { return TrigonOnANeutralHolder(0.4, 0.0); },
        [] { return RhombicInsertOn("J", 93, 0.4); },
        [] {
            auto tool = RhombicInsertOn("J", 93, 0.4);
            tool->iToolHand = 1;
            return tool;
        },
    };
    for (const Case& c : cases)
        for (std::size_t h = 0; h < std::size(holders); ++h)
            for (int turret : {1, 0})
                for (bool reversed : {false, true})
                    for (bool cut : {false, true})
                        for (bool prevention : cut ? std::vector<bool>{true} : std::vector<bool>{true, false}) {
                            SCOPED_TRACE(std::string(c.part->name) + ", holder " + std::to_string(h) + ", turret " +
                                         std::to_string(turret) + (reversed ? ", picked from the bar" : "") +
                                         (cut ? ", the groove cut" : "") + (prevention ? "" : ", prevention off"));
                            auto tool = holders[h]();
                            tool->dRotationAngle = c.rotation;
                            tool->nTurretPosition = turret;
                            CMachContourZeza op;
                            Generated run = Generate(*c.part, reversed, op, *tool, 0.2, [&](CMachContourZeza& o) {
                                Pocket(o);
                                o.m_nStartJoin = o.m_nEndJoin = 0;
                                if (!prevention)
                                    o.m_nCuttingEdgeGougeCheck = o.m_nTrailingEdgeGougeCheck = 0;
                            }, 20209, cut ? c.groovedStock : nullptr);
                            if (!cut) {
                                // Facing along the part is refused the same way.
                                CMachMultipass along;
                                Generated alongRun = Generate(*c.part, reversed, along, *tool, 0.2,
                                                             [&](CMachContourZeza& o) {
                                                                 Pocket(o);
                                                                 o.m_nStartJoin = o.m_nEndJoin = 0;
                                                                 if (!prevention)
                                                                     o.m_nCuttingEdgeGougeCheck =
                                                                         o.m_nTrailingEdgeGougeCheck = 0;
                                                                 along.m_dTotalDepth = 3.0;
                                                             },
                                                             CMachMultipass::CONTOUR_FACE_ALONG_PART);
                                for (const auto& [refused, path] :
                                     {std::pair<const Generated*, const CMachContourZeza*>{&run, &op},
                                      std::pair<const Generated*, const CMachContourZeza*>{&alongRun, &along}}) {
                                    EXPECT_EQ(refused->result, 0);
                                    ASSERT_EQ(refused->messages.size(), 1u);
                                    EXPECT_NE(refused->messages[0].find("but the part lies on the tool's side of the "
                                                                        "picked profile at " + std::string(c.face)),
                                              std::string::npos)
                                        << refused->messages[0];
                                    EXPECT_TRUE(path->GetMainList().IsEmpty());
                                }
                                continue;
                            }
                            // Facing along the part beside the cut groove keeps
                            // the insert out of the collar as facing does: its
                            // finishing pass ran up to 7.5 mm into it. Its levels
                            // end where the stock ends: rounded past the collar's
                            // back corner into the empty groove they would take
                            // the insert's body through the collar and the whole
                            // operation would be refused. So it runs wherever
                            // facing runs, and says what it leaves of its layer
                            // (the face and the collar's top, short of the groove
                            // and a millimetre off the join on the axis).
                            toolpath_oracle::Outline layer{{2, 1, 0},   {2, 22, 0}, {0, 22.5, 0}, {-10, 22.5, 0},
                                                           {-10, 20, 0}, {0, 20, 0}, {0, 1, 0}};
                            if (c.part == &backCollar)
                                for (rxyzcoord_record& p : layer)
                                    p.x = -90.0 - p.x;
                            CMachMultipass along;
                            Generated alongRun = Generate(*c.part, reversed, along, *tool, 0.2,
                                                         [&](CMachContourZeza& o) {
                                                             Pocket(o);
                                                             o.m_nStartJoin = o.m_nEndJoin = 0;
                                                             along.m_dTotalDepth = 3.0;
                                                         },
                                                         CMachMultipass::CONTOUR_FACE_ALONG_PART, c.groovedStock);
                            for (const auto& [made, path] :
                                 {std::pair<Generated*, const CMachContourZeza*>{&run, &op},
                                  std::pair<Generated*, const CMachContourZeza*>{&alongRun, &along}}) {
                                SCOPED_TRACE(path == &op ? "contour facing" : "facing along the part");
                                if (made->result == 0) {
                                    // Each facing runs wherever the other does. Contour
                                    // facing toward the chuck fed from its levels' end on
                                    // the axis straight to the finishing pass's start
                                    // beyond the collar, through it, and was refused.
                                    EXPECT_EQ((path == &op ? alongRun : run).result, 0)
                                        << "the other facing runs this pick: " << made->messages[0];
                                    ASSERT_EQ(made->messages.size(), 1u);
                                    EXPECT_NE(made->messages[0].find("cannot follow the profile"), std::string::npos)
                                        << made->messages[0];
                                    EXPECT_NE(made->messages[0].find(" at Z"), std::string::npos) << made->messages[0];
                                    EXPECT_TRUE(path->GetMainList().IsEmpty());
                                    continue;
                                }
                                made->setting.blank = toolpath_oracle::SampleContour(*c.groovedStock);
                                made->setting.window = {layer};
                                const auto report = toolpath_oracle::Check(path->GetMainList(), made->setting);
                                EXPECT_EQ(report.error, "");
                                ExpectNoGougeWithThePreventionOn(*path, report, 0.2);
                                EXPECT_TRUE(report.rapidsThroughStock.empty()) << Describe(report);
                                if (report.residue.depth > kTolerance) {
                                    EXPECT_NE(path->GetGenerationWarning().find("leaves up to"), std::string::npos)
                                        << Describe(report);
                                }
                            }
                            // What facing leaves of the face lies in the layer too.
                            if (alongRun.result == 1 &&
                                op.GetGenerationWarning().find("leaves up to") != std::string::npos) {
                                EXPECT_NE(along.GetGenerationWarning().find("leaves up to"), std::string::npos)
                                    << along.GetGenerationWarning();
                            }
                        }
}

}  // namespace detail_toolpathOracleTest


namespace detail_toolpathOracleTest {

// The shaft of a first job: a Ø20 thread diameter with a Ø17 relief up to
// a wall at Z-25, Ø30 up to a wall at Z-85 under a Ø40 collar, in a Ø45
// bar. The relief makes the profile turn back, and such a profile was
// grown by the larger allowance all round: with X0.5/Z0.1 the passes
// stopped at Z-24.5 and Z-84.5, leaving 0.5 on both walls.
const Part kRelievedShaft{"relieved shaft",
                          {2, 0, 0},
                          {{2, 22.5}, {-100, 22.5}, {-100, 0}},
                          {0, 0, 0},
                          {{0, 9}, {-1, 10}, {-22, 10}, {-22, 8.5}, {-25, 8.5}, {-25, 15}, {-85, 15},
                           {-85, 20}, {-88, 20}, {-88, 0}},
                          {},
                          {{-100, 0, 0}},
                          {0, 9, 0},
                          {-85, 20, 0},
                          {{{-1, 22.5, 0}, {-1, 10, 0}, {-22, 10, 0}, {-22, 8.5, 0}, {-25, 8.5, 0}, {-25, 15, 0},
                            {-85, 15, 0}, {-85, 19, 0}, {-84, 19, 0}, {-84, 22.5, 0}}}};

// A tube Ø60/Ø20 with a Ø24 bore up to a step at Z-45, the blank's own
// bore beyond it.
const Part kTubeBore{"tube bore",
                     {-70, 10, 0},
                     {{2, 10}, {2, 30}, {-70, 30}},
                     {0, 12, 0},
                     {{-45, 12}, {-45, 10}, {-70, 10}},
                     {{-70, 30, 0}, {0, 30, 0}},
                     {},
                     {0, 12, 0},
                     {-45, 12, 0},
                     {{{-1, 10, 0}, {-1, 12, 0}, {-45, 12, 0}, {-45, 10, 0}}}};

// The tube with its Ø24 bore relieved to Ø27 from Z-20 to Z-25 and ending
// in a step at Z-40.
const Part kRelievedBore{"relieved bore",
                         {-70, 10, 0},
                         {{2, 10}, {2, 30}, {-70, 30}},
                         {0, 12, 0},
                         {{-20, 12}, {-20, 13.5}, {-25, 13.5}, {-25, 12}, {-40, 12}, {-40, 10}, {-70, 10}},
                         {{-70, 30, 0}, {0, 30, 0}},
                         {},
                         {0, 12, 0},
                         {-40, 10, 0},
                         {}};

// A disc Ø100 x 20 with a face recess from Ø40 to Ø80, 1 deep, faced from
// the axis out.
const Part kRecessedFace{"recessed face",
                         {2, 0, 0},
                         {{2, 50}, {-20, 50}, {-20, 0}},
                         {0, 0, 0},
                         {{0, 20}, {-1, 20}, {-1, 40}, {0, 40}, {0, 49}, {-1, 50}, {-20, 50}},
                         {},
                         {{-20, 0, 0}},
                         {0, 0, 0},
                         {-1, 50, 0},
                         {}};

using toolpath_oracle::ExpectTheFaceKeeps;
using toolpath_oracle::KeptFace;

TEST_F(ToolpathOracleTable, EachFaceKeepsItsOwnAllowance)
{
    // The faces of each part that the passes reach: the relieved shaft's
    // Ø30 and the collar's wall; the tube's Ø24 bore and its step (the bar
    // does not reach into the relief); the face, the recess's bottom and its
    // inner wall of the recessed face (the insert's trailing edge keeps it
    // off the outer wall).
    const std::vector<KeptFace> shaftFaces{{1, 15, 1, -80, -30}, {0, -85, 1, 15.6, 19.5}};
    const std::vector<KeptFace> boreFaces{{1, 12, -1, -40, -5}, {0, -45, 1, 10.3, 11.4}};
    const std::vector<KeptFace> relievedBoreFaces{
        {1, 12, -1, -38, -27}, {0, -40, 1, 10.3, 11.4}};
    const std::vector<KeptFace> faceFaces{
        {0, 0, 1, 2, 18}, {0, -1, 1, 21, 27}, {1, 20, 1, -0.8, -0.2}};
    struct Row {
        const Part* part;
        rxyzcoord_record end;
        double x, z;  // the allowances
        int command;
        const std::vector<KeptFace>* faces;
        double deepest = 2.0;  // the largest depth of cut tried
        double totalDepth = 0.0;  // along the part (20207): the stock its passes take off
        int shape = 0;  // the area's shape: 2 a step with a pocket (a relief in the way)
    };
    // Each allowance larger in turn: the larger one was kept all round
    // over a profile that turns back, on turning with Z larger (0.5 on the
    // diameters for X0.1) and on facing with X larger (0.5 on the recess's
    // bottom for Z0.1). The relieved bore takes one depth of cut: at 2.0 its
    // single level plunges into the relief and the bar's body touches the
    // Ø24's allowance beside it, whichever allowance is the larger. Turning
    // along the part kept the larger one all round as well, either way.
    const Row rows[] = {{&kRelievedShaft, {-85, 20, 0}, 0.5, 0.1, 20207, &shaftFaces, 2.0, 4.0},
                        {&kRelievedShaft, {-85, 20, 0}, 0.1, 0.5, 20207, &shaftFaces, 2.0, 4.0},
                        {&kRelievedShaft, {-85, 20, 0}, 0.5, 0.1, 20208, &shaftFaces},
                        {&kRelievedShaft, {-85, 20, 0}, 0.3, 0.2, 20208, &shaftFaces},
                        {&kRelievedShaft, {-85, 20, 0}, 0.1, 0.5, 20208, &shaftFaces},
                        {&kTubeBore, {-45, 12, 0}, 0.5, 0.2, 20208, &boreFaces},
                        {&kTubeBore, {-45, 10, 0}, 0.5, 0.2, 20208, &boreFaces},
                        {&kTubeBore, {-45, 12, 0}, 0.2, 0.2, 20208, &boreFaces},
                        {&kTubeBore, {-45, 12, 0}, 0.2, 0.5, 20208, &boreFaces},
                        {&kTubeBore, {-45, 10, 0}, 0.1, 0.4, 20208, &boreFaces},
                        {&kRelievedBore, {-40, 10, 0}, 0.5, 0.1, 20208, &relievedBoreFaces, 1.0},
                        {&kRelievedBore, {-40, 10, 0}, 0.1, 0.5, 20208, &relievedBoreFaces, 1.0},
                        {&kRecessedFace, {-1, 50, 0}, 0.5, 0.1, 20209, &faceFaces},
                        {&kRecessedFace, {-1, 50, 0}, 0.1, 0.4, 20209, &faceFaces},
                        // A relief or a groove in the way makes the area a
                        // step with a pocket: its walls kept the larger
                        // allowance as well.
                        {&kRelievedShaft, {-85, 20, 0}, 0.5, 0.1, 20208, &shaftFaces, 2.0, 0.0, 2},
                        {&kTubeBore, {-45, 10, 0}, 0.3, 0.2, 20208, &boreFaces, 2.0, 0.0, 2}};
    for (const Row& row : rows)
        for (int process : {0, 5})
            for (double depth : {1.0, 2.0}) {
                if (depth > row.deepest)
                    continue;
                SCOPED_TRACE(std::string(row.part->name) + " to R" + std::to_string(row.end.y) + ", X" +
                             std::to_string(row.x) + " Z" + std::to_string(row.z) + ", process " +
                             std::to_string(process) + ", depth of cut " + std::to_string(depth));
                std::unique_ptr<CToolData> tool;
                if (row.part == &kTubeBore || row.part == &kRelievedBore)
                    tool = BoringBar(0, 0.4);
                else
                    tool = ExternalInsert(0, 0.4, 1);
                Part part = *row.part;
                part.pickEnd = row.end;
                const bool alongThePart = row.command == 20207;
                CMachMultipass along;
                CMachContourZeza contour;
                CMachContourZeza& op = alongThePart ? along : contour;
                Generated run = Generate(part, false, op, *tool, 0.0, [&](CMachContourZeza& o) {
                    GougeChecksOn(o);
                    o.m_dFinishAllowanceX = row.x;
                    o.m_dFinishAllowanceZ = row.z;
                    o.m_dDepthOfCut = depth;
                    o.m_nProcess = process;
                    o.m_nAreaShape = row.shape;
                    if (alongThePart)
                        static_cast<CMachMultipass&>(o).m_dTotalDepth = row.totalDepth;
                }, row.command);
                ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                run.setting.roughAllowance = row.x;
                run.setting.roughAllowanceZ = row.z;
                run.setting.leftAllowance = process == 0 ? row.x : 0.0;
                run.setting.leftAllowanceZ = process == 0 ? row.z : -1.0;
                if (alongThePart)
                    run.setting.window.clear();  // the passes take the total depth off the profile only
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                for (const KeptFace& face : *row.faces)
                    ExpectTheFaceKeeps(op.GetMainList(), face, face.axis == 0 ? row.z : row.x);
                // The roughing passes along the diameters end on the walls'
                // allowance: Z-24.9 and Z-84.9 for Z0.1 (the reference point
                // is the nose's leading edge).
                if (row.part == &kRelievedShaft) {
                    double deepest = 0.0;
                    int reachingTheCollar = 0;
                    for (const Motion& m : Motions(op.GetMainList(), {50, 40, 0}))
                        if (m.type == CL_LINEAR && m.y > 15.0 + row.x - 1e-6 && m.y < 20.0) {
                            deepest = std::min(deepest, m.x);
                            if (std::fabs(m.x - (-85.0 + row.z)) < 1e-3)
                                ++reachingTheCollar;
                        }
                    EXPECT_NEAR(deepest, -85.0 + row.z, 1e-3);
                    EXPECT_GT(reachingTheCollar, 0);
                }
            }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A tube Ø50/Ø16 with a stepped bore (Ø30 to Z-20, Ø24 to Z-40, then Ø20).
const Part kTubeSteppedBore{"tube with a stepped bore",
                            {-60, 8, 0},
                            {{2, 8}, {2, 25}, {-60, 25}},
                            {0, 15, 0},
                            {{-20, 15}, {-20, 12}, {-40, 12}, {-40, 10}, {-60, 10}},
                            {{-60, 25, 0}, {0, 25, 0}},
                            {},
                            {0, 15, 0},
                            {-40, 10, 0},
                            {}};

// The shipped boring bar made an S bar with a 0.4 nose: an 80° insert at
// 91° on a Ø20 bar.
std::unique_ptr<CToolIntZeza> ShippedBoringBarAsS(int turret)
{
    auto tool = BoringBar(0, 0.4);
    tool->strISOBarStyle = "S";
    tool->dBarDiameter = 20;
    tool->dBarLength = 80;
    tool->dCutEdgeAngle = 91;
    tool->dTipOffset = 6;
    tool->dCutEdgeLength = 9;
    tool->nTurretPosition = turret;
    return tool;
}

// A boring bar draws its outline as it stands on either turret. On the
// front turret the gouge measure turned it with the path, onto the far side
// of its nose: plain roughing of the bore, with the prevention off, said
// "cuts 10.067 deep into the part at Z-11.163 X50.134" (outside the tube).
// It is measured where it cuts, as the oracle measures it.
TEST_F(ToolpathOracleTable, ABoringBarIsMeasuredWhereItCutsOnEitherTurret)
{
    for (int turret : {1, 0})
        for (int command : {20208, 20171})
            for (int process : {0, 5}) {
                SCOPED_TRACE("turret " + std::to_string(turret) + ", command " + std::to_string(command) +
                             ", process " + std::to_string(process));
                auto tool = ShippedBoringBarAsS(turret);
                CMachPlainZeza plain;
                CMachContourZeza contour;
                CMachContourZeza& op = command == 20171 ? static_cast<CMachContourZeza&>(plain) : contour;
                Generated run = Generate(kTubeSteppedBore, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                    o.m_nProcess = process;
                    if (command == 20171) {
                        plain.m_StartPoint = {0, 14.5, 0};
                        plain.m_EndPoint = {-40, 11, 0};
                        plain.m_CornerPoint = {-40, 15, 0};
                        plain.m_nStartOnPart = 1;
                        plain.m_nEndOnPart = 1;
                    }
                }, command);
                ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
                const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
                EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
                EXPECT_EQ(WithoutClearanceIdNotes(op.GetGenerationWarning()), "");
                EXPECT_LT(op.GetInsertIntrusion(), kTolerance);
            }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// Ø40 from Z0 to Z-70 over a concave arc recess from Z-15 to Z-35 (its
// centre at Z-25 and radius 27, its bottom Ø29.6) and a narrow undercut Ø37
// from Z-50 to Z-51.2, in a Ø46 bar, roughed as a pocket.
const Part kArcRecessAndUndercut{"arc recess and undercut",
                                 {2, 0, 0},
                                 {{2, 23}, {-100, 23}, {-100, 0}},
                                 {0, 0, 0},
                                 {{0, 20}, {-15, 20}, {-35, 20, true, -25, 27, true}, {-50, 20}, {-50, 18.5},
                                  {-51.2, 18.5}, {-51.2, 20}, {-70, 20}, {-70, 23}},
                                 {},
                                 {{-100, 0, 0}},
                                 {0, 20, 0},
                                 {-70, 20, 0},
                                 {}};

// The pocket of a first job, roughed by a 35° insert on a neutral (V)
// holder with the prevention on: the walk saw its finishing pass 0.092 mm
// into the undercut's wall and a rapid through 0.76 mm of stock beside it.
// Guarded here for roughing alone and with finishing, at two depths of cut.
TEST_F(ToolpathOracleTable, APocketOverAnArcRecessAndANarrowUndercutWithA35DegreeInsert)
{
    Part part = kArcRecessAndUndercut;
    part.window = {{{-1, 23, 0}, {-1, 14, 0}, {-69, 14, 0}, {-69, 23, 0}}};
    for (int process : {0, 5})
        for (double depth : {1.5, 1.0}) {
            SCOPED_TRACE("process " + std::to_string(process) + ", depth of cut " + std::to_string(depth));
            auto tool = NeutralInsert(5, 35, 0.4);
            CMachContourZeza op;
            Generated run = Generate(part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_nAreaShape = 1;
                o.m_nStartJoin = 0;
                o.m_nEndJoin = 1;
                o.m_dDepthOfCut = depth;
                o.m_nProcess = process;
            });
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            run.setting.leftAllowance = process == 0 ? 0.2 : 0.0;
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// The same pocket as a user may also have drawn it, the recess as two arcs
// meeting at its bottom, and with an insert of a 0.8 nose. With the larger
// nose the first level below the diameter came in along the profile to the
// recess's rim and from there straight to its start on the rounded corner
// the nose goes round: across that arc's chord it cut 0.051 of the 0.2
// allowance away.
TEST_F(ToolpathOracleTable, ThePocketOverTheArcRecessDrawnAsTwoArcsAndWithALargerNose)
{
    const double bottom = 27.0 - std::sqrt(10.0 * 10.0 + 7.0 * 7.0);
    Part part = kArcRecessAndUndercut;
    part.window = {{{-1, 23, 0}, {-1, 14, 0}, {-69, 14, 0}, {-69, 23, 0}}};
    Part twoArcs = part;
    twoArcs.part = {{0, 20},   {-15, 20},   {-25, bottom, true, -25, 27, true}, {-35, 20, true, -25, 27, true},
                    {-50, 20}, {-50, 18.5}, {-51.2, 18.5},                      {-51.2, 20},
                    {-70, 20}, {-70, 23}};
    struct Variant {
        const char* what;
        const Part* drawn;
        double nose;
    };
    for (const Variant& v : {Variant{"two arcs", &twoArcs, 0.4}, Variant{"a 0.8 nose", &part, 0.8},
                             Variant{"two arcs and a 0.8 nose", &twoArcs, 0.8}}) {
        for (int process : {0, 5}) {
            SCOPED_TRACE(std::string(v.what) + ", process " + std::to_string(process));
            auto tool = NeutralInsert(5, 35, v.nose);
            CMachContourZeza op;
            Generated run = Generate(*v.drawn, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                GougeChecksOn(o);
                o.m_nAreaShape = 1;
                o.m_nStartJoin = 0;
                o.m_nEndJoin = 1;
                o.m_dDepthOfCut = 1.5;
                o.m_nProcess = process;
            });
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            run.setting.leftAllowance = process == 0 ? 0.2 : 0.0;
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// The pocket over the arc recess as the contour turn dialog proposes it to
// a new user, only the walk's values typed in (allowance, depth of cut,
// area shape, joins, finishing ticked): among the proposals the tool feeds
// back along the profile at the end of each level. Every level after the
// first came in where the one before had started, beside the bar's end,
// and fed straight to its first point over the recess: across the chord
// of the profile up to the recess's rim, 0.16 of the 0.2 allowance on the
// Ø40 (0.04 with the allowance on X alone on the rear turret) went there.
TEST_F(ToolpathOracleTable, ThePocketOverTheArcRecessAsTheDialogProposesIt)
{
    // The proposed clearance of the edges keeps the insert out of the
    // undercut's bottom and the corner at the far join, and the warning's
    // largest figure covers what it leaves there: the windows stop short
    // of both.
    Part part = kArcRecessAndUndercut;
    part.window = {{{-1, 23, 0}, {-1, 14, 0}, {-49.5, 14, 0}, {-49.5, 23, 0}},
                   {{-51.7, 23, 0}, {-51.7, 14, 0}, {-68, 14, 0}, {-68, 23, 0}}};
    struct Allowance {
        double x, z;
    };
    for (const Allowance& a : {Allowance{0.2, 0.2}, Allowance{0.2, 0.0}, Allowance{0.0, 0.2}})
        for (int turret : {1, 0}) {
            SCOPED_TRACE("allowance X " + std::to_string(a.x) + " Z " + std::to_string(a.z) + ", turret " +
                         std::to_string(turret));
            auto tool = NeutralInsert(5, 35, 0.4);
            tool->nTurretPosition = turret;
            CMachContourZeza op;
            Generated run = Generate(part, false, op, *tool, 0.2, [&](CMachContourZeza& o) {
                const CTavContourZezaDefaults proposed(0);
                const CWorkSetUp setUp = MakeSetUp();
                o.InitializeFromDefaults(nullptr, &proposed, tool.get(), &setUp);
                o.m_dFinishAllowanceX = a.x;
                o.m_dFinishAllowanceZ = a.z;
                o.m_dDepthOfCut = 1.5;
                o.m_nAreaShape = 1;
                o.m_nStartJoin = 0;
                o.m_nEndJoin = 1;
                o.m_nProcess = 5;
            });
            ASSERT_EQ(run.result, 1) << (run.messages.empty() ? "" : run.messages[0]);
            ASSERT_EQ(op.m_nEndOfCutMotion, 0);
            run.setting.roughAllowance = a.x;
            run.setting.roughAllowanceZ = a.z;
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

// A tube Ø60/Ø20 bored from its mouth: a chamfer from Ø31 at the face, the
// core bore Ø28.376 to Z-22, a step to Ø26 and a 1 x 45 chamfer down to
// Ø24, Ø24 to the step at Z-45 down to the tube's Ø20.
const Part kChamferedCoreBore{"chamfered core bore",
                              {-70, 10, 0},
                              {{2, 10}, {2, 30}, {-70, 30}},
                              {0, 15.5, 0},
                              {{-1.312, 14.188}, {-22, 14.188}, {-22, 13}, {-23, 12}, {-45, 12}, {-45, 10}, {-70, 10}},
                              {{-70, 30, 0}, {0, 30, 0}},
                              {},
                              {0, 15.5, 0},
                              {-45, 12, 0},
                              {{{-1, 10, 0}, {-1, 14.188, 0}, {-22, 14.188, 0}, {-22, 12, 0}, {-44, 12, 0},
                                {-44, 10, 0}}}};

// Bores turned from the mouth by a 55° insert on a 93° bar (its edges at
// 32° and 87°), roughed 1.5 deep with 0.2 left and finished, the gouge
// prevention on, with the bar as the tool selection sheet makes it for
// either turret: on the front turret the sheet gives it the hand that
// stands it below the axis (hand 1 face up, or hand 0 face down). That bar
// was measured with its body standing in the wall it bores, and the core
// bore, finished clear of the part, was refused as cut 14.096 deep into it
// (the whole reach of a bar of common size). With or without the bar's
// holder data.
TEST_F(ToolpathOracleTable, ABoreIsTurnedFromItsMouthByABoringBarOnEitherTurret)
{
    struct Row {
        const Part* part;
        int turret;
        int hand;        // the hand the sheet gives the bar for its use
        int sheetHand;   // the library's hand
        bool holderData;
    };
    std::vector<Row> rows;
    for (const Part* part : {&kBore, &kChamferedCoreBore})
        for (bool holderData : {true, false}) {
            rows.push_back({part, 1, 0, 0, holderData});
            rows.push_back({part, 1, 0, 1, holderData});
            rows.push_back({part, 0, 1, 1, holderData});
            rows.push_back({part, 0, 1, 0, holderData});
        }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.part->name) + ", turret " + std::to_string(row.turret) + ", hand " +
                     std::to_string(row.hand) + " of library hand " + std::to_string(row.sheetHand) +
                     (row.holderData ? "" : ", no holder data"));
        auto tool = BoringBar(1, 0.4);
        tool->nTurretPosition = row.turret;
        tool->iToolHand = row.hand;
        static_cast<CToolData&>(*tool).iToolHand = row.sheetHand;
        if (row.holderData) {
            tool->dBarDiameter = 12;
        } else {
            tool->dBarDiameter = 0;
            tool->dBarLength = 0;
            tool->dCutEdgeLength = 0;
            tool->dTipOffset = 0;
        }
        CMachContourZeza op;
        Generated run = Generate(*row.part, false, op, *tool, 0.2, [](CMachContourZeza& o) {
            GougeChecksOn(o);
            o.m_dDepthOfCut = 1.5;
        });
        ASSERT_EQ(run.result, 1) << ::testing::PrintToString(run.messages);
        EXPECT_LT(op.GetInsertIntrusion(), kTolerance);
        if (row.holderData) {
            const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
            EXPECT_EQ(report.Faults(kTolerance), "") << Describe(report);
        }
    }
}


// The Ø30 bore above with a groove 1 deep from Z-10 to Z-14, finished with
// the gouge prevention off: the bar's trailing edge, leaning back at 32°,
// cuts into the groove's front wall as the nose climbs it. That gouge is
// said as deep on the front turret as on the rear one.
TEST_F(ToolpathOracleTable, ABoringBarOnTheFrontTurretIsSaidToGougeAsDeepAsOnTheRear)
{
    Part grooved = kBore;
    grooved.part = {{-1, 15}, {-10, 15}, {-10, 16}, {-14, 16}, {-14, 15}, {-30, 15}, {-30, 11}, {-55, 11}, {-70, 11}};
    double depth[2] = {0.0, 0.0};
    for (int turret : {1, 0}) {
        SCOPED_TRACE("turret " + std::to_string(turret));
        auto tool = BoringBar(1, 0.4);
        tool->dBarDiameter = 12;
        tool->nTurretPosition = turret;
        tool->iToolHand = turret == 0 ? 1 : 0;
        static_cast<CToolData&>(*tool).iToolHand = tool->iToolHand;
        CMachContourZeza op;
        Generated run = Generate(grooved, false, op, *tool, 0.2, [](CMachContourZeza& o) { o.m_nProcess = 1; });
        ASSERT_EQ(run.result, 1) << ::testing::PrintToString(run.messages);
        depth[turret] = op.GetInsertIntrusion();
        EXPECT_GT(depth[turret], 0.1);
        EXPECT_LT(op.GetInsertIntrusionPoint().y, 16.0 + 1e-6);
        EXPECT_GT(op.GetInsertIntrusionPoint().y, 15.0 - 1e-6);
    }
    EXPECT_NEAR(depth[0], depth[1], 1e-3);
}

}  // namespace detail_toolpathOracleTest
