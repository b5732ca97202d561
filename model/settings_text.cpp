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

SettingsMask ChangedSettings(const TNastaveni& before, const TNastaveni& after) {
    SettingsMask changed;
    for (std::size_t i = 0; i < std::size(kSettingsKeys); ++i) {
        const SettingsKey& key = kSettingsKeys[i];
        changed[i] = before.*key.field != after.*key.field;
    }
    return changed;
}

MergedSettings MergeSettingsText(std::string_view text, const TNastaveni& settings,
                                 const SettingsMask& written) {
    std::string result(text);
    for (std::size_t i = 0; i < std::size(kSettingsKeys); ++i) {
        const SettingsKey& key = kSettingsKeys[i];
        // A hand edit the reader cannot take stays as it was written too; only a key
        // that no line names has nothing to keep.
        if (!written[i] && (FindIniKeyLine(result, kSettingsSection, key.name) ||
                            !ReadIniValue(result, kSettingsSection, key.name).empty())) {
            continue;
        }
        // An integer under these names is always writable.
        result = *SetIniValue(result, kSettingsSection, key.name,
                              FormatInteger(settings.*key.field));
    }
    TNastaveni merged = ReadSettingsText(result);
    return {std::move(result), merged};
}

std::string WriteSettingsText(std::string_view text, const TNastaveni& settings) {
    return MergeSettingsText(text, settings, kAllSettings).text;
}

}  // namespace model
