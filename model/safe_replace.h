#pragma once

// Crash-safe replacing of a small text file: the whole text is read, edited and
// written back under a folder lock, through a temporary file and a rename.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// Files larger than this are not read (a read gives nothing) and not replaced (a
// replace is refused): such a file is not one this program wrote, and holding it
// whole in memory once per edit would make a load or a save crawl.
inline constexpr std::uintmax_t kMaxReplaceFileSize = 50u * 1024 * 1024;

// The whole text of a file, or nothing when it is missing, is not a regular file,
// cannot be read or is larger than kMaxReplaceFileSize. Never blocks on a FIFO or
// device and never throws.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

// Gives the new text of a file from its current one ("" for a missing file), or
// nothing to refuse the replace.
using TextEdit = std::function<std::optional<std::string>(std::string_view text)>;

// Replaces the text of file by edit(its text) as one read-modify-write: under an
// exclusive flock on the file's folder (waiting at most a few seconds for another
// writer), the new text goes to a temporary file in the same folder, is flushed
// with fsync and renamed over the old file, so that a crash at any moment leaves
// either the old or the new file whole. The file's permission bits (and, where
// allowed, its owner) are kept; a new file gets mode 0600. A symbolic link is
// followed and its target rewritten. The folder must exist. Temporary files left
// by a writer that was killed are removed. An edit that would not change the
// file's bytes checks everything above but leaves the file untouched.
// Returns false, leaving the file as it was and no temporary file behind, when the
// replace is refused: the folder or file may not be written (a file whose
// permission bits allow nobody to write it is read-only, also for root), the file
// is not a regular file or is larger than kMaxReplaceFileSize, edit refuses, or any
// step fails (a full disk included).
bool ReplaceFileText(const std::filesystem::path& file, const TextEdit& edit);

}  // namespace model
