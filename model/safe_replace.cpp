#include "model/safe_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "model/file_descriptor.h"
#include "model/file_lock.h"
#include "model/file_system.h"
#include "model/temporary_file.h"

namespace model {

namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteAllAt(int fd, std::string_view data, off_t offset) {
    while (!data.empty()) {
        const ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// Rewrites a file that has more hard links in place, as renaming a new file over
// one of its names would split it from the others. The caller holds the file's own
// lock, so no reader sees the write half done. Room for a longer text is taken
// first, so that a full disk refuses before a byte of the file changes. A shorter
// text is written with NUL bytes over the rest of the old one in the same write,
// and the file is cut to the new length before the flush: a crash before the cut
// leaves the new text and a tail of NULs, which the next save drops, never a tail
// of old lines. A write that fails puts the old text back as far as the disk lets it.
bool WriteInPlace(int dirfd, const std::string& name, const struct stat& st,
                  std::string_view old_text, std::string_view new_text) {
    FileDescriptor fd(
        ::openat(dirfd, name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat now {};
    if (fd.get() < 0 || ::fstat(fd.get(), &now) != 0 || now.st_dev != st.st_dev ||
        now.st_ino != st.st_ino) {
        return false;
    }
    const auto old_size = static_cast<off_t>(now.st_size);
    const auto new_size = static_cast<off_t>(new_text.size());
    if (new_size > old_size && ::posix_fallocate(fd.get(), 0, new_size) != 0) {
        (void)::ftruncate(fd.get(), old_size);
        return false;
    }
    std::string padded(new_text);
    if (new_size < old_size) {
        padded.resize(static_cast<std::size_t>(old_size), '\0');
    }
    if (WriteAllAt(fd.get(), padded, 0) && ::ftruncate(fd.get(), new_size) == 0 &&
        SystemCalls().fsync(fd.get()) == 0) {
        return true;
    }
    (void)WriteAllAt(fd.get(), old_text, 0);
    (void)::ftruncate(fd.get(), static_cast<off_t>(old_text.size()));
    (void)SystemCalls().fsync(fd.get());
    return false;
}

// What a crash in the middle of an in-place write leaves after the text: NUL bytes,
// which no text this program writes holds.
std::string_view WithoutJunkTail(std::string_view text) {
    const std::size_t end = text.find_last_not_of('\0');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The exclusive lock on a folder for a replace: its flock, or where the file system
// has none, the lock file beside the file. locked() is false when neither could be
// taken by the deadline.
class FolderLock {
  public:
    FolderLock(int dirfd, const std::string& name,
               std::chrono::steady_clock::time_point deadline)
        : result_(LockUntil(dirfd, LOCK_EX, deadline)) {
        if (result_ == LockResult::kNoLocks) {
            file_.emplace(dirfd, name, deadline);
        }
    }
    bool locked() const {
        return result_ == LockResult::kLocked || (file_ && file_->locked());
    }
    // Whether the file itself can take a flock too.
    bool flocks() const { return result_ == LockResult::kLocked; }

  private:
    LockResult result_;
    std::optional<LockFile> file_;
};

}  // namespace

bool ReplaceFileText(const std::filesystem::path& file, const TextEdit& edit) {
    try {
        namespace fs = std::filesystem;
        // Replacing a symbolic link by a regular file would cut it off from its
        // target (a dotfiles folder, say), so the end of the chain is what gets
        // written, also where it does not exist yet.
        const std::optional<fs::path> target = FinalLinkTarget(file);
        if (!target) {
            return false;
        }
        const fs::path dir = target->has_parent_path() ? target->parent_path() : fs::path(".");
        const std::string name = target->filename().string();
        if (name.empty() || name == "." || name == "..") {
            return false;
        }

        FileDescriptor dirfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dirfd.get() < 0) {
            return false;
        }
        const auto deadline = LockDeadline();
        const FolderLock lock(dirfd.get(), name, deadline);
        if (!lock.locked()) {
            return false;
        }
        const std::string temporary_prefix = TemporaryPrefix(name);
        RemoveStaleTemporaries(dirfd.get(), temporary_prefix);

        std::string raw_text;
        struct stat st {};
        FileDescriptor old_file(OpenForReading(dirfd.get(), name.c_str(), O_NOFOLLOW));
        const bool exists = old_file.get() >= 0;
        if (!exists) {
            if (errno != ENOENT) {
                return false;
            }
        } else {
            // The file's own lock keeps its readers out of an in-place write, and
            // writers that reach it by another hard link out of this one's edit.
            if (::fstat(old_file.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
                (lock.flocks() && LockUntil(old_file.get(), LOCK_EX, deadline) == LockResult::kBusy) ||
                ReadWhole(old_file.get(), st, raw_text).has_value()) {
                return false;
            }
            // Permission checks alone pass for root, so a file that nobody may
            // write counts as read-only by its bits, like a read-only attribute.
            if ((st.st_mode & 0222) == 0 ||
                ::faccessat(dirfd.get(), name.c_str(), W_OK, AT_EACCESS) != 0) {
                return false;
            }
        }
        const std::string_view text = WithoutJunkTail(raw_text);

        const std::optional<std::string> new_text = edit(text);
        // A text the reader would refuse is never written: the file would then
        // read as nothing, and every later save be refused.
        if (!new_text || new_text->size() > kMaxReplaceFileSize) {
            return false;
        }
        // The file already says this: rewriting it would give the same bytes at the
        // cost of an fsync, and a settings save mostly repeats keys that did not change.
        if (exists && *new_text == raw_text) {
            return true;
        }
        if (exists && st.st_nlink > 1) {
            return WriteInPlace(dirfd.get(), name, st, raw_text, *new_text);
        }

        TemporaryFile temporary(dirfd.get(), dir, temporary_prefix);
        if (!temporary.ok()) {
            return false;
        }
        if (exists) {
            if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
                // Only root may hand the file back to its owner; others keep their
                // own. Done before fchmod, as a change of owner clears set-ID bits.
                (void)::fchown(temporary.fd(), st.st_uid, st.st_gid);
            }
            // Before fchmod too: the mode then settles an ACL's mask exactly as the
            // old file had it.
            if (!CopyExtendedAttributes(old_file.get(), temporary.fd())) {
                return false;
            }
        }
        if (::fchmod(temporary.fd(), exists ? (st.st_mode & 07777) : 0600) != 0) {
            return false;
        }
        if (!WriteAll(temporary.fd(), *new_text) || SystemCalls().fsync(temporary.fd()) != 0 ||
            !temporary.Close() || !temporary.RenameTo(name)) {
            return false;
        }
        // Makes the rename itself durable. The new file is already whole in place
        // by now, so a failure here changes nothing that could be reported usefully.
        (void)SystemCalls().fsync(dirfd.get());
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace model
