#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/calculation_output.h"
#include "cli/setting_value.h"
#include "model/calculation.h"

namespace cli {

// What one run of talvoran-calc is asked to do.
struct Request {
    enum class Action {
        kCalculate,  // one garrison, from the arguments
        kBatch,      // one garrison per line of batchFiles, or of standard input
        kHelp,
        kVersion,
    };
    Action action = Action::kCalculate;
    Format format = Format::kText;
    bool decimalComma = false;                // --decimal-comma: CSV in kCsvComma
    model::TZadani input;                     // kCalculate only
    std::vector<std::string> batchFiles;      // kBatch: read in turn, "-" standard input
    std::optional<std::string> xlsxFile;      // --xlsx: rows into this workbook, not stdout
    std::optional<std::string> settingsFile;  // --settings
    bool defaults = false;                    // --defaults: no file is read
    std::vector<SettingOverride> overrides;   // --set, in order
    // --plan json|svg: the castle's plan on the hex grid instead of the figures.
    enum class Plan { kNone, kJson, kSvg };
    Plan plan = Plan::kNone;
};

// A command line that asks for nothing sensible; message says what is wrong in
// one Czech line, without the program's name.
struct UsageError {
    std::string message;
};

// Reads the arguments after the program's name. --help (-h) and --version (-V)
// answer alone wherever they stand before "--", help first. Options and the four numbers
// may come in any order; after "--" everything is a number. An argument starting
// with "-" is a number when it reads as one ("-100", "-$14") or starts like one
// ("-1x"), an option otherwise. Batch mode writes CSV unless --text or --json is
// given; a single calculation writes text unless --json or --csv is given (at most
// one of the three); --decimal-comma asks for CSV output's other dialect; --xlsx
// FILE writes the rows into a workbook instead, with none of the four. With
// --batch the other arguments are the files to read in turn ("-" for standard
// input, also when no file is named).
// ParseArguments({"--json", "100", "20", "10", "15"}) -> kCalculate, kJson, {100, 20, 10, 15}
// ParseArguments({"--batch", "a.txt", "-"}) -> kBatch, kCsv, files {"a.txt", "-"}
// ParseArguments({"-q"}) -> UsageError{"neznámý přepínač „-q“ (nápověda: talvoran-calc --help)"}
std::variant<Request, UsageError> ParseArguments(std::span<const std::string_view> arguments);

}  // namespace cli
