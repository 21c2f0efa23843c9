// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cube arithmetic: the position estimate behind every cube decision of
// the computer, when it offers a double, drops the human's, or concedes.

#include "game/GameState.h"

namespace lodrin {

// The computer's chance of winning (clamped to 0..1) and how far the race
// has gone (1 - the smaller pip count / 167, not clamped), from Board.
struct Estimate {
    double WinEstimate = 0.5;
    double Progress = 0;
};
Estimate EstimatePosition(const GameState& g);
Estimate EstimatePosition(const Position& board);

// The offer for a draw r of 1 to 8: one turn in eight while the position is
// favourable but not yet overwhelming and the race half run.
bool WantDoubleFor(int r, const Estimate& e);

// Whether the computer drops the human's double.
bool DropsDouble(const Estimate& e);

// Whether the computer gives up this game, judged on Board with the estimate
// of the turn.
bool ShouldConcede(const Position& board, const Estimate& e);

}  // namespace lodrin
