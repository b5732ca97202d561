#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The longest argument a message quotes whole, in characters.
inline constexpr std::size_t kMaxQuotedCharacters = 60;

// text in Czech quotation marks, safe to print on a terminal: control characters
// (C0, DEL and C1), the bidirectional controls, zero-width characters and the
// byte-order mark, which would reorder or hide text unseen, and bytes that are not UTF-8 are written as \xHH, a backslash
// as \\, and a text longer than kMaxQuotedCharacters characters is cut there and
// ends in "…". The result is always valid UTF-8.
// Quoted("-V") -> "„-V“", Quoted("a\x1b[2J") -> "„a\x1B[2J“" (the escape as four characters)
std::string Quoted(std::string_view text);

// text as Quoted shows it, without the quotation marks and cut after maxCharacters
// characters. Shown("a\\b", 10) -> "a\\\\b"
std::string Shown(std::string_view text, std::size_t maxCharacters);

// message with its quotation of text, where it holds one, made a quotation of shown
// instead: a value read from input that wrote it otherwise (escapes, quotes around a
// CSV field) is quoted as the input writes it.
// AsWritten("LIDI „1\"2“ není celé číslo", "1\"2", "\"1\"\"2\"") -> "LIDI „\"1\"\"2\"“ není celé číslo"
std::string AsWritten(std::string message, std::string_view text, std::string_view shown);

}  // namespace cli
