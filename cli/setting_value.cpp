/*
 * Reads settings chosen as key and text. ReadSetting finds the table row for the key, reads the
 * integer and checks it against the row's choices or range. It returns the row's member pointer
 * with the value, or a Czech message. ApplySettings later stores each value into a TNastaveni
 * through that pointer.
 */
#include "cli/setting_value.h"

#include <cstddef>

#include "model/ini_text.h"
#include "model/messages.h"

namespace cli {

namespace {

// The caption without the colon the window puts after it.
std::string_view Named(const model::SettingsKey& key) {
    std::string_view caption = key.caption;
    if (caption.ends_with(':')) {
        caption.remove_suffix(1);
    }
    return caption;
}

// What a setting takes: "0 (A), 1 (B) nebo 2 (C)", "od 0 do 10".
std::string Accepted(const model::SettingsKey& key) {
    if (key.choices.empty()) {
        return model::MessageText(model::Message::kFromTo, {{"min", key.min}, {"max", key.max}});
    }
    return model::ChoicesText(key, true);
}

}  // namespace

std::string SettingKeyList() {
    std::string list;
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        list += list.empty() ? "" : " ";
        list += key.name;
    }
    return list;
}

std::variant<SettingOverride, std::string> ReadSetting(model::InputText key,
                                                       model::InputText value) {
    // The loop does not stop at a match, so if two rows compared equal to the key, the later row
    // would be taken.
    const model::SettingsKey* row = nullptr;
    for (const model::SettingsKey& candidate : model::kSettingsKeys) {
        // The settings file's own comparison of key names.
        if (model::SameIniName(key.text, candidate.name)) {
            row = &candidate;
        }
    }
    if (row == nullptr) {
        return model::MessageText(model::Message::kUnknownSettingKey,
                                  {{"key", key.written}, {"keys", SettingKeyList()}});
    }
    // The name comes from the table's own key, not the text as typed. It labels both the
    // integer-reading message and the refusal below.
    const std::string name = model::MessageText(model::Message::kSettingName, {{"key", row->name}});
    auto read = model::ReadInteger(name, value);
    if (const std::string* error = std::get_if<std::string>(&read)) {
        return *error;
    }
    const std::int32_t number = std::get<std::int32_t>(read);
    // A row with choices is checked against them; one without is checked against min and max.
    // Accepted words the same split for the message.
    if (!model::Accepts(*row, number)) {
        return model::MessageText(model::Message::kSettingMustBe, {{"name", name},
                                                                    {"caption", Named(*row)},
                                                                    {"accepted", Accepted(*row)},
                                                                    {"value", number}});
    }
    return SettingOverride{row->field, number};
}

void ApplySettings(model::TNastaveni& settings, std::span<const SettingOverride> overrides) {
    for (const SettingOverride& setting : overrides) {
        // Assignments run in order through the member pointer, so a later override of the same
        // field replaces an earlier one.
        settings.*setting.field = setting.value;
    }
}

}  // namespace cli
