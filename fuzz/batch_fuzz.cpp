// Feeds arbitrary bytes to batch mode as one input line, in each output format, and
// checks what a script relies on: the line gives either exactly what a single call
// with the same numbers and settings prints, or one whole line carrying a message;
// never a crash, a partial line or invalid UTF-8; and a message quotes the line
// itself, not a rewriting of it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/batch_line.h"
#include "cli/exit_status.h"
#include "cli/run.h"
#include "model/decimal_separator.h"
#include "model/figures.h"
#include "model/number_text.h"
#include "model/quoted_text.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct SingleCall {
    int status;
    std::string out;
    std::string err;
};

// talvoran-calc run in this process with these arguments, its output kept.
SingleCall Single(const std::vector<std::string>& words) {
    const std::vector<std::string_view> arguments(words.begin(), words.end());
    const auto parsed = cli::ParseArguments(arguments);
    Check(std::holds_alternative<cli::Request>(parsed));
    char* out = nullptr;
    char* err = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* outStream = open_memstream(&out, &outSize);
    std::FILE* errStream = open_memstream(&err, &errSize);
    const int status = cli::Run(std::get<cli::Request>(parsed), {-1, outStream, errStream});
    std::fclose(outStream);
    std::fclose(errStream);
    SingleCall call{status, std::string(out, outSize), std::string(err, errSize)};
    std::free(out);
    std::free(err);
    return call;
}

// The arguments of a single call for a garrison read from a batch line.
std::vector<std::string> ArgumentsOf(const cli::BatchGarrison& garrison, bool json) {
    std::vector<std::string> words{"--defaults"};
    if (json) {
        words.push_back("--json");
    }
    for (const cli::SettingOverride& setting : garrison.overrides) {
        for (const model::SettingsKey& key : model::kSettingsKeys) {
            if (key.field == setting.field) {
                words.push_back("--set");
                words.push_back(std::string(key.name) + "=" + model::FormatInteger(setting.value));
            }
        }
    }
    words.push_back("--");
    for (const std::int32_t value :
         {garrison.input.Lidi, garrison.input.Kone, garrison.input.Doba, garrison.input.Podil}) {
        words.push_back(model::FormatInteger(value));
    }
    return words;
}

