#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

// The integer of text as model::ParseInteger reads it, or the one-line message
// that says why it is none, naming the number as name:
// "LIDI „12abc“ není celé číslo" or, for an integer beyond 32 bits,
// "LIDI „2147483648“ je mimo rozsah −2147483648 až 2147483647"; with no name, the
// message starts at the quoted text: "„abc“ není celé číslo".
std::variant<std::int32_t, std::string> ReadInteger(std::string_view name, std::string_view text);

}  // namespace cli
