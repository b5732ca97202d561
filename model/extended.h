#pragma once

#include <limits>

namespace model {

// The 80-bit extended format (64-bit significand) in which figures are computed
// and formatted. On x86-64 with g++ and clang this is long double; a port to a
// processor without it changes this one line and supplies an emulation.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "figures need the 80-bit extended format with a 64-bit significand");

}  // namespace model
