// The toolpath oracle run over reference parts and every turning operation
// family: no cut into the part, no rapid through stock, no material left
// that the insert could reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"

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

// A neutral holder (style V) with a rhombic insert of the nose angle.
std::unique_ptr<CToolExtZeza> NeutralInsert(int shape, double noseAngle, double noseRadius)
{
    auto tool = ExternalInsert(shape, noseRadius, 1);
    tool->dToolNoseAngle = noseAngle;
    tool->dCuttingLength = shape == 5 ? 16.6 : 11.6;
    tool->dCuttingAngle = 107.5;
    tool->strISOHolderStyle = "V";
    tool->iToolHand = 2;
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
                   int command = 20208)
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
TEST_F(ToolpathOracleTable, Debug)
{
    for (double r : {3.0, 5.0, 10.0})
      for (double nose : {0.4, 0.8})
        for (int checks : {0, 1})
          for (int shape : {1, 2}) {
          Part arc{"arc", {2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 20, 0},
                   {{-10, 20}, {-10 - 2 * r, 20, true, -10 - r, 20, true}, {-60, 20}, {-60, 22}, {-100, 22}},
                   {{0, 0, 0}}, {{-100, 0, 0}}, {0, 20, 0}, {-60, 22, 0},
                   {{{-1, 25, 0}, {-59, 25, 0}, {-59, 20, 0}, {-1, 20, 0}}}};
          auto tool = ExternalInsert(0, nose, 1);
          CMachContourZeza op;
          Generated run = Generate(arc, false, op, *tool, 0.3, [&](CMachContourZeza& o) {
              o.m_nCuttingEdgeGougeCheck = checks;
              o.m_nTrailingEdgeGougeCheck = checks;
              o.m_nAreaShape = shape;
          });
          if (run.result != 1) { std::printf("failed\n"); continue; }
          const auto report = toolpath_oracle::Check(op.GetMainList(), run.setting);
          std::printf("arc r %g nose %.1f checks %d shape %d: measured %.4f at (%.3f %.3f) warning '%s'\n  %s", r, nose, checks, shape,
             op.GetInsertIntrusion(), op.GetInsertIntrusionPoint().x, op.GetInsertIntrusionPoint().y, op.GetGenerationWarning().c_str(), Describe(report).c_str());
        }
}
}  // namespace detail_toolpathOracleTest
