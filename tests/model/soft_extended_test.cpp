#include "model/soft_extended.h"

#include "model/bit_cast.h"
#include "model/extended.h"
#include "model/powers_of_ten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// SoftExtended against the x87 unit, operation by operation, in the manner of a
// floating-point test suite: every pair from a table of edge operands, then random
// operands drawn to cover every exponent, each result compared by its raw bits with
// the x87 unit's on x86-64. Everywhere, the results of the edge cases and of the
// first kDigestCount random cases are folded into one digest per operation, recorded
// from the x87 unit, so that a processor without one shows that it computes the same
// bits. The random cases come from std::mt19937_64, whose sequence the standard
// fixes; a change to how operands are drawn needs the digests recorded again (a
// failing run on x86-64 prints them).
//
// The environment variable TALVORAN_DIFFERENTIAL_COUNT sets how many random cases
// each operation draws; kDigestCount is the default and the least.

namespace {

using model::SoftExtended;

#if defined(__x86_64__)
constexpr bool kHaveX87 = true;
#else
constexpr bool kHaveX87 = false;
#endif

constexpr std::uint64_t kDigestCount = 100000;

std::uint64_t RandomCount() {
    const char* text = std::getenv("TALVORAN_DIFFERENTIAL_COUNT");
    const std::uint64_t count = text != nullptr ? std::strtoull(text, nullptr, 10) : 0;
    return std::max(count, kDigestCount);
}

// An 80-bit pattern, sign and exponent high; a double, an integer or a truth value,
// as operand or result, sits in the low word.
struct Bits80 {
    std::uint16_t high = 0;
    std::uint64_t low = 0;
    friend bool operator==(const Bits80&, const Bits80&) = default;
};

std::string Hex(Bits80 x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.high, x.low);
    return text;
}

// The two sides: SoftExtended, and long double, which is the x87 format on x86-64
// (elsewhere these compile but never run).
template <typename E>
E Extended(Bits80 x);

template <>
SoftExtended Extended<SoftExtended>(Bits80 x) {
    return SoftExtended::FromBits(x.high, x.low);
}

template <>
long double Extended<long double>(Bits80 x) {
    long double value = 0;
    std::memcpy(&value, &x.low, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &x.high, 2);
    return value;
}

Bits80 BitsOf(SoftExtended x) {
    return {x.SignExponent(), x.Significand()};
}

Bits80 BitsOf(long double x) {
    Bits80 bits;
    std::memcpy(&bits.low, &x, 8);
    std::memcpy(&bits.high, reinterpret_cast<const char*>(&x) + 8, 2);
    return bits;
}

Bits80 BitsOf(double x) {
    return {0, model::BitCast<std::uint64_t>(x)};
}

SoftExtended Rounded(SoftExtended x) {
    return RoundToEven(x);
}
long double Rounded(long double x) {
    return std::rint(x);
}
SoftExtended Magnitude(SoftExtended x) {
    return Abs(x);
}
long double Magnitude(long double x) {
    return std::fabs(x);
}

// The operations, each written once for both sides.
template <typename E>
Bits80 Add(Bits80 a, Bits80 b) {
    return BitsOf(Extended<E>(a) + Extended<E>(b));
}
template <typename E>
Bits80 Subtract(Bits80 a, Bits80 b) {
    return BitsOf(Extended<E>(a) - Extended<E>(b));
}
template <typename E>
Bits80 Multiply(Bits80 a, Bits80 b) {
    return BitsOf(Extended<E>(a) * Extended<E>(b));
}
template <typename E>
Bits80 Divide(Bits80 a, Bits80 b) {
    return BitsOf(Extended<E>(a) / Extended<E>(b));
}
// The six comparisons, one bit each.
template <typename E>
Bits80 Compare(Bits80 a, Bits80 b) {
    const E x = Extended<E>(a), y = Extended<E>(b);
    const int bits =
        (x == y) | (x < y) << 1 | (x <= y) << 2 | (x > y) << 3 | (x >= y) << 4 | (x != y) << 5;
    return {0, static_cast<std::uint64_t>(bits)};
}
template <typename E>
Bits80 RoundToEvenOf(Bits80 a, Bits80) {
    return BitsOf(Rounded(Extended<E>(a)));
}
template <typename E>
Bits80 AbsOf(Bits80 a, Bits80) {
    return BitsOf(Magnitude(Extended<E>(a)));
}
template <typename E>
Bits80 Negate(Bits80 a, Bits80) {
    return BitsOf(-Extended<E>(a));
}
template <typename E>
Bits80 ToDouble(Bits80 a, Bits80) {
    return BitsOf(static_cast<double>(Extended<E>(a)));
}
template <typename E>
Bits80 ToUint64(Bits80 a, Bits80) {
    return {0, static_cast<std::uint64_t>(Extended<E>(a))};
}
template <typename E>
Bits80 FromInt32(Bits80 a, Bits80) {
    return BitsOf(static_cast<E>(static_cast<std::int32_t>(static_cast<std::uint32_t>(a.low))));
}
template <typename E>
Bits80 FromInt64(Bits80 a, Bits80) {
    return BitsOf(static_cast<E>(static_cast<std::int64_t>(a.low)));
}
template <typename E>
Bits80 FromDouble(Bits80 a, Bits80) {
    return BitsOf(static_cast<E>(model::BitCast<double>(a.low)));
}

