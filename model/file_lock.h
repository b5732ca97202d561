#pragma once

// The locks that keep writers of a file apart and readers from seeing a write half
// done. Every wait has a deadline, so that a stopped or hung second copy of the
// program cannot freeze this one.

#include <chrono>
#include <string>

namespace model {

// How old a lock file or temporary file must be to count as left behind by a writer
// that was killed: far longer than a save holds either, which is the time to write
// and flush at most kMaxReplaceFileSize bytes once the lock is taken.
inline constexpr std::chrono::seconds kStaleAfter{60};

// The deadline of a wait for a lock that starts now: SystemCalls().lockWait from now.
std::chrono::steady_clock::time_point LockDeadline();

enum class LockResult { kLocked, kNoLocks, kBusy };

// Takes flock(fd, operation), operation LOCK_SH or LOCK_EX. Waits for a lock held
// elsewhere by blocking in the kernel, queued with the other waiters and woken when
// the lock is let go, with no polling; a timer signal to this thread (SIGRTMIN + 2,
// while the program does not handle it otherwise) ends the wait at deadline. A wait
// cut short by any other signal (EINTR) goes on for the rest of the same deadline.
// kBusy when the deadline passed; kNoLocks when the file system has no flock (ENOLCK,
// as over some network mounts, or any other error).
LockResult LockUntil(int fd, int operation, std::chrono::steady_clock::time_point deadline);

// Whether the entry name in the folder dirfd is a regular file (not a link) last
// changed more than kStaleAfter ago.
bool IsStaleFile(int dirfd, const std::string& name);

// The lock of a folder whose file system has no flock: an exclusive lock file NAME.lock
// beside the file NAME, made with O_EXCL, so that only one writer can make it, and
// removed when the writer is done, as a version-control index lock works. A lock file
// older than kStaleAfter was left by a writer that was killed and is removed; two
// writers that find the same stale file may both remove it, and the second may then
// remove the first's fresh one, a narrow race that only a crash can start.
class LockFile {
  public:
    // Waits until deadline for the lock file, polling, as nothing else can wake the
    // wait without locks.
    LockFile(int dirfd, const std::string& name, std::chrono::steady_clock::time_point deadline);
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile();

    bool locked() const { return locked_; }

  private:
    int dirfd_;
    std::string name_;
    bool locked_ = false;
};

// The lock file name of a file: its name with ".lock" after it.
std::string LockFileName(const std::string& name);

// A reader's wait where the file system has no flock: until no fresh lock file of
// name is in the folder, or deadline. True when there is none.
bool WaitForNoLockFile(int dirfd, const std::string& name,
                       std::chrono::steady_clock::time_point deadline);

}  // namespace model
