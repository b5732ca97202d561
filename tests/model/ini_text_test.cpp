/*
 * Tests the INI text helpers on in-memory strings. ReadIniValue finds a key's value in a section,
 * SetIniValue returns the whole text with one key set or nothing when the entry could not be
 * stored faithfully, and IsWritableIniEntry, IsIniText and SameIniName answer yes-or-no questions.
 * The writing tests lean on the reader: every accepted write must read back as the value given,
 * and the fixture sweep checks that no other key's reading changes. A key that cannot be found
 * reads as an empty string, the same as an empty value.
 */
#include "model/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using model::ReadIniValue;
using model::SetIniValue;

struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::string expected;
};

TEST(ReadIniValue, ReadsByTheRulesOfHandWrittenFiles) {
    // These cases pin down the reading rules. Section and key names match without regard to ASCII
    // case, with blanks around them trimmed. Only the first [Data] section and the first matching
    // key count, so a later duplicate section is never searched. A line ends at CR, LF or CR LF,
    // so CR CR LF gives an extra empty line. A byte-order mark is skipped only at the start of the
    // text, and lines with no equals sign or before any header are ignored.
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
        {"lone CR ends a line", "[Data]\rz4=8\r\n", "Data", "z4", "8"},
        {"CR-only line ends", "[X]\rz4=1\r[Data]\rz1=2\rz4=8\r", "Data", "z4", "8"},
        {"CR CR LF is two line ends", "[Data]\r\r\nz4=8\r\r\n", "Data", "z4", "8"},
        {"CR within a value ends it", "[Data]\r\nz4=8\r9\r\n", "Data", "z4", "8"},
        {"NUL in value", std::string("[Data]\r\nz4=1\0002\r\n", 14), "Data", "z4",
         std::string("1\0002", 3)},
        {"cut to 2047", "[Data]\r\nz4=" + std::string(2047, '1') + "23\r\n", "Data", "z4",
         std::string(2047, '1')},
        {"cut after unquoting", "[Data]\r\nz4=\"" + std::string(2047, '1') + "\"\r\n", "Data", "z4",
         std::string(2047, '1')},
        {"double-quoted key", "[Data]\r\n\"z4\"=14\r\n", "Data", "z4", "14"},
        {"single-quoted key with blanks", "[Data]\r\n 'z4' = 14\r\n", "Data", "z4", "14"},
        {"unmatched quote in a key", "[Data]\r\n\"z4=14\r\n", "Data", "z4", ""},
    };
    // Values keep inner blanks and semicolons and are split at the first equals sign, so z4==1=2
    // gives =1=2. A matching pair of surrounding quotes of one kind is removed, and only then is
    // the result cut to 2047 bytes, so 2047 ones inside quotes come back whole. The NUL cases are
    // built with an explicit length, since a plain literal would stop at the first NUL.
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadIniValue(c.text, c.section, c.key), c.expected) << c.name;
    }
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* key;
    const char* value;
    std::string after;
};

TEST(SetIniValue, ChangesOnlyTheKeyAndKeepsEveryOtherByte) {
    // These cases show the writing rules. A found key's line is rewritten as key=value with the
    // file's own spelling of the key, dropping blanks and quotes but keeping its line end. A
    // missing key is inserted after the section's last entry, ahead of trailing comments, blank
    // lines and the next header. A missing section is appended at the end of the text, after a
    // line end is added if the text lacks one. An added line ends in a lone CR only when the file
    // has no LF at all, and in CR LF otherwise.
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
        // A file whose lines all end with a lone CR keeps them, also on added lines.
        {"replace in CR-only lines", "[Data]\rz4=1\rz3=3\r", "z4", "2", "[Data]\rz4=2\rz3=3\r"},
        {"add after CR-only lines", "[Data]\rz1=1\r\r[X]\ra=b\r", "z4", "4",
         "[Data]\rz1=1\rz4=4\r\r[X]\ra=b\r"},
        {"new section in CR-only lines", "; top\r[X]\ra=b", "z4", "4",
         "; top\r[X]\ra=b\r[Data]\rz4=4\r"},
        {"a CR CR LF line end kept whole", "[Data]\r\nz4=1\r\r\n", "z4", "2",
         "[Data]\r\nz4=2\r\r\n"},
        // Any LF makes the file one of LF or CR LF lines, so added lines take CR LF.
        {"add after mixed line ends", "[Data]\rz1=1\n", "z4", "4", "[Data]\rz1=1\nz4=4\r\n"},
        {"add after a last lone CR", "[Data]\r\nz1=1\r", "z4", "4", "[Data]\r\nz1=1\rz4=4\r\n"},
    };
    for (const WriteCase& c : cases) {
        const std::optional<std::string> after = SetIniValue(c.before, "Data", c.key, c.value);
        ASSERT_TRUE(after.has_value()) << c.name;
        EXPECT_EQ(*after, c.after) << c.name;
        // The written text must give back exactly the value set, so writer and reader have to
        // agree on every rule above.
        EXPECT_EQ(ReadIniValue(*after, "Data", c.key), c.value) << c.name;
    }
}

