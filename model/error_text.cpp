/*
 * Turns messages and calculation errors into the texts shown to the user. ErrorBoxText closes a
 * message with a full stop. InvalidSettingText chooses a message by the TNastaveni member the
 * pointer names and fills in the value, the allowed choices and where to change them. FailureText
 * puts that reason, or a too-large one when no setting is named, into a row-failed message.
 */
#include "model/error_text.h"

#include "model/figures.h"

namespace model {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string InvalidSettingText(std::int32_t TNastaveni::*setting, std::int32_t value,
                               Message where) {
    // Any member pointer other than obd and vel2 is reported as a soldier size.
    const Message message = setting == &TNastaveni::obd    ? Message::kInvalidSeason
                            : setting == &TNastaveni::vel2 ? Message::kInvalidHorseSize
                                                           : Message::kInvalidSoldierSize;
    return MessageText(message, {{"value", value},
                                 {"choices", ChoicesText(RowOf(setting), false)},
                                 {"where", MessageText(where, {})}});
}

std::string FailureText(const ECalculationError& error) {
    std::string_view caption = RowOf(error.figure).caption;
    // A caption ending in a colon goes into the row message without it.
    if (caption.ends_with(':')) {
        caption.remove_suffix(1);
    }
    const std::string reason = error.setting != nullptr
                                   ? InvalidSettingText(error.setting, error.value,
                                                        Message::kWherePage)
                                   : MessageText(Message::kTooLarge, {});
    return MessageText(Message::kRowFailed, {{"row", caption}, {"reason", reason}});
}

}  // namespace model
