// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board played with the keys, as one control of the main window: the
// arrows move between the points as they stand in the window, B goes to the
// human's bar and O to the human's borne-off pieces, Space or Enter picks
// pieces up from the place and puts them down on another (each step under
// the mouse's rule, flow/HumanInput), + and - choose how many pieces of a
// double go together and Escape puts them back. The place is marked on the
// board while the keyboard brought the focus there, and the board's
// accessible name says what stands at it.

#include "ui/MainEvents.h"

namespace lodrin {

struct Context;

// A key the board took while it has the focus. The arrows, B and O move
// at any time (the board can be read during the computer's turn too); the
// others do something only while the board takes gestures.
void BoardKeyDown(Context& ctx, BoardKey key);

// The board gained or lost the focus; `marked` while it shows.
void BoardFocusChanged(Context& ctx, bool marked);

// Tells the display where the keys stand and what they carry.
void ShowBoardFocus(Context& ctx);

}  // namespace lodrin
