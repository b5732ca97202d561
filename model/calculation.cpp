#include "model/calculation.h"

#include <stdexcept>

namespace model {

double Zaokrouhli(double) { throw std::logic_error("Zaokrouhli: not built yet"); }

TRozlohy Spocitej(const TNastaveni&, const TZadani&, const std::function<void(Figure, double)>&) {
    throw std::logic_error("Spocitej: not built yet");
}

}  // namespace model
