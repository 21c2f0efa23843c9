// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The new-game set-up, the pip count and the bookkeeping of the dice still to
// play and of the steps made this turn.

#include "game/GameState.h"

namespace lodrin {

// The starting position into Board, and the per-game state reset.
void SetUpNewGame(GameState& g);

// The starting position alone, for tools and tests.
Position StartingPosition();

// The pips a player still needs on a position (on Board by default).
int PipCount(const Position& position, int player);
inline int PipCount(const GameState& g, int player) { return PipCount(g.Board, player); }

void ClearMoveList(GameState& g);
void AppendStep(GameState& g, int from, int to);
void AppendStep(MoveList& list, int from, int to);

// A double is played as up to four steps unless doubles are defeated.
bool PlaysFourSteps(const GameState& g);

// Fills DiceToPlay from Dice: four slots for a double unless doubles are
// defeated, else two.
void FillDiceToPlay(GameState& g);

// Some slot 1..Count holds an unplayed die of `pips`.
bool DiceAvailable(int pips, const DiceToPlay& dice);
// Every slot 1..Count has been played (true when Count is 0).
bool AllDiceUsed(const DiceToPlay& dice);
inline bool AllDiceUsed(const GameState& g) { return AllDiceUsed(g.DiceToPlay); }
// Marks the die, or the dice in slot order, that make up `distance`: 1 on
// success, -1 when they cannot (dice marked before a failure stay marked).
int MarkDiceUsed(DiceToPlay& dice, int distance);

}  // namespace lodrin
