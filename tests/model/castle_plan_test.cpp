/*
 * Tests model::PlanHradu, which turns ten area figures (eight buildings, a total, then the castle)
 * into a plan of axial hexes or a refusal. ExpectPlanHolds checks each promise of a plan against
 * the figures alone. It lays the plan on a Board and checks the outline's size, connectedness,
 * absence of holes and near-least perimeter, that every building touches the wall and has a door,
 * where the gate lies, and that a second call gives the same hexes. The tests feed it figures from
 * model::Spocitej for fixed garrisons, hand-written edge figures and seeded random garrisons in
 * parallel shards. Other tests hash a sweep of plans into one digest and check the refusal
 * messages.
 */
#include "model/castle_plan.h"

#include "model/calculation.h"
#include "model/messages.h"
#include "model/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using model::CastlePlan;
using model::Hex;
using model::PlanRefusal;

// The plan laid on a grid of its bounding box with two hexes to spare: which
// region holds each hex (-1 outside the outline).
class Board {
  public:
    // Gathers every hex with its region (building index, or kYard for the courtyard), then widens
    // a box that starts at the origin by two hexes beyond each one. The margin keeps every outline
    // hex's six neighbours inside the grid and puts the corner cell outside the outline, as
    // WithoutHoles needs. A cell written twice sets doubled_, and listed_ counts duplicates too.
    explicit Board(const CastlePlan& plan) {
        std::vector<std::pair<Hex, int>> all;
        for (std::size_t b = 0; b < plan.budovy.size(); ++b) {
            for (const Hex& hex : plan.budovy[b]) {
                all.push_back({hex, int(b)});
            }
        }
        for (const Hex& hex : plan.nadvori) {
            all.push_back({hex, kYard});
        }
        for (const auto& [hex, region] : all) {
            qLow_ = std::min(qLow_, hex.q - 2), qHigh_ = std::max(qHigh_, hex.q + 2);
            rLow_ = std::min(rLow_, hex.r - 2), rHigh_ = std::max(rHigh_, hex.r + 2);
        }
        // Cells are q-major, each q holding rHigh_ − rLow_ + 1 values of r. For example q from −2
        // to 3 and r from −2 to 2 give 6 × 5 = 30 cells, all −1 until filled.
        cells_.assign(std::size_t(qHigh_ - qLow_ + 1) * std::size_t(rHigh_ - rLow_ + 1), -1);
        for (const auto& [hex, region] : all) {
            int& cell = cells_[Index(hex)];
            doubled_ = doubled_ || cell != -1;
            cell = region;
        }
        listed_ = all.size();
    }

    // One past the building indices 0 to 7 that ExpectPlanHolds uses, so the courtyard never
    // shares a value with a building.
    static constexpr int kYard = 8;

    bool doubled() const { return doubled_; }  // a hex given to two regions
    std::size_t listed() const { return listed_; }

    // Anything outside the box reads as −1, the same as an empty cell, so callers need no bounds
    // check of their own.
    int At(Hex hex) const {
        if (hex.q < qLow_ || hex.q > qHigh_ || hex.r < rLow_ || hex.r > rHigh_) {
            return -1;
        }
        return cells_[Index(hex)];
    }

    // The six neighbours of an axial hex, written out here from the grid's
    // definition rather than taken from the model.
    static std::array<Hex, 6> Around(Hex h) {
        return {{{h.q + 1, h.r},
                 {h.q - 1, h.r},
                 {h.q, h.r + 1},
                 {h.q, h.r - 1},
                 {h.q + 1, h.r - 1},
                 {h.q - 1, h.r + 1}}};
    }

    // A hex is on the wall when any neighbour lies outside the outline.
    bool OnBorder(Hex hex) const {
        for (const Hex& n : Around(hex)) {
            if (At(n) < 0) {
                return true;
            }
        }
        return false;
    }

