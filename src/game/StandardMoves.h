// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard legal moves, the one generator of them: every way of playing
// the dice that uses as many of them as can be used, the larger die when
// only one of two can be played, each resulting position once. They are
// generated on a board seen from the side on roll, the engine's own view.

#include <array>
#include <cstdint>
#include <vector>

#include "game/Position.h"

namespace lodrin {

// A position seen from the side on roll: each side's pieces in its own
// numbering. Index 1..24 are the points counted from the side's bearing-off
// end (its home is 1..6), 25 is its bar and 0 its borne-off pieces. Point k
// of one side is point 25 - k of the other. side[0] is the side on roll.
struct SideBoard {
    std::array<std::array<std::int8_t, 26>, 2> side{};
    bool operator==(const SideBoard&) const = default;
};

// The board of a game position with `onRoll` (Computer or Human) to play.
SideBoard SideBoardOf(const Position& position, int onRoll);

// One step of side 0 in its own numbering: from 25 (the bar) or a point to
// from - die; 0 or below is borne off.
struct SideStep {
    std::int8_t from = 0;
    std::int8_t to = 0;
    bool operator==(const SideStep&) const = default;
};

struct StandardMove {
    SideBoard after;  // side 0 has moved and is still side 0
    std::array<SideStep, 4> steps{};
    int count = 0;
};

// The moves of side 0 with the dice; a double is played up to four times
// when `fourSteps`, else twice. When nothing can be played the one move is
// the empty one. `out` is cleared first.
void StandardMoves(const SideBoard& board, int die1, int die2, bool fourSteps,
                   std::vector<StandardMove>& out);

// Side 0 has borne off all its pieces.
inline bool HasWon(const SideBoard& b) { return b.side[0][0] == 15; }

}  // namespace lodrin
