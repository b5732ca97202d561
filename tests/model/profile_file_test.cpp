#include "model/profile_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using model::ReadProfileValue;
using model::SetProfileValue;
using testsupport::ReadText;
using testsupport::TempFolder;
using testsupport::WriteText;

struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::string expected;
};

TEST(ReadProfileValue, ReadsByTheRulesOfHandWrittenFiles) {
    const std::vector<ReadCase> cases = {
        {"crlf", "[Data]\r\nz4=100\r\n", "Data", "z4", "100"},
        {"lf", "[Data]\nz4=100\n", "Data", "z4", "100"},
        {"no final line end", "[Data]\r\nz4=100", "Data", "z4", "100"},
        {"section case", "[DATA]\r\nz4=1\r\n", "Data", "z4", "1"},
        {"key case", "[Data]\r\nZ4=1\r\n", "data", "z4", "1"},
        {"blanks around names and value", " [ Data ] \r\n\t z4 \t= \t 5 \t\r\n", "Data", "z4", "5"},
        {"inner blanks kept", "[Data]\r\nz4=1 2\r\n", "Data", "z4", "1 2"},
        {"double quotes", "[Data]\r\nz4=\" 12 \"\r\n", "Data", "z4", " 12 "},
        {"single quotes", "[Data]\r\nz4='12'\r\n", "Data", "z4", "12"},
        {"unmatched quotes kept", "[Data]\r\nz4=\"12'\r\n", "Data", "z4", "\"12'"},
        {"one quote kept", "[Data]\r\nz4=\"\r\n", "Data", "z4", "\""},
        {"empty quotes", "[Data]\r\nz4=\"\"\r\n", "Data", "z4", ""},
        {"comment line", "[Data]\r\n;z4=5\r\n  ; z4=6\r\nz4=7\r\n", "Data", "z4", "7"},
        {"value keeps semicolon", "[Data]\r\nz4=5 ;x\r\n", "Data", "z4", "5 ;x"},
        {"first key wins", "[Data]\r\nz4=1\r\nz4=2\r\n", "Data", "z4", "1"},
        {"first section wins", "[Data]\r\nz1=1\r\n[Data]\r\nz4=2\r\n", "Data", "z4", ""},
        {"other section", "[Jinde]\r\nz4=1\r\n[Data]\r\nz1=2\r\n", "Data", "z4", ""},
        {"section ends at next header", "[Data]\r\n[X]\r\nz4=1\r\n", "Data", "z4", ""},
        {"before any header", "z4=1\r\n[Data]\r\n", "Data", "z4", ""},
        {"missing section", "[X]\r\nz4=1\r\n", "Data", "z4", ""},
        {"empty text", "", "Data", "z4", ""},
        {"split at first equals", "[Data]\r\nz4==1=2\r\n", "Data", "z4", "=1=2"},
        {"no equals sign", "[Data]\r\nz4\r\nz4=3\r\n", "Data", "z4", ""},
        {"header text after bracket", "[Data] ; note\r\nz4=3\r\n", "Data", "z4", "3"},
        {"header without bracket", "[Data\r\nz4=3\r\n", "Data", "z4", "3"},
        {"unterminated other header", "[Data]\r\n[X\r\nz4=3\r\n", "Data", "z4", ""},
        {"byte-order mark", "\xEF\xBB\xBF[Data]\r\nz4=8\r\n", "Data", "z4", "8"},
        {"mark only at the start", "\xEF\xBB\xBF\xEF\xBB\xBF[Data]\r\nz4=8\r\n", "Data", "z4", ""},
        {"lone CR is not a line end", "[Data]\rz4=8\r\n", "Data", "z4", ""},
        {"NUL in value", std::string("[Data]\r\nz4=1\0002\r\n", 14), "Data", "z4",
         std::string("1\0002", 3)},
        {"cut to 2047", "[Data]\r\nz4=" + std::string(2047, '1') + "23\r\n", "Data", "z4",
         std::string(2047, '1')},
        {"cut after unquoting", "[Data]\r\nz4=\"" + std::string(2047, '1') + "\"\r\n", "Data", "z4",
         std::string(2047, '1')},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadProfileValue(c.text, c.section, c.key), c.expected) << c.name;
    }
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* key;
    const char* value;
    std::string after;
};

