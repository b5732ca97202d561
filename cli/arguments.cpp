/*
 * ParseArguments turns the arguments after the program's name into a Request or a UsageError in
 * two passes. The first pass scans up to "--" only for help and version, which answer before
 * anything else is checked. The second pass sorts every argument into the collected numbers or an
 * option; OptionValue may take the following argument by advancing the loop's shared index. After
 * the loop, conflicting combinations are checked in a fixed order, so the first conflict found is
 * the one reported. The output format is then chosen, and the numbers become either batch files or
 * the four values that ReadGarrison reads.
 */
#include "cli/arguments.h"

#include "cli/garrison_text.h"
#include "cli/xlsx_sheet.h"
#include "model/messages.h"
#include "model/number_text.h"

namespace cli {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether an argument is one of the four numbers: all that does not start with "-",
// a "-" alone, and what starts like a negative number ("-1", "-$", "-x10").
bool IsNumber(std::string_view argument) {
    // A lone "-" is passed on as a number, which in batch mode names standard input.
    if (!argument.starts_with('-') || argument.size() == 1) {
        return true;
    }
    // Any other argument starting with "-" is a number when its second character is a digit or
    // "$", and otherwise only when model::ParseInteger gives a value; e.g. "-q" falls through to
    // ParseInteger.
    return IsDigit(argument[1]) || argument[1] == '$' || model::ParseInteger(argument);
}

// The value of an option written as "--name=value" or as "--name value"; nothing
// when argument is not this option, an empty optional inside when the value is
// missing.
std::optional<std::optional<std::string_view>> OptionValue(
    std::string_view option, std::span<const std::string_view> arguments, std::size_t& i) {
    const std::string_view argument = arguments[i];
    if (argument == option) {
        // The separate form needs a following argument; at the end of the list the outer optional
        // holds an empty inner one, which callers report as a missing value.
        if (i + 1 == arguments.size()) {
            return std::optional<std::string_view>();
        }
        // Pre-increments the caller's index, so the loop in ParseArguments skips the consumed
        // value; it is taken even when it starts with "-", e.g. "--settings --json" reads "--json"
        // as the file name.
        return std::optional<std::string_view>(arguments[++i]);
    }
    // The size check keeps argument[option.size()] in range; "--settingsx" fails the '=' test, and
    // "--xlsx=" gives an engaged inner optional holding an empty view.
    if (argument.size() > option.size() && argument.starts_with(option) &&
        argument[option.size()] == '=') {
        return std::optional<std::string_view>(argument.substr(option.size() + 1));
    }
    return std::nullopt;
}

std::string Say(model::Message message) {
    return model::MessageText(message, {});
}

std::variant<SettingOverride, std::string> ReadAssignment(std::string_view assignment) {
    // Splits at the first "=", so "a=b=c" gives the name "a" and the value "b=c".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        return model::MessageText(model::Message::kSetNotAssignment, {{"text", assignment}});
    }
    return ReadSetting(assignment.substr(0, equals), assignment.substr(equals + 1));
}

}  // namespace

