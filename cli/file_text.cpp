#include "cli/file_text.h"

#include <cerrno>
#include <cstring>

#include "model/messages.h"
#include "model/safe_replace.h"

namespace cli {

std::variant<std::string, FileError> ReadFileOnce(const std::string& path) {
    std::variant<std::string, model::FileReadError> text = model::ReadFileTextOrError(path);
    if (std::string* read = std::get_if<std::string>(&text)) {
        return std::move(*read);
    }
    const model::FileReadError& error = std::get<model::FileReadError>(text);
    switch (error.kind) {
        case model::FileReadError::Kind::kNotRegularFile:
            return FileError{model::MessageText(model::Message::kNotRegularFile, {})};
        case model::FileReadError::Kind::kTooLarge:
            return FileError{model::MessageText(
                model::Message::kFileTooLarge,
                {{"mib", std::int64_t(model::kMaxReplaceFileSize / (1024 * 1024))}})};
        case model::FileReadError::Kind::kSystem:
            break;
    }
    return FileError{std::strerror(error.error), error.error == ENOENT};
}

}  // namespace cli
