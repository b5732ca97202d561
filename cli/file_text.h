#pragma once

#include <string>
#include <variant>

namespace cli {

// Why a file could not be read: model::ReadFailureReason, Czech where the program
// knows the case (a folder, a lock held, a lock file left behind ...), else the C
// library's words for the error.
struct FileError {
    std::string reason;
    bool missing = false;  // there is no file at the path (ENOENT)
};

// The whole text of the regular file at path, read by the program's own reader
// (model::ReadFileTextOrError: one open descriptor, so what is checked is what is
// read), or why not: a folder, a FIFO or device (without blocking on it) and a
// file larger than model::kMaxReplaceFileSize are refused.
// ReadFileOnce("/") -> FileError{"je to složka, ne soubor"}
std::variant<std::string, FileError> ReadFileOnce(const std::string& path);

}  // namespace cli
