#include "cli/calculation_output.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <span>

#include "model/error_text.h"
#include "model/figures.h"
#include "model/result_text.h"

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kInputs = std::size(model::kInputKeys);
constexpr std::size_t kCsvFields = kInputs + model::kFigureCount;

// A figure as a JSON number. A whole figure is written as an integer ("2", not
// JSON's "2.0"), the shortest text of the same value, below 10^15, from where the
// serializer writes an exponent instead; -0 stays a double to keep its sign.
Json Number(double value) {
    if (std::trunc(value) == value && std::fabs(value) < 1e15 &&
        !(value == 0 && std::signbit(value))) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

std::string JsonLine(const Calculation& calculation, char32_t separator) {
    const model::TZadani& input = calculation.input;
    Json json;
    Json& inputs = json["zadani"] = Json::object();
    for (const model::InputKey& key : model::kInputKeys) {
        inputs[std::string(key.key)] = input.*key.field;
    }
    Json& settings = json["nastaveni"] = Json::object();
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        settings[key.name] = calculation.settings.*key.field;
    }
    Json& figures = json["rozlohy"] = Json::object();
    for (std::size_t row = 0; row < calculation.computed; ++row) {
        const auto figure = model::Figure(row);
        const double value = calculation.figures[row];
        figures[std::string(model::RowOf(figure).key)] = {
            {"hodnota", Number(value)}, {"text", model::ResultLine(figure, value, separator)}};
    }
    if (!calculation.failure.empty()) {
        json["chyba"] = calculation.failure;
    }
    return json.dump() + "\n";
}

// A JSON array of numbers without its brackets is a CSV row of them.
std::string CsvRow(const Calculation& calculation) {
    const model::TZadani& input = calculation.input;
    // Kept from row to row: a batch of a million rows would otherwise spend a
    // tenth of its time making and freeing the array.
    thread_local Json row = Json::array();
    row.get_ref<Json::array_t&>().resize(kInputs + calculation.computed);
    for (std::size_t i = 0; i < kInputs; ++i) {
        row[i] = input.*model::kInputKeys[i].field;
    }
    for (std::size_t i = 0; i < calculation.computed; ++i) {
        row[kInputs + i] = Number(calculation.figures[i]);
    }
    std::string text = row.dump();
    text.back() = ',';
    text.erase(0, 1);
    text.append(kCsvFields - kInputs - calculation.computed, ',');
    text.back() = '\n';
    return text;
}

}  // namespace

Calculation Calculate(const model::TNastaveni& settings, const model::TZadani& input) {
    Calculation calculation;
    calculation.input = input;
    calculation.settings = settings;
    try {
        model::Spocitej(settings, input, [&calculation](model::Figure, double value) {
            calculation.figures[calculation.computed++] = value;
        });
    } catch (const model::ECalculationError& error) {
        calculation.failure = model::FailureText(error);
    }
    return calculation;
}

std::string FormatCalculation(const Calculation& calculation, Format format, char32_t separator) {
    switch (format) {
        case Format::kCsv:
            return CsvRow(calculation);
        case Format::kJson:
            return JsonLine(calculation, separator);
        case Format::kText:
            break;
    }
    return model::ResultText(
        calculation.input,
        std::span<const double>(calculation.figures.data(), calculation.computed), separator);
}

std::string DecimalCommaCsv(std::string csv) {
    for (char& c : csv) {
        c = c == ',' ? ';' : c == '.' ? ',' : c;
    }
    return csv;
}

std::string EmptyCsvRow() {
    return std::string(kCsvFields - 1, ',') + "\n";
}

}  // namespace cli
