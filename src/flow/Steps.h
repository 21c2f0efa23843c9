// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A step played on the game's board with what the player sees and hears:
// the human's steps are checked with a message for each refusal, redrawn and
// heard; a hit of the human's is recorded for Undo.

#include "game/HumanStep.h"
#include "game/Position.h"

namespace lodrin {

struct Context;

// Sends the single piece on `point` to the victim's bar. For the human's
// steps (player 2) the hit is also recorded in MoveList for Undo, redrawn
// and heard.
void HitBlot(Context& ctx, int player, int victim, int point, Position& position);

// Moves one piece of the player in Turn. For the human it first checks the
// step (CheckStepOn), showing the refusal and returning its verdict; an
// applied human step redraws and plays its sound, fills `taken` (when given)
// for its undo and returns Allowed. The computer's step is applied unchecked
// and returns Allowed.
StepVerdict ApplyStep(Context& ctx, int from, int to, Position& position,
                      StepTaken* taken = nullptr);

// Shows the message of a refusal: one table for every verdict the human's
// steps can end in (SamePoint and the allowed ones say nothing).
// `largerDie` names the die the larger-die rule asks for.
void ShowRefusal(Context& ctx, StepVerdict verdict, int largerDie = 0);

// Plays the steps of a list on the game's board as the user sees them (the
// computer's move, a replay, a suggestion): the display glides each piece,
// then the step is played here (its hit, its redraw, its sound). At most the
// first eight entries; an entry outside the board is skipped. `mover` is
// the side whose pieces move.
void AnimateMove(Context& ctx, const MoveList& moves, int mover);

// After each applied human step: the larger-die rule ("Illegal Move", with
// Undo enabled), giving up dice that cannot be played, and Commit enabled
// once every die is used.
void CheckAfterStep(Context& ctx);

}  // namespace lodrin