    // Whether the hexes for which inside() holds are one connected region.
    template <typename Inside>
    bool Connected(const std::vector<Hex>& hexes, Inside inside) const {
        // An empty set counts as connected; ExpectPlanHolds relies on this for a courtyard with no
        // hexes.
        if (hexes.empty()) {
            return true;
        }
        // Depth-first walk from the first hex through neighbours the predicate accepts. The set is
        // connected when the walk reaches as many hexes as were given.
        std::vector<char> seen(cells_.size(), 0);
        std::vector<Hex> todo{hexes.front()};
        seen[Index(hexes.front())] = 1;
        std::size_t reached = 1;
        while (!todo.empty()) {
            const Hex h = todo.back();
            todo.pop_back();
            for (const Hex& n : Around(h)) {
                if (At(n) >= 0 && inside(n) && !seen[Index(n)]) {
                    seen[Index(n)] = 1;
                    ++reached;
                    todo.push_back(n);
                }
            }
        }
        return reached == hexes.size();
    }

    // Edges of the hexes for which inside() holds that no other such hex shares.
    template <typename Inside>
    std::int64_t Perimeter(const std::vector<Hex>& hexes, Inside inside) const {
        // Counts each of the six sides whose neighbour fails the predicate. A lone hex gives 6;
        // two neighbours give 10, since their shared side is dropped twice.
        std::int64_t edges = 0;
        for (const Hex& h : hexes) {
            for (const Hex& n : Around(h)) {
                edges += !(At(n) >= 0 && inside(n));
            }
        }
        return edges;
    }

    // No holes: every hex outside the outline reaches the grid's edge without
    // crossing the outline.
    bool WithoutHoles() const {
        // Floods empty cells from the corner, which Index maps to 0. An empty cell the flood never
        // reaches is enclosed by the outline, and so is a hole.
        std::vector<char> seen(cells_.size(), 0);
        std::vector<Hex> todo{{qLow_, rLow_}};
        seen[0] = 1;
        while (!todo.empty()) {
            const Hex h = todo.back();
            todo.pop_back();
            for (const Hex& n : Around(h)) {
                if (n.q >= qLow_ && n.q <= qHigh_ && n.r >= rLow_ && n.r <= rHigh_ && At(n) < 0 &&
                    !seen[Index(n)]) {
                    seen[Index(n)] = 1;
                    todo.push_back(n);
                }
            }
        }
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (cells_[i] < 0 && !seen[i]) {
                return false;
            }
        }
        return true;
    }

  private:
    std::size_t Index(Hex hex) const {
        return std::size_t(hex.q - qLow_) * std::size_t(rHigh_ - rLow_ + 1) +
               std::size_t(hex.r - rLow_);
    }

    std::int32_t qLow_ = 0, qHigh_ = 0, rLow_ = 0, rHigh_ = 0;
    std::vector<int> cells_;
    bool doubled_ = false;
    std::size_t listed_ = 0;
};

// 2⌈√(12n − 3)⌉, the least perimeter of n hexes, by counting up in integers.
std::int64_t Least(std::int64_t n) {
    // Finds the smallest integer root with root² ≥ 12n − 3 without floating point. For n = 7, 12·7
    // − 3 = 81 gives root 9 and 18, the perimeter of a ring of six around one. For n = 0 it gives
    // 0.
    std::int64_t root = 0;
    while (root * root < 12 * n - 3) {
        ++root;
    }
    return 2 * root;
}

std::int64_t Ceiling(double figure) {
    return figure > 0 ? std::int64_t(std::ceil(figure)) : 0;
}

