#pragma once
// "&History" of the Scores menu: the history window over the current user's
// game record, with the export of a match file and the copy of a game as
// text.

#include <string>
#include <vector>

#include "store/GameRecord.h"
#include "ui/frmHistory.h"

namespace lodrin {

struct Env;

// A game as the history window shows and copies it: a heading, the moves
// one a line with the players' names, and the result.
std::string GameAsText(const GameRecord& game, const std::string& human);
// "You won", "I gammoned you", "Suspended", "Not finished".
std::string ResultText(const GameRecord& game);
// The rows of the games, newest first.
std::vector<HistoryRow> HistoryRows(const std::vector<GameRecord>& games, const std::string& human);

// Opens the window. A record that cannot be read whole is reported once,
// naming the file, and shown as far as it could be read.
void ShowHistory(Env& ctx);

}  // namespace lodrin
