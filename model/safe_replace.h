#pragma once

// Crash-safe replacing of a small text file: the whole text is read, edited and
// written back under a folder lock, through a temporary file and a rename.
// The reading side (ReadFileTextOrError) is in file_read.h.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/file_lock.h"
#include "model/file_read.h"

namespace model {

// Gives the new text of a file from its current one ("" for a missing file), or
// nothing to refuse the replace.
using TextEdit = std::function<std::optional<std::string>(std::string_view text)>;

// Replaces the text of file by edit(its text) as one read-modify-write: under an
// exclusive lock on the file's folder, the new text goes to a temporary file in the
// same folder, is flushed with fsync and renamed over the old file, so that a crash
// at any moment leaves either the old or the new file whole, and the folder is
// flushed after the rename.
// - Locking: a save never goes ahead unlocked. The folder's flock is waited for in
//   the kernel, no polling, for at most SystemCalls().lockWait (LockUntil); a wait
//   cut short by a signal goes on within the same deadline. Where the file system
//   has no flock, the lock is a lock file NAME.lock beside the file, made with O_EXCL
//   and removed afterwards; one older than kStaleAfter counts as left by a killed
//   writer and is removed (LockFile). The file itself is flocked too before it is
//   read, as its readers flock it (ReadFileTextOrError).
// - What is kept: the file's permission bits, its extended attributes (ACLs among
//   them) and, where allowed, its owner and group; a new file gets mode 0600.
// - Symbolic links are followed as the kernel follows them, a relative link from
//   its own folder, and the file the chain ends at is replaced, or created where
//   it does not exist yet; the links stay as they are. A chain of more than
//   kMaxLinkHops links is refused.
// - A file with more than one hard link is rewritten in place instead, under its
//   own lock so that readers see it whole, flushed with fsync, as a rename would
//   split it from its other names. It is cut to the new length before the flush;
//   a crash in the middle of that write may leave it part old and part new, or the
//   new text and a tail of NUL bytes, which the next save drops with any NUL tail.
//   A disk too full for the new text refuses before the file changes.
// - Temporary files of this program's own naming (".NAME.tmp-" and six letters or
//   digits) left by a writer that was killed are removed, only under the lock and
//   only when older than kStaleAfter (RemoveStaleTemporaries).
// - An edit that would not change the file's bytes checks everything up to the edit
//   but leaves the file untouched and returns true, also in a folder that may not
//   be written, where a real change is refused unless the file has more than one
//   hard link: the rename needs a new file in the folder.
// Returns false, leaving the file byte for byte as it was and no temporary file
// behind, when the replace is refused: the folder the file is or would be in does
// not exist or may not be written, the file may not be written (a file whose
// permission bits allow nobody to write it is read-only, also for root), is not a
// regular file or is larger than kMaxReplaceFileSize, the new text would be larger
// than that, an extended attribute cannot be kept, the lock stays taken by another
// writer past the wait, edit refuses, or any step fails (a full disk included).
bool ReplaceFileText(const std::filesystem::path& file, const TextEdit& edit);

// Why a replace was refused.
struct ReplaceRefusal {
    enum class Kind {
        kNoFolder,           // the folder the file is or would be in does not exist
        kFolderNotWritable,  // no new file can be made in the folder (permissions, read-only mount)
        kReadOnly,           // the file may not be written
        kNotRegularFile,     // a folder, FIFO or device at the file's path
        kTooLarge,           // the file or its new text is larger than kMaxReplaceFileSize
        kLinkLoop,           // a chain of links longer than kMaxLinkHops, or a broken step
        kLocked,             // the lock stayed taken past the wait: holder says by whom
        kDiskFull,           // no room on the disk or in the user's quota
        kEditRefused,        // edit gave nothing
        kOther,              // any other failure: error
    };
    Kind kind = Kind::kOther;
    int error = 0;  // errno where there is one
    LockHolder holder{};
};

// ReplaceFileText, saying why it was refused: nothing when the file was replaced (or
// already held the new text).
std::optional<ReplaceRefusal> TryReplaceFileText(const std::filesystem::path& file,
                                                 const TextEdit& edit);

}  // namespace model