TEST(SetProfileValue, ChangesOnlyTheKeyAndKeepsEveryOtherByte) {
    const std::vector<WriteCase> cases = {
        {"new file", "", "z4", "100", "[Data]\r\nz4=100\r\n"},
        {"replace", "[Data]\r\nz1=1\r\nz4=5\r\nz3=3\r\n", "z4", "-7",
         "[Data]\r\nz1=1\r\nz4=-7\r\nz3=3\r\n"},
        {"replace keeps LF and file's spelling", "[Data]\n  Z4 = \"5\"  \nz3=3\n", "z4", "6",
         "[Data]\nZ4=6\nz3=3\n"},
        {"replace on last line without line end", "[Data]\r\nz4=5", "z4", "6", "[Data]\r\nz4=6"},
        {"replace a key without equals sign", "[Data]\r\nz4\r\n", "z4", "6", "[Data]\r\nz4=6\r\n"},
        {"replace only the first", "[Data]\r\nz4=1\r\nz4=2\r\n", "z4", "3",
         "[Data]\r\nz4=3\r\nz4=2\r\n"},
        {"add after last entry, before blank line and next section",
         "[Data]\r\nz1=1\r\n; c\r\n\r\n[X]\r\nz4=9\r\n", "z4", "4",
         "[Data]\r\nz1=1\r\nz4=4\r\n; c\r\n\r\n[X]\r\nz4=9\r\n"},
        {"add right after header", "[Data]\r\n\r\n[X]\r\n", "z4", "4",
         "[Data]\r\nz4=4\r\n\r\n[X]\r\n"},
        {"add into first of repeated sections", "[Data]\r\nz1=1\r\n[Data]\r\nz4=2\r\n", "z4", "3",
         "[Data]\r\nz1=1\r\nz4=3\r\n[Data]\r\nz4=2\r\n"},
        {"add after last line without line end", "[Data]\r\nz1=1", "z4", "4",
         "[Data]\r\nz1=1\r\nz4=4\r\n"},
        {"add after LF lines", "[Data]\nz1=1\n", "z4", "4", "[Data]\nz1=1\nz4=4\r\n"},
        {"new section at the end", "; top\r\n[X]\r\na=b\r\n", "z4", "4",
         "; top\r\n[X]\r\na=b\r\n[Data]\r\nz4=4\r\n"},
        {"new section after text without line end", "[X]\r\na=b", "z4", "4",
         "[X]\r\na=b\r\n[Data]\r\nz4=4\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF", "z4", "4", "\xEF\xBB\xBF[Data]\r\nz4=4\r\n"},
        {"byte-order mark kept on replace", "\xEF\xBB\xBF[Data]\r\nz4=1\r\n", "z4", "2",
         "\xEF\xBB\xBF[Data]\r\nz4=2\r\n"},
        {"empty value", "[Data]\r\nz4=1\r\n", "z4", "", "[Data]\r\nz4=\r\n"},
    };
    for (const WriteCase& c : cases) {
        const std::optional<std::string> after = SetProfileValue(c.before, "Data", c.key, c.value);
        ASSERT_TRUE(after.has_value()) << c.name;
        EXPECT_EQ(*after, c.after) << c.name;
        EXPECT_EQ(ReadProfileValue(*after, "Data", c.key), c.value) << c.name;
    }
}

