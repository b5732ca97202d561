#pragma once

// The temporary file a new text is written to before it is renamed over the old one.

#include <filesystem>
#include <string>
#include <string_view>

#include "model/file_descriptor.h"

namespace model {

// The prefix of a file's temporary files: ".NAME.tmp-"; mkostemp adds six letters
// or digits.
std::string TemporaryPrefix(std::string_view name);

// Removes temporary files a writer left behind when it was killed between making
// one and renaming it: only names of exactly the prefix and six letters or digits,
// only regular files, and only those older than kStaleAfter, as a younger one may
// still be another writer's in the middle of its save. For a caller holding the
// file's lock only, as no other writer of this program makes one then.
void RemoveStaleTemporaries(int dirfd, std::string_view prefix);

// A new file with mode 0600 in the folder dir (open as dirfd), in the replaced file's
// folder so that the rename replacing the old file is atomic. Removed again unless
// renamed.
class TemporaryFile {
  public:
    TemporaryFile(int dirfd, const std::filesystem::path& dir, const std::string& prefix);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    bool ok() const { return fd_.get() >= 0; }
    int fd() const { return fd_.get(); }
    bool Close() { return fd_.Close(); }
    bool RenameTo(const std::string& name);

  private:
    int dirfd_;
    FileDescriptor fd_;
    std::string name_;
    bool renamed_ = false;
};

}  // namespace model
