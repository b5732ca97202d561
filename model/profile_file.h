#pragma once

// Writing one key of one section of an INI file on disk.

#include <filesystem>
#include <string_view>

namespace model {

// Whether the bytes of a file are UTF-16 text: they start with a byte-order mark,
// FF FE or FE FF. Such a file is not INI text this program understands: reading it
// gives no values, and writing to it is refused, so that no UTF-8 line is ever
// added to it.
// IsUtf16Text("\xFF\xFE[\0D\0") -> true; IsUtf16Text("\xEF\xBB\xBF[Data]") -> false
bool IsUtf16Text(std::string_view bytes);

// Sets key in section of file to value (SetIniValue, which keeps every other byte)
// as one crash-safe, locked replace of the whole file (ReplaceFileText, whose
// guarantees and refusals hold). Returns false, without touching the file system,
// when the names or value cannot be written so that they read back unchanged
// (IsWritableIniEntry); false, leaving the file untouched, when it is UTF-16 text;
// and false when the replace is refused.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace model
