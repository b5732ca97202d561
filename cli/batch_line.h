#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/setting_value.h"
#include "model/calculation.h"

namespace cli {

// A line of batch input that asks for nothing: empty, blank, a comment ("#" as
// its first non-blank) or a header of words.
struct SkippedLine {};

// A line that asks for one garrison, with settings for that line alone.
struct BatchGarrison {
    model::TZadani input;
    std::vector<SettingOverride> overrides;
};

// A line that cannot be read; message says why in one Czech line. fields: the
// line's fields as it wrote them (without their quotes), the whole line as one when
// it could not be split into fields; empty for a JSON line.
struct BadLine {
    std::string message;
    std::vector<std::string> fields = {};
};

using BatchLine = std::variant<SkippedLine, BatchGarrison, BadLine>;

// Reads one line of batch input (without its "\n"; a final "\r" is ignored).
// Plain lines hold LIDI KONE DOBA PODIL as ReadGarrison reads them, separated by
// blanks (spaces, tabs) or one separator with optional blanks around it: ";" when
// the line has one outside double quotes, "," otherwise. A field may stand in
// double quotes ("" inside for one quote), as a CSV writer quotes it; when
// headerAllowed, a line whose fields all hold letters and none reads as an integer
// is skipped as a CSV header. JSON lines are read by ReadJsonLine.
// ReadBatchLine("100, 20, 10, 15", false, false) -> BatchGarrison{{100, 20, 10, 15}}
// ReadBatchLine("\"100\";20; 10;\"15\"", false, false) -> BatchGarrison{{100, 20, 10, 15}}
// ReadBatchLine("lidi,kone,doba,podil", false, true) -> SkippedLine
// ReadBatchLine("100 20 10", false, false) -> BadLine{"počet polí je 3, čekám 4: LIDI KONE DOBA
// PODIL"}
BatchLine ReadBatchLine(std::string_view line, bool json, bool headerAllowed);

}  // namespace cli