// Every promise of a plan, checked from the figures alone; share is Podil.
void ExpectPlanHolds(const std::array<double, 10>& figures, std::int32_t share,
                     const std::string& name) {
    // Seventeen significant digits print each double so that it reads back exactly, letting a
    // failing case be pasted into a test unchanged.
    std::string written = name + ", figures";
    for (const double figure : figures) {
        char text[32];
        std::snprintf(text, sizeof text, " %.17g", figure);
        written += text;
    }
    SCOPED_TRACE(written);
    const auto result = model::PlanHradu(figures);
    ASSERT_TRUE(std::holds_alternative<CastlePlan>(result))
        << std::get<PlanRefusal>(result).message;
    const CastlePlan& plan = std::get<CastlePlan>(result);

    // Only the eight building figures and figure 9 enter the size; figure 8 is never checked. In
    // "grown past the castle", eight 0.1 figures give 8 hexes against a castle of 1, so velikost
    // is 8 and zvetseno is true.
    std::int64_t buildings = 0;
    for (std::size_t b = 0; b < 8; ++b) {
        buildings += Ceiling(figures[b]);
    }
    const std::int64_t castle = Ceiling(figures[9]);
    EXPECT_EQ(plan.velikost, std::max(castle, buildings));
    EXPECT_EQ(plan.zvetseno, buildings > castle);

    const Board board(plan);
    std::vector<Hex> outline;
    for (const auto& building : plan.budovy) {
        outline.insert(outline.end(), building.begin(), building.end());
    }
    outline.insert(outline.end(), plan.nadvori.begin(), plan.nadvori.end());
    const auto inOutline = [&](Hex h) { return board.At(h) >= 0; };
    EXPECT_FALSE(board.doubled()) << "a hex in two regions";
    // With no hex doubled, this count means the outline holds exactly velikost distinct hexes.
    EXPECT_EQ(std::int64_t(board.listed()), plan.velikost);
    EXPECT_TRUE(board.Connected(outline, inOutline));
    EXPECT_TRUE(board.WithoutHoles());
    // The outline may exceed the least perimeter by at most a fifth. For velikost 7, Least gives
    // 18, so the bound is 10p ≤ 216, that is p ≤ 21.
    EXPECT_LE(10 * board.Perimeter(outline, inOutline), 12 * Least(plan.velikost));

    // Each predicate keeps its region by value; board is held by reference and outlives every use
    // here.
    const auto inRegion = [&](int region) {
        return [&board, region](Hex h) { return board.At(h) == region; };
    };
    const auto onBorder = [&](const std::vector<Hex>& hexes) {
        return std::any_of(hexes.begin(), hexes.end(), [&](Hex h) { return board.OnBorder(h); });
    };
    for (std::size_t b = 0; b < 8; ++b) {
        SCOPED_TRACE("building " + std::to_string(b));
        const std::vector<Hex>& hexes = plan.budovy[b];
        // ASSERT ends the whole check on a wrong size, since the later checks assume the count is
        // right.
        ASSERT_EQ(std::int64_t(hexes.size()), Ceiling(figures[b]));
        if (hexes.empty()) {
            continue;
        }
        EXPECT_TRUE(board.Connected(hexes, inRegion(int(b))));
        EXPECT_TRUE(onBorder(hexes)) << "not against the wall";
        // Each building gets a looser bound than the outline: twice the least perimeter of its own
        // size.
        EXPECT_LE(board.Perimeter(hexes, inRegion(int(b))), 2 * Least(std::int64_t(hexes.size())));
        // A door onto the courtyard is only demanded when the share is at most 50 and the
        // courtyard has at least half as many hexes as all the buildings together.
        if (share <= 50 && 2 * std::int64_t(plan.nadvori.size()) >= buildings) {
            EXPECT_TRUE(std::any_of(hexes.begin(), hexes.end(), [&](Hex h) {
                const auto around = Board::Around(h);
                return std::any_of(around.begin(), around.end(),
                                   [&](Hex n) { return board.At(n) == Board::kYard; });
            })) << "no door onto the courtyard";
        }
    }
    EXPECT_TRUE(board.Connected(plan.nadvori, inRegion(Board::kYard)));
    // A gate must exist exactly when there is a courtyard; then it must lie in the courtyard and
    // on the wall.
    if (plan.nadvori.empty()) {
        EXPECT_FALSE(plan.brana.has_value());
    } else {
        ASSERT_TRUE(plan.brana.has_value());
        EXPECT_EQ(board.At(*plan.brana), Board::kYard);
        EXPECT_TRUE(board.OnBorder(*plan.brana));
    }

    // Vector equality checks that the same hexes come back in the same order, not just the same
    // sets.
    const auto again = model::PlanHradu(figures);
    const CastlePlan& second = std::get<CastlePlan>(again);
    EXPECT_EQ(second.budovy, plan.budovy);
    EXPECT_EQ(second.nadvori, plan.nadvori);
    EXPECT_EQ(second.brana, plan.brana);
}

// Order matters: eight buildings, then Celkem at index 8, then Hrad at index 9, which
// ExpectPlanHolds reads as the castle.
std::array<double, 10> Figures(const model::TNastaveni& settings, const model::TZadani& input) {
    const model::TRozlohy r = model::Spocitej(settings, input);
    return {r.Sypka,   r.Kuchyn,    r.Drevnik,  r.Cisterna, r.Staj,
            r.Kasarna, r.Zbrojnice, r.Strelivo, r.Celkem,   r.Hrad};
}

