// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One rule for a step of the human's, whatever made it (a gesture with the
// mouse today): a check that returns a verdict, free of any coordinate, and
// beside the step its undo, which gives back exactly what the step took.

#include <cstdint>

#include "game/GameState.h"
#include "game/Rules.h"

namespace lodrin {

// What the rule says of a step the human tries.
enum class StepVerdict : std::uint8_t {
    Allowed,         // one unplayed die gives the step
    AsBinGesture,    // a release over the bins: bearing off with the die the dice chose
    AsCombinedStep,  // several unplayed dice give it, one step after another
    SamePoint,       // the piece put back where it was: nothing to play, nothing said
    NoPieceThere,    // the source holds no piece (the bar none of the human's)
    NotYourPiece,    // the source holds the computer's pieces
    NotYourBar,      // the computer's bar
    Blocked,         // the target is closed or off the board
    WrongDistance,   // no unplayed die, nor dice together, give the distance
    LargerDieFirst,  // the smaller die played where the larger could have been
};

// A verdict that lets the step be played.
constexpr bool StepAllowed(StepVerdict v) {
    return v == StepVerdict::Allowed || v == StepVerdict::AsBinGesture ||
           v == StepVerdict::AsCombinedStep;
}

// A step the human tries: from a point (or the human's bar when `fromBar`)
// to a point, covering `distance` pips; `toBins` when the target was chosen
// by the dice for a release over the bins.
struct HumanStep {
    int from = 0;
    int to = 0;
    int distance = 0;
    bool fromBar = false;
    bool toBins = false;
};

// The target of a bearing-off gesture from `from`: the exact die when one is
// unplayed, else the smallest unplayed die larger than the point (the
// target then lies below 0), else 0.
int BinTarget(const DiceToPlay& dice, int from);

// The check of one piece of a gesture, on the game's Board with its unplayed
// dice. `marking` is a copy of the dice the gesture's pieces share: the dice
// a combined step would use stay marked in it for the pieces after it.
StepVerdict CheckHumanStep(const GameState& g, DiceToPlay& marking, const HumanStep& step);

// The check of a step's source alone, as CheckHumanStep makes it when no
// die gives the step: the human's bar (`fromBar`) or a point holding a
// piece of the human's is Allowed, else NoPieceThere or NotYourPiece.
StepVerdict CheckHumanSource(const GameState& g, int from, bool fromBar);

// The check of a single step as it is applied to a position: a piece of the
// human's on the source (or on the bar for an entry) and an open target.
StepVerdict CheckStepOn(const Position& position, int from, int to);

// What one step changed, for its undo: every slot it may touch, as it was.
struct StepTaken {
    int from = 0;
    int to = 0;
    PointSlot source{};
    PointSlot target{};
    PlayerSlots bar{};
    PlayerSlots off{};
};

// Plays one step of `player` with ApplyStepWith, handing a hit to
// hit(victim, point), and returns what its undo needs.
template <typename Hit>
StepTaken TakeStep(Position& position, int player, int from, int to, Hit&& hit,
                   StepResult& result) {
    StepTaken t{from, to, {}, {}, position.Bar, position.Off};
    if (Position::InRange(from)) t.source = position.Pt(from);
    if (Position::InRange(to)) t.target = position.Pt(to);
    result = ApplyStepWith(position, player, from, to, hit);
    return t;
}

// Gives back what the step took: the position stands as before it.
void UndoStep(Position& position, const StepTaken& taken);

}  // namespace lodrin
