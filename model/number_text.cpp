#include "model/number_text.h"

#include <stdexcept>

namespace model {

std::optional<std::int32_t> ParseInteger(std::string_view) { return std::nullopt; }

std::string FormatInteger(std::int32_t value) { return std::to_string(value); }

std::string FormatFigure(double, char32_t) { throw std::logic_error("FormatFigure: not built yet"); }

}  // namespace model
