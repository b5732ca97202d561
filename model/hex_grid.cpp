#include "model/hex_grid.h"

#include <algorithm>
#include <cmath>

namespace model {

std::int64_t LeastHexPerimeter(std::int64_t n) {
    // The double root only starts the search: the ceiling is settled in integers,
    // where a rounded root cannot land on the wrong side of a square.
    const std::int64_t radicand = 12 * n - 3;
    std::int64_t root = std::max<std::int64_t>(0, std::int64_t(std::sqrt(double(radicand))) - 2);
    while (root * root < radicand) {
        ++root;
    }
    return 2 * root;
}

}  // namespace model
