// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the turn's phase does not say of where a game stands, for keeping
// it when the desktop session ends in the middle of a turn: a double
// waiting for its answer, whether the computer has its dice and its move,
// and the game as it stood before
// an excursion (the replay and the suggestion play onto the board shown).
// The turn cycle sets them; flow/SessionEnd reads them.

#include <optional>

#include "game/GameState.h"
#include "store/KeptTurn.h"

namespace lodrin {

struct TurnMarks {
    // The side whose double is waiting for the other's answer (the box is
    // up, or the drop is being shown), or Nobody.
    int doubleOffered = Nobody;
    // Where the computer's turn is: its move is chosen for the dice it
    // rolled (g.MoveList, played onto SavedBoard), or it is shut out on the
    // bar and passes.
    enum class ComputerMove : std::uint8_t { NotYet, Chosen, ShutOut };
    ComputerMove computerMove = ComputerMove::NotYet;
    // The game when the outermost excursion began.
    std::optional<GameState> beforeExcursion{};
    // The game was kept for the session manager, and the session may yet
    // go on: the first change of the game removes what was kept.
    bool keptForSession = false;
    // The turn kept beside the suspended game start-up resumes, until the
    // game start takes it.
    std::optional<KeptTurn> resuming{};
    // The session is ending: nothing may show a box any more.
    bool sessionEnding = false;
};

}  // namespace lodrin
