#include "cli/setting_value.h"

#include <array>
#include <cstddef>

#include "cli/integer_text.h"
#include "cli/quoted_text.h"
#include "model/number_text.h"

namespace cli {

namespace {

enum class Choice { kSizeClass, kSeason, kAnyInteger };

// What the settings window offers for each key, in the order of model::kSettingsKeys,
// and the caption it shows where it offers a choice of a few.
struct SettingInfo {
    Choice choice;
    std::string_view caption;
};
constexpr std::array<SettingInfo, std::size(model::kSettingsKeys)> kInfo{{
    {Choice::kSizeClass, "Velikost vojáků"},
    {Choice::kSizeClass, "Velikost koní"},
    {Choice::kAnyInteger, {}},
    {Choice::kAnyInteger, {}},
    {Choice::kAnyInteger, {}},
    {Choice::kAnyInteger, {}},
    {Choice::kSeason, "Období"},
    {Choice::kAnyInteger, {}},
    {Choice::kAnyInteger, {}},
    {Choice::kAnyInteger, {}},
    {Choice::kAnyInteger, {}},
}};

std::string KeyList() {
    std::string list;
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        list += list.empty() ? "" : " ";
        list += key.name;
    }
    return list;
}

}  // namespace

std::variant<SettingOverride, std::string> ReadSetting(std::string_view key,
                                                       std::string_view value) {
    std::size_t index = 0;
    while (index < kInfo.size() && key != model::kSettingsKeys[index].name) {
        ++index;
    }
    if (index == kInfo.size()) {
        return "neznámý klíč nastavení " + Quoted(key) + " (klíče: " + KeyList() + ")";
    }
    const std::string name = "nastavení " + std::string(key);
    auto read = ReadInteger(name, value);
    if (const std::string* error = std::get_if<std::string>(&read)) {
        return *error;
    }
    const std::int32_t number = std::get<std::int32_t>(read);
    const SettingInfo& info = kInfo[index];
    const std::string refusal = name + " (" + std::string(info.caption) + ") musí být ";
    const std::string given = ", ne " + model::FormatInteger(number);
    if (info.choice == Choice::kSizeClass && (number < 0 || number > 2)) {
        return refusal + "0 (A), 1 (B) nebo 2 (C)" + given;
    }
    if (info.choice == Choice::kSeason && (number < 0 || number > 1)) {
        return refusal + "0 (V létě) nebo 1 (V zimě)" + given;
    }
    return SettingOverride{model::kSettingsKeys[index].field, number};
}

void ApplySettings(model::TNastaveni& settings, std::span<const SettingOverride> overrides) {
    for (const SettingOverride& setting : overrides) {
        settings.*setting.field = setting.value;
    }
}

}  // namespace cli
