// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard legal moves on the evaluator's board, and their steps in the
// game's numbering.

#include <vector>

#include "ai/NeuralNet.h"
#include "game/Position.h"
#include "game/StandardMoves.h"

namespace lodrin::engine {

// The standard legal moves of game/StandardMoves, by the engine's names.
using NetStep = ::lodrin::SideStep;
using NetMove = ::lodrin::StandardMove;
using ::lodrin::HasWon;

// The moves of side 0 with the dice (StandardMoves).
inline void LegalMoves(const NetBoard& board, int die1, int die2, bool fourSteps,
                       std::vector<NetMove>& out) {
    StandardMoves(board, die1, die2, fourSteps, out);
}

// A step of the side `player` in the game's numbering: the computer's
// points are 25 - own, its bar 0 and its bearing off 25 and above; the
// human's are its own, its bar 0 and bearing off 0 and below.
MoveEntry GameStep(const NetStep& step, int player);

}  // namespace lodrin::engine
