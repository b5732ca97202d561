/*
 * Names the process that holds a lock file and judges, from Linux /proc files and uname, whether
 * that process still runs. ThisProcess gathers host, boot id, process-id namespace, pid and start
 * time. OwnerText writes these as six lines, and ParseOwner reads back only text of exactly that
 * shape. StateOf compares a parsed owner with ThisProcess, then looks the pid up in
 * /proc/PID/stat, where the start time tells a reused pid apart. FlockHolder works apart from the
 * lock text: it finds a flock's holder in /proc/locks by the device and inode of an open file.
 */
#include "model/lock_owner.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace model {

namespace {

// The first line of every text OwnerText writes; ParseOwner refuses any text whose first line
// differs, so a foreign or empty file names no owner.
constexpr std::string_view kFirstLine = "talvoran-lock";

// Gives "" when the file cannot be opened or is empty, since getline on a failed stream leaves
// line empty.
std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string Boot() {
    return FirstLineOf("/proc/sys/kernel/random/boot_id");
}

std::string PidSpace() {
    char buffer[128];
    const ssize_t n = ::readlink("/proc/self/ns/pid", buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string Host() {
    utsname names{};
    return ::uname(&names) == 0 ? std::string(names.nodename) : std::string();
}

// The state letter and start time of process pid from /proc/PID/stat, or nothing
// when there is no such process. The program name in parentheses may hold blanks
// and parentheses itself, so the fields are counted from the last ')'.
struct ProcessStat {
    char state;
    unsigned long long started;
};
// Example: for "4711 (a) b) S 1 …" the last ')' ends the name, so parts[0] is "S" (field 3). Field
// 22 then sits at parts[19], since 22 − 3 = 19. A missing process gives an empty text, no ')' and
// nothing.
std::optional<ProcessStat> StatOf(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(end + 1));
    std::vector<std::string> parts{std::istream_iterator<std::string>(fields),
                                   std::istream_iterator<std::string>()};
    // After the name: state (field 3) ... start time (field 22).
    if (parts.size() < 20 || parts[0].empty()) {
        return std::nullopt;
    }
    ProcessStat stat{parts[0][0], 0};
    const std::string& started = parts[19];
    if (std::from_chars(started.data(), started.data() + started.size(), stat.started).ec !=
        std::errc()) {
        return std::nullopt;
    }
    return stat;
}

// Succeeds only when all of text is a number of type T: "12x" fails because the parse stops before
// the end, and "" fails as well.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// The static part is gathered once per process. When the pid has changed since then, as in a
// forked child, the pid and start time are read anew; started is 0 when /proc/PID/stat cannot be
// read.
LockOwner ThisProcess() {
    static const LockOwner self = [] {
        LockOwner owner{Host(), Boot(), PidSpace(), static_cast<long>(::getpid()), 0};
        if (const std::optional<ProcessStat> stat = StatOf(owner.pid)) {
            owner.started = stat->started;
        }
        return owner;
    }();
    // A forked child is another process with the same host, boot and space.
    LockOwner owner = self;
    if (owner.pid != static_cast<long>(::getpid())) {
        owner.pid = static_cast<long>(::getpid());
        const std::optional<ProcessStat> stat = StatOf(owner.pid);
        owner.started = stat ? stat->started : 0;
    }
    return owner;
}

// Example: {"h", "b", "p", 42, 900} gives
// "talvoran-lock\nhost=h\nboot=b\npidns=p\npid=42\nstarted=900\n", six lines each ending in a line
// feed, as ParseOwner requires.
std::string OwnerText(const LockOwner& owner) {
    return std::string(kFirstLine) + "\nhost=" + owner.host + "\nboot=" + owner.boot +
           "\npidns=" + owner.pidSpace + "\npid=" + std::to_string(owner.pid) +
           "\nstarted=" + std::to_string(owner.started) + "\n";
}

// Every line must end with '\n', so text cut off mid-line gives nothing, and there must be exactly
// six lines in OwnerText's order. Host, boot and pidns may be empty; pid must be a positive number
// and started a number.
std::optional<LockOwner> ParseOwner(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;  // cut short
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.size() != 6 || lines[0] != kFirstLine) {
        return std::nullopt;
    }
    auto value = [&](std::size_t i, std::string_view name) -> std::optional<std::string_view> {
        const std::string_view line = lines[i];
        if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != '=') {
            return std::nullopt;
        }
        return line.substr(name.size() + 1);
    };
    const auto host = value(1, "host");
    const auto boot = value(2, "boot");
    const auto space = value(3, "pidns");
    const auto pid = value(4, "pid");
    const auto started = value(5, "started");
    LockOwner owner;
    if (!host || !boot || !space || !pid || !started || !ParseNumber(*pid, owner.pid) ||
        owner.pid <= 0 || !ParseNumber(*started, owner.started)) {
        return std::nullopt;
    }
    owner.host = *host;
    owner.boot = *boot;
    owner.pidSpace = *space;
    return owner;
}

// The identity checks come first, because a pid means something only within the same host, boot
// and namespace. Then no stat, or a different start time, means the pid is free or belongs to a
// later process; state 'Z' or 'X' has ended, and 'T' or 't' is stopped.
OwnerState StateOf(const LockOwner& owner) {
    const LockOwner self = ThisProcess();
    // Without a boot id or a process-id space nothing can be told about a process.
    if (owner.host != self.host || owner.boot != self.boot || owner.pidSpace != self.pidSpace ||
        self.boot.empty() || self.pidSpace.empty()) {
        return OwnerState::kElsewhere;
    }
    const std::optional<ProcessStat> stat = StatOf(owner.pid);
    // A zombie has ended and holds nothing; a process started at another time is
    // another one with a reused id.
    if (!stat || stat->started != owner.started || stat->state == 'Z' || stat->state == 'X') {
        return OwnerState::kGone;
    }
    return stat->state == 'T' || stat->state == 't' ? OwnerState::kStopped : OwnerState::kRunning;
}

std::string ProgramName(long pid) {
    return FirstLineOf(("/proc/" + std::to_string(pid) + "/comm").c_str());
}

// Builds the key /proc/locks uses: major and minor in hexadecimal with at least two digits, then
// the inode in decimal, e.g. device 8:1 and inode 1234 give "08:01:1234". Only FLOCK lines with
// that key at parts[5] count, so POSIX locks and waiters' "->" lines are skipped. The first
// matching line's pid is returned, and 0 when fstat fails or nothing matches.
long FlockHolder(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return 0;
    }
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::ifstream in("/proc/locks");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> parts{std::istream_iterator<std::string>(fields),
                                       std::istream_iterator<std::string>()};
        // "1: FLOCK ADVISORY WRITE 4711 08:01:1234 0 EOF"; a waiter's line has "->".
        if (parts.size() < 6 || parts[1] != "FLOCK" || parts[5] != device) {
            continue;
        }
        long pid = 0;
        if (ParseNumber(std::string_view(parts[4]), pid)) {
            return pid;
        }
    }
    return 0;
}

}  // namespace model
