/*
 * Builds one list text from a choice setting's names, each name either as it stands or inside a
 * numbered message that carries its value.
 */
#include "model/settings.h"

#include <vector>

#include "model/messages.h"
#include "model/number_text.h"

namespace model {

std::string ChoicesText(const SettingsKey& key, bool numbered) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < key.choices.size(); ++i) {
        // The number is the loop index, because choice 0 is value 0.
        names.push_back(numbered ? MessageText(Message::kNumberedChoice,
                                               {{"number", std::int32_t(i)},
                                                {"name", key.choices[i]}})
                                 : std::string(key.choices[i]));
    }
    return ChoiceListText(names);
}

}  // namespace model
