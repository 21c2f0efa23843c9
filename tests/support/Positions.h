// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small builders for test positions.

#include <initializer_list>

#include "game/GameSetup.h"
#include "game/Position.h"

namespace lodrin::test {

struct Stack {
    int point;
    int count;
    int owner;
};

// An empty board with the bearing-off slots owned as after a new game, the
// stacks given, and the rest of each side's fifteen pieces borne off unless
// bars are given.
inline Position MakePosition(std::initializer_list<Stack> stacks, int bar1 = 0, int bar2 = 0) {
    Position p = StartingPosition();
    for (int i = 1; i <= 24; ++i) p.Pt(i) = {};
    int onBoard[3] = {0, bar1, bar2};
    for (const Stack& s : stacks) {
        p.Pt(s.point) = {static_cast<std::int16_t>(s.count), s.owner};
        onBoard[s.owner] += s.count;
    }
    p.Bar[1].Count = static_cast<std::int16_t>(bar1);
    p.Bar[2].Count = static_cast<std::int16_t>(bar2);
    p.Off[1].Count = static_cast<std::int16_t>(15 - onBoard[1]);
    p.Off[2].Count = static_cast<std::int16_t>(15 - onBoard[2]);
    return p;
}

// Dice still to play: the given values, all unplayed.
inline DiceToPlay Unplayed(std::initializer_list<int> pips) {
    DiceToPlay d;
    d.Count = static_cast<std::int16_t>(pips.size());
    int i = 1;
    for (int v : pips) d.Slot(i++) = {static_cast<std::int16_t>(v), false};
    for (; i <= 4; ++i) d.Slot(i).Used = true;
    return d;
}

}  // namespace lodrin::test
