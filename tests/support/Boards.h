// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers that set up positions and dice for the engine's tests.

#include <initializer_list>

#include "game/GameSetup.h"
#include "game/GameState.h"

namespace lodrin::test {

struct Pieces {
    int point;
    int count;
    int owner;
};

// A position with the listed pieces and bars; every piece not placed is
// borne off. The slots beyond the board carry their owners as in a new game.
inline Position MakeBoard(std::initializer_list<Pieces> pieces, int computerBar = 0,
                          int humanBar = 0) {
    Position p = StartingPosition();
    for (int i = 1; i <= 24; ++i) p.Pt(i) = {};
    int placed[3] = {0, computerBar, humanBar};
    for (const Pieces& s : pieces) {
        p.Pt(s.point) = {static_cast<std::int16_t>(s.count), s.owner};
        placed[s.owner] += s.count;
    }
    p.Bar[Computer].Count = static_cast<std::int16_t>(computerBar);
    p.Bar[Human].Count = static_cast<std::int16_t>(humanBar);
    p.Off[Computer].Count = static_cast<std::int16_t>(15 - placed[Computer]);
    p.Off[Human].Count = static_cast<std::int16_t>(15 - placed[Human]);
    return p;
}

// Sets Board and the dice as after an ordinary roll.
inline void SetRoll(GameState& g, const Position& board, int die1, int die2,
                    bool doublesDefeated = false) {
    g.Board = board;
    g.Dice(1) = static_cast<std::int16_t>(die1);
    g.Dice(2) = static_cast<std::int16_t>(die2);
    g.DoublesDefeated = doublesDefeated;
    FillDiceToPlay(g);
}

}  // namespace lodrin::test
