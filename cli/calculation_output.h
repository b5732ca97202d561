#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <span>
#include <string_view>

#include "model/calculation.h"
#include "model/figures.h"
#include "model/settings.h"

namespace cli {

// How results are written.
enum class Format {
    kText,  // the main window's copy text
    kCsv,   // one row per garrison under CsvHeader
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

// The key of a failed calculation's or a bad line's message: a member of JSON and
// the last column of CSV.
inline constexpr std::string_view kErrorKey = "chyba";

// A dialect of CSV: "," between fields and "." in figures, which reads back
// anywhere; or ";" and ",", which spreadsheets of comma-decimal locales (Czech
// among them) open as numbers.
struct CsvDialect {
    char field;
    char32_t decimal;
};
inline constexpr CsvDialect kCsvPoint{',', U'.'};
inline constexpr CsvDialect kCsvComma{';', U','};

// The CSV header: the keys of the four inputs and the ten figures, as in JSON, and
// kErrorKey. CsvHeader(kCsvPoint) -> "lidi,kone,doba,podil,sypka,…,hrad,chyba\n"
std::string CsvHeader(CsvDialect dialect);

// A calculation as format gives it, ending in "\n":
// kText: model::ResultText with separator (the lines computed, no failure line);
// kCsv: in dialect, the four inputs and the figures as the window shows them
//   (model::FormatFigure), an empty field for each figure not computed, and the
//   failure in the last field;
// kJson: {"zadani":{"lidi":…},"nastaveni":{KEY:…},"rozlohy":{"sypka":{"hodnota":
//   0.1,"text":model::ResultLine(…),"jednotka":"hex"},…}} with "chyba" after the
//   figures when it failed; "hodnota" the shortest number that reads back as the
//   same double, texts with separator.
std::string FormatCalculation(const Calculation& calculation, Format format, char32_t separator,
                              CsvDialect dialect = kCsvPoint);

// A line's fields in the four input columns, "" for a column it lacks, its fifth
// and later fields joined to the fourth with a blank.
// InputColumns({"1", "2", "3", "4", "5"}) -> {"1", "2", "3", "4 5"}
std::array<std::string, std::size(model::kInputKeys)> InputColumns(
    std::span<const std::string> fields);

// The CSV row of a line that gave no garrison: its fields as the line wrote them in
// the input columns (InputColumns), the figures empty and message in the last
// field. Texts are quoted where dialect needs it, and one that a spreadsheet would
// take for a formula (starting with "=", "+", "-", "@", a tab or a carriage return,
// and no integer) gets a "'" before it.
// BadCsvRow({"abc", "1", "1", "1"}, "LIDI „abc“ není celé číslo", kCsvPoint)
//   -> "abc,1,1,1,,,,,,,,,,,LIDI „abc“ není celé číslo\n"
std::string BadCsvRow(std::span<const std::string> fields, std::string_view message,
                      CsvDialect dialect);

}  // namespace cli
