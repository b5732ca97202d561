#include "model/number_text.h"

#include "model/calculation.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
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

// Runs convert on each of values in turn, over and over.
template <typename Value, typename Convert>
void Cycle(benchmark::State& state, const std::vector<Value>& values, Convert convert) {
    std::size_t i = 0;
    for (auto _ : state) {
        auto result = convert(values[i]);
        benchmark::DoNotOptimize(result);
        if (++i == values.size())
            i = 0;
    }
}

void BM_FormatFigure(benchmark::State& state) {
    Cycle(state, Figures(), [](double value) { return model::FormatFigure(value, U','); });
}
BENCHMARK(BM_FormatFigure);

// The C library's conversion to 15 significant digits, for comparison, into a fixed
// buffer and then a string like FormatFigure's result.
void BM_Snprintf15g(benchmark::State& state) {
    Cycle(state, Figures(), [](double value) {
        char buffer[32];
        const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return std::string(buffer, static_cast<std::size_t>(length));
    });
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

// Both parsers' results are taken as the program takes them, the value or the
// failure, into one register: moving a std::optional<std::int32_t> through memory
// costs g++ a store-forwarding stall that would be timed instead of the parsing.
constexpr std::int64_t kFailed = std::int64_t{-1} << 40;

void BM_ParseInteger(benchmark::State& state) {
    Cycle(state, IntegerTexts(), [](const std::string& text) {
        const std::optional<std::int32_t> value = model::ParseInteger(text);
        return value ? std::int64_t{*value} : kFailed;
    });
}
BENCHMARK(BM_ParseInteger);

// std::from_chars on the same texts, for comparison; it too rejects trailing characters.
void BM_FromChars(benchmark::State& state) {
    Cycle(state, IntegerTexts(), [](const std::string& text) {
        std::int32_t value = 0;
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, value);
        const bool ok = result.ec == std::errc{} && result.ptr == end;
        return ok ? std::int64_t{value} : kFailed;
    });
}
BENCHMARK(BM_FromChars);

}  // namespace
