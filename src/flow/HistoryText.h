// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the history window shows of the recorded games: a row for each game
// and the game's moves as text.

#include <string>
#include <vector>

#include "store/GameRecord.h"
#include "store/History.h"
#include "ui/frmHistory.h"

namespace lodrin {

// A game as the history window shows and copies it: a heading, the moves
// one a line with the players' names, and the result.
std::string GameAsText(const GameRecord& game, const std::string& human);
// "You won", "I gammoned you", "Suspended", "Not finished".
std::string ResultText(const GameRecord& game);
// The rows of the games, newest first.
std::vector<HistoryRow> HistoryRows(const std::vector<GameRecord>& games, const std::string& human);
// A listed game's row, without its text: the window reads a game's moves
// when it is chosen.
HistoryRow HistoryRowOf(const HistoryEntry& game);
// A match's cell: its number, the score before the game and the length
// ("2: 2-3/5", "2: 4-2/5 Crawford"); empty in money play.
std::string MatchCell(const MatchScore& match, int number);

// What the window shows of a listed game whose file no longer holds it
// where it was listed.
std::string ChangedGameText(const HistoryEntry& game);

}  // namespace lodrin
