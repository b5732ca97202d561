#include "cli/batch_line.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "cli/garrison_text.h"
#include "cli/quoted_text.h"
#include "model/figures.h"
#include "model/number_text.h"

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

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

// The fields of a plain line: runs of characters other than blanks and commas,
// separated by blanks or by one comma; nothing when two commas meet or a comma
// stands at an edge.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = line.find_first_not_of(kBlanks);
    while (i != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t,", i), line.size());
        if (end == i) {
            return std::nullopt;  // a comma with no field before it
        }
        fields.push_back(line.substr(i, end - i));
        i = line.find_first_not_of(kBlanks, end);
        if (i != std::string_view::npos && line[i] == ',') {
            i = line.find_first_not_of(kBlanks, i + 1);
            if (i == std::string_view::npos) {
                return std::nullopt;  // a comma with no field after it
            }
        }
    }
    return fields;
}

BatchLine ReadPlainLine(std::string_view line, bool headerAllowed) {
    const auto fields = SplitFields(line);
    if (!fields) {
        return BadLine{"prázdné pole mezi čárkami nebo na kraji řádku " + Quoted(line)};
    }
    if (headerAllowed && std::all_of(fields->begin(), fields->end(), IsWord)) {
        return SkippedLine{};
    }
    if (fields->size() != 4) {
        return BadLine{"počet polí je " + std::to_string(fields->size()) +
                       ", čekám 4: LIDI KONE DOBA PODIL"};
    }
    const std::vector<std::string_view>& f = *fields;
    auto garrison = ReadGarrison({f[0], f[1], f[2], f[3]}, kGarrisonNames);
    if (std::string* error = std::get_if<std::string>(&garrison)) {
        return BadLine{std::move(*error)};
    }
    return BatchGarrison{std::get<model::TZadani>(garrison), {}};
}

// A JSON value as an integer text: a number as JSON writes it, a string as it is,
// anything else as JSON, which no integer reading accepts.
std::string IntegerText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

BatchLine ReadJsonLine(std::string_view line) {
    const Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded()) {
        return BadLine{"řádek není platný JSON"};
    }
    if (!json.is_object()) {
        return BadLine{"řádek není objekt JSON"};
    }
    constexpr GarrisonTexts kMembers{model::kInputKeys[0].key, model::kInputKeys[1].key,
                                     model::kInputKeys[2].key, model::kInputKeys[3].key};
    std::array<std::string, 4> texts;
    std::array<bool, 4> given{};
    BatchGarrison garrison;
    for (const auto& [key, value] : json.items()) {
        const auto member = std::find(kMembers.begin(), kMembers.end(), key);
        if (member != kMembers.end()) {
            const auto index = static_cast<std::size_t>(member - kMembers.begin());
            texts[index] = IntegerText(value);
            given[index] = true;
        } else if (key == "nastaveni") {
            if (!value.is_object()) {
                return BadLine{"nastaveni není objekt JSON"};
            }
            for (const auto& [name, setting] : value.items()) {
                auto read = ReadSetting(name, IntegerText(setting));
                if (std::string* error = std::get_if<std::string>(&read)) {
                    return BadLine{std::move(*error)};
                }
                garrison.overrides.push_back(std::get<SettingOverride>(read));
            }
        } else {
            std::string keys;
            for (const std::string_view member : kMembers) {
                keys.append(member).append(" ");
            }
            return BadLine{"neznámý klíč " + Quoted(key) + " (klíče: " + keys + "nastaveni)"};
        }
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!given[i]) {
            return BadLine{"chybí klíč " + std::string(kMembers[i])};
        }
    }
    auto input = ReadGarrison({texts[0], texts[1], texts[2], texts[3]}, kMembers);
    if (std::string* error = std::get_if<std::string>(&input)) {
        return BadLine{std::move(*error)};
    }
    garrison.input = std::get<model::TZadani>(input);
    return garrison;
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
