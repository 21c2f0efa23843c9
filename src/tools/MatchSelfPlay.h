// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole matches between two computer players, with the cube and the
// Crawford rule, as the game plays them: each side offers, answers and
// concedes before its roll as the game's computer does, at the score as it
// sees it. A side may play "as in money play": it is not told the score
// (the Crawford rule still holds it).

#include <cstdint>
#include <vector>

#include "ai/ComputerPlayer.h"
#include "game/MatchScore.h"
#include "store/GameRecord.h"

namespace lodrin::engine {

struct MatchSide {
    const ComputerPlayer* player = nullptr;
    bool money = false;  // plays as though each game were a money game
};

// One game of a match as it went: the score before it, who won and the
// points, and how it ended.
struct MatchGameRecord {
    MatchScore before;  // side 0 as the computer, side 1 as the human
    int winner = 0;     // 0 or 1
    int points = 0;
    bool gammon = false;  // a gammon or backgammon, the cube apart
    bool doubled = false;
    bool dropped = false;
    bool conceded = false;
    // With recording asked for, the game as the game's record keeps it (side
    // 0 the computer), its match score in it.
    GameRecord record;
};

struct MatchPlayed {
    int winner = 0;  // 0 or 1
    MatchScore final;
    std::vector<MatchGameRecord> games;
};

// A match to `length` between side 0 and side 1 from the seed's dice; the
// cube's draws come from a generator of their own. With `record` each game's
// record is kept.
MatchPlayed PlayMatch(const MatchSide& side0, const MatchSide& side1, int length,
                      std::uint64_t seed, bool record = false);

struct MatchTotals {
    std::int64_t matches = 0;
    std::int64_t won = 0;  // by the first player
    double share = 0;
    double standardError = 0;
    std::int64_t games = 0;
    std::int64_t crawfordGames = 0;
    std::int64_t doubled = 0;
    std::int64_t dropped = 0;
    std::int64_t conceded = 0;
    std::int64_t gammons = 0;  // games won by more than the cube
};

// `matches` matches in pairs from the same seed, the first player in either
// seat; the standard error is that of the pairs' shares.
MatchTotals PlayMatches(const MatchSide& first, const MatchSide& second, int length,
                        std::int64_t matches, std::uint64_t seed, int threads);

}  // namespace lodrin::engine
