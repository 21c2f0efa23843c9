#pragma once
// The computer's whole turn and its cube decisions: it locks the human's
// commands, blinks its status, may offer a double or concede, rolls (or
// uses the opening roll), searches and plays its move, and hands the turn
// back. The position estimate behind every cube decision lives here too.

#include "game/GameState.h"

namespace lodrin {

struct Context;

// The computer's chance of winning (clamped to 0..1) and how far the race
// has gone (1 - the smaller pip count / 167, not clamped), from Board.
struct Estimate {
    double WinEstimate = 0.5;
    double Progress = 0;
};
Estimate EstimatePosition(const GameState& g);
Estimate EstimatePosition(const Position& board);

// Whether the computer offers a double now. Draws one random number on every
// call, whatever the cube.
bool WantDouble(Context& ctx);
// The offer for a draw r of 1 to 8: one turn in eight while the position is
// favourable but not yet overwhelming and the race half run.
bool WantDoubleFor(int r, const Estimate& e);

// Whether the computer drops the human's double.
bool DropsDouble(const Estimate& e);

// Whether the computer gives up this game, judged on Board with the estimate
// of the turn.
bool ShouldConcede(const Position& board, const Estimate& e);

// The computer's answer to the human's double: takes it (the cube doubles and
// goes to the computer) or drops it (the human wins).
void AnswerDouble(Context& ctx);

// The computer's move for two different dice (or a double played as two
// steps), and for a double played as up to four steps: search, then play the
// move or report that there is none.
void SearchMove(Context& ctx);
void SearchDoubles(Context& ctx);

// Plays MoveList on the board with the animation and parks the cursor.
void PlayMove(Context& ctx);

// Refreshes the pip-count window while it is open (flow/SmallWindows.cpp).
void UpdatePipCounts(Context& ctx);

// The computer's turn, from the end of the human's turn to the start of the
// next one (or the end of the game).
void ComputerTurn(Context& ctx);

}  // namespace lodrin
