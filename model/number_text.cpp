#include "model/number_text.h"

#include "model/bit_cast.h"
#include "model/extended.h"
#include "model/powers_of_ten.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace model {

namespace detail {

// Written by their encodings, so that the hardware and the software format share
// one table.
constexpr Extended kPowersOfTen[32] = {
    ExtendedFromBits(0x3FFF, 0x8000000000000000),
    ExtendedFromBits(0x4002, 0xA000000000000000),
    ExtendedFromBits(0x4005, 0xC800000000000000),
    ExtendedFromBits(0x4008, 0xFA00000000000000),
    ExtendedFromBits(0x400C, 0x9C40000000000000),
    ExtendedFromBits(0x400F, 0xC350000000000000),
    ExtendedFromBits(0x4012, 0xF424000000000000),
    ExtendedFromBits(0x4016, 0x9896800000000000),
    ExtendedFromBits(0x4019, 0xBEBC200000000000),
    ExtendedFromBits(0x401C, 0xEE6B280000000000),
    ExtendedFromBits(0x4020, 0x9502F90000000000),
    ExtendedFromBits(0x4023, 0xBA43B74000000000),
    ExtendedFromBits(0x4026, 0xE8D4A51000000000),
    ExtendedFromBits(0x402A, 0x9184E72A00000000),
    ExtendedFromBits(0x402D, 0xB5E620F480000000),
    ExtendedFromBits(0x4030, 0xE35FA931A0000000),
    ExtendedFromBits(0x4034, 0x8E1BC9BF04000000),
    ExtendedFromBits(0x4037, 0xB1A2BC2EC5000000),
    ExtendedFromBits(0x403A, 0xDE0B6B3A76400000),
    ExtendedFromBits(0x403E, 0x8AC7230489E80000),
    ExtendedFromBits(0x4041, 0xAD78EBC5AC620000),
    ExtendedFromBits(0x4044, 0xD8D726B7177A8000),
    ExtendedFromBits(0x4048, 0x878678326EAC9000),
    ExtendedFromBits(0x404B, 0xA968163F0A57B400),
    ExtendedFromBits(0x404E, 0xD3C21BCECCEDA100),
    ExtendedFromBits(0x4052, 0x84595161401484A0),
    ExtendedFromBits(0x4055, 0xA56FA5B99019A5C8),
    ExtendedFromBits(0x4058, 0xCECB8F27F4200F3A),
    ExtendedFromBits(0x405C, 0x813F3978F8940984),
    ExtendedFromBits(0x405F, 0xA18F07D736B90BE5),
    ExtendedFromBits(0x4062, 0xC9F2C9CD04674EDF),
    ExtendedFromBits(0x4065, 0xFC6F7C4045812296),
};
constexpr Extended kPowersOfTen32[16] = {
    ExtendedFromBits(0x3FFF, 0x8000000000000000),
    ExtendedFromBits(0x4069, 0x9DC5ADA82B70B59E),
    ExtendedFromBits(0x40D3, 0xC2781F49FFCFA6D5),
    ExtendedFromBits(0x413D, 0xEFB3AB16C59B14A3),
    ExtendedFromBits(0x41A8, 0x93BA47C980E98CE0),
    ExtendedFromBits(0x4212, 0xB616A12B7FE617AA),
    ExtendedFromBits(0x427C, 0xE070F78D3927556B),
    ExtendedFromBits(0x42E7, 0x8A5296FFE33CC930),
    ExtendedFromBits(0x4351, 0xAA7EEBFB9DF9DE8E),
    ExtendedFromBits(0x43BB, 0xD226FC195C6A2F8C),
    ExtendedFromBits(0x4426, 0x81842F29F2CCE376),
    ExtendedFromBits(0x4490, 0x9FA42700DB900AD2),
    ExtendedFromBits(0x44FA, 0xC4C5E310AEF8AA17),
    ExtendedFromBits(0x4564, 0xF28A9C07E9B09C59),
    ExtendedFromBits(0x45CF, 0x957A4AE1EBF7F3D4),
    ExtendedFromBits(0x4639, 0xB83ED8DC0795A262),
};

}  // namespace detail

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

// A successful parse of the 32 bits, read as a two's-complement integer.
constexpr std::optional<std::int32_t> Parsed(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}

