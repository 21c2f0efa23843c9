// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exhaustive move searches on their own, without the game around them:
// every legal way of playing the dice is tried on copies of the board and
// scored, and the best one is kept under the searches' storage rules.
//
// The searches always run in the mover's numbering (the computer's); the
// human's suggestion mirrors its board first and its steps back afterwards.
// In that numbering both the computer's searches and the human's suggestion
// try the bar first, then for two dice the points 24 down to 1 at both
// levels, and for a double the points upwards, never below the point the
// level above moved from.

#include <cstdint>
#include <iosfwd>

#include "game/Position.h"

namespace lodrin::engine {

struct SearchTask {
    Position board;          // the position before the move, mover's numbering
    int die1 = 1;            // Dice(1)
    int die2 = 1;            // Dice(2)
    bool available[7] = {};  // DiceAvailable per die value in the dice to play
    bool forHuman = false;   // the human's suggestion: entering also needs the die,
                             // and a hit pays as the human's evaluation has it
    bool fourSteps = false;  // a double played as up to four steps
};

struct SearchResult {
    MoveList moves;  // the chosen steps, mover's numbering (To = From + die)
    int score = -100;
    std::int64_t candidates = 0;   // legal step sequences tried
    std::int64_t evaluations = 0;  // sequences actually scored
};

// The search as the game runs it: with a log, every candidate is scored in
// the search order and written to the log; without one, only the sequences
// that can decide the choice are scored. Both choose the same move.
SearchResult Search(const SearchTask& task, std::ostream* log = nullptr);

// Every candidate scored in the search order, under the storage rules as
// they stand; the log may be null.
SearchResult SearchInOrder(const SearchTask& task, std::ostream* log);

// The quick search: only the sequences of the greatest length are scored
// (the storage rules never keep a shorter one), and among those the same
// tie rule picks the same sequence.
SearchResult SearchQuick(const SearchTask& task);

// Calls `visit` for every candidate sequence the search tries, in its order,
// with the steps so far (mover's numbering).
template <typename Visit>
void ForEachCandidate(const SearchTask& task, Visit&& visit);

}  // namespace lodrin::engine

#include "ai/MoveSearchImpl.h"
