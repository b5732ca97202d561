/*
 * Table-driven tests of the integer and figure texts. The ParseInteger rows pin down its syntax:
 * only spaces before an optional sign, then decimal, or hex after "$", "0x" or "x", and nothing
 * after the digits. Any other text gives nullopt. Hex is read as a 32-bit pattern, and decimal
 * must fit in int32 exactly. FormatInteger writes plain decimal and is checked to read back
 * through ParseInteger. FormatFigure writes at most 15 significant digits with the caller's
 * decimal separator encoded as UTF-8, switching to E notation outside a fixed range and writing
 * INF, -INF and NAN by name.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using model::FormatFigure;
using model::FormatInteger;
using model::ParseInteger;

// The name becomes the gtest name through the lambda at the end of each instantiation, so it must
// be unique and an identifier.
struct ParseCase {
    const char* name;
    std::string_view text;
    std::optional<std::int32_t> expected;
};

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Lets gtest print only the case's name when a test fails, instead of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseIntegerTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntegerTest, ReadsTextOrFails) {
    const ParseCase& c = GetParam();
    // nullopt in a row means the text must be rejected.
    EXPECT_EQ(ParseInteger(c.text), c.expected) << "text: \"" << c.text << '"';
}

using namespace std::string_view_literals;

// Tab and newline do not count as leading blanks. Hex wraps above $7FFFFFFF, so "$FFFFFFFF" is −1
// and "-$FFFFFFFF" is 1. "-$80000000" stays kMin because negating the smallest int32 wraps to
// itself. Hex allows any number of leading zeros but no 33rd significant bit. The "sv" literal
// keeps the embedded NUL inside the view's length.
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
    // Steps by 65537 × 13 = 851981 from kMin, which gives about 5042 values over the whole range.
    // The counter is int64 so adding the step after passing kMax cannot overflow.
    for (std::int64_t v = kMin; v <= kMax; v += 65537 * 13) {
        // The loop condition keeps v within int32, so the cast never changes the value.
        const auto value = static_cast<std::int32_t>(v);
        EXPECT_EQ(ParseInteger(FormatInteger(value)), value);
    }
}

// Each row gives the expected text for both a comma and a point separator.
struct FigureCase {
    const char* name;
    double value;
    const char* withComma;
    const char* withPoint;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatFigureTest : public testing::TestWithParam<FigureCase> {};

// Across the rows, fixed notation covers values from 1E-4 up to just below 1E15, after rounding to
// 15 digits. Values outside that range use E with no '+' and no leading zeros in the exponent, and
// negative zero prints "0".
TEST_P(FormatFigureTest, WritesFifteenDigitsWithTheSeparator) {
    const FigureCase& c = GetParam();
    EXPECT_EQ(FormatFigure(c.value, U','), c.withComma);
    EXPECT_EQ(FormatFigure(c.value, U'.'), c.withPoint);
}

// Each value is the double nearest to the literal. The last rows of the first group
// differ from a correctly rounded 15-digit conversion (which gives 610027438085718 and
// 12864.7527737059): a 16th digit of exactly 5 always rounds up, and for 12864.75... the
// decimal exponent is first estimated one too low and the rounded division by ten that
// repairs it ends on a half.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFigureTest,
    testing::Values(
        FigureCase{"Zero", 0.0, "0", "0"}, FigureCase{"NegativeZero", -0.0, "0", "0"},
        FigureCase{"Half", 0.5, "0,5", "0.5"}, FigureCase{"OneDecimal", 12.3, "12,3", "12.3"},
        FigureCase{"Thousands", 1234.5, "1234,5", "1234.5"},
        FigureCase{"SumOfTenths", 0.1 + 0.2, "0,3", "0.3"},
        FigureCase{"OneThird", 1.0 / 3, "0,333333333333333", "0.333333333333333"},
        FigureCase{"TwoThirds", 2.0 / 3, "0,666666666666667", "0.666666666666667"},
        FigureCase{"Negative", -7.25, "-7,25", "-7.25"},
        FigureCase{"NegativeSmall", -0.05, "-0,05", "-0.05"},
        FigureCase{"TenToFourteen", 1e14, "100000000000000", "100000000000000"},
        FigureCase{"TenToFifteen", 1e15, "1E15", "1E15"},
        FigureCase{"TenToSixteen", 1e16, "1E16", "1E16"},
        FigureCase{"RoundsUpToTenToFifteen", 999999999999999.9, "1E15", "1E15"},
        FigureCase{"SeventeenDigits", 123456789012345678.0, "1,23456789012346E17",
                   "1.23456789012346E17"},
        FigureCase{"SmallestFixed", 0.0001, "0,0001", "0.0001"},
        FigureCase{"RoundsUpToSmallestFixed", 9.999999999999999e-5, "0,0001", "0.0001"},
        FigureCase{"TenToMinusFive", 0.00001, "1E-5", "1E-5"},
        FigureCase{"TenToMinusSix", 0.000001, "1E-6", "1E-6"},
        FigureCase{"ScientificFraction", 0.000015, "1,5E-5", "1.5E-5"},
        FigureCase{"TenToMinusThreeHundred", 1e-300, "1E-300", "1E-300"},
        FigureCase{"SixteenthDigitFive", 610027438085718.5, "610027438085719", "610027438085719"},
        FigureCase{"EstimateOneTooLow", 12864.75277370595, "12864,752773706", "12864.752773706"}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

// Further rows, their texts worked out independently with exact rational arithmetic
// and explicit rounding to a 64-bit significand at each step.
INSTANTIATE_TEST_SUITE_P(
    Extremes, FormatFigureTest,
    testing::Values(
        FigureCase{"SmallestSubnormal", 4.9406564584124654e-324, "4,94065645841247E-324",
                   "4.94065645841247E-324"},
        FigureCase{"Largest", 1.7976931348623157e308, "1,79769313486232E308",
                   "1.79769313486232E308"},
        FigureCase{"LargestFixedInteger", 999999999999999.0, "999999999999999", "999999999999999"},
        FigureCase{"RoundsUpToTenToFourteen", 99999999999999.95, "100000000000000",
                   "100000000000000"},
        FigureCase{"HalfRoundsUpToTenToFifteen", 999999999999999.5, "1E15", "1E15"},
        FigureCase{"JustBelowSmallestFixed", 9.9999999999999e-5, "9,9999999999999E-5",
                   "9.9999999999999E-5"},
        FigureCase{"Seventh", 1.0 / 7, "0,142857142857143", "0.142857142857143"},
        FigureCase{"NegativeEighths", -123456789.125, "-123456789,125", "-123456789.125"},
        // For 2^-877 the estimate lies one too high, which leaves a leading zero among
        // the 18 digits; the text keeps it.
        FigureCase{"EstimateOneTooHigh", 0x1p-877, "0,99241610332961E-264",
                   "0.99241610332961E-264"},
        FigureCase{"NegativeInfinity", -INFINITY, "-INF", "-INF"},
        FigureCase{"Infinity", INFINITY, "INF", "INF"}, FigureCase{"NaN", NAN, "NAN", "NAN"}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

TEST(FormatFigureSeparatorTest, WritesAnyCharacterAsUtf8) {
    // The separators encode to two, two and four UTF-8 bytes, all written whole between the
    // digits.
    EXPECT_EQ(FormatFigure(-0.05, U'\u066B'), "-0\u066B05");
    EXPECT_EQ(FormatFigure(12.3, U'\u00B7'), "12\u00B73");
    EXPECT_EQ(FormatFigure(0.000015, U'\U0001D15F'), "1\U0001D15F5E-5");
    // No separator when there are no decimals to separate.
    EXPECT_EQ(FormatFigure(1e16, U'\u066B'), "1E16");
}

TEST(FormatFigureSeparatorTest, NonCharacterGivesPoint) {
    // A surrogate and a value above U+10FFFF are not characters, so the point is used instead.
    EXPECT_EQ(FormatFigure(12.3, char32_t{0xD800}), "12.3");
    EXPECT_EQ(FormatFigure(12.3, char32_t{0x110000}), "12.3");
}

}  // namespace
