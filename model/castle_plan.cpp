#include "model/castle_plan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <tuple>
#include <utility>

#include "model/messages.h"

namespace model {

namespace {

// Angles count a full turn clockwise in kTurn steps: fine enough for rings of a
// hundred thousand hexes, and exact integers on every processor.
constexpr std::int64_t kTurn = std::int64_t(1) << 40;
constexpr std::int64_t kSouth = kTurn / 2;
constexpr int kCourtyard = int(kPlanBuildings);

struct Cell {
    Hex hex;
    std::int32_t ring;   // hex steps from the origin
    std::int32_t depth;  // hex steps to the nearest hex outside the outline, 1 on the border
    std::int64_t angle;  // clockwise from north
};

// The outline: whole rings around the origin, then the last ring's hexes from its
// southern corner clockwise, so that every count has the least perimeter.
class Outline {
  public:
    // strip: two columns side by side instead, every hex on the border, for the
    // few tiny castles whose regions outnumber a round outline's border hexes.
    Outline(std::int64_t count, bool strip) {
        if (strip) {
            this->strip = true;
            offset_ = std::int32_t(count) + 2;
            width_ = 2 * offset_ + 1;
            index_.assign(std::size_t(width_) * std::size_t(width_), -1);
            for (std::int64_t n = 0; n < count; ++n) {
                const Hex hex{std::int32_t(n % 2), std::int32_t(n / 2) - std::int32_t(count / 4)};
                const std::int32_t ring = HexDistance(hex, {0, 0});
                std::int32_t i = 0;
                while (ring > 0 && !(RingHex(ring, i) == hex)) {
                    ++i;
                }
                Add(hex, ring, i);
            }
            MeasureDepths();
            return;
        }
        std::int32_t full = 0;
        while (3 * std::int64_t(full + 1) * (full + 2) + 1 <= count) {
            ++full;
        }
        offset_ = full + 2;
        width_ = 2 * offset_ + 1;
        index_.assign(std::size_t(width_) * std::size_t(width_), -1);
        Add({0, 0}, 0, 0);
        for (std::int32_t ring = 1; ring <= full; ++ring) {
            for (std::int32_t i = 0; i < 6 * ring; ++i) {
                Add(RingHex(ring, i), ring, i);
            }
        }
        const std::int32_t outer = full + 1;
        for (std::int64_t s = 0; std::int64_t(cells.size()) < count; ++s) {
            Add(RingHex(outer, std::int32_t((3 * outer + s) % (6 * outer))), outer,
                std::int32_t((3 * outer + s) % (6 * outer)));
        }
        MeasureDepths();
    }

    // The cell index of a hex, or -1 outside the outline.
    std::int32_t Find(Hex hex) const {
        const std::int32_t x = hex.q + offset_, y = hex.r + offset_;
        if (x < 0 || y < 0 || x >= width_ || y >= width_) {
            return -1;
        }
        return index_[std::size_t(x) * std::size_t(width_) + std::size_t(y)];
    }

    std::vector<Cell> cells;
    bool strip = false;  // two columns, whose cells in order form a path

  private:
    void Add(Hex hex, std::int32_t ring, std::int32_t i) {
        const std::int64_t angle =
            ring == 0 ? 0 : std::int64_t(i) * kTurn / (6 * std::int64_t(ring));
        index_[std::size_t(hex.q + offset_) * std::size_t(width_) + std::size_t(hex.r + offset_)] =
            std::int32_t(cells.size());
        cells.push_back({hex, ring, 0, angle});
    }

    void MeasureDepths() {
        std::vector<std::int32_t> queue;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            for (int direction = 0; direction < 6; ++direction) {
                if (Find(Neighbour(cells[c].hex, direction)) < 0) {
                    cells[c].depth = 1;
                    queue.push_back(std::int32_t(c));
                    break;
                }
            }
        }
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const Cell& cell = cells[std::size_t(queue[head])];
            for (int direction = 0; direction < 6; ++direction) {
                const std::int32_t next = Find(Neighbour(cell.hex, direction));
                if (next >= 0 && cells[std::size_t(next)].depth == 0) {
                    cells[std::size_t(next)].depth = cell.depth + 1;
                    queue.push_back(next);
                }
            }
        }
    }

