/*
 * Finds where the settings file lives, then loads and saves it. NactiNastaveni reads the text with
 * a lock deadline and parses it, and reports every read failure except a missing file.
 * UlozNastaveni first makes any missing folders. It then merges the settings into the file's
 * current text inside the edit that TryReplaceFileText runs under the save's lock. Any refusal
 * becomes an EIniFileException, thrown after the folders it made are removed.
 */
#include "model/settings_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/error_text.h"
#include "model/file_lock.h"
#include "model/file_messages.h"
#include "model/messages.h"
#include "model/file_system.h"
#include "model/ini_text.h"
#include "model/number_text.h"
#include "model/safe_replace.h"
#include "model/settings_text.h"

namespace model {

namespace {

constexpr std::string_view kFileName = "Talvoran.ini";

// An absolute path from the environment, or nothing: a relative one would put the
// settings wherever the program happens to be started.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    // Checking the first byte for '/' also turns away an empty value, whose first byte is the
    // terminating NUL.
    if (const char* value = std::getenv(name); value != nullptr && *value == '/') {
        return std::filesystem::path(value);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> HomeFolder() {
    if (std::optional<std::filesystem::path> home = AbsoluteFromEnvironment("HOME")) {
        return home;
    }
    // getpwuid may find no entry for the real user id, and a relative pw_dir is ignored just like
    // a relative HOME.
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
        return std::filesystem::path(entry->pw_dir);
    }
    return std::nullopt;
}

}  // namespace

// With XDG_CONFIG_HOME=/x the result is /x/talvoran/Talvoran.ini; with it unset and HOME=/h, it is
// /h/.config/talvoran/Talvoran.ini.
std::filesystem::path DefaultSettingsPath() {
    // Relative values of XDG_CONFIG_HOME are invalid by the base-directory
    // convention and are ignored like an empty one.
    std::optional<std::filesystem::path> base = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (!base) {
        const std::optional<std::filesystem::path> home = HomeFolder();
        if (!home) {
            return {};
        }
        base = *home / ".config";
    }
    return *base / "talvoran" / kFileName;
}

std::string EIniFileException::BoxText() const {
    const std::string first = ErrorBoxText(what());
    // The reason gets a line of its own only when there is one, so an empty reason adds no
    // newline.
    return reason_.empty() ? first : first + "\n" + reason_;
}

std::optional<FileReadError> NactiNastaveni(TNastaveni& settings,
                                            const std::filesystem::path& file,
                                            std::optional<std::chrono::milliseconds> lockWait) {
    TNastaveni loaded;
    std::optional<FileReadError> failure;
    try {
        if (!file.empty()) {
            const auto deadline =
                lockWait ? std::chrono::steady_clock::now() + *lockWait : LockDeadline();
            auto text = ReadFileTextOrError(file, deadline);
            if (const std::string* read = std::get_if<std::string>(&text)) {
                loaded = ReadSettingsText(*read);
            } else {
                const FileReadError& error = std::get<FileReadError>(text);
                // Only a file that is not there is no loss.
                if (error.kind != FileReadError::Kind::kSystem ||
                    (error.error != ENOENT && error.error != ENOTDIR)) {
                    failure = error;
                }
            }
        }
    } catch (...) {
        // Loading never fails: what could not be read keeps its default.
    }
    // settings is assigned only here, so the caller gets either the defaults or the values read,
    // never its earlier values; an exception caught above leaves the defaults.
    settings = loaded;
    return failure;
}

TNastaveni UlozNastaveni(const TNastaveni& settings, const std::filesystem::path& file,
                         const SettingsMask& written) {
    const std::string message =
        "Unable to write to " + (file.empty() ? std::string(kFileName) : file.filename().string());
    // MakeFolders records here the folders it made, so a refused save hands RemoveFolders only
    // those.
    std::vector<std::filesystem::path> created;
    const auto refuse = [&](std::string reason) {
        // Folders made for a first save that was refused go again.
        RemoveFolders(created);
        throw EIniFileException(message, std::move(reason));
    };
    if (file.empty()) {
        refuse(MessageText(Message::kSaveNoPlace, {}));
    }
    if (!MakeFolders(file.parent_path(), &created)) {
        refuse(SaveRefusalText({ReplaceRefusal::Kind::kNoFolder}, file));
    }
    TNastaveni merged = settings;
    const std::optional<ReplaceRefusal> refusal =
        TryReplaceFileText(file, [&](std::string_view text) -> std::optional<std::string> {
            if (IsUtf16Text(text)) {
                return std::nullopt;
            }
            MergedSettings result = MergeSettingsText(text, settings, written);
            merged = result.settings;
            return std::move(result.text);
        });
    if (refusal) {
        refuse(SaveRefusalText(*refusal, file));
    }
    return merged;
}

}  // namespace model
