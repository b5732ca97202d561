#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/calculation.h"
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
    std::string failure;       // the error box's message; empty when all ten were computed
};

// Computes the figures of input with settings; a calculation error ends it at the
// failed figure and is kept as failure. Never throws a calculation error.
Calculation Calculate(const model::TNastaveni& settings, const model::TZadani& input);

// The CSV header: the four inputs and the ten figures, lower-case field names.
inline constexpr std::string_view kCsvHeader =
    "lidi,kone,doba,podil,sypka,kuchyn,drevnik,cisterna,staj,kasarna,zbrojnice,strelivo,"
    "celkem,hrad\n";

// A calculation as format gives it, ending in "\n":
// kText: model::ResultText with separator (the lines computed, no failure line);
// kCsv: the four inputs and the figures as the shortest decimal that reads back as
//   the same double, "." as separator, an empty field for each figure not computed;
// kJson: {"zadani":{"Lidi":…},"nastaveni":{"vel1":…},"rozlohy":{"Sypka":{"hodnota":
//   0.1,"text":"Sýpka:   0.1 hex"},…}} with "chyba" after the figures when it failed;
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
