/*
 * Tests the settings text, whose section Data holds the eleven integer keys of TNastaveni.
 * ReadSettingsText takes each key it can read and gives the default for the rest.
 * WriteSettingsText rewrites those keys and leaves other sections as they were. UnreadSettings and
 * UnknownSettings report the Data lines that set no key, and IsBinaryText tells binary input from
 * text.
 */
#include "model/settings_text.h"

#include "tests/support/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/ini_text.h"
#include "tests/support/temp_folder.h"

namespace {

using model::ReadSettingsText;
using model::TNastaveni;
using model::WriteSettingsText;

// The desktop's file for the default settings, keys in file order.
const std::string kDefaultsText = testsupport::IniFileOf({});

// An empty TNastaveni{} stands for the defaults here; the empty case below expects kDefaults for
// the same input. "$FA" is read as hexadecimal, giving z4 = 250.
TEST(ReadSettingsText, ReadsSectionDataWithDefaultsForWhatIsMissingOrMalformed) {
    const struct {
        const char* name;
        std::string text;
        TNastaveni expected;
    } cases[] = {
        {"empty", "", {}},
        {"the desktop's file", kDefaultsText, {}},
        {"hexadecimal", "[Data]\r\nobd=1\r\nz4=$FA\r\n", {1, 2, 7, 7, 7, 7, 1, 30, 35, 120, 250}},
        {"malformed keys", "[Data]\nspo1=7.5\nobd=winter\nz4=\n", {}},
        {"another section", "[Okno]\nobd=1\n", {}},
        {"hand-written fixture",
         testsupport::DataFile("handwritten.ini"),
         {0, 1, 14, 7, 7, 7, 1, 30, 16, 120, 4000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadSettingsText(c.text), c.expected) << c.name;
    }
}

TEST(WriteSettingsText, WritesTheElevenKeysInOrderAndKeepsTheRest) {
    EXPECT_EQ(WriteSettingsText("", {}), kDefaultsText);
    EXPECT_EQ(WriteSettingsText("[Okno]\r\nLeft=5\r\n", {}),
              "[Okno]\r\nLeft=5\r\n" + kDefaultsText);
    // The existing z4 line keeps its place and gets the new value. The keys that were missing
    // follow it in key order.
    EXPECT_EQ(WriteSettingsText("[Data]\r\nz4=1\r\n", {}),
              "[Data]\r\nz4=4000\r\nvel1=1\r\nvel2=2\r\nspo1=7\r\nspo2=7\r\ncep1=7\r\ncep2=7\r\n"
              "obd=0\r\nz1=30\r\nz2=35\r\nz3=120\r\n");

    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int. Writing these values and reading them back must return the same eleven numbers.
    const TNastaveni extremes{0, 2, -2147483647 - 1, 2147483647, -1, 0, 1, 1, 2, 3, 4};
    for (const char* fixture : {"handwritten.ini", "other_sections.ini"}) {
        const std::string before = testsupport::DataFile(fixture);
        const std::string after = WriteSettingsText(before, extremes);
        EXPECT_EQ(ReadSettingsText(after), extremes) << fixture;
        // A key of the same name in section other must keep its value, so the writer touches only
        // section Data.
        EXPECT_EQ(model::ReadIniValue(after, "other", "vel1"),
                  model::ReadIniValue(before, "other", "vel1"))
            << fixture;
    }
}

// The defaults, in key order vel1 vel2 spo1 spo2 cep1 cep2 obd z1 z2 z3 z4.
const TNastaveni kDefaults{1, 2, 7, 7, 7, 7, 0, 30, 35, 120, 4000};

// Returns a copy of kDefaults with the one member named by the pointer-to-member set to value.
TNastaveni With(int TNastaveni::*field, int value) {
    TNastaveni settings = kDefaults;
    settings.*field = value;
    return settings;
}

TEST(ReadSettingsText, ReadsEachKeyAndDefaultsTheRest) {
    struct Case {
        const char* name;
        std::string text;
        TNastaveni expected;
    };
    // 4294967296 is 2^32, so it falls back to the default rather than wrapping. Only the first of
    // two lines for a key counts. Section and key names match in any letter case, and vel1 = 7 is
    // kept even though it is outside the usual values.
    const Case cases[] = {
        {"empty", "", kDefaults},
        {"every key",
         "[Data]\r\nvel1=0\r\nvel2=1\r\nspo1=14\r\nspo2=0\r\ncep1=9\r\ncep2=-3\r\nobd=1\r\n"
         "z1=1\r\nz2=2\r\nz3=3\r\nz4=2147483647\r\n",
         TNastaveni{0, 1, 14, 0, 9, -3, 1, 1, 2, 3, 2147483647}},
        {"hexadecimal", "[Data]\nz4=$FA\n", With(&TNastaveni::z4, 250)},
        {"letter case of section and key", "[DATA]\nOBD=1\n", With(&TNastaveni::obd, 1)},
        {"no integer", "[Data]\nspo1=7.5\nobd=winter\n", kDefaults},
        {"beyond 32 bits", "[Data]\nz4=4294967296\n", kDefaults},
        {"another section", "[Jinde]\nobd=1\n", kDefaults},
        {"the first of two", "[Data]\nobd=1\nobd=0\n", With(&TNastaveni::obd, 1)},
        {"a value the calculation does not know", "[Data]\nvel1=7\n", With(&TNastaveni::vel1, 7)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadSettingsText(c.text), c.expected) << c.name;
    }
}

}  // namespace

// Each reported line carries its 1-based number and its text trimmed of blanks. A byte-order mark
// does not shift the count, and a lone \r ends a line. Results come in key order, so spo1 is
// listed before obd and obd before z4, whatever the file order.
TEST(UnreadSettings, NamesTheLineOfEachKeyThatTakesItsDefault) {
    using Unread = std::vector<std::pair<std::string, model::IniLine>>;
    const struct {
        const char* name;
        std::string text;
        Unread expected;
    } cases[] = {
        {"a colon", "[Data]\r\nspo1: 14\r\n", {{"spo1", {2, "spo1: 14"}}}},
        {"letters, an empty value, a blank after the name",
         "\xEF\xBB\xBF; x\n[data]\n  SPO1 = abc \nz4=\nobd 1\n",
         {{"spo1", {3, "SPO1 = abc"}}, {"obd", {5, "obd 1"}}, {"z4", {4, "z4="}}}},
        {"the key's own line counts over a lookalike before it",
         "[Data]\rz1: 5\rz1=x\r", {{"z1", {3, "z1=x"}}}},
        {"a readable value hides a lookalike", "[Data]\nz1: 5\nz1=6\n", {}},
        {"longer names, other sections, missing keys", "[Okno]\nobd: 1\n[Data]\nz10: 1\nz1_=1\n",
         {}},
        {"only the first Data section", "[Data]\n[Other]\n[Data]\nobd: 1\n", {}},
        {"UTF-16", "\xFF\xFE[\0D\0", {}},
    };
    for (const auto& c : cases) {
        Unread got;
        for (const model::UnreadSetting& unread : model::UnreadSettings(c.text)) {
            got.emplace_back(unread.key->name, unread.line);
        }
        // In the order of the keys in the file format.
        const Unread& expected = c.expected;
        ASSERT_EQ(got.size(), expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, expected[i].first) << c.name;
            EXPECT_EQ(got[i].second.number, expected[i].second.number) << c.name;
            EXPECT_EQ(got[i].second.text, expected[i].second.text) << c.name;
        }
    }
}

