#include "model/decimal_separator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace {

TEST(SeparatorOfLocale, NamesAsTheEnvironmentGivesThem) {
    const struct {
        std::string_view name;
        char32_t separator;
    } cases[] = {
        {"cs_CZ.UTF-8", U','},
        {"cs_CZ", U','},
        {"cs", U','},
        {"de_DE@euro", U','},
        {"fr_FR.ISO-8859-15@euro", U','},
        {"en_US.UTF-8", U'.'},
        {"de_CH.UTF-8", U'.'},  // a territory that differs from its language
        {"es_MX.UTF-8", U'.'},
        {"en_DE", U','},  // and one that differs the other way
        {"de_US", U','},  // a territory the language has no data for
        {"CS_cz", U','},  // letter case does not matter
        {"cs-CZ", U','},
        {"sr_RS@latin", U','},
        {"ar_EG.UTF-8", U'\u066B'},  // the Arabic decimal separator
        {"C", U'.'},
        {"C.UTF-8", U'.'},
        {"POSIX", U'.'},
        {"", U'.'},
        {"qq_QQ", U'.'},
        {"qq_CZ", U'.'},  // an unknown language takes nothing from its territory
        {"c", U'.'},
        {"_CZ", U'.'},
        {"1234", U'.'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model::SeparatorOfLocale(c.name), c.separator) << c.name;
    }
}

// LC_ALL before LC_NUMERIC before LANG; an empty variable does not count.
TEST(NumericLocaleName, FirstSetVariable) {
    using Environment = std::map<std::string, std::string>;
    const struct {
        Environment environment;
        std::string expected;
    } cases[] = {
        {{{"LANG", "cs_CZ.UTF-8"}}, "cs_CZ.UTF-8"},
        {{{"LC_NUMERIC", "en_GB.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, "en_GB.UTF-8"},
        {{{"LC_ALL", "de_DE"}, {"LC_NUMERIC", "C"}, {"LANG", "C"}}, "de_DE"},
        {{{"LC_ALL", ""}, {"LANG", "fr_FR"}}, "fr_FR"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const auto getenv = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(model::NumericLocaleName(getenv), c.expected);
    }
}

}  // namespace
