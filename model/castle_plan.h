#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/calculation.h"
#include "model/hex_grid.h"

namespace model {

// The eight buildings of a plan: the figures Sypka to Strelivo, in row order.
inline constexpr std::size_t kPlanBuildings = std::size_t(Figure::Strelivo) + 1;

// The largest outline a plan is drawn for, in hexes.
inline constexpr std::int64_t kMaxPlanHexes = 100000;

// A castle laid out on the hex grid around the origin.
struct CastlePlan {
    std::int64_t velikost = 0;  // the outline's hexes
    bool zvetseno = false;      // the buildings' whole hexes needed more than ⌈Hrad⌉
    // Each building's hexes, in row order; empty for a figure of 0 or less.
    std::array<std::vector<Hex>, kPlanBuildings> budovy;
    std::vector<Hex> nadvori;  // the courtyard: the outline's other hexes
    std::optional<Hex> brana;  // the gate, a courtyard hex on the border; none without a courtyard
};

// Why there is no plan: a Czech sentence for the user.
struct PlanRefusal {
    std::string message;
};


// The whole hexes of a building's figure: ⌈figure⌉ above 0, else 0; at most
// kMaxPlanHexes + 1 (any larger figure gives that, which no plan holds).
// WholeHexes(0.1) -> 1, WholeHexes(-4) -> 0, WholeHexes(3) -> 3
std::int64_t WholeHexes(double figure);

// Lays out the castle of a calculation's figures (in row order; fewer than all
// ten when the castle could not be computed). The outline is the compact region
// of max(⌈Hrad⌉, Σ WholeHexes(building)) hexes that spirals out from the origin;
// each building with hexes is one connected region against the wall (touching the
// outline's border), the cistern counted in sáhs; the courtyard is the rest, one
// connected region with the gate on the border, south where it can be.
// Deterministic: integers only once the whole hexes are known.
// Refuses with the messages kPlanNoCastle without a castle figure, kPlanNoArea
// when Hrad ≤ 0 and kPlanTooLarge when the outline would pass kMaxPlanHexes.
std::variant<CastlePlan, PlanRefusal> PlanHradu(std::span<const double> figures);

}  // namespace model
