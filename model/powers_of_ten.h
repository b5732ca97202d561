#pragma once

// The powers of ten that FormatFigure scales with, defined beside it
// (number_text.cpp) and declared here for the tests that check them.

#include "model/extended.h"

namespace model::detail {

// The Extended values nearest to 10^0 ... 10^31, and to 10^0, 10^32, 10^64 ...
// 10^480, as the x87 unit rounds the decimal literals. Up to 10^27 they are exact.
extern const Extended kPowersOfTen[32];
extern const Extended kPowersOfTen32[16];

}  // namespace model::detail