struct GarrisonCase {
    const char* name;
    model::TZadani input;
};

TEST(CastlePlanTest, GarrisonsHoldEveryPromise) {
    // Each input reads as people, horses, stay and share, the order the random test builds them
    // in.
    const GarrisonCase cases[] = {
        {"example", {100, 20, 10, 15}},           {"large garrison", {1000, 300, 20, 20}},
        {"share of 100 %", {1000, 300, 20, 100}}, {"example at 100 %", {100, 20, 10, 100}},
        {"example at 50 %", {100, 20, 10, 50}},   {"example at 1 %", {100, 20, 10, 1}},
        {"negative horses", {100, -20, 10, 15}},  {"negative stay", {300, 20, -10, 40}},
        {"one-hex buildings", {10, 1, 1, 30}},    {"one person", {1, 0, 0, 100}},
        {"long stay", {140, 90, 150, 40}},        {"horses only", {0, 500, 30, 25}},
        {"large at 60 %", {5000, 2000, 26, 60}},
    };
    for (const GarrisonCase& c : cases) {
        ExpectPlanHolds(Figures({}, c.input), c.input.Podil, c.name);
    }
}

TEST(CastlePlanTest, FiguresAtTheEdgesHoldEveryPromise) {
    // Figures written out: the largest outline, grown outlines, zero and negative buildings.
    const struct {
        const char* name;
        std::array<double, 10> figures;
        std::int32_t share;
    } cases[] = {
        {"largest outline", {3000, 700, 12, 40000, 5000, 11111.1, 1000, 6450, 67273.1, 100000}, 67},
        {"largest, all buildings",
         {30000, 7000, 120, 40000, 5000, 11111.1, 1000, 5768, 99999.1, 100000},
         100},
        {"grown past the castle", {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.8, 0.8}, 100},
        {"zero and negative", {0, -3, 0.2, 0, -1, 4, 0, 0, 0.2, 2}, 10},
        {"one building", {0, 0, 0, 7, 0, 0, 0, 0, 7, 70}, 10},
        {"one hex", {0.4, 0, 0, 0, 0, 0, 0, 0, 0.4, 0.4}, 100},
        {"equal buildings", {500, 500, 500, 500, 500, 500, 500, 500, 4000, 4000}, 100},
        {"one large, seven small", {3, 2, 1, 9000, 4, 5, 1, 2, 9018, 9018}, 100},
    };
    for (const auto& c : cases) {
        ExpectPlanHolds(c.figures, c.share, c.name);
    }
}

// FNV-1a over every plan of a fixed set of garrisons: the digest recorded from
// the x86-64 build, so that the builds with the software extended format, for
// 64-bit ARM and for WebAssembly show that they lay out the same hexes.
TEST(CastlePlanTest, SamePlanOnEveryProcessor) {
    // FNV-1a with the 64-bit offset basis and prime. add feeds each value's eight bytes, lowest
    // first, so the digest does not depend on byte order.
    std::uint64_t digest = 14695981039346656037u;
    const auto add = [&](std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            digest = (digest ^ ((std::uint64_t(value) >> (8 * byte)) & 0xFF)) * 1099511628211u;
        }
    };
    // People run 1, 10, 37, 118, 361, 1090, 3277, each with five shares: 35 plans in all.
    for (std::int32_t people = 1; people <= 4000; people = people * 3 + 7) {
        for (const std::int32_t share : {5, 20, 50, 80, 100}) {
            const auto result = model::PlanHradu(Figures({}, {people, people / 3, 26, share}));
            if (const auto* plan = std::get_if<CastlePlan>(&result)) {
                add(plan->velikost);
                for (const auto& region : plan->budovy) {
                    add(std::int64_t(region.size()));
                    for (const Hex& hex : region) {
                        add(hex.q), add(hex.r);
                    }
                }
                for (const Hex& hex : plan->nadvori) {
                    add(hex.q), add(hex.r);
                }
                // The gate folds into one number, −1 when there is none. A refusal adds −2, so a
                // plan that turns into a refusal also changes the digest.
                add(plan->brana ? plan->brana->q * 1000 + plan->brana->r : -1);
            } else {
                add(-2);
            }
        }
    }
    EXPECT_EQ(digest, 15163318555927039898u);
}

