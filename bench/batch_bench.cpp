#include "cli/batch.h"

#include "model/calculation.h"
#include "model/number_text.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A spread of garrisons such as a campaign's castles, as CSV input lines.
const std::vector<model::TZadani>& Garrisons() {
    static const std::vector<model::TZadani> garrisons = [] {
        std::vector<model::TZadani> g;
        std::mt19937 random(20261215);
        for (int i = 0; i < 100; ++i) {
            g.push_back({static_cast<std::int32_t>(random() % 5001),
                         static_cast<std::int32_t>(random() % 1001),
                         static_cast<std::int32_t>(random() % 201),
                         static_cast<std::int32_t>(1 + random() % 100)});
        }
        return g;
    }();
    return garrisons;
}

// The yardstick: what the main window does for one garrison, the calculation and
// the ten figures as text.
void BM_SpocitejAndTenFigureTexts(benchmark::State& state) {
    const model::TNastaveni settings;
    const std::vector<model::TZadani>& garrisons = Garrisons();
    std::size_t i = 0;
    for (auto _ : state) {
        model::Spocitej(settings, garrisons[i], [](model::Figure, double value) {
            std::string text = model::FormatFigure(value, U'.');
            benchmark::DoNotOptimize(text);
        });
        i = (i + 1) % garrisons.size();
    }
}
BENCHMARK(BM_SpocitejAndTenFigureTexts);

// One line of batch mode: the CSV line read, the garrison computed, its row
// formatted and written (to /dev/null, through stdio's buffer).
void BM_BatchCsvLine(benchmark::State& state) {
    std::vector<std::string> lines;
    for (const model::TZadani& g : Garrisons()) {
        lines.push_back(model::FormatInteger(g.Lidi) + "," + model::FormatInteger(g.Kone) + "," +
                        model::FormatInteger(g.Doba) + "," + model::FormatInteger(g.Podil));
    }
    std::FILE* sink = std::fopen("/dev/null", "w");
    cli::Batch batch(cli::Format::kCsv, model::TNastaveni{}, U'.');
    std::size_t i = 0;
    for (auto _ : state) {
        const cli::BatchOutput output = batch.Line(lines[i]);
        std::fwrite(output.out.data(), 1, output.out.size(), sink);
        i = (i + 1) % lines.size();
    }
    std::fclose(sink);
}
BENCHMARK(BM_BatchCsvLine);

}  // namespace
