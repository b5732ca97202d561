/*
 * Tests PlanDescription and PlanSvg on small castle plans built by Castle, in which each listed
 * building takes the given hexes and the courtyard takes the rest of a radius-4 disc. The
 * description tests check each building's entry up to its ';': the name, the size and the wall it
 * stands at. They also check the courtyard and gate ending. The SVG test checks that regions,
 * colours, legend, description and note are taken from the same tables.
 */
#include "model/plan_svg.h"

#include "model/castle_plan.h"
#include "model/figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using model::CastlePlan;
using model::Hex;

// Drops the caption's last byte, which works only while it ends in a one-byte colon.
std::string Name(std::size_t building) {
    std::string caption(model::kFigures[building].caption);
    caption.pop_back();  // the caption's colon
    return caption;
}

// A castle of radius 4 around the origin whose courtyard is every hex but the
// buildings given.
CastlePlan Castle(const std::vector<std::pair<std::size_t, std::vector<Hex>>>& buildings) {
    // A disc of radius 4 holds 3·4·5 + 1 = 61 hexes, which matches velikost. The gate at {0, 4} is
    // on the southern wall, according to the wall cases below.
    CastlePlan plan;
    std::vector<Hex> taken;
    for (const auto& [building, hexes] : buildings) {
        plan.budovy[building] = hexes;
        taken.insert(taken.end(), hexes.begin(), hexes.end());
    }
    for (int q = -4; q <= 4; ++q) {
        for (int r = -4; r <= 4; ++r) {
            const Hex hex{q, r};
            if (model::HexDistance(hex, {0, 0}) <= 4 &&
                std::find(taken.begin(), taken.end(), hex) == taken.end()) {
                plan.nadvori.push_back(hex);
            }
        }
    }
    plan.velikost = 61;
    plan.brana = Hex{0, 4};
    return plan;
}

TEST(PlanDescriptionTest, NamesTheWallEachBuildingStandsAt) {
    // North is r − 1 on a flat-topped grid; east is q + 1 with r − 1/2.
    const struct {
        std::vector<Hex> hexes;
        const char* where;
    } cases[] = {
        {{{0, -4}, {0, -3}}, "u severní zdi"},
        {{{4, -4}}, "u severovýchodní zdi"},
        {{{4, -2}}, "u východní zdi"},
        {{{4, 0}, {3, 1}}, "u jihovýchodní zdi"},
        {{{0, 4}}, "u jižní zdi"},
        {{{-4, 4}}, "u jihozápadní zdi"},
        {{{-4, 2}}, "u západní zdi"},
        {{{-4, 0}}, "u severozápadní zdi"},
        {{{0, 0}, {1, 0}}, "uprostřed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string text = model::PlanDescription(Castle({{0, c.hexes}}));
        // The hex word takes the form given for counts of one and two.
        const std::string count = c.hexes.size() == 1 ? "1 hex" : "2 hexy";
        EXPECT_EQ(text.substr(0, text.find(';')), Name(0) + ", " + count + ", " + c.where);
    }
}

TEST(PlanDescriptionTest, CountsTheCisternInItsUnitAndEndsWithTheGate) {
    const std::string text =
        model::PlanDescription(Castle({{3, {{0, -4}, {1, -4}, {-1, -3}, {0, -3}, {1, -3}}}}));
    // Building 3 is counted in its own unit, not in hexes. The courtyard is 61 − 5 = 56 hexes.
    EXPECT_EQ(text.substr(0, text.find(';')), Name(3) + ", 5 sáhů, u severní zdi");
    EXPECT_NE(text.find("nádvoří, 56 hexů, uprostřed, brána u jižní zdi."), std::string::npos)
        << text;
}

TEST(PlanSvgTest, WritesEveryRegionWithItsColourAndTheLegendFromTheTables) {
    const CastlePlan plan = Castle({{0, {{0, -4}}}, {3, {{-4, 2}, {-4, 3}}}});
    // Indexed by building. In the legend 0.1 and 1.5 are written with the comma separator and
    // followed by 1 and 2, rounded up to whole numbers.
    const double figures[10] = {0.1, 0, 0, 1.5, 0, 0, 0, 0, 1.6, 61};
    const std::string svg = model::PlanSvg(plan, figures, {100, 20, 10, 15}, U',', "poznámka");
    // Each building with hexes gets a region classed by its key and drawn in its colour from
    // kPlanColours.
    for (const std::size_t building : {std::size_t(0), std::size_t(3)}) {
        EXPECT_NE(svg.find("class=\"" + std::string(model::kFigures[building].key) + "\""),
                  std::string::npos);
        EXPECT_NE(svg.find(std::string(model::kPlanColours[building])), std::string::npos);
    }
    EXPECT_EQ(svg.find("class=\"" + std::string(model::kFigures[1].key) + "\""), std::string::npos)
        << "a building without hexes has no region";
    EXPECT_NE(svg.find(std::string(model::kFigures[0].caption) + " 0,1 " +
                       std::string(model::kFigures[0].unit) + " → 1 " +
                       std::string(model::kFigures[0].unit)),
              std::string::npos);
    EXPECT_NE(svg.find(std::string(model::kFigures[3].caption) + " 1,5 " +
                       std::string(model::kFigures[3].unit) + " → 2 " +
                       std::string(model::kFigures[3].unit)),
              std::string::npos);
    // The description embedded in the SVG must equal PlanDescription's text exactly.
    EXPECT_NE(svg.find("<desc id=\"plan-popis\">" + model::PlanDescription(plan) + "</desc>"),
              std::string::npos);
    EXPECT_NE(svg.find("poznámka"), std::string::npos);
    EXPECT_NE(svg.find("<pattern"), std::string::npos);
}

}  // namespace
