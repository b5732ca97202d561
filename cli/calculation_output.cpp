#include "cli/calculation_output.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "model/error_text.h"
#include "model/figures.h"
#include "model/number_text.h"
#include "model/quoted_text.h"
#include "model/result_text.h"

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kInputs = std::size(model::kInputKeys);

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
            {"hodnota", Number(value)},
            {"text", model::ResultLine(figure, value, separator)},
            {"jednotka", model::RowOf(figure).unit}};
    }
    if (!calculation.failure.empty()) {
        json[std::string(kErrorKey)] = calculation.failure;
    }
    return json.dump() + "\n";
}

// A text field of CSV: quoted when it holds the field separator, a quote or a line
// end; with a "'" before it when a spreadsheet would read it as a formula.
void AppendCsvText(std::string& row, std::string_view text, CsvDialect dialect) {
    const bool formula = !text.empty() &&
                         std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
                         !model::ParseInteger(text);
    const bool quoted = formula || text.find_first_of(std::string{dialect.field, '"', '\n', '\r'}) !=
                                       std::string_view::npos;
    if (!quoted) {
        row.append(text);
        return;
    }
    row += '"';
    if (formula) {
        row += '\'';
    }
    for (const char c : text) {
        row += c;
        if (c == '"') {
            row += '"';
        }
    }
    row += '"';
}

// The last field of a row and its end.
void EndCsvRow(std::string& row, std::string_view message, CsvDialect dialect) {
    row += dialect.field;
    AppendCsvText(row, message, dialect);
    row += '\n';
}

std::string CsvRow(const Calculation& calculation, CsvDialect dialect) {
    std::string row;
    row.reserve(128);
    for (const model::InputKey& key : model::kInputKeys) {
        if (!row.empty()) {
            row += dialect.field;
        }
        row.append(model::FormatInteger(calculation.input.*key.field));
    }
    for (std::size_t i = 0; i < model::kFigureCount; ++i) {
        row += dialect.field;
        if (i < calculation.computed) {
            row.append(model::FormatFigure(calculation.figures[i], dialect.decimal));
        }
    }
    EndCsvRow(row, calculation.failure, dialect);
    return row;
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

std::string FormatCalculation(const Calculation& calculation, Format format, char32_t separator,
                              CsvDialect dialect) {
    switch (format) {
        case Format::kCsv:
            return CsvRow(calculation, dialect);
        case Format::kJson:
            return JsonLine(calculation, separator);
        case Format::kText:
            break;
    }
    return model::ResultText(
        calculation.input,
        std::span<const double>(calculation.figures.data(), calculation.computed), separator);
}

std::string CsvHeader(CsvDialect dialect) {
    std::string header;
    for (const model::InputKey& key : model::kInputKeys) {
        header.append(key.key) += dialect.field;
    }
    for (const model::FigureRow& figure : model::kFigures) {
        header.append(figure.key) += dialect.field;
    }
    header.append(kErrorKey) += '\n';
    return header;
}

std::array<std::string, std::size(model::kInputKeys)> InputColumns(
    std::span<const std::string> fields) {
    std::array<std::string, kInputs> columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string& column = columns[std::min(i, kInputs - 1)];
        if (i >= kInputs) {
            column += ' ';
        }
        // A spreadsheet shows what a message would quote: bytes that are not UTF-8 and
        // controls escaped, so that the row stays valid UTF-8 and shows what was there.
        column += model::Escaped(fields[i], std::string::npos);
    }
    return columns;
}

std::string BadCsvRow(std::span<const std::string> fields, std::string_view message,
                      CsvDialect dialect) {
    std::string row;
    const auto columns = InputColumns(fields);
    for (std::size_t i = 0; i < kInputs; ++i) {
        if (i > 0) {
            row += dialect.field;
        }
        AppendCsvText(row, columns[i], dialect);
    }
    row.append(model::kFigureCount, dialect.field);
    EndCsvRow(row, message, dialect);
    return row;
}

}  // namespace cli
