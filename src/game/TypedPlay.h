// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a typed move plays on the board: each typed step is judged in turn on
// a copy of the game by the rule that judges a drag from the same point to
// the same target (CheckHumanStep: a single die, a combined step over
// several dice, a step off the board as the bins take it), with the
// larger-die rule after each step. Only a move whose every step is allowed
// is played, so the board takes either the whole of it or none.

#include <vector>

#include "game/GameState.h"
#include "game/HumanStep.h"
#include "game/TypedMove.h"

namespace lodrin {

// One step as the board plays it: from a point 1 to 24 or the bar (0) to a
// point, or off the board (to below 1, recorded as -1), with the die it uses.
struct PlannedStep {
    int from = 0;
    int to = 0;
    int recordTo = 0;  // what MoveList keeps for the target
    int die = 0;
    bool operator==(const PlannedStep&) const = default;
};

struct TypedPlan {
    std::vector<PlannedStep> steps;  // the board's steps, when nothing is refused
    // Allowed, or the rule's verdict on the first step refused (a step that
    // goes nowhere counts as a wrong distance, a step off the board closed
    // on every way as blocked); the flow tells the player why.
    StepVerdict refusal = StepVerdict::Allowed;
    TypedStep refused;          // the typed step refused
    std::size_t refusedAt = 0;  // its index among the typed steps
    int refusedPiece = 0;       // which of its `count` pieces, from 0
    int largerDie = 0;          // for LargerDieFirst
    // The board and the dice still to play as that piece was about to move,
    // the earlier steps played: what a message about it describes.
    Position before;
    DiceToPlay diceLeft;
    bool Ok() const { return refusal == StepVerdict::Allowed; }
};

// Judges the typed steps (in the human's numbering) for the human's turn as
// it stands in `g`, with the dice still unplayed; `g` is left as it is.
TypedPlan PlanTypedMove(const GameState& g, const std::vector<TypedStep>& steps);

}  // namespace lodrin
