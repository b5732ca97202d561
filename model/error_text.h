#pragma once

#include <string>
#include <string_view>

namespace model {

// An error message as the error box shows it: a full stop is appended unless the
// message is empty or its last character's code is at or below the full stop's
// (UTF-8: every byte of a character beyond ASCII counts as above it).
// ErrorBoxText("Invalid floating point operation") -> "Invalid floating point operation."
// ErrorBoxText("Hotovo!") -> "Hotovo!"
std::string ErrorBoxText(std::string_view message);

}  // namespace model
