#pragma once

#include <string>
#include <variant>

namespace cli {

// Why a file could not be read: the C library's words for the error (in the
// language of the locale's messages where it has them), or a Czech reason.
struct FileError {
    std::string reason;
};

// The whole text of the regular file at path, read through one open descriptor,
// so that what is checked is what is read even if the path is replaced meanwhile.
// Refuses a folder, a FIFO or device (without blocking on it) and a file larger
// than model::kMaxReplaceFileSize, like the program's own reader.
// ReadFileOnce("/") -> FileError{"Is a directory"}
std::variant<std::string, FileError> ReadFileOnce(const std::string& path);

}  // namespace cli
