#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "model/calculation.h"

namespace cli {

// The four numbers of a garrison as texts, in the order LIDI KONE DOBA PODIL, read
// with ReadInteger; the share must be 1 to 100. names are what messages call them.
// ReadGarrison({"100", "20", "10", "0"}, kGarrisonNames) -> "PODIL musí být od 1 do 100, ne 0"
using GarrisonTexts = std::array<std::string_view, 4>;
inline constexpr GarrisonTexts kGarrisonNames{"LIDI", "KONE", "DOBA", "PODIL"};
std::variant<model::TZadani, std::string> ReadGarrison(const GarrisonTexts& texts,
                                                       const GarrisonTexts& names);

}  // namespace cli
