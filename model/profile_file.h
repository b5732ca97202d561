#pragma once

// Writing one key of one section of an INI file on disk.

#include <filesystem>
#include <string_view>

namespace model {

// Sets key in section of file to value (SetIniValue, which keeps every other byte)
// as one crash-safe, locked replace of the whole file (ReplaceFileText, whose
// guarantees and refusals hold). Returns false, without touching the file system,
// when the names or value cannot be written so that they read back unchanged
// (IsWritableIniEntry); false, leaving the file untouched, when it is UTF-16 text;
// and false when the replace is refused.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace model
