/*
 * Builds the names of a file's temporary files, clears out stale ones, and owns one new temporary
 * file until it is renamed or removed. TemporaryFile creates its file through mkostemp from a
 * path, but keeps only the leaf name. Later unlinking and renaming go through the folder
 * descriptor dirfd_, so both steps stay in the same folder. The destructor closes the descriptor
 * first, then unlinks the file unless RenameTo succeeded.
 */
#include "model/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "model/file_lock.h"

namespace model {

namespace {

// The names mkostemp makes from a prefix: exactly six letters or digits after it.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    // The size test rejects shorter names and names with anything after the six characters: with
    // the prefix ".a.tmp-" (7 characters), only 13-character names pass.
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

}  // namespace

std::string TemporaryPrefix(std::string_view name) {
    std::string prefix = ".";
    prefix += name;
    prefix += ".tmp-";
    return prefix;
}

void RemoveStaleTemporaries(int dirfd, std::string_view prefix) {
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // handed over and dirfd stays open for the unlinkat calls and for the caller.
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
        if (IsTemporaryName(entry->d_name, prefix) && IsStaleFile(dirfd, entry->d_name)) {
            stale.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    // Names are removed only after the directory stream is closed, so nothing is unlinked while
    // readdir is still walking the same directory.
    for (const std::string& name : stale) {
        ::unlinkat(dirfd, name.c_str(), 0);
    }
}

TemporaryFile::TemporaryFile(int dirfd, const std::filesystem::path& dir,
                             const std::string& prefix)
    : dirfd_(dirfd) {
    // mkostemp overwrites the trailing XXXXXX in place, so afterwards pattern holds the real path,
    // and its filename is the name kept for unlinking and renaming.
    std::string pattern = (dir / (prefix + "XXXXXX")).string();
    fd_.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd_.get() >= 0) {
        name_ = std::filesystem::path(pattern).filename().string();
    }
}

TemporaryFile::~TemporaryFile() {
    fd_.Close();
    if (!renamed_ && !name_.empty()) {
        ::unlinkat(dirfd_, name_.c_str(), 0);
    }
}

bool TemporaryFile::RenameTo(const std::string& name) {
    if (::renameat(dirfd_, name_.c_str(), dirfd_, name.c_str()) != 0) {
        return false;
    }
    renamed_ = true;
    return true;
}

}  // namespace model
