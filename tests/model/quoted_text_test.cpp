#include "model/quoted_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Counted by hand: a character is one to four bytes, and a stray byte that begins
// no character still takes a place of its own when shown.
TEST(QuotedText, CharacterCountCountsCharactersNotBytes) {
    const struct {
        std::string_view text;
        std::size_t characters;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"sáh", 3},                 // á is two bytes
        {"„x“", 3},                 // the quotation marks are three bytes each
        {"\xF0\x9F\x8F\xB0", 1},    // one character of four bytes
        {"a\xFF" "b", 3},           // a byte that is not UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model::CharacterCount(c.text), c.characters) << c.text;
    }
}

}  // namespace
