#pragma once

#include <cstdint>
#include <functional>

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

enum class Figure { Sypka, Kuchyn, Drevnik, Cisterna, Staj, Kasarna, Zbrojnice, Strelivo, Celkem, Hrad };

// Rounds x to one decimal place: the exact tenfold value rounded to an integer k
// (ties to even), then the double nearest to k / 10; a zero result is +0.
// Zaokrouhli(0.25) -> 0.2, Zaokrouhli(0.05) -> 0.1 (the double 0.05 lies above 0.05).
// Throws an exception derived from std::exception with the message
// "Invalid floating point operation" when k leaves the signed 64-bit range.
double Zaokrouhli(double x);

// Computes the ten figures in row order. Each figure is handed to onFigure the
// moment it is complete; on failure, the figures before it have been handed over
// and an exception derived from std::exception is thrown, whose what() is the
// message for the error box and which names the failed Figure.
TRozlohy Spocitej(const TNastaveni& settings, const TZadani& input,
                  const std::function<void(Figure, double)>& onFigure = {});

}  // namespace model
