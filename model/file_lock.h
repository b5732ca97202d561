#pragma once

// The locks that keep writers of a file apart and readers from seeing a write half
// done. Every wait has a deadline, so that a stopped or hung second copy of the
// program cannot freeze this one.

#include <chrono>
#include <string>

namespace model {

// How old a temporary file must be to count as left behind by a writer that was
// killed: far longer than a save holds one, which is the time to write and flush at
// most kMaxReplaceFileSize bytes once the lock is taken. Lock files are never judged
// by age: their owner is asked.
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
// changed more than kStaleAfter ago by this machine's clock (SystemCalls().clockSkew
// added).
bool IsStaleFile(int dirfd, const std::string& name);

// Who holds a lock that a wait gave up on, as far as can be told: for a message that
// says which program holds it, or where a lock file was left and when it may go.
struct LockHolder {
    enum class Kind {
        kUnknown,        // a flock whose process is not on this machine
        kProcess,        // a running process of this machine: pid, program
        kStopped,        // a stopped process of this machine: pid, program
        kOtherMachine,   // a lock file of a process on host, or of a former boot
        kUnnamed,        // a lock file that names no owner (empty, or another program's)
        kNotAFile,       // the lock file's name is a folder, a link or a special file
        kUnreadable,     // a lock file that cannot be read
    };
    Kind kind = Kind::kUnknown;
    std::string lockFile;  // the lock file's name in the folder; empty for a flock
    std::string host;
    long pid = 0;
    std::string program;
};

// The holder of a flock on the file open at fd (FlockHolder), for a wait that gave up.
LockHolder FlockHolderOf(int fd);

// The lock of a folder whose file system has no flock: an exclusive lock file
// NAME.lock beside the file NAME that names its owner (OwnerText: host, boot,
// process), made whole before it appears, by a hard link of a finished temporary
// file (or, where the file system has no hard links, with O_EXCL), so that only one
// writer can make it. It is removed by its owner when done, and never because of its
// age. One whose owner ran on this machine since its boot and has ended is taken
// over: its remover holds a machine-wide mutex (an abstract socket, let go by the
// kernel when its holder dies) and removes it only when it is still that file, so
// that two writers racing for it cannot both win, however slow an unlink or however
// the clocks differ. Any other one (another machine's, a stopped but living
// process's, a folder, a link, an unreadable file, one that names no owner) is left
// alone: the wait ends with holder() saying what it is.
class LockFile {
  public:
    // Waits until deadline for the lock file, polling, as nothing else can wake the
    // wait without locks; gives up at once for a name that is not a file, and when
    // the lock file cannot be made (error()).
    LockFile(int dirfd, const std::string& name, std::chrono::steady_clock::time_point deadline);
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile();

    bool locked() const { return locked_; }
    // When not locked: errno of a lock file that could not be made (EACCES, EROFS,
    // ENOSPC ...), else 0 and holder() is what held it.
    int error() const { return error_; }
    const LockHolder& holder() const { return holder_; }

  private:
    enum class Made { kMade, kTaken, kFailed };
    Made Make();
    int dirfd_;
    std::string file_;  // the locked file's name
    std::string name_;  // the lock file's
    std::string text_;  // what this process writes into it
    bool locked_ = false;
    int error_ = 0;
    LockHolder holder_;
};

// The lock file name of a file: its name with ".lock" after it.
std::string LockFileName(const std::string& name);

// A reader's wait where the file system has no flock and the reader cannot make a
// lock file (a folder it may not write): until no lock file of name is in the folder
// whose owner may still be writing (one whose owner has ended does not count), or
// deadline. True when there is none.
bool WaitForNoLockFile(int dirfd, const std::string& name,
                       std::chrono::steady_clock::time_point deadline);

}  // namespace model
