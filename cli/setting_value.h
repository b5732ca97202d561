#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "model/settings.h"

namespace cli {

// One setting chosen on the command line or in a batch line.
struct SettingOverride {
    std::int32_t model::TNastaveni::*field;
    std::int32_t value;
};

// A setting named by its settings-file key (vel1 … z4, letter case as written
// there) with its value as text, accepted when the settings window could store
// it: a size class (vel1, vel2) 0, 1 or 2 (A, B, C), a season (obd) 0 or 1
// (summer, winter), any 32-bit integer for the others, written as ParseInteger
// reads it. On refusal the Czech message names the key:
// ReadSetting("obd", "5") -> "nastavení obd (Období) musí být 0 (V létě) nebo 1 (V zimě), ne 5"
std::variant<SettingOverride, std::string> ReadSetting(std::string_view key,
                                                       std::string_view value);

// settings with the overrides applied in order; a later one for the same key wins.
void ApplySettings(model::TNastaveni& settings, std::span<const SettingOverride> overrides);

}  // namespace cli
