#pragma once

// Who holds a lock: the owner a lock file names, whether that owner still runs,
// and the process that holds a flock.

#include <optional>
#include <string>
#include <string_view>

namespace model {

// A process as a lock file names it. Host, boot and process-id space together say
// which running kernel the process id belongs to; the start time tells the process
// from a later one that was given the same id.
struct LockOwner {
    std::string host;                // the node name (uname)
    std::string boot;                // the kernel's boot id
    std::string pidSpace;            // the process-id namespace, as /proc/self/ns/pid names it
    long pid = 0;
    unsigned long long started = 0;  // the start time in clock ticks after boot

    bool operator==(const LockOwner&) const = default;
};

// This process.
LockOwner ThisProcess();

// The text of a lock file that names owner, one "name=value" line each after a
// first line "talvoran-lock".
std::string OwnerText(const LockOwner& owner);

// The owner a lock file's text names; nothing for any other text (an empty file,
// say, or one another program made).
std::optional<LockOwner> ParseOwner(std::string_view text);

enum class OwnerState {
    kRunning,    // runs on this machine
    kStopped,    // exists on this machine but is stopped (a signal, a debugger)
    kGone,       // ran on this machine, since this boot, and has ended
    kElsewhere,  // another machine's, a former boot's or another process-id space's
};

// Whether owner still runs, as far as this machine can tell.
OwnerState StateOf(const LockOwner& owner);

// The name of the program that runs as process pid here (/proc/PID/comm), or "".
std::string ProgramName(long pid);

// The process of this machine that holds a flock on the file open at fd, as
// /proc/locks names it, or 0 when none is found (a lock held over the network by
// another machine, say).
long FlockHolder(int fd);

}  // namespace model
