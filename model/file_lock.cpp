#include "model/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <random>
#include <csignal>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>

#include "model/file_descriptor.h"
#include "model/file_read.h"
#include "model/file_system.h"
#include "model/lock_owner.h"
#include "model/temporary_file.h"

namespace model {

namespace {

using Clock = std::chrono::steady_clock;

#ifndef __EMSCRIPTEN__
void Wake(int) {}

// The signal that ends a blocked wait at its deadline, or -1 where it is taken: a
// real-time signal low in the range, which emulators pass on too (qemu-user has no
// timers for the top ones), and only while nothing else in the program handles it.
// Its handler does nothing and stays once set: a late signal then costs nothing,
// where the default would end the program.
int WakeSignal() {
    static const int signal = [] {
        const int candidate = SIGRTMIN + 2;
        struct sigaction current {};
        if (::sigaction(candidate, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
            return -1;
        }
        struct sigaction action {};
        action.sa_handler = Wake;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: the blocked flock must return with EINTR.
        action.sa_flags = 0;
        return ::sigaction(candidate, &action, nullptr) == 0 ? candidate : -1;
    }();
    return signal;
}

// A one-shot timer that sends this thread the wake signal at deadline; the signal
// is let through to this thread while the timer lives.
class WakeTimer {
  public:
    explicit WakeTimer(Clock::time_point deadline) {
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = WakeSignal();
        if (event.sigev_signo < 0) {
            return;
        }
        event._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) {
            return;
        }
        created_ = true;
        sigset_t wake;
        sigemptyset(&wake);
        sigaddset(&wake, event.sigev_signo);
        masked_ = ::pthread_sigmask(SIG_UNBLOCK, &wake, &saved_mask_) == 0;
        // steady_clock is CLOCK_MONOTONIC on Linux.
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::max(deadline - Clock::now(), Clock::duration(1)));
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
        when.it_value.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
        armed_ = ::timer_settime(timer_, 0, &when, nullptr) == 0;
    }
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;
    ~WakeTimer() {
        if (created_) {
            ::timer_delete(timer_);
        }
        if (masked_) {
            ::pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
        }
    }
    bool armed() const { return armed_; }

  private:
    timer_t timer_{};
    sigset_t saved_mask_{};
    bool created_ = false;
    bool masked_ = false;
    bool armed_ = false;
};
#else
// The browser's single thread has no signals and no second writer to wait for.
class WakeTimer {
  public:
    explicit WakeTimer(Clock::time_point) {}
    bool armed() const { return false; }
};
#endif

}  // namespace

Clock::time_point LockDeadline() {
    return Clock::now() + SystemCalls().lockWait;
}

