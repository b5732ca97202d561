#include "model/safe_replace.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "model/file_system.h"
#include "tests/support/swapped_system_calls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_edit.h"

namespace {

using model::ReadFileText;
using model::ReplaceFileText;
using testsupport::AgeFile;
using testsupport::Becomes;
using testsupport::ReadText;
using testsupport::SwappedSystemCalls;
using testsupport::TempFolder;
using testsupport::WriteText;

// An edit that adds one line to what the file holds, as a read-modify-write.
model::TextEdit Appends(std::string line) {
    return [line = std::move(line)](std::string_view text) {
        return std::optional<std::string>(std::string(text) + line + "\n");
    };
}

std::optional<std::string> Refuse(std::string_view) {
    return std::nullopt;
}

ino_t Inode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(ReadFileText, ReadsNothingFromWhatIsNotASmallRegularFile) {
    TempFolder folder;
    EXPECT_FALSE(ReadFileText(folder / "missing.ini"));
    EXPECT_FALSE(ReadFileText(folder.path()));

    // Opening a FIFO for reading would wait for a writer forever.
    const auto fifo = folder / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileText(fifo));

    // Sparse files: the size check comes before any reading.
    const auto at_limit = folder / "at_limit.ini";
    WriteText(at_limit, "[Data]\r\nz4=1\r\n");
    ASSERT_EQ(::truncate(at_limit.c_str(), model::kMaxReplaceFileSize), 0);
    const std::optional<std::string> whole = ReadFileText(at_limit);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), model::kMaxReplaceFileSize);
    EXPECT_TRUE(whole->starts_with("[Data]\r\nz4=1\r\n"));
    const auto over_limit = folder / "over_limit.ini";
    WriteText(over_limit, "[Data]\r\nz4=1\r\n");
    ASSERT_EQ(::truncate(over_limit.c_str(), model::kMaxReplaceFileSize + 1), 0);
    EXPECT_FALSE(ReadFileText(over_limit));
    EXPECT_FALSE(ReplaceFileText(over_limit, Becomes("[Data]\r\nz4=2\r\n")));
    EXPECT_EQ(std::filesystem::file_size(over_limit), model::kMaxReplaceFileSize + 1);
}

TEST(ReplaceFileText, CreatesAnOwnerOnlyFileThenKeepsTheFilesMode) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    std::optional<std::string> seen;
    ASSERT_TRUE(ReplaceFileText(file, [&](std::string_view text) {
        seen = std::string(text);
        return std::optional<std::string>("[Data]\r\nz4=1\r\n");
    }));
    EXPECT_EQ(seen, "");
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=1\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    WriteText(file, "; mine\n[Data]\nz4=1\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileText(file, Appends("z=3")));
    EXPECT_EQ(ReadText(file), "; mine\n[Data]\nz4=1\nz=3\n");
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

// An edit that changes nothing costs no fsync and keeps the very file; a real
// change puts a new file in its place.
TEST(ReplaceFileText, AnUnchangedTextLeavesTheFileUntouched) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    const ino_t before = Inode(file);
    ASSERT_NE(before, 0u);
    ASSERT_TRUE(ReplaceFileText(file, Becomes("[Data]\r\nz4=1\r\n")));
    EXPECT_EQ(Inode(file), before);
    ASSERT_TRUE(ReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n")));
    EXPECT_NE(Inode(file), before);
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=2\r\n");
}

TEST(ReplaceFileText, ThroughASymbolicLinkUpdatesItsTarget) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    WriteText(folder / "real" / "a.ini", "[Data]\r\nz4=1\r\n");
    std::filesystem::create_symlink("real/a.ini", folder / "link.ini");
    ASSERT_TRUE(ReplaceFileText(folder / "link.ini", Becomes("[Data]\r\nz4=2\r\n")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
    EXPECT_EQ(ReadText(folder / "real" / "a.ini"), "[Data]\r\nz4=2\r\n");
}

TEST(ReplaceFileText, RefusedReplacesChangeNothingAndLeaveNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    const std::string original = "[Data]\r\nz4=1\r\n";

    // Read-only by its bits, also for root, who passes every permission check.
    WriteText(file, original);
    for (mode_t mode : {0444, 0555, 0000}) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_FALSE(ReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n"))) << mode;
        // Also when the text would stay the same.
        EXPECT_FALSE(ReplaceFileText(file, Becomes(original))) << mode;
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(ReadText(file), original) << mode;
    }

    // A folder that does not exist, or a path through a regular file.
    EXPECT_FALSE(ReplaceFileText(folder / "none" / "a.ini", Becomes(original)));
    EXPECT_FALSE(ReplaceFileText(file / "a.ini", Becomes(original)));
    // Something other than a regular file at the path.
    std::filesystem::create_directory(folder / "dir.ini");
    EXPECT_FALSE(ReplaceFileText(folder / "dir.ini", Becomes(original)));
    // An edit that refuses.
    EXPECT_FALSE(ReplaceFileText(file, Refuse));

    EXPECT_EQ(ReadText(file), original);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.ini", "dir.ini"}));
}

TEST(ReplaceFileText, AFailedWriteOfTheNewTextLeavesTheOldFileWhole) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    const std::string original = "[Data]\r\nz4=1\r\n";
    WriteText(file, original);
    // A file-size limit fails the write of the temporary file the way a full
    // disk does; the child keeps the limit away from the test runner.
    const int code = testsupport::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 2;
        }
        return ReplaceFileText(file, Becomes("[Data]\r\nz4=12345\r\n")) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(file), original);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