    std::int32_t offset_ = 0, width_ = 0;
    std::vector<std::int32_t> index_;
};

std::int64_t IntegerSqrt(std::int64_t value) {
    std::int64_t root = std::int64_t(std::sqrt(double(value)));
    while (root * root > value) {
        --root;
    }
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

struct Piece {
    int region;
    std::int64_t hexes;
};

// Sets the pieces down along the wall: each takes the cells of its own sector, in
// angle order, outer cells first at one angle, no deeper than a depth that keeps
// it about as deep as it is long (times depthQuarters / 4), beginning at the
// border; after each piece a gap is left. The last `reserve` of the turn stays
// free for the region that takes the rest. Gives false when they do not fit.
class Layout {
  public:
    explicit Layout(const Outline& outline) : outline_(outline) {
        const std::int64_t gateSide = kSouth + kTurn / 72;
        order_.resize(outline.cells.size());
        std::iota(order_.begin(), order_.end(), 0);
        turned_.resize(outline.cells.size());
        for (std::size_t c = 0; c < outline.cells.size(); ++c) {
            turned_[c] = ((outline.cells[c].angle - gateSide) % kTurn + kTurn) % kTurn;
        }
        std::sort(order_.begin(), order_.end(), [&](std::int32_t a, std::int32_t b) {
            const Cell &x = outline.cells[std::size_t(a)], &y = outline.cells[std::size_t(b)];
            if (turned_[std::size_t(a)] != turned_[std::size_t(b)]) {
                return turned_[std::size_t(a)] < turned_[std::size_t(b)];
            }
            if (x.depth != y.depth) {
                return x.depth < y.depth;
            }
            return a < b;
        });
    }

    bool Place(const std::vector<Piece>& pieces, std::int32_t core, std::int64_t depthQuarters,
               std::int64_t gap, std::int64_t reserve, std::vector<int>* owner) const {
        std::int64_t from = 0;
        std::size_t at = 0;
        for (const Piece& piece : pieces) {
            const std::int64_t depth =
                std::max<std::int64_t>(1, (IntegerSqrt(piece.hexes) * depthQuarters + 3) / 4);
            while (at < order_.size() && turned_[std::size_t(order_[at])] < from) {
                ++at;
            }
            std::int64_t taken = 0;
            for (; at < order_.size() && taken < piece.hexes; ++at) {
                const std::int32_t c = order_[at];
                const Cell& cell = outline_.cells[std::size_t(c)];
                if (turned_[std::size_t(c)] >= kTurn - reserve) {
                    return false;
                }
                if (cell.ring <= core || cell.depth > depth || (taken == 0 && cell.depth != 1)) {
                    continue;
                }
                if (owner != nullptr) {
                    (*owner)[std::size_t(c)] = piece.region;
                }
                ++taken;
                from = turned_[std::size_t(c)] + 1 + gap;
            }
            if (taken < piece.hexes) {
                return false;
            }
        }
        return from <= kTurn - reserve;
    }

    // Where the pieces end, when they fit with no gap: the turn's unused part.
    std::int64_t Slack(const std::vector<Piece>& pieces, std::int32_t core,
                       std::int64_t depthQuarters, std::int64_t reserve) const {
        // The largest gap that still fits, found by halving, to a 4096th of a
        // turn: finer gaps change nothing one can see.
        std::int64_t low = 0, high = kTurn / std::int64_t(pieces.size() + 1);
        while (low + kTurn / 4096 < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (Place(pieces, core, depthQuarters, middle, reserve, nullptr)) {
                low = middle;
            } else {
                high = middle;
            }
        }
        return low;
    }

    std::int64_t Turned(std::int32_t c) const { return turned_[std::size_t(c)]; }

  private:
    const Outline& outline_;
    std::vector<std::int32_t> order_;
    std::vector<std::int64_t> turned_;
};

// The cells of one region that are connected to start, given who owns each cell.
std::vector<std::int32_t> Component(const Outline& outline, const std::vector<int>& owner,
                                    std::int32_t start, std::int32_t without = -1) {
    std::vector<std::int32_t> found{start};
    std::vector<char> seen(owner.size(), 0);
    seen[std::size_t(start)] = 1;
    if (without >= 0) {
        seen[std::size_t(without)] = 1;
    }
    for (std::size_t head = 0; head < found.size(); ++head) {
        for (int direction = 0; direction < 6; ++direction) {
            const std::int32_t next =
                outline.Find(Neighbour(outline.cells[std::size_t(found[head])].hex, direction));
            if (next >= 0 && !seen[std::size_t(next)] &&
                owner[std::size_t(next)] == owner[std::size_t(start)]) {
                seen[std::size_t(next)] = 1;
                found.push_back(next);
            }
        }
    }
    return found;
}

// The rest's pockets, cut off by pieces, go to a piece beside them, which gives the
// same number of its cells back where they join the rest's main part, keeping
// itself connected and against the wall.
void MendPockets(const Outline& outline, std::vector<int>& owner, int rest) {
    for (int round = 0; round < 256; ++round) {
        std::vector<std::vector<std::int32_t>> parts;
        std::vector<char> seen(owner.size(), 0);
        for (std::size_t c = 0; c < owner.size(); ++c) {
            if (owner[c] == rest && !seen[c]) {
                parts.push_back(Component(outline, owner, std::int32_t(c)));
                for (const std::int32_t member : parts.back()) {
                    seen[std::size_t(member)] = 1;
                }
            }
        }
        if (parts.size() <= 1) {
            return;
        }
        const auto main =
            std::max_element(parts.begin(), parts.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
        const std::vector<std::int32_t>& pocket = main == parts.begin() ? parts[1] : parts[0];
        int piece = -1;
        for (const std::int32_t c : pocket) {
            for (int direction = 0; direction < 6 && piece < 0; ++direction) {
                const std::int32_t next =
                    outline.Find(Neighbour(outline.cells[std::size_t(c)].hex, direction));
                if (next >= 0 && owner[std::size_t(next)] != rest) {
                    piece = owner[std::size_t(next)];
                }
            }
        }
        if (piece < 0) {
            return;
        }
        const std::vector<int> before = owner;
        for (const std::int32_t c : pocket) {
            owner[std::size_t(c)] = piece;
        }
        std::vector<char> inMain(owner.size(), 0);
        for (const std::int32_t c : *main) {
            inMain[std::size_t(c)] = 1;
        }
        for (std::size_t given = 0; given < pocket.size(); ++given) {
            std::vector<std::int32_t> cells;
            for (std::size_t c = 0; c < owner.size(); ++c) {
                if (owner[c] == piece) {
                    cells.push_back(std::int32_t(c));
                }
            }
            // The deepest first: the wall side stays the piece's.
            std::sort(cells.begin(), cells.end(), [&](std::int32_t a, std::int32_t b) {
                const Cell &x = outline.cells[std::size_t(a)], &y = outline.cells[std::size_t(b)];
                return x.depth != y.depth ? x.depth > y.depth : a > b;
            });
            bool gave = false;
            for (const std::int32_t c : cells) {
                bool besideMain = false;
                for (int direction = 0; direction < 6 && !besideMain; ++direction) {
                    const std::int32_t next =
                        outline.Find(Neighbour(outline.cells[std::size_t(c)].hex, direction));
                    besideMain = next >= 0 && inMain[std::size_t(next)];
                }
                if (!besideMain) {
                    continue;
                }
                const std::int32_t other = cells.front() == c ? cells.back() : cells.front();
                if (Component(outline, owner, other, c).size() != cells.size() - 1) {
                    continue;
                }
                bool walled = false;
                for (const std::int32_t kept : cells) {
                    walled = walled || (kept != c && outline.cells[std::size_t(kept)].depth == 1);
                }
                if (!walled) {
                    continue;
                }
                owner[std::size_t(c)] = rest;
                inMain[std::size_t(c)] = 1;
                gave = true;
                break;
            }
            if (!gave) {
                owner = before;
                return;
            }
        }
    }
}

// The hex edges of a region's cells that it does not share with itself.
std::int64_t EdgesOf(const Outline& outline, const std::vector<int>& owner,
                     const std::vector<std::int32_t>& part) {
    std::int64_t edges = 0;
    for (const std::int32_t c : part) {
        for (int direction = 0; direction < 6; ++direction) {
            const std::int32_t next =
                outline.Find(Neighbour(outline.cells[std::size_t(c)].hex, direction));
            edges += next < 0 || owner[std::size_t(next)] != owner[std::size_t(c)];
        }
    }
    return edges;
}

// A building no more than twice as long around as the most compact of its size.
bool Compact(const Outline& outline, const std::vector<int>& owner,
             const std::vector<std::int32_t>& part) {
    return owner[std::size_t(part.front())] == kCourtyard ||
           EdgesOf(outline, owner, part) <= 2 * LeastHexPerimeter(std::int64_t(part.size()));
}

// For each region, whether it borders the courtyard (has a door onto it).
std::vector<char> Opens(const Outline& outline, const std::vector<int>& owner) {
    std::vector<char> opens(kPlanBuildings + 1, 0);
    for (std::size_t c = 0; c < owner.size(); ++c) {
        for (int direction = 0; direction < 6 && owner[c] == kCourtyard; ++direction) {
            const std::int32_t next = outline.Find(Neighbour(outline.cells[c].hex, direction));
            if (next >= 0) {
                opens[std::size_t(owner[std::size_t(next)])] = 1;
            }
        }
    }
    return opens;
}

// Whether every region of the list is whole, compact and against the wall, the
// courtyard (when there is one) whole and against it too, and with doors every
// building opens onto the courtyard.
bool Sound(const Outline& outline, const std::vector<int>& owner, const std::vector<Piece>& regions,
           bool doors) {
    for (const Piece& region : regions) {
        const auto first = std::find(owner.begin(), owner.end(), region.region);
        if (first == owner.end()) {
            return false;
        }
        const std::vector<std::int32_t> part =
            Component(outline, owner, std::int32_t(first - owner.begin()));
        if (std::int64_t(part.size()) != region.hexes || !Compact(outline, owner, part) ||
            std::none_of(part.begin(), part.end(), [&](std::int32_t c) {
                return outline.cells[std::size_t(c)].depth == 1;
            })) {
            return false;
        }
    }
    if (doors) {
        const std::vector<char> opens = Opens(outline, owner);
        for (const Piece& region : regions) {
            if (region.region != kCourtyard && !opens[std::size_t(region.region)]) {
                return false;
            }
        }
    }
    return true;
}

// The last resort of a small castle: each region but the host an arc of wall hexes,
// in angle order from the south, and the host the rest of the wall and all inside.
bool PlaceArcs(const Outline& outline, const std::vector<Piece>& regions, std::size_t host,
               bool doors, std::vector<int>& owner) {
    std::vector<std::int32_t> wall;
    for (std::size_t c = 0; c < outline.cells.size(); ++c) {
        if (outline.cells[c].depth == 1) {
            wall.push_back(std::int32_t(c));
        }
    }
    const auto turned = [&](std::int32_t c) {
        return ((outline.cells[std::size_t(c)].angle - kSouth) % kTurn + kTurn) % kTurn;
    };
    std::sort(wall.begin(), wall.end(), [&](std::int32_t a, std::int32_t b) {
        return turned(a) != turned(b) ? turned(a) < turned(b) : a < b;
    });
    std::fill(owner.begin(), owner.end(), regions[host].region);
    std::size_t at = 0;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        for (std::int64_t n = 0; i != host && n < regions[i].hexes; ++n) {
            if (at >= wall.size()) {
                return false;
            }
            owner[std::size_t(wall[at++])] = regions[i].region;
        }
    }
    return Sound(outline, owner, regions, doors);
}

// How far owner is from Sound: regions in pieces or off the wall, buildings
// without a door when doors are asked for.
std::int64_t Faults(const Outline& outline, const std::vector<int>& owner,
                    const std::vector<Piece>& regions, bool doors) {
    std::int64_t faults = 0;
    const std::vector<char> opens = Opens(outline, owner);
    for (const Piece& region : regions) {
        const auto first = std::find(owner.begin(), owner.end(), region.region);
        const std::vector<std::int32_t> part =
            Component(outline, owner, std::int32_t(first - owner.begin()));
        faults += std::abs(std::int64_t(region.hexes) - std::int64_t(part.size()));
        faults += !Compact(outline, owner, part);
        faults += std::none_of(part.begin(), part.end(), [&](std::int32_t c) {
            return outline.cells[std::size_t(c)].depth == 1;
        });
        faults += doors && region.region != kCourtyard && !opens[std::size_t(region.region)];
    }
    return faults;
}

// A small castle's last search: cells of two regions swapped, each swap kept when
// it leaves no more faults (now and then one more), by a fixed sequence of
// pseudo-random choices; owner ends as the best found.
bool Search(const Outline& outline, const std::vector<Piece>& regions, bool doors,
            std::vector<int>& owner) {
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&](std::uint64_t bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state % bound;
    };
    std::int64_t faults = Faults(outline, owner, regions, doors);
    std::vector<int> best = owner;
    std::int64_t least = faults;
    for (int step = 0; step < 10000 && least > 0; ++step) {
        const std::size_t a = std::size_t(next(owner.size()));
        const std::int32_t b = outline.Find(Neighbour(outline.cells[a].hex, int(next(6))));
        if (b < 0 || owner[a] == owner[std::size_t(b)]) {
            continue;
        }
        // Swap a with a cell of b's region that lies beside a's region, so that
        // both stay about where they were.
        const std::size_t other = std::size_t(next(owner.size()));
        if (owner[other] != owner[std::size_t(b)]) {
            continue;
        }
        std::swap(owner[a], owner[other]);
        // Now and then a step back, out of a dead end.
        const std::int64_t now = Faults(outline, owner, regions, doors);
        if (now <= faults || (now == faults + 1 && next(16) == 0)) {
            faults = now;
            if (now < least) {
                least = now;
                best = owner;
            }
        } else {
            std::swap(owner[a], owner[other]);
        }
    }
    owner = best;
    return least == 0;
}

