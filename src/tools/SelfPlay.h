// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole games of the engine against itself, without pauses or animation: the
// computer plays by its search, the human's side by the suggestion search,
// the dice come from a seeded generator and there is no cube. Used by the
// command line's selfplay and, with a fixed seed, to draw the bench set.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ai/Dice.h"
#include "game/Position.h"

namespace lodrin::engine {

// One turn as the self-play sees it: who is on roll, the position and the
// dice (ascending).
struct TurnRecord {
    Position board;
    int onRoll;
    int die1, die2;
};

struct SelfPlayTotals {
    std::int64_t games = 0;
    std::int64_t wins[3] = {0, 0, 0};  // by player code
    std::int64_t gammons = 0;          // including backgammons
    std::int64_t backgammons = 0;
    std::int64_t turns = 0;
    // Set when a position broke an invariant: its ID with the mover on roll.
    std::string violation;
};

// Pieces per side on points + bar + off = 15, no negative count, every
// occupied point owned by one side, nothing beyond the board.
bool PositionIsSound(const Position& p);

// Plays `games` games, game k from the dice of seed + k. `onTurn`, when
// set, sees every turn before it is played. Stops at the first broken
// invariant.
SelfPlayTotals SelfPlay(std::int64_t games, std::uint64_t seed,
                        const std::function<void(const TurnRecord&)>& onTurn = {});
// The same games shared among `threads` threads: the same totals.
SelfPlayTotals SelfPlayOnThreads(std::int64_t games, std::uint64_t seed, int threads);

// The bench set: the computer's turns of the self-play games from a fixed
// seed, `count` of them.
std::vector<TurnRecord> BenchSet(std::size_t count = 3000);

}  // namespace lodrin::engine