// The first case gives only nine figures, leaving out the castle.
TEST(CastlePlanTest, RefusesWithoutACastleToDraw) {
    const std::array<double, 10> example = Figures({}, {100, 20, 10, 15});
    const struct {
        const char* name;
        std::vector<double> figures;
        model::Message message;
    } cases[] = {
        {"castle not computed", {example.begin(), example.begin() + 9}, model::Message::kPlanNoCastle},
        {"castle of 0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, model::Message::kPlanNoArea},
        {"negative castle",
         {-0.1, -0.7, 0.2, -4, 0, -11.1, -1, -6.45, -23.15, -154.3},
         model::Message::kPlanNoArea},
        {"castle past the largest",
         {0, 0, 0, 0, 0, 0, 0, 0, 10000, 100000.1},
         model::Message::kPlanTooLarge},
        {"buildings past the largest",
         {0, 0, 0, 100000, 0, 0, 0, 0.5, 100000.5, 100000},
         model::Message::kPlanTooLarge},
        {"huge castle", {0, 0, 0, 0, 0, 0, 0, 0, 1e300, 1e300}, model::Message::kPlanTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = model::PlanHradu(c.figures);
        ASSERT_TRUE(std::holds_alternative<PlanRefusal>(result));
        // The refusal text must equal the message's text filled with no arguments.
        EXPECT_EQ(std::get<PlanRefusal>(result).message, model::MessageText(c.message, {}));
    }
}

// 10,000 seeded random garrisons in ten shards of 1,000, each its own test, so that a
// slow build (the sanitizers make a plan some thirty times slower) runs them side by side.
constexpr int kRandomShards = 10;
constexpr int kRoundsPerShard = 1000;

class RandomGarrisons : public ::testing::TestWithParam<int> {};

TEST_P(RandomGarrisons, HoldEveryPromise) {
    const int shard = GetParam();
    // Each shard has its own fixed seed, so a failing round named in the trace comes back on every
    // run.
    std::mt19937_64 random(20261218 + std::uint64_t(shard));
    const auto uniform = [&](std::int64_t low, std::int64_t high) {
        // Draws an integer from low to high inclusive.
        return std::int32_t(low + std::int64_t(random() % std::uint64_t(high - low + 1)));
    };
    int drawn = 0;
    for (int round = shard * kRoundsPerShard; round < (shard + 1) * kRoundsPerShard; ++round) {
        model::TNastaveni settings;
        settings.vel1 = uniform(0, 2);
        settings.vel2 = uniform(0, 2);
        settings.spo1 = uniform(1, 20);
        settings.spo2 = uniform(1, 20);
        settings.cep1 = uniform(1, 20);
        settings.cep2 = uniform(1, 20);
        settings.obd = uniform(0, 1);
        // People on a logarithmic scale, so that small and large castles both come up.
        const std::int32_t people =
            std::int32_t(std::exp2(double(uniform(0, 1100)) / 100.0)) - uniform(0, 3);
        const model::TZadani input{people, uniform(-5, people / 2 + 1), uniform(-2, 60),
                                   uniform(1, 100)};
        const std::array<double, 10> figures = Figures(settings, input);
        const auto result = model::PlanHradu(figures);
        // Refused figures are skipped, but the final check still demands that more than half of
        // the shard's rounds gave a plan.
        if (std::holds_alternative<PlanRefusal>(result)) {
            continue;
        }
        ++drawn;
        ExpectPlanHolds(figures, input.Podil,
                        "round " + std::to_string(round) + ": " + std::to_string(input.Lidi) + " " +
                            std::to_string(input.Kone) + " " + std::to_string(input.Doba) + " " +
                            std::to_string(input.Podil));
        // Stops the shard at its first failing round, so one fault does not repeat through
        // hundreds of later rounds.
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(drawn, kRoundsPerShard / 2);
}

// One test per shard, 0 to 9, so that runners can take them side by side.
INSTANTIATE_TEST_SUITE_P(CastlePlanTest, RandomGarrisons, ::testing::Range(0, kRandomShards));

}  // namespace