TEST(SetProfileValue, RefusesWhatWouldNotReadBackUnchanged) {
    struct Case {
        const char* name;
        std::string section, key, value;
    };
    const std::vector<Case> cases = {
        {"empty section", "", "k", "1"},
        {"blank-edged section", " Data", "k", "1"},
        {"bracket in section", "Da]ta", "k", "1"},
        {"line end in section", "Da\nta", "k", "1"},
        {"empty key", "Data", "", "1"},
        {"blank-edged key", "Data", "k ", "1"},
        {"equals in key", "Data", "k=j", "1"},
        {"comment key", "Data", ";k", "1"},
        {"header key", "Data", "[k", "1"},
        {"CR in value", "Data", "k", "1\r2"},
        {"LF in value", "Data", "k", "1\n2"},
        {"NUL in value", "Data", "k", std::string("1\0002", 3)},
        {"blank-edged value", "Data", "k", "1 "},
        {"quoted value", "Data", "k", "'1'"},
        {"value too long", "Data", "k", std::string(2048, '1')},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SetProfileValue("[Data]\r\nk=0\r\n", c.section, c.key, c.value)) << c.name;
    }
}

TEST(SetProfileValue, KeepsTheOtherKeysOfEveryFixtureReadable) {
    const char* fixtures[] = {"handwritten.ini", "other_sections.ini", "only_z4.ini",
                              "z4_other_section.ini"};
    const char* keys[] = {"vel1", "z4", "Left", "Extra", "new"};
    for (const char* fixture : fixtures) {
        const std::string before = testsupport::DataFile(fixture);
        ASSERT_FALSE(before.empty()) << fixture;
        for (const char* section : {"Data", "Okno", "Zbytek", "other", "Nova"}) {
            for (const char* key : keys) {
                const std::optional<std::string> after =
                    SetProfileValue(before, section, key, "-123");
                ASSERT_TRUE(after) << fixture;
                EXPECT_EQ(ReadProfileValue(*after, section, key), "-123") << fixture << key;
                for (const char* other_section : {"Data", "Okno", "Zbytek", "other"}) {
                    for (const char* other : keys) {
                        if (other_section == section && other == key) {
                            continue;
                        }
                        EXPECT_EQ(ReadProfileValue(*after, other_section, other),
                                  ReadProfileValue(before, other_section, other))
                            << fixture << " after " << section << "/" << key << ": "
                            << other_section << "/" << other;
                    }
                }
            }
        }
    }
}

TEST(ProfileFile, ReadsNothingFromWhatIsNotASmallRegularFile) {
    TempFolder folder;
    EXPECT_EQ(model::GetProfileString(folder / "missing.ini", "Data", "z4"), "");
    EXPECT_FALSE(model::ReadProfileFile(folder.path()));

    // Opening a FIFO for reading would wait for a writer forever.
    const auto fifo = folder / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(model::ReadProfileFile(fifo));

    // Sparse files: the size check comes before any reading.
    const auto at_limit = folder / "at_limit.ini";
    WriteText(at_limit, "[Data]\r\nz4=1\r\n");
    ASSERT_EQ(::truncate(at_limit.c_str(), model::kMaxProfileFileSize), 0);
    EXPECT_EQ(model::GetProfileString(at_limit, "Data", "z4"), "1");
    const auto over_limit = folder / "over_limit.ini";
    WriteText(over_limit, "[Data]\r\nz4=1\r\n");
    ASSERT_EQ(::truncate(over_limit.c_str(), model::kMaxProfileFileSize + 1), 0);
    EXPECT_EQ(model::GetProfileString(over_limit, "Data", "z4"), "");
    EXPECT_FALSE(model::WriteProfileString(over_limit, "Data", "z4", "2"));
    EXPECT_EQ(std::filesystem::file_size(over_limit), model::kMaxProfileFileSize + 1);
}

