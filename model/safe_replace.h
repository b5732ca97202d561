#pragma once

// Crash-safe replacing of a small text file: the whole text is read, edited and
// written back under a folder lock, through a temporary file and a rename.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace model {

// Files larger than this are not read (a read gives nothing) and not replaced (a
// replace is refused): such a file is not one this program wrote, and holding it
// whole in memory once per edit would make a load or a save crawl.
inline constexpr std::uintmax_t kMaxReplaceFileSize = 50u * 1024 * 1024;

// The whole text of a file, or nothing when it is missing, is not a regular file,
// cannot be read or is larger than kMaxReplaceFileSize. Never blocks on a FIFO or
// device and never throws.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

// Why a file could not be read whole: a system error (errno; EISDIR for a folder),
// a file that is not a regular file (a FIFO or device), or one larger than
// kMaxReplaceFileSize.
struct FileReadError {
    enum class Kind { kSystem, kNotRegularFile, kTooLarge };
    Kind kind;
    int error = 0;  // errno, for kSystem
};

// ReadFileText's text, or why there is none. The file is opened once, and what is
// checked is what is read. ReadFileTextOrError("/") -> {kSystem, EISDIR}
std::variant<std::string, FileReadError> ReadFileTextOrError(const std::filesystem::path& file);

// Gives the new text of a file from its current one ("" for a missing file), or
// nothing to refuse the replace.
using TextEdit = std::function<std::optional<std::string>(std::string_view text)>;

// Replaces the text of file by edit(its text) as one read-modify-write: under an
// exclusive flock on the file's folder (waiting at most a few seconds for another
// writer), the new text goes to a temporary file in the same folder, is flushed
// with fsync and renamed over the old file, so that a crash at any moment leaves
// either the old or the new file whole, and the folder is flushed after the rename.
// - What is kept: the file's permission bits, its extended attributes (ACLs among
//   them) and, where allowed, its owner and group; a new file gets mode 0600.
// - Symbolic links are followed as the kernel follows them, a relative link from
//   its own folder, and the file the chain ends at is replaced, or created where
//   it does not exist yet; the links stay as they are. A chain of more than
//   kMaxLinkHops links is refused.
// - A file with more than one hard link is rewritten in place instead (same
//   locking, flushed with fsync), as a rename would split it from its other names.
//   A crash in the middle of that write may leave the file part old and part new;
//   a disk too full for the new text refuses before the file changes.
// - Temporary files of this program's own naming (".NAME.tmp-" and six letters or
//   digits) left by a writer that was killed are removed, only under the lock:
//   where the file system cannot lock, the replace goes ahead unlocked, and leaves
//   them, as they may be another writer's in the middle of its save.
// - An edit that would not change the file's bytes checks everything up to the edit
//   but leaves the file untouched and returns true, also in a folder that may not
//   be written, where a real change is refused unless the file has more than one
//   hard link: the rename needs a new file in the folder.
// Returns false, leaving the file as it was and no temporary file behind, when the
// replace is refused: the folder the file is or would be in does not exist or may
// not be written, the file may not be written (a file whose permission bits allow
// nobody to write it is read-only, also for root), is not a regular file or is
// larger than kMaxReplaceFileSize, an extended attribute cannot be kept, the lock
// stays taken by another writer, edit refuses, or any step fails (a full disk
// included).
bool ReplaceFileText(const std::filesystem::path& file, const TextEdit& edit);

}  // namespace model
