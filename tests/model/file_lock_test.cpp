// Saves and reads against other writers: locks waited for in the kernel within a
// deadline, a lock file where the file system has no flock, readers that never see
// an in-place write half done, and the limits a save keeps to.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "model/error_text.h"
#include "model/file_lock.h"
#include "model/file_system.h"
#include "model/lock_owner.h"
#include "model/ini_text.h"
#include "model/profile_file.h"
#include "model/safe_replace.h"
#include "model/settings_file.h"
#include "model/settings_text.h"
#include "tests/support/swapped_system_calls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_edit.h"

namespace {

using namespace std::chrono_literals;
using model::ReplaceFileText;
using testsupport::AgeFile;
using testsupport::Becomes;
using testsupport::ReadText;
using testsupport::RunInChild;
using testsupport::StartChild;
using testsupport::SwappedSystemCalls;
using testsupport::TempFolder;
using testsupport::WaitForChild;
using testsupport::WriteText;

int NoLocks(int, int) {
    errno = ENOLCK;
    return -1;
}

// A child that takes an exclusive flock on path, says so through a pipe, holds the
// lock for hold and lets it go by exiting. Returns its process id once it holds it.
pid_t HoldLock(const std::filesystem::path& path, std::chrono::milliseconds hold) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    const pid_t pid = StartChild([&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "x", 1) != 1) {
            return 1;
        }
        ::usleep(static_cast<useconds_t>(hold.count() * 1000));
        return 0;
    });
    ::close(ready[1]);
    char byte = 0;
    const bool held = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return held ? pid : -1;
}

std::atomic<int> flock_calls{0};

int CountedFlock(int fd, int operation) {
    ++flock_calls;
    return ::flock(fd, operation);
}

// A writer that another holds off waits in the kernel for the lock, not by trying
// again and again, and gets it when the other lets go.
TEST(FileLock, ASaveWaitsForTheLockWithoutPolling) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    const pid_t holder = HoldLock(folder.path(), 400ms);
    ASSERT_GT(holder, 0);
    SwappedSystemCalls swapped;
    model::SystemCalls().flock = CountedFlock;
    flock_calls = 0;
    EXPECT_TRUE(ReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n")));
    // The folder: one try and one blocked wait; the file: one try.
    EXPECT_LE(flock_calls.load(), 4);
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=2\r\n");
    EXPECT_EQ(WaitForChild(holder), 0);
}

// A lock held past the wait refuses the save and leaves the file as it was.
TEST(FileLock, ALockHeldPastTheWaitRefusesTheSave) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    const pid_t holder = HoldLock(folder.path(), 1500ms);
    ASSERT_GT(holder, 0);
    SwappedSystemCalls swapped;
    model::SystemCalls().lockWait = 200ms;
    EXPECT_FALSE(ReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n")));
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=1\r\n");
    EXPECT_EQ(WaitForChild(holder), 0);
}

// A flock that keeps failing with EINTR ends at the deadline; the child's alarm
// ends a save that never returns.
TEST(FileLock, EintrForeverEndsAtTheDeadline) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    const int code = RunInChild([&] {
        ::alarm(20);
        model::SystemCalls().lockWait = 200ms;
        model::SystemCalls().flock = [](int, int) {
            errno = EINTR;
            return -1;
        };
        return ReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n")) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=1\r\n");
}

// The text of a lock file left by a writer of this machine that has ended: a child
// that names itself and exits.
std::string GoneOwnerText() {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        return {};
    }
    const pid_t child = StartChild([&] {
        const std::string text = model::OwnerText(model::ThisProcess());
        return ::write(pipe_fds[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1;
    });
    ::close(pipe_fds[1]);
    WaitForChild(child);
    std::string text(4096, '\0');
    const ssize_t n = ::read(pipe_fds[0], text.data(), text.size());
    ::close(pipe_fds[0]);
    text.resize(n > 0 ? std::size_t(n) : 0);
    return text;
}

// Without flock the lock is a lock file beside the file that names its owner: there
// while the edit runs, gone afterwards.
TEST(FileLock, WithoutFlockALockFileBesideTheFileNamesItsOwner) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    const auto lock = folder / "a.ini.lock";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    SwappedSystemCalls swapped;
    model::SystemCalls().flock = NoLocks;

    std::optional<model::LockOwner> owner;
    EXPECT_TRUE(ReplaceFileText(file, [&](std::string_view) {
        owner = model::ParseOwner(ReadText(lock));
        return std::optional<std::string>("[Data]\r\nz4=2\r\n");
    }));
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->pid, long(::getpid()));
    EXPECT_EQ(model::StateOf(*owner), model::OwnerState::kRunning);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.ini"}));
}

