#include "model/settings_file.h"
#include "model/settings_text.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/recorded_fsyncs.h"
#include "tests/support/tables.h"
#include "tests/support/temp_folder.h"

namespace {

using model::EIniFileException;
using model::NactiNastaveni;
using model::TNastaveni;
using model::UlozNastaveni;
using testsupport::ReadText;
using testsupport::TempFolder;
using testsupport::WriteText;

const TNastaveni kDefaults{1, 2, 7, 7, 7, 7, 0, 30, 35, 120, 4000};
const TNastaveni kChanged{2, 0, 14, 0, 7, 9, 1, 1, 2, 3, -1};

TNastaveni Load(const std::filesystem::path& file) {
    // Start from values that are nobody's default, so that a field left alone shows.
    TNastaveni settings{-9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9};
    NactiNastaveni(settings, file);
    return settings;
}

// The file text of the settings as saved into a new file, written out by hand.
std::string Layout(const TNastaveni& s) {
    return testsupport::IniFileOf(s);
}

// A save's outcome as a child's exit code: 0 when it is refused with the usual
// message, 1 when it goes through, 2 when the message is another.
int RefusalCode(const TNastaveni& settings, const std::filesystem::path& file) {
    try {
        UlozNastaveni(settings, file);
    } catch (const EIniFileException& e) {
        return std::string(e.what()) == "Unable to write to Talvoran.ini" ? 0 : 2;
    }
    return 1;
}

TEST(SettingsFile, WithoutAFileEveryFieldTakesItsDefaultAndNothingIsCreated) {
    TempFolder folder;
    const auto file = folder / "talvoran" / "Talvoran.ini";
    EXPECT_EQ(Load(file), kDefaults);
    EXPECT_TRUE(folder.Names().empty());
}

TEST(SettingsFile, ReadsTheFixtures) {
    struct Case {
        const char* fixture;
        TNastaveni expected;
    };
    const Case cases[] = {
        {"only_z4.ini", {1, 2, 7, 7, 7, 7, 0, 30, 35, 120, 100}},
        {"z4_other_section.ini", {0, 2, 7, 7, 7, 7, 0, 30, 35, 120, 4000}},
        // Hand-edited: LF line ends, a byte-order mark, blanks, quotes, letter case,
        // a comment, a key without a value, a repeated key and a repeated section.
        {"handwritten.ini", {0, 1, 14, 7, 7, 7, 1, 30, 16, 120, 4000}},
        {"other_sections.ini", {0, 2, 7, 7, 7, 7, 0, 30, 35, 120, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(std::filesystem::path(TALVORAN_TEST_DATA_DIR) / c.fixture), c.expected)
            << c.fixture;
    }
}

TEST(SettingsFile, ValuesOfZ4) {
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"0x10", 16},
        {"0X10", 16},
        {"$10", 16},
        {"x10", 16},
        {"-5", -5},
        {"", 4000},
        {"12abc", 4000},
        {"1,5", 4000},
        {"1e3", 4000},
        {"2147483648", 4000},
        {"2147483647", 2147483647},
        // Only the first 2047 characters are read: all zeros.
        {std::string(2047, '0') + std::string(953, '9'), 0},
        // Blanks around a value are not part of it.
        {"  42  ", 42},
    };
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    for (const Case& c : cases) {
        WriteText(file, "[Data]\r\nz4=" + c.text + "\r\n");
        EXPECT_EQ(Load(file).z4, c.expected) << c.text.substr(0, 20);
    }
}

TEST(SettingsFile, MalformedFilesGiveDefaultsForWhatCannotBeRead) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    const std::vector<std::string> texts = {
        std::string("\0\1\2\3\xff\xfe[Data]\0z4=5", 16),
        "[Data]\r\nvel1=",  // cut off in the middle of a save by another program
        "[Data]\r\nz4",
        std::string(100000, '['),
        std::string(100000, '\n'),
        "[Data]" + std::string(200000, '='),
    };
    for (const std::string& text : texts) {
        WriteText(file, text);
        EXPECT_EQ(Load(file), kDefaults) << text.substr(0, 12);
    }
    // The file truncated within a value reads what is there.
    WriteText(file, "[Data]\r\nvel1=0\r\nvel2=1\r\nspo1=1");
    EXPECT_EQ(Load(file), (TNastaveni{0, 1, 1, 7, 7, 7, 0, 30, 35, 120, 4000}));
}

