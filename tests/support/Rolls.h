// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random draws that make the fake platform roll chosen dice.

#include <deque>

namespace lodrin::test {

// A draw that gives the face d (1 to 6).
inline double DrawFor(int d) { return (d - 0.5) / 6; }

// The draws of a roll whose twelve frames all show d1 and d2.
inline std::deque<double> Roll(int d1, int d2) {
    std::deque<double> draws;
    for (int frame = 0; frame < 12; ++frame) {
        draws.push_back(DrawFor(d1));
        draws.push_back(DrawFor(d2));
    }
    return draws;
}

// Several rolls, one after another.
inline std::deque<double> Rolls(std::initializer_list<std::deque<double>> rolls) {
    std::deque<double> all;
    for (const auto& r : rolls) all.insert(all.end(), r.begin(), r.end());
    return all;
}

// The draw of the computer's double offer (0 makes none), then its roll.
inline std::deque<double> OfferDrawThenRoll(double offer, int d1, int d2) {
    std::deque<double> draws = Roll(d1, d2);
    draws.push_front(offer);
    return draws;
}

}  // namespace lodrin::test
