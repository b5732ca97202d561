#include "model/integer_reading.h"

#include <optional>

#include "model/messages.h"
#include "model/number_text.h"

namespace model {

namespace {

bool IsDigit(char c, bool hexadecimal) {
    return (c >= '0' && c <= '9') ||
           (hexadecimal && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Whether text has the form ParseInteger reads, whatever the size of its value;
// only the 32-bit limit then stands between it and a value.
bool HasIntegerForm(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(start);
    if (text.starts_with('-') || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    bool hexadecimal = false;
    for (const std::string_view prefix : {"$", "0x", "0X", "x", "X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            hexadecimal = true;
            break;
        }
    }
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!IsDigit(c, hexadecimal)) {
            return false;
        }
    }
    return true;
}

// A bound of a range with a true minus sign, which a hyphen in running text is not.
std::string Bound(std::int32_t value) {
    std::string text = FormatInteger(value);
    return text.starts_with('-') ? "−" + text.substr(1) : text;
}

}  // namespace

std::variant<std::int32_t, std::string> ReadInteger(std::string_view name, InputText text,
                                                    std::int32_t min, std::int32_t max) {
    const std::optional<std::int32_t> value = ParseInteger(text.text);
    if (value && *value >= min && *value <= max) {
        return *value;
    }
    std::string why =
        value || HasIntegerForm(text.text)
            ? MessageText(Message::kOutOfRange,
                          {{"text", text.written}, {"min", Bound(min)}, {"max", Bound(max)}})
            : MessageText(Message::kNotInteger, {{"text", text.written}});
    if (name.empty()) {
        return why;
    }
    return MessageText(Message::kNamed, {{"name", name}, {"message", why}});
}

}  // namespace model
