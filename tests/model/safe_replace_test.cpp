#include "model/safe_replace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using model::ReadFileText;
using model::ReplaceFileText;
using testsupport::ReadText;
using testsupport::TempFolder;
using testsupport::WriteText;

// An edit after which the file holds exactly text.
model::TextEdit Becomes(std::string text) {
    return [text = std::move(text)](std::string_view) { return std::optional<std::string>(text); };
}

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

TEST(ReplaceFileText, StaleTemporaryFilesOfAKilledWriterAreRemoved) {
    TempFolder folder;
    WriteText(folder / ".a.ini.tmp-AbC123", "[Data]\r\nz4=");
    WriteText(folder / ".b.ini.tmp-AbC123", "not ours");
    ASSERT_TRUE(ReplaceFileText(folder / "a.ini", Becomes("[Data]\r\nz4=1\r\n")));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{".b.ini.tmp-AbC123", "a.ini"}));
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
    // The next replace clears what the killed writers left behind.
    ASSERT_TRUE(ReplaceFileText(file, Becomes(a)));
    EXPECT_EQ(ReadText(file), a);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

}  // namespace
