// Drives the settings file on disk: saves generated settings into a generated file
// reached through a generated layout of links, hard links and folders in a scratch
// folder, reads them back and checks what must hold for any file and layout: the
// save either succeeds and the settings read back, every link stays a link, every
// other file and every other section stays as it was and no stray file is left, or
// it is refused with the usual message and nothing on disk changed; a second save of
// the same settings changes nothing. A save never takes the file past the reader's
// size limit, which the fuzz build lowers to sizes its inputs reach.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <iterator>

#include "model/ini_text.h"
#include "model/number_text.h"
#include "model/safe_replace.h"
#include "model/settings.h"
#include "model/settings_file.h"
#include "model/settings_text.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The scratch folder of this run, on a memory file system where there is one, as
// every save flushes to disk.
const fs::path& Scratch() {
    static const fs::path path = [] {
        const char* base = std::getenv("TMPDIR");
        fs::path dir = base != nullptr && *base == '/' ? fs::path(base)
                       : fs::is_directory("/dev/shm")  ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
        std::string pattern = (dir / "talvoran-fuzz-XXXXXX").string();
        Check(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Scratch(), error);
        });
        return fs::path(pattern);
    }();
    return path;
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    FILE* out = std::fopen(file.c_str(), "wb");
    Check(out != nullptr);
    Check(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    Check(std::fclose(out) == 0);
}

// What one name on disk is: its mode (kind and permission bits), its inode, and a
// link's text or a file's bytes.
struct Entry {
    mode_t mode = 0;
    ino_t inode = 0;
    std::string body;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// Every name under the scratch folder, by its path relative to it.
using Snapshot = std::map<std::string, Entry>;

Snapshot Take() {
    Snapshot snapshot;
    for (auto it = fs::recursive_directory_iterator(Scratch()); it != fs::end(it); ++it) {
        const fs::path& path = it->path();
        struct stat st {};
        Check(::lstat(path.c_str(), &st) == 0);
        Entry entry{st.st_mode, st.st_ino, {}};
        if (S_ISLNK(st.st_mode)) {
            entry.body = fs::read_symlink(path).string();
        } else if (S_ISREG(st.st_mode)) {
            entry.body = model::ReadFileText(path).value_or("(unreadable)");
        }
        snapshot[path.lexically_relative(Scratch()).string()] = entry;
    }
    return snapshot;
}

enum class Layout {
    kPlain,              // talvoran/Talvoran.ini is the file
    kNoFolder,           // nothing yet, not even talvoran/
    kLinkToFile,         // a relative link to dot/Talvoran.ini
    kDanglingRelative,   // the same link, dot/Talvoran.ini not there yet
    kDanglingAbsolute,   // an absolute link to the missing dot/Talvoran.ini
    kChain,              // a relative link to a link into dot/sub/, file there or not
    kHardLink,           // the file has a second name, dot/backup.ini
    kIntoMissingFolder,  // a link into a folder that does not exist
    kLoop,               // a link to itself
    kReadOnly,           // the file's mode allows nobody to write it
    kCount
};

struct Setup {
    fs::path file;                   // what the program saves to
    std::optional<fs::path> target;  // where the text ends up; none for a refusal
    bool existed = false;            // whether the target held text before
};

Setup Lay(Layout layout, bool with_file, std::string_view text) {
    const fs::path root = Scratch();
    const fs::path talvoran = root / "talvoran";
    const fs::path dot = root / "dot";
    Setup setup{talvoran / "Talvoran.ini", talvoran / "Talvoran.ini", false};
    if (layout != Layout::kNoFolder) {
        fs::create_directories(talvoran);
    }
    fs::create_directories(dot / "sub");
    // Another program's file beside the settings, which no save may touch.
    WriteBytes(dot / "other.ini", "[Data]\r\nz4=1\r\n");
    switch (layout) {
        case Layout::kPlain:
        case Layout::kReadOnly:
            WriteBytes(setup.file, text);
            setup.existed = true;
            if (layout == Layout::kReadOnly) {
                Check(::chmod(setup.file.c_str(), 0444) == 0);
                setup.target.reset();
            }
            break;
        case Layout::kNoFolder:
            break;
        case Layout::kLinkToFile:
        case Layout::kDanglingRelative:
            fs::create_symlink("../dot/Talvoran.ini", setup.file);
            setup.target = dot / "Talvoran.ini";
            if (layout == Layout::kLinkToFile) {
                WriteBytes(*setup.target, text);
                setup.existed = true;
            }
            break;
        case Layout::kDanglingAbsolute:
            fs::create_symlink(dot / "Talvoran.ini", setup.file);
            setup.target = dot / "Talvoran.ini";
            break;
        case Layout::kChain:
            fs::create_symlink("../dot/current.ini", setup.file);
            fs::create_symlink("sub/../sub/Talvoran.ini", dot / "current.ini");
            setup.target = dot / "sub" / "Talvoran.ini";
            if (with_file) {
                WriteBytes(*setup.target, text);
                setup.existed = true;
            }
            break;
        case Layout::kHardLink:
            WriteBytes(setup.file, text);
            fs::create_hard_link(setup.file, dot / "backup.ini");
            setup.existed = true;
            break;
        case Layout::kIntoMissingFolder:
            fs::create_symlink("../none/Talvoran.ini", setup.file);
            setup.target.reset();
            break;
        case Layout::kLoop:
            fs::create_symlink("Talvoran.ini", setup.file);
            setup.target.reset();
            break;
        case Layout::kCount:
            break;
    }
    // A UTF-16 file is never written.
    if (setup.existed && (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))) {
        setup.target.reset();
    }
    return setup;
}

