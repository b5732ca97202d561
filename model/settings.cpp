#include "model/settings.h"

#include "model/number_text.h"

namespace model {

std::string ChoicesText(const SettingsKey& key, bool numbered) {
    std::string text;
    for (std::size_t i = 0; i < key.choices.size(); ++i) {
        text += i == 0 ? "" : i + 1 == key.choices.size() ? " nebo " : ", ";
        const std::string name(key.choices[i]);
        text += numbered ? FormatInteger(std::int32_t(i)) + " (" + name + ")" : name;
    }
    return text;
}

}  // namespace model
