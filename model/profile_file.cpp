#include "model/profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace model {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

enum class LineKind { kBlank, kComment, kHeader, kEntry };

struct Line {
    std::size_t begin = 0;        // first byte of the line
    std::size_t content_end = 0;  // where its line end (LF or CR LF) starts
    std::size_t end = 0;  // past its line end; equals content_end on a last line without one
    LineKind kind = LineKind::kBlank;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // entry value, trimmed, still quoted
};

// Splits INI text into classified lines. Both the reader and the writer use it,
// so that a written key is found again by exactly the same rules.
class LineScanner {
  public:
    explicit LineScanner(std::string_view text)
        : text_(text), pos_(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

    bool Next(Line& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        line.begin = pos_;
        const std::size_t lf = text_.find('\n', pos_);
        if (lf == std::string_view::npos) {
            line.content_end = line.end = text_.size();
        } else {
            line.content_end = (lf > pos_ && text_[lf - 1] == '\r') ? lf - 1 : lf;
            line.end = lf + 1;
        }
        pos_ = line.end;
        Classify(Trim(text_.substr(line.begin, line.content_end - line.begin)), line);
        return true;
    }

  private:
    static void Classify(std::string_view trimmed, Line& line) {
        line.name = line.value = {};
        if (trimmed.empty()) {
            line.kind = LineKind::kBlank;
        } else if (trimmed.front() == ';') {
            line.kind = LineKind::kComment;
        } else if (trimmed.front() == '[') {
            line.kind = LineKind::kHeader;
            const std::string_view rest = trimmed.substr(1);
            line.name = Trim(rest.substr(0, rest.find(']')));
        } else {
            line.kind = LineKind::kEntry;
            const std::size_t eq = trimmed.find('=');
            line.name = Trim(trimmed.substr(0, eq));
            if (eq != std::string_view::npos) {
                line.value = Trim(trimmed.substr(eq + 1));
            }
        }
    }

    std::string_view text_;
    std::size_t pos_;
};

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsWritableName(std::string_view name) {
    return !name.empty() && Trim(name).size() == name.size() && !HasLineBreakOrNul(name);
}

bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
    return IsWritableName(section) && section.find(']') == std::string_view::npos &&
           IsWritableName(key) && key.find('=') == std::string_view::npos && key.front() != '[' &&
           key.front() != ';' && !HasLineBreakOrNul(value) && Trim(value).size() == value.size() &&
           Unquote(value).size() == value.size() && value.size() <= kMaxProfileValue;
}

enum class FileRead { kOk, kFailed };

// Reads a whole regular file of at most kMaxProfileFileSize bytes from an open
// descriptor; the descriptor is left open.
FileRead ReadWhole(int fd, const struct stat& st, std::string& out) {
    if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > kMaxProfileFileSize) {
        return FileRead::kFailed;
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
            return FileRead::kFailed;
        }
        if (n == 0) {
            return FileRead::kOk;
        }
        if (out.size() + static_cast<std::size_t>(n) > kMaxProfileFileSize) {
            return FileRead::kFailed;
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

// O_NONBLOCK keeps a FIFO or a device at the settings path from blocking the open.
int OpenForReading(int dirfd, const char* name) {
    return ::openat(dirfd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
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

// Waits a bounded time for the folder lock, so that a stopped or hung second copy
// of the program cannot freeze this one. Where the file system cannot lock at all
// (some network mounts), the write goes ahead unlocked rather than never.
bool LockFolder(int dirfd) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(5);
    for (;;) {
        if (::flock(dirfd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return true;
        }
        if (steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(2));
    }
}

// A writer killed between creating its temporary file and renaming it leaves the
// file behind. Under the lock no other writer is mid-write, so any such file is stale.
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
        if (std::string_view(entry->d_name).starts_with(prefix)) {
            stale.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : stale) {
        ::unlinkat(dirfd, name.c_str(), 0);
    }
}

// The file a new text is written to, in the settings file's folder so that the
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

}  // namespace

std::string ReadProfileValue(std::string_view text, std::string_view section,
                             std::string_view key) {
    LineScanner scanner(text);
    Line line;
    bool in_section = false;
    while (scanner.Next(line)) {
        if (line.kind == LineKind::kHeader) {
            if (in_section) {
                break;
            }
            in_section = EqualNoCase(line.name, section);
        } else if (in_section && line.kind == LineKind::kEntry && EqualNoCase(line.name, key)) {
            return std::string(Unquote(line.value).substr(0, kMaxProfileValue));
        }
    }
    return {};
}

std::optional<std::string> SetProfileValue(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value) {
    if (!IsWritable(section, key, value)) {
        return std::nullopt;
    }
    LineScanner scanner(text);
    Line line;
    bool in_section = false;
    std::optional<Line> last_entry;  // where a missing key goes: after the header or last entry
    while (scanner.Next(line)) {
        if (line.kind == LineKind::kHeader) {
            if (in_section) {
                break;
            }
            in_section = EqualNoCase(line.name, section);
            if (in_section) {
                last_entry = line;
            }
        } else if (in_section && line.kind == LineKind::kEntry) {
            if (EqualNoCase(line.name, key)) {
                // The file's own spelling of the key stays; only the line's text
                // changes, its line end and every other byte are kept.
                std::string result;
                result.reserve(text.size() + value.size() + key.size() + 1);
                result.append(text.substr(0, line.begin));
                result.append(line.name);
                result += '=';
                result.append(value);
                result.append(text.substr(line.content_end));
                return result;
            }
            last_entry = line;
        }
    }

    std::string added;
    if (!last_entry) {
        added.append("[").append(section).append("]\r\n");
    }
    added.append(key).append("=").append(value).append("\r\n");

    const std::size_t at = last_entry ? last_entry->end : text.size();
    const std::size_t body_start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    // A last line without a line end gets one, or the added line would join it.
    const bool needs_break = at > body_start && at == text.size() && text.back() != '\n';
    std::string result;
    result.reserve(text.size() + added.size() + 2);
    result.append(text.substr(0, at));
    if (needs_break) {
        result.append("\r\n");
    }
    result.append(added);
    result.append(text.substr(at));
    return result;
}

std::optional<std::string> ReadProfileFile(const std::filesystem::path& file) {
    try {
        FileDescriptor fd(OpenForReading(AT_FDCWD, file.c_str()));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
            return std::nullopt;
        }
        std::string text;
        if (ReadWhole(fd.get(), st, text) != FileRead::kOk) {
            return std::nullopt;
        }
        return text;
    } catch (...) {
        return std::nullopt;
    }
}