// Up to hexes cells of region, grown from seed, the cells nearest to target's
// first (by the distance between centres, in integers: 3q across and 2r + q down,
// the second weighing three times; between equals, wall hexes first when
// wallFirst), each joined to those before it.
std::vector<std::int32_t> Grow(const Outline& outline, const std::vector<int>& owner,
                               std::int32_t seed, std::int32_t target, std::int64_t hexes,
                               int region, bool wallFirst) {
    const Hex origin = outline.cells[std::size_t(target)].hex;
    const auto distance = [&](std::int32_t c) {
        const Hex hex = outline.cells[std::size_t(c)].hex;
        const std::int64_t x = 3 * std::int64_t(hex.q - origin.q);
        const std::int64_t y = 2 * std::int64_t(hex.r - origin.r) + (hex.q - origin.q);
        return x * x + 3 * y * y;
    };
    using Entry = std::tuple<std::int64_t, std::int32_t, std::int32_t>;
    std::vector<Entry> heap{{0, 0, seed}};
    std::vector<std::int32_t> grown;
    std::vector<char> seen(owner.size(), 0);
    seen[std::size_t(seed)] = 1;
    while (!heap.empty() && std::int64_t(grown.size()) < hexes) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        const std::int32_t c = std::get<2>(heap.back());
        heap.pop_back();
        grown.push_back(c);
        for (int direction = 0; direction < 6; ++direction) {
            const std::int32_t next =
                outline.Find(Neighbour(outline.cells[std::size_t(c)].hex, direction));
            if (next > 0 && !seen[std::size_t(next)] && owner[std::size_t(next)] == region) {
                seen[std::size_t(next)] = 1;
                heap.emplace_back(distance(next),
                                  wallFirst ? outline.cells[std::size_t(next)].depth : 0, next);
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
            }
        }
    }
    return grown;
}

