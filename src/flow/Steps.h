#pragma once
// A step played on the game's board with what the player sees and hears:
// the human's steps are checked with a message for each refusal, redrawn and
// heard; a hit of the human's is recorded for Undo.

#include "game/Position.h"

namespace lodrin {

struct Context;

// Sends the single piece on `point` to the victim's bar. For the human's
// steps (player 2) the hit is also recorded in MoveList for Undo, redrawn
// and heard.
void HitBlot(Context& ctx, int player, int victim, int point, Position& position);

// Moves one piece of the player in Turn. For the human it first checks the
// step, refusing with a message box ("No piece there to move!", "Not your
// piece to move!", "Cannot move there!") and returning 0; an applied human
// step redraws and plays its sound and returns 1. For the computer the step
// is applied unchecked and 0 is returned.
int ApplyStep(Context& ctx, int from, int to, Position& position);

// After each applied human step: the larger-die rule ("Illegal Move", with
// Undo enabled), giving up dice that cannot be played, and Commit enabled
// once every die is used.
void CheckAfterStep(Context& ctx);

}  // namespace lodrin
