#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "model/settings.h"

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

// Writes all eleven keys in order, each as its own safe read-modify-write of the
// file (WriteProfileString, whose guarantees hold: links followed, attributes kept,
// a hard-linked file written in place). Missing folders of file's own path are
// created first (MakeFolders), and removed again when the save is refused before
// its first key is written; the folder a symbolic link points into must exist.
// Throws EIniFileException("Unable to write to Talvoran.ini") at the first refused
// write, the keys before it staying written; before any write for the empty path,
// and for a UTF-16 file, which is left untouched. A save whose eleven values the
// file already holds changes nothing on disk and succeeds, also where the folder
// may not be written and a save of a changed value is refused.
void UlozNastaveni(const TNastaveni& settings, const std::filesystem::path& file);

}  // namespace model
