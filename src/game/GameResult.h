// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a finished game is scored: a single game, a gammon or a backgammon,
// times the doubling cube.

#include "game/Position.h"

namespace lodrin {

enum class ResultKind { Single, Gammon, Backgammon };

// The points a result gives at a cube of 1: 1, 2 or 3.
constexpr int StakePoints(ResultKind kind) {
    return kind == ResultKind::Backgammon ? 3 : kind == ResultKind::Gammon ? 2 : 1;
}

struct GameResult {
    ResultKind kind = ResultKind::Single;
    int points = 0;
};

// The result for `winner` (1 the computer, 2 the human). Gammons and
// backgammons count only when the winner has borne off all fifteen pieces
// or the loser conceded; a dropped double is a single game at the cube.
// A gammon: the loser has nothing off; a backgammon besides: the loser has a
// piece on the bar or in the winner's home board, found by scanning from the
// loser's far end for its first piece.
GameResult ScoreGame(const Position& board, int winner, bool conceded, int cubeValue);

// "You won.", "I gammoned you!", "You backgammoned me." and so on.
const char* ResultLine(int winner, ResultKind kind);

}  // namespace lodrin