// What an operation takes: two extended numbers, one, one from 0 up to 2^64 (the
// conversion to an integer is defined there only), or a 32-bit integer, a 64-bit
// integer or a double.
enum class Kind { Pair, Single, IntegerRange, Int32, Int64, Double };

using Function = Bits80 (*)(Bits80, Bits80);

struct Operation {
    const char* name;
    Kind kind;
    Function soft;
    Function hardware;  // nullptr without an x87 unit
    std::uint64_t x87Digest;
};

void PrintTo(const Operation& op, std::ostream* os) {
    *os << op.name;
}

template <Bits80 (*F)(Bits80, Bits80)>
constexpr Function kHardware = kHaveX87 ? F : nullptr;

// 80-bit patterns of edge operands, each also taken with the sign set.
constexpr Bits80 kEdgeExtended[] = {
    {0x0000, 0},                   // zero
    {0x0000, 1},                   // smallest subnormal, 2^-16445
    {0x0000, 0x0000000100000000},  // a subnormal with 33 significant bits
    {0x0000, 0x7FFFFFFFFFFFFFFF},  // largest subnormal
    {0x0001, 0x8000000000000000},  // smallest normal, 2^-16382
    {0x0001, 0x8000000000000001},
    {0x0002, 0x8000000000000000},
    {0x7FFE, 0xFFFFFFFFFFFFFFFF},  // largest normal
    {0x7FFE, 0x8000000000000000},
    {0x7FFD, 0xFFFFFFFFFFFFFFFF},
    {0x7FFF, 0x8000000000000000},  // infinity
    {0x7FFF, 0xC000000000000000},  // quiet NaN
    {0x7FFF, 0xC000000000000001},
    {0x7FFF, 0x8000000000000001},  // signalling NaN
    {0x7FFF, 0xBFFFFFFFFFFFFFFF},
    {0x3FFF, 0x8000000000000000},  // 1
    {0x3FFF, 0x8000000000000001},  // 1 + 2^-63, odd last bit
    {0x3FFF, 0xFFFFFFFFFFFFFFFF},  // 2 - 2^-63
    {0x3FFE, 0xFFFFFFFFFFFFFFFF},  // 1 - 2^-64
    {0x3FFE, 0x8000000000000000},  // 0.5
    {0x3FFE, 0x8000000000000001},
    {0x3FFF, 0xC000000000000000},  // 1.5
    {0x4000, 0xA000000000000000},  // 2.5
    {0x4000, 0xE000000000000000},  // 3.5
    {0x4002, 0xA000000000000000},  // 10
    {0x4001, 0xE000000000000000},  // 7
    {0x3FBF, 0x8000000000000000},  // 2^-64: half the last place of 1
    {0x3FBE, 0xC000000000000000},  // 3 * 2^-66
    {0x3FC0, 0x8000000000000000},  // 2^-63
    {0x3FFD, 0xAAAAAAAAAAAAAAAB},  // 1/3 rounded
    {0x3FFB, 0xCCCCCCCCCCCCD000},  // the double nearest to 0.1
    {0x403D, 0xFFFFFFFFFFFFFFFE},  // 2^63 - 1
    {0x403D, 0xFFFFFFFFFFFFFFFF},  // 2^63 - 0.5
    {0x403E, 0x8000000000000000},  // 2^63
    {0x403E, 0x8000000000000001},  // 2^63 + 1
    {0x403E, 0xFFFFFFFFFFFFFFFF},  // 2^64 - 1
    {0x403F, 0x8000000000000000},  // 2^64
    {0x403C, 0xFFFFFFFFFFFFFFFF},  // 2^62 - 0.25
    {0x43FE, 0xFFFFFFFFFFFFF800},  // the largest double
    {0x43FE, 0xFFFFFFFFFFFFFC00},  // halfway above it
    {0x43FE, 0xFFFFFFFFFFFFFBFF},  // just below halfway
    {0x3C01, 0x8000000000000000},  // the smallest normal double
    {0x3C00, 0xFFFFFFFFFFFFF800},  // the largest subnormal double
    {0x3C00, 0xFFFFFFFFFFFFFC00},  // halfway above it
    {0x3BCD, 0x8000000000000000},  // the smallest subnormal double
    {0x3BCC, 0x8000000000000000},  // half of it
    {0x3BCC, 0x8000000000000001},  // just above half of it
    {0x3BCB, 0xFFFFFFFFFFFFFFFF},  // just below a quarter of it
};

