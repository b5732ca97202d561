#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/calculation.h"

namespace model {

// The Czech noun for count things: one for 1 and -1, few for 2 to 4 (and their
// negatives), many for everything else, 0 included.
// CountNoun(3, "týden", "týdny", "týdnů") -> "týdny"
std::string_view CountNoun(std::int32_t count, std::string_view one, std::string_view few,
                           std::string_view many);

// A garrison in words, as a heading names it: each count with its noun in the form
// the count asks for, and the share with a space before "%".
// GarrisonText({100, 20, 10, 15}) -> "100 lidí, 20 koní, 10 týdnů, 15 %"
// GarrisonText({1, 2, 1, 5}) -> "1 člověk, 2 koně, 1 týden, 5 %"
std::string GarrisonText(const TZadani& input);

}  // namespace model
