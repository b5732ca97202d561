#include "cli/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/safe_replace.h"

namespace cli {

namespace {

FileError SystemError(int error) {
    return {std::strerror(error)};
}

FileError TooLarge() {
    return {"soubor je větší než " + std::to_string(model::kMaxReplaceFileSize / (1024 * 1024)) +
            " MiB"};
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::variant<std::string, FileError> ReadFileOnce(const std::string& path) {
    // O_NONBLOCK: a FIFO at the path must not hang the open; it is refused below.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        return SystemError(errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return SystemError(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return SystemError(EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        return FileError{"není obyčejný soubor"};
    }
    if (static_cast<std::uintmax_t>(st.st_size) > model::kMaxReplaceFileSize) {
        return TooLarge();
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemError(errno);
        }
        if (n == 0) {
            return text;
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(n) > model::kMaxReplaceFileSize) {
            return TooLarge();
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace cli
