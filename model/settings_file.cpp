#include "model/settings_file.h"

namespace model {

std::filesystem::path DefaultSettingsPath() { return "Talvoran.ini"; }

void NactiNastaveni(TNastaveni& settings, const std::filesystem::path&) { settings = TNastaveni{}; }

void UlozNastaveni(const TNastaveni&, const std::filesystem::path&) {
    throw EIniFileException("Unable to write to Talvoran.ini");
}

}  // namespace model
