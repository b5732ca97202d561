#pragma once

// The 80-bit extended format (64-bit significand, ties to even) in which figures are
// computed and formatted. On x86-64 long double is that format, computed by the x87
// unit; every other processor (64-bit ARM's long double has 113 bits, WebAssembly's
// another format again) gets SoftExtended, which gives the same bits. Building with
// TALVORAN_SOFT_EXTENDED defined takes SoftExtended on x86-64 too.
#if defined(__x86_64__) && __LDBL_MANT_DIG__ == 64 && !defined(TALVORAN_SOFT_EXTENDED)
#define TALVORAN_HARDWARE_EXTENDED 1
#include <cmath>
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

// The Extended values nearest to 10^0 ... 10^31, and to 10^0, 10^32, 10^64 ...
// 10^480. The compiler rounds each literal correctly; up to 10^27 they are exact.
inline constexpr Extended kPowersOfTen[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
inline constexpr Extended kPowersOfTen32[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                                1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                                1e384L, 1e416L, 1e448L, 1e480L};

#else

// Abs and RoundToEven come with SoftExtended.
using Extended = SoftExtended;
inline constexpr const Extended (&kPowersOfTen)[32] = kSoftPowersOfTen;
inline constexpr const Extended (&kPowersOfTen32)[16] = kSoftPowersOfTen32;

#endif

}  // namespace model
