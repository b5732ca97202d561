/*
 * Writes a garrison's counts in words, choosing the singular, few or many message for each count
 * by CountNoun's Czech rule, and adds the share as it stands.
 */
#include "model/garrison_text.h"

#include "model/messages.h"

namespace model {

std::string_view CountNoun(std::int32_t count, std::string_view one, std::string_view few,
                           std::string_view many) {
    // Widened first: the magnitude of the least 32-bit value does not fit in 32 bits.
    const std::int64_t magnitude = count < 0 ? -std::int64_t{count} : count;
    // With 1 and -1 both at magnitude 1, the sign never changes the form.
    if (magnitude == 1) {
        return one;
    }
    return magnitude >= 2 && magnitude <= 4 ? few : many;
}

std::string GarrisonText(const TZadani& input) {
    // CountNoun is given the placeholder words "1", "2" and "5", and the view it returns picks the
    // message: Kone = 20 has magnitude 20, which gives "5" and so kHorsesMany.
    const auto counted = [](std::int32_t count, Message one, Message few, Message many) {
        const std::string_view form = CountNoun(count, "1", "2", "5");
        return MessageText(form == "1" ? one : form == "2" ? few : many, {{"count", count}});
    };
    return MessageText(
        Message::kGarrison,
        {{"lidi", counted(input.Lidi, Message::kPeopleOne, Message::kPeopleFew, Message::kPeopleMany)},
         {"kone", counted(input.Kone, Message::kHorsesOne, Message::kHorsesFew, Message::kHorsesMany)},
         {"doba", counted(input.Doba, Message::kWeeksOne, Message::kWeeksFew, Message::kWeeksMany)},
         {"podil", input.Podil}});
}

}  // namespace model
