#include "model/settings_text.h"

#include <cstdint>
#include <optional>

#include "model/ini_text.h"
#include "model/number_text.h"

namespace model {

TNastaveni SettingsOfIniText(std::string_view text) {
    TNastaveni settings;
    for (const SettingsKey& key : kSettingsKeys) {
        if (const std::optional<std::int32_t> value =
                ParseInteger(ReadIniValue(text, "Data", key.name))) {
            settings.*key.field = *value;
        }
    }
    return settings;
}

}  // namespace model
