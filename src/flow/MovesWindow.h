// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moves window beside the board: the game's moves so far as the record
// holds them, kept up to date at every change the record takes.

#include <string>

namespace lodrin {

struct Context;

// "&Moves": opens the Moves window beside the main window with the game's
// moves so far; while it is open, it comes to the front with the
// keyboard's focus on the moves, for reading them.
void ShowMoves(Context& ctx);
// Writes the game's moves so far into the Moves window while it is open.
// SetPhase calls it after the record has taken the change.
void UpdateMoves(Context& ctx);
// The game's moves so far: the user's game the record holds (the last one
// played while none is under way), empty before the first.
std::string MovesSoFar(const Context& ctx);

}  // namespace lodrin
