#pragma once

#include <string>

#include "model/castle_plan.h"

namespace cli {

// A plan as one JSON object on one line, ending in "\n": {"velikost":185,
// "zvetseno":false,"budovy":{"sypka":[[q,r],…],…},"nadvori":[[q,r],…],
// "brana":[q,r]}; the buildings under the figures' keys in row order, an empty
// array for one without hexes, "brana" null without a courtyard.
std::string PlanJson(const model::CastlePlan& plan);

}  // namespace cli
