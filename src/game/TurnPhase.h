// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the turn is: one value the flow owns and changes through one
// function (flow/Phase.h). The game's other readers (the copied position,
// the board's gestures, the tests) ask it through the small questions
// below instead of keeping flags of their own.

#include <array>
#include <cstdint>

namespace lodrin {

// The phases of a game, in the order a turn passes through them.
enum class TurnPhase : std::uint8_t {
    // No game is in play: before the first one and from a game's end until
    // the next one is set up.
    GameOver,
    // The opening roll, from its first roll until its winner begins to play
    // it: the human's first move, or the computer's turn up to the moment it
    // takes the opening dice.
    OpeningRoll,
    // The human's turn before the roll.
    ToRoll,
    // The human's dice are rolling.
    Rolling,
    // The human's roll has no legal step: the box that says so is open, and
    // the computer's turn follows it. Concede is offered, as after any roll.
    NoLegalMove,
    // The human has dice to play and has not tried a step yet.
    Moving,
    // A step has been tried: Undo is offered and the suggestion no longer.
    Stepping,
    // Every die is played: Commit is offered, the board takes no gesture.
    MoveComplete,
    // The smaller die was played where the larger could have been: the steps
    // stay on the board and only Undo goes on.
    LargerDieRefused,
    // The computer's turn, from the human's Commit (or a turn the human
    // cannot play) to the start of the human's next turn.
    ComputersTurn,
    // Excursions: they run inside pauses and return to the phase they left.
    Replay,           // the computer's last move is played again
    SuggestionShown,  // the suggested move is shown and the board put back
    Gliding,          // a typed move's piece travels to where its step lands
};

// The phase and the phases the excursions under way return to.
struct TurnState {
    TurnPhase Now = TurnPhase::GameOver;
    // The phases to return to, outermost first; excursions nest as the
    // pauses they run in do.
    std::array<TurnPhase, 4> ReturnTo{};
    int Depth = 0;

    // The phase of the game outside every excursion under way.
    TurnPhase Underlying() const { return Depth > 0 ? ReturnTo[0] : Now; }
};

// The opening roll is being rolled or waits for its winner to play it.
inline bool OpeningRoll(const TurnState& t) { return t.Now == TurnPhase::OpeningRoll; }
// The human has rolled and is moving: the board takes gestures.
inline bool DiceRolled(const TurnState& t) {
    return t.Now == TurnPhase::Moving || t.Now == TurnPhase::Stepping;
}
// The computer's last move is being replayed.
inline bool Replaying(const TurnState& t) { return t.Now == TurnPhase::Replay; }
// The suggested move is on the board.
inline bool SuggestShowing(const TurnState& t) { return t.Now == TurnPhase::SuggestionShown; }

}  // namespace lodrin
