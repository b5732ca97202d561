#include "model/settings_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/ini_text.h"
#include "model/number_text.h"
#include "model/profile_file.h"
#include "model/safe_replace.h"
#include "model/settings_text.h"

namespace model {

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

// Creates the missing folders of dir with mode 0700, as a configuration folder
// holding a user's own settings should be. False when one cannot be created,
// for instance because a part of the path is a regular file.
bool MakeFolders(const std::filesystem::path& dir) {
    if (dir.empty()) {
        return true;
    }
    std::filesystem::path partial;
    for (const std::filesystem::path& part : dir) {
        partial /= part;
        struct stat st {};
        if (::stat(partial.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return false;
            }
            continue;
        }
        if (errno != ENOENT) {
            return false;
        }
        if (::mkdir(partial.c_str(), 0700) != 0) {
            if (errno != EEXIST) {
                return false;
            }
        } else if (::chmod(partial.c_str(), 0700) != 0) {
            // The umask may have taken bits away that the owner needs.
            return false;
        }
    }
    return true;
}

}  // namespace

std::filesystem::path DefaultSettingsPath() {
    // Relative values of XDG_CONFIG_HOME are invalid by the base-directory
    // convention and are ignored like an empty one.
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        base = xdg;
    } else {
        base = HomeFolder() / ".config";
    }
    return base / "talvoran" / "Talvoran.ini";
}

void NactiNastaveni(TNastaveni& settings, const std::filesystem::path& file) {
    TNastaveni loaded;
    try {
        if (const std::optional<std::string> text = ReadFileText(file)) {
            loaded = ReadSettingsText(*text);
        }
    } catch (...) {
        // Loading never fails: what could not be read keeps its default.
    }
    settings = loaded;
}

void UlozNastaveni(const TNastaveni& settings, const std::filesystem::path& file) {
    const std::string message = "Unable to write to " + file.filename().string();
    if (!MakeFolders(file.parent_path())) {
        throw EIniFileException(message);
    }
    for (const SettingsKey& key : kSettingsKeys) {
        if (!WriteProfileString(file, kSettingsSection, key.name,
                                FormatInteger(settings.*key.field))) {
            throw EIniFileException(message);
        }
    }
}

}  // namespace model
