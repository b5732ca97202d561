#pragma once

#include <compare>
#include <cstdint>

namespace model {

// The 80-bit extended format computed in software, bit for bit as the x87 unit
// computes it at its start-up setting (64-bit precision, round to nearest with ties
// to even, every exception masked): a sign, a 15-bit exponent biased by 16383 and a
// 64-bit significand with an explicit integer bit; subnormal numbers, signed zeros,
// infinities and NaNs. It offers what the figures need and nothing more.
//
// Each operation gives what the x87 unit gives for the same operands, NaNs included:
// an invalid operation (infinity minus infinity, zero times infinity, 0 / 0, infinity
// divided by infinity) gives the default NaN, sign set and significand
// 0xC000000000000000; a NaN operand comes back quieted (bit 62 of its significand
// set), and of two NaN operands the one with the larger significand, the positive
// one when both are equal. Operands are the format's canonical encodings, which are
// all that these operations and conversions produce.
class SoftExtended {
  public:
    // Positive zero.
    constexpr SoftExtended() = default;

    // The exact value of an integer; zero is positive zero.
    // SoftExtended(-3) -> -3, SoftExtended(std::int64_t{1} << 62) -> 2^62
    SoftExtended(std::int32_t value) : SoftExtended(std::int64_t{value}) {}
    SoftExtended(std::int64_t value);

    // The exact value of a double, infinities and signed zeros included; subnormal
    // doubles become normal numbers here. A NaN keeps its sign and payload and is
    // quieted. SoftExtended(0.1) -> 0x1.999999999999ap-4 exactly
    SoftExtended(double value);

    // The number with the given encoding: bit 15 of signExponent is the sign, bits 0
    // to 14 the exponent biased by 16383; bit 63 of significand is the integer bit.
    // FromBits(0x3FFF, 0x8000000000000000) -> 1, FromBits(0xC000, 0xC000000000000000) -> -3
    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    // The two parts of the encoding, as FromBits takes them.
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    // The nearest double, ties to even: a result below the smallest double is rounded
    // to a subnormal double or to zero, one beyond the largest to an infinity. A NaN
    // keeps its sign and the top 51 bits of its payload, quieted.
    // static_cast<double>(SoftExtended(1) / 3) -> 0.3333333333333333 (0x1.5555555555555p-2)
    explicit operator double() const;

    // The integer part of a value from 0 up to 2^64, truncated toward zero; 0 for a
    // NaN and for negative values, 2^64 - 1 from 2^64 up.
    // static_cast<std::uint64_t>(SoftExtended(12.75)) -> 12
    explicit operator std::uint64_t() const;

    // The exact sum, difference, product or quotient rounded to the format, ties to
    // even. A result beyond the largest finite number becomes an infinity, one below
    // the smallest normal number is rounded to a subnormal or to zero. An exact zero
    // sum of two non-zero operands is positive; a non-zero number divided by zero is
    // an infinity of the quotient's sign.
    // SoftExtended(1) / 3 -> 0xA.AAAAAAAAAAAAAABp-5 (the last bit rounded up),
    // SoftExtended(1) + 0x1p-64 -> 1 (a tie, to the even neighbour)
    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // The value with its sign flipped, also for zeros and NaNs. -SoftExtended(2) -> -2
    friend constexpr SoftExtended operator-(SoftExtended a) {
        return FromBits(a.signExponent_ ^ kSignBit, a.significand_);
    }

    // Numeric comparison: -0 equals +0, and a NaN is unordered, so that every
    // comparison with it but != is false. SoftExtended(-0.0) == 0 -> true,
    // SoftExtended(-1) < 0.5 -> true
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

    // |x|: the sign cleared, also for zeros and NaNs. Abs(SoftExtended(-2.5)) -> 2.5
    friend constexpr SoftExtended Abs(SoftExtended x) {
        return FromBits(x.signExponent_ & ~kSignBit, x.significand_);
    }

    // x rounded to the nearest integer, ties to even, keeping its sign (-0.4 -> -0);
    // infinities come back unchanged and a NaN quieted. RoundToEven(2.5) -> 2,
    // RoundToEven(3.5) -> 4, RoundToEven(-2.5) -> -2
    friend SoftExtended RoundToEven(SoftExtended x);

  private:
    static constexpr std::uint16_t kSignBit = 0x8000;
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

}  // namespace model

// The operations' inline fast paths.
#include "model/soft_extended_inline.h"
