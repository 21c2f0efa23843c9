// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turn cycle: the opening roll, the start of each human turn, Roll Dice
// and Commit, the animated roll both sides use, and the one waiting
// primitive. No loop alternates the turns: Commit runs the computer's turn,
// which ends by starting the human's, which sets up the controls and returns.

#include <string>

namespace lodrin {

struct Context;

// Waits `ms` milliseconds while window events keep running; a length of
// zero or less returns at once.
void Pause(Context& ctx, int ms);
// Blinks the status line four times: `text`, then `blankWidth` spaces and
// `text` again, each shown for SpeedOther x 30 ms.
void BlinkStatus(Context& ctx, const std::string& text, int blankWidth);
// The animated roll of both dice into Dice, drawn in the roller's colours
// (each side's die in its own during the opening roll), ending on the
// recorded dice of a replay or the typed dice of test mode. The computer's
// own roll is kept for the replay.
void RollDice(Context& ctx, int roller);
// The opening roll and the first turn, or for a resumed game straight to the
// human's turn.
void StartGame(Context& ctx);
// Sets up the controls for the human's turn and returns; a human closed out
// on the bar passes the turn straight back to the computer.
void BeginHumanTurn(Context& ctx);
// Roll Dice: the human's roll, then either the move or, with no legal step,
// the computer's turn.
void RollDiceCommand(Context& ctx);
// The human's dice have been rolled (Dice): the move, or with no legal step
// "You have no legal move." and the computer's turn.
void PlayRolledDice(Context& ctx);
// Commit: refuses an incomplete move ("Move not complete."), ends a won game
// or runs the computer's turn.
void Commit(Context& ctx);

}  // namespace lodrin
