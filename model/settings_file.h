#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "model/settings.h"
#include "model/settings_text.h"

namespace model {

// A write to the settings file was refused.
struct EIniFileException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the program keeps Talvoran.ini: $XDG_CONFIG_HOME/talvoran/ when that variable
// holds an absolute path, else ~/.config/talvoran/ with the home folder from HOME
// when it holds an absolute path, else from the user's passwd entry when that gives
// one. Never relative: without any of these (a container whose user has no passwd
// entry, HOME unset) it gives an empty path, meaning "no settings file": loading
// from it gives the defaults and saving to it is refused like any refused save.
std::filesystem::path DefaultSettingsPath();

// Sets all eleven fields from section Data of file (ReadSettingsText); a missing or
// unreadable file, and the empty path, give the defaults. Creates nothing and never
// throws.
void NactiNastaveni(TNastaveni& settings, const std::filesystem::path& file);

// Writes the keys of written (all eleven unless told) with the settings' values and
// keeps every other key as the file holds it, read under the save's lock
// (MergeSettingsText), in one crash-safe replace of the file (ReplaceFileText, whose
// guarantees hold: links followed, attributes kept, a hard-linked file written in
// place): either every key is saved or none. Returns what the file's settings are
// then, the merged result. Missing folders of file's own path are created first
// (MakeFolders) and removed again when the save is refused; the folder a symbolic
// link points into must exist. Throws EIniFileException("Unable to write to
// Talvoran.ini") when the save is refused, leaving the file as it was: for the empty
// path, and for a UTF-16 file, before anything is written. A save that would not
// change the file's bytes changes nothing on disk and succeeds, also where the
// folder may not be written and a save of a changed value is refused.
TNastaveni UlozNastaveni(const TNastaveni& settings, const std::filesystem::path& file,
                         const SettingsMask& written = kAllSettings);

}  // namespace model
