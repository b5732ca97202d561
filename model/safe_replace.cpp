#include "model/safe_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>

#include "model/file_descriptor.h"
#include "model/file_lock.h"
#include "model/file_system.h"
#include "model/temporary_file.h"

namespace model {

namespace {

// A refusal for a failed step, by its errno: denied is what a permission error means
// at that step.
ReplaceRefusal Refusal(int error, ReplaceRefusal::Kind denied) {
    using Kind = ReplaceRefusal::Kind;
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return {Kind::kDiskFull, error};
        case EACCES:
        case EPERM:
        case EROFS:
            return {denied, error};
        case ELOOP:
            return {Kind::kLinkLoop, error};
        case ENOENT:
        case ENOTDIR:
            return {Kind::kNoFolder, error};
        default:
            return {Kind::kOther, error};
    }
}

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
int WriteInPlace(int dirfd, const std::string& name, const struct stat& st,
                  std::string_view old_text, std::string_view new_text) {
    FileDescriptor fd(
        ::openat(dirfd, name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat now {};
    if (fd.get() < 0 || ::fstat(fd.get(), &now) != 0) {
        return errno;
    }
    if (now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        return ESTALE;
    }
    const auto old_size = static_cast<off_t>(now.st_size);
    const auto new_size = static_cast<off_t>(new_text.size());
    if (new_size > old_size) {
        if (const int error = ::posix_fallocate(fd.get(), 0, new_size); error != 0) {
            (void)::ftruncate(fd.get(), old_size);
            return error;
        }
    }
    std::string padded(new_text);
    if (new_size < old_size) {
        padded.resize(static_cast<std::size_t>(old_size), '\0');
    }
    if (WriteAllAt(fd.get(), padded, 0) && ::ftruncate(fd.get(), new_size) == 0 &&
        SystemCalls().fsync(fd.get()) == 0) {
        return 0;
    }
    const int error = errno;
    (void)WriteAllAt(fd.get(), old_text, 0);
    (void)::ftruncate(fd.get(), static_cast<off_t>(old_text.size()));
    (void)SystemCalls().fsync(fd.get());
    return error == 0 ? EIO : error;
}

// What a crash in the middle of an in-place write leaves after the text: NUL bytes,
// which no text this program writes holds.
std::string_view WithoutJunkTail(std::string_view text) {
    const std::size_t end = text.find_last_not_of('\0');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The exclusive lock on a folder for a replace: its flock, or where the file system
// has none, the lock file beside the file. locked() is false when neither could be
// taken by the deadline; refusal() then says why.
class FolderLock {
  public:
    FolderLock(int dirfd, const std::string& name,
               std::chrono::steady_clock::time_point deadline)
        : dirfd_(dirfd), result_(LockUntil(dirfd, LOCK_EX, deadline)) {
        if (result_ == LockResult::kNoLocks) {
            file_.emplace(dirfd, name, deadline);
        }
    }
    bool locked() const {
        return result_ == LockResult::kLocked || (file_ && file_->locked());
    }
    // Whether the file itself can take a flock too.
    bool flocks() const { return result_ == LockResult::kLocked; }

    ReplaceRefusal refusal() const {
        if (!file_) {
            return {ReplaceRefusal::Kind::kLocked, EWOULDBLOCK, FlockHolderOf(dirfd_)};
        }
        if (const int error = file_->error(); error != 0) {
            return Refusal(error, ReplaceRefusal::Kind::kFolderNotWritable);
        }
        return {ReplaceRefusal::Kind::kLocked, EWOULDBLOCK, file_->holder()};
    }

  private:
    int dirfd_;
    LockResult result_;
    std::optional<LockFile> file_;
};

}  // namespace

std::optional<ReplaceRefusal> TryReplaceFileText(const std::filesystem::path& file,
                                                 const TextEdit& edit) {
    using Kind = ReplaceRefusal::Kind;
    try {
        namespace fs = std::filesystem;
        // Replacing a symbolic link by a regular file would cut it off from its
        // target (a dotfiles folder, say), so the end of the chain is what gets
        // written, also where it does not exist yet.
        const std::optional<fs::path> target = FinalLinkTarget(file);
        if (!target) {
            return ReplaceRefusal{Kind::kLinkLoop, ELOOP};
        }
        const fs::path dir = target->has_parent_path() ? target->parent_path() : fs::path(".");
        const std::string name = target->filename().string();
        if (name.empty() || name == "." || name == "..") {
            return ReplaceRefusal{Kind::kNotRegularFile, EISDIR};
        }

        FileDescriptor dirfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dirfd.get() < 0) {
            return Refusal(errno, Kind::kFolderNotWritable);
        }
        const auto deadline = LockDeadline();
        const FolderLock lock(dirfd.get(), name, deadline);
        if (!lock.locked()) {
            return lock.refusal();
        }
        const std::string temporary_prefix = TemporaryPrefix(name);
        RemoveStaleTemporaries(dirfd.get(), temporary_prefix);

        std::string raw_text;
        struct stat st {};
        FileDescriptor old_file(OpenForReading(dirfd.get(), name.c_str(), O_NOFOLLOW));
        const bool exists = old_file.get() >= 0;
        if (!exists) {
            if (errno != ENOENT) {
                return Refusal(errno, Kind::kReadOnly);
            }
        } else {
            if (::fstat(old_file.get(), &st) != 0) {
                return Refusal(errno, Kind::kReadOnly);
            }
            if (!S_ISREG(st.st_mode)) {
                return ReplaceRefusal{Kind::kNotRegularFile, S_ISDIR(st.st_mode) ? EISDIR : 0};
            }
            // The file's own lock keeps its readers out of an in-place write, and
            // writers that reach it by another hard link out of this one's edit.
            if (lock.flocks() &&
                LockUntil(old_file.get(), LOCK_EX, deadline) == LockResult::kBusy) {
                return ReplaceRefusal{Kind::kLocked, EWOULDBLOCK, FlockHolderOf(old_file.get())};
            }
            if (const std::optional<FileReadError> error =
                    ReadWhole(old_file.get(), st, raw_text)) {
                if (error->kind == FileReadError::Kind::kTooLarge) {
                    return ReplaceRefusal{Kind::kTooLarge};
                }
                return Refusal(error->error, Kind::kReadOnly);
            }
            // Permission checks alone pass for root, so a file that nobody may
            // write counts as read-only by its bits, like a read-only attribute.
            if ((st.st_mode & 0222) == 0) {
                return ReplaceRefusal{Kind::kReadOnly, EACCES};
            }
            if (::faccessat(dirfd.get(), name.c_str(), W_OK, AT_EACCESS) != 0) {
                return Refusal(errno, Kind::kReadOnly);
            }
        }
        const std::string_view text = WithoutJunkTail(raw_text);

        const std::optional<std::string> new_text = edit(text);
        // A text the reader would refuse is never written: the file would then
        // read as nothing, and every later save be refused.
        if (!new_text) {
            return ReplaceRefusal{Kind::kEditRefused};
        }
        if (new_text->size() > kMaxReplaceFileSize) {
            return ReplaceRefusal{Kind::kTooLarge};
        }
        // The file already says this: rewriting it would give the same bytes at the
        // cost of an fsync, and a settings save mostly repeats keys that did not change.
        if (exists && *new_text == raw_text) {
            return std::nullopt;
        }
        if (exists && st.st_nlink > 1) {
            if (const int error = WriteInPlace(dirfd.get(), name, st, raw_text, *new_text)) {
                return Refusal(error, Kind::kReadOnly);
            }
            return std::nullopt;
        }

        TemporaryFile temporary(dirfd.get(), dir, temporary_prefix);
        if (!temporary.ok()) {
            return Refusal(errno, Kind::kFolderNotWritable);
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
                return Refusal(errno, Kind::kOther);
            }
        }
        if (::fchmod(temporary.fd(), exists ? (st.st_mode & 07777) : 0600) != 0) {
            return Refusal(errno, Kind::kOther);
        }
        if (!WriteAll(temporary.fd(), *new_text) || SystemCalls().fsync(temporary.fd()) != 0 ||
            !temporary.Close()) {
            return Refusal(errno, Kind::kOther);
        }
        if (!temporary.RenameTo(name)) {
            return Refusal(errno, Kind::kFolderNotWritable);
        }
        // Makes the rename itself durable. The new file is already whole in place
        // by now, so a failure here changes nothing that could be reported usefully.
        (void)SystemCalls().fsync(dirfd.get());
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return ReplaceRefusal{Kind::kOther, ENOMEM};
    } catch (...) {
        return ReplaceRefusal{Kind::kOther};
    }
}

bool ReplaceFileText(const std::filesystem::path& file, const TextEdit& edit) {
    return !TryReplaceFileText(file, edit).has_value();
}

}  // namespace model
