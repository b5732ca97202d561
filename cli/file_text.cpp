/*
 * Reads a whole file through model::ReadFileTextOrError and turns a failure into FileError: the
 * reason text from model::ReadFailureReason, and a missing flag that is set only for a system
 * error of ENOENT.
 */
#include "cli/file_text.h"

#include <cerrno>

#include "model/file_messages.h"
#include "model/safe_replace.h"

namespace cli {

std::variant<std::string, FileError> ReadFileOnce(const std::string& path) {
    std::variant<std::string, model::FileReadError> text = model::ReadFileTextOrError(path);
    if (std::string* read = std::get_if<std::string>(&text)) {
        return std::move(*read);
    }
    const model::FileReadError& error = std::get<model::FileReadError>(text);
    const bool missing =
        error.kind == model::FileReadError::Kind::kSystem && error.error == ENOENT;
    return FileError{model::ReadFailureReason(error, path), missing};
}

}  // namespace cli
