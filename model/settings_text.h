#pragma once

#include <string_view>

#include "model/settings.h"

namespace model {

// The settings held by the text of a settings file: each of the eleven keys of
// section Data whose value ParseInteger reads, the default for every other one
// (a missing section or key, a value that is not an integer). Never fails.
// SettingsOfIniText("[Data]\r\nobd=1\r\nz4=$FA\r\n") -> defaults with obd 1 and z4 250
TNastaveni SettingsOfIniText(std::string_view text);

}  // namespace model