LockResult LockUntil(int fd, int operation, Clock::time_point deadline) {
    std::optional<WakeTimer> timer;
    for (;;) {
        const bool block = timer && timer->armed();
        if (SystemCalls().flock(fd, operation | (block ? 0 : LOCK_NB)) == 0) {
            return LockResult::kLocked;
        }
        const int error = errno;
        if (error != EINTR && error != EWOULDBLOCK) {
            return LockResult::kNoLocks;
        }
        // Checked before going round again, so that a flock that keeps failing with
        // EINTR cannot keep the wait going past its deadline.
        if (Clock::now() >= deadline) {
            return LockResult::kBusy;
        }
        if (!timer) {
            timer.emplace(deadline);
        }
        if (!timer->armed()) {
            // No timer to end a blocked wait: the one case left to polling.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

bool IsStaleFile(int dirfd, const std::string& name) {
    struct stat st {};
    if (::fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec + SystemCalls().clockSkew.count() - st.st_mtim.tv_sec > kStaleAfter.count();
}

std::string LockFileName(const std::string& name) {
    return name + ".lock";
}

LockHolder FlockHolderOf(int fd) {
    LockHolder holder;
    holder.pid = FlockHolder(fd);
    if (holder.pid > 0) {
        holder.program = ProgramName(holder.pid);
        holder.kind = LockHolder::Kind::kProcess;
    }
    return holder;
}

namespace {

// What stands at a lock file's name.
struct LockFileSeen {
    bool missing = false;
    LockHolder holder;
    std::optional<OwnerState> state;  // for a file that names its owner
    std::string text;
    ino_t inode = 0;
};

LockFileSeen Inspect(int dirfd, const std::string& name) {
    LockFileSeen seen;
    seen.holder.lockFile = name;
    struct stat st {};
    if (::fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        seen.missing = errno == ENOENT;
        seen.holder.kind = LockHolder::Kind::kUnreadable;
        return seen;
    }
    if (!S_ISREG(st.st_mode)) {
        seen.holder.kind = LockHolder::Kind::kNotAFile;
        return seen;
    }
    seen.inode = st.st_ino;
    FileDescriptor fd(OpenForReading(dirfd, name.c_str(), O_NOFOLLOW));
    if (fd.get() < 0) {
        seen.missing = errno == ENOENT;
        seen.holder.kind = LockHolder::Kind::kUnreadable;
        return seen;
    }
    char buffer[1024];
    ssize_t n = 0;
    while ((n = ::read(fd.get(), buffer, sizeof buffer)) > 0 && seen.text.size() < 4096) {
        seen.text.append(buffer, static_cast<std::size_t>(n));
    }
    if (n < 0) {
        seen.holder.kind = LockHolder::Kind::kUnreadable;
        return seen;
    }
    const std::optional<LockOwner> owner = ParseOwner(seen.text);
    if (!owner) {
        seen.holder.kind = LockHolder::Kind::kUnnamed;
        return seen;
    }
    seen.state = StateOf(*owner);
    seen.holder.host = owner->host;
    seen.holder.pid = owner->pid;
    switch (*seen.state) {
        case OwnerState::kRunning:
            seen.holder.kind = LockHolder::Kind::kProcess;
            seen.holder.program = ProgramName(owner->pid);
            break;
        case OwnerState::kStopped:
            seen.holder.kind = LockHolder::Kind::kStopped;
            seen.holder.program = ProgramName(owner->pid);
            break;
        case OwnerState::kGone:
            // Taken over at once; named only if the take-over cannot be had.
            seen.holder.kind = LockHolder::Kind::kProcess;
            break;
        case OwnerState::kElsewhere:
            seen.holder.kind = LockHolder::Kind::kOtherMachine;
            break;
    }
    return seen;
}

#ifndef __EMSCRIPTEN__
// A mutex of this machine for taking over one folder's lock file: an abstract
// socket bound to a name made from the folder and the lock file. Only one process
// can bind a name, and the kernel lets it go when the process ends, so it can never
// be left behind itself.
class TakeOverMutex {
  public:
    TakeOverMutex(int dirfd, const std::string& name)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        struct stat st {};
        if (fd_.get() < 0 || ::fstat(dirfd, &st) != 0) {
            return;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string key = "talvoran-lock/" + std::to_string(st.st_dev) + "/" +
                                std::to_string(st.st_ino) + "/" + name;
        // sun_path[0] stays NUL: the abstract namespace, no file anywhere.
        const std::size_t length = std::min(key.size(), sizeof(address.sun_path) - 1);
        std::memcpy(address.sun_path + 1, key.data(), length);
        held_ = ::bind(fd_.get(), reinterpret_cast<const sockaddr*>(&address),
                       static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length)) == 0;
    }
    bool held() const { return held_; }

  private:
    FileDescriptor fd_;
    bool held_ = false;
};
#else
// The browser's single thread has no rival to race.
class TakeOverMutex {
  public:
    TakeOverMutex(int, const std::string&) {}
    bool held() const { return true; }
};
#endif

// Removes a lock file whose owner ran here and has ended, when it is still the file
// seen. True when the name may be free now, so that making the lock is worth a try
// at once.
bool TakeOver(int dirfd, const std::string& name, const LockFileSeen& seen) {
    const TakeOverMutex mutex(dirfd, name);
    if (!mutex.held()) {
        return false;
    }
    // Under the mutex nobody else removes it, and its owner has ended: what is seen
    // now stays until it is removed here.
    const LockFileSeen now = Inspect(dirfd, name);
    if (now.missing) {
        return true;
    }
    if (now.inode != seen.inode || now.text != seen.text || now.state != OwnerState::kGone) {
        return false;
    }
    return SystemCalls().unlinkat(dirfd, name.c_str(), 0) == 0 || errno == ENOENT;
}

// A new file in the folder named as the locked file's temporary files are, so that
// one left by a killed process goes with them (RemoveStaleTemporaries).
std::string MakeOwnerFile(int dirfd, const std::string& file, const std::string& text) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryPrefix(file);
        for (int i = 0; i < 6; ++i) {
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        FileDescriptor fd(::openat(dirfd, name.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (fd.get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return {};
        }
        if (::write(fd.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            const int error = errno;
            fd.Close();
            ::unlinkat(dirfd, name.c_str(), 0);
            errno = error == 0 ? ENOSPC : error;
            return {};
        }
        return name;
    }
    errno = EEXIST;
    return {};
}

}  // namespace

LockFile::Made LockFile::Make() {
    int linked = -1;
    int link_error = ENOENT;
    // The lock's holder may remove an owner file before it is linked, taking it for
    // a killed writer's temporary file by a clock that is ahead: then again.
    for (int attempt = 0; attempt < 100 && linked != 0 && link_error == ENOENT; ++attempt) {
        const std::string owner_file = MakeOwnerFile(dirfd_, file_, text_);
        if (owner_file.empty()) {
            error_ = errno;
            return Made::kFailed;
        }
        linked = ::linkat(dirfd_, owner_file.c_str(), dirfd_, name_.c_str(), 0);
        link_error = errno;
        ::unlinkat(dirfd_, owner_file.c_str(), 0);
    }
    if (linked == 0) {
        return Made::kMade;
    }
    if (link_error == EEXIST) {
        return Made::kTaken;
    }
    if (link_error != EPERM && link_error != ENOTSUP && link_error != EMLINK) {
        error_ = link_error;
        return Made::kFailed;
    }
    // No hard links here: made with O_EXCL and then written, so that for a moment it
    // names nobody, which a rival takes for a lock file it must leave alone.
    FileDescriptor fd(::openat(dirfd_, name_.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0) {
        if (errno == EEXIST) {
            return Made::kTaken;
        }
        error_ = errno;
        return Made::kFailed;
    }
    if (::write(fd.get(), text_.data(), text_.size()) != static_cast<ssize_t>(text_.size())) {
        error_ = errno == 0 ? ENOSPC : errno;
        fd.Close();
        SystemCalls().unlinkat(dirfd_, name_.c_str(), 0);
        return Made::kFailed;
    }
    return Made::kMade;
}

LockFile::LockFile(int dirfd, const std::string& name, Clock::time_point deadline)
    : dirfd_(dirfd), file_(name), name_(LockFileName(name)), text_(OwnerText(ThisProcess())) {
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        error_ = 0;
        switch (Make()) {
            case Made::kMade:
                locked_ = true;
                return;
            case Made::kFailed:
                return;
            case Made::kTaken:
                break;
        }
        const LockFileSeen seen = Inspect(dirfd_, name_);
        if (seen.missing) {
            continue;
        }
        holder_ = seen.holder;
        if (seen.state == OwnerState::kGone && TakeOver(dirfd_, name_, seen)) {
            continue;
        }
        // A folder or a link at the name goes nowhere by waiting.
        if (seen.holder.kind == LockHolder::Kind::kNotAFile || Clock::now() >= deadline) {
            return;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

LockFile::~LockFile() {
    // Only its own: a program of an older kind may have taken it over by its age
    // while this one was stopped.
    if (locked_ && Inspect(dirfd_, name_).text == text_) {
        SystemCalls().unlinkat(dirfd_, name_.c_str(), 0);
    }
}

bool WaitForNoLockFile(int dirfd, const std::string& name, Clock::time_point deadline) {
    const std::string lock = LockFileName(name);
    for (;;) {
        const LockFileSeen seen = Inspect(dirfd, lock);
        if (seen.missing || seen.state == OwnerState::kGone) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace model
