#include "model/profile_file.h"

#include <optional>
#include <string>

#include "model/ini_text.h"
#include "model/safe_replace.h"

namespace model {

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    // Checked first, so that a write bound to fail waits for no lock.
    if (!IsWritableIniEntry(section, key, value)) {
        return false;
    }
    try {
        return ReplaceFileText(file, [&](std::string_view text) -> std::optional<std::string> {
            if (IsUtf16Text(text)) {
                return std::nullopt;
            }
            return SetIniValue(text, section, key, value);
        });
    } catch (...) {
        // Making the edit function may allocate; out of memory is a refused write too.
        return false;
    }
}

}  // namespace model
