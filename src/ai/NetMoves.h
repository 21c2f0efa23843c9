// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard legal moves on the evaluator's board: every way of playing
// the dice that uses as many of them as can be used, the larger die when
// only one of two can be played, each resulting position once.

#include <array>
#include <cstdint>
#include <vector>

#include "ai/NeuralNet.h"
#include "game/Position.h"

namespace lodrin::engine {

// One step of side 0 in its own numbering: from 25 (the bar) or a point to
// from - die; 0 or below is borne off.
struct NetStep {
    std::int8_t from = 0;
    std::int8_t to = 0;
    bool operator==(const NetStep&) const = default;
};

struct NetMove {
    NetBoard after;  // side 0 has moved and is still side 0
    std::array<NetStep, 4> steps{};
    int count = 0;
};

// The moves of side 0 with the dice; a double is played up to four times
// when `fourSteps`, else twice. When nothing can be played the one move is
// the empty one. `out` is cleared first.
void LegalMoves(const NetBoard& board, int die1, int die2, bool fourSteps,
                std::vector<NetMove>& out);

// Side 0 has borne off all its pieces.
inline bool HasWon(const NetBoard& b) { return b.side[0][0] == 15; }

// A step of the side `player` in the game's numbering: the computer's
// points are 25 - own, its bar 0 and its bearing off 25 and above; the
// human's are its own, its bar 0 and bearing off 0 and below.
MoveEntry GameStep(const NetStep& step, int player);

}  // namespace lodrin::engine
