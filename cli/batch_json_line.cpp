#include "cli/batch_json_line.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/garrison_text.h"
#include "cli/quoted_text.h"
#include "model/figures.h"

namespace cli {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kJsonBlanks = " \t\r\n";

// Follows JSON text one character at a time and tells which are part of a string,
// its quotes included, so that brackets and commas inside strings do not count.
class StringTracker {
  public:
    // Whether c, the next character, belongs to a string.
    bool InString(char c) {
        if (in_string_) {
            if (escaped_) {
                escaped_ = false;
            } else if (c == '\\') {
                escaped_ = true;
            } else if (c == '"') {
                in_string_ = false;
            }
            return true;
        }
        in_string_ = c == '"';
        return in_string_;
    }
    // Whether a string is open after the characters so far.
    bool open() const { return in_string_; }

  private:
    bool in_string_ = false;
    bool escaped_ = false;
};

// The deepest nesting of objects and arrays outside strings, counted without
// parsing, so that it can be checked before a parser sees the line.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    StringTracker strings;
    for (const char c : text) {
        if (strings.InString(c)) {
            continue;
        }
        if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Where the JSON value that starts at `at` ends, in text already known to be valid
// JSON: past the closing quote or bracket of a string, object or array, at the first
// ',', blank or closing bracket after any other value.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    std::size_t depth = 0;
    StringTracker strings;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (strings.InString(c)) {
            if (!strings.open() && depth == 0) {
                return i + 1;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                return i;
            }
            if (--depth == 0) {
                return i + 1;
            }
        } else if (depth == 0 && (c == ',' || kJsonBlanks.find(c) != std::string_view::npos)) {
            return i;
        }
    }
    return text.size();
}

// A member of an object: its key as JSON means it and as the line writes it
// (without the quotes), and its value's text as the line writes it.
struct Member {
    std::string key;
    std::string_view shownKey;
    std::string_view value;
};

// The members of object, the text of a valid JSON object, in the line's order.
std::vector<Member> Members(std::string_view object) {
    std::vector<Member> members;
    std::size_t at = object.find('{') + 1;
    for (;;) {
        at = object.find_first_not_of(kJsonBlanks, at);
        if (at == std::string_view::npos || object[at] == '}') {
            return members;
        }
        if (object[at] == ',') {
            at = object.find_first_not_of(kJsonBlanks, at + 1);
        }
        const std::size_t key_end = ValueEnd(object, at);
        const std::string_view key = object.substr(at, key_end - at);
        at = object.find_first_not_of(kJsonBlanks, object.find(':', key_end) + 1);
        const std::size_t value_end = ValueEnd(object, at);
        members.push_back({Json::parse(key).get<std::string>(), key.substr(1, key.size() - 2),
                           object.substr(at, value_end - at)});
        at = value_end;
    }
}

// The key that a second member of the object has again, as the line writes it.
std::optional<std::string_view> RepeatedKey(const std::vector<Member>& members) {
    for (auto member = members.begin(); member != members.end(); ++member) {
        const auto same = [&](const Member& other) { return other.key == member->key; };
        if (std::any_of(members.begin(), member, same)) {
            return member->shownKey;
        }
    }
    return std::nullopt;
}

// A value's text for reading as an integer: a string's characters, anything else
// as the line writes it, which no integer reading accepts unless it is an integer.
// shown is what a message quotes: the line's own text, without a string's quotes.
struct ValueText {
    std::string text;
    std::string_view shown;
};

ValueText TextOf(std::string_view value) {
    if (value.starts_with('"')) {
        return {Json::parse(value).get<std::string>(), value.substr(1, value.size() - 2)};
    }
    return {std::string(value), value};
}

// Adds the settings of the "nastaveni" object to garrison, or says why it cannot.
std::optional<BadLine> ReadSettings(std::string_view object, BatchGarrison& garrison) {
    if (!object.starts_with('{')) {
        return BadLine{"nastaveni není objekt JSON"};
    }
    const std::vector<Member> members = Members(object);
    if (const auto repeated = RepeatedKey(members)) {
        return BadLine{"klíč nastavení " + Quoted(*repeated) + " je v řádku dvakrát"};
    }
    for (const Member& member : members) {
        const ValueText value = TextOf(member.value);
        auto read = ReadSetting(member.key, value.text);
        if (std::string* error = std::get_if<std::string>(&read)) {
            return BadLine{AsWritten(AsWritten(std::move(*error), member.key, member.shownKey),
                                     value.text, value.shown)};
        }
        garrison.overrides.push_back(std::get<SettingOverride>(read));
    }
    return std::nullopt;
}

BatchLine ReadObject(std::string_view line) {
    const std::vector<Member> members = Members(line);
    if (const auto repeated = RepeatedKey(members)) {
        return BadLine{"klíč " + Quoted(*repeated) + " je v řádku dvakrát"};
    }
    constexpr GarrisonTexts kMembers{model::kInputKeys[0].key, model::kInputKeys[1].key,
                                     model::kInputKeys[2].key, model::kInputKeys[3].key};
    std::array<std::optional<ValueText>, 4> texts;
    BatchGarrison garrison;
    for (const Member& member : members) {
        const auto named = std::find(kMembers.begin(), kMembers.end(), member.key);
        if (named != kMembers.end()) {
            texts[static_cast<std::size_t>(named - kMembers.begin())] = TextOf(member.value);
        } else if (member.key == "nastaveni") {
            if (std::optional<BadLine> bad = ReadSettings(member.value, garrison)) {
                return std::move(*bad);
            }
        } else {
            std::string keys;
            for (const std::string_view name : kMembers) {
                keys.append(name).append(" ");
            }
            return BadLine{"neznámý klíč " + Quoted(member.shownKey) + " (klíče: " + keys +
                           "nastaveni)"};
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) {
            return BadLine{"chybí klíč " + std::string(kMembers[i])};
        }
    }
    auto input = ReadGarrison({texts[0]->text, texts[1]->text, texts[2]->text, texts[3]->text},
                              kMembers);
    if (std::string* error = std::get_if<std::string>(&input)) {
        std::string message = std::move(*error);
        for (const std::optional<ValueText>& text : texts) {
            message = AsWritten(std::move(message), text->text, text->shown);
        }
        return BadLine{std::move(message)};
    }
    garrison.input = std::get<model::TZadani>(input);
    return garrison;
}

}  // namespace

BatchLine ReadJsonLine(std::string_view line) {
    if (NestingDepth(line) > kMaxJsonDepth) {
        return BadLine{"řádek JSON je vnořený hlouběji než " + std::to_string(kMaxJsonDepth) +
                       " úrovně"};
    }
    try {
        if (!Json::accept(line)) {
            return BadLine{"řádek není platný JSON"};
        }
        if (line[line.find_first_not_of(kJsonBlanks)] != '{') {
            return BadLine{"řádek není objekt JSON"};
        }
        return ReadObject(line);
    } catch (const std::exception&) {
        // Valid JSON by then; only memory can run out.
        return BadLine{"řádek nelze přečíst: nedostatek paměti"};
    }
}

}  // namespace cli
