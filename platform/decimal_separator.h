#pragma once

#include <QString>

namespace platform {

// The process-wide decimal separator: what result figures are written with and
// what the spin fields accept besides digits and signs. "." until
// ReadDecimalSeparator has run.
char32_t DecimalSeparator();

// Reads the separator again from the user's numeric locale, taken from the
// environment (LC_ALL, then LC_NUMERIC, then LANG; the first that is set and not empty).
void ReadDecimalSeparator();

// The separator of a locale name such as "cs_CZ.UTF-8" or "de_DE@euro": the
// locale's decimal symbol when it is exactly one character, "." otherwise, and
// "." for "", "C", "POSIX" and names Qt does not know.
// SeparatorOfLocale("cs_CZ.UTF-8") -> U','
char32_t SeparatorOfLocale(const QString& name);

}  // namespace platform
