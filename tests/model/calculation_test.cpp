/*
 * Checks Spocitej and Zaokrouhli to the last bit of each double. Recorded collects what Spocitej
 * hands to its callback, so a test can check that the figures arrive in Figure order and equal the
 * returned TRozlohy; Fail catches ECalculationError and keeps the figures handed over before it.
 * Parameterised tables cover whole rows, rounding ties and refused settings, and single tests
 * cover precision, order of operations, the limits of rounding and negative zero.
 */
#include "model/calculation.h"

#include "model/bit_cast.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using model::ECalculationError;
using model::EInvalidOperation;
using model::Figure;
using model::FormatFigure;
using model::Spocitej;
using model::TNastaveni;
using model::TRozlohy;
using model::TZadani;
using model::Zaokrouhli;

// Compares doubles by bit pattern: EXPECT_EQ on doubles uses ==, which takes -0.0 for 0.0, so only
// the bits tell those and neighbouring values apart as the tests need.
std::uint64_t Bits(double value) {
    return model::BitCast<std::uint64_t>(value);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The index is the Figure value: the tests cast i to Figure and expect Spocitej to hand the
// figures over in this same order.
std::array<double, 10> AsArray(const TRozlohy& r) {
    return {r.Sypka,   r.Kuchyn,    r.Drevnik,  r.Cisterna, r.Staj,
            r.Kasarna, r.Zbrojnice, r.Strelivo, r.Celkem,   r.Hrad};
}

constexpr const char* kFigureNames[10] = {"Sypka",   "Kuchyn",    "Drevnik",  "Cisterna", "Staj",
                                          "Kasarna", "Zbrojnice", "Strelivo", "Celkem",   "Hrad"};

// Whether Zaokrouhli rounds the figure; the others are unrounded sums and quotients.
constexpr bool kRounded[10] = {true, true, false, true, true, true, true, false, false, true};

// Runs Spocitej and records every figure handed over, in order.
struct Recorded {
    std::vector<std::pair<Figure, double>> figures;
    // The lambda keeps this, so the Recorded must outlive the Spocitej call that uses the sink.
    std::function<void(Figure, double)> Sink() {
        return [this](Figure f, double v) { figures.emplace_back(f, v); };
    }
};

// What a failing calculation leaves: the error and the figures handed over before it.
struct Failure {
    Figure figure = Figure::Sypka;
    std::string message;
    std::vector<std::pair<Figure, double>> handedOver;
};

// When Spocitej returns normally, a non-fatal failure is recorded and Figure::Hrad with an empty
// message is returned, so the caller's own checks still run.
Failure Fail(const TNastaveni& settings, const TZadani& input) {
    Recorded recorded;
    try {
        Spocitej(settings, input, recorded.Sink());
    } catch (const ECalculationError& e) {
        return {e.figure, e.what(), recorded.figures};
    }
    ADD_FAILURE() << "the calculation did not fail";
    return {Figure::Hrad, {}, recorded.figures};
}

struct RowCase {
    const char* name;
    TZadani input;
    TNastaveni settings;
    std::array<const char*, 10> figures;  // each to 15 significant digits
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// A function pointer accepts only captureless lambdas, which is how the tables write each change
// to the default settings.
TNastaveni With(void (*change)(TNastaveni&)) {
    TNastaveni s;
    change(s);
    return s;
}

class SpocitejRowTest : public testing::TestWithParam<RowCase> {};

// Every figure shows as the expected text; a rounded figure is moreover exactly the
// double nearest to its one-decimal value.
TEST_P(SpocitejRowTest, GivesTheTenFigures) {
    const RowCase& c = GetParam();
    Recorded recorded;
    const TRozlohy r = Spocitej(c.settings, c.input, recorded.Sink());
    const auto got = AsArray(r);
    // ASSERT stops the test here, so the loop never indexes past the recorded figures.
    ASSERT_EQ(recorded.figures.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(kFigureNames[i]);
        // The separator is given as '.', so the expected text does not depend on the locale's
        // decimal separator.
        EXPECT_EQ(FormatFigure(got[i], U'.'), c.figures[i]);
        if (kRounded[i]) {
            // Only rounded figures are compared by bits; an unrounded one, such as Celkem of the
            // Total14Point4375 row, shows as 14.4375 yet is not that decimal's nearest double.
            EXPECT_EQ(Bits(got[i]), Bits(std::strtod(c.figures[i], nullptr)));
        }
        EXPECT_EQ(recorded.figures[i].first, static_cast<Figure>(i));
        EXPECT_EQ(Bits(recorded.figures[i].second), Bits(got[i]));
    }
}

// Arguments follow the RowCase fields: name, TZadani input, TNastaveni settings and the ten
// expected texts in AsArray order; the last lambda makes each row's name its test name.
INSTANTIATE_TEST_SUITE_P(
    Table, SpocitejRowTest,
    testing::Values(
        RowCase{"Defaults",
                {100, 20, 10, 15},
                {},
                {"0.1", "0.7", "0.2", "4.8", "3.3", "11.1", "1", "6.45", "27.65", "184.3"}},
        RowCase{"WinterStay",
                {100, 20, 60, 15},
                With([](TNastaveni& s) { s.obd = 1; }),
                {"0.7", "0.7", "2.97", "28.8", "3.3", "11.1", "1", "6.45", "55.02", "366.8"}},
        RowCase{"SummerStay",
                {100, 20, 60, 15},
                With([](TNastaveni& s) { s.obd = 0; }),
                {"0.7", "0.7", "1.23", "28.8", "3.3", "11.1", "1", "6.45", "53.28", "355.2"}},
        RowCase{"Nothing", {0, 0, 0, 37}, {}, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        RowCase{"DoubleFood",
                {140, 90, 150, 40},
                With([](TNastaveni& s) { s.spo1 = 14; }),
                {"5.5", "0.9", "3.06", "138", "15", "15.6", "1.4", "9.03", "188.49", "471.2"}},
        RowCase{"NegativePeople",
                {-100, 0, 10, 15},
                {},
                {"-0.1", "-0.7", "0.2", "-4", "0", "-11.1", "-1", "-6.45", "-23.15", "-154.3"}},
        RowCase{"AllNegative",
                {-100, -20, -30, 15},
                {},
                {"0.4", "-0.7", "-0.6", "14.4", "-3.3", "-11.1", "-1", "-6.45", "-8.35", "-55.7"}},
        RowCase{"Total14Point4375",
                {75, 0, 0, 100},
                {},
                {"0", "0.5", "0", "0", "0", "8.3", "0.8", "4.8375", "14.4375", "14.4"}}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Celkem is pinned one double above 14.4375, while Hrad, being rounded, is the double nearest
// 14.4.
TEST(SpocitejTest, TotalIsASumOfDoubles) {
    const TRozlohy r = Spocitej({}, {75, 0, 0, 100});
    EXPECT_EQ(Bits(r.Celkem), Bits(14.437500000000002));
    EXPECT_EQ(Bits(r.Hrad), Bits(14.4));
}

// Unrounded figures to the last bit, worked out independently with exact rational
// arithmetic rounded to a 64-bit significand at each step. Each differs from the
// same steps done in double precision (0.5800000000000001, 1.4000000000000001,
// 0.7094999999999999).
TEST(SpocitejTest, UnroundedFiguresKeepExtendedPrecision) {
    // Hex literals fix the exact bits; the two Drevnik values are the doubles nearest 0.58 and
    // 1.4, which double-precision steps miss by one bit.
    EXPECT_EQ(Bits(Spocitej({}, {0, 0, 29, 100}).Drevnik), Bits(0x1.28f5c28f5c28fp-1));
    TNastaveni winter;
    winter.obd = 1;
    EXPECT_EQ(Bits(Spocitej(winter, {0, 0, 28, 100}).Drevnik), Bits(0x1.6666666666666p+0));
    EXPECT_EQ(Bits(Spocitej({}, {11, 0, 0, 100}).Strelivo), Bits(0x1.6b4395810624ep-1));
}

// Default settings with only z1 to z4 replaced.
TNastaveni WithAmmunition(std::int32_t z1, std::int32_t z2, std::int32_t z3, std::int32_t z4) {
    TNastaveni s;
    s.z1 = z1;
    s.z2 = z2;
    s.z3 = z3;
    s.z4 = z4;
    return s;
}

// Groupings and orders to the last bit, from the same independent computation; the
// alternative named in each case gives a neighbouring double.
TEST(SpocitejTest, GroupingAndOrderDecideTheLastBit) {
    // People divided first, then multiplied by each setting (not people * z1 / 2000,
    // which gives 4260461.295285).
    EXPECT_EQ(Bits(Spocitej(WithAmmunition(9528, 1456, 9250, 1871), {662967, 0, 0, 100}).Strelivo),
              Bits(0x1.0409b52e5f30fp+22));
    // Each addition to the total done in the extended format and then cut to double
    // (adding the doubles directly gives 336539244814.9627).
    EXPECT_EQ(Bits(Spocitej(WithAmmunition(78, 63, 71, 2238), {444, 91140759, 900570, 100}).Celkem),
              Bits(0x1.396d35643bd9ep+38));
    // The share divided by 100 first (Celkem * 100 / Podil gives 3669904441611354).
    EXPECT_EQ(Bits(Spocitej(WithAmmunition(56004, 6257758, 6, 869),
                            {-2075837675, 2009661645, -2053056480, 15})
                       .Hrad),
              Bits(3669904441611353.5));
}

struct WoodshedCase {
    std::int32_t weeks;
    double summer, winter;
};

// Pairs 25/26, 51/52 and 77/78 lie either side of multiples of 26 weeks; from 51 to 52 weeks
// summer rises by 0.05 and winter by 0.02, unlike the 0.02 and 0.05 of the other single-week steps
// in the table, and -30 checks a negative count.
TEST(SpocitejTest, WoodshedForBothSeasons) {
    // Each value is also, to the bit, the figure: the nearest double to the decimal.
    const WoodshedCase cases[] = {{0, 0, 0},         {1, 0.02, 0.05},  {25, 0.5, 1.25},
                                  {26, 0.52, 1.3},   {51, 1.02, 2.55}, {52, 1.07, 2.57},
                                  {77, 1.57, 3.82},  {78, 1.59, 3.87}, {104, 2.14, 5.14},
                                  {520, 10.7, 25.7}, {-30, -0.6, -1.5}};
    TNastaveni summer, winter;
    summer.obd = 0;
    winter.obd = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weeks);
        EXPECT_EQ(Bits(Spocitej(summer, {0, 0, c.weeks, 100}).Drevnik), Bits(c.summer));
        EXPECT_EQ(Bits(Spocitej(winter, {0, 0, c.weeks, 100}).Drevnik), Bits(c.winter));
    }
}

struct RoundedCase {
    const char* name;
    TZadani input;
    TNastaveni settings;
    Figure figure;
    double expected;
};

void PrintTo(const RoundedCase& c, std::ostream* os) {
    *os << c.name;
}

class SpocitejTieTest : public testing::TestWithParam<RoundedCase> {};

// The figure is read through AsArray at its Figure index and compared by bits.
TEST_P(SpocitejTieTest, ExactTenfoldValueDecides) {
    const RoundedCase& c = GetParam();
    const auto got = AsArray(Spocitej(c.settings, c.input));
    EXPECT_EQ(Bits(got[static_cast<int>(c.figure)]), Bits(c.expected));
}

// Default settings with only vel1 set to 0, used by the Kasarna ties.
const TNastaveni kSmallSoldiers = With([](TNastaveni& s) { s.vel1 = 0; });

// Armoury25 and Armoury75 give 0.2 and 0.8, the even tenth either way, while Armoury5 and
// Armoury15 both give 0.1; for the kitchen, 22 / 15 = 1.47 rounds to 1 and gives 0.1, 23 / 15 =
// 1.53 rounds to 2 and gives 0.2.
INSTANTIATE_TEST_SUITE_P(
    Ties, SpocitejTieTest,
    testing::Values(
        // Exact ties go to the even tenth.
        RoundedCase{"Armoury25", {25, 0, 0, 100}, {}, Figure::Zbrojnice, 0.2},
        RoundedCase{"Armoury75", {75, 0, 0, 100}, {}, Figure::Zbrojnice, 0.8},
        RoundedCase{"ArmouryMinus25", {-25, 0, 0, 100}, {}, Figure::Zbrojnice, -0.2},
        RoundedCase{"Barracks3", {3, 0, 0, 100}, kSmallSoldiers, Figure::Kasarna, 0.2},
        RoundedCase{"Barracks15", {15, 0, 0, 100}, kSmallSoldiers, Figure::Kasarna, 1.2},
        RoundedCase{"Granary250", {250, 0, 10, 100}, {}, Figure::Sypka, 0.2},
        // Near-ties: the double argument lies off the half, on the side that decides.
        RoundedCase{"Armoury5", {5, 0, 0, 100}, {}, Figure::Zbrojnice, 0.1},
        RoundedCase{"Armoury15", {15, 0, 0, 100}, {}, Figure::Zbrojnice, 0.1},
        RoundedCase{"Armoury45", {45, 0, 0, 100}, {}, Figure::Zbrojnice, 0.5},
        RoundedCase{"Granary50", {50, 0, 10, 100}, {}, Figure::Sypka, 0.1},
        RoundedCase{"GranaryJustBelowHalf",
                    {140, 90, 150, 40},
                    With([](TNastaveni& s) { s.spo1 = 14; }),
                    Figure::Sypka,
                    5.5},
        // The kitchen is the integer nearest to people / 15, in tenths.
        RoundedCase{"Kitchen22", {22, 0, 0, 100}, {}, Figure::Kuchyn, 0.1},
        RoundedCase{"Kitchen23", {23, 0, 0, 100}, {}, Figure::Kuchyn, 0.2},
        RoundedCase{"KitchenMinus23", {-23, 0, 0, 100}, {}, Figure::Kuchyn, -0.2}),
    [](const testing::TestParamInfo<RoundedCase>& info) { return std::string(info.param.name); });

// The double 0.15 lies just below 0.15, so its exact tenfold value is under 1.5 and it goes to
// 0.1, while 0.05 lies just above and goes up to 0.1 too; 0.25 and 2.25 are exact ties and go to
// the even 0.2 and 2.2.
TEST(ZaokrouhliTest, RoundsTheExactTenfoldValue) {
    const struct {
        double x, expected;
    } cases[] = {
        {0.25, 0.2}, {0.75, 0.8},   {-0.25, -0.2}, {0.05, 0.1},   {0.15, 0.1},
        {0.35, 0.3}, {0.45, 0.5},   {-0.05, -0.1}, {-0.45, -0.5}, {2.25, 2.2},
        {5.55, 5.5}, {12.34, 12.3}, {-7.96, -8},   {1e15, 1e15},  {123456.05, 123456.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Bits(Zaokrouhli(c.x)), Bits(c.expected));
    }
}

// A negative input that rounds to zero must give +0.0, not -0.0; the cases reach down to
// -0x1p-1074, the negative double nearest zero, and -0.05 + 0.01, which is only near -0.04.
TEST(ZaokrouhliTest, ZeroIsAlwaysPositive) {
    for (double x : {0.0, -0.0, 0.04, -0.04, -0.05 + 0.01, -1e-300, -0x1p-1074}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Bits(Zaokrouhli(x)), Bits(0.0));
    }
}

TEST(ZaokrouhliTest, FailsOutsideThe64BitRange) {
    // 2^63 / 10 lies between these two doubles: ten times the lower one is below 2^63,
    // ten times the upper one above it.
    const double below = 922337203685477504.0;
    const double above = 922337203685477632.0;
    // The two doubles are adjacent, so the boundary lies between them and no double in between is
    // left unchecked.
    ASSERT_EQ(std::nextafter(below, kInf), above);
    EXPECT_EQ(Bits(Zaokrouhli(below)), Bits(below));
    EXPECT_EQ(Bits(Zaokrouhli(-below)), Bits(-below));
    // Out-of-range, infinite and NaN inputs must throw EInvalidOperation with this message;
    // another exception type would escape the catch and fail the test.
    for (double x : {above, -above, 1e300, -1e300, kInf, -kInf, std::nan("")}) {
        SCOPED_TRACE(x);
        try {
            Zaokrouhli(x);
            ADD_FAILURE() << "no failure";
        } catch (const EInvalidOperation& e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation");
        }
    }
}

// With vel1 at 0 and z1 to z4 at 0, one negative person makes Strelivo -0.0, which FormatFigure
// must show as 0.
TEST(SpocitejTest, NegativeZeroAmmunitionShowsAsZero) {
    TNastaveni noAmmunition;
    noAmmunition.vel1 = 0;
    noAmmunition.z1 = noAmmunition.z2 = noAmmunition.z3 = noAmmunition.z4 = 0;
    const TRozlohy r = Spocitej(noAmmunition, {-1, 0, 0, 100});
    EXPECT_EQ(Bits(r.Strelivo), Bits(-0.0));
    EXPECT_EQ(FormatFigure(r.Strelivo, U','), "0");
    // The barracks' -0.1 is the only non-zero building.
    EXPECT_EQ(Bits(r.Celkem), Bits(-0.1));
    EXPECT_EQ(Bits(r.Hrad), Bits(-0.1));
}

// spo1, spo2, cep1 and cep2 go to 1 and z1 to z4 to the largest int32.
TNastaveni Extreme() {
    TNastaveni s;
    s.spo1 = s.spo2 = s.cep1 = s.cep2 = 1;
    s.z1 = s.z2 = s.z3 = s.z4 = kMax;
    return s;
}

// The nine figures of the extreme garrison, worked out independently with exact
// rational arithmetic rounded to a 64-bit significand at each step.
constexpr double kExtremeFigures[9] = {
    131762457546640.6,    14316557.6,  44188605.8, 5270498301865624.0,
    357913941.2,          238609294.1, 21474836.5, 0x1.21ab4b6e3e6c5p+52,
    0x1.2a6045c6181d8p+53};

TEST(SpocitejTest, CastleOfTheLargestGarrisonAtTwoPercent) {
    const TRozlohy r = Spocitej(Extreme(), {kMax, kMax, kMax, 2});
    const auto got = AsArray(r);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Bits(got[i]), Bits(kExtremeFigures[i])) << kFigureNames[i];
    // At this size FormatFigure gives 15 significant digits in exponent form.
    EXPECT_EQ(FormatFigure(r.Celkem, U'.'), "1.04981744815318E16");
    EXPECT_EQ(Bits(r.Hrad), Bits(0x1.d2366d0585ae2p+58));
    EXPECT_EQ(FormatFigure(r.Hrad, U'.'), "5.24908724076591E17");
}

TEST(SpocitejTest, CastleOfTheLargestGarrisonAtOnePercentFails) {
    // The same garrison at 1 percent: Hrad fails, and the nine figures before it are handed over
    // with the values pinned above.
    const Failure f = Fail(Extreme(), {kMax, kMax, kMax, 1});
    EXPECT_EQ(f.figure, Figure::Hrad);
    EXPECT_EQ(f.message, "Invalid floating point operation");
    ASSERT_EQ(f.handedOver.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(f.handedOver[i].first, static_cast<Figure>(i));
        EXPECT_EQ(Bits(f.handedOver[i].second), Bits(kExtremeFigures[i])) << kFigureNames[i];
    }
}

struct RefusedCase {
    const char* name;
    TNastaveni settings;
    Figure failed;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class SpocitejRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(SpocitejRefusedTest, StopsAtTheFigureThatNeedsTheSetting) {
    const RefusedCase& c = GetParam();
    const Failure f = Fail(c.settings, {100, 20, 10, 15});
    EXPECT_EQ(f.figure, c.failed);
    EXPECT_EQ(f.message, c.message);
    // The figures before the refused one are handed over as usual.
    const auto expected = AsArray(Spocitej({}, {100, 20, 10, 15}));
    // Figures come in Figure order, so the count handed over equals the failed figure's index: two
    // for Drevnik, four for Staj, five for Kasarna.
    ASSERT_EQ(f.handedOver.size(), static_cast<std::size_t>(c.failed));
    for (std::size_t i = 0; i < f.handedOver.size(); ++i) {
        EXPECT_EQ(f.handedOver[i].first, static_cast<Figure>(i));
        EXPECT_EQ(Bits(f.handedOver[i].second), Bits(expected[i]));
    }
}

// BothSizes makes vel1 and vel2 invalid at once; Staj comes before Kasarna, so the vel2 message is
// the one raised.
INSTANTIATE_TEST_SUITE_P(
    Settings, SpocitejRefusedTest,
    testing::Values(
        RefusedCase{"Season5", With([](TNastaveni& s) { s.obd = 5; }), Figure::Drevnik,
                    "Neplatné období (5). Zvolte V létě nebo V zimě v menu Hlavní -> Nastavení."},
        RefusedCase{"NoSeason", With([](TNastaveni& s) { s.obd = -1; }), Figure::Drevnik,
                    "Neplatné období (-1). Zvolte V létě nebo V zimě v menu Hlavní -> Nastavení."},
        RefusedCase{"Horses7", With([](TNastaveni& s) { s.vel2 = 7; }), Figure::Staj,
                    "Neplatná velikost koní (7). Zvolte A, B nebo C v menu Hlavní -> Nastavení."},
        RefusedCase{"NoHorseSize", With([](TNastaveni& s) { s.vel2 = -1; }), Figure::Staj,
                    "Neplatná velikost koní (-1). Zvolte A, B nebo C v menu Hlavní -> Nastavení."},
        RefusedCase{"Soldiers7", With([](TNastaveni& s) { s.vel1 = 7; }), Figure::Kasarna,
                    "Neplatná velikost vojáků (7). Zvolte A, B nebo C v menu Hlavní -> "
                    "Nastavení."},
        RefusedCase{"SoldiersMin",
                    With([](TNastaveni& s) { s.vel1 = std::numeric_limits<std::int32_t>::min(); }),
                    Figure::Kasarna,
                    "Neplatná velikost vojáků (-2147483648). Zvolte A, B nebo C v menu Hlavní -> "
                    "Nastavení."},
        RefusedCase{"BothSizes", With([](TNastaveni& s) { s.vel1 = s.vel2 = 3; }), Figure::Staj,
                    "Neplatná velikost koní (3). Zvolte A, B nebo C v menu Hlavní -> Nastavení."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(SpocitejTest, ConsumptionProductsAreExactBeyond32Bits) {
    // 306783379 * 7 = 2147483653 leaves the 32-bit range; the granary is
    // 306783379 / 10000 = 30678.3379 and the cistern 306783379 / 250 = 1227133.516.
    const TRozlohy people = Spocitej({}, {306783379, 0, 1, 100});
    EXPECT_EQ(Bits(people.Sypka), Bits(30678.3));
    EXPECT_EQ(Bits(people.Cisterna), Bits(1227133.5));
    // The same count in the second input field gives the same two figures.
    const TRozlohy horses = Spocitej({}, {0, 306783379, 1, 100});
    EXPECT_EQ(Bits(horses.Sypka), Bits(30678.3));
    EXPECT_EQ(Bits(horses.Cisterna), Bits(1227133.5));
}

TEST(SpocitejTest, ConsumptionBeyondRoundingRangeFails) {
    // (2^31 - 1)^2 / 7 * 2 * (2^31 - 1) / 10000 is about 2.8e23: ten times it leaves
    // the 64-bit range.
    TNastaveni hungry;
    hungry.spo1 = hungry.spo2 = kMax;
    const Failure granary = Fail(hungry, {kMax, kMax, kMax, 100});
    EXPECT_EQ(granary.figure, Figure::Sypka);
    EXPECT_EQ(granary.message, "Invalid floating point operation");
    // Sypka is the first figure, so nothing is handed over before it fails.
    EXPECT_TRUE(granary.handedOver.empty());

    TNastaveni thirsty;
    thirsty.cep1 = thirsty.cep2 = kMax;
    const Failure cistern = Fail(thirsty, {kMax, kMax, kMax, 100});
    EXPECT_EQ(cistern.figure, Figure::Cisterna);
    EXPECT_EQ(cistern.message, "Invalid floating point operation");
    // Sypka, Kuchyn and Drevnik come before Cisterna and are handed over.
    EXPECT_EQ(cistern.handedOver.size(), 3u);
}

}  // namespace
