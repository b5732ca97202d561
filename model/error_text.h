#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/calculation.h"
#include "model/messages.h"
#include "model/settings.h"

namespace model {

// An error message as the error box shows it: a full stop is appended unless the
// message is empty or its last character's code is at or below the full stop's
// (UTF-8: every byte of a character beyond ASCII counts as above it).
// ErrorBoxText("Invalid floating point operation") -> "Invalid floating point operation."
// ErrorBoxText("Hotovo!") -> "Hotovo!"
std::string ErrorBoxText(std::string_view message);

// Why a calculation cannot use the value of a size class or the season, and which
// values to choose where: where is Message::kWhereDesktop (the desktop's menu) or
// Message::kWherePage (the settings dialog, also talvoran-calc's word for them).
// InvalidSettingText(&TNastaveni::vel1, 7, Message::kWherePage) ->
// "Neplatná velikost vojáků (7). Zvolte A, B nebo C v Nastavení."
std::string InvalidSettingText(std::int32_t TNastaveni::*setting, std::int32_t value,
                               Message where);

// A failed calculation in the words of talvoran-calc and the page: the row that
// failed, what failed and what to change.
// FailureText(a castle too large) -> "Řádek „Hrad“ nelze spočítat: číslo vychází
// příliš velké. Zadejte menší počty nebo dobu, větší podíl z plochy hradu nebo menší
// hodnoty v Nastavení."
std::string FailureText(const ECalculationError& error);

}  // namespace model