// These include entries the reader could not return as given. Outer blanks and quotes would be
// stripped, CR or LF would split the line, and an equals sign would end the key. A leading ';' or
// '[' would make a comment or a header, and 2048 bytes would be cut to 2047.
TEST(SetIniValue, RefusesWhatWouldNotReadBackUnchanged) {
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
        {"quoted key", "Data", "\"k\"", "1"},
        {"CR in value", "Data", "k", "1\r2"},
        {"LF in value", "Data", "k", "1\n2"},
        {"NUL in value", "Data", "k", std::string("1\0002", 3)},
        {"blank-edged value", "Data", "k", "1 "},
        {"quoted value", "Data", "k", "'1'"},
        {"value too long", "Data", "k", std::string(2048, '1')},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SetIniValue("[Data]\r\nk=0\r\n", c.section, c.key, c.value)) << c.name;
        // IsWritableIniEntry must refuse each of these too, so checking an entry up front agrees
        // with what SetIniValue does.
        EXPECT_FALSE(model::IsWritableIniEntry(c.section, c.key, c.value)) << c.name;
    }
}

// Sweeps every fixture, section and key, writing -123 and then checking that every other pair
// among the first four sections reads the same as before. Nova is written but never reread as an
// other section.
TEST(SetIniValue, KeepsTheOtherKeysOfEveryFixtureReadable) {
    const char* fixtures[] = {"handwritten.ini", "other_sections.ini", "only_z4.ini",
                              "z4_other_section.ini"};
    const char* keys[] = {"vel1", "z4", "Left", "Extra", "new"};
    for (const char* fixture : fixtures) {
        const std::string before = testsupport::DataFile(fixture);
        // An empty fixture would turn every write into the new-file case, so the sweep stops
        // instead.
        ASSERT_FALSE(before.empty()) << fixture;
        for (const char* section : {"Data", "Okno", "Zbytek", "other", "Nova"}) {
            for (const char* key : keys) {
                const std::optional<std::string> after = SetIniValue(before, section, key, "-123");
                ASSERT_TRUE(after) << fixture;
                EXPECT_EQ(ReadIniValue(*after, section, key), "-123") << fixture << key;
                for (const char* other_section : {"Data", "Okno", "Zbytek", "other"}) {
                    for (const char* other : keys) {
                        if (other_section == section && other == key) {
                            continue;
                        }
                        EXPECT_EQ(ReadIniValue(*after, other_section, other),
                                  ReadIniValue(before, other_section, other))
                            << fixture << " after " << section << "/" << key << ": "
                            << other_section << "/" << other;
                    }
                }
            }
        }
    }
}

TEST(IsIniText, TakesTextWithASectionHeaderAndNothingBinary) {
    const struct {
        const char* name;
        std::string text;
        bool expected;
    } cases[] = {
        {"the desktop's own file", "[Data]\r\nvel1=1\r\nz4=4000\r\n", true},
        {"byte-order mark, comment, indented header", "\xEF\xBB\xBF; pozn\xC3\xA1mka\n  [data]\n",
         true},
        {"header without its bracket", "[Data\nz4=1\n", true},
        {"header after entries", "z4=1\n[Data]\n", true},
        {"Czech and four-byte characters", "[Data]\nz1=\xC5\xA1\xF0\x9F\x8F\xB0\n", true},
        {"fixture", testsupport::DataFile("handwritten.ini"), true},
        {"empty", "", false},
        {"entries only", "vel1=1\r\nz4=4000\r\n", false},
        {"header only in a comment", "; [Data]\nz4=1\n", false},
        {"NUL byte", std::string("[Data]\nz4=1\0\n", 13), false},
        // A hand-edited file in a legacy code page is read byte for byte, as every file is.
        {"Windows-1250 comment", "[Data]\r\nspo1=14\r\n; p\xF8\xEDklad \x9A\xED\xF8\r\n", true},
        {"ISO-8859-2 comment", "[Data]\r\nspo1=14\r\n; p\xF8\xEDklad \xB9\xED\xF8\r\n", true},
        {"cut-off UTF-8 character at the end", "[Data]\n\xC5", true},
        {"tab, vertical tab, form feed", "[Data]\n\tz4=1\v\f\n", true},
        {"escape", "[Data]\n\x1B[2J\n", false},
        {"DEL", "[Data]\n\x7F\n", false},
        {"PNG signature", "\x89PNG\r\n\x1A\n[x]", false},
        {"UTF-16", std::string("\xFF\xFE[\0D\0a\0t\0a\0]\0", 14), false},
    };
    // Accepted text needs a line that starts with '[' once leading blanks are skipped; a header
    // inside a comment does not count. Bytes of 0x80 and up pass as they are, so legacy code pages
    // and a cut-off UTF-8 character are fine. NUL, ESC, DEL and the 0x1A in the PNG signature make
    // the text refused, while tab, vertical tab and form feed are allowed.
    for (const auto& c : cases) {
        EXPECT_EQ(model::IsIniText(c.text), c.expected) << c.name;
    }
}

// Names match whatever the case of their ASCII letters, and only then.
TEST(SameIniName, IgnoresTheCaseOfAsciiLettersOnly) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {{"spo1", "SPO1", true}, {"Data", "dATA", true}, {"obd", "obd", true},
                 {"obd", "obd ", false}, {"z1", "z2", false}, {"vel", "vel1", false},
                 {"\xc3\xa1", "\xc3\x81", false}, {"", "", true}};
    // Comparison is exact apart from ASCII case: a trailing blank or an extra character makes
    // names differ, and the two-byte UTF-8 letters differ because their bytes are not ASCII.
    for (const auto& c : cases) {
        EXPECT_EQ(model::SameIniName(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
}

}  // namespace
