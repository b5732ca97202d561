/*
 * Keeps the separator in one file-scope variable, which ReadDecimalSeparator overwrites from the
 * numeric locale.
 */
#include "platform/decimal_separator.h"

#include "model/decimal_separator.h"

namespace platform {

namespace {
char32_t current = U'.';
}  // namespace

char32_t DecimalSeparator() {
    return current;
}

void ReadDecimalSeparator() {
    current = model::SeparatorOfLocale(model::NumericLocaleName());
}

}  // namespace platform