// Only names of the form the program makes go: the prefix and six letters or digits,
// and only when older than any save takes; a younger one may be another writer's.
TEST(ReplaceFileText, StaleTemporaryFilesOfAKilledWriterAreRemoved) {
    TempFolder folder;
    WriteText(folder / ".a.ini.tmp-AbC123", "[Data]\r\nz4=");
    WriteText(folder / ".a.ini.tmp-zz9ZZ0", "[Data]\r\nz4=");
    AgeFile(folder / ".a.ini.tmp-AbC123");
    AgeFile(folder / ".a.ini.tmp-zz9ZZ0");
    const std::vector<std::string> kept = {".a.ini.tmp-AbC12",  ".a.ini.tmp-AbC1234",
                                           ".a.ini.tmp-AbC12_", ".a.ini.tmp-fresh1",
                                           ".a.ini.tmp-mybackup", ".b.ini.tmp-AbC123", "a.ini"};
    for (const std::string& name : kept) {
        if (name != "a.ini") {
            WriteText(folder / name, "not a stale temporary file");
            if (name != ".a.ini.tmp-fresh1") {
                AgeFile(folder / name);
            }
        }
    }
    ASSERT_TRUE(ReplaceFileText(folder / "a.ini", Becomes("[Data]\r\nz4=1\r\n")));
    EXPECT_EQ(folder.Names(), kept);
    EXPECT_EQ(ReadText(folder / ".a.ini.tmp-mybackup"), "not a stale temporary file");
}

// A file system without locks (flock fails with ENOLCK, as over some network
// mounts): saving still works, under a lock file, and a young temporary file may be
// another writer's in the middle of its save, so it stays.
TEST(ReplaceFileText, WithoutLocksSavesAndLeavesYoungTemporaryFiles) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    WriteText(folder / ".a.ini.tmp-AbC123", "[Data]\r\nz4=");
    SwappedSystemCalls swapped;
    model::SystemCalls().flock = [](int, int) {
        errno = ENOLCK;
        return -1;
    };
    ASSERT_TRUE(ReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n")));
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=2\r\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{".a.ini.tmp-AbC123", "a.ini"}));
    EXPECT_EQ(ReadText(folder / ".a.ini.tmp-AbC123"), "[Data]\r\nz4=");
}