// A lock file whose owner ran here and has ended is taken over, however old or new
// it looks; any other one is never removed, and the save is refused saying what it is.
TEST(FileLock, WithoutFlockOnlyALockFileOfAnEndedOwnerIsTakenOver) {
    using Kind = model::LockHolder::Kind;
    model::LockOwner reused = model::ThisProcess();
    ++reused.started;  // this process id, given to another process since
    model::LockOwner elsewhere = model::ThisProcess();
    elsewhere.host += "-jinde";
    model::LockOwner rebooted = model::ThisProcess();
    rebooted.boot = "00000000-0000-0000-0000-000000000000";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool taken_over;
        Kind kind;
    };
    auto text = [](std::string body) {
        return [body](const std::filesystem::path& lock) { WriteText(lock, body); };
    };
    const std::vector<Case> cases = {
        {"an ended child's", text(GoneOwnerText()), true, Kind::kUnknown},
        {"a reused process id's", text(model::OwnerText(reused)), true, Kind::kUnknown},
        {"another machine's", text(model::OwnerText(elsewhere)), false, Kind::kOtherMachine},
        {"a former boot's", text(model::OwnerText(rebooted)), false, Kind::kOtherMachine},
        {"a running process's", text(model::OwnerText(model::ThisProcess())), false,
         Kind::kProcess},
        {"an empty one", text(""), false, Kind::kUnnamed},
        {"another program's", text("12345\n"), false, Kind::kUnnamed},
        {"a folder",
         [](const std::filesystem::path& lock) { std::filesystem::create_directory(lock); }, false,
         Kind::kNotAFile},
        {"a dangling link",
         [](const std::filesystem::path& lock) { std::filesystem::create_symlink("nowhere", lock); },
         false, Kind::kNotAFile},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = folder / "a.ini";
        const auto lock = folder / "a.ini.lock";
        WriteText(file, "[Data]\r\nz4=1\r\n");
        c.make(lock);
        // Its age says nothing.
        AgeFile(lock);
        SwappedSystemCalls swapped;
        model::SystemCalls().flock = NoLocks;
        model::SystemCalls().lockWait = 100ms;
        const std::optional<model::ReplaceRefusal> refusal =
            model::TryReplaceFileText(file, Becomes("[Data]\r\nz4=2\r\n"));
        if (c.taken_over) {
            EXPECT_FALSE(refusal.has_value()) << c.name;
            EXPECT_EQ(ReadText(file), "[Data]\r\nz4=2\r\n") << c.name;
            EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.ini"})) << c.name;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.name;
        EXPECT_EQ(refusal->kind, model::ReplaceRefusal::Kind::kLocked) << c.name;
        EXPECT_EQ(refusal->holder.kind, c.kind) << c.name;
        EXPECT_EQ(refusal->holder.lockFile, "a.ini.lock") << c.name;
        EXPECT_EQ(ReadText(file), "[Data]\r\nz4=1\r\n") << c.name;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << c.name;
        // A reader without flock is held off by it the same way.
        const auto read = model::ReadFileTextOrError(file);
        ASSERT_TRUE(std::holds_alternative<model::FileReadError>(read)) << c.name;
        EXPECT_EQ(std::get<model::FileReadError>(read).holder.kind, c.kind) << c.name;
    }
}

int SlowUnlink(int dirfd, const char* name, int flags) {
    ::usleep(2000);
    return ::unlinkat(dirfd, name, flags);
}

