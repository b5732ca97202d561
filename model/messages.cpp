/*
 * Fills the rows of the message table: each "{name}" in a row's text is replaced by the parameter
 * of that name, escaped with Escaped only where the row wraps it in „…“. MessageOf and
 * MessageParameters look rows up by key and list the names a row's text uses.
 */
#include "model/messages.h"

#include "model/quoted_text.h"

namespace model {

namespace {

constexpr std::string_view kOpenQuote = "„";
constexpr std::string_view kCloseQuote = "“";

}  // namespace

MessageParameter::MessageParameter(std::string_view name, std::int64_t value)
    : name(name), value(std::to_string(value)) {}

// When several parameters share a name, the last one given wins, since the loop does not stop at a
// match. Example: for kOutOfRange, "„" comes right before "{text}" and "“" right after it, so that
// value is escaped, while {min} is copied as it stands.
std::string MessageText(Message message, std::span<const MessageParameter> parameters) {
    const std::string_view text = kMessages[std::size_t(message)].text;
    std::string out;
    out.reserve(text.size() + 32);
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        const std::size_t close = text.find('}', open);
        out.append(text.substr(at, open - at));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        std::string_view value;
        std::size_t maxCharacters = kMaxQuotedCharacters;
        for (const MessageParameter& parameter : parameters) {
            if (parameter.name == name) {
                value = parameter.value;
                maxCharacters = parameter.maxCharacters;
            }
        }
        // A quoted parameter comes from outside: what it holds must not reorder,
        // hide or flood the message around it.
        const bool quoted = text.substr(0, open).ends_with(kOpenQuote) &&
                            text.substr(close + 1).starts_with(kCloseQuote);
        out.append(quoted ? Escaped(value, maxCharacters) : std::string(value));
        at = close + 1;
    }
}

// A linear search of the table by key; it returns nullptr for an unknown key.
const MessageRow* MessageOf(std::string_view key) {
    for (const MessageRow& row : kMessages) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// A name used twice in the text is listed twice.
std::vector<std::string_view> MessageParameters(Message message) {
    const std::string_view text = kMessages[std::size_t(message)].text;
    std::vector<std::string_view> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        names.push_back(text.substr(open + 1, text.find('}', open) - open - 1));
    }
    return names;
}

// Example: {"A", "B", "C"} joins all but the last into "A, B" and gives "A, B nebo C". A single
// name is returned as it is, and no names give "". {list} is unquoted in its row, so the list is
// not escaped.
std::string ChoiceListText(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        list += i == 0 ? "" : ", ";
        list += names[i];
    }
    if (names.size() < 2) {
        return names.empty() ? list : names.back();
    }
    return MessageText(Message::kChoiceList, {{"list", list}, {"last", names.back()}});
}

}  // namespace model
