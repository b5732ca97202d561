#include "model/settings_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/ini_text.h"
#include "tests/support/temp_folder.h"

namespace {

using model::ReadSettingsText;
using model::TNastaveni;
using model::WriteSettingsText;

// The desktop's file for the default settings, keys in file order.
const std::string kDefaultsText =
    "[Data]\r\nvel1=1\r\nvel2=2\r\nspo1=7\r\nspo2=7\r\ncep1=7\r\ncep2=7\r\nobd=0\r\n"
    "z1=30\r\nz2=35\r\nz3=120\r\nz4=4000\r\n";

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
    EXPECT_EQ(WriteSettingsText("[Data]\r\nz4=1\r\n", {}),
              "[Data]\r\nz4=4000\r\nvel1=1\r\nvel2=2\r\nspo1=7\r\nspo2=7\r\ncep1=7\r\ncep2=7\r\n"
              "obd=0\r\nz1=30\r\nz2=35\r\nz3=120\r\n");

    const TNastaveni extremes{0, 2, -2147483647 - 1, 2147483647, -1, 0, 1, 1, 2, 3, 4};
    for (const char* fixture : {"handwritten.ini", "other_sections.ini"}) {
        const std::string before = testsupport::DataFile(fixture);
        const std::string after = WriteSettingsText(before, extremes);
        EXPECT_EQ(ReadSettingsText(after), extremes) << fixture;
        EXPECT_EQ(model::ReadIniValue(after, "other", "vel1"),
                  model::ReadIniValue(before, "other", "vel1"))
            << fixture;
    }
}

}  // namespace