// Writers without flock, each finding a lock file of an ended writer before each of
// its saves, with unlinks that take 2 ms as on a network mount and one writer whose
// clock is 61 s ahead: every save that reported success counts, and no two are ever
// inside at once.
TEST(FileLock, WritersTakingOverEndedLocksNeverOverlapNorLoseASave) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    const auto lock = folder / "a.ini.lock";
    const auto inside = folder / "inside";
    WriteText(file, "[Data]\r\nn=0\r\n");
    const std::string ended = GoneOwnerText();
    ASSERT_FALSE(ended.empty());
    constexpr int kWriters = 4;
    constexpr int kRounds = 200;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(StartChild([&, w] {
            model::SystemCalls().flock = NoLocks;
            model::SystemCalls().unlinkat = SlowUnlink;
            model::SystemCalls().lockWait = 60s;
            if (w == 0) {
                model::SystemCalls().clockSkew = 61s;
            }
            int overlaps = 0;
            for (int i = 0; i < kRounds; ++i) {
                // Left by a killed writer, where no lock file is.
                const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (fd >= 0) {
                    (void)!::write(fd, ended.data(), ended.size());
                    ::close(fd);
                }
                const bool saved = ReplaceFileText(file, [&](std::string_view text) {
                    const int mark = ::open(inside.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                    overlaps += mark < 0;
                    ::close(mark);
                    const int n = std::stoi(model::ReadIniValue(text, "Data", "n"));
                    ::usleep(200);
                    ::unlink(inside.c_str());
                    return model::SetIniValue(text, "Data", "n", std::to_string(n + 1));
                });
                if (!saved) {
                    return 2;
                }
            }
            return overlaps == 0 ? 0 : 1;
        }));
    }
    for (const pid_t writer : writers) {
        EXPECT_EQ(WaitForChild(writer), 0);
    }
    EXPECT_EQ(model::ReadIniValue(ReadText(file), "Data", "n"), std::to_string(kWriters * kRounds));
}

// A writer stopped inside its save keeps the lock however long it is stopped: the
// other waits, is refused and told so, and the stopped one's save goes on when it
// is let go, nothing lost.
TEST(FileLock, AWriterStoppedInsideItsSaveKeepsTheLock) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    const auto lock = folder / "a.ini.lock";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    SwappedSystemCalls swapped;
    model::SystemCalls().flock = NoLocks;
    const pid_t stopped = StartChild([&] {
        return ReplaceFileText(file, [](std::string_view) {
                   ::raise(SIGSTOP);
                   return std::optional<std::string>("[Data]\r\nz4=2\r\n");
               })
                   ? 0
                   : 1;
    });
    int status = 0;
    ASSERT_EQ(::waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status));
    // Older than any age a lock file was once given.
    AgeFile(lock);
    model::SystemCalls().lockWait = 300ms;
    const auto refusal = model::TryReplaceFileText(file, Becomes("[Data]\r\nz4=3\r\n"));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->holder.kind, model::LockHolder::Kind::kStopped);
    EXPECT_EQ(refusal->holder.pid, long(stopped));
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=1\r\n");
    ::kill(stopped, SIGCONT);
    EXPECT_EQ(WaitForChild(stopped), 0);
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=2\r\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.ini"}));
}

std::string Key(int writer) {
    std::string key = "k";
    key += std::to_string(writer);
    return key;
}

// Writers without flock in separate processes, each counting up a key of its own:
// every save that reported success is in the file at the end.
TEST(FileLock, WritersWithoutFlockLoseNoSave) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    constexpr int kWriters = 4;
    constexpr int kSaves = 40;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(StartChild([&, w] {
            model::SystemCalls().flock = NoLocks;
            for (int i = 1; i <= kSaves; ++i) {
                if (!model::WriteProfileString(file, "Data", Key(w), std::to_string(i))) {
                    return 1;
                }
            }
            return 0;
        }));
    }
    for (const pid_t writer : writers) {
        EXPECT_EQ(WaitForChild(writer), 0);
    }
    const std::string text = ReadText(file);
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(model::ReadIniValue(text, "Data", Key(w)), std::to_string(kSaves)) << text;
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.ini"}));
}

// A reader waits while a writer holds the file's lock, and gives nothing when the
// wait ends first, rather than a text that may be half written.
TEST(FileLock, AReaderWaitsForTheFilesLock) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    WriteText(file, "[Data]\r\nz4=1\r\n");
    const pid_t holder = HoldLock(file, 1500ms);
    ASSERT_GT(holder, 0);
    {
        SwappedSystemCalls swapped;
        model::SystemCalls().lockWait = 200ms;
        const auto text = model::ReadFileTextOrError(file);
        ASSERT_TRUE(std::holds_alternative<model::FileReadError>(text));
        EXPECT_EQ(std::get<model::FileReadError>(text).error, EWOULDBLOCK);
    }
    EXPECT_EQ(model::ReadFileText(file), "[Data]\r\nz4=1\r\n");
    EXPECT_EQ(WaitForChild(holder), 0);
}

