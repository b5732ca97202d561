#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "model/settings.h"

namespace model {

// The inputs of one calculation. Lidi (people), Kone (horses) and Doba (weeks)
// may be zero or negative; Podil is the castle share in percent, 1 to 100.
struct TZadani {
    std::int32_t Lidi = 0, Kone = 0, Doba = 0, Podil = 1;
};

// The ten figures, in row order: eight buildings in hexes (the cistern in sáhs),
// their total and the whole castle.
struct TRozlohy {
    double Sypka, Kuchyn, Drevnik, Cisterna, Staj, Kasarna, Zbrojnice, Strelivo, Celkem, Hrad;
};

// The figures in row order; kFigureCount of them, in TRozlohy and in every list of rows.
enum class Figure {
    Sypka,
    Kuchyn,
    Drevnik,
    Cisterna,
    Staj,
    Kasarna,
    Zbrojnice,
    Strelivo,
    Celkem,
    Hrad
};
inline constexpr std::size_t kFigureCount = std::size_t(Figure::Hrad) + 1;
static_assert(sizeof(TRozlohy) == kFigureCount * sizeof(double),
              "TRozlohy holds one double per Figure");

// Zaokrouhli's failure: the rounded tenfold value left the signed 64-bit range
// (or the argument was not finite). what() is "Invalid floating point operation".
struct EInvalidOperation : std::runtime_error {
    EInvalidOperation();
};

// Spocitej's failure at one figure; the figures before it were handed over.
// what() is the message for the desktop's error box: "Invalid floating point
// operation" when the figure cannot be rounded, or a Czech sentence naming a size
// class or season that the calculation does not know and where to fix it, e.g.
// "Neplatná velikost vojáků (7). Zvolte A, B nebo C v menu Hlavní -> Nastavení."
// FailureText (model/error_text.h) says the same in talvoran-calc's and the page's words.
struct ECalculationError : std::runtime_error {
    // The figure cannot be rounded.
    ECalculationError(Figure failed, const std::string& message);
    // setting holds value, which the calculation of the figure does not know.
    ECalculationError(Figure failed, std::int32_t TNastaveni::*setting, std::int32_t value);
    Figure figure;                                 // the figure that failed
    std::int32_t TNastaveni::*setting = nullptr;  // the setting at fault, if one is
    std::int32_t value = 0;                        // and its value
};

// Rounds x to one decimal place: the exact tenfold value rounded to an integer k
// (ties to even), then the double nearest to k / 10; a zero result is +0.
// Zaokrouhli(0.25) -> 0.2, Zaokrouhli(0.05) -> 0.1 (the double 0.05 lies above 0.05).
// Throws EInvalidOperation when k leaves the signed 64-bit range, -2^63 to 2^63 - 1,
// or x is infinite or NaN.
double Zaokrouhli(double x);

// Computes the ten figures in row order in the extended format, each rounded to
// double where the figure is complete, and hands each to onFigure (when given) the
// moment it is complete; Celkem is the running total of the eight buildings,
// rounded to double after each addition. The consumption products Lidi * spo1,
// Kone * spo2, Lidi * cep1 and Kone * cep2 are exact 64-bit products.
// Throws ECalculationError naming the failed figure, after handing over the figures
// before it: for Drevnik when obd is not 0 or 1, for Staj when vel2 and for Kasarna
// when vel1 is not 0, 1 or 2, and "Invalid floating point operation" for a rounded
// figure whose tenfold value leaves the 64-bit range (in practice only Hrad at a
// share of 1 %, or Sypka and Cisterna with products beyond the 32-bit range).
// Spocitej({}, {100, 20, 10, 15}).Hrad -> 184.3
TRozlohy Spocitej(const TNastaveni& settings, const TZadani& input,
                  const std::function<void(Figure, double)>& onFigure = {});

}  // namespace model
