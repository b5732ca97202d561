#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using model::FormatInteger;
using model::ParseInteger;

struct ParseCase {
    const char* name;
    std::string_view text;
    std::optional<std::int32_t> expected;
};

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class ParseIntegerTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntegerTest, ReadsTextOrFails) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseInteger(c.text), c.expected) << "text: \"" << c.text << '"';
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerTest,
    testing::Values(
        ParseCase{"Plain", "42", 42}, ParseCase{"LeadingBlanks", "  42", 42},
        ParseCase{"Plus", "+42", 42}, ParseCase{"Minus", "-42", -42},
        ParseCase{"LeadingZeros", "007", 7}, ParseCase{"MinusZero", "-0", 0},
        ParseCase{"BlanksBeforeSign", "  -42", -42},
        ParseCase{"TrailingBlank", "42 ", std::nullopt},
        ParseCase{"LeadingTab", "\t5", std::nullopt},
        ParseCase{"OtherWhiteSpace", "\n5", std::nullopt}, ParseCase{"Empty", "", std::nullopt},
        ParseCase{"BlanksOnly", "   ", std::nullopt}, ParseCase{"MinusAlone", "-", std::nullopt},
        ParseCase{"PlusAlone", "+", std::nullopt}, ParseCase{"BlankAfterSign", "- 5", std::nullopt},
        ParseCase{"TwoSigns", "+-5", std::nullopt}, ParseCase{"DecimalComma", "1,5", std::nullopt},
        ParseCase{"DecimalPoint", "1.5", std::nullopt}, ParseCase{"Exponent", "1e3", std::nullopt},
        ParseCase{"ThousandsSeparator", "1 000", std::nullopt},
        ParseCase{"Largest", "2147483647", kMax},
        ParseCase{"LargestWithZeros", "0002147483647", kMax},
        ParseCase{"AboveLargest", "2147483648", std::nullopt},
        ParseCase{"Smallest", "-2147483648", kMin},
        ParseCase{"BelowSmallest", "-2147483649", std::nullopt},
        ParseCase{"FarAboveLargest", "99999999999999999999999", std::nullopt},
        ParseCase{"DollarUpper", "$1F", 31}, ParseCase{"DollarLower", "$1f", 31},
        ParseCase{"ZeroXLower", "0x1f", 31}, ParseCase{"ZeroXUpper", "0X1F", 31},
        ParseCase{"XLower", "x10", 16}, ParseCase{"XUpper", "X10", 16},
        ParseCase{"MinusZeroX", "-0x10", -16}, ParseCase{"MinusX", "-x10", -16},
        ParseCase{"PlusDollar", "+$10", 16}, ParseCase{"BlanksThenHex", " $10", 16},
        ParseCase{"DollarAlone", "$", std::nullopt}, ParseCase{"ZeroXAlone", "0x", std::nullopt},
        ParseCase{"SignedPrefixAlone", "-$", std::nullopt}, ParseCase{"AllOnes", "$FFFFFFFF", -1},
        ParseCase{"MinusAllOnes", "-$FFFFFFFF", 1}, ParseCase{"HexSmallest", "$80000000", kMin},
        ParseCase{"MinusHexSmallest", "-$80000000", kMin},
        ParseCase{"HexLargest", "$7FFFFFFF", kMax},
        ParseCase{"ThirtyThreeBits", "$100000000", std::nullopt},
        ParseCase{"HexLeadingZeros", "$000000001", 1},
        ParseCase{"ManyHexLeadingZeros", "0x0000000000000000FFFFFFFF", -1},
        ParseCase{"HexBlankAfterPrefix", "$ 1", std::nullopt},
        ParseCase{"HexTrailingBlank", "$1 ", std::nullopt},
        ParseCase{"HexNonDigit", "$1G", std::nullopt},
        ParseCase{"DoublePrefix", "0x$1", std::nullopt},
        ParseCase{"LettersAfterDigits", "12abc", std::nullopt},
        ParseCase{"HexDigitsWithoutPrefix", "1F", std::nullopt},
        ParseCase{"EmbeddedNul", "1\0"sv, std::nullopt},
        ParseCase{"NonAscii", "1\xC2\xB2", std::nullopt}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(FormatIntegerTest, WritesPlainDecimal) {
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-5, "-5"},
                 {4000, "4000"},
                 {kMax, "2147483647"},
                 {kMin, "-2147483648"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatInteger(c.value), c.text);
}

TEST(FormatIntegerTest, ReadsBackThroughParseInteger) {
    for (std::int64_t v = kMin; v <= kMax; v += 65537 * 13) {
        const auto value = static_cast<std::int32_t>(v);
        EXPECT_EQ(ParseInteger(FormatInteger(value)), value);
    }
}

}  // namespace
