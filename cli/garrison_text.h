#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "model/calculation.h"
#include "model/integer_reading.h"

namespace cli {

// The four numbers of a garrison as texts, in the order LIDI KONE DOBA PODIL, read
// with model::ReadInteger; the share must be 1 to 100. names are what messages
// call them, and each text is quoted as the input wrote it.
// ReadGarrison({"100", "20", "10", "0"}, kGarrisonNames) -> "PODIL musí být od 1 do 100, ne 0"
using GarrisonTexts = std::array<model::InputText, 4>;
using GarrisonNames = std::array<std::string_view, 4>;
inline constexpr GarrisonNames kGarrisonNames{"LIDI", "KONE", "DOBA", "PODIL"};
std::variant<model::TZadani, std::string> ReadGarrison(const GarrisonTexts& texts,
                                                       const GarrisonNames& names);

// The names as usage lines write them: "LIDI KONE DOBA PODIL".
std::string GarrisonNamesText(const GarrisonNames& names = kGarrisonNames);

}  // namespace cli