std::string RawText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a save of settings writes over text, all keys in one write as UlozNastaveni
// sets them, NUL bytes at its end dropped, and whether it stays within the reader's
// limit (else the save is refused whole).
std::pair<std::string, bool> ExpectedSave(std::string_view text,
                                          const model::TNastaveni& settings) {
    std::string now(text.substr(0, text.find_last_not_of('\0') + 1));
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        now = *model::SetIniValue(now, model::kSettingsSection, key.name,
                                  model::FormatInteger(settings.*key.field));
    }
    const bool fits = now.size() <= model::kMaxReplaceFileSize;
    return {std::move(now), fits};
}

bool Saves(const model::TNastaveni& settings, const fs::path& file) {
    try {
        model::UlozNastaveni(settings, file);
        return true;
    } catch (const model::EIniFileException& e) {
        Check(std::string_view(e.what()) == "Unable to write to Talvoran.ini");
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHead = 1 + 4 * std::size(model::kSettingsKeys);
    if (size < kHead) {
        return 0;
    }
    const auto layout = static_cast<Layout>(data[0] % static_cast<int>(Layout::kCount));
    const bool with_file = (data[0] / static_cast<int>(Layout::kCount)) % 2 == 0;
    model::TNastaveni settings;
    for (std::size_t k = 0; k < std::size(model::kSettingsKeys); ++k) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data + 1 + 4 * k, 4);
        settings.*model::kSettingsKeys[k].field = static_cast<std::int32_t>(bits);
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + kHead, size - kHead);

    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Scratch())) {
        fs::remove_all(entry.path(), error);
    }
    const Setup setup = Lay(layout, with_file, text);
    const Snapshot before = Take();
    const std::string_view old_text = setup.existed ? text : std::string_view();
    // A save drops the NUL bytes that a crash mid-write left at the file's end, which
    // may have been the end of another section's last value.
    const std::string_view kept_text = old_text.substr(0, old_text.find_last_not_of('\0') + 1);
    const std::string other_values = model::ReadIniValue(kept_text, "Jinde", "z4") + "\n" +
                                     model::ReadIniValue(kept_text, "data2", "vel1");

    // A file over the size limit is refused whole, and so is a save that would take
    // it past the limit: either every key is saved or none.
    const auto [expected, fits] = old_text.size() > model::kMaxReplaceFileSize
                                      ? std::pair(std::string(old_text), false)
                                      : ExpectedSave(old_text, settings);
    const bool saved = Saves(settings, setup.file);
    Check(saved == (setup.target.has_value() && fits));
    const Snapshot after = Take();
    if (!saved) {
        if (setup.target) {
            Check(RawText(*setup.target) == old_text);
        } else {
            Check(after == before);
        }
        return 0;
    }

    model::TNastaveni loaded{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    model::NactiNastaveni(loaded, setup.file);
    Check(loaded == settings);
    const std::string written = model::ReadFileText(*setup.target).value();
    Check(written == expected);
    Check(model::ReadIniValue(written, "Jinde", "z4") + "\n" +
              model::ReadIniValue(written, "data2", "vel1") ==
          other_values);

    // Every name that was there is there still, as it was but for the target's text
    // (and a hard link's, which is the same file); the only new names are the target
    // and the folder the save made for it.
    const std::string target = setup.target->lexically_relative(Scratch()).string();
    const std::string backup = "dot/backup.ini";
    for (const auto& [name, entry] : before) {
        Check(after.count(name) == 1);
        const Entry& now = after.at(name);
        if (name == target || (layout == Layout::kHardLink && name == backup)) {
            Check(now.mode == entry.mode && now.body == written);
            // A file with a second name is written in place, not replaced.
            Check(layout != Layout::kHardLink || now.inode == entry.inode);
        } else {
            Check(now == entry);
        }
    }
    for (const auto& [name, entry] : after) {
        Check(before.count(name) == 1 || name == target ||
              (layout == Layout::kNoFolder && name == "talvoran"));
    }
    if (before.count(target) == 0) {
        Check(after.at(target).mode == (S_IFREG | 0600));
    }

    // Saving the same settings again changes nothing at all.
    Check(Saves(settings, setup.file));
    Check(Take() == after);
    return 0;
}
