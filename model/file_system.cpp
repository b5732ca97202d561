#include "model/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace model {

namespace {

// The names of a file's extended attributes, none where the file system has no
// such attributes; nothing when they cannot be listed.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
    std::string list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0 && errno != ENOTSUP) {
            return std::nullopt;
        }
        if (size <= 0) {
            return std::vector<std::string>();
        }
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        // The list grew between the two calls.
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    // flistxattr gives each name followed by a NUL.
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find('\0', at), list.size());
        if (end > at) {
            names.emplace_back(list, at, end - at);
        }
        at = end + 1;
    }
    return names;
}

std::optional<std::string> AttributeValue(int fd, const std::string& name) {
    std::string value;
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

bool IsSecurityLabel(std::string_view name) {
    return name.starts_with("security.");
}

}  // namespace

FileSystemCalls& SystemCalls() {
    static FileSystemCalls calls{::flock, ::fsync, std::chrono::seconds(5), ::unlinkat,
                                 std::chrono::seconds(0)};
    return calls;
}

std::optional<std::filesystem::path> FinalLinkTarget(const std::filesystem::path& file) {
    std::filesystem::path path = file;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            // A missing last part is where the file will be made; a missing folder
            // on the way is refused by whoever tries to open it.
            if (errno == ENOENT) {
                return path;
            }
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) {
            return path;
        }
        std::string text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        ssize_t length = 0;
        for (;;) {
            length = ::readlink(path.c_str(), text.data(), text.size());
            if (length < 0) {
                return std::nullopt;
            }
            if (static_cast<std::size_t>(length) < text.size()) {
                break;
            }
            // The link was changed to a longer one meanwhile.
            text.resize(text.size() * 2);
        }
        text.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(text);
        // Joined without normalising: "folder/../x" must go through the folder as
        // it really is, which may itself be a link, as the kernel goes.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

bool MakeFolders(const std::filesystem::path& dir, std::vector<std::filesystem::path>* created) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : dir) {
        partial /= part;
        struct stat st {};
        if (::stat(partial.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return false;
            }
            continue;
        }
        if (errno != ENOENT) {
            return false;
        }
        if (::mkdir(partial.c_str(), 0700) != 0) {
            if (errno != EEXIST) {
                return false;
            }
            continue;
        }
        if (created != nullptr) {
            created->push_back(partial);
        }
        // The umask may have taken bits away that the owner needs.
        if (::chmod(partial.c_str(), 0700) != 0) {
            return false;
        }
        // A new folder is an entry in its parent, lost in a crash unless the parent
        // is flushed, and the file saved into it with it.
        const std::filesystem::path parent =
            partial.has_parent_path() ? partial.parent_path() : std::filesystem::path(".");
        const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            (void)SystemCalls().fsync(fd);
            ::close(fd);
        }
    }
    return true;
}

void RemoveFolders(const std::vector<std::filesystem::path>& created) {
    for (auto folder = created.rbegin(); folder != created.rend(); ++folder) {
        if (::rmdir(folder->c_str()) != 0) {
            return;
        }
    }
}

bool CopyExtendedAttributes(int from, int to) {
    const std::optional<std::vector<std::string>> names = AttributeNames(from);
    const std::optional<std::vector<std::string>> got = AttributeNames(to);
    if (!names || !got) {
        return false;
    }
    for (const std::string& name : *names) {
        const std::optional<std::string> value = AttributeValue(from, name);
        if (!value) {
            if (errno == ENODATA) {
                // Removed since it was listed.
                continue;
            }
            return false;
        }
        if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0 &&
            AttributeValue(to, name) != value) {
            return false;
        }
    }
    for (const std::string& name : *got) {
        if (std::find(names->begin(), names->end(), name) == names->end() &&
            ::fremovexattr(to, name.c_str()) != 0 && !IsSecurityLabel(name)) {
            return false;
        }
    }
    return true;
}

}  // namespace model
