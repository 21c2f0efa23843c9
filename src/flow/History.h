// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "&History" of the Scores menu: the history window over the current user's
// game record, the export of the games chosen as a match file and the copy
// of a game as text, with their messages.

#include <string>

namespace lodrin {

struct Context;
struct HistoryList;
class frmHistory;

// Opens the window. A record that cannot be read whole is reported once,
// naming the file, and listed as far as it could be read.
void ShowHistory(Context& ctx);

// Fills the window with the listed games, which must outlast it: a row is
// made from its game when the window asks for it, and a game's moves are
// read back when it is chosen.
void LoadHistoryForm(frmHistory& form, const HistoryList& list, const std::string& user);

}  // namespace lodrin