constexpr std::uint64_t kEdgeInt64[] = {
    0,
    1,
    2,
    7,
    0x7FFFFFFF,
    0x80000000,
    0xFFFFFFFF,
    0x1FFFFFFFFFFFFF,  // 2^53 - 1
    0x20000000000001,  // 2^53 + 1
    0x4000000000000001,
    0x7FFFFFFFFFFFFFFF,
    0x8000000000000000,
    0x8000000000000001,
    0xFFFFFFFF80000000,
    0xFFFFFFFFFFFFFFFF,
};

constexpr std::uint64_t kEdgeDouble[] = {
    0x0000000000000000,  // zero
    0x0000000000000001,  // smallest subnormal
    0x000FFFFFFFFFFFFF,  // largest subnormal
    0x0010000000000000,  // smallest normal
    0x3FB999999999999A,  // 0.1
    0x3FF0000000000000,  // 1
    0x7FEFFFFFFFFFFFFF,  // largest
    0x7FF0000000000000,  // infinity
    0x7FF8000000000000,  // quiet NaN
    0x7FF8000000000001,
    0x7FF0000000000001,  // signalling NaN
    0x7FF7FFFFFFFFFFFF,
};

// Random significands, often with long runs of equal low bits, which make exact
// results, ties and carries.
std::uint64_t RandomSignificand(std::mt19937_64& random) {
    const std::uint64_t bits = random();
    const std::uint64_t choice = random();
    const int run = static_cast<int>(choice >> 8 & 63);
    switch (choice & 7) {
        case 0:
            return bits >> run << run;  // low bits zero
        case 1:
            return bits | ((std::uint64_t{1} << run) - 1);  // low bits one
        case 2:
            return ~std::uint64_t{0} << run;  // a run of ones, then zeros
        case 3:
            return bits & 0xFFFF0000FFFF0000;
        default:
            return bits;
    }
}

// A canonical pattern with the given biased exponent: the integer bit set for normal
// numbers, clear for subnormals; an infinity or a NaN at the top.
Bits80 WithExponent(std::mt19937_64& random, std::uint32_t exponent, bool negative) {
    std::uint64_t significand = RandomSignificand(random);
    if (exponent == 0) {
        significand &= ~(std::uint64_t{1} << 63);
    } else {
        significand |= std::uint64_t{1} << 63;
        if (exponent == 0x7FFF && (random() & 3) == 0)
            significand = std::uint64_t{1} << 63;
    }
    return {static_cast<std::uint16_t>(exponent | (negative ? 0x8000u : 0u)), significand};
}

std::uint32_t Clamp(std::int64_t exponent) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(exponent, 0, 0x7FFF));
}

// An exponent over the whole range, with extra weight at both ends and around 1.
std::uint32_t RandomExponent(std::mt19937_64& random) {
    const std::uint64_t r = random();
    const auto near = static_cast<std::int64_t>(r >> 8 & 127) - 64;
    switch (r & 15) {
        case 0:
            return 0;
        case 1:
            return 0x7FFF;
        case 2:
            return Clamp(1 + (near & 63));
        case 3:
            return Clamp(0x7FFE - (near & 63));
        case 4:
        case 5:
            return Clamp(0x3FFF + near);
        default:
            return static_cast<std::uint32_t>(r >> 16) % 0x7FFF;
    }
}

