#pragma once

#include <cmath>
#include <limits>

namespace model {

// The 80-bit extended format (64-bit significand) in which figures are computed
// and formatted. On x86-64 with g++ and clang this is long double; a port to a
// processor without it changes this one line and supplies an emulation.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "figures need the 80-bit extended format with a 64-bit significand");

// x rounded to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
// still as an Extended; infinities and NaN come back unchanged. Relies on the
// default rounding mode, which the program never changes.
inline Extended RoundToEven(Extended x) {
    return std::rint(x);
}

}  // namespace model
