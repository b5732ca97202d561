#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/file_read.h"

#include "model/settings.h"
#include "model/settings_text.h"

namespace model {

// A write to the settings file was refused: what() is the refusal's first sentence
// without its full stop ("Unable to write to Talvoran.ini"), reason() says why in
// Czech (SaveRefusalText), or is empty.
struct EIniFileException : std::runtime_error {
    explicit EIniFileException(const std::string& message, std::string reason = {})
        : std::runtime_error(message), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }
    // What the error box says: the first sentence with its full stop, then the reason
    // on a line of its own.
    std::string BoxText() const;

  private:
    std::string reason_;
};

// Where the program keeps Talvoran.ini: $XDG_CONFIG_HOME/talvoran/ when that variable
// holds an absolute path, else ~/.config/talvoran/ with the home folder from HOME
// when it holds an absolute path, else from the user's passwd entry when that gives
// one. Never relative: without any of these (a container whose user has no passwd
// entry, HOME unset) it gives an empty path, meaning "no settings file": loading
// from it gives the defaults and saving to it is refused like any refused save.
std::filesystem::path DefaultSettingsPath();

// Sets all eleven fields from section Data of file (ReadSettingsText); a missing or
// unreadable file, and the empty path, give the defaults. Waits for a writer's lock
// for at most lockWait (SystemCalls().lockWait unless given). Creates nothing and
// never throws. Returns why a file that is there could not be read (a folder, a link
// loop, a lock held past the wait, a file too large ...); nothing when it was read,
// or is missing.
std::optional<FileReadError> NactiNastaveni(
    TNastaveni& settings, const std::filesystem::path& file,
    std::optional<std::chrono::milliseconds> lockWait = std::nullopt);

// Writes the keys of written (all eleven unless told) with the settings' values and
// keeps every other key as the file holds it, read under the save's lock
// (MergeSettingsText), in one crash-safe replace of the file (ReplaceFileText, whose
// guarantees hold: links followed, attributes kept, a hard-linked file written in
// place): either every key is saved or none. Returns what the file's settings are
// then, the merged result. Missing folders of file's own path are created first
// (MakeFolders) and removed again when the save is refused; the folder a symbolic
// link points into must exist. Throws EIniFileException("Unable to write to
// Talvoran.ini", with SaveRefusalText as its reason) when the save is refused,
// leaving the file as it was: for the empty path, and for a UTF-16 file, before
// anything is written. A save that would not
// change the file's bytes changes nothing on disk and succeeds, also where the
// folder may not be written and a save of a changed value is refused.
TNastaveni UlozNastaveni(const TNastaveni& settings, const std::filesystem::path& file,
                         const SettingsMask& written = kAllSettings);

}  // namespace model