// One try of PlaceWedges with blobs of depth ⌈√hexes⌉ · quarters / 4.
// Without strict, the wedges are kept whether or not each large one is whole and
// against the wall.
bool CutWedges(const Outline& outline, const std::vector<std::int32_t>& order,
               const std::vector<Piece>& ordered, const std::vector<char>& orderedLarge,
               std::int64_t quarters, std::int64_t shift, bool wallFirst, bool strict, bool doors,
               std::vector<int>& owner) {
    std::fill(owner.begin(), owner.end(), -1);
    std::size_t at = 0;
    std::vector<Piece> small;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const Piece& region = ordered[i];
        if (!orderedLarge[i]) {
            small.push_back(region);
            continue;
        }
        std::int64_t wedge = region.hexes;
        for (const Piece& piece : small) {
            wedge += piece.hexes;
        }
        const std::size_t end = at + std::size_t(wedge);
        for (std::size_t i = at; i < end; ++i) {
            owner[std::size_t(order[i])] = region.region;
        }
        std::size_t from = at;
        for (const Piece& piece : small) {
            // The blob begins at the first free wall hex, so that no wall hex is
            // left between it and the one before, and grows to the hexes nearest
            // a wall hex about its radius on: into a half disc against the wall.
            std::int64_t ahead = IntegerSqrt(piece.hexes) * quarters * 3 / 16;
            std::int64_t skip = &piece == &small.front() ? shift : 0;
            std::size_t seed = end, target = end;
            for (std::size_t i = std::max<std::size_t>(from, 1); i < end; ++i) {
                const std::int32_t c = order[i];
                if (outline.cells[std::size_t(c)].depth == 1 &&
                    owner[std::size_t(c)] == region.region && skip-- <= 0) {
                    seed = seed == end ? i : seed;
                    target = i;
                    if (ahead-- <= 0) {
                        break;
                    }
                }
            }
            if (seed == end) {
                return false;
            }
            const std::vector<std::int32_t> blob = Grow(outline, owner, order[seed], order[target],
                                                        piece.hexes, region.region, wallFirst);
            if (std::int64_t(blob.size()) < piece.hexes) {
                return false;
            }
            for (const std::int32_t c : blob) {
                owner[std::size_t(c)] = piece.region;
            }
            for (std::size_t i = from; i < end; ++i) {
                if (owner[std::size_t(order[i])] == piece.region) {
                    from = i + 1;
                }
            }
        }
        MendPockets(outline, owner, region.region);
        bool walled = false;
        for (std::size_t i = at; i < end; ++i) {
            walled = walled || (owner[std::size_t(order[i])] == region.region &&
                                outline.cells[std::size_t(order[i])].depth == 1);
        }
        const auto kept =
            std::find_if(order.begin() + std::ptrdiff_t(at), order.begin() + std::ptrdiff_t(end),
                         [&](std::int32_t c) { return owner[std::size_t(c)] == region.region; });
        if (strict &&
            (!walled || std::int64_t(Component(outline, owner, *kept).size()) != region.hexes)) {
            return false;
        }
        small.clear();
        at = end;
    }
    return !strict || Sound(outline, owner, ordered, doors);
}