// A hard-linked file is written in place; its readers see the old text or the new,
// whole, never a mix or a tail of NULs: with flock, by any of its names, and
// without it, where readers hold the writers' lock file while they read, by the
// name the writers use, whose lock file it is.
TEST(FileLock, ReadersOfAFileWrittenInPlaceSeeItWhole) {
    for (const bool flocks : {true, false}) {
        TempFolder folder;
        const auto file = folder / "a.ini";
        const std::string a = "[Data]\r\nz4=" + std::string(50, '1') + "\r\n";
        const std::string b = "[Data]\r\nz4=" + std::string(3000, '2') + "\r\n";
        WriteText(file, a);
        std::filesystem::create_hard_link(file, folder / "b.ini");
        SwappedSystemCalls swapped;
        if (!flocks) {
            model::SystemCalls().flock = NoLocks;
        }
        const pid_t writer = StartChild([&] {
            for (int i = 0; i < 300; ++i) {
                if (!ReplaceFileText(file, Becomes(i % 2 == 0 ? b : a))) {
                    return 1;
                }
            }
            return 0;
        });
        int torn = 0;
        int reads = 0;
        int status = 0;
        while (::waitpid(writer, &status, WNOHANG) == 0) {
            const std::optional<std::string> text =
                model::ReadFileText(flocks ? folder / "b.ini" : file);
            ++reads;
            torn += text != a && text != b;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << flocks;
        EXPECT_EQ(torn, 0) << "of " << reads << " reads, flock " << flocks;
    }
}

// NUL bytes after the text are what a crash in an in-place write leaves; the next
// save drops them, whether it writes in place or through a new file.
TEST(FileLock, TheNextSaveDropsAJunkTailOfNuls) {
    for (const bool linked : {false, true}) {
        TempFolder folder;
        const auto file = folder / "a.ini";
        WriteText(file, std::string("[Data]\r\nz4=1\r\n\0\0\0\0\0\0", 20));
        if (linked) {
            std::filesystem::create_hard_link(file, folder / "b.ini");
        }
        ASSERT_TRUE(model::WriteProfileString(file, "Data", "z4", "2")) << linked;
        EXPECT_EQ(ReadText(file), "[Data]\r\nz4=2\r\n") << linked;
    }
}

// A save whose new text the reader would refuse is refused itself, before a byte of
// the file changes.
TEST(FileLock, ASavePastTheSizeLimitIsRefusedBeforeWriting) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    // 52,428,790 bytes, ten short of the limit: a comment line, then the section.
    const std::string head = "[Data]\r\nz4=1\r\n;";
    const std::string original =
        head + std::string(model::kMaxReplaceFileSize - 10 - head.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(original.size(), 52'428'790u);
    for (const bool linked : {false, true}) {
        WriteText(file, original);
        if (linked) {
            std::filesystem::create_hard_link(file, folder / "b.ini");
        }
        EXPECT_FALSE(model::WriteProfileString(file, "Data", "z4", "123456789012"));
        EXPECT_TRUE(ReadText(file) == original) << linked;
        EXPECT_TRUE(model::WriteProfileString(file, "Data", "z4", "12345")) << linked;
        EXPECT_EQ(std::filesystem::file_size(file), original.size() + 4);
        std::filesystem::remove(folder / "b.ini");
    }
}

// A first save that is refused takes away the folders it made for the file.
TEST(FileLock, ARefusedFirstSaveLeavesNoFolders) {
    TempFolder folder;
    const auto file = folder / "config" / "talvoran" / "Talvoran.ini";
    SwappedSystemCalls swapped;
    model::SystemCalls().fsync = [](int fd) {
        struct stat st {};
        // Folders flush; the new file's flush fails, as on a full disk.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            return 0;
        }
        errno = ENOSPC;
        return -1;
    };
    EXPECT_THROW(model::UlozNastaveni(model::TNastaveni{}, file), model::EIniFileException);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

// The same on a real full disk: a small memory file system, filled up, when the
// tests run as root.
TEST(FileLock, ARefusedFirstSaveOnAFullDiskLeavesNoFolders) {
    TempFolder folder;
    if (::geteuid() != 0 ||
        ::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    }
    struct Unmount {
        const std::filesystem::path& path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{folder.path()};
    {
        std::ofstream fill(folder / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && fill.write(block.data(), block.size()); ++i) {
            fill.flush();
        }
    }
    const auto file = folder / "config" / "talvoran" / "Talvoran.ini";
    EXPECT_THROW(model::UlozNastaveni(model::TNastaveni{}, file), model::EIniFileException);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"fill"});
}

}  // namespace