// The second operand's exponent, often placed against the first's: close to it (for
// sums and differences), or where their product or quotient leaves the normal range.
std::uint32_t PartnerExponent(std::mt19937_64& random, std::uint32_t first) {
    const std::uint64_t r = random();
    const auto e = static_cast<std::int64_t>(first);
    const auto near = static_cast<std::int64_t>(r >> 8 & 255) - 128;
    switch (r & 7) {
        case 0:
        case 1:
        case 2:
            return Clamp(e + near / 2);
        case 3:
            return Clamp(0x3FFF + 0x7FFE - e + near);  // product near the largest number
        case 4:
            return Clamp(0x3FFF + 1 - e + near);  // product near the smallest normal
        case 5:
            return Clamp(e - 0x7FFE + 0x3FFF + near);  // quotient near the largest number
        case 6:
            return Clamp(e - 1 - 0x3FFF + near);  // quotient near the smallest normal
        default:
            return RandomExponent(random);
    }
}

std::pair<Bits80, Bits80> RandomCase(Kind kind, std::mt19937_64& random) {
    const std::uint64_t r = random();
    switch (kind) {
        case Kind::Pair: {
            const std::uint32_t e = RandomExponent(random);
            const Bits80 a = WithExponent(random, e, (r & 1) != 0);
            return {a, WithExponent(random, PartnerExponent(random, e), (r & 2) != 0)};
        }
        case Kind::Single:
            return {WithExponent(random, RandomExponent(random), (r & 1) != 0), {}};
        case Kind::IntegerRange:
            // From 1/4 up to 2^64.
            return {WithExponent(random, 0x3FFD + static_cast<std::uint32_t>(r % 66), false), {}};
        case Kind::Int32:
        case Kind::Int64:
            // Magnitudes of every length.
            return {{0, random() >> (r % 64)}, {}};
        case Kind::Double:
            return {{0, random()}, {}};
    }
    return {};
}

std::vector<std::pair<Bits80, Bits80>> EdgeCases(Kind kind) {
    std::vector<Bits80> values;
    switch (kind) {
        case Kind::Pair:
        case Kind::Single:
            for (const Bits80& x : kEdgeExtended) {
                values.push_back(x);
                values.push_back({static_cast<std::uint16_t>(x.high | 0x8000), x.low});
            }
            break;
        case Kind::IntegerRange:
            for (const Bits80& x : kEdgeExtended) {
                if (x.high == 0 || (x.high >= 0x3FFD && x.high <= 0x403E))
                    values.push_back(x);
            }
            break;
        case Kind::Int32:
        case Kind::Int64:
            for (const std::uint64_t x : kEdgeInt64) {
                values.push_back({0, x});
                values.push_back({0, 0 - x});
            }
            break;
        case Kind::Double:
            for (const std::uint64_t x : kEdgeDouble) {
                values.push_back({0, x});
                values.push_back({0, x | std::uint64_t{1} << 63});
            }
            break;
    }
    std::vector<std::pair<Bits80, Bits80>> cases;
    for (const Bits80& a : values) {
        if (kind != Kind::Pair) {
            cases.push_back({a, {}});
            continue;
        }
        for (const Bits80& b : values)
            cases.push_back({a, b});
    }
    return cases;
}

// FNV-1a over the results' bytes.
class Digest {
  public:
    void Add(Bits80 x) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<std::uint8_t>(x.low >> (8 * i)));
        Byte(static_cast<std::uint8_t>(x.high));
        Byte(static_cast<std::uint8_t>(x.high >> 8));
    }
    std::uint64_t Value() const { return value_; }

  private:
    void Byte(std::uint8_t byte) { value_ = (value_ ^ byte) * 0x100000001B3; }
    std::uint64_t value_ = 0xCBF29CE484222325;
};

class SoftExtendedTest : public testing::TestWithParam<Operation> {};