// Cuts the whole outline into wedges from the middle to the wall, one for each
// large region with the small ones before it, in angle order from the south: the
// small ones stand at the wall at the start of their wedge, each about as deep as
// it is long, and the large one takes the rest of the wedge. The middle hex goes
// to the first wedge's large region. With doors, the courtyard is the one large
// region and every building opens onto it. Gives false when no try kept every
// region whole and against the wall (and with doors, open to the courtyard);
// when last, without doors, the last try is kept all the same. host names the
// large region that takes the middle, or -1 for the largest (the courtyard with
// doors).
bool PlaceWedges(const Outline& outline, const std::vector<Piece>& regions, bool doors,
                 std::ptrdiff_t host, bool last, std::vector<int>& owner) {
    std::int64_t total = 0;
    for (const Piece& region : regions) {
        total += region.hexes;
    }
    // In a small castle the largest region takes the middle and all the others
    // stand at the wall around it; two columns are cut along their path.
    // With doors, the courtyard (the first region) is the one large region, and
    // every building must open onto it.
    const std::size_t first =
        host >= 0 ? std::size_t(host)
        : doors   ? 0
                  : std::size_t(std::max_element(regions.begin(), regions.end(),
                                                 [](const Piece& a, const Piece& b) {
                                                   return a.hexes < b.hexes;
                                               }) -
                                regions.begin());
    std::vector<char> large(regions.size(), 0);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        large[i] = outline.strip || i == first ||
                   (!doors && total >= 100 && 12 * regions[i].hexes >= total);
    }
    // The small ones stand in the largest region's wedge, the first, which also
    // takes the middle; the other large ones follow in row order.
    std::vector<Piece> ordered;
    std::vector<char> orderedLarge;
    const auto add = [&](std::size_t i) {
        ordered.push_back(regions[i]);
        orderedLarge.push_back(large[i]);
    };
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (!large[i]) {
            add(i);
        }
    }
    add(first);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (large[i] && i != first) {
            add(i);
        }
    }

    std::vector<std::int32_t> order(outline.cells.size());
    std::iota(order.begin(), order.end(), 0);
    const auto turned = [&](std::int32_t c) {
        return ((outline.cells[std::size_t(c)].angle - kSouth) % kTurn + kTurn) % kTurn;
    };
    // Two columns are cut in their own order, a path; a round outline by angle.
    std::sort(order.begin() + 1, outline.strip ? order.begin() + 1 : order.end(),
              [&](std::int32_t a, std::int32_t b) {
                  const Cell &x = outline.cells[std::size_t(a)], &y = outline.cells[std::size_t(b)];
                  if (turned(a) != turned(b)) {
                      return turned(a) < turned(b);
                  }
                  return x.depth != y.depth ? x.depth < y.depth : a < b;
              });
    // The first column from the middle outwards, so that the middle hex joins it.
    std::size_t column = 1;
    while (column < order.size() && turned(order[column]) == turned(order[1])) {
        ++column;
    }
    if (!outline.strip) {
        std::reverse(order.begin() + 1, order.begin() + std::ptrdiff_t(column));
    }

    // Blobs about as deep as long first; deeper ones when a large region was left
    // without a wall hex of its own.
    for (const std::int64_t quarters : {4, 6, 8, 16, 1 << 20}) {
        if (CutWedges(outline, order, ordered, orderedLarge, quarters, 0, false, true, doors,
                      owner)) {
            return true;
        }
    }
    // A small castle has few ways to set its regions down, and each is quick to try.
    if (total < 100) {
        for (const bool wallFirst : {true, false}) {
            for (std::int64_t shift = 0; shift < 12; ++shift) {
                for (const std::int64_t quarters : {4, 6, 8, 12}) {
                    if (CutWedges(outline, order, ordered, orderedLarge, quarters, shift, wallFirst,
                                  true, doors, owner)) {
                        return true;
                    }
                }
            }
        }
    }
    if (doors || !last) {
        return false;
    }
    // Wedges alone, should blobs find no room.
    std::fill(orderedLarge.begin(), orderedLarge.end(), 1);
    if (CutWedges(outline, order, ordered, orderedLarge, 4, 0, false, true, doors, owner)) {
        return true;
    }
    CutWedges(outline, order, ordered, orderedLarge, 4, 0, false, false, doors, owner);
    return false;
}

}  // namespace

