#include "model/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>

#include "model/file_system.h"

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
    return now.tv_sec - st.st_mtim.tv_sec > kStaleAfter.count();
}

std::string LockFileName(const std::string& name) {
    return name + ".lock";
}

LockFile::LockFile(int dirfd, const std::string& name, Clock::time_point deadline)
    : dirfd_(dirfd), name_(LockFileName(name)) {
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const int fd = ::openat(dirfd_, name_.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            locked_ = true;
            return;
        }
        if (errno != EEXIST) {
            return;
        }
        if (IsStaleFile(dirfd_, name_)) {
            ::unlinkat(dirfd_, name_.c_str(), 0);
            continue;
        }
        if (Clock::now() >= deadline) {
            return;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

LockFile::~LockFile() {
    if (locked_) {
        ::unlinkat(dirfd_, name_.c_str(), 0);
    }
}

bool WaitForNoLockFile(int dirfd, const std::string& name, Clock::time_point deadline) {
    const std::string lock = LockFileName(name);
    for (;;) {
        struct stat st {};
        if (::fstatat(dirfd, lock.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            IsStaleFile(dirfd, lock)) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace model
