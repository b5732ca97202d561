#include "model/number_text.h"

#include "model/calculation.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Figures as the main window shows them: the ten results of a spread of garrisons,
// together with a share of arbitrary doubles over the whole range.
const std::vector<double>& Figures() {
    static const std::vector<double> values = [] {
        std::vector<double> v;
        std::mt19937 random(20261215);
        const model::TNastaveni settings;
        for (int i = 0; i < 100; ++i) {
            const model::TZadani input{static_cast<std::int32_t>(random() % 5000),
                                       static_cast<std::int32_t>(random() % 1000),
                                       static_cast<std::int32_t>(random() % 200),
                                       static_cast<std::int32_t>(1 + random() % 100)};
            model::Spocitej(settings, input, [&v](model::Figure, double x) { v.push_back(x); });
        }
        std::uniform_real_distribution<double> exponent(-300, 300);
        for (int i = 0; i < 200; ++i)
            v.push_back(std::pow(10.0, exponent(random)));
        return v;
    }();
    return values;
}

void BM_FormatFigure(benchmark::State& state) {
    const auto& values = Figures();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = model::FormatFigure(values[i], U',');
        benchmark::DoNotOptimize(text);
        if (++i == values.size())
            i = 0;
    }
}
BENCHMARK(BM_FormatFigure);

// The C library's conversion to 15 significant digits, for comparison, into a fixed
// buffer and then a string like FormatFigure's result.
void BM_Snprintf15g(benchmark::State& state) {
    const auto& values = Figures();
    std::size_t i = 0;
    for (auto _ : state) {
        char buffer[32];
        const int length = std::snprintf(buffer, sizeof buffer, "%.15g", values[i]);
        std::string text(buffer, static_cast<std::size_t>(length));
        benchmark::DoNotOptimize(text);
        if (++i == values.size())
            i = 0;
    }
}
BENCHMARK(BM_Snprintf15g);

// Integer texts such as the spin fields and the settings file hold, in a form that
// both parsers accept.
const std::vector<std::string>& IntegerTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t = {"0",   "1",    "2",   "7",  "15",         "30",         "35",
                                      "120", "4000", "100", "-1", "2147483647", "-2147483648"};
        std::mt19937 random(7);
        for (int i = 0; i < 100; ++i) {
            const auto value = static_cast<std::int32_t>(random());
            t.push_back(std::to_string(value >> (random() % 31)));
        }
        return t;
    }();
    return texts;
}

void BM_ParseInteger(benchmark::State& state) {
    const auto& texts = IntegerTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        auto value = model::ParseInteger(texts[i]);
        benchmark::DoNotOptimize(value);
        if (++i == texts.size())
            i = 0;
    }
}
BENCHMARK(BM_ParseInteger);

// std::from_chars on the same texts, for comparison; it too rejects trailing characters.
void BM_FromChars(benchmark::State& state) {
    const auto& texts = IntegerTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i];
        std::int32_t value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool ok = result.ec == std::errc{} && result.ptr == text.data() + text.size();
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(ok);
        if (++i == texts.size())
            i = 0;
    }
}
BENCHMARK(BM_FromChars);

}  // namespace