TEST(ProfileFile, WriteCreatesThenUpdatesKeepingModeAndOtherText) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    ASSERT_TRUE(model::WriteProfileString(file, "Data", "z4", "1"));
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=1\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    WriteText(file, "; mine\n[Data]\nz4=1\n[X]\ny=2\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(model::WriteProfileString(file, "Data", "z4", "2"));
    ASSERT_TRUE(model::WriteProfileString(file, "X", "z", "3"));
    EXPECT_EQ(ReadText(file), "; mine\n[Data]\nz4=2\n[X]\ny=2\nz=3\r\n");
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

TEST(ProfileFile, WriteThroughASymbolicLinkUpdatesItsTarget) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    WriteText(folder / "real" / "a.ini", "[Data]\r\nz4=1\r\n");
    std::filesystem::create_symlink("real/a.ini", folder / "link.ini");
    ASSERT_TRUE(model::WriteProfileString(folder / "link.ini", "Data", "z4", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
    EXPECT_EQ(ReadText(folder / "real" / "a.ini"), "[Data]\r\nz4=2\r\n");
}

TEST(ProfileFile, RefusedWritesChangeNothingAndLeaveNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    const std::string original = "[Data]\r\nz4=1\r\n";

    // Read-only by its bits, also for root, who passes every permission check.
    WriteText(file, original);
    for (mode_t mode : {0444, 0555, 0000}) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_FALSE(model::WriteProfileString(file, "Data", "z4", "2")) << mode;
        // Also when the value would stay the same.
        EXPECT_FALSE(model::WriteProfileString(file, "Data", "z4", "1")) << mode;
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(ReadText(file), original) << mode;
    }

    // A folder that does not exist, or a path through a regular file.
    EXPECT_FALSE(model::WriteProfileString(folder / "none" / "a.ini", "Data", "z4", "2"));
    EXPECT_FALSE(model::WriteProfileString(file / "a.ini", "Data", "z4", "2"));
    // Something other than a regular file at the path.
    std::filesystem::create_directory(folder / "dir.ini");
    EXPECT_FALSE(model::WriteProfileString(folder / "dir.ini", "Data", "z4", "2"));
    // Names that could not be read back.
    EXPECT_FALSE(model::WriteProfileString(file, "Data", "z=4", "2"));

    EXPECT_EQ(ReadText(file), original);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.ini", "dir.ini"}));
}

TEST(ProfileFile, AFailedWriteOfTheNewTextLeavesTheOldFileWhole) {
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
        return model::WriteProfileString(file, "Data", "z4", "12345") ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(file), original);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

TEST(ProfileFile, StaleTemporaryFilesOfAKilledWriterAreRemoved) {
    TempFolder folder;
    WriteText(folder / ".a.ini.tmp-AbC123", "[Data]\r\nz4=");
    WriteText(folder / ".b.ini.tmp-AbC123", "not ours");
    ASSERT_TRUE(model::WriteProfileString(folder / "a.ini", "Data", "z4", "1"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{".b.ini.tmp-AbC123", "a.ini"}));
}

// Two processes add different keys at once. Without the lock one read-modify-write
// would overwrite the other's and keys would go missing.
TEST(ProfileFile, ConcurrentWritersLoseNoKey) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    constexpr int kKeysEach = 60;
    std::vector<pid_t> children;
    for (const char* prefix : {"a", "b"}) {
        children.push_back(testsupport::StartChild([&] {
            int failures = 0;
            for (int i = 0; i < kKeysEach; ++i) {
                const std::string key = prefix + std::to_string(i);
                failures += model::WriteProfileString(file, "Data", key, std::to_string(i)) ? 0 : 1;
            }
            return failures == 0 ? 0 : 1;
        }));
    }
    for (pid_t pid : children) {
        EXPECT_EQ(testsupport::WaitForChild(pid), 0);
    }
    const std::string text = ReadText(file);
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kKeysEach; ++i) {
            EXPECT_EQ(ReadProfileValue(text, "Data", prefix + std::to_string(i)), std::to_string(i))
                << prefix << i;
        }
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

}  // namespace
