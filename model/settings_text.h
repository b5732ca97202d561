#pragma once

// The settings as the settings file's text holds them, without the file.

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

// text with the eleven keys of section Data set to the settings, one SetIniValue
// after the other in key order, as saving them writes them.
// WriteSettingsText("", {}) -> "[Data]\r\nvel1=1\r\nvel2=2\r\n...z4=4000\r\n"
std::string WriteSettingsText(std::string_view text, const TNastaveni& settings);

}  // namespace model
