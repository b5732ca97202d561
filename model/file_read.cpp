#include "model/file_read.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/file_descriptor.h"
#include "model/file_lock.h"
#include "model/file_system.h"

namespace model {

namespace {

// Where the file system has no flock, a writer holds a lock file beside the file's
// last link instead; a reader holds it too while it reads, so that no writer can
// start to write the file in place between a look and the read. A reader that may
// not make a lock file (a folder it may not write) waits for no live one to be
// there instead, which is all it can do.
class ReadLockWithoutFlock {
  public:
    ReadLockWithoutFlock(const std::filesystem::path& file,
                         std::chrono::steady_clock::time_point deadline) {
        const std::optional<std::filesystem::path> target = FinalLinkTarget(file);
        if (!target) {
            return;
        }
        const std::filesystem::path dir =
            target->has_parent_path() ? target->parent_path() : std::filesystem::path(".");
        dirfd_.Reset(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dirfd_.get() < 0) {
            return;
        }
        const std::string name = target->filename().string();
        lock_.emplace(dirfd_.get(), name, deadline);
        if (lock_->locked()) {
            return;
        }
        const int error = lock_->error();
        if (error == EACCES || error == EROFS || error == EPERM) {
            lock_.reset();
            ok_ = WaitForNoLockFile(dirfd_.get(), name, deadline);
            return;
        }
        ok_ = false;
        holder_ = lock_->holder();
    }
    bool ok() const { return ok_; }
    const LockHolder& holder() const { return holder_; }

  private:
    FileDescriptor dirfd_;
    std::optional<LockFile> lock_;
    bool ok_ = true;
    LockHolder holder_;
};

}  // namespace

int OpenForReading(int dirfd, const char* name, int flags) {
    return ::openat(dirfd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags);
}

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

std::variant<std::string, FileReadError> ReadFileTextOrError(
    const std::filesystem::path& file, std::chrono::steady_clock::time_point deadline) {
    try {
        FileDescriptor fd(OpenForReading(AT_FDCWD, file.c_str()));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
            return FileReadError{FileReadError::Kind::kSystem, errno};
        }
        std::optional<ReadLockWithoutFlock> lock_file;
        if (S_ISREG(st.st_mode)) {
            const LockResult lock = LockUntil(fd.get(), LOCK_SH, deadline);
            if (lock == LockResult::kBusy) {
                return FileReadError{FileReadError::Kind::kSystem, EWOULDBLOCK,
                                     FlockHolderOf(fd.get())};
            }
            if (lock == LockResult::kNoLocks) {
                lock_file.emplace(file, deadline);
                if (!lock_file->ok()) {
                    return FileReadError{FileReadError::Kind::kSystem, EWOULDBLOCK,
                                         lock_file->holder()};
                }
            }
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

std::variant<std::string, FileReadError> ReadFileTextOrError(const std::filesystem::path& file) {
    return ReadFileTextOrError(file, LockDeadline());
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::variant<std::string, FileReadError> text = ReadFileTextOrError(file);
    if (std::string* read = std::get_if<std::string>(&text)) {
        return std::move(*read);
    }
    return std::nullopt;
}

}  // namespace model
