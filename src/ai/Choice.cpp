// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Choice.h"

#include "ai/SearchBoard.h"
#include "game/GameSetup.h"

namespace lodrin {

namespace {

// Turns a game state into a search for either side: the human's board is mirrored so the same
// search serves both, and the human's chosen moves are then numbered back.
engine::SearchTask TaskFor(const GameState& g, const Position& board, bool forHuman) {
    engine::SearchTask task;
    task.board = board;
    task.die1 = g.Dice(1);
    task.die2 = g.Dice(2);
    for (int d = 1; d <= 6; ++d) task.available[d] = DiceAvailable(d, g.DiceToPlay);
    task.forHuman = forHuman;
    task.fourSteps = PlaysFourSteps(g);
    return task;
}

}  // namespace

engine::SearchTask ComputerSearch(const GameState& g) { return TaskFor(g, g.Board, false); }

engine::SearchTask HumanSearch(const GameState& g) {
    return TaskFor(g, engine::Mirrored(g.Board), true);
}

engine::SearchResult ChooseComputerMove(const GameState& g, std::ostream* log) {
    return engine::Search(ComputerSearch(g), log);
}

MoveList HumanNumbering(const MoveList& mirrored) {
    MoveList list;
    list.Count = mirrored.Count;
    for (int i = 1; i <= mirrored.Count; ++i) {
        const MoveEntry& e = mirrored.Entry(i);
        // Entries count from 1. Points are mirrored about 25, so a move from 6 to 2 becomes 19 to
        // 23; a From of 0 stays 0 instead of becoming 25.
        list.Entry(i) = {static_cast<std::int16_t>(e.From == 0 ? 0 : 25 - e.From),
                         static_cast<std::int16_t>(25 - e.To)};
    }
    return list;
}

engine::SearchResult ChooseHumanMove(const GameState& g) {
    engine::SearchResult r = engine::Search(HumanSearch(g));
    r.moves = HumanNumbering(r.moves);
    return r;
}

}  // namespace lodrin
