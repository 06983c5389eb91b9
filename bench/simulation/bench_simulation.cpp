// Roughing a bar of diameter 100 and length 200 down to a profile of 200
// members with a rhombic insert and its holder: 100000 motions (feeds in
// short steps along the profile, a rapid out and a rapid back per pass).
#include "simulation/solid/SolidCutter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Move {
    double z, r;
    bool rapid;
};

// The profile: 200 straight members of length 1 along z, alternating in
// radius between 22 and 30 on a slow wave.
double ProfileRadius(double z) {
    const double t = -z;  // 0 .. 200
    const int member = std::min(199, static_cast<int>(t));
    const double f = t - member;
    auto node = [](int i) { return 26.0 + 4.0 * std::sin(i * 0.15) + ((i % 2) ? 1.0 : -1.0); };
    return node(member) * (1.0 - f) + node(member + 1) * f;
}

std::vector<Move> RoughingMotions(int count) {
    std::vector<Move> moves;
    moves.reserve(count);
    const int passes = 60;
    const int perPass = count / passes - 2;
    for (int p = 0; p < passes && static_cast<int>(moves.size()) < count; ++p) {
        const double depth = 50.0 - 0.5 * (p + 1);
        for (int i = 0; i <= perPass && static_cast<int>(moves.size()) < count; ++i) {
            const double z = -200.0 * i / perPass;
            moves.push_back({z, std::max(depth, ProfileRadius(z)), false});
        }
        moves.push_back({-200.0, 55.0, true});
        moves.push_back({2.0, 55.0, true});
    }
    while (static_cast<int>(moves.size()) < count) moves.push_back({2.0, 55.0, true});
    return moves;
}

void BM_RoughingProfile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Move> moves = RoughingMotions(count);
    const double c = std::cos(80.0 * 3.14159265358979 / 180.0) * 12.0;
    const double s = std::sin(80.0 * 3.14159265358979 / 180.0) * 12.0;
    const simulation::SectionPolygon insert{{0, 0}, {12, 0}, {12 + c, s}, {c, s}};
    const simulation::SectionPolygon holder{{4, 12}, {30, 12}, {30, 40}, {4, 40}};
    double area = 0.0;
    for (auto _ : state) {
        simulation::SolidCutter cutter;
        cutter.SetStock(simulation::BarSection(100, 200));
        cutter.SetTool(insert, holder);
        cutter.SetPosition(2.0, 55.0);
        long index = 0;
        for (const Move& m : moves) cutter.MoveLinear(m.z, m.r, m.rapid, ++index);
        area = cutter.Area();
        benchmark::DoNotOptimize(area);
    }
    state.counters["motions/s"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["area left"] = area;
}

}  // namespace

BENCHMARK(BM_RoughingProfile)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
