/*
 * Turns a castle plan into the one-line JSON that --plan json prints. It uses nlohmann's
 * ordered_json so members keep the order they are set in, and each hex becomes a two-element [q,
 * r] array.
 */
#include "cli/plan_output.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "model/figures.h"

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

Json Hexes(const std::vector<model::Hex>& hexes) {
    Json list = Json::array();
    for (const model::Hex& hex : hexes) {
        list.push_back({hex.q, hex.r});
    }
    return list;
}

}  // namespace

std::string PlanJson(const model::CastlePlan& plan) {
    Json json;
    json["velikost"] = plan.velikost;
    json["zvetseno"] = plan.zvetseno;
    Json& buildings = json["budovy"] = Json::object();
    for (std::size_t b = 0; b < model::kPlanBuildings; ++b) {
        buildings[std::string(model::kFigures[b].key)] = Hexes(plan.budovy[b]);
    }
    json["nadvori"] = Hexes(plan.nadvori);
    // An empty brana is written as null, so the key is present either way.
    json["brana"] = plan.brana ? Json{plan.brana->q, plan.brana->r} : Json(nullptr);
    return json.dump() + "\n";
}

}  // namespace cli
