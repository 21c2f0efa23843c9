#pragma once
// How a typed move plays on the board: each typed step is judged in turn on
// a copy of the game, as the board judges a drag from the same point to the
// same target (a single die, or a combined step over several dice, and a
// step off the board as the bins take it), with the larger-die rule after
// each step. Only a move whose every step is allowed is played, so the board
// takes either the whole of it or none.

#include <vector>

#include "game/GameState.h"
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

// Why a typed step is refused; the flow shows each with the board's message.
enum class TypedRefusal {
    None,
    NoPiece,         // nothing of the human's to move there (or an empty bar)
    NotYourPiece,    // the computer's pieces stand there
    WrongDistance,   // no die, or no dice together, take the piece there
    Blocked,         // the target is closed
    LargerDieFirst,  // the smaller die played where the larger could be
};

struct TypedPlan {
    std::vector<PlannedStep> steps;  // the board's steps, when nothing is refused
    TypedRefusal refusal = TypedRefusal::None;
    TypedStep refused;  // the typed step refused
    int largerDie = 0;  // for LargerDieFirst
    bool Ok() const { return refusal == TypedRefusal::None; }
};

// Judges the typed steps (in the human's numbering) for the human's turn as
// it stands in `g`, with the dice still unplayed; `g` is left as it is.
TypedPlan PlanTypedMove(const GameState& g, const std::vector<TypedStep>& steps);

}  // namespace lodrin