namespace {

// Each key line of section Data that names no setting, with the setting one
// character away where there is one; lines that name a setting, or that
// UnreadSettings speaks of, are not among them.
TEST(UnknownSettings, NamesEachUnknownKeyAndTheNearestSetting) {
    const model::SettingsKey& spo1 = model::RowOf(&TNastaveni::spo1);
    const model::SettingsKey& z1 = model::RowOf(&TNastaveni::z1);
    const std::string spo1Name(spo1.name);
    // spo1 with a zero for its o, with a Cyrillic dze for its s (U+0455), with a
    // letter more, and in upper case; a quoted key is a key.
    std::string zero = spo1Name;
    // Index 2 of "spo1" is its 'o', so this spells the name with a zero in its place.
    zero[2] = '0';
    // The two bytes are UTF-8 for U+0455 and take the place of the leading s.
    const std::string cyrillic = "\xD1\x95" + spo1Name.substr(1);
    const std::string text = "[Data]\r\n" + zero + "=14\r\n" + cyrillic + "=3\r\n" + spo1Name +
                             "x=2\r\n\"" + spo1Name + "\"=14\r\nfoo=1\r\n" + spo1Name +
                             ": 9\r\nz9=1\r\n[Jinde]\r\nbar=1\r\n";
    const std::vector<model::UnknownSetting> unknown = model::UnknownSettings(text);
    // The colon line is unread only where the key has no line of its own.
    ASSERT_EQ(unknown.size(), 6u) << text;
    const std::vector<std::pair<std::size_t, const model::SettingsKey*>> expected = {
        {2, &spo1}, {3, &spo1}, {4, &spo1}, {6, nullptr}, {7, nullptr}, {8, &z1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(unknown[i].line.number, expected[i].first) << i;
        EXPECT_EQ(unknown[i].nearest, expected[i].second) << i;
    }
    EXPECT_EQ(unknown[0].name, zero);
    // The quoted key line supplies spo1 = 14.
    EXPECT_EQ(ReadSettingsText(text).spo1, 14);
    EXPECT_TRUE(model::UnknownSettings(kDefaultsText).empty());
}

TEST(IsBinaryText, ANulByteBeforeTheEndIsBinaryATailOfNulsIsNot) {
    // The explicit length keeps the embedded nul, which sits before the final line. In the next
    // check, the 17 bytes end in two nuls, and a tail of nuls does not count as binary.
    EXPECT_TRUE(model::IsBinaryText(std::string("[Data]\0\r\nz4=5\r\n", 16)));
    EXPECT_FALSE(model::IsBinaryText(std::string("[Data]\r\nz4=5\r\n\0\0", 17)));
    EXPECT_FALSE(model::IsBinaryText(kDefaultsText));
    EXPECT_FALSE(model::IsBinaryText(""));
}

}  // namespace
