// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's own dice: a seeded generator for the games it plays against
// itself and other levels, with the opening roll and the rolls after it.

#include <algorithm>
#include <cstdint>
#include <utility>

namespace lodrin::engine {

// A small, fast generator of dice (splitmix64).
class DiceGenerator {
public:
    explicit DiceGenerator(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Die() { return static_cast<int>(((Next() >> 32) * 6) >> 32) + 1; }

private:
    std::uint64_t state_;
};

// The opening roll: two different dice, the higher side's.
inline void OpeningRoll(DiceGenerator& dice, int& d1, int& d2, bool& firstSideStarts) {
    int a, b;
    do {
        a = dice.Die();
        b = dice.Die();
    } while (a == b);
    firstSideStarts = a > b;
    d1 = std::min(a, b);
    d2 = std::max(a, b);
}

inline void Roll(DiceGenerator& dice, int& d1, int& d2) {
    d1 = dice.Die();
    d2 = dice.Die();
    if (d1 > d2) std::swap(d1, d2);
}

}  // namespace lodrin::engine
