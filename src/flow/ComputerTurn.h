// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's whole turn and its cube decisions: it locks the human's
// commands, blinks its status, may offer a double or concede, rolls (or
// uses the opening roll), searches and plays its move, and hands the turn
// back.

#include "ai/Cube.h"
#include "game/GameState.h"

namespace lodrin {

struct Context;

// Whether the computer's player wants to double now; the turn offers it
// while ComputerMayDouble. Draws one random number on every call, whatever
// the cube.
bool WantDouble(Context& ctx);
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

// The computer's dice, rolled: its move searched and played.
void PlayComputerDice(Context& ctx);
// The end of the computer's turn: the game over, or the turn handed back.
void EndComputerTurn(Context& ctx);

// Where a computer's turn begins: at its start, or, for a game kept at a
// session's end, at its double waiting for the human's answer (asked
// again), or with its dice already rolled (Dice; its move is chosen again).
enum class ComputerTurnFrom { Start, DoubleOffered, Rolled };

// The computer's turn, from the end of the human's turn to the start of the
// next one (or the end of the game).
void ComputerTurn(Context& ctx, ComputerTurnFrom from = ComputerTurnFrom::Start);

}  // namespace lodrin
