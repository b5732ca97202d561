#pragma once

// The file-system steps under the settings file's replace, each done so that a crash,
// a link layout or another program's files cannot make it lose data: following a
// chain of symbolic links, making folders that outlive a crash, carrying extended
// attributes over to a new file.

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace model {

// The system calls whose effect no test can see from outside, whether a file can be
// locked at all, what reaches the disk and how long removing a name takes, and how
// long a lock is waited for and how far this machine's clock is off. They are the
// system's flock, fsync and unlinkat, five seconds and no skew; a test may put others
// in to play a file system without locks or with failing locks, to see which files
// and folders are flushed, to play a slow network mount or a clock that is ahead, or
// to wait less, and must put the system's back afterwards.
struct FileSystemCalls {
    int (*flock)(int fd, int operation);
    int (*fsync)(int fd);
    std::chrono::milliseconds lockWait;
    int (*unlinkat)(int dirfd, const char* name, int flags);
    std::chrono::seconds clockSkew;
};
FileSystemCalls& SystemCalls();

// Links followed before a chain counts as a loop, as many as the kernel follows.
inline constexpr int kMaxLinkHops = 40;

// The path a write to file reaches: file itself unless it is a symbolic link, else
// the path its chain of links ends at, whether or not that exists. A relative link
// is taken relative to the folder holding it, as the kernel takes it.
// Nothing when the chain is longer than kMaxLinkHops (a loop) or a step of it
// cannot be looked at (a part of the path that is not a folder, say).
// With "a/l1" -> "../b/l2" and "b/l2" -> "c.ini": FinalLinkTarget("a/l1") -> "a/../b/c.ini"
std::optional<std::filesystem::path> FinalLinkTarget(const std::filesystem::path& file);

// Creates the missing folders of dir with mode 0700, as a folder holding a user's
// own settings should be, each made durable by an fsync of the folder it was made in.
// True when dir exists as a folder afterwards (also when it existed before, and for
// an empty dir); false when a part of it cannot be created, for instance because it
// is a regular file. A failed fsync is not reported: the folder is there by then.
// The folders made are added to created, where given, outermost first, also those
// made before a failure, so that RemoveFolders can take them away again.
bool MakeFolders(const std::filesystem::path& dir,
                 std::vector<std::filesystem::path>* created = nullptr);

// Removes the folders made by MakeFolders, innermost first, as far as they are still
// empty: a refused first save leaves nothing behind.
void RemoveFolders(const std::vector<std::filesystem::path>& created);

// Gives the file open at to the extended attributes of the file open at from, ACLs
// (system.posix_acl_access) among them, and removes those that to got on its own and
// from does not have (a folder's default ACL, say). True when to holds all of from's
// attributes afterwards, also when the file system has none; false when one cannot
// be set. Attributes only the system may set and that it gave to already (a security
// label) count as set.
bool CopyExtendedAttributes(int from, int to);

}  // namespace model
