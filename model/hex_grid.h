#pragma once

#include <array>
#include <cstdint>

namespace model {

// A hex of a flat-topped grid in axial coordinates: columns q, rows r slanting
// up to the right. Its centre lies at x = 1.5·a·q, y = √3·a·(r + q/2) for a side
// a, y pointing south.
struct Hex {
    std::int32_t q = 0, r = 0;
    friend bool operator==(const Hex&, const Hex&) = default;
};

// The six neighbours' offsets, clockwise from north: N, NE, SE, S, SW, NW.
// The neighbours of (q, r) are (q, r−1), (q+1, r−1), (q+1, r), (q, r+1),
// (q−1, r+1), (q−1, r).
inline constexpr std::array<Hex, 6> kHexDirections = {
    {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}}};

constexpr Hex Neighbour(Hex hex, int direction) {
    return {hex.q + kHexDirections[std::size_t(direction)].q,
            hex.r + kHexDirections[std::size_t(direction)].r};
}

// Hex steps between two hexes. HexDistance({0, 0}, {2, -1}) -> 2
constexpr std::int32_t HexDistance(Hex a, Hex b) {
    const std::int32_t dq = a.q - b.q, dr = a.r - b.r, ds = -dq - dr;
    const auto abs = [](std::int32_t v) { return v < 0 ? -v : v; };
    return (abs(dq) + abs(dr) + abs(ds)) / 2;
}

// The k-th hex (0 ≤ i < 6·ring) of the ring at distance ring ≥ 1 from the
// origin, clockwise from the northern corner: side i / ring runs from the corner
// in direction i / ring towards the next corner. RingHex(1, 0) -> {0, -1}
constexpr Hex RingHex(std::int32_t ring, std::int32_t i) {
    const int side = int(i / ring);
    const std::int32_t along = i % ring;
    const Hex corner = kHexDirections[std::size_t(side)];
    const Hex step = kHexDirections[std::size_t((side + 2) % 6)];
    return {corner.q * ring + step.q * along, corner.r * ring + step.r * along};
}

// The least perimeter, in hex edges, of any connected region of n ≥ 1 hexes:
// 2·⌈√(12n − 3)⌉. LeastHexPerimeter(1) -> 6, LeastHexPerimeter(7) -> 18
std::int64_t LeastHexPerimeter(std::int64_t n);

}  // namespace model
