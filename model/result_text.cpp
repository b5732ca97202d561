/*
 * Composes the plain-text forms of a calculation from the window's captions, FormatInteger and
 * FormatFigure. ResultLine builds on FigureText, and ResultText stacks InputLine, then one
 * ResultLine per figure, then the failure.
 */
#include "model/result_text.h"

#include "model/figures.h"
#include "model/number_text.h"

namespace model {

namespace {

// Takes the left string by value and appends in place. This lets the chains below join std::string
// with string_view captions and units.
std::string operator+(std::string text, std::string_view more) {
    return text.append(more);
}

}  // namespace

std::string ShareText(std::int32_t podil) {
    return std::string(kPodilCaption) + "   " + FormatInteger(podil) + "%";
}

std::string FigureText(Figure figure, double value, char32_t separator) {
    return FormatFigure(value, separator) + " " + RowOf(figure).unit;
}

std::string ResultLine(Figure figure, double value, char32_t separator) {
    return std::string(RowOf(figure).caption) + "   " + FigureText(figure, value, separator);
}

std::string InputLine(const TZadani& input) {
    return std::string(kLidiCaption) + " " + FormatInteger(input.Lidi) + ", " + kKoneCaption + " " +
           FormatInteger(input.Kone) + ", " + kDobaCaption + " " + FormatInteger(input.Doba) +
           ", " + kPodilCaption + " " + FormatInteger(input.Podil) + "%";
}

std::string ResultText(const TZadani& input, std::span<const double> figures, char32_t separator,
                       std::string_view failure) {
    std::string text = InputLine(input) + "\n";
    // Figure(row) turns the index into the row's enumerator, so lines follow row order. Four
    // figures give four lines after the input line.
    for (std::size_t row = 0; row < figures.size() && row < kFigureCount; ++row) {
        text += ResultLine(Figure(row), figures[row], separator) + "\n";
    }
    if (!failure.empty()) {
        text += std::string(failure) + "\n";
    }
    return text;
}

}  // namespace model
