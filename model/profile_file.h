#pragma once

// INI profile-file access: read and write one key of one section.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// The longest value text a read gives; a longer value is cut to this many bytes.
inline constexpr std::size_t kMaxProfileValue = 2047;

// Files larger than this are not read (a read gives "") and not rewritten (a write
// is refused): such a file is not one this program wrote, and holding it whole in
// memory once per key would make a load or a save crawl.
inline constexpr std::uintmax_t kMaxProfileFileSize = 50u * 1024 * 1024;

// The value text of key in section within INI text, or "" when the section or key
// is missing. Reading rules, for text written by hand or by other programs:
// - lines end with LF or CR LF; a UTF-8 byte-order mark at the very start is skipped;
// - blanks (space, tab, CR, VT, FF) around section names, key names and values
//   are ignored; a line whose first non-blank is ';' is a comment;
// - a line starting with '[' is a section header, its name running to the first
//   ']' (to the end of the line when there is none);
// - section and key names are compared without regard to ASCII letter case;
// - only the first section of a name counts, and in it the first line of a key;
// - a key line is "name=value" split at the first '='; a line without '=' is a
//   key with an empty value; lines before the first header belong to no section;
// - a value enclosed in a matching pair of double or single quotes loses them;
// - the value is cut to kMaxProfileValue bytes.
// ReadProfileValue("[Data]\r\nz4 = \"100\"\r\n", "data", "Z4") -> "100"
std::string ReadProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The INI text with key in section set to value: the key's line is replaced where
// the key exists (the first such line of the first such section), the key is added
// after the section's last entry where it is missing, and the section is appended
// at the end where it is missing. Every other byte of text stays as it is; added
// lines end with CR LF. Returns nothing when the names or the value cannot be
// written so that they read back unchanged: an empty or blank-edged section or
// key, a line end or NUL anywhere, ']' in the section, '=' in the key or a key
// starting with '[' or ';', a value with blanks at its edges or in matching quotes.
// SetProfileValue("", "Data", "z4", "100") -> "[Data]\r\nz4=100\r\n"
std::optional<std::string> SetProfileValue(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value);

// The whole text of a settings file, or nothing when it is missing, is not a
// regular file, cannot be read or is larger than kMaxProfileFileSize. Never
// blocks on a FIFO or device and never throws.
std::optional<std::string> ReadProfileFile(const std::filesystem::path& file);

// ReadProfileValue over ReadProfileFile(file); "" when the file cannot be read.
std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key);

// Sets one key in the file as one read-modify-write of the whole file: under an
// exclusive flock on the file's folder (waiting at most a few seconds for another
// writer), the new text goes to a temporary file in the same folder, is flushed
// with fsync and renamed over the old file, so that a crash at any moment leaves
// either the old or the new file whole. The file's permission bits (and, where
// allowed, its owner) are kept; a new file gets mode 0600. A symbolic link is
// followed and its target rewritten. The folder must exist. Temporary files left
// by a writer that was killed are removed. A write that would not change the
// file's bytes checks everything above but leaves the file untouched.
// Returns false, leaving the file as it was and no temporary file behind, when the
// write is refused: the folder or file may not be written (a file whose permission
// bits allow nobody to write it is read-only, also for root), the file is not a
// regular file or is larger than kMaxProfileFileSize, the names or value are not
// writable (see SetProfileValue), or any step fails (a full disk included).
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace model