// Links to a file that does not exist yet (a dotfiles folder before the file's first
// commit): the file is made where the chain ends, and every link stays a link.
TEST(ReplaceFileText, ThroughADanglingLinkCreatesTheFileWhereTheChainEnds) {
    struct Case {
        const char* name;
        // Links as (path, text) in the fixture folder; "@" stands for the folder.
        std::vector<std::pair<std::string, std::string>> links;
        const char* target;
    };
    const std::vector<Case> cases = {
        {"relative", {{"a.ini", "real/a.ini"}}, "real/a.ini"},
        {"absolute", {{"a.ini", "@/real/b.ini"}}, "real/b.ini"},
        {"relative from the link's own folder",
         {{"a.ini", "config/link.ini"}, {"config/link.ini", "../real/c.ini"}},
         "real/c.ini"},
        {"chain of three",
         {{"a.ini", "config/one.ini"},
          {"config/one.ini", "@/config/two.ini"},
          {"config/two.ini", "../real/d.ini"}},
         "real/d.ini"},
    };
    const std::string first = "[Data]\r\nz4=1\r\n";
    const std::string second = "; kept\r\n[Data]\r\nz4=2\r\n";
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string root = folder.path().string();
        std::filesystem::create_directory(folder / "real");
        std::filesystem::create_directory(folder / "config");
        for (const auto& [path, text] : c.links) {
            const std::string resolved = text[0] == '@' ? root + text.substr(1) : text;
            std::filesystem::create_symlink(resolved, folder / path);
        }
        ASSERT_TRUE(ReplaceFileText(folder / "a.ini", Becomes(first))) << c.name;
        EXPECT_EQ(ReadText(folder / c.target), first) << c.name;
        struct stat st {};
        ASSERT_EQ(::lstat((folder / c.target).c_str(), &st), 0) << c.name;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.name;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << c.name;
        // Once it exists, the next write goes to the same file.
        ASSERT_TRUE(ReplaceFileText(folder / "a.ini", Becomes(second))) << c.name;
        EXPECT_EQ(ReadText(folder / c.target), second) << c.name;
        for (const auto& [path, text] : c.links) {
            const std::string resolved = text[0] == '@' ? root + text.substr(1) : text;
            ASSERT_TRUE(std::filesystem::is_symlink(folder / path)) << c.name << " " << path;
            EXPECT_EQ(std::filesystem::read_symlink(folder / path), resolved) << c.name;
        }
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.ini", "config", "real"})) << c.name;
        EXPECT_EQ(testsupport::FolderNames(folder / "real"),
                  (std::vector<std::string>{std::filesystem::path(c.target).filename()}))
            << c.name;
    }
}

// A dangling link into a folder that does not exist, a loop, or a link into a folder
// the user may not write: refused, and nothing is made anywhere.
TEST(ReplaceFileText, ADanglingLinkThatCannotBeFollowedToAWritableFolderIsRefused) {
    TempFolder folder;
    const std::string text = "[Data]\r\nz4=1\r\n";
    std::filesystem::create_symlink("none/a.ini", folder / "into_missing.ini");
    std::filesystem::create_symlink("loop.ini", folder / "loop.ini");
    std::filesystem::create_symlink("into_missing.ini", folder / "chain_into_missing.ini");
    for (const char* name : {"into_missing.ini", "loop.ini", "chain_into_missing.ini"}) {
        EXPECT_FALSE(ReplaceFileText(folder / name, Becomes(text))) << name;
    }
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"chain_into_missing.ini", "into_missing.ini", "loop.ini"}));

    if (::geteuid() != 0) {
        GTEST_SKIP() << "a folder another user may not write needs root to set up";
    }
    // The user's own folder links into root's, which the user may only read.
    const uid_t user = testsupport::UnknownUserId();
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    std::filesystem::create_directory(folder / "mine");
    std::filesystem::create_directory(folder / "roots");
    ASSERT_EQ(::chown((folder / "mine").c_str(), user, user), 0);
    std::filesystem::create_symlink("../roots/a.ini", folder / "mine" / "a.ini");
    const int code = testsupport::RunInChildAsUnknownUser(
        [&] { return ReplaceFileText(folder / "mine" / "a.ini", Becomes(text)) ? 1 : 0; });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(testsupport::FolderNames(folder / "roots").empty());
    EXPECT_EQ(testsupport::FolderNames(folder / "mine"), std::vector<std::string>{"a.ini"});
}

