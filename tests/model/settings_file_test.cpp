#include "model/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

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

TNastaveni Load(const std::filesystem::path& file) {
    // Start from values that are nobody's default, so that a field left alone shows.
    TNastaveni settings{-9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9};
    NactiNastaveni(settings, file);
    return settings;
}

// The file text of the settings as saved into a new file, written out by hand.
std::string Layout(const TNastaveni& s) {
    auto line = [](const char* key, std::int32_t v) {
        return std::string(key) + "=" + std::to_string(v) + "\r\n";
    };
    return "[Data]\r\n" + line("vel1", s.vel1) + line("vel2", s.vel2) + line("spo1", s.spo1) +
           line("spo2", s.spo2) + line("cep1", s.cep1) + line("cep2", s.cep2) + line("obd", s.obd) +
           line("z1", s.z1) + line("z2", s.z2) + line("z3", s.z3) + line("z4", s.z4);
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
    EXPECT_EQ(ReadText(file),
              "[Data]\r\nvel1=-1\r\nvel2=3\r\nspo1=0\r\nspo2=-7\r\ncep1=2147483647\r\n"
              "cep2=-2147483648\r\nobd=7\r\nz1=0\r\nz2=-35\r\nz3=1\r\nz4=-1\r\n");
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

// A write refused in the middle of a save: the keys before it hold their new
// values, the refused one and those after it their old ones. The refusal comes
// from a file-size limit that lets the file grow by exactly three keys.
TEST(SettingsFile, TheKeysBeforeARefusedWriteStayWritten) {
    TempFolder folder;
    const auto file = folder / "Talvoran.ini";
    WriteText(file, Layout(kDefaults));
    const TNastaveni saved{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN,
                           INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    TNastaveni first_three = kDefaults;
    first_three.vel1 = first_three.vel2 = first_three.spo1 = INT32_MIN;
    const std::string expected = Layout(first_three);

    const int code = testsupport::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{expected.size(), expected.size()};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 3;
        }
        try {
            UlozNastaveni(saved, file);
        } catch (const EIniFileException& e) {
            return std::string(e.what()) == "Unable to write to Talvoran.ini" ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(file), expected);
    EXPECT_EQ(Load(file), first_three);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Talvoran.ini"});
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
