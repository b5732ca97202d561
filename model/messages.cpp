#include "model/messages.h"

#include <algorithm>

#include "model/quoted_text.h"

namespace model {

namespace {

constexpr std::string_view kOpenQuote = "„";
constexpr std::string_view kCloseQuote = "“";

}  // namespace

MessageParameter::MessageParameter(std::string_view name, std::int64_t value)
    : name(name), value(std::to_string(value)) {}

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
        for (const MessageParameter& parameter : parameters) {
            if (parameter.name == name) {
                value = parameter.value;
            }
        }
        // A quoted parameter comes from outside: what it holds must not reorder,
        // hide or flood the message around it.
        const bool quoted = text.substr(0, open).ends_with(kOpenQuote) &&
                            text.substr(close + 1).starts_with(kCloseQuote);
        out.append(quoted ? Escaped(value) : std::string(value));
        at = close + 1;
    }
}

const MessageRow* MessageOf(std::string_view key) {
    for (const MessageRow& row : kMessages) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<std::string_view> MessageParameters(Message message) {
    const std::string_view text = kMessages[std::size_t(message)].text;
    std::vector<std::string_view> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        names.push_back(text.substr(open + 1, text.find('}', open) - open - 1));
    }
    return names;
}

namespace {

// The words of a message, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) {
            words.push_back(text.substr(at, end - at));
        }
        at = end + 1;
    }
    return words;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the words stand in text from at on, with blanks between them: the end of
// the last, or npos when they do not; the last blank before the last word goes to
// lastBlank, so that a line break there stays one.
std::size_t WordsAt(std::string_view text, std::size_t at, const std::vector<std::string_view>& words,
                    std::string_view& lastBlank) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            const std::size_t start = at;
            while (at < text.size() && IsBlank(text[at])) {
                ++at;
            }
            if (at == start) {
                return std::string_view::npos;
            }
            lastBlank = text.substr(at - 1, 1);
        }
        if (text.substr(at, words[i].size()) != words[i]) {
            return std::string_view::npos;
        }
        at += words[i].size();
    }
    return at;
}

}  // namespace

std::string PageWayToSettings(std::string_view text) {
    const std::vector<std::string_view> desktop = Words(kMessages[std::size_t(Message::kWhereDesktop)].text);
    const std::vector<std::string_view> window = Words(kMessages[std::size_t(Message::kWhereWindow)].text);
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find(desktop.front()); at != std::string_view::npos;
         at = text.find(desktop.front(), at + 1)) {
        std::string_view blank;
        const std::size_t end = WordsAt(text, at, desktop, blank);
        if (end == std::string_view::npos) {
            continue;
        }
        out.append(text.substr(copied, at - copied));
        for (std::size_t i = 0; i + 1 < window.size(); ++i) {
            out.append(i == 0 ? "" : " ").append(window[i]);
        }
        out.append(blank).append(window.back());
        copied = at = end;
    }
    return out.append(text.substr(copied));
}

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
