// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target checks besides "no crash": a failed check prints
// what broke and aborts, so libFuzzer keeps the input that found it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/Position.h"

namespace lodrin::fuzz {

inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// The invariants of a position in play: counts 0 to 15, a point 1 to 24
// holds one player's pieces (Owner 1 or 2 where Count > 0), fifteen pieces a
// side over the points, the bar and off, and no piece on the slots beyond
// the board.
inline void CheckPosition(const Position& p) {
    int pieces[3] = {0, 0, 0};
    for (int i = Position::MinPoint; i <= Position::MaxPoint; ++i) {
        const PointSlot& s = p.Pt(i);
        if (i < 1 || i > 24) {
            Check(s.Count == 0, "a slot beyond the board holds pieces");
            continue;
        }
        Check(s.Count >= 0 && s.Count <= 15, "a point count outside 0 to 15");
        if (s.Count == 0) continue;
        Check(s.Owner == Computer || s.Owner == Human, "pieces without an owner");
        pieces[s.Owner] += s.Count;
    }
    for (int player : {Computer, Human}) {
        Check(p.Bar[player].Count >= 0 && p.Off[player].Count >= 0, "a negative bar or off");
        pieces[player] += p.Bar[player].Count + p.Off[player].Count;
        Check(pieces[player] == 15, "a side without fifteen pieces");
    }
}

}  // namespace lodrin::fuzz
