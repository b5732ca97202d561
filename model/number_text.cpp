#include "model/number_text.h"

#include <charconv>
#include <stdexcept>

namespace model {

namespace {

// Value of a hexadecimal digit, or 16 for any other character.
unsigned HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return 16;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    // Only the blank is skipped: a tab or any other white space makes the text malformed.
    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end)
        return std::nullopt;

    bool hex = false;
    if (*p == '$' || *p == 'x' || *p == 'X') {
        hex = true;
        ++p;
    } else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) {
        hex = true;
        p += 2;
    }
    if (p == end)
        return std::nullopt;

    if (hex) {
        std::uint32_t value = 0;
        for (; p != end; ++p) {
            const unsigned digit = HexDigit(*p);
            // The check comes before the shift, so leading zeros never count against the
            // eight significant digits.
            if (digit > 15 || value > 0xFFFFFFFu)
                return std::nullopt;
            value = value << 4 | digit;
        }
        // The 32 bits are two's complement, and a minus sign negates them with wraparound.
        if (negative)
            value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    // The magnitude may reach 2^31 only with a minus sign. Checked after every digit, the
    // value stays far below 2^64 before the next multiplication.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t value = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9)
            return std::nullopt;
        value = value * 10 + digit;
        if (value > limit)
            return std::nullopt;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::string FormatInteger(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFigure(double, char32_t) {
    throw std::logic_error("FormatFigure: not built yet");
}

}  // namespace model
