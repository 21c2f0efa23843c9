// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game kept when the desktop session ends under it (a logout, a
// shutdown, the display gone), so that the next start offers to resume it
// where it stood. At the human's roll that is the suspension; elsewhere the
// suspended game holds the position the turn began from and a kept turn
// (store/KeptTurn.h) beside it holds the rest:
//   - the opening roll: the opening dice as they show, for their winner to
//     play (dice that tie, to be rolled again, keep nothing);
//   - the human's roll under way or rolled: the dice as they show, and the
//     steps already taken;
//   - a double waiting for its answer: asked again;
//   - the computer's turn before its move is chosen: the turn from its
//     start; with its move chosen, the position after the move, at the
//     human's roll (a move that ends the game: the dice, the move chosen
//     again);
// and the replay or the suggestion under way counts as the turn they
// interrupt. The record is told as a suspension tells it.

#include "flow/Context.h"
#include "store/KeptTurn.h"

namespace lodrin {

// The session is ending: keeps the game where it stands, with the 3-D
// setting as a suspension does, and ends the program through EndProgram,
// showing nothing. Runs from the event loop, in whatever pause or box the
// game waits in; nothing of the game runs after it. Without a game in play
// nothing is kept.
[[noreturn]] void EndSession(Context& ctx);

// The session manager asks for the game to be saved, and the session may
// still go on: keeps the game as EndSession would, but writes nothing to
// the record, and leaves the game running. The game's next change, or the
// window closed, removes what was kept (DropSessionKeep).
void KeepForSession(Context& ctx);

// Removes what KeepForSession kept: the session went on.
void DropSessionKeep(Context& ctx);

// The main window was closed: what a session keep left is removed, and the
// program ends, saving nothing.
[[noreturn]] void CloseProgram(Context& ctx);

// Start-up found a kept turn beside the resumed game: the game goes on from
// it. False, with nothing done, when the turn does not fit the resumed
// board; the game then goes on at the human's roll.
bool ResumeKeptTurn(Context& ctx, const KeptTurn& kept);

}  // namespace lodrin
