#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "model/integer_reading.h"
#include "model/settings.h"

namespace cli {

// One setting chosen on the command line or in a batch line.
struct SettingOverride {
    std::int32_t model::TNastaveni::*field;
    std::int32_t value;
};

// A setting named by its settings-file key (model::kSettingsKeys) in any letter
// case, as the settings file reads it, with its value as text written as
// ParseInteger reads it; accepted when the settings window could store it
// (model::Accepts): one of its choices by number, or within its range. On
// refusal the Czech message names the key, and quotes what it quotes as written:
// ReadSetting("OBD", "5") -> "nastavení obd (CAPTION) musí být 0 (CHOICE) nebo 1 (CHOICE), ne 5"
// with the season's caption and choices from the table.
std::variant<SettingOverride, std::string> ReadSetting(model::InputText key,
                                                       model::InputText value);

// The settings' keys in table order, separated by spaces: "vel1 vel2 … z4".
std::string SettingKeyList();

// settings with the overrides applied in order; a later one for the same key wins.
void ApplySettings(model::TNastaveni& settings, std::span<const SettingOverride> overrides);

}  // namespace cli