TEST_P(SoftExtendedTest, GivesTheX87UnitsBits) {
    const Operation& op = GetParam();
    const std::uint64_t randomCount = RandomCount();
    Digest digest;
    std::uint64_t compared = 0, differences = 0;
    const auto check = [&](const std::pair<Bits80, Bits80>& operands, bool inDigest) {
        const Bits80 soft = op.soft(operands.first, operands.second);
        if (inDigest)
            digest.Add(soft);
        if (op.hardware == nullptr)
            return;
        ++compared;
        const Bits80 hardware = op.hardware(operands.first, operands.second);
        if (soft != hardware && ++differences <= 10) {
            ADD_FAILURE() << op.name << "(" << Hex(operands.first) << ", " << Hex(operands.second)
                          << "): " << Hex(soft) << ", the x87 unit gives " << Hex(hardware);
        }
    };
    for (const auto& operands : EdgeCases(op.kind))
        check(operands, true);
    std::mt19937_64 random(20260101);
    for (std::uint64_t i = 0; i < randomCount; ++i)
        check(RandomCase(op.kind, random), i < kDigestCount);

    EXPECT_EQ(differences, 0u) << "of " << compared << " cases";
    char recorded[24];
    std::snprintf(recorded, sizeof recorded, "0x%016" PRIX64, digest.Value());
    EXPECT_EQ(digest.Value(), op.x87Digest)
        << (differences == 0 && kHaveX87 ? "the x87 unit's digest is " : "the digest is ")
        << recorded;
    if (kHaveX87)
        std::printf("%s: %" PRIu64 " cases compared with the x87 unit\n", op.name, compared);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SoftExtendedTest,
    testing::Values(Operation{"Add", Kind::Pair, Add<SoftExtended>, kHardware<Add<long double>>,
                              0x087C9977FEEE2111},
                    Operation{"Subtract", Kind::Pair, Subtract<SoftExtended>,
                              kHardware<Subtract<long double>>, 0xAC4662252A13899C},
                    Operation{"Multiply", Kind::Pair, Multiply<SoftExtended>,
                              kHardware<Multiply<long double>>, 0x25388D4A5522A127},
                    Operation{"Divide", Kind::Pair, Divide<SoftExtended>,
                              kHardware<Divide<long double>>, 0x58393C67DB4282C7},
                    Operation{"Compare", Kind::Pair, Compare<SoftExtended>,
                              kHardware<Compare<long double>>, 0x100875DEDF7DF33E},
                    Operation{"RoundToEven", Kind::Single, RoundToEvenOf<SoftExtended>,
                              kHardware<RoundToEvenOf<long double>>, 0x47845F4938AE3C06},
                    Operation{"Abs", Kind::Single, AbsOf<SoftExtended>,
                              kHardware<AbsOf<long double>>, 0xE5402848D29B8DCE},
                    Operation{"Negate", Kind::Single, Negate<SoftExtended>,
                              kHardware<Negate<long double>>, 0xD7C0DA8B026EA14E},
                    Operation{"ToDouble", Kind::Single, ToDouble<SoftExtended>,
                              kHardware<ToDouble<long double>>, 0x668F4D4C0A6E7B41},
                    Operation{"ToUint64", Kind::IntegerRange, ToUint64<SoftExtended>,
                              kHardware<ToUint64<long double>>, 0xFC182FD42782E2D1},
                    Operation{"FromInt32", Kind::Int32, FromInt32<SoftExtended>,
                              kHardware<FromInt32<long double>>, 0x67065C101ED73EC0},
                    Operation{"FromInt64", Kind::Int64, FromInt64<SoftExtended>,
                              kHardware<FromInt64<long double>>, 0xBE19DBA80A49ED06},
                    Operation{"FromDouble", Kind::Double, FromDouble<SoftExtended>,
                              kHardware<FromDouble<long double>>, 0xC222DF49BE6AA153}),
    [](const testing::TestParamInfo<Operation>& info) { return std::string(info.param.name); });

#if defined(__x86_64__)
// The formatter's powers of ten, bit for bit as the compiler rounds the literals.
TEST(SoftExtendedTest, PowersOfTenAreTheX87Values) {
    const long double powers[32] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                    1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
                                    1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
    const long double powers32[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                      1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                      1e384L, 1e416L, 1e448L, 1e480L};
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(Hex(BitsOf(model::detail::kPowersOfTen[i])), Hex(BitsOf(powers[i]))) << "10^" << i;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Hex(BitsOf(model::detail::kPowersOfTen32[i])), Hex(BitsOf(powers32[i])))
            << "10^" << 32 * i;
    }
}
#endif

// The build's choice, as CMake sees the processor and the option, reaches the code.
TEST(ExtendedTest, IsTheTypeTheBuildChose) {
    EXPECT_EQ((std::is_same_v<model::Extended, SoftExtended>), TALVORAN_EXPECT_SOFT_EXTENDED != 0);
}

}  // namespace
