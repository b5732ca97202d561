/*
 * Reads a 32-bit integer with model::ParseInteger and, when that fails, builds a Czech message
 * that quotes the text after its name. The message is out of range when the text still has the
 * shape of a decimal or hexadecimal integer, and not an integer otherwise.
 */
#include "cli/integer_text.h"

#include <optional>

#include "cli/quoted_text.h"
#include "model/number_text.h"

namespace cli {

namespace {

bool IsDigit(char c, bool hexadecimal) {
    return (c >= '0' && c <= '9') ||
           (hexadecimal && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Whether text has the form ParseInteger reads, whatever the size of its value;
// only the 32-bit limit then stands between it and a value.
bool HasIntegerForm(std::string_view text) {
    // Only spaces are skipped, and only before the number; a tab or a trailing blank leaves the
    // text without integer form.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(start);
    if (text.starts_with('-') || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    bool hexadecimal = false;
    // At most one prefix is taken, and it makes a-f and A-F digits as well; a text of only a sign
    // or a prefix, such as "0x", has no digits and no form.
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

}  // namespace

std::variant<std::int32_t, std::string> ReadInteger(std::string_view name, std::string_view text) {
    if (const std::optional<std::int32_t> value = model::ParseInteger(text)) {
        return *value;
    }
    const std::string what = name.empty() ? Quoted(text) : std::string(name) + " " + Quoted(text);
    // A text of integer form that ParseInteger refuses is taken as out of range: "2147483648"
    // gives the range message, "12abc" the other one.
    if (HasIntegerForm(text)) {
        return what + " je mimo rozsah −2147483648 až 2147483647";
    }
    return what + " není celé číslo";
}

}  // namespace cli
