#include "model/settings_text.h"

#include <optional>

#include "model/ini_text.h"
#include "model/number_text.h"

namespace model {

TNastaveni ReadSettingsText(std::string_view text) {
    TNastaveni settings;
    if (IsUtf16Text(text)) {
        return settings;
    }
    for (const SettingsKey& key : kSettingsKeys) {
        if (const std::optional<std::int32_t> value =
                ParseInteger(ReadIniValue(text, kSettingsSection, key.name))) {
            settings.*key.field = *value;
        }
    }
    return settings;
}

std::string WriteSettingsText(std::string_view text, const TNastaveni& settings) {
    std::string result(text);
    for (const SettingsKey& key : kSettingsKeys) {
        // An integer under these names is always writable.
        result =
            *SetIniValue(result, kSettingsSection, key.name, FormatInteger(settings.*key.field));
    }
    return result;
}

}  // namespace model
