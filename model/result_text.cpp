#include "model/result_text.h"

#include "model/number_text.h"

#include <array>

namespace model {

namespace {

struct Row {
    std::string_view name;
    std::string_view caption;
    std::string_view unit;
};

// In row order, which is also the order in which the figures come.
constexpr std::array<Row, kFigureCount> kRows{{
    {"Sypka", "Sýpka:", " hex"},
    {"Kuchyn", "Kuchyň:", " hex"},
    {"Drevnik", "Dřevník:", " hex"},
    {"Cisterna", "Cisterna:", " sáh"},
    {"Staj", "Stáj:", " hex"},
    {"Kasarna", "Kasárna:", " hex"},
    {"Zbrojnice", "Zbrojnice:", " hex"},
    {"Strelivo", "Střelivo:", " hex"},
    {"Celkem", "Celkem:", " hex"},
    {"Hrad", "Hrad:", " hex"},
}};

std::string operator+(std::string text, std::string_view more) {
    return text.append(more);
}

}  // namespace

std::string ShareText(std::int32_t podil) {
    return std::string(kPodilCaption) + "   " + FormatInteger(podil) + "%";
}

std::string_view FigureName(Figure figure) {
    return kRows[std::size_t(figure)].name;
}

std::string_view RowCaption(Figure figure) {
    return kRows[std::size_t(figure)].caption;
}

std::string FigureText(Figure figure, double value, char32_t separator) {
    return FormatFigure(value, separator) + kRows[std::size_t(figure)].unit;
}

std::string ResultLine(Figure figure, double value, char32_t separator) {
    return std::string(RowCaption(figure)) + "   " + FigureText(figure, value, separator);
}

std::string InputLine(const TZadani& input) {
    return std::string(kLidiCaption) + " " + FormatInteger(input.Lidi) + ", " + kKoneCaption + " " +
           FormatInteger(input.Kone) + ", " + kDobaCaption + " " + FormatInteger(input.Doba) +
           ", " + kPodilCaption + " " + FormatInteger(input.Podil) + "%";
}

std::string ResultText(const TZadani& input, std::span<const double> figures, char32_t separator,
                       std::string_view failure) {
    std::string text = InputLine(input) + "\n";
    for (std::size_t row = 0; row < figures.size() && row < kFigureCount; ++row) {
        text += ResultLine(Figure(row), figures[row], separator) + "\n";
    }
    if (!failure.empty()) {
        text += std::string(failure) + "\n";
    }
    return text;
}

}  // namespace model
