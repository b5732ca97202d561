#pragma once

// The inline cores of SoftExtended's operations: normal operands here, everything
// else out of line in soft_extended.cpp. Included by model/soft_extended.h only;
// its contract is there.

#include "model/bit_cast.h"
#include "model/soft_extended.h"
#include "model/soft_extended_parts.h"

#include <bit>
#include <compare>
#include <cstdint>

namespace model {

namespace soft_extended_detail {

// The operators' bodies: normal operands inline, everything else out of line.
inline SoftExtended Add(SoftExtended a, SoftExtended b) {
    if (!IsNormal(a) || !IsNormal(b)) [[unlikely]]
        return AddSpecial(a, b);
    return AddParts(Negative(a), Exponent(a), a.Significand(), Negative(b), Exponent(b),
                    b.Significand());
}

inline SoftExtended Multiply(SoftExtended a, SoftExtended b) {
    if (!IsNormal(a) || !IsNormal(b)) [[unlikely]]
        return MultiplySpecial(a, b);
    return MultiplyParts(Negative(a) != Negative(b), Exponent(a), a.Significand(), Exponent(b),
                         b.Significand());
}

inline SoftExtended Divide(SoftExtended a, SoftExtended b) {
    if (!IsNormal(a) || !IsNormal(b)) [[unlikely]]
        return DivideSpecial(a, b);
    return DivideParts(Negative(a) != Negative(b), Exponent(a), a.Significand(), Exponent(b),
                       b.Significand());
}

inline SoftExtended RoundToEven(SoftExtended x) {
    const std::int32_t exponent = Exponent(x);
    // From 2^63 up every finite value is an integer; below 1 and for NaNs the
    // out-of-line part decides.
    if (exponent >= kBias + 63 && exponent < kMaxExponent)
        return x;
    if (exponent < kBias || exponent == kMaxExponent) [[unlikely]]
        return RoundToEvenSpecial(x);
    const int fractionBits = kBias + 63 - exponent;
    std::uint64_t integer = x.Significand() >> fractionBits;
    if (RoundsUp(integer, x.Significand() << (64 - fractionBits)))
        ++integer;
    // Rounded up to the next power of two, the integer has one bit more.
    if (integer >> (64 - fractionBits) != 0)
        return Pack(Negative(x), exponent + 1, kIntegerBit);
    return Pack(Negative(x), exponent, integer << fractionBits);
}

inline bool Equal(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b))
        return false;
    // Every other value has one encoding, but for the two zeros.
    const bool bothZero = ((a.SignExponent() | b.SignExponent()) & kMaxExponent) == 0 &&
                          (a.Significand() | b.Significand()) == 0;
    return bothZero || (a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand());
}

inline std::partial_ordering Compare(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b))
        return std::partial_ordering::unordered;
    // The magnitudes order as the exponent and significand read as one number.
    const Wide magnitudeA = static_cast<Wide>(Exponent(a)) << 64 | a.Significand();
    const Wide magnitudeB = static_cast<Wide>(Exponent(b)) << 64 | b.Significand();
    if (magnitudeA == 0 && magnitudeB == 0)
        return std::partial_ordering::equivalent;
    const bool negativeA = Negative(a);
    if (negativeA != Negative(b))
        return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
    if (magnitudeA == magnitudeB)
        return std::partial_ordering::equivalent;
    return (magnitudeA < magnitudeB) != negativeA ? std::partial_ordering::less
                                                  : std::partial_ordering::greater;
}

}  // namespace soft_extended_detail

inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Add(a, b);
}
inline SoftExtended operator-(SoftExtended a, SoftExtended b) {
    // A NaN subtrahend keeps its sign, as in the x87 unit's subtraction.
    return soft_extended_detail::Add(a, soft_extended_detail::IsNaN(b) ? b : -b);
}
inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Multiply(a, b);
}
inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Divide(a, b);
}
inline bool operator==(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Equal(a, b);
}
inline std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Compare(a, b);
}
inline SoftExtended RoundToEven(SoftExtended x) {
    return soft_extended_detail::RoundToEven(x);
}

inline SoftExtended::SoftExtended(std::int64_t value) {
    if (value == 0)
        return;
    using namespace soft_extended_detail;
    const bool negative = value < 0;
    // Unsigned negation, so that -2^63 has its magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int leading = std::countl_zero(magnitude);
    *this = Pack(negative, kBias + 63 - leading, magnitude << leading);
}

inline SoftExtended::SoftExtended(double value) {
    using namespace soft_extended_detail;
    const auto bits = BitCast<std::uint64_t>(value);
    const bool negative = bits >> 63 != 0;
    const auto biased = static_cast<std::int32_t>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        *this = fraction == 0
                    ? Pack(negative, kMaxExponent, kIntegerBit)
                    : Pack(negative, kMaxExponent, kIntegerBit | kQuietBit | fraction << 11);
        return;
    }
    // value = m * 2^(e - 1075) for a normal double, m * 2^-1074 for a subnormal one.
    const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    if (m == 0) {
        *this = Pack(negative, 0, 0);
        return;
    }
    const int leading = std::countl_zero(m);
    const std::int32_t exponent = (biased == 0 ? 1 : biased) - 1075 + kBias + 63 - leading;
    *this = Pack(negative, exponent, m << leading);
}

inline SoftExtended::operator double() const {
    using namespace soft_extended_detail;
    const std::int32_t exponent = Exponent(*this);
    // The doubles' normal range, 2^-1022 to below 2^1024, is exponents 15361 to 17406.
    if (static_cast<std::uint32_t>(exponent - 15361) >= 2046) [[unlikely]]
        return ToDoubleSpecial(*this);
    // The integer bit of the 53 kept adds one to the exponent field, and a carry out
    // of the rounded fraction another, up to the infinity's pattern.
    const std::uint64_t kept = significand_ >> 11;
    const std::uint64_t rest = significand_ << 53;
    std::uint64_t bits = (static_cast<std::uint64_t>(exponent - 15361) << 52) + kept;
    if (RoundsUp(kept, rest))
        ++bits;
    return BitCast<double>(bits | static_cast<std::uint64_t>(Negative(*this)) << 63);
}

inline SoftExtended::operator std::uint64_t() const {
    using namespace soft_extended_detail;
    const std::int32_t exponent = Exponent(*this);
    if (Negative(*this) || exponent < kBias || IsNaN(*this))
        return 0;
    if (exponent >= kBias + 64)
        return ~std::uint64_t{0};
    return significand_ >> (kBias + 63 - exponent);
}

}  // namespace model
