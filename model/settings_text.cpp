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

std::vector<UnreadSetting> UnreadSettings(std::string_view text) {
    std::vector<UnreadSetting> unread;
    if (IsUtf16Text(text)) {
        return unread;
    }
    for (const SettingsKey& key : kSettingsKeys) {
        if (ParseInteger(ReadIniValue(text, kSettingsSection, key.name))) {
            continue;
        }
        if (const std::optional<IniLine> line = FindIniKeyLine(text, kSettingsSection, key.name)) {
            unread.push_back({&key, *line});
        }
    }
    return unread;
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
