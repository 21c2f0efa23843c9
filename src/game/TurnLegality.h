#pragma once
// The human's turn as a whole: whether any step remains, gestures over
// several dice, the larger-die rule, completeness, and the game-level tests.

#include "game/GameState.h"

namespace lodrin {

struct Context;

// Some unplayed die of `dice` gives the human a legal step on Board.
bool HumanHasLegalStep(const GameState& g, const DiceToPlay& dice);

// One gesture of the human from -> to can be played as successive steps with
// two or more unplayed dice.
bool CombinedStepPossible(const GameState& g, int from, int to);

// After each applied human step: the larger-die rule, giving up dice that
// cannot be played, and enabling Commit once every die is used.
void CheckAfterStep(Context& ctx);

// All six home points of the player hold two or more of its pieces.
bool ClosedBoard(const Position& position, int player);

// Either side has borne off all fifteen pieces.
bool GameOver(const GameState& g);

// Right after the human's dice are filled: with two different dice, whether
// the larger one alone has a legal step. Sets LargerDiePlayable.
void ComputeLargerDiePlayable(GameState& g);

}  // namespace lodrin