std::optional<std::string> Attribute(const std::filesystem::path& file, const char* name) {
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
    if (size < 0) {
        return std::nullopt;
    }
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// An ACL in the kernel's extended-attribute form: a version, then entries of tag,
// permissions and id, sorted by tag and id.
std::string Acl(
    std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries) {
    std::string acl;
    auto put = [&acl](auto value) {
        for (std::size_t i = 0; i < sizeof value; ++i) {
            acl += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    put(std::uint32_t{2});
    for (const auto& [tag, perm, id] : entries) {
        put(tag);
        put(perm);
        put(id);
    }
    return acl;
}

constexpr std::uint16_t kUserObj = 1, kUser = 2, kGroupObj = 4, kMask = 0x10, kOther = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

// A replace puts a new file in place of the old; the old file's extended
// attributes, an ACL among them, go over to the new one.
TEST(ReplaceFileText, KeepsExtendedAttributesAndACLs) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    const std::string note = "z pozadí";
    // rw for the owner, r for user 12345 and the group, nothing for others: mode 0640.
    const std::string acl = Acl({{kUserObj, 6, kNoId},
                                 {kUser, 4, 12345},
                                 {kGroupObj, 4, kNoId},
                                 {kMask, 4, kNoId},
                                 {kOther, 0, kNoId}});
    if (::setxattr(file.c_str(), "user.talvoran.note", note.data(), note.size(), 0) != 0) {
        GTEST_SKIP() << "the file system under " << folder.path()
                     << " takes no user. attributes: " << std::strerror(errno);
    }
    const bool has_acl = ::setxattr(file.c_str(), kAccessAcl, acl.data(), acl.size(), 0) == 0;
    const ino_t before = Inode(file);
    ASSERT_TRUE(ReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n")));
    ASSERT_NE(Inode(file), before);
    EXPECT_EQ(Attribute(file, "user.talvoran.note"), note);
    if (!has_acl) {
        GTEST_SKIP() << "the file system under " << folder.path()
                     << " takes no ACLs; user. attributes were kept";
    }
    EXPECT_EQ(Attribute(file, kAccessAcl), acl);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A folder's default ACL would give the new file an ACL the old one did not have,
// opening it to another user.
TEST(ReplaceFileText, GivesTheNewFileNoACLTheOldOneDidNotHave) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const std::string inherited = Acl({{kUserObj, 7, kNoId},
                                       {kUser, 7, 12345},
                                       {kGroupObj, 5, kNoId},
                                       {kMask, 7, kNoId},
                                       {kOther, 0, kNoId}});
    if (::setxattr(folder.path().c_str(), kDefaultAcl, inherited.data(), inherited.size(), 0) !=
        0) {
        GTEST_SKIP() << "the file system under " << folder.path()
                     << " takes no ACLs: " << std::strerror(errno);
    }
    ASSERT_TRUE(ReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n")));
    EXPECT_EQ(Attribute(file, kAccessAcl), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=2\r\n");
}

// A file with two names: a rename would leave the other name with the old text, so
// the file is written in place and both names see the new text.
TEST(ReplaceFileText, AFileWithTwoHardLinksIsWrittenInPlace) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    std::filesystem::create_directory(folder / "backup");
    const auto other = folder / "backup" / "a.ini";
    WriteText(file, "; note\r\n[Data]\r\nz4=1\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    std::filesystem::create_hard_link(file, other);
    const ino_t inode = Inode(file);

    for (const std::string& text :
         {std::string("; note\r\n[Data]\r\nz4=12345\r\n"), std::string("[Data]\r\nz4=2\r\n")}) {
        ASSERT_TRUE(ReplaceFileText(file, Becomes(text)));
        EXPECT_EQ(ReadText(file), text);
        EXPECT_EQ(ReadText(other), text);
        EXPECT_EQ(Inode(file), inode);
        EXPECT_EQ(std::filesystem::hard_link_count(file), 2u);
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.ini", "backup"}));

    // A disk too full for the longer text refuses before the file changes.
    const std::string before = ReadText(file);
    const int code = testsupport::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{before.size() + 2, before.size() + 2};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 2;
        }
        return ReplaceFileText(file, Becomes(before + "z1=100\r\n")) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(file), before);
    EXPECT_EQ(ReadText(other), before);
    EXPECT_EQ(std::filesystem::file_size(file), before.size());
}

// The folder may not be written, the file may: a change needs a new file in the
// folder and is refused; a text that stays the same is the usual no-op, and a
// file with two names is written in place, needing no new file.
TEST(ReplaceFileText, AFolderThatMayNotBeWritten) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a folder its user may not write needs root to set up for a test";
    }
    TempFolder folder;
    const uid_t user = testsupport::UnknownUserId();
    const std::string text = "[Data]\r\nz4=1\r\n";
    const auto locked = folder / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::create_directory(folder / "open");
    for (const auto& file : {locked / "a.ini", locked / "linked.ini"}) {
        WriteText(file, text);
        ASSERT_EQ(::chown(file.c_str(), user, user), 0);
    }
    std::filesystem::create_hard_link(locked / "linked.ini", folder / "open" / "linked.ini");
    ASSERT_EQ(::chown(locked.c_str(), user, user), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const ino_t inode = Inode(locked / "a.ini");

    const int code = testsupport::RunInChildAsUnknownUser([&] {
        if (!ReplaceFileText(locked / "a.ini", Becomes(text))) {
            return 1;
        }
        if (ReplaceFileText(locked / "a.ini", Becomes("[Data]\r\nz4=2\r\n"))) {
            return 2;
        }
        if (!ReplaceFileText(locked / "linked.ini", Becomes("[Data]\r\nz4=3\r\n"))) {
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(locked / "a.ini"), text);
    EXPECT_EQ(Inode(locked / "a.ini"), inode);
    EXPECT_EQ(ReadText(folder / "open" / "linked.ini"), "[Data]\r\nz4=3\r\n");
    EXPECT_EQ(testsupport::FolderNames(locked), (std::vector<std::string>{"a.ini", "linked.ini"}));
    ASSERT_EQ(::chmod(locked.c_str(), 0700), 0);
}

// Two processes add different lines at once. Without the lock one read-modify-write
// would overwrite the other's and lines would go missing.
TEST(ReplaceFileText, ConcurrentWritersLoseNoEdit) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    constexpr int kLinesEach = 60;
    std::vector<pid_t> children;
    std::vector<std::string> expected;
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kLinesEach; ++i) {
            expected.push_back(prefix + std::to_string(i));
        }
        children.push_back(testsupport::StartChild([&] {
            int failures = 0;
            for (int i = 0; i < kLinesEach; ++i) {
                failures += ReplaceFileText(file, Appends(prefix + std::to_string(i))) ? 0 : 1;
            }
            return failures == 0 ? 0 : 1;
        }));
    }
    for (pid_t pid : children) {
        EXPECT_EQ(testsupport::WaitForChild(pid), 0);
    }
    std::vector<std::string> lines;
    std::istringstream text(ReadText(file));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

TEST(ReplaceFileText, AKillDuringAReplaceNeverLeavesATruncatedFile) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    // Of different lengths, so that a file cut short or pieced together shows.
    const std::string a = "[Data]\r\nz4=" + std::string(100, '1') + "\r\n";
    const std::string b = "[Data]\r\nz4=" + std::string(5000, '2') + "\r\n";
    ASSERT_TRUE(ReplaceFileText(file, Becomes(a)));
    std::mt19937 random(12345);
    for (int round = 0; round < 25; ++round) {
        const pid_t pid = testsupport::StartChild([&] {
            for (;;) {
                ReplaceFileText(file, Becomes(b));
                ReplaceFileText(file, Becomes(a));
            }
            return 0;
        });
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(testsupport::WaitForChild(pid), 128 + SIGKILL);
        const std::string text = ReadText(file);
        ASSERT_TRUE(text == a || text == b) << text.size() << " bytes";
    }
    // The next replace clears what the killed writers left behind, once it is
    // older than any save takes.
    for (const std::string& name : folder.Names()) {
        AgeFile(folder / name);
    }
    ASSERT_TRUE(ReplaceFileText(file, Becomes(a)));
    EXPECT_EQ(ReadText(file), a);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

}  // namespace
