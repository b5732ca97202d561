#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/calculation.h"
#include "model/figures.h"
#include "model/settings.h"

namespace cli {

// How results are written.
enum class Format {
    kText,  // the main window's copy text
    kCsv,   // one row per garrison under kCsvHeader
    kJson,  // one JSON object per garrison, on one line
};

// One garrison computed as the main window's "Spočítej" does.
struct Calculation {
    model::TZadani input;
    model::TNastaveni settings;
    std::array<double, model::kFigureCount> figures{};
    std::size_t computed = 0;  // how many of figures hold a result, in row order
    std::string failure;       // model::FailureText; empty when all ten were computed
};

// Computes the figures of input with settings; a calculation error ends it at the
// failed figure and is kept as failure. Never throws a calculation error.
Calculation Calculate(const model::TNastaveni& settings, const model::TZadani& input);

namespace detail {
// The CSV header's characters, made at compile time from the tables.
constexpr std::size_t CsvHeaderSize() {
    std::size_t size = 0;
    for (const model::InputKey& key : model::kInputKeys) {
        size += key.key.size() + 1;
    }
    for (const model::FigureRow& figure : model::kFigures) {
        size += figure.key.size() + 1;
    }
    return size;
}
constexpr std::array<char, CsvHeaderSize()> CsvHeaderChars() {
    std::array<char, CsvHeaderSize()> chars{};
    std::size_t at = 0;
    const auto add = [&](std::string_view key) {
        for (const char c : key) {
            chars[at++] = c;
        }
        chars[at++] = ',';
    };
    for (const model::InputKey& key : model::kInputKeys) {
        add(key.key);
    }
    for (const model::FigureRow& figure : model::kFigures) {
        add(figure.key);
    }
    chars[at - 1] = '\n';
    return chars;
}
inline constexpr std::array<char, CsvHeaderSize()> kCsvHeaderChars = CsvHeaderChars();
}  // namespace detail

// The CSV header: the keys of the four inputs and the ten figures, as in JSON.
// "lidi,kone,doba,podil,sypka,…,hrad\n"
inline constexpr std::string_view kCsvHeader(detail::kCsvHeaderChars.data(),
                                             detail::kCsvHeaderChars.size());

// A calculation as format gives it, ending in "\n":
// kText: model::ResultText with separator (the lines computed, no failure line);
// kCsv: the four inputs and the figures as the shortest decimal that reads back as
//   the same double, "." as separator, an empty field for each figure not computed;
// kJson: {"zadani":{"lidi":…},"nastaveni":{KEY:…},"rozlohy":{"sypka":{"hodnota":
//   0.1,"text":model::ResultLine(…)},…}} with "chyba" after the figures when it failed;
//   numbers shortest as in CSV, texts with separator.
std::string FormatCalculation(const Calculation& calculation, Format format, char32_t separator);

// A CSV row with every field empty, for a line that gave no garrison.
std::string EmptyCsvRow();

// CSV as kCsvHeader, FormatCalculation and EmptyCsvRow write it (numbers only, no
// quoted texts) in the dialect that spreadsheets of comma-decimal locales open as
// numbers: ";" between fields and "," as the decimal mark.
// DecimalCommaCsv("podil,sypka\n15,0.1\n") -> "podil;sypka\n15;0,1\n"
std::string DecimalCommaCsv(std::string csv);

}  // namespace cli
