/*
 * Times the generation of one drilling toolpath over a point pattern of 10000 holes. The pattern,
 * tool, setup and drill are prepared once outside the timed loop, and each pass only builds a
 * context pointing at them and generates again.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachDrill.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_benchMachiningHoles {

void DrillingOverTenThousandHoles(benchmark::State& state)
{
    CEntityList drawing;
    auto grid = std::make_unique<CPointPatternLineEqual>();
    grid->SetByCountAndPitch(10000, 90.0, 1.0, {0.0, 0.0, 0.0});
    grid->GeneratePoints(0, 0xFFFFFF);
    grid->SetId(1);
    drawing.Append(std::move(grid));
    CToolDrill tool;
    tool.dDiameter = 4.0;
    tool.dNoseAngle = 118.0;
    CWorkSetUp setUp;
    CMachDrill drill;
    drill.m_dSafeApproach = 2.0;
    drill.m_dToolTipDepth = 8.0;
    drill.m_dCuttingSpeed = 80.0;
    drill.m_dFeedRate = 0.1;
    CSelectedEntityList selected;
    // The 1 is the id given to the grid above; the two must stay equal.
    selected.push_back(std::make_unique<CSelectedEntity>(1, 0));
    drill.SetEntityLists(selected, COmittedEntityList{}, &drawing);
    for (auto _ : state) {
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 4;
        // The same drill serves every pass, so its state is set again before each generation.
        drill.SetValidationState(1);
        benchmark::DoNotOptimize(drill.GenerateToolpath(context));
    }
    // Read after the loop, so it shows the count left by the last pass.
    state.counters["holes"] = drill.m_nHolesOutput;
}

}  // namespace detail_benchMachiningHoles

BENCHMARK(detail_benchMachiningHoles::DrillingOverTenThousandHoles)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
