#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace model {

// The longest text a message quotes whole, in characters.
inline constexpr std::size_t kMaxQuotedCharacters = 60;

// text made safe to show inside a message, on a terminal as on the page: control
// characters (C0, DEL and C1), the bidirectional controls, zero-width characters
// and the byte-order mark, which would reorder or hide text unseen, and bytes that
// are not UTF-8 are written as \xHH, a backslash as \\, and a text longer than
// maxCharacters characters is cut there and ends in "…". The result is always
// valid UTF-8.
// Escaped("a\x1b[2J") -> "a\x1B[2J" (the escape as four characters),
// Escaped("a\\b", 10) -> "a\\\\b"
std::string Escaped(std::string_view text, std::size_t maxCharacters = kMaxQuotedCharacters);

// The characters of a UTF-8 text: its bytes that begin one (a byte that is not UTF-8
// counts as one). CharacterCount("sáh") -> 3
std::size_t CharacterCount(std::string_view text);

// Escaped text in Czech quotation marks. Quoted("-V") -> "„-V“"
std::string Quoted(std::string_view text);

}  // namespace model
