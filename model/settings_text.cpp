/*
 * Reads, checks and rewrites the settings section of INI text, driven by the kSettingsKeys table.
 * ReadSettingsText keeps the default where a value is missing or not an integer. UnreadSettings
 * and UnknownSettings list lines the reader cannot use, and the latter suggests a key one
 * character away. MergeSettingsText sets keys in the existing text and reads the result back. Each
 * reader treats UTF-16 text as holding nothing.
 */
#include "model/settings_text.h"

#include <algorithm>
#include <iterator>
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

// A key is listed only when a line names it but its value does not parse.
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

namespace {

// The characters of UTF-8 text, ASCII letters in lower case; a byte that starts no
// character stands for itself.
std::u32string Characters(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the count of continuation bytes, and the mask keeps its payload. For
        // example, č is 0xC4 0x8D: 0x04<<6 | 0x0D = U+010D.
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = more == 0 ? lead : lead & (0x3F >> more);
        std::size_t j = 1;
        for (; j <= std::size_t(more) && i + j < text.size() &&
               (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
             ++j) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        }
        // With too few continuation bytes the lead stands for itself, and the bytes after it are
        // read afresh.
        if (j != std::size_t(more) + 1) {
            c = lead;
            j = 1;
        }
        out += c >= U'A' && c <= U'Z' ? c + 32 : c;
        i += j;
    }
    return out;
}

// Whether a and b are one edit apart: one character changed, added or dropped.
bool OneEditApart(const std::u32string& a, const std::u32string& b) {
    if (a.size() > b.size()) {
        return OneEditApart(b, a);
    }
    if (b.size() - a.size() > 1) {
        return false;
    }
    std::size_t i = 0;
    // i stops at the first difference. With equal sizes, the rests after i must match, meaning one
    // character changed; otherwise a from i must match b from i+1, meaning one was added. For vel1
    // and vel3, i=3 and both rests are empty.
    while (i < a.size() && a[i] == b[i]) {
        ++i;
    }
    if (a.size() == b.size()) {
        return a.compare(i + 1, std::u32string::npos, b, i + 1, std::u32string::npos) == 0;
    }
    return a.compare(i, std::u32string::npos, b, i + 1, std::u32string::npos) == 0;
}

}  // namespace

std::vector<UnknownSetting> UnknownSettings(std::string_view text) {
    std::vector<UnknownSetting> unknown;
    if (IsUtf16Text(text)) {
        return unknown;
    }
    // An entry on a line that FindIniKeyLine gives to a known key is not reported, even where
    // SameIniName does not match its name.
    std::vector<std::size_t> spoken;
    for (const SettingsKey& key : kSettingsKeys) {
        if (const std::optional<IniLine> line = FindIniKeyLine(text, kSettingsSection, key.name)) {
            spoken.push_back(line->number);
        }
    }
    for (const IniEntry& entry : IniSectionEntries(text, kSettingsSection)) {
        const bool known = std::any_of(std::begin(kSettingsKeys), std::end(kSettingsKeys),
                                       [&](const SettingsKey& key) {
                                           return SameIniName(entry.name, key.name);
                                       });
        if (known || std::find(spoken.begin(), spoken.end(), entry.line.number) != spoken.end()) {
            continue;
        }
        UnknownSetting found{entry.line, entry.name};
        const std::u32string name = Characters(entry.name);
        for (const SettingsKey& key : kSettingsKeys) {
            // The first row in table order wins. Only ASCII letters are folded, so Č and č stay
            // different.
            if (OneEditApart(name, Characters(key.name))) {
                found.nearest = &key;
                break;
            }
        }
        unknown.push_back(found);
    }
    return unknown;
}

bool IsBinaryText(std::string_view text) {
    // Trailing NULs are ignored. For a, NUL, b, NUL, NUL: end=2, and the text before it holds a
    // NUL, so the result is true. For a, b, NUL, NUL the result is false, as it is for empty or
    // all-NUL text.
    const std::size_t end = text.find_last_not_of('\0');
    return end != std::string_view::npos && text.substr(0, end).find('\0') != std::string_view::npos;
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
    // The result is read back from the final text, so kept hand edits show as the reader will see
    // them, with unparseable ones as defaults.
    TNastaveni merged = ReadSettingsText(result);
    return {std::move(result), merged};
}

std::string WriteSettingsText(std::string_view text, const TNastaveni& settings) {
    return MergeSettingsText(text, settings, kAllSettings).text;
}

}  // namespace model
