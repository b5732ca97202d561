#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/calculation.h"
#include "model/castle_plan.h"

namespace model {

// The colour of each building in row order, then the courtyard's: colours that
// people with any common colour blindness tell apart, each region also labelled.
inline constexpr std::string_view kPlanColours[kPlanBuildings + 1] = {
    "#e69f00", "#56b4e9", "#009e73", "#0072b2", "#d55e00",
    "#cc79a7", "#f0e442", "#999999", "#f4efe1"};

// The side of a hex in the plan's SVG, in its user units (pixels at scale 1):
// √3 times it lies between a hex's opposite flat sides.
inline constexpr double kPlanHexSide = 10;

// What is where, in words for a screen reader: each building with its whole
// hexes and the wall it stands at (or the middle), the courtyard and its gate.
// "Sýpka, 1 hex, u jižní zdi; …; nádvoří, 153 hexů, uprostřed, brána u jižní zdi."
std::string PlanDescription(const CastlePlan& plan);

// The plan as a standalone SVG: the hex grid as a pattern inside the outline,
// each region outlined along its hex edges, filled and labelled (its name, or
// its number in the legend where the name does not fit), the gate marked, a
// scale bar in hexes and the legend: each building's caption, figure and whole
// hexes ("Sýpka: 0,1 hex → 1 hex"), the courtyard, the castle and the garrison;
// <title> and <desc> (PlanDescription). figures are the calculation's ten, in
// row order; separator is the figures' decimal separator; a note, when given,
// is written under the legend (the PNG's hex size, the handout's scale).
std::string PlanSvg(const CastlePlan& plan, std::span<const double> figures, const TZadani& input,
                    char32_t separator, std::string_view note = {});

}  // namespace model
