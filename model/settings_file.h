#pragma once

#include <filesystem>
#include <stdexcept>

#include "model/settings.h"

namespace model {

// A write to the settings file was refused.
struct EIniFileException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the program keeps Talvoran.ini: $XDG_CONFIG_HOME/talvoran/, or
// ~/.config/talvoran/ when that variable is unset or empty.
std::filesystem::path DefaultSettingsPath();

// Sets all eleven fields from section Data of file; a missing file, section or
// key, or a value that is not an integer, gives that field its default.
// Creates nothing and never throws.
void NactiNastaveni(TNastaveni& settings, const std::filesystem::path& file);

// Writes all eleven keys in order, each as its own safe read-modify-write of the
// file. Throws EIniFileException("Unable to write to Talvoran.ini") at the first
// refused write; the keys before it stay written.
void UlozNastaveni(const TNastaveni& settings, const std::filesystem::path& file);

}  // namespace model
