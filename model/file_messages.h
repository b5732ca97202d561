#pragma once

// The Czech words for why a settings file cannot be read or saved, the same in the
// desktop program's boxes and in talvoran-calc's messages.

#include <filesystem>
#include <string>

#include "model/file_lock.h"
#include "model/file_read.h"
#include "model/safe_replace.h"

namespace model {

// Who holds the lock of the file in folder, and when a lock file left there may be
// deleted, as one line without a full stop.
// LockHolderText({kProcess, "", "", 4711, "talvoran"}, "/c") ->
//   "jeho zámek drží jiný program: talvoran (proces 4711)"
std::string LockHolderText(const LockHolder& holder, const std::filesystem::path& folder);

// Why a read failed, as one line without a full stop: "je to složka, ne soubor",
// "není obyčejný soubor", the lock's holder (LockHolderText), or the C library's
// words for any other error.
std::string ReadFailureReason(const FileReadError& error, const std::filesystem::path& file);

// What the desktop program says once its window shows when its own settings file
// is there but could not be read: which file, why, that the defaults are in use,
// and that a save keeps the file's values.
std::string UnreadSettingsNotice(const std::filesystem::path& file, const FileReadError& error);

// Why a save of file was refused, as sentences: the file is read-only, the folder
// cannot be written or made, another program holds the lock (which) or a lock file
// was left behind (where, and when it may be deleted), the disk is full ...
std::string SaveRefusalText(const ReplaceRefusal& refusal, const std::filesystem::path& file);

}  // namespace model