std::int64_t WholeHexes(double figure) {
    if (!(figure > 0)) {
        return 0;
    }
    if (figure > double(kMaxPlanHexes)) {
        return kMaxPlanHexes + 1;
    }
    return std::int64_t(std::ceil(figure));
}

std::variant<CastlePlan, PlanRefusal> PlanHradu(std::span<const double> figures) {
    if (figures.size() < kFigureCount) {
        return PlanRefusal{MessageText(Message::kPlanNoCastle, {})};
    }
    const double castle = figures[std::size_t(Figure::Hrad)];
    if (!(castle > 0)) {
        return PlanRefusal{MessageText(Message::kPlanNoArea, {})};
    }
    std::array<std::int64_t, kPlanBuildings> hexes{};
    std::int64_t buildings = 0;
    for (std::size_t b = 0; b < kPlanBuildings; ++b) {
        hexes[b] = WholeHexes(figures[b]);
        buildings += hexes[b];
    }
    const std::int64_t castleHexes = WholeHexes(castle);
    const std::int64_t total = std::max(castleHexes, buildings);
    if (total > kMaxPlanHexes) {
        return PlanRefusal{MessageText(Message::kPlanTooLarge, {})};
    }

    CastlePlan plan;
    plan.velikost = total;
    plan.zvetseno = buildings > castleHexes;
    const std::int64_t courtyard = total - buildings;
    const std::size_t largest =
        std::size_t(std::max_element(hexes.begin(), hexes.end()) - hexes.begin());

    // The region that takes what the pieces along the wall leave: the courtyard
    // when it is large, so that it lies in the middle with every building facing
    // it; otherwise the largest building, which then reaches the middle.
    const int rest = courtyard > 0 && (2 * courtyard >= buildings || courtyard >= hexes[largest])
                         ? kCourtyard
                         : int(largest);
    // Where the courtyard is at least half the buildings, each opens onto it.
    const bool doors = courtyard > 0 && 2 * courtyard >= buildings;
    std::vector<Piece> regions;
    if (courtyard > 0) {
        regions.push_back({kCourtyard, courtyard});
    }
    for (std::size_t b = 0; b < kPlanBuildings; ++b) {
        if (hexes[b] > 0) {
            regions.push_back({int(b), hexes[b]});
        }
    }
    // A round outline of 7 to 10 hexes has one or two hexes inside; when there
    // are more regions than wall hexes, two columns give the wall to them all.
    const Outline round(total, false);
    const bool strip =
        total <= 10 && std::count_if(round.cells.begin(), round.cells.end(), [](const Cell& cell) {
                           return cell.depth == 1;
                       }) < std::ptrdiff_t(regions.size());
    const Outline outline = strip ? Outline(total, true) : round;
    std::vector<int> owner(outline.cells.size(), rest);
    bool placed = false;
    if (rest == kCourtyard) {
        std::vector<Piece> pieces(regions.begin() + 1, regions.end());
        const Layout layout(outline);
        const std::int32_t outer = outline.cells.back().ring;
        static constexpr std::int64_t kDepths[] = {4, 6, 8, 12, 16, 24, 32};
        for (std::int32_t core = std::min<std::int32_t>(2, outer - 2); core >= 0 && !placed;
             --core) {
            // The courtyard keeps a sector of the turn wide enough to reach its core.
            const std::int64_t reserve = kTurn / (6 * std::int64_t(core + 1)) + 2;
            for (const std::int64_t depth : kDepths) {
                if (!layout.Place(pieces, core, depth, 0, reserve, nullptr)) {
                    continue;
                }
                // A large courtyard reaches the wall between the buildings too.
                const std::int64_t gap = layout.Slack(pieces, core, depth, reserve);
                layout.Place(pieces, core, depth, gap, reserve, &owner);
                placed = true;
                break;
            }
        }
        if (placed) {
            MendPockets(outline, owner, rest);
            placed = Sound(outline, owner, regions, doors);
        }
    }
    if (!placed) {
        placed = doors && PlaceWedges(outline, regions, true, -1, false, owner);
        // A small castle tries each region in the middle before it gives up.
        for (std::ptrdiff_t host = -1;
             host < (total < 100 ? std::ptrdiff_t(regions.size()) : 0) && !placed; ++host) {
            placed = PlaceWedges(outline, regions, doors, host, false, owner);
        }
        for (std::size_t host = 0; host < regions.size() && total < 100 && !placed; ++host) {
            placed = PlaceArcs(outline, regions, host, doors, owner);
        }
        if (!placed && total < 100) {
            // From the regions in turn along the cells' spiral: every size right.
            std::size_t c = 0;
            for (const Piece& region : regions) {
                for (std::int64_t n = 0; n < region.hexes; ++n) {
                    owner[c++] = region.region;
                }
            }
            placed = Search(outline, regions, doors, owner);
        }
        if (!placed) {
            PlaceWedges(outline, regions, false, -1, true, owner);
        }
    }

    for (std::size_t c = 0; c < outline.cells.size(); ++c) {
        const Hex hex = outline.cells[c].hex;
        if (owner[c] == kCourtyard) {
            plan.nadvori.push_back(hex);
        } else {
            plan.budovy[std::size_t(owner[c])].push_back(hex);
        }
    }
    // The gate: the courtyard's border hex nearest to the south.
    std::int64_t best = kTurn;
    for (std::size_t c = 0; c < outline.cells.size(); ++c) {
        if (owner[c] != kCourtyard || outline.cells[c].depth != 1) {
            continue;
        }
        const std::int64_t off = std::abs(outline.cells[c].angle - kSouth);
        if (off < best) {
            best = off;
            plan.brana = outline.cells[c].hex;
        }
    }
    return plan;
}

}  // namespace model