TEST(SettingsFile, AFirstSaveCreatesFolderAndFileInTheSavedLayout) {
    TempFolder folder;
    const auto dir = folder / "config" / "talvoran";
    const auto file = dir / "Talvoran.ini";
    UlozNastaveni(kDefaults, file);
    EXPECT_EQ(ReadText(file),
              "[Data]\r\nvel1=1\r\nvel2=2\r\nspo1=7\r\nspo2=7\r\ncep1=7\r\ncep2=7\r\nobd=0\r\n"
              "z1=30\r\nz2=35\r\nz3=120\r\nz4=4000\r\n");
    struct stat st {};
    for (const auto& created : {folder / "config", dir}) {
        ASSERT_EQ(::stat(created.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << created;
    }
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Load(file), kDefaults);
}

TEST(SettingsFile, AnyValueRoundTripsWithoutRangeCheck) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    const TNastaveni saved{-1, 3, 0, -7, INT32_MAX, INT32_MIN, 7, 0, -35, 1, -1};
    UlozNastaveni(saved, file);
    EXPECT_EQ(ReadText(file), Layout(saved));
    EXPECT_EQ(Load(file), saved);
    // A second save over the first changes the values in place.
    UlozNastaveni(kDefaults, file);
    EXPECT_EQ(ReadText(file), Layout(kDefaults));
}

TEST(SettingsFile, SavingKeepsOtherSectionsKeysAndComments) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    WriteText(file, testsupport::DataFile("other_sections.ini"));
    const TNastaveni saved{2, 0, 14, 0, 7, 9, 1, 1, 2, 3, -1};
    UlozNastaveni(saved, file);
    EXPECT_EQ(ReadText(file), testsupport::DataFile("other_sections_saved.ini"));
    EXPECT_EQ(Load(file), saved);
}

TEST(SettingsFile, AReadOnlyFileIsRefusedAndKeptWhole) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    const std::string original = testsupport::DataFile("other_sections.ini");
    WriteText(file, original);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    try {
        UlozNastaveni(TNastaveni{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, file);
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_STREQ(e.what(), "Unable to write to Talvoran.ini");
    }
    EXPECT_EQ(ReadText(file), original);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Talvoran.ini"});
}

TEST(SettingsFile, AnUnwritableFolderIsRefused) {
    TempFolder folder;
    // Root may write into any folder, but not below a regular file.
    WriteText(folder / "config", "a file, not a folder");
    const auto file = folder / "config" / "talvoran" / "Talvoran.ini";
    EXPECT_THROW(
        {
            try {
                UlozNastaveni(kDefaults, file);
            } catch (const EIniFileException& e) {
                EXPECT_STREQ(e.what(), "Unable to write to Talvoran.ini");
                throw;
            }
        },
        EIniFileException);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"config"});
    EXPECT_EQ(ReadText(folder / "config"), "a file, not a folder");
}

// A save is one write: refused in the middle (a file-size limit that would let the
// file grow by three keys), it leaves every key as it was, never some new and some old.
TEST(SettingsFile, ARefusedSaveLeavesEveryKeyAsItWas) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    const std::string original = Layout(kDefaults);
    WriteText(file, original);
    const TNastaveni saved{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN,
                           INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    TNastaveni first_three = kDefaults;
    first_three.vel1 = first_three.vel2 = first_three.spo1 = INT32_MIN;
    const std::size_t limit_size = Layout(first_three).size();
    ASSERT_LT(limit_size, Layout(saved).size());

    const int code = testsupport::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limit_size, limit_size};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 3;
        }
        return RefusalCode(saved, file);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(file), original);
    EXPECT_EQ(Load(file), kDefaults);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Talvoran.ini"});
}

// A save of every key flushes two things, once each: the new file before its rename,
// and the folder after it.
TEST(SettingsFile, ASaveIsOneFlushedFileAndOneFlushedFolder) {
    TempFolder folder;
    const auto root = std::filesystem::canonical(folder.path());
    const auto file = root / "Talvoran.ini";
    WriteText(file, Layout(kDefaults));
    testsupport::RecordedFsyncs recorded;
    UlozNastaveni(kChanged, file);
    const std::vector<std::filesystem::path>& flushed = recorded.Paths();
    ASSERT_EQ(flushed.size(), 2u);
    EXPECT_EQ(flushed[0].parent_path(), root);
    EXPECT_EQ(flushed[1], root);
    EXPECT_EQ(Load(file), kChanged);
}

