#include "cli/garrison_text.h"

#include <cstddef>
#include <cstdint>

#include "cli/integer_text.h"
#include "model/number_text.h"

namespace cli {

std::variant<model::TZadani, std::string> ReadGarrison(const GarrisonTexts& texts,
                                                       const GarrisonTexts& names) {
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto value = ReadInteger(names[i], texts[i]);
        if (std::string* error = std::get_if<std::string>(&value)) {
            return std::move(*error);
        }
        values[i] = std::get<std::int32_t>(value);
    }
    if (values[3] < 1 || values[3] > 100) {
        return std::string(names[3]) + " musí být od 1 do 100, ne " +
               model::FormatInteger(values[3]);
    }
    return model::TZadani{
        .Lidi = values[0], .Kone = values[1], .Doba = values[2], .Podil = values[3]};
}

}  // namespace cli
