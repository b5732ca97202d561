#include "model/calculation.h"

#include "model/extended.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <type_traits>

namespace {

// The report's header names the extended format the figures were computed in.
[[maybe_unused]] const bool kNamesTheFormat = [] {
    benchmark::AddCustomContext("extended format", std::is_same_v<model::Extended, long double>
                                                       ? "long double (x87 unit)"
                                                       : "SoftExtended (software)");
    return true;
}();

// A realistic garrison under the default settings: a hundred soldiers with twenty
// horses for ten weeks, the utility buildings taking 15 % of the castle.
void BM_Spocitej(benchmark::State& state) {
    const model::TNastaveni settings;
    model::TZadani input{100, 20, 10, 15};
    for (auto _ : state) {
        benchmark::DoNotOptimize(input);
        const model::TRozlohy r = model::Spocitej(settings, input);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Spocitej);

// The same with every figure handed to a callback, as the main window does it.
void BM_SpocitejWithCallback(benchmark::State& state) {
    const model::TNastaveni settings;
    model::TZadani input{1200, 350, 60, 20};
    double sink = 0;
    const auto onFigure = [&sink](model::Figure, double value) { sink += value; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(input);
        const model::TRozlohy r = model::Spocitej(settings, input, onFigure);
        benchmark::DoNotOptimize(r);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SpocitejWithCallback);

}  // namespace