// Hexadecimal digits after the prefix, at most 32 significant bits, nothing after them.
// Kept out of line: decimal texts are the common case.
[[gnu::noinline]] std::optional<std::int32_t> ParseHex(const char* p, const char* end, bool negative) {
    if (p == end)
        return std::nullopt;
    std::uint32_t value = 0;
    for (; p != end; ++p) {
        const unsigned digit = HexDigit(*p);
        // The check comes before the shift, so leading zeros never count against the
        // eight significant digits.
        if (digit > 15 || value > 0xFFFFFFFu)
            return std::nullopt;
        value = value << 4 | digit;
    }
    // A minus sign negates the 32 bits with wraparound.
    return Parsed(negative ? 0u - value : value);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WritePair(char* out, std::uint32_t n) {
    std::memcpy(out, kDigitPairs + 2 * n, 2);
}

// Writes n, below 10^15, as exactly 15 digits with leading zeros.
void Write15Digits(char* out, std::uint64_t n) {
    auto high = static_cast<std::uint32_t>(n / 100000000);
    auto low = static_cast<std::uint32_t>(n % 100000000);
    for (int i = 13; i >= 7; i -= 2) {
        WritePair(out + i, low % 100);
        low /= 100;
    }
    for (int i = 5; i >= 1; i -= 2) {
        WritePair(out + i, high % 100);
        high /= 100;
    }
    out[0] = static_cast<char>('0' + high);
}

// Binary exponent e of a finite non-zero double: 2^e <= |value| < 2^(e+1), also for
// subnormal values.
int BinaryExponent(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased != 0)
        return biased - 1023;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    return 63 - std::countl_zero(fraction) - 1074;
}

// Appends c as UTF-8; a value that is no Unicode scalar value gives ".".
char* AppendUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000 && (c < 0xD800 || c > 0xDFFF)) {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0x10000 && c <= 0x10FFFF) {
        *out++ = static_cast<char>(0xF0 | c >> 18);
        *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = '.';
    }
    return out;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    // Only the blank is skipped: a tab or any other white space makes the text malformed.
    while (p != end && *p == ' ')
        ++p;
    if (p == end)
        return std::nullopt;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        if (++p == end)
            return std::nullopt;
    }

    unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9 || (digit == 0 && end - p >= 2 && (p[1] == 'x' || p[1] == 'X'))) {
        if (*p == '$' || *p == 'x' || *p == 'X')
            return ParseHex(p + 1, end, negative);
        if (digit == 0)
            return ParseHex(p + 2, end, negative);
        return std::nullopt;
    }

    // The magnitude may reach 2^31 only with a minus sign. Checked after every digit, the
    // value stays far below 2^64 before the next multiplication.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t value = 0;
    for (;;) {
        value = value * 10 + digit;
        if (value > limit)
            return std::nullopt;
        if (++p == end)
            break;
        digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9)
            return std::nullopt;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    return Parsed(negative ? 0u - magnitude : magnitude);
}

std::string FormatInteger(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFigure(double value, char32_t separator) {
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // 19728 / 65536 lies just below log10(2), so the estimate of the decimal exponent is
    // sometimes one off; step 5 below and the leading zero of the 18 digits absorb that.
    // The shift of a negative product rounds toward minus infinity.
    int exponent = ((BinaryExponent(value) * 19728) >> 16) + 1;

    // Scale to 18 integer digits with at most two correctly rounded powers of ten, the
    // remainder of the exponent below 32 first. A double needs |18 - N| <= 341, so a
    // third factor in steps of 10^512 would never apply.
    const int scale = 18 - exponent;
    const int m = scale < 0 ? -scale : scale;
    Extended y = Abs(static_cast<Extended>(value));
    if (scale > 0) {
        y *= detail::kPowersOfTen[m % 32];
        if (m >= 32)
            y *= detail::kPowersOfTen32[m / 32];
    } else {
        y /= detail::kPowersOfTen[m % 32];
        if (m >= 32)
            y /= detail::kPowersOfTen32[m / 32];
    }
    y = RoundToEven(y);
    if (y >= Extended{1e18}) {
        // The estimate was one too low: one rounded division by ten, then round again.
        y = RoundToEven(y / 10);
        ++exponent;
    }

    // Below 10^18 here, so the conversion is exact. Only the 16th digit decides the
    // rounding to 15 digits; the 17th and 18th are never looked at.
    const auto digits18 = static_cast<std::uint64_t>(y);
    std::uint64_t digits15 = digits18 / 1000;
    if (digits18 / 100 % 10 >= 5 && ++digits15 == 1'000'000'000'000'000) {
        digits15 = 100'000'000'000'000;
        ++exponent;
    }
    char digits[15];
    Write15Digits(digits, digits15);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    char text[48];
    char* out = text;
    if (value < 0)
        *out++ = '-';
    if (exponent > 15 || exponent < -3) {
        *out++ = digits[0];
        if (count > 1) {
            out = AppendUtf8(out, separator);
            std::memcpy(out, digits + 1, count - 1);
            out += count - 1;
        }
        *out++ = 'E';
        out = std::to_chars(out, text + sizeof text, exponent - 1).ptr;
    } else if (exponent >= 1) {
        if (count <= exponent) {
            std::memcpy(out, digits, count);
            std::memset(out + count, '0', exponent - count);
            out += exponent;
        } else {
            std::memcpy(out, digits, exponent);
            out = AppendUtf8(out + exponent, separator);
            std::memcpy(out, digits + exponent, count - exponent);
            out += count - exponent;
        }
    } else {
        *out++ = '0';
        out = AppendUtf8(out, separator);
        std::memset(out, '0', -exponent);
        out += -exponent;
        std::memcpy(out, digits, count);
        out += count;
    }
    return std::string(text, out);
}

}  // namespace model
