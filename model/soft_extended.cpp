#include "model/soft_extended.h"

namespace model::soft_extended_detail {

namespace {

bool IsInfinite(SoftExtended x) {
    return Exponent(x) == kMaxExponent && x.Significand() == kIntegerBit;
}

bool IsZero(SoftExtended x) {
    return Exponent(x) == 0 && x.Significand() == 0;
}

SoftExtended Zero(bool negative) {
    return Pack(negative, 0, 0);
}

SoftExtended Infinity(bool negative) {
    return Pack(negative, kMaxExponent, kIntegerBit);
}

// The x87 unit's answer to an invalid operation.
constexpr SoftExtended kDefaultNaN = SoftExtended::FromBits(0xFFFF, kIntegerBit | kQuietBit);

// At least one of a and b is a NaN: the NaN, or of two the one with the larger
// significand (a quiet one always has the larger), the positive one when they are
// equal; quieted.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
    SoftExtended nan = a;
    if (!IsNaN(a) || (IsNaN(b) && (b.Significand() > a.Significand() ||
                                   (b.Significand() == a.Significand() && !Negative(b)))))
        nan = b;
    return SoftExtended::FromBits(nan.SignExponent(), nan.Significand() | kQuietBit);
}

// The exponent and significand of a finite non-zero number, a subnormal one shifted
// until its top bit is set, with an exponent below 1 to match.
struct Parts {
    std::int32_t exponent;
    std::uint64_t significand;
};

Parts Normalised(SoftExtended x) {
    if (Exponent(x) != 0)
        return {Exponent(x), x.Significand()};
    const int leading = std::countl_zero(x.Significand());
    return {1 - leading, x.Significand() << leading};
}

}  // namespace

SoftExtended RoundOutOfRange(bool negative, std::int32_t exponent, std::uint64_t significand,
                             std::uint64_t rest) {
    if (exponent >= kMaxExponent)
        return Infinity(negative);
    // Below the normal range: shifted to the subnormals' fixed exponent, the bits
    // shifted out joining rest, of which only the top bit and whether any other is
    // set count.
    const std::int32_t shift = 1 - exponent;
    const std::uint64_t sticky = rest != 0 ? 1 : 0;
    if (shift < 64) {
        rest = significand << (64 - shift) | sticky;
        significand >>= shift;
    } else if (shift == 64) {
        rest = significand | sticky;
        significand = 0;
    } else {
        rest = 1;
        significand = 0;
    }
    if (RoundsUp(significand, rest))
        ++significand;
    // Rounded up to the integer bit, the result is the smallest normal number.
    return Pack(negative, static_cast<std::int32_t>(significand >> 63), significand);
}

SoftExtended AddSpecial(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b))
        return PropagateNaN(a, b);
    if (IsInfinite(a))
        return IsInfinite(b) && Negative(a) != Negative(b) ? kDefaultNaN : a;
    if (IsInfinite(b))
        return b;
    if (IsZero(a))
        return IsZero(b) ? Zero(Negative(a) && Negative(b)) : b;
    if (IsZero(b))
        return a;
    const Parts pa = Normalised(a), pb = Normalised(b);
    return AddParts(Negative(a), pa.exponent, pa.significand, Negative(b), pb.exponent,
                    pb.significand);
}

SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b))
        return PropagateNaN(a, b);
    const bool negative = Negative(a) != Negative(b);
    if (IsInfinite(a) || IsInfinite(b))
        return IsZero(a) || IsZero(b) ? kDefaultNaN : Infinity(negative);
    if (IsZero(a) || IsZero(b))
        return Zero(negative);
    const Parts pa = Normalised(a), pb = Normalised(b);
    return MultiplyParts(negative, pa.exponent, pa.significand, pb.exponent, pb.significand);
}

SoftExtended DivideSpecial(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b))
        return PropagateNaN(a, b);
    const bool negative = Negative(a) != Negative(b);
    if (IsInfinite(a))
        return IsInfinite(b) ? kDefaultNaN : Infinity(negative);
    if (IsInfinite(b))
        return Zero(negative);
    if (IsZero(b))
        return IsZero(a) ? kDefaultNaN : Infinity(negative);
    if (IsZero(a))
        return Zero(negative);
    const Parts pa = Normalised(a), pb = Normalised(b);
    return DivideParts(negative, pa.exponent, pa.significand, pb.exponent, pb.significand);
}

SoftExtended RoundToEvenSpecial(SoftExtended x) {
    if (Exponent(x) == kMaxExponent)
        return IsNaN(x) ? PropagateNaN(x, x) : x;
    // Below 1: from just above a half up to 1 on the odd integer 1, else on zero.
    const bool toOne = Exponent(x) == kBias - 1 && x.Significand() != kIntegerBit;
    return toOne ? Pack(Negative(x), kBias, kIntegerBit) : Zero(Negative(x));
}

double ToDoubleSpecial(SoftExtended x) {
    const std::uint64_t sign = static_cast<std::uint64_t>(Negative(x)) << 63;
    const std::int32_t exponent = Exponent(x);
    constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
    if (exponent == kMaxExponent) {
        if (!IsNaN(x))
            return BitCast<double>(sign | kInfinity);
        // Quieted, the payload cut to the double's 51 bits below its quiet bit.
        const std::uint64_t payload = x.Significand() >> 11 & ((std::uint64_t{1} << 51) - 1);
        return BitCast<double>(sign | kInfinity | std::uint64_t{1} << 51 | payload);
    }
    if (exponent > 17406)
        return BitCast<double>(sign | kInfinity);
    // Below the doubles' normal range (zeros and the format's own subnormals among
    // it): the significand in units of the smallest subnormal double, 2^-1074.
    const std::int32_t shift = 15372 - exponent;
    std::uint64_t kept = 0, rest = 0;
    if (shift < 64) {
        kept = x.Significand() >> shift;
        rest = x.Significand() << (64 - shift);
    } else if (shift == 64) {
        rest = x.Significand();
    } else if (x.Significand() != 0) {
        rest = 1;
    }
    // A carry into bit 52 gives the smallest normal double's pattern.
    if (RoundsUp(kept, rest))
        ++kept;
    return BitCast<double>(sign | kept);
}

}  // namespace model::soft_extended_detail
