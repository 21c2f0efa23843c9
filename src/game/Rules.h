#pragma once
// The rules of a single step: landing, legality (entering, bearing off) and
// applying a step with hitting.

#include "game/GameState.h"

namespace lodrin {

struct Context;

// The player may land on the point of `board`: it is closed only when it
// holds two or more of the other player's pieces. A point outside -5..30 is
// never open.
bool TargetOpen(const Position& board, int player, int point);

// Whether the step from -> to is legal for the player on `position` with the
// dice still unplayed in `dice`. Closed points are read from `board` (the
// game's Board, from which every tested position derives within a turn). It
// does not check that `from` holds a piece of the player. Points outside
// -5..30 are never legal.
bool IsLegalStep(const Position& board, const Position& position, int player, int from, int to,
                 const DiceToPlay& dice);
inline bool IsLegalStep(const GameState& g, const Position& position, int player, int from, int to,
                        const DiceToPlay& dice) {
    return IsLegalStep(g.Board, position, player, from, to, dice);
}

// Sends the single piece on `point` to the victim's bar, with nothing drawn.
void HitBlotOn(Position& position, int victim, int point);
// The same, and for the human's steps (player 2) the hit is recorded in
// MoveList for Undo, redrawn and heard.
void HitBlot(Context& ctx, int player, int victim, int point, Position& position);

// Moves one piece of `player` from -> to on the position without any check,
// drawing or sound; a single opposing piece on the target goes to its bar.
// The computer's searches apply their steps with this.
void ApplyStepOn(Position& position, int player, int from, int to);

// Moves one piece of the player in Turn. For the human it first checks the
// step, refusing with a message box ("No piece there to move!", "Not your
// piece to move!", "Cannot move there!") and returning 0; an applied human
// step redraws and plays its sound and returns 1. For the computer the step
// is applied unchecked and 0 is returned.
int ApplyStep(Context& ctx, int from, int to, Position& position);

}  // namespace lodrin