std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key) {
    try {
        const std::optional<std::string> text = ReadProfileFile(file);
        return text ? ReadProfileValue(*text, section, key) : std::string();
    } catch (...) {
        return {};
    }
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    try {
        namespace fs = std::filesystem;
        if (!IsWritable(section, key, value)) {
            return false;
        }
        // Replacing a symbolic link by a regular file would cut it off from its
        // target (a dotfiles folder, say), so the target is what gets rewritten.
        fs::path target = file;
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(file, error))) {
            target = fs::weakly_canonical(file, error);
            if (error) {
                return false;
            }
        }
        const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
        const std::string name = target.filename().string();
        if (name.empty() || name == "." || name == "..") {
            return false;
        }

        FileDescriptor dirfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dirfd.get() < 0 || !LockFolder(dirfd.get())) {
            return false;
        }
        const std::string temporary_prefix = "." + name + ".tmp-";
        RemoveStaleTemporaries(dirfd.get(), temporary_prefix);

        std::string text;
        struct stat st {};
        bool exists = false;
        {
            FileDescriptor fd(OpenForReading(dirfd.get(), name.c_str()));
            if (fd.get() < 0) {
                if (errno != ENOENT) {
                    return false;
                }
            } else {
                exists = true;
                if (::fstat(fd.get(), &st) != 0 || ReadWhole(fd.get(), st, text) != FileRead::kOk) {
                    return false;
                }
                // Permission checks alone pass for root, so a file that nobody may
                // write counts as read-only by its bits, like a read-only attribute.
                if ((st.st_mode & 0222) == 0 ||
                    ::faccessat(dirfd.get(), name.c_str(), W_OK, AT_EACCESS) != 0) {
                    return false;
                }
            }
        }

        const std::optional<std::string> new_text = SetProfileValue(text, section, key, value);
        if (!new_text) {
            return false;
        }
        // The file already says this: rewriting it would give the same bytes at the
        // cost of an fsync, and a save mostly repeats keys that did not change.
        if (exists && *new_text == text) {
            return true;
        }

        TemporaryFile temporary(dirfd.get(), dir, temporary_prefix);
        if (!temporary.ok()) {
            return false;
        }
        if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
            // Only root may hand the file back to its owner; others keep their own.
            // Done before fchmod, as a change of owner clears set-ID bits.
            (void)::fchown(temporary.fd(), st.st_uid, st.st_gid);
        }
        if (::fchmod(temporary.fd(), exists ? (st.st_mode & 07777) : 0600) != 0) {
            return false;
        }
        if (!WriteAll(temporary.fd(), *new_text) || ::fsync(temporary.fd()) != 0 ||
            !temporary.Close() || !temporary.RenameTo(name)) {
            return false;
        }
        // Makes the rename itself durable. The new file is already whole in place
        // by now, so a failure here changes nothing that could be reported usefully.
        (void)::fsync(dirfd.get());
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace model
