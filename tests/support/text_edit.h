#pragma once

// Edits for ReplaceFileText that the file-layer tests share.

#include <optional>
#include <string>
#include <string_view>

#include "model/safe_replace.h"

namespace testsupport {

// An edit after which the file holds exactly text.
inline model::TextEdit Becomes(std::string text) {
    return [text = std::move(text)](std::string_view) { return std::optional<std::string>(text); };
}

}  // namespace testsupport
