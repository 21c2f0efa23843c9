// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up sequence that the main window's load event runs.

#include <functional>

namespace lodrin {

struct BoardLook;
struct Context;

// Runs start-up in its order: defaults, the window, the user, the user's
// settings, the toolbar, scores, the suspended game, the preferences, the
// board and the first game. `showMainWindow` shows the (still empty) main
// window. Returns when the first human turn waits for input; ends the
// program when the user declines to play.
void RunStartup(Context& ctx, const std::function<void()>& showMainWindow);

// The animation's progress table: the share of the path covered (percent)
// after each share of its frames (percent, 0 to 100).
void BuildEasingTable(BoardLook& look);

// The board size the user chose, when one is stored.
void LoadBoardSize(Context& ctx);
// Stores a chosen board size (percent) for UserName.
void SaveBoardSize(Context& ctx, int percent);
// The tick of mnuSound ("S&ound") as UserName left it: on unless stored off.
void LoadSound(Context& ctx);
// The Click of mnuSound: turns the sounds off (stopping the one playing) or
// on, and stores the choice for UserName.
void ToggleSound(Context& ctx);
// The Click of mnuPointNumbers: ticks or clears it, shows or hides the
// numbers and stores the choice for UserName.
void TogglePointNumbers(Context& ctx);
// The point numbers as UserName left them (off until chosen).
void LoadPointNumbers(Context& ctx);

// The command mnuDimUsedDice: ticks or unticks it, draws the dice as it
// says and saves the choice for the user.
void ToggleDimUsedDice(Context& ctx);
// The toolbar layout saved for UserName, when there is a readable one.
void RestoreToolbarLayout(Context& ctx);
// Stores the toolbar's layout for UserName.
void SaveToolbarLayout(Context& ctx);

}  // namespace lodrin
