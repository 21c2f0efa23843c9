// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human's turn as a whole: whether any step remains, gestures over
// several dice, the larger-die rule, completeness, and the game-level tests.

#include <array>

#include "game/GameState.h"

namespace lodrin {

// Some unplayed die of `dice` gives the human a legal step on Board.
bool HumanHasLegalStep(const GameState& g, const DiceToPlay& dice);

// One gesture of the human from -> to can be played as successive steps with
// two or more unplayed dice.
bool CombinedStepPossible(const GameState& g, int from, int to);

// The dice of a combined step, in the order its steps play them.
struct CombinedPlan {
    std::array<int, 4> dice{};
    int count = 0;
    // The next step's die after step i (0 after the last).
    int After(int i) const { return i + 1 < count ? dice[static_cast<std::size_t>(i) + 1] : 0; }
};

// How a combined step of the human from `from` over `distance` pips plays
// its dice: two different dice the first die first when its step from
// `from` is legal, else the second first; a double's die as many times as
// the distance holds, rounded half to even (at most four), or, for a step
// off the board, as many times as reach it.
CombinedPlan PlanCombinedStep(const GameState& g, int from, int distance, bool offTheBoard = false);
// The same dice the other way round.
CombinedPlan Reversed(const CombinedPlan& plan);

// What the check after a human step decided.
struct AfterStep {
    // The smaller die was played while the larger one could have been: the
    // move must be undone and the larger die used (LargerDie).
    bool LargerDieRefused = false;
    int LargerDie = 0;
    // Every die is used (or given up): the move can be committed.
    bool Complete = false;
};

// After each applied human step: the larger-die rule and giving up dice that
// cannot be played. Marks the dice as it decides; the flow shows the
// decision and moves the turn on.
AfterStep DecideAfterStep(GameState& g);

// All six home points of the player hold two or more of its pieces.
bool ClosedBoard(const Position& position, int player);

// The human may offer a double: doubling is on, the cube is not the
// computer's and the game is not a match's Crawford game.
bool HumanMayDouble(const GameState& g);

// The computer turns the cube only below this value (the human has no
// such bound).
inline constexpr int kComputerCubeCap = 32;

// The computer may offer a double: doubling is on, the cube is not the
// human's and is below the cap, and the game is not the Crawford game.
bool ComputerMayDouble(const GameState& g);

// Either side has borne off all fifteen pieces.
bool GameOver(const GameState& g);

// Right after the human's dice are filled: with two different dice, whether
// the larger one alone has a legal step. Sets LargerDiePlayable.
void ComputeLargerDiePlayable(GameState& g);

}  // namespace lodrin