std::variant<Request, UsageError> ParseArguments(std::span<const std::string_view> arguments) {
    Request request;
    // Stopping at "--" makes "-- --help" a number; --help returns at once even after --version,
    // while --version is only noted so that a later --help still wins.
    for (const std::string_view argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            request.action = Request::Action::kHelp;
            return request;
        }
        if (argument == "--version" || argument == "-V") {
            request.action = Request::Action::kVersion;
        }
    }
    // Returning here skips the second pass, so unknown options or a wrong count of numbers next to
    // --version are never reported.
    if (request.action == Request::Action::kVersion) {
        return request;
    }

    std::vector<std::string_view> numbers;
    bool text = false;
    bool json = false;
    bool csv = false;
    bool optionsEnded = false;
    // Indexed rather than range-based because OptionValue may advance i past an option's value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // IsNumber is tested before any option name, so "-1" never reaches the option checks;
        // after "--", optionsEnded sends even "--json" into numbers.
        if (optionsEnded || IsNumber(argument)) {
            numbers.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            json = true;
        } else if (argument == "--text") {
            text = true;
        } else if (argument == "--csv") {
            csv = true;
        } else if (argument == "--decimal-comma") {
            request.decimalComma = true;
        } else if (argument == "--batch") {
            request.action = Request::Action::kBatch;
        } else if (argument == "--defaults") {
            request.defaults = true;
        } else if (const auto file = OptionValue("--settings", arguments, i)) {
            if (!*file) {
                return UsageError{Say(model::Message::kSettingsNeedsFile)};
            }
            request.settingsFile = std::string(**file);
        } else if (const auto file = OptionValue("--xlsx", arguments, i)) {
            if (!*file || (*file)->empty()) {
                return UsageError{Say(model::Message::kXlsxNeedsFile)};
            }
            request.xlsxFile = std::string(**file);
        } else if (const auto kind = OptionValue("--plan", arguments, i)) {
            if (!*kind || (**kind != "json" && **kind != "svg")) {
                return UsageError{Say(model::Message::kPlanNeedsKind)};
            }
            request.plan = **kind == "json" ? Request::Plan::kJson : Request::Plan::kSvg;
        } else if (const auto assignment = OptionValue("--set", arguments, i)) {
            if (!*assignment) {
                return UsageError{Say(model::Message::kSetNeedsAssignment)};
            }
            // Overrides are appended, so they keep their command-line order.
            auto setting = ReadAssignment(**assignment);
            if (const std::string* error = std::get_if<std::string>(&setting)) {
                return UsageError{*error};
            }
            request.overrides.push_back(std::get<SettingOverride>(setting));
        } else {
            return UsageError{
                model::MessageText(model::Message::kUnknownOption, {{"option", argument}})};
        }
    }
    // The checks below run in this order, and each names the first offending option it finds,
    // testing --text, --json, --csv, then --decimal-comma.
    if (int(text) + int(json) + int(csv) > 1) {
        return UsageError{Say(model::Message::kOneFormatOnly)};
    }
    if (request.xlsxFile && (text || json || csv || request.decimalComma)) {
        return UsageError{model::MessageText(
            model::Message::kXlsxWith,
            {{"option", text ? "--text" : json ? "--json" : csv ? "--csv" : "--decimal-comma"}})};
    }
    if (request.xlsxFile && !XlsxAvailable()) {
        return UsageError{model::MessageText(
            model::Message::kXlsxUnavailable,
            {{"message", model::MessageText(model::Message::kXlsxNotBuilt, {})}})};
    }
    // e.g. "--plan svg --csv --batch" reports "--csv", because formats are tested before --xlsx
    // and --batch.
    if (request.plan != Request::Plan::kNone &&
        (text || json || csv || request.decimalComma || request.xlsxFile ||
         request.action == Request::Action::kBatch)) {
        return UsageError{model::MessageText(
            model::Message::kPlanWith, {{"option", text                   ? "--text"
                                                   : json                 ? "--json"
                                                   : csv                  ? "--csv"
                                                   : request.decimalComma ? "--decimal-comma"
                                                   : request.xlsxFile     ? "--xlsx"
                                                                          : "--batch"}})};
    }
    if (request.settingsFile && request.defaults) {
        return UsageError{Say(model::Message::kSettingsOrDefaults)};
    }

    const bool batch = request.action == Request::Action::kBatch;
    // At most one format flag survives the check above; with none, batch mode gets CSV and a
    // single calculation gets text.
    request.format = json ? Format::kJson
                     : text ? Format::kText
                     : csv || batch ? Format::kCsv
                                    : Format::kText;
    // So --decimal-comma alone is an error without --batch, and accepted with --batch and no
    // format flag.
    if (request.decimalComma && request.format != Format::kCsv) {
        return UsageError{Say(model::Message::kDecimalCommaCsvOnly)};
    }
    if (batch) {
        // The other arguments are the files to read in turn, "-" standard input.
        request.batchFiles.assign(numbers.begin(), numbers.end());
        return request;
    }
    // The extra-argument message quotes the first surplus number; the missing-argument message
    // names the first absent value, e.g. with two numbers it names kGarrisonNames[2].
    if (numbers.size() > kGarrisonNames.size()) {
        return UsageError{model::MessageText(
            model::Message::kExtraArgument,
            {{"argument", numbers[kGarrisonNames.size()]}, {"names", GarrisonNamesText()}})};
    }
    if (numbers.size() < kGarrisonNames.size()) {
        return UsageError{model::MessageText(
            model::Message::kMissingArgument,
            {{"name", kGarrisonNames[numbers.size()]}, {"names", GarrisonNamesText()}})};
    }
    auto garrison = ReadGarrison({numbers[0], numbers[1], numbers[2], numbers[3]}, kGarrisonNames);
    // ReadGarrison's error text becomes the usage message unchanged.
    if (std::string* error = std::get_if<std::string>(&garrison)) {
        return UsageError{std::move(*error)};
    }
    request.input = std::get<model::TZadani>(garrison);
    return request;
}

}  // namespace cli
