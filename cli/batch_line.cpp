#include "cli/batch_line.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "cli/batch_json_line.h"
#include "cli/garrison_text.h"
#include "cli/quoted_text.h"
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

// The fields of a plain line: runs of characters other than blanks and the
// separator, or texts in double quotes ("" inside for one quote), as a CSV writer
// quotes them; separated by blanks or by one separator with optional blanks
// around it. A message instead when two separators meet, one stands at an edge,
// a quote is not closed or a field goes on after its closing quote.
std::variant<std::vector<std::string>, std::string> SplitFields(std::string_view line) {
    const char separator = SeparatorOf(line);
    const char endChars[] = {' ', '\t', separator};
    const std::string_view ends(endChars, sizeof endChars);
    // Made only for a bad line: batch mode reads lines by the million.
    const auto empty = [&] {
        return std::string("prázdné pole mezi ") + (separator == ';' ? "středníky" : "čárkami") +
               " nebo na kraji řádku " + Quoted(line);
    };
    std::vector<std::string> fields;
    fields.reserve(4);
    std::size_t i = line.find_first_not_of(kBlanks);
    while (i != std::string_view::npos) {
        if (line[i] == separator) {
            return empty();  // a separator with no field before it
        }
        std::size_t end = 0;
        if (line[i] == '"') {
            std::string& field = fields.emplace_back();
            for (std::size_t j = i + 1;; j = end + 2) {
                end = line.find('"', j);
                if (end == std::string_view::npos) {
                    return "neuzavřené uvozovky v řádku " + Quoted(line);
                }
                field.append(line.substr(j, end - j));
                if (end + 1 == line.size() || line[end + 1] != '"') {
                    break;
                }
                field += '"';
            }
            ++end;
            if (end < line.size() && ends.find(line[end]) == std::string_view::npos) {
                return "za uvozovkami pokračuje pole v řádku " + Quoted(line);
            }
        } else {
            end = std::min(line.find_first_of(ends, i), line.size());
            fields.emplace_back(line.substr(i, end - i));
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

// A field as a CSV writer quotes it: in double quotes, each quote in it doubled.
std::string CsvQuoted(std::string_view field) {
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

BatchLine ReadPlainLine(std::string_view line, bool headerAllowed) {
    auto split = SplitFields(line);
    if (std::string* error = std::get_if<std::string>(&split)) {
        return BadLine{std::move(*error), {std::string(line)}};
    }
    const auto& f = std::get<std::vector<std::string>>(split);
    if (headerAllowed &&
        std::all_of(f.begin(), f.end(), [](const std::string& field) { return IsWord(field); })) {
        return SkippedLine{};
    }
    if (f.size() != 4) {
        return BadLine{"počet polí je " + std::to_string(f.size()) +
                           ", čekám 4: LIDI KONE DOBA PODIL",
                       f};
    }
    auto garrison = ReadGarrison({f[0], f[1], f[2], f[3]}, kGarrisonNames);
    if (std::string* error = std::get_if<std::string>(&garrison)) {
        // A field that is not in the line as it is came from quotes with "" in
        // them, and is quoted in the message as the line writes it.
        for (const std::string& field : f) {
            if (line.find(field) == std::string_view::npos) {
                *error = AsWritten(std::move(*error), field, CsvQuoted(field));
            }
        }
        return BadLine{std::move(*error), f};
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
