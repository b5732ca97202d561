#include "model/garrison_text.h"

#include "model/number_text.h"

namespace model {

std::string_view CountNoun(std::int32_t count, std::string_view one, std::string_view few,
                           std::string_view many) {
    // Widened first: the magnitude of the least 32-bit value does not fit in 32 bits.
    const std::int64_t magnitude = count < 0 ? -std::int64_t{count} : count;
    if (magnitude == 1) {
        return one;
    }
    return magnitude >= 2 && magnitude <= 4 ? few : many;
}

std::string GarrisonText(const TZadani& input) {
    const auto counted = [](std::int32_t count, std::string_view one, std::string_view few,
                            std::string_view many) {
        return FormatInteger(count) + " " + std::string(CountNoun(count, one, few, many));
    };
    return counted(input.Lidi, "člověk", "lidé", "lidí") + ", " +
           counted(input.Kone, "kůň", "koně", "koní") + ", " +
           counted(input.Doba, "týden", "týdny", "týdnů") + ", " + FormatInteger(input.Podil) +
           " %";
}

}  // namespace model
