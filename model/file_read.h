#pragma once

// Reading a small text file whole, as the settings file's writers leave it.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "model/file_lock.h"

namespace model {

// Files larger than this are not read (a read gives nothing) and not replaced (a
// replace is refused, and so is one whose new text would be larger): such a file is
// not one this program wrote, and holding it whole in memory once per edit would
// make a load or a save crawl.
#ifdef TALVORAN_MAX_REPLACE_FILE_SIZE
inline constexpr std::uintmax_t kMaxReplaceFileSize = TALVORAN_MAX_REPLACE_FILE_SIZE;
#else
inline constexpr std::uintmax_t kMaxReplaceFileSize = 50u * 1024 * 1024;
#endif

// Why a file could not be read whole: a system error (errno; EISDIR for a folder,
// EWOULDBLOCK for a file a writer kept locked past the lock wait), a file that is
// not a regular file (a FIFO or device), or one larger than kMaxReplaceFileSize.
struct FileReadError {
    enum class Kind { kSystem, kNotRegularFile, kTooLarge };
    Kind kind;
    int error = 0;  // errno, for kSystem
    LockHolder holder{};  // for EWOULDBLOCK: who held the lock
};

// The whole text of a regular file, or why there is none. The file is opened once,
// and what is checked is what is read. It is read under a shared flock, so that a
// file rewritten in place (ReplaceFileText, for a hard-linked file) is read either
// before or after the write, never half way; where the file system has no flock,
// the reader holds the writers' lock file (LockFile) while it reads instead, the
// lock file of the name it reads by, which is the writers' where they use the
// same name (another hard link's name has a lock file of its own). Never
// blocks on a FIFO or device, waits for a writer until deadline (SystemCalls().lockWait
// from now unless given), and never throws.
// ReadFileTextOrError("/") -> {kSystem, EISDIR}
std::variant<std::string, FileReadError> ReadFileTextOrError(
    const std::filesystem::path& file, std::chrono::steady_clock::time_point deadline);
std::variant<std::string, FileReadError> ReadFileTextOrError(const std::filesystem::path& file);

// ReadFileTextOrError's text, or nothing when there is none.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

// Reads a whole regular file of at most kMaxReplaceFileSize bytes from an open
// descriptor whose fstat is st, without locking; the descriptor is left open.
// Returns why it could not.
std::optional<FileReadError> ReadWhole(int fd, const struct stat& st, std::string& out);

// Opens name in the folder dirfd for reading; O_NONBLOCK keeps a FIFO or a device
// at the path from blocking the open. flags are added (O_NOFOLLOW, say).
int OpenForReading(int dirfd, const char* name, int flags = 0);

}  // namespace model
