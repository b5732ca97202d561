#include "model/safe_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "model/file_system.h"

namespace model {

namespace {

// Reads a whole regular file of at most kMaxReplaceFileSize bytes from an open
// descriptor; the descriptor is left open. Returns why it could not.
std::optional<FileReadError> ReadWhole(int fd, const struct stat& st, std::string& out) {
    if (S_ISDIR(st.st_mode)) {
        return FileReadError{FileReadError::Kind::kSystem, EISDIR};
    }
    if (!S_ISREG(st.st_mode)) {
        return FileReadError{FileReadError::Kind::kNotRegularFile};
    }
    const FileReadError tooLarge{FileReadError::Kind::kTooLarge};
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxReplaceFileSize) {
        return tooLarge;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    // The size is checked again while reading: the file may grow under us.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileReadError{FileReadError::Kind::kSystem, errno};
        }
        if (n == 0) {
            return std::nullopt;
        }
        if (out.size() + static_cast<std::size_t>(n) > kMaxReplaceFileSize) {
            return tooLarge;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    // Returns false when close reports an error (a delayed write failure).
    bool Close() {
        if (fd_ < 0) {
            return true;
        }
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

  private:
    int fd_;
};

// O_NONBLOCK keeps a FIFO or a device at the path from blocking the open. A replace
// adds O_NOFOLLOW: its path is the end of the link chain, so a link found there now
// was put in meanwhile.
int OpenForReading(int dirfd, const char* name, int flags = 0) {
    return ::openat(dirfd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags);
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

enum class FolderLock { kLocked, kNoLocks, kBusy };

// Waits a bounded time for the folder lock, so that a stopped or hung second copy
// of the program cannot freeze this one. Where the file system cannot lock at all
// (some network mounts), the write goes ahead unlocked rather than never.
FolderLock LockFolder(int dirfd) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(5);
    for (;;) {
        if (SystemCalls().flock(dirfd, LOCK_EX | LOCK_NB) == 0) {
            return FolderLock::kLocked;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return FolderLock::kNoLocks;
        }
        if (steady_clock::now() >= deadline) {
            return FolderLock::kBusy;
        }
        std::this_thread::sleep_for(milliseconds(2));
    }
}

// The names mkostemp makes from a prefix: exactly six letters or digits after it.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) {
        return false;
    }
    for (const char c : name.substr(prefix.size())) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// A writer killed between creating its temporary file and renaming it leaves the
// file behind. Under the lock no other writer is mid-write, so any such file is
// stale; without the lock it may be another writer's file in the middle of a save.
void RemoveStaleTemporaries(int dirfd, std::string_view prefix) {
    const int fd = ::dup(dirfd);
    if (fd < 0) {
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryName(entry->d_name, prefix)) {
            stale.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : stale) {
        ::unlinkat(dirfd, name.c_str(), 0);
    }
}

// The file a new text is written to, in the replaced file's folder so that the
// rename replacing the old file is atomic. Removed again unless renamed.
class TemporaryFile {
  public:
    TemporaryFile(int dirfd, const std::filesystem::path& dir, const std::string& prefix)
        : dirfd_(dirfd) {
        std::string pattern = (dir / (prefix + "XXXXXX")).string();
        fd_.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
        if (fd_.get() >= 0) {
            name_ = std::filesystem::path(pattern).filename().string();
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        fd_.Close();
        if (!renamed_ && !name_.empty()) {
            ::unlinkat(dirfd_, name_.c_str(), 0);
        }
    }

    bool ok() const { return fd_.get() >= 0; }
    int fd() const { return fd_.get(); }
    bool Close() { return fd_.Close(); }
    bool RenameTo(const std::string& name) {
        if (::renameat(dirfd_, name_.c_str(), dirfd_, name.c_str()) != 0) {
            return false;
        }
        renamed_ = true;
        return true;
    }

  private:
    int dirfd_;
    FileDescriptor fd_;
    std::string name_;
    bool renamed_ = false;
};

// Rewrites a file that has more hard links in place, as renaming a new file over
// one of its names would split it from the others. Room for a longer text is taken
// first, so that a full disk refuses before a byte of the file changes; a write that
// fails later puts the old text back as far as the disk lets it.
bool WriteInPlace(int dirfd, const std::string& name, const struct stat& st,
                  std::string_view old_text, std::string_view new_text) {
    FileDescriptor fd(
        ::openat(dirfd, name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat now {};
    if (fd.get() < 0 || ::fstat(fd.get(), &now) != 0 || now.st_dev != st.st_dev ||
        now.st_ino != st.st_ino) {
        return false;
    }
    const auto old_size = static_cast<off_t>(old_text.size());
    const auto new_size = static_cast<off_t>(new_text.size());
    if (new_size > old_size && ::posix_fallocate(fd.get(), 0, new_size) != 0) {
        (void)::ftruncate(fd.get(), old_size);
        return false;
    }
    if (WriteAllAt(fd.get(), new_text, 0) &&
        (new_size >= old_size || ::ftruncate(fd.get(), new_size) == 0) &&
        SystemCalls().fsync(fd.get()) == 0) {
        return true;
    }
    (void)WriteAllAt(fd.get(), old_text, 0);
    (void)::ftruncate(fd.get(), old_size);
    (void)SystemCalls().fsync(fd.get());
    return false;
}

}  // namespace

std::variant<std::string, FileReadError> ReadFileTextOrError(const std::filesystem::path& file) {
    try {
        FileDescriptor fd(OpenForReading(AT_FDCWD, file.c_str()));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
            return FileReadError{FileReadError::Kind::kSystem, errno};
        }
        std::string text;
        if (const std::optional<FileReadError> error = ReadWhole(fd.get(), st, text)) {
            return *error;
        }
        return text;
    } catch (...) {
        return FileReadError{FileReadError::Kind::kSystem, ENOMEM};
    }
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::variant<std::string, FileReadError> text = ReadFileTextOrError(file);
    if (std::string* read = std::get_if<std::string>(&text)) {
        return std::move(*read);
    }
    return std::nullopt;
}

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
        const FolderLock lock = LockFolder(dirfd.get());
        if (lock == FolderLock::kBusy) {
            return false;
        }
        const std::string temporary_prefix = "." + name + ".tmp-";
        if (lock == FolderLock::kLocked) {
            RemoveStaleTemporaries(dirfd.get(), temporary_prefix);
        }

        std::string text;
        struct stat st {};
        FileDescriptor old_file(OpenForReading(dirfd.get(), name.c_str(), O_NOFOLLOW));
        const bool exists = old_file.get() >= 0;
        if (!exists) {
            if (errno != ENOENT) {
                return false;
            }
        } else {
            if (::fstat(old_file.get(), &st) != 0 ||
                ReadWhole(old_file.get(), st, text).has_value()) {
                return false;
            }
            // Permission checks alone pass for root, so a file that nobody may
            // write counts as read-only by its bits, like a read-only attribute.
            if ((st.st_mode & 0222) == 0 ||
                ::faccessat(dirfd.get(), name.c_str(), W_OK, AT_EACCESS) != 0) {
                return false;
            }
        }

        const std::optional<std::string> new_text = edit(text);
        if (!new_text) {
            return false;
        }
        // The file already says this: rewriting it would give the same bytes at the
        // cost of an fsync, and a settings save mostly repeats keys that did not change.
        if (exists && *new_text == text) {
            return true;
        }
        if (exists && st.st_nlink > 1) {
            return WriteInPlace(dirfd.get(), name, st, text, *new_text);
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