// A save of some keys keeps every other key as the file holds it when the save runs,
// hand edits and all, and gives back the settings the file then holds.
TEST(SettingsFile, ASaveOfSomeKeysKeepsTheFilesOthers) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    // Another copy's save of spo1, a hand edit of z4 and a key the reader cannot take.
    const std::string before = "[Data]\r\nspo1=700\r\n; ruční úprava\r\nz4 = 0x10\r\ncep1=abc\r\n";
    WriteText(file, before);
    model::SettingsMask written;
    written.set(model::IndexOf(&TNastaveni::spo2));
    written.set(model::IndexOf(&TNastaveni::z1));
    TNastaveni shown = kDefaults;
    shown.spo2 = 0;
    shown.z1 = -3;
    const TNastaveni merged = UlozNastaveni(shown, file, written);

    TNastaveni expected = kDefaults;
    expected.spo1 = 700;
    expected.z4 = 16;
    expected.spo2 = 0;
    expected.z1 = -3;
    EXPECT_EQ(merged, expected);
    EXPECT_EQ(Load(file), expected);
    const std::string text = ReadText(file);
    EXPECT_EQ(text.substr(0, before.size()), before) << text;
    EXPECT_NE(text.find("\r\nspo2=0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nz1=-3\r\n"), std::string::npos) << text;
}

// Two copies of the program, each saving the keys its user changed, in turn and at
// once: both keep the other's.
TEST(SettingsFile, TwoCopiesSavingDifferentKeysKeepBoth) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    constexpr int kRounds = 30;
    const std::size_t spo1 = model::IndexOf(&TNastaveni::spo1);
    const std::size_t z4 = model::IndexOf(&TNastaveni::z4);
    std::vector<pid_t> children;
    for (const std::size_t key : {spo1, z4}) {
        children.push_back(testsupport::StartChild([&, key] {
            model::SettingsMask written;
            written.set(key);
            for (int i = 1; i <= kRounds; ++i) {
                TNastaveni settings = kDefaults;
                settings.*model::kSettingsKeys[key].field = 1000 + i;
                UlozNastaveni(settings, file, written);
            }
            return 0;
        }));
    }
    for (pid_t pid : children) {
        EXPECT_EQ(testsupport::WaitForChild(pid), 0);
    }
    TNastaveni expected = kDefaults;
    expected.spo1 = 1000 + kRounds;
    expected.z4 = 1000 + kRounds;
    EXPECT_EQ(Load(file), expected);
}

// The file holds exactly the saved layout, each key with the value of one of the two
// settings.
void ExpectWellFormedMix(const std::string& text, const TNastaveni& a, const TNastaveni& b) {
    const std::int32_t TNastaveni::*fields[] = {
        &TNastaveni::vel1, &TNastaveni::vel2, &TNastaveni::spo1, &TNastaveni::spo2,
        &TNastaveni::cep1, &TNastaveni::cep2, &TNastaveni::obd,  &TNastaveni::z1,
        &TNastaveni::z2,   &TNastaveni::z3,   &TNastaveni::z4};
    TNastaveni loaded;
    TempFolder folder;
    WriteText(folder / "copy.ini", text);
    NactiNastaveni(loaded, folder / "copy.ini");
    for (auto field : fields) {
        ASSERT_TRUE(loaded.*field == a.*field || loaded.*field == b.*field) << text;
    }
    ASSERT_EQ(text, Layout(loaded));
}

TEST(SettingsFile, TwoCopiesSavingAtOnceLeaveAWellFormedFile) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    const TNastaveni a{0, 0, 10, 11, 12, 13, 0, 14, 15, 16, 17};
    const TNastaveni b{2, 1, -20, -21, -22, -23, 1, -24, -25, -26, -27};
    constexpr int kRounds = 15;
    std::vector<pid_t> children;
    for (const TNastaveni* settings : {&a, &b}) {
        children.push_back(testsupport::StartChild([&] {
            for (int i = 0; i < kRounds; ++i) {
                UlozNastaveni(*settings, file);
            }
            return 0;
        }));
    }
    for (pid_t pid : children) {
        EXPECT_EQ(testsupport::WaitForChild(pid), 0);
    }
    ExpectWellFormedMix(ReadText(file), a, b);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Talvoran.ini"});
}

// Throws what a refused save throws.
void ExpectRefused(const TNastaveni& settings, const std::filesystem::path& file) {
    try {
        UlozNastaveni(settings, file);
        ADD_FAILURE() << "no exception for " << file;
    } catch (const EIniFileException& e) {
        EXPECT_STREQ(e.what(), "Unable to write to Talvoran.ini") << file;
    }
}