namespace {

using model::FileReadError;

// Loading says why a file that is there was not read, so that the program can say
// so; a missing file is no loss and says nothing.
TEST(FileLock, LoadingSaysWhyAFileThatIsThereWasNotRead) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    model::TNastaveni settings{};
    settings.spo1 = -9;
    EXPECT_FALSE(model::NactiNastaveni(settings, file).has_value());
    EXPECT_EQ(settings, model::TNastaveni{});

    std::filesystem::create_directory(file);
    auto unread = model::NactiNastaveni(settings, file);
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->error, EISDIR);
    std::filesystem::remove(file);

    std::filesystem::create_symlink("Talvoran.ini", file);
    unread = model::NactiNastaveni(settings, file);
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->error, ELOOP);
    std::filesystem::remove(file);

    WriteText(file, "[Data]\r\nspo1=700\r\n");
    std::filesystem::resize_file(file, model::kMaxReplaceFileSize + 1);
    unread = model::NactiNastaveni(settings, file);
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->kind, FileReadError::Kind::kTooLarge);

    WriteText(file, "[Data]\r\nspo1=700\r\n");
    const pid_t holder = HoldLock(file, 1500ms);
    ASSERT_GT(holder, 0);
    const auto started = std::chrono::steady_clock::now();
    unread = model::NactiNastaveni(settings, file, 100ms);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1000ms);
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->error, EWOULDBLOCK);
    EXPECT_EQ(unread->holder.pid, long(holder));
    EXPECT_EQ(settings, model::TNastaveni{});
    EXPECT_EQ(WaitForChild(holder), 0);

    // Without flock, a lock file that names nobody.
    SwappedSystemCalls swapped;
    model::SystemCalls().flock = NoLocks;
    WriteText(folder / "Talvoran.ini.lock", "");
    unread = model::NactiNastaveni(settings, file, 100ms);
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->holder.kind, model::LockHolder::Kind::kUnnamed);
    std::filesystem::remove(folder / "Talvoran.ini.lock");
    EXPECT_FALSE(model::NactiNastaveni(settings, file).has_value());
    EXPECT_EQ(settings.spo1, 700);
}

// A refused save says why under its first sentence, naming the file or folder.
TEST(FileLock, ARefusedSaveSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> make;
        std::string said;  // a part of the reason
    };
    pid_t holder = -1;
    const std::vector<Case> cases = {
        {"a read-only file",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directories(file.parent_path());
             WriteText(file, "[Data]\r\n");
             ::chmod(file.c_str(), 0444);
         },
         "jen pro čtení"},
        {"a folder that cannot be made",
         [](const std::filesystem::path& file) {
             WriteText(file.parent_path(), "a file, not a folder");
         },
         "nelze ji vytvořit"},
        {"a full disk",
         [](const std::filesystem::path&) {
             model::SystemCalls().fsync = [](int fd) {
                 struct stat st {};
                 if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
                     return 0;
                 }
                 errno = ENOSPC;
                 return -1;
             };
         },
         "není místo"},
        {"another program's lock",
         [&](const std::filesystem::path& file) {
             std::filesystem::create_directories(file.parent_path());
             holder = HoldLock(file.parent_path(), 1000ms);
         },
         "(proces "},
        {"a lock file left behind",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directories(file.parent_path());
             model::SystemCalls().flock = NoLocks;
             WriteText(file.string() + ".lock", "");
         },
         "smazat ho lze"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = folder / "talvoran" / "Talvoran.ini";
        SwappedSystemCalls swapped;
        model::SystemCalls().lockWait = 200ms;
        c.make(file);
        try {
            model::UlozNastaveni(model::TNastaveni{}, file);
            ADD_FAILURE() << c.name << ": saved";
        } catch (const model::EIniFileException& refused) {
            EXPECT_STREQ(refused.what(), "Unable to write to Talvoran.ini") << c.name;
            EXPECT_NE(refused.reason().find(c.said), std::string::npos)
                << c.name << ": " << refused.reason();
            EXPECT_NE(refused.reason().find("„" + folder.path().string()), std::string::npos)
                << c.name << ": " << refused.reason();
            EXPECT_EQ(refused.BoxText().substr(0, refused.BoxText().find('\n')),
                      model::ErrorBoxText(refused.what()))
                << c.name;
        }
        if (c.said == "(proces ") {
            EXPECT_NE(holder, -1);
            EXPECT_EQ(WaitForChild(holder), 0);
        }
    }
}

}  // namespace
