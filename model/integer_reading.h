#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace model {

// A text from the input and the same text as the input writes it: the value's
// characters are read, the written form is what a message quotes (a CSV field
// with its quotes and doubled quotes, a JSON number by its own digits, a JSON
// string's escapes). Both are the same where the input wrote the text plainly.
struct InputText {
    InputText(std::string_view text) : text(text), written(text) {}
    InputText(const std::string& text) : text(text), written(text) {}
    InputText(const char* text) : text(text), written(text) {}
    InputText(std::string_view text, std::string_view written) : text(text), written(written) {}

    std::string_view text;
    std::string_view written;
};

// The integer of text as ParseInteger reads it, within min to max, or the one-line
// message that says why it is none, naming the number as name and quoting the
// text as written: "LIDI „12abc“ není celé číslo" or, for an integer beyond the
// range, "LIDI „2147483648“ je mimo rozsah −2147483648 až 2147483647"; with no
// name, the message starts at the quoted text: "„abc“ není celé číslo".
std::variant<std::int32_t, std::string> ReadInteger(
    std::string_view name, InputText text,
    std::int32_t min = std::numeric_limits<std::int32_t>::min(),
    std::int32_t max = std::numeric_limits<std::int32_t>::max());

}  // namespace model
