#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// Reads an integer text: leading blanks (character 32 only), one optional sign,
// then decimal digits, or a "$", "x", "X", "0x", "0X" prefix and at most 32 bits
// of hexadecimal digits read as two's complement. Nothing may follow the digits.
// Returns nothing on any failure. ParseInteger("  -42") -> -42, ParseInteger("$FFFFFFFF") -> -1.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// Plain decimal text: "-" for a negative value, no blanks or separators.
std::string FormatInteger(std::int32_t value);

// A figure as text with at most 15 significant digits, the given decimal
// separator, fixed notation from 0.0001 up to 10^15, scientific ("1E15",
// "1.5E-5") beyond; negative zero gives "0". Returns UTF-8.
// FormatFigure(1.0 / 3, '.') -> "0.333333333333333"
std::string FormatFigure(double value, char32_t separator);

}  // namespace model