// A settings file kept in a dotfiles folder through a link, before the file's first
// commit: the link dangles, and the first save makes the file where it points.
TEST(SettingsFile, SavingThroughADanglingLinkCreatesTheFileItPointsTo) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // "@" is the folder
        const char* target;
    };
    const std::vector<Case> cases = {
        {"relative",
         {{"talvoran/Talvoran.ini", "../dotfiles/Talvoran.ini"}},
         "dotfiles/Talvoran.ini"},
        {"absolute",
         {{"talvoran/Talvoran.ini", "@/dotfiles/Talvoran.ini"}},
         "dotfiles/Talvoran.ini"},
        {"chain ending in a missing file",
         {{"talvoran/Talvoran.ini", "../dotfiles/current.ini"},
          {"dotfiles/current.ini", "@/dotfiles/v2/Talvoran.ini"}},
         "dotfiles/v2/Talvoran.ini"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const char* dir : {"talvoran", "dotfiles", "dotfiles/v2"}) {
            std::filesystem::create_directory(folder / dir);
        }
        for (const auto& [path, text] : c.links) {
            std::filesystem::create_symlink(
                text[0] == '@' ? folder.path().string() + text.substr(1) : text, folder / path);
        }
        const auto file = folder / "talvoran" / "Talvoran.ini";
        EXPECT_EQ(Load(file), kDefaults) << c.name;
        UlozNastaveni(kChanged, file);
        EXPECT_EQ(ReadText(folder / c.target), Layout(kChanged)) << c.name;
        for (const auto& link : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(folder / link.first)) << c.name;
        }
        EXPECT_EQ(Load(file), kChanged) << c.name;
        EXPECT_EQ(testsupport::FolderNames(folder / "talvoran"),
                  std::vector<std::string>{"Talvoran.ini"})
            << c.name;
    }
}

TEST(SettingsFile, ALinkIntoAFolderThatDoesNotExistIsRefused) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "talvoran");
    const auto file = folder / "talvoran" / "Talvoran.ini";
    std::filesystem::create_symlink("../dotfiles/Talvoran.ini", file);
    ExpectRefused(kChanged, file);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"talvoran"});
    EXPECT_EQ(testsupport::FolderNames(folder / "talvoran"),
              std::vector<std::string>{"Talvoran.ini"});
}

// A first save makes talvoran/ and maybe its parents; each new folder is an entry in
// the folder above, flushed before the file goes in, and the file's own folder is
// flushed after the file's rename.
TEST(SettingsFile, AFirstSaveFlushesTheFoldersItCreates) {
    TempFolder folder;
    const auto root = std::filesystem::canonical(folder.path());
    const auto file = root / "config" / "talvoran" / "Talvoran.ini";
    testsupport::RecordedFsyncs recorded;
    UlozNastaveni(kDefaults, file);
    const std::vector<std::filesystem::path>& flushed = recorded.Paths();
    ASSERT_GE(flushed.size(), 3u);
    EXPECT_EQ(flushed[0], root);
    EXPECT_EQ(flushed[1], root / "config");
    EXPECT_EQ(flushed.back(), root / "config" / "talvoran");
    EXPECT_EQ(ReadText(file), Layout(kDefaults));
}

TEST(SettingsFile, CROnlyLineEndsAreReadAndKept) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    WriteText(file, testsupport::DataFile("cr_only.ini"));
    EXPECT_EQ(Load(file), (TNastaveni{0, 2, 7, 7, 7, 7, 0, 30, 35, 120, 100}));
    UlozNastaveni(kChanged, file);
    EXPECT_EQ(ReadText(file), testsupport::DataFile("cr_only_saved.ini"));
    EXPECT_EQ(Load(file), kChanged);
}

// UTF-16 is not read: its keys take their defaults, and a save is refused rather
// than adding UTF-8 lines to it.
TEST(SettingsFile, AUtf16FileReadsAsDefaultsAndIsNeverWritten) {
    for (const char* fixture : {"utf16le.ini", "utf16be.ini"}) {
        TempFolder folder;
        const auto file = folder / "Talvoran.ini";
        const std::string original = testsupport::DataFile(fixture);
        ASSERT_FALSE(original.empty()) << fixture;
        WriteText(file, original);
        EXPECT_EQ(Load(file), kDefaults) << fixture;
        ExpectRefused(kChanged, file);
        ExpectRefused(kDefaults, file);
        EXPECT_EQ(ReadText(file), original) << fixture;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"Talvoran.ini"}) << fixture;
    }
    EXPECT_EQ(model::ReadSettingsText(testsupport::DataFile("utf16le.ini")), kDefaults);
}

