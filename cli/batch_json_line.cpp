#include "cli/batch_json_line.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/garrison_text.h"
#include "model/figures.h"
#include "model/messages.h"

namespace cli {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kJsonBlanks = " \t\r\n";

// The member of a line's own settings.
constexpr std::string_view kSettingsMember = "nastaveni";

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
// written is what a message quotes: the line's own text, without a string's quotes.
struct ValueText {
    std::string text;
    std::string_view written;

    model::InputText Input() const { return {text, written}; }
};

ValueText TextOf(std::string_view value) {
    if (value.starts_with('"')) {
        return {Json::parse(value).get<std::string>(), value.substr(1, value.size() - 2)};
    }
    return {std::string(value), value};
}

std::string Say(model::Message message, std::string_view key = {}) {
    return model::MessageText(message, {{"key", key}});
}

// Adds the settings of the "nastaveni" object to garrison, or says why it cannot.
std::optional<BadLine> ReadSettings(std::string_view object, BatchGarrison& garrison) {
    if (!object.starts_with('{')) {
        return BadLine{Say(model::Message::kSettingsNotObject, kSettingsMember)};
    }
    const std::vector<Member> members = Members(object);
    if (const auto repeated = RepeatedKey(members)) {
        return BadLine{Say(model::Message::kSettingKeyTwice, *repeated)};
    }
    for (const Member& member : members) {
        const ValueText value = TextOf(member.value);
        auto read = ReadSetting({member.key, member.shownKey}, value.Input());
        if (std::string* error = std::get_if<std::string>(&read)) {
            return BadLine{std::move(*error)};
        }
        garrison.overrides.push_back(std::get<SettingOverride>(read));
    }
    return std::nullopt;
}

BatchLine ReadObject(std::string_view line) {
    const std::vector<Member> members = Members(line);
    if (const auto repeated = RepeatedKey(members)) {
        return BadLine{Say(model::Message::kKeyTwice, *repeated)};
    }
    constexpr GarrisonNames kMembers{model::kInputKeys[0].key, model::kInputKeys[1].key,
                                     model::kInputKeys[2].key, model::kInputKeys[3].key};
    std::array<std::optional<ValueText>, 4> texts;
    BatchGarrison garrison;
    for (const Member& member : members) {
        const auto named = std::find(kMembers.begin(), kMembers.end(), member.key);
        if (named != kMembers.end()) {
            texts[static_cast<std::size_t>(named - kMembers.begin())] = TextOf(member.value);
        } else if (member.key == kSettingsMember) {
            if (std::optional<BadLine> bad = ReadSettings(member.value, garrison)) {
                return std::move(*bad);
            }
        } else {
            return BadLine{model::MessageText(
                model::Message::kUnknownKey,
                {{"key", member.shownKey},
                 {"keys", GarrisonNamesText(kMembers) + " " + std::string(kSettingsMember)}})};
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) {
            return BadLine{Say(model::Message::kMissingKey, kMembers[i])};
        }
    }
    auto input = ReadGarrison(
        {texts[0]->Input(), texts[1]->Input(), texts[2]->Input(), texts[3]->Input()}, kMembers);
    if (std::string* error = std::get_if<std::string>(&input)) {
        return BadLine{std::move(*error)};
    }
    garrison.input = std::get<model::TZadani>(input);
    return garrison;
}

}  // namespace

BatchLine ReadJsonLine(std::string_view line) {
    if (NestingDepth(line) > kMaxJsonDepth) {
        return BadLine{model::MessageText(model::Message::kJsonTooDeep, {{"depth", kMaxJsonDepth}})};
    }
    try {
        if (!Json::accept(line)) {
            return BadLine{Say(model::Message::kNotJson)};
        }
        if (line[line.find_first_not_of(kJsonBlanks)] != '{') {
            return BadLine{Say(model::Message::kNotJsonObject)};
        }
        return ReadObject(line);
    } catch (const std::exception&) {
        // Valid JSON by then; only memory can run out.
        return BadLine{Say(model::Message::kOutOfMemory)};
    }
}

}  // namespace cli
