#pragma once

// The one table of the ten figures and the names of the four inputs: what the
// windows, talvoran-calc's JSON and CSV, the page and the manual call them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/calculation.h"

namespace model {

// One figure: its key in JSON and CSV, its result row's caption and its unit.
struct FigureRow {
    std::string_view key;
    std::string_view caption;
    std::string_view unit;
};

// In row order, which is also the order of Figure and of TRozlohy's fields.
inline constexpr FigureRow kFigures[] = {
    {"sypka", "Sýpka:", "hex"},         {"kuchyn", "Kuchyň:", "hex"},
    {"drevnik", "Dřevník:", "hex"},     {"cisterna", "Cisterna:", "sáh"},
    {"staj", "Stáj:", "hex"},           {"kasarna", "Kasárna:", "hex"},
    {"zbrojnice", "Zbrojnice:", "hex"}, {"strelivo", "Střelivo:", "hex"},
    {"celkem", "Celkem:", "hex"},       {"hrad", "Hrad:", "hex"},
};
static_assert(std::size(kFigures) == kFigureCount, "each figure has its row");

// The row of a figure. RowOf(Figure::Cisterna).unit -> "sáh"
constexpr const FigureRow& RowOf(Figure figure) {
    return kFigures[std::size_t(figure)];
}

// The four inputs, in TZadani's field order: their keys in JSON and CSV and the
// main window's words for them (the share's caption is also its label's).
struct InputKey {
    std::string_view key;
    std::int32_t TZadani::*field;
    std::string_view caption;
};
inline constexpr InputKey kInputKeys[] = {{"lidi", &TZadani::Lidi, "Počet lidí:"},
                                          {"kone", &TZadani::Kone, "Počet koní:"},
                                          {"doba", &TZadani::Doba, "Doba (týdnů):"},
                                          {"podil", &TZadani::Podil, "Zabírá z plochy hradu:"}};
static_assert(sizeof(TZadani) == std::size(kInputKeys) * sizeof(std::int32_t),
              "each input has its key");

}  // namespace model
