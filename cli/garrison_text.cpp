/*
 * Turns the four texts of a garrison into a model::TZadani, and joins the garrison names into one
 * line of usage text.
 */
#include "cli/garrison_text.h"

#include <cstddef>
#include <cstdint>

#include "model/messages.h"

namespace cli {

std::variant<model::TZadani, std::string> ReadGarrison(const GarrisonTexts& texts,
                                                       const GarrisonNames& names) {
    std::array<std::int32_t, 4> values{};
    // Texts are read in order, and the first bad one ends the reading, so its message wins over
    // any later text's and over the share check.
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto value = model::ReadInteger(names[i], texts[i]);
        if (std::string* error = std::get_if<std::string>(&value)) {
            return std::move(*error);
        }
        values[i] = std::get<std::int32_t>(value);
    }
    // The share is checked only after all four have been read: {"100", "20", "10", "0"} passes
    // each integer but stops here with the 1-to-100 message.
    if (values[3] < 1 || values[3] > 100) {
        return model::MessageText(model::Message::kMustBeFromTo, {{"name", names[3]},
                                                                   {"min", std::int32_t(1)},
                                                                   {"max", std::int32_t(100)},
                                                                   {"value", values[3]}});
    }
    return model::TZadani{
        .Lidi = values[0], .Kone = values[1], .Doba = values[2], .Podil = values[3]};
}

std::string GarrisonNamesText(const GarrisonNames& names) {
    std::string text;
    for (const std::string_view name : names) {
        // The first name gets no blank before it: "LIDI", then " KONE", and so on.
        text.append(text.empty() ? "" : " ").append(name);
    }
    return text;
}

}  // namespace cli
