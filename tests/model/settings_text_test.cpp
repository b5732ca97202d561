#include "model/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using model::SettingsOfIniText;
using model::TNastaveni;

// The defaults, in key order vel1 vel2 spo1 spo2 cep1 cep2 obd z1 z2 z3 z4.
const TNastaveni kDefaults{1, 2, 7, 7, 7, 7, 0, 30, 35, 120, 4000};

TNastaveni With(int TNastaveni::*field, int value) {
    TNastaveni settings = kDefaults;
    settings.*field = value;
    return settings;
}

TEST(SettingsOfIniText, ReadsEachKeyAndDefaultsTheRest) {
    struct Case {
        const char* name;
        std::string text;
        TNastaveni expected;
    };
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
        EXPECT_EQ(SettingsOfIniText(c.text), c.expected) << c.name;
    }
}

}  // namespace
