#pragma once

// Helpers shared by the settings-file tests and benchmarks: a scratch folder, whole-file text
// and running a piece of a test in a child process.

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The names in a folder, sorted: shows any temporary file left behind.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder under the system's temporary folder, removed with all it holds.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "talvoran-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    std::vector<std::string> Names() const { return FolderNames(path_); }

  private:
    std::filesystem::path path_;
};

// Sets a file's modification time two minutes back: older than any save takes, so
// that a lock file or temporary file counts as left by a writer that was killed.
inline void AgeFile(const std::filesystem::path& file) {
    timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 120;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

#ifdef TALVORAN_TEST_DATA_DIR
// The text of a fixture in tests/data.
inline std::string DataFile(std::string_view name) {
    return ReadText(std::filesystem::path(TALVORAN_TEST_DATA_DIR) / name);
}
#endif

// Starts body in a forked child and gives its process id (-1 when fork fails).
// The child leaves by _exit with body's result, so nothing of the test runner
// runs twice.
inline pid_t StartChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    return pid;
}

// Waits for a child: its exit code, or 128 + the signal that ended it.
inline int WaitForChild(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int RunInChild(const std::function<int()>& body) {
    return WaitForChild(StartChild(body));
}

// An id that no passwd or group entry names: a user as a container may run a program,
// and one that root's permission checks do not cover.
inline uid_t UnknownUserId() {
    uid_t id = 54321;
    while (::getpwuid(id) != nullptr || ::getgrgid(static_cast<gid_t>(id)) != nullptr) {
        ++id;
    }
    return id;
}

// Runs body in a child process as user and group UnknownUserId(), without
// supplementary groups; the child exits with 97 when it cannot change its user
// (only root can).
inline int RunInChildAsUnknownUser(const std::function<int()>& body) {
    const uid_t id = UnknownUserId();
    return RunInChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(id)) != 0 ||
            ::setuid(id) != 0) {
            return 97;
        }
        return body();
    });
}

}  // namespace testsupport