TEST(SettingsFile, SavingKeepsAHardLinkedFileWhole) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    WriteText(file, testsupport::DataFile("other_sections.ini"));
    std::filesystem::create_hard_link(file, folder / "backup.ini");
    UlozNastaveni(kChanged, file);
    EXPECT_EQ(ReadText(file), testsupport::DataFile("other_sections_saved.ini"));
    EXPECT_EQ(ReadText(folder / "backup.ini"), testsupport::DataFile("other_sections_saved.ini"));
    EXPECT_EQ(std::filesystem::hard_link_count(file), 2u);
}

// A folder the user may not write, holding a file the user may: a save that changes
// a value is refused (the file is replaced by a new one, which needs the folder);
// one that changes nothing is the usual no-op.
TEST(SettingsFile, AFolderThatMayNotBeWrittenRefusesOnlyASaveThatChangesSomething) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a folder its user may not write needs root to set up for a test";
    }
    TempFolder folder;
    const uid_t user = testsupport::UnknownUserId();
    const auto dir = folder / "talvoran";
    const auto file = dir / "Talvoran.ini";
    std::filesystem::create_directory(dir);
    WriteText(file, Layout(kDefaults));
    ASSERT_EQ(::chown(file.c_str(), user, user), 0);
    ASSERT_EQ(::chown(dir.c_str(), user, user), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    const int code = testsupport::RunInChildAsUnknownUser([&] {
        if (RefusalCode(kDefaults, file) != 1) {
            return 10;
        }
        return RefusalCode(kChanged, file);
    });
    EXPECT_EQ(code, 0);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(ReadText(file), Layout(kDefaults));
    ASSERT_EQ(::chmod(dir.c_str(), 0700), 0);
}

// In a container, a user without a passwd entry and HOME unset: a path relative to
// wherever the program was started is no settings path. The child runs in a folder
// it may write, where a relative path would have put the file.
TEST(SettingsFile, WithoutAnAbsoluteHomeThereIsNoSettingsFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a user without a passwd entry needs root to switch to";
    }
    struct Case {
        const char* name;
        const char* home;  // nullptr: unset
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"HOME unset", nullptr, nullptr, ""},
        {"HOME empty", "", nullptr, ""},
        {"HOME relative", "home", nullptr, ""},
        {"XDG_CONFIG_HOME relative", nullptr, ".config", ""},
        {"XDG_CONFIG_HOME empty", "", "", ""},
        {"XDG_CONFIG_HOME absolute", nullptr, "/srv/cfg", "/srv/cfg/talvoran/Talvoran.ini"},
        {"HOME absolute", "/home/velitel", "", "/home/velitel/.config/talvoran/Talvoran.ini"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
        const int code = testsupport::RunInChildAsUnknownUser([&] {
            if (::chdir(folder.path().c_str()) != 0 || ::getpwuid(::getuid()) != nullptr) {
                return 10;
            }
            for (const auto& [name, value] :
                 {std::pair{"HOME", c.home}, {"XDG_CONFIG_HOME", c.xdg}}) {
                if (value == nullptr) {
                    ::unsetenv(name);
                } else {
                    ::setenv(name, value, 1);
                }
            }
            const std::filesystem::path path = model::DefaultSettingsPath();
            if (path != c.expected) {
                return 30;
            }
            if (!path.empty()) {
                return 0;
            }
            if (Load(path) != kDefaults) {
                return 20;
            }
            return RefusalCode(kChanged, path);
        });
        EXPECT_EQ(code, 0) << c.name;
        EXPECT_TRUE(folder.Names().empty()) << c.name;
    }
}

TEST(SettingsFile, DefaultPathFollowsTheBaseDirectoryConvention) {
    const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string saved_xdg = old_xdg ? old_xdg : "";
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";

    ::setenv("HOME", "/home/velitel", 1);
    ::setenv("XDG_CONFIG_HOME", "/srv/cfg", 1);
    EXPECT_EQ(model::DefaultSettingsPath(), "/srv/cfg/talvoran/Talvoran.ini");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(model::DefaultSettingsPath(), "/home/velitel/.config/talvoran/Talvoran.ini");
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(model::DefaultSettingsPath(), "/home/velitel/.config/talvoran/Talvoran.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(model::DefaultSettingsPath(), "/home/velitel/.config/talvoran/Talvoran.ini");
    // Without HOME, the passwd entry of the user gives the home folder.
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir[0] == '/') {
        for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
            if (home == nullptr) {
                ::unsetenv("HOME");
            } else {
                ::setenv("HOME", home, 1);
            }
            EXPECT_EQ(model::DefaultSettingsPath(),
                      std::filesystem::path(entry->pw_dir) / ".config/talvoran/Talvoran.ini");
        }
    }

    if (old_xdg) {
        ::setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
    }
    if (old_home) {
        ::setenv("HOME", saved_home.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

}  // namespace
