#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/calculation.h"
#include "model/figures.h"

namespace model {

// The main window's words for the four inputs.
inline constexpr std::string_view kLidiCaption = kInputKeys[0].caption;
inline constexpr std::string_view kKoneCaption = kInputKeys[1].caption;
inline constexpr std::string_view kDobaCaption = kInputKeys[2].caption;
inline constexpr std::string_view kPodilCaption = kInputKeys[3].caption;

// The share label: the caption, three spaces, the share and "%".
// ShareText(15) -> "Zabírá z plochy hradu:   15%"
std::string ShareText(std::int32_t podil);

// A figure with its unit: FormatFigure of the value with the separator, a space
// and the unit (kFigures). FigureText(Figure::Cisterna, 4.8, U',') -> "4,8 sáh"
std::string FigureText(Figure figure, double value, char32_t separator);

// A result row's line: its caption, three spaces and FigureText.
// ResultLine(Figure::Cisterna, 4.8, U',') -> the cistern's caption, then "   4,8 sáh"
std::string ResultLine(Figure figure, double value, char32_t separator);

// The inputs in the window's words, one space after each caption.
// InputLine({100, 20, 10, 15}) ->
// "Počet lidí: 100, Počet koní: 20, Doba (týdnů): 10, Zabírá z plochy hradu: 15%"
std::string InputLine(const TZadani& input);

// One calculation as text: InputLine, then ResultLine of each figure in row order
// (figures[0] is Sypka), then failure when it is not empty; every line ends in
// "\n". figures holds all ten, or those computed before a calculation failed;
// any beyond ten are ignored.
std::string ResultText(const TZadani& input, std::span<const double> figures, char32_t separator,
                       std::string_view failure = {});

}  // namespace model
