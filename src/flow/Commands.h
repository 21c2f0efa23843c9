// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human's game commands besides moving pieces: conceding, offering a
// double and replaying the computer's last move.

namespace lodrin {

struct Context;

// "Are you sure you want to concede?"; Yes gives the game to the computer.
void ConcedeCommand(Context& ctx);

// The human offers to resign a single game, a gammon or a backgammon, once a
// turn: the computer accepts (the game ends with the stake times the cube)
// or refuses (the game goes on).
void ResignCommand(Context& ctx);

// The human offers a double: the computer takes or drops it.
void DoubleCommand(Context& ctx);

// The lower cube label offers a double too, but only while the cube shows
// more than 1 and the double command is offered.
void CubeLabelCommand(Context& ctx);

// Shows the computer's last move again from the position it started from,
// with its roll, and returns to the start of the human's turn.
void ReplayCommand(Context& ctx);

}  // namespace lodrin
