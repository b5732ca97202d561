#pragma once

// The encoding of SoftExtended and the arithmetic on the parts of normal numbers:
// rounding, sum, product and quotient. Included by model/soft_extended_inline.h only.

#include "model/bit_cast.h"
#include "model/soft_extended.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace model {

namespace soft_extended_detail {
// The cases that need more than the inline fast paths: zeros, subnormals,
// infinities, NaNs and results outside the normal range (soft_extended.cpp).
SoftExtended AddSpecial(SoftExtended a, SoftExtended b);
SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b);
SoftExtended DivideSpecial(SoftExtended a, SoftExtended b);
SoftExtended RoundToEvenSpecial(SoftExtended x);
double ToDoubleSpecial(SoftExtended x);
SoftExtended RoundOutOfRange(bool negative, std::int32_t exponent, std::uint64_t significand,
                             std::uint64_t rest);

// The wide intermediate products and quotients; __extension__ keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 Wide;

// A finite value is significand * 2^(exponent - kBias - 63); the biased exponent
// kMaxExponent marks infinities and NaNs, 0 subnormal numbers and zeros.
inline constexpr std::int32_t kBias = 16383;
inline constexpr std::int32_t kMaxExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// In the word of bits below a significand: exactly half a unit in the last place.
inline constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// The fields of the encoding, and a number made of them.
inline bool Negative(SoftExtended x) {
    return x.SignExponent() >> 15 != 0;
}
inline std::int32_t Exponent(SoftExtended x) {
    return x.SignExponent() & kMaxExponent;
}
inline bool IsNormal(SoftExtended x) {
    return static_cast<std::uint32_t>(Exponent(x) - 1) < kMaxExponent - 1;
}
// The infinities' significand is the integer bit alone.
inline bool IsNaN(SoftExtended x) {
    return Exponent(x) == kMaxExponent && x.Significand() << 1 != 0;
}
inline SoftExtended Pack(bool negative, std::int32_t exponent, std::uint64_t significand) {
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>(static_cast<std::uint32_t>(negative) << 15 | exponent),
        significand);
}

// Whether kept + rest / 2^64, in units of the last place kept, rounds up to nearest
// with ties to even: rest above half, or exactly half and kept odd.
inline bool RoundsUp(std::uint64_t kept, std::uint64_t rest) {
    return rest > kHalf || (rest == kHalf && (kept & 1) != 0);
}

// Rounds significand + rest / 2^64 times 2^(exponent - kBias - 63), the significand's
// top bit set, to the format.
inline SoftExtended Round(bool negative, std::int32_t exponent, std::uint64_t significand,
                          std::uint64_t rest) {
    if (static_cast<std::uint32_t>(exponent - 1) >= kMaxExponent - 1) [[unlikely]]
        return RoundOutOfRange(negative, exponent, significand, rest);
    if (RoundsUp(significand, rest)) {
        // A carry out of the significand moves to the next binade; from the largest
        // one, the pattern is that of an infinity.
        if (++significand == 0) {
            significand = kIntegerBit;
            ++exponent;
        }
    }
    return Pack(negative, exponent, significand);
}

// The sum of two finite non-zero numbers given by their parts, each significand with
// its top bit set and the exponent below 1 for a subnormal number.
inline SoftExtended AddParts(bool negativeA, std::int32_t exponentA, std::uint64_t significandA,
                             bool negativeB, std::int32_t exponentB, std::uint64_t significandB) {
    if (exponentA < exponentB || (exponentA == exponentB && significandA < significandB)) {
        std::swap(negativeA, negativeB);
        std::swap(exponentA, exponentB);
        std::swap(significandA, significandB);
    }
    // Both significands in the top half of 128 bits; the smaller one shifted into line,
    // any bits shifted out kept as a sticky lowest bit. With 64 bits below the
    // significand, that bit never reaches the rounding position.
    const Wide a = static_cast<Wide>(significandA) << 64;
    const std::int32_t shift = exponentA - exponentB;
    Wide b = static_cast<Wide>(significandB) << 64;
    if (shift >= 128) {
        b = 1;
    } else if (shift > 0) {
        const bool sticky = shift > 64 && significandB << (128 - shift) != 0;
        b = b >> shift | static_cast<Wide>(sticky);
    }
    if (negativeA == negativeB) {
        Wide sum = a + b;
        if (sum < a) {
            sum = sum >> 1 | (sum & 1) | static_cast<Wide>(kIntegerBit) << 64;
            ++exponentA;
        }
        return Round(negativeA, exponentA, static_cast<std::uint64_t>(sum >> 64),
                     static_cast<std::uint64_t>(sum));
    }
    // The difference is exact when the exponents differ by at most one, and otherwise
    // needs at most one bit of normalisation.
    Wide difference = a - b;
    if (difference == 0)
        return SoftExtended();
    const auto high = static_cast<std::uint64_t>(difference >> 64);
    const int leading = high != 0 ? std::countl_zero(high)
                                  : 64 + std::countl_zero(static_cast<std::uint64_t>(difference));
    difference <<= leading;
    return Round(negativeA, exponentA - leading, static_cast<std::uint64_t>(difference >> 64),
                 static_cast<std::uint64_t>(difference));
}

// The product and the quotient of two finite non-zero numbers given by their parts,
// as AddParts takes them.
inline SoftExtended MultiplyParts(bool negative, std::int32_t exponentA, std::uint64_t significandA,
                                  std::int32_t exponentB, std::uint64_t significandB) {
    Wide product = static_cast<Wide>(significandA) * significandB;
    std::int32_t exponent = exponentA + exponentB - kBias + 1;
    if (product >> 127 == 0) {
        product <<= 1;
        --exponent;
    }
    return Round(negative, exponent, static_cast<std::uint64_t>(product >> 64),
                 static_cast<std::uint64_t>(product));
}

inline SoftExtended DivideParts(bool negative, std::int32_t exponentA, std::uint64_t significandA,
                                std::int32_t exponentB, std::uint64_t significandB) {
    // The dividend is placed so that the quotient has exactly 64 bits.
    std::int32_t exponent = exponentA - exponentB + kBias;
    Wide dividend = static_cast<Wide>(significandA) << 63;
    if (significandA < significandB) {
        dividend <<= 1;
        --exponent;
    }
    const auto quotient = static_cast<std::uint64_t>(dividend / significandB);
    const auto remainder =
        static_cast<std::uint64_t>(dividend - static_cast<Wide>(quotient) * significandB);
    // The remainder against half the divisor gives the rounding: above half, exactly
    // half, or below it but inexact.
    std::uint64_t rest = 0;
    if (remainder != 0) {
        const std::uint64_t toNext = significandB - remainder;
        rest = remainder > toNext ? kHalf | 1 : remainder == toNext ? kHalf : 1;
    }
    return Round(negative, exponent, quotient, rest);
}

}  // namespace soft_extended_detail

}  // namespace model
