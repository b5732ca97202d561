/*
 * Tests WriteProfileString in a temporary folder. A missing file is created with the section and
 * key on CRLF lines. An existing key is changed in place, and a new key goes at the end of its
 * section, while other lines keep their text and line endings. After a write no file but the
 * profile remains. Names and values that could not be read back are refused, and the file and
 * folder are left as they were.
 */
#include "model/profile_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using model::WriteProfileString;
using testsupport::ReadText;
using testsupport::TempFolder;
using testsupport::WriteText;

TEST(WriteProfileString, CreatesThenUpdatesKeepingOtherText) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    ASSERT_TRUE(WriteProfileString(file, "Data", "z4", "1"));
    EXPECT_EQ(ReadText(file), "[Data]\r\nz4=1\r\n");

    WriteText(file, "; mine\n[Data]\nz4=1\n[X]\ny=2\n");
    ASSERT_TRUE(WriteProfileString(file, "Data", "z4", "2"));
    ASSERT_TRUE(WriteProfileString(file, "X", "z", "3"));
    // The old LF lines stay as written; only the appended line ends with CRLF.
    EXPECT_EQ(ReadText(file), "; mine\n[Data]\nz4=2\n[X]\ny=2\nz=3\r\n");
    // No temporary file is left behind after the writes.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.ini"});
}

// Names that could not be read back are refused before the folder is locked, so
// not even a stale temporary file is cleared.
TEST(WriteProfileString, RefusesNamesThatCouldNotBeReadBackWithoutTouchingTheFolder) {
    TempFolder folder;
    const auto file = folder / "a.ini";
    const std::string original = "[Data]\r\nz4=1\r\n";
    WriteText(file, original);
    WriteText(folder / ".a.ini.tmp-AbC123", "[Data]\r\nz4=");
    // A key with '=', a section with ']' and a value with a leading blank each return false.
    EXPECT_FALSE(WriteProfileString(file, "Data", "z=4", "2"));
    EXPECT_FALSE(WriteProfileString(file, "Da]ta", "z4", "2"));
    EXPECT_FALSE(WriteProfileString(file, "Data", "z4", " 2"));
    EXPECT_EQ(ReadText(file), original);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{".a.ini.tmp-AbC123", "a.ini"}));
}

}  // namespace
