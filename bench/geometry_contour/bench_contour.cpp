// Offset and winding of a 200-member turning profile: steps with rounded
// corners, tapers and recesses, as the turning operations offset them.
#include <benchmark/benchmark.h>

#include <memory>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffset.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

namespace {

constexpr int kSteps = 40;  // five members a step

void AddLine(CEntityList& list, rxyzcoord_record& at, double x, double y)
{
    const rxyzcoord_record to{x, y, 0.0};
    list.Append(std::make_unique<CTavLine>(at, to));
    at = to;
}

// A clockwise quarter arc from the current point to (x, y) about the centre.
void AddArc(CEntityList& list, rxyzcoord_record& at, double x, double y, double cx, double cy)
{
    const rxyzcoord_record to{x, y, 0.0};
    auto arc = std::make_unique<CTavArc>(to, rxyzcoord_record{cx, cy, 0.0}, at);
    arc->SetOrientation(CTavArc::CLOCKWISE);
    list.Append(std::move(arc));
    at = to;
}

// Up a face, a rounded corner, along, a taper down and a recess, per step.
void BuildProfile(CEntityList& list)
{
    rxyzcoord_record at{0.0, 0.0, 0.0};
    double x = 0.0;
    for (int step = 0; step < kSteps; ++step) {
        const double top = 20.0 + (step % 5);
        AddLine(list, at, x, top - 1.0);
        AddArc(list, at, x + 1.0, top, x + 1.0, top - 1.0);
        AddLine(list, at, x + 6.0, top);
        AddLine(list, at, x + 8.0, top - 4.0);
        AddLine(list, at, x + 10.0, top - 4.0);
        x += 10.0;
    }
}

void CopyMembers(const CEntityList& from, CEntityList& to)
{
    for (const auto& member : from.Entities())
        to.Append(member->Clone());
}

void BM_ContourOffset(benchmark::State& state)
{
    SetGeometryTolerance(0.001);
    CEntityList profile;
    BuildProfile(profile);
    for (auto _ : state) {
        CEntityList work;
        CopyMembers(profile, work);
        benchmark::DoNotOptimize(ChainOffset(work, 0.8, static_cast<int>(state.range(0)), 0, 1,
                                             0xFF0000, 0));
        benchmark::DoNotOptimize(work.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * profile.GetCount());
}
BENCHMARK(BM_ContourOffset)->Arg(0)->Arg(1);

void BM_ContourWinding(benchmark::State& state)
{
    SetGeometryTolerance(0.001);
    CEntityList profile;
    BuildProfile(profile);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChainGetOrientation(profile, 0));
    state.SetItemsProcessed(state.iterations() * profile.GetCount());
}
BENCHMARK(BM_ContourWinding);

void BM_ContourApplyOrientation(benchmark::State& state)
{
    SetGeometryTolerance(0.001);
    CContour contour;
    BuildProfile(contour.GetMemberList());
    contour.SetOrientationCode(105);
    for (auto _ : state) {
        contour.ApplyOrientation(1);
        contour.ApplyOrientation(2);
    }
    state.SetItemsProcessed(state.iterations() * 2 * contour.GetMemberCount());
}
BENCHMARK(BM_ContourApplyOrientation);

}  // namespace

BENCHMARK_MAIN();
