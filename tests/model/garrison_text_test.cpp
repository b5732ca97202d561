/*
 * Checks CountNoun, which picks one of three Czech noun forms by a count, and GarrisonText.
 * GarrisonText writes the four numbers of a model::TZadani as one comma-separated line, each
 * followed by its matching noun and the last by a percent sign.
 */
#include "model/garrison_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct NounCase {
    std::int32_t count;
    const char* noun;
};

// Czech grammar: 1 takes the singular, 2 to 4 the nominative plural, every other
// whole number (0, 5 to 21, 22, 100, ...) the genitive plural; a minus sign changes nothing.
TEST(GarrisonText, CountNounFollowsCzechGrammar) {
    const NounCase cases[] = {
        {0, "týdnů"},  {1, "týden"},  {2, "týdny"},    {3, "týdny"},         {4, "týdny"},
        {5, "týdnů"},  {11, "týdnů"}, {21, "týdnů"},   {22, "týdnů"},        {100, "týdnů"},
        {-1, "týden"}, {-2, "týdny"}, {-5, "týdnů"},   {INT32_MIN, "týdnů"}, {INT32_MAX, "týdnů"},
    };
    for (const NounCase& c : cases) {
        EXPECT_EQ(model::CountNoun(c.count, "týden", "týdny", "týdnů"), c.noun) << c.count;
    }
}

struct TextCase {
    model::TZadani input;
    const char* text;
};

TEST(GarrisonText, NamesEachCountWithItsNoun) {
    const TextCase cases[] = {
        {{100, 20, 10, 15}, "100 lidí, 20 koní, 10 týdnů, 15 %"},
        {{1, 1, 1, 1}, "1 člověk, 1 kůň, 1 týden, 1 %"},
        {{2, 3, 4, 100}, "2 lidé, 3 koně, 4 týdny, 100 %"},
        {{0, 0, 0, 1}, "0 lidí, 0 koní, 0 týdnů, 1 %"},
        {{-3, -1, 2147483647, 50}, "-3 lidé, -1 kůň, 2147483647 týdnů, 50 %"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(model::GarrisonText(c.input), c.text);
    }
}

}  // namespace
