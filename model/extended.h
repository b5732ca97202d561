#pragma once

// The 80-bit extended format (64-bit significand, ties to even) in which figures are
// computed and formatted. On x86-64 long double is that format, computed by the x87
// unit; every other processor (64-bit ARM's long double has 113 bits, WebAssembly's
// another format again) gets SoftExtended, which gives the same bits. Building with
// TALVORAN_SOFT_EXTENDED defined takes SoftExtended on x86-64 too.
#if defined(__x86_64__) && __LDBL_MANT_DIG__ == 64 && !defined(TALVORAN_SOFT_EXTENDED)
#define TALVORAN_HARDWARE_EXTENDED 1
#include <cmath>
#include <cstdint>

#include "model/bit_cast.h"
#else
#include "model/soft_extended.h"
#endif

namespace model {

#ifdef TALVORAN_HARDWARE_EXTENDED

using Extended = long double;

// |x|, also for zeros and NaNs. Abs(-2.5L) -> 2.5L
inline Extended Abs(Extended x) {
    return std::fabs(x);
}

// x rounded to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
// still as an Extended; infinities and NaN come back unchanged. Relies on the
// default rounding mode, which the program never changes.
inline Extended RoundToEven(Extended x) {
    return std::rint(x);
}

// The number with the given encoding, as SoftExtended::FromBits takes it: bit 15
// of signExponent the sign, bits 0 to 14 the exponent biased by 16383, bit 63 of
// significand the integer bit. ExtendedFromBits(0x3FFF, 0x8000000000000000) -> 1
constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    struct Encoding {
        std::uint64_t significand;
        std::uint16_t signExponent, unused16;
        std::uint32_t unused32;
    };
    return BitCast<Extended>(Encoding{significand, signExponent, 0, 0});
}

#else

// Abs and RoundToEven come with SoftExtended.
using Extended = SoftExtended;

constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return SoftExtended::FromBits(signExponent, significand);
}

#endif

}  // namespace model
