#pragma once

// The settings as the settings file's text holds them, without the file.

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "model/ini_text.h"

#include "model/settings.h"

namespace model {

// The section of the settings file that holds the eleven keys.
inline constexpr std::string_view kSettingsSection = "Data";

// The eleven settings from settings-file text: each key of section Data read by
// ReadIniValue and ParseInteger; a missing key or one that is not an integer gives
// that field its default, and UTF-16 text (IsUtf16Text) the defaults throughout.
// ReadSettingsText("[Data]\r\nobd=1\r\nz4=$FA\r\n") -> defaults but obd 1, z4 250
TNastaveni ReadSettingsText(std::string_view text);

// A key of the settings file that a line speaks of but that ReadSettingsText could
// not read, so that its default applies: the key's line with a value that is not an
// integer ("spo1 = abc", "spo1="), or a line that only looks like it ("spo1: 14").
struct UnreadSetting {
    const SettingsKey* key;
    IniLine line;
};

// The keys of section Data, in key order, that some line gives a value ReadSettingsText
// cannot read (FindIniKeyLine); a key no line speaks of is simply missing and is not
// among them. Nothing for UTF-16 text.
// UnreadSettings("[Data]\r\nspo1: 14\r\n") -> {{spo1, {2, "spo1: 14"}}}
std::vector<UnreadSetting> UnreadSettings(std::string_view text);

// A key line of section Data whose name is none of the settings' keys, and the key
// it was most likely meant to be: one a single letter away (one changed, added or
// dropped, counting characters, not bytes, and without regard to letter case), or
// nothing when none is.
struct UnknownSetting {
    IniLine line;
    std::string_view name;
    const SettingsKey* nearest = nullptr;
};

// The key lines of section Data, in order, that name no setting (neither a key's own
// line nor one UnreadSettings reports). Nothing for UTF-16 text.
// UnknownSettings("[Data]\r\nsp01=14\r\n") -> {{{2, "sp01=14"}, "sp01", &spo1's row}}
std::vector<UnknownSetting> UnknownSettings(std::string_view text);

// Whether text holds bytes no settings text holds: a NUL byte before the end (a
// tail of NULs is what a crash mid-write leaves, and is dropped).
bool IsBinaryText(std::string_view text);

// Which settings a save writes, by their place in kSettingsKeys.
using SettingsMask = std::bitset<kSettingCount>;
inline const SettingsMask kAllSettings = SettingsMask().set();

// The place of a field's row in kSettingsKeys, as SettingsMask counts them.
// IndexOf(&TNastaveni::vel2) -> 1
constexpr std::size_t IndexOf(std::int32_t TNastaveni::*field) {
    return static_cast<std::size_t>(&RowOf(field) - kSettingsKeys);
}

// The settings whose values differ between before and after.
SettingsMask ChangedSettings(const TNastaveni& before, const TNastaveni& after);

// What a save makes of the file's text and what the settings then are.
struct MergedSettings {
    std::string text;
    TNastaveni settings;
};

// text with the keys of written set to the settings' values (SetIniValue, in key
// order), every other key kept as text holds it, byte for byte, also a line whose
// value cannot be read; a key that no line speaks of is added with the settings'
// value too, so that a file this program has saved names all eleven.
// settings of the result: what the new text reads as (ReadSettingsText).
// MergeSettingsText("[Data]\r\nspo1=700\r\n", s, {spo2}).text holds spo1=700 and
// spo2=s.spo2; its settings are the defaults but spo1 700 and spo2 s.spo2.
MergedSettings MergeSettingsText(std::string_view text, const TNastaveni& settings,
                                 const SettingsMask& written);

// text with the eleven keys of section Data set to the settings, as saving them
// all writes them: MergeSettingsText with every key written.
// WriteSettingsText("", {}) -> "[Data]\r\nvel1=1\r\nvel2=2\r\n...z4=4000\r\n"
std::string WriteSettingsText(std::string_view text, const TNastaveni& settings);

}  // namespace model
