// The toolpath oracle run over reference parts and every turning operation
// family: no cut into the part, no rapid through stock, no material left
// that the insert could reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"

namespace detail_toolpathOracleTest {

using namespace turning_test;
using toolpath_oracle::Outline;

std::unique_ptr<CToolExtZeza> Insert(int shape, double noseRadius, int turret)
{
    auto tool = std::make_unique<CToolExtZeza>();
    struct Kind {
        double angle;
        double length;
        double approach;
        const char* style;
    };
    // C, D, R, S, T, V, W: the nose angle, the edge length, an approach
    // angle and a holder that turns a shoulder where the shape allows.
    const Kind kinds[] = {{80, 12.9, 95, "L"}, {55, 11.6, 93, "J"}, {90, 0, 0, "P"},
                          {90, 12.7, 75, "P"}, {60, 16.5, 93, "J"}, {35, 16.6, 93, "J"},
                          {80, 6.5, 95, "L"}};
    const Kind& k = kinds[shape];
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

TEST(ToolpathOracle, Explore)
{
    const std::vector<Step> blank{{2, 25}, {-100, 25}, {-100, 0}};
    const std::vector<Step> shaft{{-20, 12}, {-23, 15, true, -20, 15, true}, {-40, 15},
                                  {-50, 18}, {-60, 18}, {-60, 22}, {-100, 22}};
    for (int shape : {0, 1, 3, 4, 5, 6}) {
        for (double nose : {0.4, 0.8}) {
            SCOPED_TRACE(std::to_string(shape) + " " + std::to_string(nose));
            platform::ScopedRecordingMessages messages;
            Drawing drawing({2, 0, 0}, blank, {0, 12, 0}, shaft);
            auto tool = Insert(shape, nose, 1);
            CMachContourZeza op;
            SetUpOperation(op, 20208, {0, 12, 0}, {-60, 22, 0});
            op.m_dFinishAllowanceX = op.m_dFinishAllowanceZ = 0.3;
            op.m_nCuttingEdgeGougeCheck = 0;
            op.m_nTrailingEdgeGougeCheck = 0;
            CWorkSetUp setUp = MakeSetUp();
            GenerationContext context{tool.get(), &setUp, &drawing.list, 4, 0};
            ASSERT_EQ(op.GenerateToolpath(context), 1);
            toolpath_oracle::Setting s;
            s.tool = tool.get();
            s.part = {toolpath_oracle::Around({{0, 0, 0}}, *drawing.part, {{-100, 0, 0}})};
            s.blank = toolpath_oracle::Around({}, *drawing.blank, {});
            s.window = {{{2, 12, 0}, {2, 25, 0}, {-60, 25, 0}, {-60, 12, 0}}};
            s.roughAllowance = 0.3;
            s.start = {50, 40, 0};
            const auto report = toolpath_oracle::Check(op.GetMainList(), s);
            std::printf("shape %d nose %.1f: motions %d intrusion %.4f rapids %zu residue %.4f area %.4f\n%s",
                        shape, nose, report.motions, report.intrusion.depth,
                        report.rapidsThroughStock.size(), report.residue.depth, report.residueArea,
                        report.Faults().c_str());
        }
    }
}

}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {
TEST(ToolpathOracle, ExploreBore)
{
    // The bore of the issue, drawn either way.
    for (int reversed : {0, 1}) {
        platform::ScopedRecordingMessages messages;
        std::unique_ptr<Drawing> drawing;
        const std::vector<Step> blank{{2, 8}, {2, 25}, {-70, 25}};
        if (reversed == 0)
            drawing = std::make_unique<Drawing>(rxyzcoord_record{-70, 8, 0}, blank, rxyzcoord_record{0, 16, 0},
                                                std::vector<Step>{{-1, 15}, {-30, 15}, {-30, 11}, {-55, 11}});
        else
            drawing = std::make_unique<Drawing>(rxyzcoord_record{-70, 8, 0}, blank, rxyzcoord_record{-55, 11, 0},
                                                std::vector<Step>{{-30, 11}, {-30, 15}, {-1, 15}, {0, 16}});
        auto tool = InternalTool(0.4, 1);
        tool->dCutEdgeLength = 11.6;
        tool->dBarDiameter = 16;
        tool->dBarLength = 150;
        tool->dTipOffset = 8;
        static_cast<CToolData&>(*tool).iToolHand = 0;
        CMachContourZeza op;
        SetUpOperation(op, 20208, {0, 16, 0}, {-55, 11, 0});
        op.m_dFinishAllowanceX = op.m_dFinishAllowanceZ = 0.2;
        CWorkSetUp setUp = MakeSetUp();
        GenerationContext context{tool.get(), &setUp, &drawing->list, 4, 0};
        const int result = op.GenerateToolpath(context);
        std::printf("bore reversed %d: result %d messages %zu\n", reversed, result, messages->texts().size());
        for (auto& t : messages->texts()) std::printf("  %s\n", t.c_str());
        std::printf("%s\n", TraceCLRecords(op.GetMainList()).c_str());
        toolpath_oracle::Setting s;
        s.tool = tool.get();
        s.part = {{{0, 16, 0}, {0, 25, 0}, {-70, 25, 0}, {-70, 11, 0}, {-55, 11, 0}, {-30, 11, 0}, {-30, 15, 0}, {-1, 15, 0}}};
        s.blank = {{2, 8, 0}, {2, 25, 0}, {-70, 25, 0}, {-70, 8, 0}};
        s.window = {{{2, 8, 0}, {2, 16, 0}, {0, 16, 0}, {-1, 15, 0}, {-30, 15, 0}, {-30, 11, 0}, {-55, 11, 0}, {-55, 8, 0}}};
        s.roughAllowance = 0.2;
        s.start = {50, 40, 0};
        const auto report = toolpath_oracle::Check(op.GetMainList(), s);
        std::printf("motions %d intrusion %.4f rapids %zu residue %.4f area %.4f\n%s", report.motions,
                    report.intrusion.depth, report.rapidsThroughStock.size(), report.residue.depth,
                    report.residueArea, report.Faults().c_str());
    }
}
}  // namespace detail_toolpathOracleTest
namespace detail_toolpathOracleTest {
TEST(ToolpathOracle, DumpTool)
{
    auto tool = InternalTool(0.4, 1);
    tool->dCutEdgeLength = 11.6;
    tool->dBarDiameter = 16;
    tool->dBarLength = 150;
    tool->dTipOffset = 8;
    static_cast<CToolData&>(*tool).iToolHand = 0;
    tool->DeleteOutline();
    tool->BuildOutline();
    std::printf("tip %.4f %.4f\n", tool->dTipX, tool->dTipY);
    for (const auto& e : tool->GetOutline().Entities()) {
        rxyzcoord_record a{}, b{};
        e->GetStartPoint(a);
        e->GetEndPoint(b);
        std::printf("%d (%.3f %.3f) -> (%.3f %.3f)\n", e->GetType(), a.x, a.y, b.x, b.y);
    }
    auto ext = Insert(0, 0.8, 1);
    ext->DeleteOutline();
    ext->BuildOutline();
    std::printf("ext tip %.4f %.4f\n", ext->dTipX, ext->dTipY);
    for (const auto& e : ext->GetOutline().Entities()) {
        rxyzcoord_record a{}, b{};
        e->GetStartPoint(a);
        e->GetEndPoint(b);
        std::printf("%d (%.3f %.3f) -> (%.3f %.3f)\n", e->GetType(), a.x, a.y, b.x, b.y);
    }
}
}  // namespace detail_toolpathOracleTest

namespace detail_toolpathOracleTest {

std::vector<Step> ReversedSteps(rxyzcoord_record start, const std::vector<Step>& steps, rxyzcoord_record& newStart)
{
    // The same contour drawn from its end.
    std::vector<rxyzcoord_record> points{start};
    for (const Step& s : steps)
        points.push_back({s.x, s.y, 0});
    std::vector<Step> out;
    newStart = points.back();
    for (int i = static_cast<int>(steps.size()) - 1; i >= 0; --i) {
        Step r = steps[static_cast<std::size_t>(i)];
        const rxyzcoord_record to = points[static_cast<std::size_t>(i)];
        r.x = to.x;
        r.y = to.y;
        r.cw = !r.cw;
        out.push_back(r);
    }
    return out;
}

struct Probe {
    const char* name;
    rxyzcoord_record blankStart;
    std::vector<Step> blank;
    rxyzcoord_record partStart;
    std::vector<Step> part;
    Outline before, after;
    rxyzcoord_record pickA, pickB;
    int command;
    int kind;  // 0 external C, 1 internal, 2 neutral V
    std::vector<Outline> window;
};

TEST(ToolpathOracle, ExploreDirections)
{
    const std::vector<Probe> probes{
        {"shaft", {2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 12, 0},
         {{-20, 12}, {-23, 15, true, -20, 15, true}, {-40, 15}, {-50, 18}, {-60, 18}, {-60, 22}, {-100, 22}},
         {{0, 0, 0}}, {{-100, 0, 0}}, {0, 12, 0}, {-60, 22, 0}, 20208, 0,
         {{{2, 12, 0}, {2, 25, 0}, {-59.2, 25, 0}, {-59.2, 12, 0}}}},
        {"bore", {-70, 8, 0}, {{2, 8}, {2, 25}, {-70, 25}}, {0, 16, 0},
         {{-1, 15}, {-30, 15}, {-30, 11}, {-55, 11}},
         {{-70, 11, 0}, {-70, 25, 0}, {0, 25, 0}}, {}, {0, 16, 0}, {-55, 11, 0}, 20208, 1,
         {{{2, 8, 0}, {2, 16, 0}, {0, 16, 0}, {-1, 15, 0}, {-30, 15, 0}, {-30, 11, 0}, {-54.2, 11, 0}, {-54.2, 8, 0}}}},
        {"face", {2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 0, 0},
         {{0, 10}, {-10, 10}, {-10, 25}, {-100, 25}}, {}, {{-100, 0, 0}}, {0, 0, 0}, {-10, 25, 0}, 20209, 0,
         {{{2, 0.8, 0}, {2, 25, 0}, {-10, 25, 0}, {-10, 0.8, 0}}}},
        {"recess", {2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 25, 0},
         {{-20, 25}, {-25, 18}, {-45, 18}, {-50, 25}, {-100, 25}}, {{0, 0, 0}}, {{-100, 0, 0}},
         {-20, 25, 0}, {-50, 25, 0}, 20208, 2,
         {{{-20, 25, 0}, {-25, 18, 0}, {-45, 18, 0}, {-50, 25, 0}}}},
    };
    for (const Probe& probe : probes) {
        for (int reversed : {0, 1}) {
            for (int swapped : {0, 1}) {
                platform::ScopedRecordingMessages messages;
                rxyzcoord_record start = probe.partStart;
                std::vector<Step> steps = probe.part;
                if (reversed)
                    steps = ReversedSteps(probe.partStart, probe.part, start);
                Drawing drawing(probe.blankStart, probe.blank, start, steps);
                std::unique_ptr<CToolData> tool;
                if (probe.kind == 1) {
                    auto t = InternalTool(0.4, 1);
                    t->dCutEdgeLength = 11.6;
                    t->dBarDiameter = 16;
                    t->dBarLength = 150;
                    t->dTipOffset = 8;
                    static_cast<CToolData&>(*t).iToolHand = 0;
                    tool = std::move(t);
                } else if (probe.kind == 2) {
                    auto t = Insert(5, 0.4, 1);
                    t->iToolHand = 2;
                    t->dCuttingAngle = 107.5;
                    t->strISOHolderStyle = "V";
                    tool = std::move(t);
                } else {
                    tool = Insert(0, 0.8, 1);
                }
                CMachContourZeza op;
                SetUpOperation(op, probe.command, swapped ? probe.pickB : probe.pickA,
                               swapped ? probe.pickA : probe.pickB);
                op.m_dFinishAllowanceX = op.m_dFinishAllowanceZ = 0.2;
                if (probe.kind == 2) {
                    op.m_nAreaShape = 1;
                    op.m_nStartJoin = 1;
                    op.m_nEndJoin = 1;
                    op.m_nPlungeMotion = 0;
                }
                CWorkSetUp setUp = MakeSetUp();
                GenerationContext context{tool.get(), &setUp, &drawing.list, 4, 0};
                const int result = op.GenerateToolpath(context);
                toolpath_oracle::Setting s;
                s.tool = tool.get();
                Drawing canonical(probe.blankStart, probe.blank, probe.partStart, probe.part);
                s.part = {toolpath_oracle::Around(probe.before, *canonical.part, probe.after)};
                s.blank = toolpath_oracle::Around({}, *drawing.blank, {});
                s.window = probe.window;
                s.roughAllowance = 0.2;
                s.start = {50, 40, 0};
                const auto report = toolpath_oracle::Check(op.GetMainList(), s);
                if (std::string(probe.name) == "recess" && reversed == 0 && swapped == 0)
                    std::printf("%s\n", TraceCLRecords(op.GetMainList()).c_str());
                std::printf("%s reversed %d swapped %d: result %d code %d messages %zu motions %d intrusion %.4f rapids %zu residue %.4f area %.4f\n%s",
                            probe.name, reversed, swapped, result, op.m_nOrientationCode, messages->texts().size(),
                            report.motions, report.intrusion.depth, report.rapidsThroughStock.size(),
                            report.residue.depth, report.residueArea, report.Faults().c_str());
            }
        }
    }
}

}  // namespace detail_toolpathOracleTest
