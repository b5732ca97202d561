#include "cli/batch_line.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "cli/batch_json_line.h"
#include "cli/garrison_text.h"
#include "model/messages.h"
#include "model/number_text.h"

namespace cli {

namespace {

constexpr std::string_view kBlanks = " \t";

bool IsLetter(char c) {
    // Bytes beyond ASCII are letters of a header in another script.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsWord(std::string_view field) {
    bool letter = false;
    for (const char c : field) {
        letter = letter || IsLetter(c);
    }
    return letter && !model::ParseInteger(field);
}

// The separator of a plain line: ";" when one stands outside double quotes, as
// in the CSV of comma-decimal locales, "," otherwise. Only a quote that starts a
// field opens a quoted text, as SplitFields reads it, so that a stray quote inside
// a field ("10"0;20") hides no separator after it.
char SeparatorOf(std::string_view line) {
    bool quoted = false;
    bool fieldStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    ++i;
                } else {
                    quoted = false;
                }
            }
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        if (c == ';') {
            return ';';
        }
        fieldStart = c == ' ' || c == '\t' || c == ',';
    }
    return ',';
}

// A field of a plain line: its text, and the line's characters that wrote it.
struct Field {
    std::string text;
    std::string_view written;
};

// The fields of a plain line: runs of characters other than blanks and the
// separator, or texts in double quotes ("" inside for one quote), as a CSV writer
// quotes them; separated by blanks or by one separator with optional blanks
// around it. A message instead when two separators meet, one stands at an edge,
// a quote is not closed or a field goes on after its closing quote.
std::variant<std::vector<Field>, std::string> SplitFields(std::string_view line) {
    const char separator = SeparatorOf(line);
    const char endChars[] = {' ', '\t', separator};
    const std::string_view ends(endChars, sizeof endChars);
    // Made only for a bad line: batch mode reads lines by the million.
    const auto empty = [&] {
        return model::MessageText(separator == ';' ? model::Message::kEmptyFieldSemicolons
                                                   : model::Message::kEmptyFieldCommas,
                                  {{"line", line}});
    };
    std::vector<Field> fields;
    fields.reserve(4);
    std::size_t i = line.find_first_not_of(kBlanks);
    while (i != std::string_view::npos) {
        if (line[i] == separator) {
            return empty();  // a separator with no field before it
        }
        std::size_t end = 0;
        if (line[i] == '"') {
            Field& field = fields.emplace_back();
            for (std::size_t j = i + 1;; j = end + 2) {
                end = line.find('"', j);
                if (end == std::string_view::npos) {
                    return model::MessageText(model::Message::kUnclosedQuotes, {{"line", line}});
                }
                field.text.append(line.substr(j, end - j));
                if (end + 1 == line.size() || line[end + 1] != '"') {
                    break;
                }
                field.text += '"';
            }
            ++end;
            if (end < line.size() && ends.find(line[end]) == std::string_view::npos) {
                return model::MessageText(model::Message::kFieldAfterQuotes, {{"line", line}});
            }
            // A field that holds no quote is quoted in messages by its text alone.
            field.written = field.text.find('"') == std::string::npos
                                ? std::string_view(line.substr(i + 1, end - i - 2))
                                : line.substr(i, end - i);
        } else {
            end = std::min(line.find_first_of(ends, i), line.size());
            fields.push_back({std::string(line.substr(i, end - i)), line.substr(i, end - i)});
        }
        i = line.find_first_not_of(kBlanks, end);
        if (i != std::string_view::npos && line[i] == separator) {
            i = line.find_first_not_of(kBlanks, i + 1);
            if (i == std::string_view::npos) {
                return empty();  // a separator with no field after it
            }
        }
    }
    return fields;
}

BatchLine ReadPlainLine(std::string_view line, bool headerAllowed) {
    auto split = SplitFields(line);
    if (std::string* error = std::get_if<std::string>(&split)) {
        return BadLine{std::move(*error), {std::string(line)}};
    }
    const auto& f = std::get<std::vector<Field>>(split);
    if (headerAllowed &&
        std::all_of(f.begin(), f.end(), [](const Field& field) { return IsWord(field.text); })) {
        return SkippedLine{};
    }
    // A bad line's fields, for the input columns of its row.
    const auto texts = [&f] {
        std::vector<std::string> fields;
        for (const Field& field : f) {
            fields.push_back(field.text);
        }
        return fields;
    };
    if (f.size() != kGarrisonNames.size()) {
        return BadLine{model::MessageText(model::Message::kFieldCount,
                                          {{"count", f.size()},
                                           {"expected", kGarrisonNames.size()},
                                           {"names", GarrisonNamesText()}}),
                       texts()};
    }
    const auto text = [](const Field& field) { return model::InputText(field.text, field.written); };
    auto garrison = ReadGarrison({text(f[0]), text(f[1]), text(f[2]), text(f[3])}, kGarrisonNames);
    if (std::string* error = std::get_if<std::string>(&garrison)) {
        return BadLine{std::move(*error), texts()};
    }
    return BatchGarrison{std::get<model::TZadani>(garrison), {}};
}

}  // namespace

BatchLine ReadBatchLine(std::string_view line, bool json, bool headerAllowed) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos || line[start] == '#') {
        return SkippedLine{};
    }
    return json ? ReadJsonLine(line) : ReadPlainLine(line, headerAllowed);
}

}  // namespace cli
