#pragma once

namespace platform {

// The process-wide decimal separator: what result figures are written with and
// what the spin fields accept besides digits and signs. "." until
// ReadDecimalSeparator has run.
char32_t DecimalSeparator();

// Reads the separator again from the user's numeric locale, taken from the
// environment (LC_ALL, then LC_NUMERIC, then LANG; the first that is set and not
// empty), by the same rules as the command-line calculator.
void ReadDecimalSeparator();

}  // namespace platform
