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

// A figure as text with at most 15 significant digits and the given decimal
// separator, worked out in the extended format: 18 digits, then cut to 15 by the
// 16th digit alone (a 16th digit of 5 rounds up), trailing zeros dropped. Fixed
// notation from 0.0001 up to 10^15, scientific beyond ("1E15", "1.5E-5", "1E-300":
// no "+", no padding). Zero of either sign gives "0"; infinities "INF" and "-INF",
// NaN "NAN". The separator is written as UTF-8; a value that is no Unicode scalar
// value is written as ".". Never fails.
// FormatFigure(1.0 / 3, '.') -> "0.333333333333333", FormatFigure(-0.05, ',') -> "-0,05",
// FormatFigure(610027438085718.5, '.') -> "610027438085719"
std::string FormatFigure(double value, char32_t separator);

}  // namespace model
