#include "model/castle_plan.h"

#include "model/calculation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <variant>

namespace {

// Figures of a castle of about `hexes` hexes: the large garrison's buildings
// scaled up, its courtyard taking the rest at the given share (0 = the
// buildings alone, no courtyard).
std::array<double, model::kFigureCount> CastleOf(std::int64_t hexes, int share) {
    const model::TRozlohy r = model::Spocitej({}, {1000, 300, 20, 20});
    std::array<double, model::kFigureCount> figures = {r.Sypka,  r.Kuchyn,  r.Drevnik,   r.Cisterna,
                                                       r.Staj,   r.Kasarna, r.Zbrojnice, r.Strelivo,
                                                       r.Celkem, r.Hrad};
    const double buildings = double(hexes) * (share == 0 ? 1.0 : share / 100.0) - 8;
    const double scale = buildings / figures[std::size_t(model::Figure::Celkem)];
    for (std::size_t b = 0; b < model::kPlanBuildings; ++b) {
        figures[b] *= scale;
    }
    figures[std::size_t(model::Figure::Celkem)] = buildings;
    figures[std::size_t(model::Figure::Hrad)] = double(hexes);
    return figures;
}

// The layout alone, from the figures to every hex's region, beside the
// calculation that gives the figures (calculation_bench.cpp).
void BM_PlanHradu(benchmark::State& state) {
    const auto figures = CastleOf(state.range(0), int(state.range(1)));
    for (auto _ : state) {
        auto plan = model::PlanHradu(figures);
        benchmark::DoNotOptimize(plan);
    }
    state.counters["hexes"] = double(state.range(0));
}
BENCHMARK(BM_PlanHradu)
    ->ArgNames({"hexes", "share"})
    ->Args({1000, 20})
    ->Args({10000, 20})
    ->Args({100000, 20})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
