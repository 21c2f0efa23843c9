// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "&History" of the Scores menu: the history window over the current user's
// game record, the export of the games chosen as a match file and the copy
// of a game as text, with their messages.

namespace lodrin {

struct Context;

// Opens the window. A record that cannot be read whole is reported once,
// naming the file, and listed as far as it could be read.
void ShowHistory(Context& ctx);

}  // namespace lodrin