bool IsOneLine(std::string_view text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

// The fields of one CSV row without its "\n": quoted fields ("" inside for a quote)
// or bare ones, separated by commas.
std::vector<std::string> CsvFields(std::string_view row) {
    Check(IsOneLine(row));
    row.remove_suffix(1);
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    Check(!quoted);
    Check(fields.size() == std::size(model::kInputKeys) + model::kFigureCount + 1);
    return fields;
}

void CheckCsvRow(std::string_view row, const SingleCall& json) {
    // Ordered, so that the figures come in row order.
    const auto document = nlohmann::ordered_json::parse(json.out);
    const std::vector<std::string> fields = CsvFields(row);
    for (std::size_t i = 0; i < std::size(model::kInputKeys); ++i) {
        Check(fields[i] == document["zadani"][std::string(model::kInputKeys[i].key)].dump());
    }
    // The figures as the window writes them, with ".".
    const auto& figures = document["rozlohy"];
    auto figure = figures.begin();
    for (std::size_t i = 4; i + 1 < fields.size(); ++i) {
        if (figure == figures.end()) {
            Check(fields[i].empty());
        } else {
            Check(fields[i] == model::FormatFigure((*figure)["hodnota"].get<double>(), U'.'));
            ++figure;
        }
    }
    Check(fields.back() == document.value("chyba", std::string()));
}

// A bad line's row: what it holds of the line's fields, no figures, its message.
void CheckBadCsvRow(std::string_view row, const cli::BadLine& bad) {
    const std::vector<std::string> fields = CsvFields(row);
    for (std::size_t i = 0; i < std::size(model::kInputKeys); ++i) {
        std::string_view field = fields[i];
        const std::string written =
            i < bad.fields.size() ? model::Escaped(bad.fields[i], std::string::npos) : "";
        if (field.starts_with('\'') && !written.starts_with('\'')) {
            field.remove_prefix(1);  // kept from being read as a formula
        }
        // The fourth column also holds the fields after it.
        Check(i < bad.fields.size() ? field.starts_with(written) : field.empty());
    }
    for (std::size_t i = 4; i + 1 < fields.size(); ++i) {
        Check(fields[i].empty());
    }
    Check(fields.back() == bad.message);
}

// A quotation's text with Quoted's escapes undone: \xHH is that byte, \\ a backslash.
std::string Unescaped(std::string_view quoted) {
    std::string text;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size() && quoted[i + 1] == '\\') {
            text += '\\';
            ++i;
        } else if (quoted.substr(i, 2) == "\\x" && i + 3 < quoted.size()) {
            text += static_cast<char>(std::stoi(std::string(quoted.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            text += quoted[i];
        }
    }
    return text;
}

// Every quotation in a bad line's message („…“) is a piece of the line as the line
// writes it, or the start of one where the quotation was cut ("…").
void CheckQuotesAreFromTheLine(std::string_view message, std::string_view line) {
    constexpr std::string_view kOpen = "„";
    constexpr std::string_view kClose = "“";
    for (std::size_t at = message.find(kOpen); at != std::string_view::npos;
         at = message.find(kOpen, at)) {
        const std::size_t end = message.find(kClose, at + kOpen.size());
        Check(end != std::string_view::npos);
        std::string_view quoted = message.substr(at + kOpen.size(), end - at - kOpen.size());
        if (quoted.ends_with("…")) {
            quoted.remove_suffix(std::string_view("…").size());
        }
        Check(line.find(Unescaped(quoted)) != std::string_view::npos);
        at = end + kClose.size();
    }
}

void CheckFormat(std::string_view line, cli::Format format) {
    const bool json = format == cli::Format::kJson;
    // The separator a single call takes from the environment.
    cli::Batch batch(format, model::TNastaveni{},
                     model::SeparatorOfLocale(model::NumericLocaleName()));
    // A first data line, so that the fuzzed one is line 2 and no header.
    batch.Line(json ? R"({"lidi":1,"kone":1,"doba":1,"podil":1})" : "1 1 1 1");
    const cli::BatchOutput output = batch.Line(line);
    Check(nlohmann::json(output.out).dump().size() > 0);  // throws on invalid UTF-8
    Check(output.message.find('\n') == std::string::npos);

    const cli::BatchLine read = cli::ReadBatchLine(line, json, false);
    if (std::holds_alternative<cli::SkippedLine>(read)) {
        Check(output.out.empty() && output.message.empty());
        return;
    }
    if (const auto* bad = std::get_if<cli::BadLine>(&read)) {
        Check(output.message == "řádek 2: " + bad->message);
        CheckQuotesAreFromTheLine(bad->message, line);
        if (format == cli::Format::kJson) {
            Check(IsOneLine(output.out));
            const auto document = nlohmann::json::parse(output.out);
            Check(document["radek"] == 2 && document["chyba"] == bad->message);
        } else if (format == cli::Format::kCsv) {
            CheckBadCsvRow(output.out, *bad);
        } else {
            Check(output.out == output.message + "\n\n");
        }
        return;
    }
    const auto& garrison = std::get<cli::BatchGarrison>(read);
    const SingleCall single = Single(ArgumentsOf(garrison, format != cli::Format::kText));
    Check(single.status == cli::kComputed || single.status == cli::kCalculationFailed);
    if (single.status == cli::kComputed) {
        Check(output.message.empty() && single.err.empty());
    } else {
        constexpr std::string_view kWhere = "řádek 2: ";
        Check(output.message.starts_with(kWhere));
        Check(single.err == "talvoran-calc: " + output.message.substr(kWhere.size()) + "\n");
    }
    switch (format) {
        case cli::Format::kText:
            Check(output.out == single.out + "\n");
            break;
        case cli::Format::kJson:
            Check(IsOneLine(output.out) && output.out == single.out);
            break;
        case cli::Format::kCsv:
            CheckCsvRow(output.out, single);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // One line, as the batch reader hands it over.
    input = input.substr(0, input.find('\n'));
    for (const cli::Format format : {cli::Format::kCsv, cli::Format::kText, cli::Format::kJson}) {
        CheckFormat(input, format);
    }
    return 0;
}
