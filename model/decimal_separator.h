#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace model {

// The name of the user's numeric locale: the first of LC_ALL, LC_NUMERIC and
// LANG that is set and not empty, read through getenv; "" when none is.
// NumericLocaleName() under LANG=cs_CZ.UTF-8 alone -> "cs_CZ.UTF-8"
std::string NumericLocaleName(const std::function<const char*(const char*)>& getenv =
                                  [](const char* name) { return std::getenv(name); });

// The decimal separator of a locale name such as "cs_CZ.UTF-8" or "de_DE@euro":
// the locale's decimal symbol when it is exactly one character, "." otherwise.
// The codeset and modifier are ignored, letter case does not matter, and "-"
// may stand for "_". "." for "", "C", "POSIX" and languages the table does not
// know; a territory the table does not know takes its language's symbol.
// The symbols are those of the Unicode common locale data.
// SeparatorOfLocale("cs_CZ.UTF-8") -> U',', SeparatorOfLocale("de_CH") -> U'.'
char32_t SeparatorOfLocale(std::string_view name);

}  // namespace model
