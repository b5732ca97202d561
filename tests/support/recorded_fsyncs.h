#pragma once

// Records what the file layer flushes to disk, by the path of each descriptor it
// hands to fsync, for as long as an object of RecordedFsyncs lives.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/file_system.h"
#include "tests/support/swapped_system_calls.h"

namespace testsupport {

class RecordedFsyncs {
  public:
    RecordedFsyncs() {
        Paths().clear();
        model::SystemCalls().fsync = Record;
    }
    RecordedFsyncs(const RecordedFsyncs&) = delete;
    RecordedFsyncs& operator=(const RecordedFsyncs&) = delete;

    // The flushed files and folders, in order.
    static std::vector<std::filesystem::path>& Paths() {
        static std::vector<std::filesystem::path> paths;
        return paths;
    }

  private:
    static int Record(int fd) {
        std::error_code error;
        Paths().push_back(
            std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error));
        return ::fsync(fd);
    }

    SwappedSystemCalls swapped_;
};

}  // namespace testsupport
